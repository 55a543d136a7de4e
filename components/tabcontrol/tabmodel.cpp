/*
 * Keeps a strip's tabs in order together with the index of the selected one and a history of
 * earlier selections, oldest first. Both are plain indices, so inserting, removing and moving a
 * tab renumber them in the same call. When the selected tab is removed, disabled or hidden, a
 * successor is looked up in the history or among the neighbours, as the rule asks. The returned
 * bool tells the caller that the selected index, or the tab it names, is now another.
 */
#include "tabmodel.h"

#include <algorithm>
#include <vector>

namespace tabcontrol {

TabDecoration &Tab::decorated() {
    if (!decoration) {
        decoration = std::make_unique<TabDecoration>();
    }
    return *decoration;
}

// Reading allocates nothing: tabs without a decoration of their own share one default instance.
const TabDecoration &Tab::decorationOrNone() const {
    static const TabDecoration none;
    return decoration ? *decoration : none;
}

QString shownCaption(const QString &caption) {
    if (!caption.contains(QLatin1Char('&'))) {
        return caption;
    }
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand is dropped and the character after it copied unexamined, so "&&" leaves
        // one; an ampersand at the very end has nothing to mark and stays. "A&dd && go&" becomes
        // "Add & go&".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i; // the marked character, or the second "&" of "&&"
        }
        shown += caption[i];
    }
    return shown;
}

std::vector<int> TabModel::tabsWithKey(const QString &key) const {
    std::vector<int> named;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (m_tabs[i].key == key) {
            named.push_back(static_cast<int>(i));
        }
    }
    return named;
}

bool TabModel::insert(int before, Tab &&tab) {
    Q_ASSERT(before >= 0 && before <= count());
    m_tabs.insert(static_cast<std::size_t>(before), std::move(tab));
    for (int &earlier : m_history) {
        earlier += earlier >= before ? 1 : 0;
    }
    if (m_selected < 0) {
        m_selected = 0;
        return true;
    }
    // Inserting at the selected index pushes the selected tab right too. The same tab stays
    // selected, but its number changed, hence true.
    if (before <= m_selected) {
        ++m_selected;
        return true;
    }
    return false;
}

bool TabModel::remove(int index, SelectionOnRemove rule) {
    Q_ASSERT(contains(index));
    const bool wasSelected = index == m_selected;
    // Chosen while the indices are still those before the removal.
    const int successor = !wasSelected                   ? -1
                          : m_passesOverDisabledOnRemove ? selectableNear(index, rule, index)
                                                         : shownNear(index, rule);
    m_tabs.erase(static_cast<std::size_t>(index));
    // Runs after the successor was chosen, because that search reads the history in the old
    // numbering.
    forgetInHistory(index);
    if (index < m_selected) {
        --m_selected;
        return true;
    }
    if (!wasSelected) {
        return false;
    }
    if (isEmpty()) {
        m_selected = -1;
    } else if (successor >= 0) {
        // The successor is an index from before the removal: with tab 2 removed, 4 becomes 3 and 1
        // stays 1.
        m_selected = successor > index ? successor - 1 : successor;
    } else if (rule == SelectionOnRemove::SelectLeftTab) {
        // No successor qualified, yet a strip with tabs left keeps a selection, so a neighbour
        // takes it whatever its state.
        m_selected = std::max(0, index - 1);
    } else {
        m_selected = std::min(index, count() - 1);
    }
    return true;
}

bool TabModel::clear() {
    const bool hadSelection = m_selected >= 0;
    m_tabs.clear();
    m_history.clear();
    m_selected = -1;
    return hadSelection;
}

bool TabModel::select(int index) {
    Q_ASSERT(contains(index));
    if (index == m_selected) {
        return false;
    }
    remember(m_selected);
    m_selected = index;
    return true;
}

bool TabModel::move(int from, int to) {
    Q_ASSERT(contains(from) && contains(to));
    if (from == to) {
        return false;
    }
    const auto first = m_tabs.begin() + from;
    const auto last = m_tabs.begin() + to;
    if (from < to) {
        // For A B C D, moving 1 to 3 gives A C D B; the branch below, moving 3 to 1, gives A D B
        // C.
        std::rotate(first, first + 1, last + 1);
    } else {
        std::rotate(last, first, first + 1);
    }
    // Every index that named a tab goes on naming it.
    const auto moved = [from, to](int index) {
        if (index == from) {
            return to;
        }
        if (from < to && index > from && index <= to) {
            return index - 1;
        }
        if (to < from && index >= to && index < from) {
            return index + 1;
        }
        return index;
    };
    for (int &earlier : m_history) {
        earlier = moved(earlier);
    }
    const int selected = moved(m_selected);
    const bool changed = selected != m_selected;
    m_selected = selected;
    return changed;
}

