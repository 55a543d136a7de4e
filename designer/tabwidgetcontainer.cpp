#include "tabwidgetcontainer.h"

#include "mervane/tabs/tabwidget.h"

#include <QString>
#include <QWidget>

TabWidgetContainerExtension::TabWidgetContainerExtension(mervane::TabWidget *tabs, QObject *parent)
    : QObject(parent)
    , m_tabs(tabs) {}

int TabWidgetContainerExtension::count() const {
    return m_tabs->count();
}

QWidget *TabWidgetContainerExtension::widget(int index) const {
    return m_tabs->widget(index);
}

int TabWidgetContainerExtension::currentIndex() const {
    return m_tabs->currentIndex();
}

void TabWidgetContainerExtension::setCurrentIndex(int index) {
    m_tabs->setCurrentIndex(index);
}

bool TabWidgetContainerExtension::canAddWidget() const {
    return true;
}

void TabWidgetContainerExtension::addWidget(QWidget *page) {
    m_tabs->addTab(page, QString());
}

void TabWidgetContainerExtension::insertWidget(int index, QWidget *page) {
    m_tabs->insertTab(index, page, QString());
}

bool TabWidgetContainerExtension::canRemove(int index) const {
    return index >= 0 && index < m_tabs->count();
}

void TabWidgetContainerExtension::remove(int index) {
    // Designer keeps the page (for undo); only its tab goes.
    m_tabs->removeTab(index);
}

TabWidgetContainerFactory::TabWidgetContainerFactory(QExtensionManager *parent)
    : QExtensionFactory(parent) {}

QObject *TabWidgetContainerFactory::createExtension(QObject *object, const QString &iid,
                                                    QObject *parent) const {
    if (iid != QLatin1String(Q_TYPEID(QDesignerContainerExtension))) {
        return nullptr;
    }
    auto *tabs = qobject_cast<mervane::TabWidget *>(object);
    return tabs != nullptr ? new TabWidgetContainerExtension(tabs, parent) : nullptr;
}
