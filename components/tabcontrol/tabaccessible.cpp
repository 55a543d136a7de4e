#include "tabaccessible.h"

#include "guarded.h"
#include "mervane/tabs/tabbar.h"
#include "mervane/tabs/tabcontrol.h"
#include "stripengine.h"
#include "tabmodel.h"

#include <QKeySequence>
#include <QMetaObject>
#include <QToolButton>

#include <exception>

namespace {

QAccessibleInterface *makeTabStripAccessible(const QString &className, QObject *object) {
    if (className != QLatin1String(mervane::TabControl::staticMetaObject.className()) &&
        className != QLatin1String(mervane::TabBar::staticMetaObject.className())) {
        return nullptr;
    }
    auto *strip = qobject_cast<QWidget *>(object);
    return strip && tabcontrol::StripEngine::of(*strip) ? new TabStripAccessible(strip) : nullptr;
}

void deleteRegisteredInterface(QAccessible::Id id) {
    // The cache may have dropped it already (it empties itself when the application goes away).
    if (id != 0 && QAccessible::accessibleInterface(id) != nullptr) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

} // namespace

// --- the page tab list ---

TabStripAccessible::TabStripAccessible(QWidget *strip)
    : QAccessibleWidget(strip, QAccessible::PageTabList) {
    // A strip that is already being destroyed has no tabs left to read or follow.
    tabcontrol::StripEngine *tabs = engine();
    if (!isValid() || !tabs) {
        return;
    }
    m_arrows = {tabs->scrollBack, tabs->scrollForward};
    m_pageTabs.assign(static_cast<std::size_t>(tabs->model.count()), 0);
    m_toldSelected = tabs->model.selected();

    const tabcontrol::StripNotices *notices = &tabs->notices;
    using tabcontrol::StripNotices;
    QObject::connect(notices, &StripNotices::tabInserted, &m_listener, [this](int index) {
        tabcontrol::guarded("following an inserted tab", [&] { onTabInserted(index); });
    });
    QObject::connect(notices, &StripNotices::tabAboutToBeRemoved, &m_listener, [this](int index) {
        tabcontrol::guarded("following a removed tab", [&] { onTabAboutToBeRemoved(index); });
    });
    QObject::connect(notices, &StripNotices::tabsAboutToBeCleared, &m_listener, [this] {
        tabcontrol::guarded("following the removal of all tabs", [&] { onTabsAboutToBeCleared(); });
    });
    QObject::connect(notices, &StripNotices::tabMoved, &m_listener, [this](int from, int to) {
        tabcontrol::guarded("following a moved tab", [&] { onTabMoved(from, to); });
    });
    QObject::connect(notices, &StripNotices::tabChanged, &m_listener, [this](int index) {
        tabcontrol::guarded("telling of a changed tab", [&] { onTabChanged(index); });
    });
    QObject::connect(notices, &StripNotices::tabsChanged, &m_listener,
                     [this] { tabcontrol::guarded("following the tabs", [&] { onTabsChanged(); }); });
    QObject::connect(notices, &StripNotices::selectionChanged, &m_listener, [this](int index) {
        tabcontrol::guarded("telling of the selection", [&] { onSelectionChanged(index); });
    });
    QObject::connect(notices, &StripNotices::focusChanged, &m_listener, [this](bool focused) {
        tabcontrol::guarded("telling of the focus", [&] { onFocusChanged(focused); });
    });
}

TabStripAccessible::~TabStripAccessible() {
    forgetAllPageTabs();
}

void TabStripAccessible::installFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(makeTabStripAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

tabcontrol::StripEngine *TabStripAccessible::engine() const {
    return widget() ? tabcontrol::StripEngine::of(*widget()) : nullptr;
}

bool TabStripAccessible::isValid() const {
    return QAccessibleWidget::isValid() && engine() != nullptr;
}

QAccessibleInterface *TabStripAccessible::focusChild() const {
    if (!isValid() || !strip()->hasFocus() || engine()->model.selected() < 0) {
        return nullptr;
    }
    return pageTab(engine()->model.selected());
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
    const int index = engine()->tabAtPoint(point);
    return index >= 0 ? pageTab(index) : nullptr;
}

QAccessibleInterface *TabStripAccessible::child(int index) const {
    if (!isValid() || index < 0) {
        return nullptr;
    }
    const int tabCount = engine()->model.count();
    if (index < tabCount) {
        return pageTab(index);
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
    int count = engine()->model.count();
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
        return tab->m_list == this && tab->isValid() ? tab->m_index : -1;
    }
    const QObject *object = child->object();
    int arrowIndex = engine()->model.count();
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
    if (!isValid() || !engine()->model.contains(index)) {
        return {};
    }
    return engine()->visibleTabRect(index);
}

PageTabAccessible *TabStripAccessible::pageTab(int index) const {
    // Another observer of the strip may ask between a change to the tabs and the signal that tells this
    // interface of it; a tab that has no slot yet has no page tab until then.
    if (index < 0 || static_cast<std::size_t>(index) >= m_pageTabs.size()) {
        return nullptr;
    }
    QAccessible::Id &id = m_pageTabs[static_cast<std::size_t>(index)];
    if (id != 0) {
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(id)) {
            return static_cast<PageTabAccessible *>(known);
        }
    } else {
        ++m_madePageTabs;
    }
    auto *tab = new PageTabAccessible(const_cast<TabStripAccessible *>(this), index);
    id = QAccessible::registerAccessibleInterface(tab);
    return tab;
}

void TabStripAccessible::forgetPageTab(std::size_t position) {
    if (m_pageTabs[position] == 0) {
        return;
    }
    deleteRegisteredInterface(m_pageTabs[position]);
    m_pageTabs[position] = 0;
    --m_madePageTabs;
}

void TabStripAccessible::forgetAllPageTabs() {
    for (std::size_t position = 0; position < m_pageTabs.size() && m_madePageTabs > 0; ++position) {
        forgetPageTab(position);
    }
}

// Gives the page tabs from position on (0-based) the indices of the tabs they stand for.
void TabStripAccessible::renumberFrom(std::size_t position) {
    if (m_madePageTabs == 0) {
        return;
    }
    for (; position < m_pageTabs.size(); ++position) {
        if (m_pageTabs[position] == 0) {
            continue;
        }
        if (QAccessibleInterface *known = QAccessible::accessibleInterface(m_pageTabs[position])) {
            static_cast<PageTabAccessible *>(known)->m_index = static_cast<int>(position);
        }
    }
}

// The slots below keep one id slot per tab as long as this interface heard every change the strip made.
// A change it missed is put right by onTabsChanged, which follows every change.

void TabStripAccessible::onTabInserted(int index) {
    if (!isValid() || index < 0 ||
        m_pageTabs.size() + 1 != static_cast<std::size_t>(engine()->model.count())) {
        return;
    }
    const auto position = static_cast<std::size_t>(index);
    m_pageTabs.insert(position, 0);
    renumberFrom(position + 1);
    if (m_toldSelected >= index) {
        ++m_toldSelected;
    }
    if (QAccessible::isActive()) {
        tell(QAccessible::ObjectCreated, index);
    }
}

void TabStripAccessible::onTabAboutToBeRemoved(int index) {
    if (!isValid() || index < 0 || m_pageTabs.size() != static_cast<std::size_t>(engine()->model.count()) ||
        static_cast<std::size_t>(index) >= m_pageTabs.size()) {
        return;
    }
    // Told while the tab is still there, so that its page tab can be named; that makes it if need be.
    if (QAccessible::isActive()) {
        tell(QAccessible::ObjectDestroyed, index);
    }
    const auto position = static_cast<std::size_t>(index);
    forgetPageTab(position);
    m_pageTabs.erase(position);
    renumberFrom(position);
    if (m_toldSelected == index) {
        m_toldSelected = -1;
    } else if (m_toldSelected > index) {
        --m_toldSelected;
    }
}

// A page tab goes with its tab to the new place; the tabs between take one step towards the old one.
void TabStripAccessible::onTabMoved(int from, int to) {
    const auto size = static_cast<int>(m_pageTabs.size());
    if (!isValid() || from < 0 || to < 0 || from >= size || to >= size ||
        m_pageTabs.size() != static_cast<std::size_t>(engine()->model.count())) {
        return;
    }
    const auto first = m_pageTabs.begin() + std::min(from, to);
    const auto last = m_pageTabs.begin() + std::max(from, to) + 1;
    if (from < to) {
        std::rotate(first, first + 1, last);
    } else {
        std::rotate(first, last - 1, last);
    }
    renumberFrom(static_cast<std::size_t>(std::min(from, to)));
    m_toldSelected = engine()->model.selected();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(strip(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void TabStripAccessible::onTabChanged(int index) {
    if (!isValid() || !QAccessible::isActive() || !engine()->model.contains(index)) {
        return;
    }
    QAccessible::State changed;
    changed.disabled = true;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(strip(), changed);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
    tell(QAccessible::NameChanged, index);
}

void TabStripAccessible::onTabsAboutToBeCleared() {
    if (!isValid() || m_pageTabs.size() != static_cast<std::size_t>(engine()->model.count())) {
        return;
    }
    // Only page tabs that were asked for are named: nobody holds the others, and naming every tab of a long
    // strip would make an interface for each.
    if (QAccessible::isActive()) {
        for (std::size_t position = 0; position < m_pageTabs.size(); ++position) {
            if (m_pageTabs[position] != 0) {
                tell(QAccessible::ObjectDestroyed, static_cast<int>(position));
            }
        }
    }
    forgetAllPageTabs();
    m_pageTabs.clear();
    m_toldSelected = -1;
}

// An interface first made by one of the strip's observers while the strip was telling them of a removal (of
// one tab or of all) missed that signal, since Qt does not call connections made during an emission: its id
// slots no longer match the tabs, and neither can its page tabs. They are dropped, and made afresh when
// asked for.
void TabStripAccessible::onTabsChanged() {
    if (!isValid()) {
        return;
    }
    const auto tabCount = static_cast<std::size_t>(engine()->model.count());
    if (m_pageTabs.size() == tabCount) {
        return;
    }
    forgetAllPageTabs();
    m_pageTabs.assign(tabCount, 0);
    m_toldSelected = engine()->model.selected();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(strip(), QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
}

void TabStripAccessible::onSelectionChanged(int index) {
    const int previous = m_toldSelected;
    m_toldSelected = index;
    if (!isValid() || previous == index || !QAccessible::isActive()) {
        return;
    }
    if (engine()->model.contains(previous)) {
        tell(QAccessible::Selection, previous);
    }
    if (index >= 0) {
        tell(QAccessible::Selection, index);
        if (strip()->hasFocus()) {
            tell(QAccessible::Focus, index);
        }
    }
}

// Qt tells assistive technology that the strip has the focus after the strip itself heard of it, so the
// selected tab is named once that has happened, or the strip's own announcement would cover it. Focus that
// comes and goes before then is named once. The call goes through the listener, so that it is dropped if
// this interface goes first.
void TabStripAccessible::onFocusChanged(bool focused) {
    if (!focused || m_focusToTell) {
        return;
    }
    m_focusToTell = true;
    QMetaObject::invokeMethod(
        &m_listener,
        [this] {
            tabcontrol::guarded("telling of the focused tab", [&] {
                m_focusToTell = false;
                tellFocusedTab();
            });
        },
        Qt::QueuedConnection);
}

void TabStripAccessible::tellFocusedTab() {
    if (isValid() && QAccessible::isActive() && strip()->hasFocus() && engine()->model.selected() >= 0) {
        tell(QAccessible::Focus, engine()->model.selected());
    }
}

void TabStripAccessible::tell(QAccessible::Event type, int tabIndex) {
    QAccessibleEvent event(strip(), type);
    event.setChild(tabIndex);
    QAccessible::updateAccessibility(&event);
}

// --- one page tab ---

PageTabAccessible::PageTabAccessible(TabStripAccessible *list, int index)
    : m_list(list)
    , m_index(index) {}

bool PageTabAccessible::isValid() const {
    return m_list->isValid() && m_list->engine()->model.contains(m_index);
}

QObject *PageTabAccessible::object() const {
    return nullptr;
}

QWindow *PageTabAccessible::window() const {
    return m_list->isValid() ? m_list->window() : nullptr;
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
    if (!isValid()) {
        return {};
    }
    const tabcontrol::StripEngine &tabs = *m_list->engine();
    const tabcontrol::Tab &tab = tabs.model.at(m_index);
    const QString &caption = tab.text;
    switch (t) {
    case QAccessible::Name: {
        // The name the strip was given for the tab, or else the whole caption, however the strip shows it,
        // read as it is shown: "&File" reads "File".
        const QString given = tabs.face.accessibleNameOf(m_index);
        return given.isEmpty() ? tabcontrol::shownCaption(caption) : given;
    }
    case QAccessible::Accelerator:
        return QKeySequence::mnemonic(caption).toString(QKeySequence::NativeText);
    case QAccessible::Description:
        return tab.decorationOrNone().toolTip;
    case QAccessible::Help:
        return tab.decorationOrNone().whatsThis;
    default:
        return {};
    }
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
    const QWidget &strip = *m_list->strip();
    const tabcontrol::StripEngine &tabs = *m_list->engine();
    const bool selected = tabs.model.selected() == m_index;
    const bool enabled = strip.isEnabled() && tabs.model.at(m_index).enabled;
    state.focusable = enabled;
    state.selectable = enabled;
    state.selected = selected;
    state.focused = selected && strip.hasFocus();
    state.disabled = !enabled;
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

QString PageTabAccessible::closeAction() {
    return QStringLiteral("Close");
}

QStringList PageTabAccessible::actionNames() const {
    if (!isValid() || !m_list->engine()->model.at(m_index).enabled) {
        return {};
    }
    if (m_list->engine()->face.showsCloseButtons()) {
        return {pressAction(), closeAction()};
    }
    return {pressAction()};
}

void PageTabAccessible::doAction(const QString &actionName) {
    if (!actionNames().contains(actionName)) {
        return;
    }
    // A handler of the click or the close may remove tabs and with them this interface, so nothing of it is
    // used after.
    tabcontrol::StripFace &face = m_list->engine()->face;
    const int index = m_index;
    if (actionName == closeAction()) {
        tabcontrol::guarded("the close action of a tab", [&] { face.requestClose(index); });
    } else {
        tabcontrol::guarded("the press action of a tab", [&] { face.pressTab(index); });
    }
}

QStringList PageTabAccessible::keyBindingsForAction(const QString &actionName) const {
    const QString accessKey = text(QAccessible::Accelerator);
    if (actionName != pressAction() || accessKey.isEmpty()) {
        return {};
    }
    return {accessKey};
}
