#pragma once

#include "preparedcaption.h"
#include "slidingvector.h"
#include "tabenums.h"
#include "tabmeasure.h"

#include <QColor>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

namespace tabcontrol {

// A caption as it is shown: each "&" that marks an access key removed, "&&" shown as one "&". A last "&" with
// nothing after it marks nothing and stays.
QString shownCaption(const QString &caption);

// What few tabs are given: kept apart from the tab and made only when one of them is set, so that a tab
// without them costs a pointer.
struct TabDecoration {
    QString toolTip; // empty: the elided caption's whole text, if any
    QString whatsThis;
    QVariant data;
    QColor textColour; // invalid: the style's own
    QIcon icon;        // null: the icon list's image for the icon index
    // A TabBar's: the name assistive technology gives the tab (empty: its caption), and the widgets on
    // its two sides (owned by the bar, which deletes them with the tab).
    QString accessibleName;
    QPointer<QWidget> leftWidget;
    QPointer<QWidget> rightWidget;
};

// One tab: what its owner gave it, and what the strip keeps for it beside that.
struct Tab {
    Tab(QString text = {}, int iconIndex = -1, QString key = {}, int itemData = 0)
        : text(std::move(text))
        , iconIndex(iconIndex)
        , key(std::move(key))
        , itemData(itemData) {}

    QString text;
    int iconIndex = -1;
    QString key;
    int itemData = 0;
    bool enabled = true;
    bool visible = true;
    std::unique_ptr<TabDecoration> decoration;

    // What the layout needs to know of the tab: the caption's width as shown, measured when the tab is added
    // or the font changes, whether the icon list has an image for its icon index, and what its face sized.
    TabMeasure measure;
    // The id of the shortcut its access key grabbed, 0 for none.
    int accessKey = 0;
    // The caption as the painter last fitted and laid it out, made when the tab is first painted (most tabs
    // of a long strip never are).
    mutable std::unique_ptr<PreparedCaption> caption;

    // Whether a click, a key or an access key may select it.
    bool selectable() const { return enabled && visible; }
    // The decoration, made if the tab has none yet.
    TabDecoration &decorated();
    // The decoration, or an empty one.
    const TabDecoration &decorationOrNone() const;
};

// How many of the last selections the model remembers for SelectionOnRemove::SelectPreviousTab.
inline constexpr int SelectionHistoryDepth = 32;

// The tabs of a strip, in order, with the selected one; no widget inside. Indices are 0-based; the selection
// is -1 exactly when there are no tabs. Every index given must name a tab (or, for insert, a place): the
// callers check what they are given, each in its own numbering and with its own message, before they ask.
class TabModel {
public:
    int count() const { return static_cast<int>(m_tabs.size()); }
    bool isEmpty() const { return m_tabs.empty(); }
    bool contains(int index) const { return index >= 0 && index < count(); }

    const Tab &at(int index) const {
        Q_ASSERT(contains(index));
        return m_tabs[static_cast<std::size_t>(index)];
    }
    // The tab at index for a change that cannot affect the selection (its decoration, its text, what the
    // strip keeps for it).
    Tab &editableAt(int index) {
        Q_ASSERT(contains(index));
        return m_tabs[static_cast<std::size_t>(index)];
    }

    // The tabs' measures, in order, as the layout reads them: valid until a tab is inserted or removed.
    TabMeasures measures() const { return TabMeasures(m_tabs.span(), &Tab::measure); }

    // The tabs whose key is exactly `key`, in order.
    std::vector<int> tabsWithKey(const QString &key) const;

    // -1 when there are no tabs.
    int selected() const { return m_selected; }

    // Each change returns whether the selection changed: the selected index, or the tab it names, is another
    // one now. Observers are told through the owner; the model raises nothing itself.

    // Inserts before the tab at `before`, or appends when `before` is count(); the new tab's index is then
    // `before`. The first tab of an empty model is selected; inserting before the selected tab keeps that
    // tab selected.
    bool insert(int before, Tab &&tab);
    // Removing the selected tab selects another by the rule (see SelectionOnRemove); the default selects the
    // one that takes its place, or the new last one.
    bool remove(int index, SelectionOnRemove rule = SelectionOnRemove::SelectRightTab);
    bool clear();
    bool select(int index);
    // Moves the tab at `from` so that it is at `to` afterwards, the tabs between shifting by one. The
    // selection stays on the tab it named (its index may change). Returns whether the selected index changed.
    bool move(int from, int to);
    // Enables or disables, shows or hides a tab. Disabling or hiding the selected tab moves the selection to
    // another tab by `rule` when one can take it, and leaves it where it is when none can. A program may
    // still select a disabled or hidden tab. Return whether the selection changed.
    bool setEnabled(int index, bool enabled, SelectionOnRemove rule);
    bool setVisible(int index, bool visible, SelectionOnRemove rule);

    // How removing the selected tab picks the next one: passing over disabled and hidden tabs, and back
    // through the remembered selections for SelectPreviousTab (the default, TabControl's); or, as QTabBar
    // does, passing over hidden tabs only, with only the tab selected just before the removed one as the
    // previous.
    void setPassesOverDisabledOnRemove(bool passes) { m_passesOverDisabledOnRemove = passes; }

    // The selectable tab nearest to `index` going by the rule, or -1 when there is none other than `except`
    // (-1 for none); see SelectionOnRemove.
    int selectableNear(int index, SelectionOnRemove rule, int except) const;
    // Going forward (step +1) or back (-1) from `from` (excluded; -1 or count() to start before the first or
    // after the last tab), the first selectable tab, wrapping past the ends when `wrap`; -1 for none.
    int nextSelectable(int from, int step, bool wrap) const;

private:
    // A tab that can no longer be selected hands the selection, when it has it, to the tab the rule picks;
    // whether the selection moved.
    bool moveSelectionOff(int index, SelectionOnRemove rule);
    // QTabBar's choice after removing the selected tab at `index`: the shown tab the rule names, -1 for none.
    int shownNear(int index, SelectionOnRemove rule) const;
    void remember(int selected);
    void forgetInHistory(int removed);

    // Removing the first tab, or adding one, moves no other.
    SlidingVector<Tab> m_tabs;
    int m_selected = -1;
    // The tabs selected before the current one, the latest last; their indices follow inserts, removals
    // and moves.
    std::vector<int> m_history;
    bool m_passesOverDisabledOnRemove = true;
};

} // namespace tabcontrol
