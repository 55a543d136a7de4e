#pragma once

#include <QtDesigner/private/qdesigner_propertysheet_p.h>

#include <array>

namespace mervane {
class TabWidget;
}

// The tab widget's properties as Designer's property editor shows them, with the current page's tab beside
// them as Designer shows a QTabWidget's: currentTabText, currentTabName (the page's object name),
// currentTabToolTip and currentTabWhatsThis. They edit the tab of whichever page is current; they are not
// the widget's own, so they are never saved as its properties: the pages' titles go into the form as each
// page's attributes, by the page attributes extension.
class TabWidgetPageSheet : public QDesignerPropertySheet {
    Q_OBJECT

public:
    TabWidgetPageSheet(mervane::TabWidget *tabs, QObject *parent);

    void setProperty(int index, const QVariant &value) override;
    QVariant property(int index) const override;
    bool reset(int index) override;
    bool isEnabled(int index) const override;

private:
    enum class PageProperty { None, Text, Name, ToolTip, WhatsThis };
    struct NamedPageProperty {
        const char *name;
        PageProperty property;
    };
    // The current page's properties by the names the property editor shows.
    static const std::array<NamedPageProperty, 4> &pageProperties();
    // Which of the current page's properties the sheet's property `index` is, or None for the widget's own.
    PageProperty pageProperty(int index) const;

    mervane::TabWidget *m_tabs;
};
