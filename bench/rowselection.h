#pragma once

#include <QtGlobal>

#include <vector>

// The selected rows of a list, kept as sorted, disjoint ranges that never touch (touching ranges are merged),
// so that selecting a million rows costs one range. Queries are O(log ranges).
class RowSelection {
public:
    // The rows first .. end - 1.
    struct Range {
        qsizetype first;
        qsizetype end;
        friend bool operator==(const Range &, const Range &) = default;
    };

    bool isEmpty() const { return m_ranges.empty(); }
    bool contains(qsizetype row) const;
    qsizetype rowCount() const;
    const std::vector<Range> &ranges() const { return m_ranges; }

    void clear() { m_ranges.clear(); }
    // Both take the two ends of an inclusive span in either order.
    void select(qsizetype from, qsizetype to);
    void deselect(qsizetype from, qsizetype to);
    // Selects the row when it is not selected and deselects it when it is.
    void toggle(qsizetype row);

    friend bool operator==(const RowSelection &, const RowSelection &) = default;

private:
    std::vector<Range> m_ranges;
};
