#include "tabwidgetpageattributes.h"

#include "mervane/tabs/tabwidget.h"

#include <QtDesigner/private/ui4_p.h>

#include <QList>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

// The page attributes a form holds for a tab, by the names uic reads.
const QString titleAttribute = QStringLiteral("title");
const QString toolTipAttribute = QStringLiteral("toolTip");
const QString whatsThisAttribute = QStringLiteral("whatsThis");
const QString iconAttribute = QStringLiteral("icon");
const QString attributeTag = QStringLiteral("attribute");

// The attribute as the form's XML holds it.
QString attributeXml(const DomProperty &attribute) {
    QString xml;
    QXmlStreamWriter writer(&xml);
    attribute.write(writer, attributeTag);
    return xml;
}

// The attribute that `xml` holds.
DomProperty *attributeFromXml(const QString &xml) {
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement()) {
        return nullptr;
    }
    auto *attribute = new DomProperty;
    attribute->read(reader);
    return attribute;
}

DomProperty *stringAttribute(const QString &name, const QString &text) {
    auto *value = new DomString;
    value->setText(text);
    auto *attribute = new DomProperty;
    attribute->setAttributeName(name);
    attribute->setElementString(value);
    return attribute;
}

// The text of the string attribute `name` among `attributes`; null when there is none.
QString stringAttributeValue(const QList<DomProperty *> &attributes, const QString &name) {
    for (const DomProperty *attribute : attributes) {
        if (attribute->attributeName() == name && attribute->kind() == DomProperty::String) {
            return attribute->elementString()->text();
        }
    }
    return {};
}

// The page of `tabs` named `name`, or -1.
int pageNamed(const mervane::TabWidget *tabs, const QString &name) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->objectName() == name) {
            return i;
        }
    }
    return -1;
}

} // namespace

TabWidgetPageAttributes::TabWidgetPageAttributes(mervane::TabWidget *tabs, QDesignerFormEditorInterface *core,
                                                 QObject *parent)
    : QObject(parent)
    , m_tabs(tabs)
    , m_core(core) {}

QDesignerFormEditorInterface *TabWidgetPageAttributes::core() const {
    return m_core;
}

QWidget *TabWidgetPageAttributes::widget() const {
    return m_tabs;
}

bool TabWidgetPageAttributes::saveUiExtraInfo(DomUI *ui) {
    (void)ui;
    return false;
}

bool TabWidgetPageAttributes::loadUiExtraInfo(DomUI *ui) {
    (void)ui;
    return false;
}

DomProperty *TabWidgetPageAttributes::keptAttribute(int index, const QString &name) const {
    const QWidget *page = m_tabs->widget(index);
    const auto kept =
        std::find_if(m_kept.begin(), m_kept.end(), [page, &name](const KeptAttribute &attribute) {
            return attribute.page == page && attribute.name == name;
        });
    return kept != m_kept.end() ? attributeFromXml(kept->xml) : nullptr;
}

DomProperty *TabWidgetPageAttributes::textAttribute(int index, const QString &name,
                                                    const QString &text) const {
    DomProperty *attribute = keptAttribute(index, name);
    if (attribute != nullptr && attribute->kind() == DomProperty::String) {
        attribute->elementString()->setText(text);
        return attribute;
    }
    delete attribute;
    return stringAttribute(name, text);
}

bool TabWidgetPageAttributes::saveWidgetExtraInfo(DomWidget *ui_widget) {
    for (DomWidget *page : ui_widget->elementWidget()) {
        const int index = pageNamed(m_tabs, page->attributeName());
        if (index < 0) {
            continue;
        }
        QList<DomProperty *> attributes = page->elementAttribute();
        attributes.append(textAttribute(index, titleAttribute, m_tabs->tabText(index)));
        if (!m_tabs->tabToolTip(index).isEmpty()) {
            attributes.append(textAttribute(index, toolTipAttribute, m_tabs->tabToolTip(index)));
        }
        if (!m_tabs->tabWhatsThis(index).isEmpty()) {
            attributes.append(textAttribute(index, whatsThisAttribute, m_tabs->tabWhatsThis(index)));
        }
        if (DomProperty *icon = keptAttribute(index, iconAttribute)) {
            attributes.append(icon);
        }
        page->setElementAttribute(attributes);
    }
    return true;
}

bool TabWidgetPageAttributes::loadWidgetExtraInfo(DomWidget *ui_widget) {
    std::erase_if(m_kept, [](const KeptAttribute &attribute) { return attribute.page.isNull(); });
    for (const DomWidget *page : ui_widget->elementWidget()) {
        const int index = pageNamed(m_tabs, page->attributeName());
        if (index < 0) {
            continue;
        }
        const QList<DomProperty *> attributes = page->elementAttribute();
        for (const DomProperty *attribute : attributes) {
            m_kept.push_back({m_tabs->widget(index), attribute->attributeName(), attributeXml(*attribute)});
        }
        m_tabs->setTabText(index, stringAttributeValue(attributes, titleAttribute));
        m_tabs->setTabToolTip(index, stringAttributeValue(attributes, toolTipAttribute));
        m_tabs->setTabWhatsThis(index, stringAttributeValue(attributes, whatsThisAttribute));
    }
    // Designer sets the widget's properties before it adds the pages, when there is no page to make current
    // yet; the saved current page is made current now that they are there.
    for (const DomProperty *property : ui_widget->elementProperty()) {
        if (property->attributeName() == QLatin1String("currentIndex") &&
            property->kind() == DomProperty::Number) {
            m_tabs->setCurrentIndex(property->elementNumber());
        }
    }
    return true;
}
