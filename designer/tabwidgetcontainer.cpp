#include "tabwidgetcontainer.h"

#include "mervane/tabs/tabwidget.h"

#include <QWidget>

#include <algorithm>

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
    restoreTab(m_tabs->addTab(page, QString()), page);
}

void TabWidgetContainerExtension::insertWidget(int index, QWidget *page) {
    restoreTab(m_tabs->insertTab(index, page, QString()), page);
}

void TabWidgetContainerExtension::restoreTab(int index, QWidget *page) {
    if (index < 0) {
        return;
    }
    const auto removed = std::find_if(m_removed.begin(), m_removed.end(),
                                      [page](const RemovedTab &tab) { return tab.page == page; });
    if (removed == m_removed.end()) {
        return;
    }
    m_tabs->setTabText(index, removed->text);
    m_tabs->setTabIcon(index, removed->icon);
    m_tabs->setTabToolTip(index, removed->toolTip);
    m_tabs->setTabWhatsThis(index, removed->whatsThis);
    m_removed.erase(removed);
}

bool TabWidgetContainerExtension::canRemove(int index) const {
    return index >= 0 && index < m_tabs->count();
}

void TabWidgetContainerExtension::remove(int index) {
    if (!canRemove(index)) {
        return;
    }
    // Designer keeps the page (for undo, or to insert it elsewhere); its tab is kept for it too.
    std::erase_if(m_removed, [](const RemovedTab &tab) { return tab.page.isNull(); });
    QWidget *page = m_tabs->widget(index);
    m_removed.push_back({page, m_tabs->tabText(index), m_tabs->tabIcon(index), m_tabs->tabToolTip(index),
                         m_tabs->tabWhatsThis(index)});
    m_tabs->removeTab(index);
}
