#include "rowselection.h"

#include <algorithm>
#include <iterator>

bool RowSelection::contains(qsizetype row) const {
    // The first range that ends after the row is the only one that can hold it.
    const auto it = std::upper_bound(m_ranges.begin(), m_ranges.end(), row,
                                     [](qsizetype value, const Range &range) { return value < range.end; });
    return it != m_ranges.end() && it->first <= row;
}

qsizetype RowSelection::rowCount() const {
    qsizetype rows = 0;
    for (const Range &range : m_ranges)
        rows += range.end - range.first;
    return rows;
}

void RowSelection::select(qsizetype from, qsizetype to) {
    Range added{std::min(from, to), std::max(from, to) + 1};
    // Ranges that overlap or touch the new one are merged into it: those from the first that ends at or after
    // its start up to the last that starts at or before its end.
    const auto mergedBegin =
        std::lower_bound(m_ranges.begin(), m_ranges.end(), added.first,
                         [](const Range &range, qsizetype value) { return range.end < value; });
    auto mergedEnd = mergedBegin;
    while (mergedEnd != m_ranges.end() && mergedEnd->first <= added.end)
        ++mergedEnd;
    if (mergedBegin != mergedEnd) {
        added.first = std::min(added.first, mergedBegin->first);
        added.end = std::max(added.end, std::prev(mergedEnd)->end);
    }
    const auto at = m_ranges.erase(mergedBegin, mergedEnd);
    m_ranges.insert(at, added);
}

void RowSelection::deselect(qsizetype from, qsizetype to) {
    const Range removed{std::min(from, to), std::max(from, to) + 1};
    // Ranges that overlap the removed span: from the first that ends after its start up to the last that
    // starts before its end. What sticks out of it on either side stays selected.
    const auto cutBegin =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), removed.first,
                         [](qsizetype value, const Range &range) { return value < range.end; });
    auto cutEnd = cutBegin;
    while (cutEnd != m_ranges.end() && cutEnd->first < removed.end)
        ++cutEnd;
    if (cutBegin == cutEnd)
        return;
    std::vector<Range> kept;
    if (cutBegin->first < removed.first)
        kept.push_back(Range{cutBegin->first, removed.first});
    if (std::prev(cutEnd)->end > removed.end)
        kept.push_back(Range{removed.end, std::prev(cutEnd)->end});
    const auto at = m_ranges.erase(cutBegin, cutEnd);
    m_ranges.insert(at, kept.begin(), kept.end());
}

void RowSelection::toggle(qsizetype row) {
    if (contains(row))
        deselect(row, row);
    else
        select(row, row);
}
