#include "components/tabcontrol/tabaccessible.h"

#include "components/tabcontrol/tabcontrol.h"
#include "components/tabcontrol/tabcontrol_p.h"

#include <QApplication>
#include <QHash>
#include <QRegion>
#include <QToolButton>

namespace {

// The strips that have an interface, so that the strip's hooks can find it without making one. Keyed by the
// strip as an object, so that an interface can remove itself while its strip is being destroyed.
using InterfaceRegistry = QHash<const QObject *, TabStripAccessible *>;
Q_GLOBAL_STATIC(InterfaceRegistry, liveInterfaces)

TabStripAccessible *interfaceOf(const TabControl &strip) {
    return liveInterfaces.isDestroyed() ? nullptr : liveInterfaces->value(&strip);
}

QAccessibleInterface *makeTabStripAccessible(const QString &className, QObject *object) {
    if (className != QLatin1String("TabControl")) {
        return nullptr;
    }
    auto *strip = qobject_cast<TabControl *>(object);
    return strip ? new TabStripAccessible(strip) : nullptr;
}

// The arrows the strip makes for scrolling, found by the names it gives them.
const char *const ArrowNames[] = {"scrollBack", "scrollForward"};

void deleteRegisteredInterface(QAccessible::Id id) {
    // The cache may have dropped it already (it empties itself when the application goes away).
    if (id != 0 && QAccessible::accessibleInterface(id) != nullptr) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

} // namespace

using tabcontrol::guarded;

// --- the page tab list ---

TabStripAccessible::TabStripAccessible(TabControl *strip)
    : QAccessibleWidget(strip, QAccessible::PageTabList) {
    for (std::size_t i = 0; i < m_arrows.size(); ++i) {
        m_arrows[i] =
            strip->findChild<QToolButton *>(QLatin1String(ArrowNames[i]), Qt::FindDirectChildrenOnly);
    }
    m_pageTabs.assign(static_cast<std::size_t>(strip->tabCount()), 0);
    m_toldSelected = strip->selectedTabIndex();
    liveInterfaces->insert(strip, this);

    m_connections[0] = QObject::connect(strip, &TabControl::selectionChanged, strip, [this](int index) {
        guarded("telling assistive technology of the selection", [&] { onSelectionChanged(index); });
    });
    m_connections[1] = QObject::connect(strip, &TabControl::tabsChanged, strip, [this] {
        guarded("telling assistive technology of the tabs", [&] { keepInStepWithStrip(); });
    });
    // Qt tells assistive technology that the strip has the focus after the strip itself heard of it, so the
    // selected tab is named once that has happened, or the strip's own announcement would cover it. Focus
    // that comes and goes before then is named once.
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        m_connections[2] = QObject::connect(
            application, &QApplication::focusChanged, strip, [this, strip](QWidget *, QWidget *now) {
                if (now != strip || m_focusToTell) {
                    return;
                }
                m_focusToTell = true;
                QMetaObject::invokeMethod(
                    strip,
                    [strip] {
                        guarded("telling assistive technology of the focus", [&] {
                            if (TabStripAccessible *strips = interfaceOf(*strip)) {
                                strips->m_focusToTell = false;
                                strips->tellFocusedTab();
                            }
                        });
                    },
                    Qt::QueuedConnection);
            });
    }
}

TabStripAccessible::~TabStripAccessible() {
    for (const QMetaObject::Connection &connection : m_connections) {
        QObject::disconnect(connection);
    }
    forgetAllPageTabs();
    if (!liveInterfaces.isDestroyed()) {
        liveInterfaces->remove(object());
    }
}

void TabStripAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(makeTabStripAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void TabStripAccessible::tabInserted(TabControl &strip, int index) {
    if (TabStripAccessible *strips = interfaceOf(strip)) {
        strips->onTabInserted(index);
    }
}

void TabStripAccessible::tabRemoving(TabControl &strip, int index) {
    if (TabStripAccessible *strips = interfaceOf(strip)) {
        strips->onTabRemoving(index);
    }
}

void TabStripAccessible::allTabsRemoving(TabControl &strip) {
    if (TabStripAccessible *strips = interfaceOf(strip)) {
        strips->onAllTabsRemoving();
    }
}

void TabStripAccessible::stripDestroying(TabControl &strip) {
    TabStripAccessible *strips = interfaceOf(strip);
    if (!strips) {
        return;
    }
    // From here on the interface answers as an empty, invalid one until Qt deletes it with the widget.
    for (const QMetaObject::Connection &connection : strips->m_connections) {
        QObject::disconnect(connection);
    }
    strips->forgetAllPageTabs();
    strips->m_pageTabs.clear();
    strips->m_stripGone = true;
}

TabControl *TabStripAccessible::strip() const {
    return static_cast<TabControl *>(widget());
}

bool TabStripAccessible::isValid() const {
    return !m_stripGone && QAccessibleWidget::isValid();
}

QAccessibleInterface *TabStripAccessible::focusChild() const {
    if (!isValid() || !strip()->hasFocus() || strip()->selectedTabIndex() == 0) {
        return nullptr;
    }
    return pageTab(strip()->selectedTabIndex());
}

QAccessibleInterface *TabStripAccessible::childAt(int x, int y) const {
    if (!isValid()) {
        return nullptr;
    }
    const QPoint point = strip()->mapFromGlobal(QPoint(x, y));
    for (const QPointer<QToolButton> &arrow : m_arrows) {
        if (arrow && !arrow->isHidden() && arrow->geometry().contains(point)) {
            return QAccessible::queryAccessibleInterface(arrow.data());
        }
    }
    if (!strip()->rect().contains(point)) {
        return nullptr;
    }
    const int index = strip()->tabAt(point);
    return index != 0 ? pageTab(index) : nullptr;
}

QAccessibleInterface *TabStripAccessible::child(int index) const {
    if (!isValid() || index < 0) {
        return nullptr;
    }
    const int tabCount = strip()->tabCount();
    if (index < tabCount) {
        return pageTab(index + 1);
    }
    int arrowIndex = tabCount;
    for (const QPointer<QToolButton> &arrow : m_arrows) {
        if (arrow && arrowIndex++ == index) {
            return QAccessible::queryAccessibleInterface(arrow.data());
        }
    }
    return nullptr;
}

int TabStripAccessible::childCount() const {
    if (!isValid()) {
        return 0;
    }
    int count = strip()->tabCount();
    for (const QPointer<QToolButton> &arrow : m_arrows) {
        count += arrow ? 1 : 0;
    }
    return count;
}

int TabStripAccessible::indexOfChild(const QAccessibleInterface *child) const {
    if (!child || !isValid()) {
        return -1;
    }
    if (const auto *tab = dynamic_cast<const PageTabAccessible *>(child)) {
        return tab->m_list == this && tab->isValid() ? tab->m_index - 1 : -1;
    }
    const QObject *object = child->object();
    int arrowIndex = strip()->tabCount();
    for (const QPointer<QToolButton> &arrow : m_arrows) {
        if (!arrow) {
            continue;
        }
        if (object == arrow.data()) {
            return arrowIndex;
        }
        ++arrowIndex;
    }
    return -1;
}

QRect TabStripAccessible::visibleTabRect(int index) const {
    const TabControl &tabs = *strip();
    const bool vertical = tabcontrol::isVertical(tabs.alignment());
    QRegion shown(tabs.tabRect(index) & tabs.rect());
    // A tab scrolled under the arrows is hidden by them across the strip's whole thickness.
    for (const QPointer<QToolButton> &arrow : m_arrows) {
        if (arrow && !arrow->isHidden()) {
            const QRect at = arrow->geometry();
            shown -= vertical ? QRect(0, at.y(), tabs.width(), at.height())
                              : QRect(at.x(), 0, at.width(), tabs.height());
        }
    }
    return shown.boundingRect();
}

PageTabAccessible *TabStripAccessible::pageTab(int index) const {
    auto *self = const_cast<TabStripAccessible *>(this);
    self->keepInStepWithStrip();
    QAccessible::Id &id = m_pageTabs[static_cast<std::size_t>(index - 1)];
    if (id != 0) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(id)) {
            return static_cast<PageTabAccessible *>(known);
        }
    }
    auto *tab = new PageTabAccessible(self, index);
    id = QAccessible::registerAccessibleInterface(tab);
    return tab;
}

void TabStripAccessible::forgetPageTab(std::size_t position) {
    deleteRegisteredInterface(m_pageTabs[position]);
    m_pageTabs[position] = 0;
}

void TabStripAccessible::forgetAllPageTabs() {
    for (std::size_t position = 0; position < m_pageTabs.size(); ++position) {
        forgetPageTab(position);
    }
}

// Gives the page tabs from position on (0-based) the indices of the tabs they stand for.
void TabStripAccessible::renumberFrom(std::size_t position) {
    for (; position < m_pageTabs.size(); ++position) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_pageTabs[position])) {
            static_cast<PageTabAccessible *>(known)->m_index = static_cast<int>(position) + 1;
        }
    }
}

