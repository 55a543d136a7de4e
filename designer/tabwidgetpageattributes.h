#pragma once

#include <QDesignerExtraInfoExtension>
#include <QObject>

namespace mervane {
class TabWidget;
}

// Writes each page's tab into the form as Designer writes a QTabWidget's, the page's attributes title,
// toolTip and whatsThis (which uic turns into setTabText(), setTabToolTip() and setTabWhatsThis()), and reads
// them back from a form when Designer opens it, with the page that was current.
class TabWidgetPageAttributes : public QObject, public QDesignerExtraInfoExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerExtraInfoExtension)

public:
    TabWidgetPageAttributes(mervane::TabWidget *tabs, QDesignerFormEditorInterface *core, QObject *parent);

    QDesignerFormEditorInterface *core() const override;
    QWidget *widget() const override;

    bool saveUiExtraInfo(DomUI *ui) override;
    bool loadUiExtraInfo(DomUI *ui) override;
    bool saveWidgetExtraInfo(DomWidget *ui_widget) override;
    bool loadWidgetExtraInfo(DomWidget *ui_widget) override;

private:
    mervane::TabWidget *m_tabs;
    QDesignerFormEditorInterface *m_core;
};
