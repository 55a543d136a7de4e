#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <span>

namespace tabcontrol {

// What the layout needs to know of one tab, measured once per change of its text, its icon or the font.
struct TabMeasure {
    int textWidth = 0; // the caption's advance in the strip's font, as it is shown (access-key marks removed)
    bool hasIcon = false;
    // A hidden tab takes no room: no length, no gap after it, never in sight. Its rectangle has no length
    // and stands where it would start, so that the rectangles still follow one another along the strip.
    bool hidden = false;
    // The tab's length along the strip as its owner sized it (a TabBar's tabSizeHint), close button
    // included; 0 for the length worked out from the caption, the icon and the metrics.
    int extent = 0;
    // The lengths its owner allows the tab (a TabBar's size hints), between which it fits it to the band:
    // its own and its smallest; 0 where the owner does not size the tab.
    int natural = 0;
    int minimum = 0;
    // Room at the tab's reading start and end that its owner's widgets take (a TabBar's side buttons): the
    // icon and the caption are placed in what is left.
    int startRoom = 0;
    int endRoom = 0;
    // The tab's thickness across as its owner sized it; 0 for the metrics' row. The layout gives every row
    // the same thickness: its owner makes that the largest of these (LayoutMetrics::rowThickness).
    int across = 0;

    bool operator==(const TabMeasure &) const = default;
};

// The tabs' measures as the layout reads them, in tab order, without a copy: a plain sequence of measures, or
// the measure inside each of a sequence of records (one per tab, the strip's own), read a record's size
// apart. Valid as long as the sequence it views is not changed.
class TabMeasures {
public:
    TabMeasures() = default;
    // Any contiguous sequence of measures (a vector, an array, a span).
    template <std::ranges::contiguous_range Range>
    requires std::same_as<std::ranges::range_value_t<Range>, TabMeasure>
    TabMeasures(const Range &measures) // NOLINT(google-explicit-constructor): as a span converts
        : m_first(reinterpret_cast<const std::byte *>(std::ranges::data(measures)))
        , m_stride(sizeof(TabMeasure))
        , m_count(std::ranges::size(measures)) {}
    // The `member` measure of each record.
    template <typename Record>
    TabMeasures(std::span<const Record> records, TabMeasure Record::*member)
        : m_first(records.empty() ? nullptr : reinterpret_cast<const std::byte *>(&(records.front().*member)))
        , m_stride(sizeof(Record))
        , m_count(records.size()) {}

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const TabMeasure &operator[](std::size_t index) const {
        return *reinterpret_cast<const TabMeasure *>(m_first + index * m_stride);
    }

    class Iterator {
    public:
        using value_type = TabMeasure;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const TabMeasures *view, std::size_t index)
            : m_view(view)
            , m_index(index) {}
        const TabMeasure &operator*() const { return (*m_view)[m_index]; }
        Iterator &operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const Iterator &other) const { return m_index == other.m_index; }

    private:
        const TabMeasures *m_view = nullptr;
        std::size_t m_index = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, m_count}; }

private:
    const std::byte *m_first = nullptr;
    std::size_t m_stride = sizeof(TabMeasure);
    std::size_t m_count = 0;
};

} // namespace tabcontrol