// The hooks keep the page tabs in step with the strip's tabs. Should the strip ever change its tabs without
// them, the page tabs can no longer be matched to tabs: they are all dropped and made afresh when asked for.
void TabStripAccessible::keepInStepWithStrip() {
    if (!isValid()) {
        return;
    }
    const auto tabCount = static_cast<std::size_t>(strip()->tabCount());
    if (m_pageTabs.size() == tabCount) {
        return;
    }
    forgetAllPageTabs();
    m_pageTabs.assign(tabCount, 0);
    m_toldSelected = strip()->selectedTabIndex();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(strip(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void TabStripAccessible::onTabInserted(int index) {
    if (!isValid()) {
        return;
    }
    if (index < 1 || m_pageTabs.size() + 1 != static_cast<std::size_t>(strip()->tabCount())) {
        keepInStepWithStrip();
        return;
    }
    const auto position = static_cast<std::size_t>(index - 1);
    m_pageTabs.insert(m_pageTabs.begin() + static_cast<std::ptrdiff_t>(position), 0);
    renumberFrom(position + 1);
    if (m_toldSelected >= index) {
        ++m_toldSelected;
    }
    if (QAccessible::isActive()) {
        tell(QAccessible::ObjectCreated, index);
    }
}

void TabStripAccessible::onTabRemoving(int index) {
    if (!isValid()) {
        return;
    }
    keepInStepWithStrip();
    if (index < 1 || static_cast<std::size_t>(index) > m_pageTabs.size()) {
        return;
    }
    // Told while the tab is still there, so that its page tab can be named; that makes it if need be.
    if (QAccessible::isActive()) {
        tell(QAccessible::ObjectDestroyed, index);
    }
    const auto position = static_cast<std::size_t>(index - 1);
    forgetPageTab(position);
    m_pageTabs.erase(m_pageTabs.begin() + static_cast<std::ptrdiff_t>(position));
    renumberFrom(position);
    if (m_toldSelected == index) {
        m_toldSelected = 0;
    } else if (m_toldSelected > index) {
        --m_toldSelected;
    }
}

void TabStripAccessible::onAllTabsRemoving() {
    if (!isValid()) {
        return;
    }
    keepInStepWithStrip();
    // Only page tabs that were asked for are named: nobody holds the others, and naming every tab of a long
    // strip would make an interface for each.
    if (QAccessible::isActive()) {
        for (std::size_t position = 0; position < m_pageTabs.size(); ++position) {
            if (m_pageTabs[position] != 0) {
                tell(QAccessible::ObjectDestroyed, static_cast<int>(position) + 1);
            }
        }
    }
    forgetAllPageTabs();
    m_pageTabs.clear();
    m_toldSelected = 0;
}

void TabStripAccessible::onSelectionChanged(int index) {
    const int previous = m_toldSelected;
    m_toldSelected = index;
    if (!isValid() || previous == index || !QAccessible::isActive()) {
        return;
    }
    if (previous >= 1 && previous <= strip()->tabCount()) {
        tell(QAccessible::Selection, previous);
    }
    if (index >= 1) {
        tell(QAccessible::Selection, index);
        if (strip()->hasFocus()) {
            tell(QAccessible::Focus, index);
        }
    }
}

void TabStripAccessible::tellFocusedTab() {
    if (isValid() && QAccessible::isActive() && strip()->hasFocus() && strip()->selectedTabIndex() != 0) {
        tell(QAccessible::Focus, strip()->selectedTabIndex());
    }
}

void TabStripAccessible::tell(QAccessible::Event type, int tabIndex) {
    QAccessibleEvent event(strip(), type);
    event.setChild(tabIndex - 1);
    QAccessible::updateAccessibility(&event);
}

// --- one page tab ---

PageTabAccessible::PageTabAccessible(TabStripAccessible *list, int index)
    : m_list(list)
    , m_index(index) {}

bool PageTabAccessible::isValid() const {
    return m_list->isValid() && m_index >= 1 && m_index <= m_list->strip()->tabCount();
}

QObject *PageTabAccessible::object() const {
    return nullptr;
}

QWindow *PageTabAccessible::window() const {
    return m_list->window();
}

QAccessibleInterface *PageTabAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface *PageTabAccessible::parent() const {
    return m_list;
}

QAccessibleInterface *PageTabAccessible::child(int) const {
    return nullptr;
}

int PageTabAccessible::childCount() const {
    return 0;
}

int PageTabAccessible::indexOfChild(const QAccessibleInterface *) const {
    return -1;
}

QString PageTabAccessible::text(QAccessible::Text t) const {
    if (t != QAccessible::Name || !isValid()) {
        return {};
    }
    return m_list->strip()->tabText(m_index);
}

void PageTabAccessible::setText(QAccessible::Text, const QString &) {
    // A tab's text is its owner's to set; assistive technology only reads it.
}

QRect PageTabAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    const QRect shown = m_list->visibleTabRect(m_index);
    if (shown.isEmpty()) {
        return {};
    }
    return QRect(m_list->strip()->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::Role PageTabAccessible::role() const {
    return QAccessible::PageTab;
}

QAccessible::State PageTabAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const TabControl &strip = *m_list->strip();
    const bool selected = strip.selectedTabIndex() == m_index;
    state.focusable = true;
    state.selectable = true;
    state.selected = selected;
    state.focused = selected && strip.hasFocus();
    state.disabled = !strip.isEnabled();
    const bool onShow = strip.isVisible() && !m_list->visibleTabRect(m_index).isEmpty();
    state.invisible = !onShow;
    state.offscreen = !onShow;
    return state;
}

void *PageTabAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) {
        return static_cast<QAccessibleActionInterface *>(this);
    }
    return nullptr;
}

QStringList PageTabAccessible::actionNames() const {
    return {pressAction()};
}

void PageTabAccessible::doAction(const QString &actionName) {
    if (actionName != pressAction() || !isValid()) {
        return;
    }
    // A handler of the click may remove tabs and with them this interface, so nothing of it is used after.
    TabControl *strip = m_list->strip();
    const int index = m_index;
    guarded("the press action of a tab", [&] { strip->clickTab(index); });
}

QStringList PageTabAccessible::keyBindingsForAction(const QString &) const {
    return {};
}
