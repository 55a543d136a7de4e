#include "tabwidgetpagesheet.h"

#include "mervane/tabs/tabwidget.h"

#include <QString>
#include <QWidget>

const std::array<TabWidgetPageSheet::NamedPageProperty, 4> &TabWidgetPageSheet::pageProperties() {
    static const std::array<NamedPageProperty, 4> properties{{
        {"currentTabText", PageProperty::Text},
        {"currentTabName", PageProperty::Name},
        {"currentTabToolTip", PageProperty::ToolTip},
        {"currentTabWhatsThis", PageProperty::WhatsThis},
    }};
    return properties;
}

TabWidgetPageSheet::TabWidgetPageSheet(mervane::TabWidget *tabs, QObject *parent)
    : QDesignerPropertySheet(tabs, parent)
    , m_tabs(tabs) {
    const QString group = QStringLiteral("mervane::TabWidget");
    for (const NamedPageProperty &page : pageProperties()) {
        const int index = createFakeProperty(QString::fromLatin1(page.name), QString());
        setPropertyGroup(index, group);
        // An attribute of the sheet is not written into the form as a property of the widget.
        setAttribute(index, true);
    }
}

TabWidgetPageSheet::PageProperty TabWidgetPageSheet::pageProperty(int index) const {
    const QString name = propertyName(index);
    for (const NamedPageProperty &page : pageProperties()) {
        if (name == QLatin1String(page.name)) {
            return page.property;
        }
    }
    return PageProperty::None;
}

void TabWidgetPageSheet::setProperty(int index, const QVariant &value) {
    const PageProperty which = pageProperty(index);
    const int current = m_tabs->currentIndex();
    if (which == PageProperty::None || current < 0) {
        QDesignerPropertySheet::setProperty(index, value);
        return;
    }
    const QString text = value.toString();
    switch (which) {
    case PageProperty::Text:
        m_tabs->setTabText(current, text);
        break;
    case PageProperty::Name:
        m_tabs->widget(current)->setObjectName(text);
        break;
    case PageProperty::ToolTip:
        m_tabs->setTabToolTip(current, text);
        break;
    case PageProperty::WhatsThis:
        m_tabs->setTabWhatsThis(current, text);
        break;
    case PageProperty::None:
        break;
    }
}

QVariant TabWidgetPageSheet::property(int index) const {
    const PageProperty which = pageProperty(index);
    const int current = m_tabs->currentIndex();
    if (which == PageProperty::None) {
        return QDesignerPropertySheet::property(index);
    }
    if (current < 0) {
        return QString();
    }
    switch (which) {
    case PageProperty::Text:
        return m_tabs->tabText(current);
    case PageProperty::Name:
        return m_tabs->widget(current)->objectName();
    case PageProperty::ToolTip:
        return m_tabs->tabToolTip(current);
    case PageProperty::WhatsThis:
        return m_tabs->tabWhatsThis(current);
    case PageProperty::None:
        break;
    }
    return {};
}

bool TabWidgetPageSheet::reset(int index) {
    const PageProperty which = pageProperty(index);
    if (which == PageProperty::None) {
        return QDesignerPropertySheet::reset(index);
    }
    if (which == PageProperty::Name) {
        // A page keeps its name: the form's code refers to the page by it.
        return false;
    }
    setProperty(index, QString());
    return true;
}

bool TabWidgetPageSheet::isEnabled(int index) const {
    // The current page's properties mean nothing while there is no page.
    return pageProperty(index) == PageProperty::None ? QDesignerPropertySheet::isEnabled(index)
                                                     : m_tabs->currentIndex() >= 0;
}
