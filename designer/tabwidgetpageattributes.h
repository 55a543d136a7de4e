#pragma once

#include <QDesignerExtraInfoExtension>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

namespace mervane {
class TabWidget;
}

// Writes each page's tab into the form as Designer writes a QTabWidget's, the page's attributes title,
// toolTip and whatsThis (which uic turns into setTabText(), setTabToolTip() and setTabWhatsThis()), and reads
// them back from a form when Designer opens it, with the page that was current. A page's icon, which Designer
// does not edit for this widget, is written back as the form had it.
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
    // A page's icon attribute as the opened form wrote it.
    struct PageIcon {
        QPointer<QWidget> page;
        QString xml;
    };

    mervane::TabWidget *m_tabs;
    QDesignerFormEditorInterface *m_core;
    std::vector<PageIcon> m_icons;
};
