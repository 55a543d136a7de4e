#pragma once

#include "slidingvector.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QObject>
#include <QPointer>

#include <array>
#include <vector>

class PageTabAccessible;
class QToolButton;

namespace tabcontrol {
struct StripEngine;
} // namespace tabcontrol

namespace mervane {
class TabControl;
} // namespace mervane

// What assistive technology sees of a strip (a TabControl or a TabBar): a page tab list whose children are
// one page tab per tab, in the strip's order, followed by the two scroll arrows ("Scroll back", "Scroll
// forward") as buttons, which are invisible while the strip does not scroll.
//
// Qt caches interfaces by object, and a tab is not an object, so each page tab is a small interface of its
// own: made the first time it is asked for, registered with QAccessible under an id of its own, and owned by
// this interface. A page tab follows its tab: when tabs are inserted or removed before it, its index moves
// with it; when its tab is removed it is announced as destroyed and deleted, so that no client keeps an
// interface that has come to name another tab. Asking for one child never visits the others: a strip of ten
// thousand tabs keeps one id slot per tab, and makes an interface only for the tabs somebody asks about.
// Removing all tabs announces only the page tabs that were made.
//
// The interface follows the strip through its engine's notices (StripNotices) alone and reads its tabs, as
// either face shows them, from the engine; presses and closes go through the face, as its own input does
// them. The strip knows nothing of it beyond installing the factory. Notifications: a tab inserted is
// announced with ObjectCreated, a tab removed with ObjectDestroyed, a change of selection with Selection on
// the tab that lost it and on the tab that gained it, and, while the strip has the focus, Focus on the
// selected tab (also when the strip gains the focus). A change to one tab (tabChanged: its caption, flags,
// tooltip, colour or icon) is announced with NameChanged and StateChanged on it; a tab moved (tabMoved) takes
// its page tab along, and the new order is announced with ObjectReorder.
//
// Once the strip starts being destroyed its tabs can no longer be read: from then on (QWidget marks it) the
// interface and its page tabs are invalid and answer as empty, until Qt deletes them with the widget.
class TabStripAccessible : public QAccessibleWidget {
public:
    explicit TabStripAccessible(QWidget *strip);
    ~TabStripAccessible() override;
    TabStripAccessible(const TabStripAccessible &) = delete;
    TabStripAccessible &operator=(const TabStripAccessible &) = delete;

    // Makes QAccessible::queryAccessibleInterface answer for every TabControl and TabBar. Safe to call more
    // than once.
    static void installFactory();

    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    bool isValid() const override;
    QWidget *strip() const { return widget(); }
    // The strip's engine, or nullptr once the strip is being destroyed.
    tabcontrol::StripEngine *engine() const;
    // The part of tab index that is on show, in the strip's coordinates: inside the strip and not
    // under the scroll arrows. Empty when the tab is scrolled out of sight, or the interface is invalid.
    QRect visibleTabRect(int index) const;

private:
    PageTabAccessible *pageTab(int index) const;
    void forgetPageTab(std::size_t position);
    void forgetAllPageTabs();
    void renumberFrom(std::size_t position);

    // Slots for the strip's signals.
    void onTabInserted(int index);
    void onTabAboutToBeRemoved(int index);
    void onTabMoved(int from, int to);
    void onTabChanged(int index);
    void onTabsAboutToBeCleared();
    void onTabsChanged();
    void onSelectionChanged(int index);
    void onFocusChanged(bool focused);

    void tellFocusedTab();
    void tell(QAccessible::Event type, int tabIndex);

    // One id per tab, in the strip's order; 0 for a tab whose interface was not made yet. Removing the first
    // tab moves no other id.
    mutable tabcontrol::SlidingVector<QAccessible::Id> m_pageTabs;
    // How many of them are not 0: while none is, a tab added or removed renumbers nothing.
    mutable std::size_t m_madePageTabs = 0;
    std::array<QPointer<QToolButton>, 2> m_arrows;
    // The selected tab as last told to assistive technology (-1 for none).
    int m_toldSelected = -1;
    // The strip gained the focus and its selected tab is yet to be named.
    bool m_focusToTell = false;
    // The receiving end of the strip's signals and of the call that names the focused tab later: both end
    // with this interface, whichever of it and the strip goes first. Declared last, so that it goes first.
    QObject m_listener;
};

// One tab of the strip as a page tab: its caption without access-key marks as the name, its tooltip as the
// description and its "What's this?" text as the help, the part of it on show as its rectangle (in screen
// coordinates), the selected, focused, focusable and selectable states (a disabled tab is neither focusable
// nor selectable, and disabled), invisible and off-screen while it is scrolled out of sight or hidden, a
// press action that selects it the way a click does and, while the strip's tabs are closable, a Close
// action that asks for it to be closed as its close button does. A disabled tab offers no action.
class PageTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PageTabAccessible(TabStripAccessible *list, int index);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    // The action that asks for the tab to be closed, offered while the strip's tabs are closable.
    static QString closeAction();

    // The tab's index in the strip.
    int index() const { return m_index; }

private:
    friend class TabStripAccessible;

    TabStripAccessible *m_list;
    int m_index;
};
