#pragma once

#include <QDesignerExtraInfoExtension>
#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class DomProperty;

namespace mervane {
class TabWidget;
}

// Writes each page's tab into the form as Designer writes a QTabWidget's, the page's attributes title,
// toolTip and whatsThis (which uic turns into setTabText(), setTabToolTip() and setTabWhatsThis()), and reads
// them back from a form when Designer opens it, with the page that was current. What the form said beside a
// text (a translator's comment, notr="true") is written back with the text as it is now; a page's icon, which
// Designer does not edit for this widget, is written back as the form had it.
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
    // A page's attribute as the opened form wrote it.
    struct KeptAttribute {
        QPointer<QWidget> page;
        QString name;
        QString xml;
    };

    // The text attribute `name` of the page at `index` holding `text`: the kept one with its text changed if
    // there is one, a new one otherwise.
    DomProperty *textAttribute(int index, const QString &name, const QString &text) const;
    // The kept attribute `name` of the page at `index`, or nullptr.
    DomProperty *keptAttribute(int index, const QString &name) const;

    mervane::TabWidget *m_tabs;
    QDesignerFormEditorInterface *m_core;
    std::vector<KeptAttribute> m_kept;
};
