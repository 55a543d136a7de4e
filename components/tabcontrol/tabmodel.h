#pragma once

#include "slidingvector.h"

#include <QString>

namespace tabcontrol {

// A caption as it is shown: each "&" that marks an access key removed, "&&" shown as one "&". A last "&" with
// nothing after it marks nothing and stays.
QString shownCaption(const QString &caption);

// One tab as its owner gave it.
struct Tab {
    QString text;
    int iconIndex = -1;
    QString key;
    int itemData = 0;
};

// The tabs of a strip, in order, with the selected one; no widget inside. Indices are 1-based; the selection
// is 0 exactly when there are no tabs. Every function that is given a bad index or reference throws
// strip::Failure whose description starts with `what` (for example "RemoveTab: argument 1 (which)") and
// leaves the model as it was.
class TabModel {
public:
    int count() const { return static_cast<int>(m_tabs.size()); }
    bool isEmpty() const { return m_tabs.empty(); }

    const Tab &tab(int index, const QString &what) const;
    // The tab at a 1-based index that is known to be valid (an index the model itself reported).
    const Tab &at(int index) const { return m_tabs[static_cast<std::size_t>(index - 1)]; }

    // Throws unless index lies in 1..count().
    void checkIndex(int index, const QString &what) const;

    // The index a reference names. A reference that is a whole decimal number (ASCII digits with an optional
    // sign, spaces around it allowed) is an index and must lie in 1..count(); so a key made only of digits
    // can never be reached as a key, only by its tab's index. Anything else is a key, compared exactly, that
    // must name exactly one tab: a key that several tabs share is refused, listing their indices, since only
    // an index can say which of them is meant.
    int resolve(const QString &reference, const QString &what) const;

    // 0 when there are no tabs.
    int selected() const { return m_selected; }

    // Each change returns whether the selection changed: the selected index, or the tab it names, is another
    // one now. Observers are told through the owner; the model raises nothing itself.

    // Inserts before the tab at `before`, or appends when `before` is count() + 1; the new tab's index is
    // then `before`. The first tab of an empty model is selected; inserting before the selected tab keeps
    // that tab selected.
    bool insert(int before, Tab tab, const QString &what);
    // Removing the selected tab selects the one that takes its place, or the new last one.
    bool remove(int index, const QString &what);
    bool clear();
    bool select(int index, const QString &what);

private:
    // Removing the first tab, or adding one, moves no other.
    SlidingVector<Tab> m_tabs;
    int m_selected = 0;
};

} // namespace tabcontrol