bool TabModel::setEnabled(int index, bool enabled, SelectionOnRemove rule) {
    editableAt(index).enabled = enabled;
    return !enabled && moveSelectionOff(index, rule);
}

bool TabModel::setVisible(int index, bool visible, SelectionOnRemove rule) {
    editableAt(index).visible = visible;
    return !visible && moveSelectionOff(index, rule);
}

bool TabModel::moveSelectionOff(int index, SelectionOnRemove rule) {
    if (index != m_selected) {
        return false;
    }
    const int successor = selectableNear(index, rule, index);
    // With no other selectable tab, the selection stays on the tab just disabled or hidden.
    return successor >= 0 && select(successor);
}

// One side is searched to its end before the other: from 2 of five tabs, SelectLeftTab tries 1, 0,
// 3, 4 and the other rules 3, 4, 1, 0. `except` matters for the history, which may still hold the
// selected tab.
int TabModel::selectableNear(int index, SelectionOnRemove rule, int except) const {
    const auto candidate = [&](int i) { return i != except && at(i).selectable(); };
    if (rule == SelectionOnRemove::SelectPreviousTab) {
        for (auto earlier = m_history.rbegin(); earlier != m_history.rend(); ++earlier) {
            if (contains(*earlier) && candidate(*earlier)) {
                return *earlier;
            }
        }
    }
    const int first = rule == SelectionOnRemove::SelectLeftTab ? -1 : +1;
    for (const int step : {first, -first}) {
        for (int i = index + step; contains(i); i += step) {
            if (candidate(i)) {
                return i;
            }
        }
    }
    return -1;
}

// Unlike selectableNear, this accepts disabled tabs and consults only the latest remembered tab,
// going on to the neighbours if that one is hidden.
int TabModel::shownNear(int index, SelectionOnRemove rule) const {
    const auto candidate = [&](int i) { return i != index && contains(i) && at(i).visible; };
    if (rule == SelectionOnRemove::SelectPreviousTab) {
        // The tab selected just before the removed one: the latest remembered but the removed tab itself
        // (which is remembered too when the selection came back to it through an earlier removal).
        const auto previous =
            std::find_if(m_history.rbegin(), m_history.rend(), [&](int i) { return i != index; });
        if (previous != m_history.rend() && candidate(*previous)) {
            return *previous;
        }
    }
    const int first = rule == SelectionOnRemove::SelectLeftTab ? -1 : +1;
    for (const int step : {first, -first}) {
        for (int i = index + step; contains(i); i += step) {
            if (candidate(i)) {
                return i;
            }
        }
    }
    return -1;
}

int TabModel::nextSelectable(int from, int step, bool wrap) const {
    const int n = count();
    int at = from;
    // At most one step per tab, so wrapping ends even when nothing is selectable; `from` itself is
    // never the answer.
    for (int tried = 0; tried < n; ++tried) {
        at += step;
        if (!contains(at)) {
            if (!wrap) {
                return -1;
            }
            at = at < 0 ? n - 1 : 0;
        }
        if (at != from && this->at(at).selectable()) {
            return at;
        }
    }
    return -1;
}

void TabModel::remember(int selected) {
    if (selected < 0) {
        return;
    }
    // Each tab is remembered once, at its latest place, so going back and forth between two tabs
    // does not push out the others.
    std::erase(m_history, selected);
    if (m_history.size() >= static_cast<std::size_t>(SelectionHistoryDepth)) {
        m_history.erase(m_history.begin());
    }
    m_history.push_back(selected);
}

void TabModel::forgetInHistory(int removed) {
    // Erased before the shift: with 2 removed, 1 2 3 becomes 1 2. Shifting first would turn 3 into
    // 2 and erase it as well.
    std::erase(m_history, removed);
    for (int &earlier : m_history) {
        earlier -= earlier > removed ? 1 : 0;
    }
}

} // namespace tabcontrol
