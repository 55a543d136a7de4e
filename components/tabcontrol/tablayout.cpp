#include "tablayout.h"

#include <algorithm>
#include <limits>

namespace tabcontrol {

namespace {

// Positions are worked out in 64 bits, so that very long captions or very many tabs cannot overflow, and are
// saturated to this bound when stored in a QRect. The bound leaves QRect's own arithmetic (right = left +
// width - 1, adjusted(), united()) room to spare; no screen comes anywhere near it.
constexpr qint64 kCoordinateLimit = std::numeric_limits<int>::max() / 4;

// No drawing style asks for a metric anywhere near this; capping keeps products of metrics and tab counts far
// from overflowing 64 bits.
constexpr int kMetricLimit = 1 << 16;

constexpr int kNoSelection = -1;

// The longest tab: this share of the strip's length (see LayoutMetrics::longestTabFloor).
constexpr int kLongestTabShareDivisor = 3;

int toCoordinate(qint64 value) {
    return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit));
}

// Metrics a caller got wrong (negative, absurdly large) must not make the page negative or push rectangles
// out of the strip, so every metric is brought into [0, kMetricLimit] once, before use.
LayoutMetrics sanitized(const LayoutMetrics &metrics) {
    const auto bound = [](int value) { return std::clamp(value, 0, kMetricLimit); };
    LayoutMetrics m;
    m.rowThickness = bound(metrics.rowThickness);
    m.paddingAlong = bound(metrics.paddingAlong);
    m.iconExtent = bound(metrics.iconExtent);
    m.iconGap = bound(metrics.iconGap);
    m.captionHeight = bound(metrics.captionHeight);
    m.minimumTabExtent = bound(metrics.minimumTabExtent);
    m.selectedRaise = bound(metrics.selectedRaise);
    m.frameWidth = bound(metrics.frameWidth);
    m.buttonGap = bound(metrics.buttonGap);
    m.buttonPageGap = bound(metrics.buttonPageGap);
    m.arrowExtent = bound(metrics.arrowExtent);
    m.focusPaddingAlong = bound(metrics.focusPaddingAlong);
    m.focusPaddingAcross = bound(metrics.focusPaddingAcross);
    m.focusInset = bound(metrics.focusInset);
    m.separatorWidth = bound(metrics.separatorWidth);
    m.separatorInset = bound(metrics.separatorInset);
    m.longestTabFloor = bound(metrics.longestTabFloor);
    m.closeButtonExtent = bound(metrics.closeButtonExtent);
    return m;
}

// The icon's share of a tab's length: the icon, and the gap to a caption when there is one.
qint64 iconPart(bool hasIcon, bool hasCaption, const LayoutMetrics &m) {
    if (!hasIcon)
        return 0;
    return m.iconExtent + (hasCaption ? m.iconGap : 0);
}

// A close button's share of a tab's length: the button and the gap before it.
qint64 closePart(bool closeButtons, const LayoutMetrics &m) {
    return closeButtons && m.closeButtonExtent > 0 ? qint64(m.closeButtonExtent) + m.iconGap : 0;
}

// `closeRoom` is closePart() of the strip.
qint64 naturalExtent(const TabMeasure &measure, const LayoutMetrics &m, qint64 closeRoom) {
    const qint64 text = std::max(0, measure.textWidth);
    const qint64 extent =
        2 * qint64(m.paddingAlong) + text + iconPart(measure.hasIcon, text > 0, m) + closeRoom;
    return std::max<qint64>(m.minimumTabExtent, extent);
}

// What differs between tabs and push buttons, in the normalised frame.
struct ModeGeometry {
    int gapAlong = 0;  // between two neighbours in a row
    int gapAcross = 0; // between two rows
    int farOffset = 0; // space kept at the far edge, for the selected tab's raise
    int rowThickness = 0;

    ModeGeometry(bool buttons, const LayoutMetrics &m)
        : gapAlong(buttons ? m.buttonGap : 0)
        , gapAcross(buttons ? m.buttonGap : 0)
        , farOffset(buttons ? 0 : m.selectedRaise)
        , rowThickness(m.rowThickness) {}

    qint64 rowStep() const { return qint64(rowThickness) + gapAcross; }

    qint64 bandThickness(int rowsInSight) const {
        if (rowsInSight == 0)
            return 0;
        return farOffset + rowsInSight * rowStep() - gapAcross;
    }

    // Slot 0 touches the page; higher slots lie further towards the far edge.
    qint64 slotOffset(int slot, int rowsInSight) const {
        return farOffset + qint64(rowsInSight - 1 - slot) * rowStep();
    }

    // How many rows a multi-line strip shows at most: those that fit in its share of the thickness, and
    // never fewer than one.
    int rowsInSightAtMost(int thickness) const {
        const qint64 share = thickness / RowShareDivisor;
        return static_cast<int>(
            std::clamp<qint64>((share - farOffset + gapAcross) / std::max<qint64>(1, rowStep()), 1,
                               std::numeric_limits<int>::max()));
    }
};

// The tabs' lengths along the strip: natural, but no longer than the longest tab a strip with `room` for one
// tab allows (at least one pixel, so that a tab is never of no length); a hidden tab's is 0.
class TabExtents {
public:
    TabExtents(std::span<const TabMeasure> tabs, qint64 stripLength, qint64 room, const LayoutMetrics &m,
               bool closeButtons)
        : m_tabs(tabs)
        , m_metrics(m)
        , m_closeRoom(closePart(closeButtons, m))
        , m_longest(std::max<qint64>(1, std::min(room, std::max<qint64>(stripLength / kLongestTabShareDivisor,
                                                                        m.longestTabFloor)))) {}

    qint64 operator()(int index) const {
        const TabMeasure &tab = m_tabs[static_cast<std::size_t>(index)];
        return tab.hidden ? 0 : std::min(naturalExtent(tab, m_metrics, m_closeRoom), m_longest);
    }
    bool hidden(int index) const { return m_tabs[static_cast<std::size_t>(index)].hidden; }
    // How far the tab moves the next one along: its length and the gap after it, nothing for a hidden tab.
    qint64 step(int index, int gap) const { return hidden(index) ? 0 : (*this)(index) + gap; }
    int count() const { return static_cast<int>(m_tabs.size()); }

private:
    std::span<const TabMeasure> m_tabs;
    const LayoutMetrics &m_metrics;
    qint64 m_closeRoom;
    qint64 m_longest;
};

// Whether the tabs, one after another, take more than `length`.
bool runsLongerThan(const TabExtents &extent, int gap, qint64 length) {
    qint64 total = -gap;
    for (int i = 0; i < extent.count(); ++i) {
        total += extent.step(i, gap);
        if (total > length)
            return true;
    }
    return false;
}

// The first tab in sight of a single row that does not fit, and the largest first tab there is: the one from
// which every following tab fits (the last tab when even that one is too long), so that no empty space is
// left after the last tab while earlier ones are hidden.
struct ScrollRange {
    int first = 0;
    int limit = 0;
};

ScrollRange scrollRange(const TabExtents &extent, int selected, int requestedFirst, bool reveal,
                        qint64 bandLength, int gap) {
    const int count = extent.count();
    // The tail from `limit` on, gap after its last shown tab included; it always holds one shown tab.
    int limit = count;
    qint64 tail = 0;
    bool tailShows = false;
    while (limit > 0) {
        const qint64 longer = tail + extent.step(limit - 1, gap);
        if (tailShows && !extent.hidden(limit - 1) && longer - gap > bandLength)
            break;
        tailShows = tailShows || !extent.hidden(limit - 1);
        tail = longer;
        --limit;
    }
    limit = std::min(limit, count - 1);

    int first = std::clamp(requestedFirst, 0, count - 1);
    if (reveal && selected != kNoSelection) {
        if (selected < first) {
            first = selected;
        } else {
            // Walk back from the selected tab while the run from there to the selected tab's end still fits:
            // the result is the least forward scroll that shows the selected tab whole.
            int fitting = selected;
            qint64 run = extent(selected);
            while (fitting > first) {
                const qint64 longer = run + extent.step(fitting - 1, gap);
                if (longer > bandLength)
                    break;
                run = longer;
                --fitting;
            }
            first = fitting;
        }
    }
    return {std::min(first, limit), limit};
}

// How many rows the tabs fill, greedily in tab order, each holding at least one tab; counting stops once it
// passes `enough`.
int rowsNeeded(const TabExtents &extent, qint64 length, int gap, int enough) {
    int rows = 0;
    qint64 rowEnd = 0;
    for (int i = 0; i < extent.count() && rows <= enough; ++i) {
        if (extent.hidden(i))
            continue;
        const qint64 tabExtent = extent(i);
        if (rows == 0 || rowEnd + gap + tabExtent > length) {
            ++rows;
            rowEnd = tabExtent;
        } else {
            rowEnd += gap + tabExtent;
        }
    }
    return rows;
}

// Rows filled greedily in tab order, each holding at least one tab; with more than one row every row is
// stretched to the full length, its spare length shared evenly among its tabs and the remainder given one
// pixel each to the first, so that the last tab ends exactly at the strip's end. Each tab's place along the
// strip goes into its rectangle's x and width, in the normalised frame.
void breakIntoRows(const TabExtents &extent, qint64 length, int gap, std::vector<TabParts> &tabs,
                   std::vector<RowParts> &rows) {
    const int count = extent.count();
    int rowBegin = 0;
    qint64 rowEnd = 0;
    int shownInRow = 0;
    // The shown tabs of each row, for sharing out its spare length.
    std::vector<int> shownPerRow;
    for (int i = 0; i < count; ++i) {
        const qint64 tabExtent = extent(i);
        const bool hidden = extent.hidden(i);
        if (!hidden && shownInRow > 0 && rowEnd + gap + tabExtent > length) {
            rows.push_back({rowBegin, i, -1});
            shownPerRow.push_back(shownInRow);
            rowBegin = i;
            shownInRow = 0;
        }
        // A hidden tab stands, of no length, where the previous shown tab ends.
        const qint64 start = shownInRow == 0 ? 0 : rowEnd + (hidden ? 0 : gap);
        tabs.push_back(
            {QRect(toCoordinate(start), 0, toCoordinate(tabExtent), 0), static_cast<int>(rows.size())});
        rowEnd = start + tabExtent;
        shownInRow += hidden ? 0 : 1;
    }
    rows.push_back({rowBegin, count, -1});
    shownPerRow.push_back(shownInRow);
    if (rows.size() > 1) {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const RowParts &row = rows[r];
            const QRect &last = tabs[static_cast<std::size_t>(row.end - 1)].rect;
            const qint64 spare = std::max<qint64>(0, length - (qint64(last.x()) + last.width()));
            const qint64 tabsInRow = std::max(1, shownPerRow[r]);
            const int share = static_cast<int>(spare / tabsInRow);
            const int remainder = static_cast<int>(spare % tabsInRow);
            int shift = 0;
            int shown = 0;
            for (int i = row.begin; i < row.end; ++i) {
                if (extent.hidden(i)) {
                    QRect &rect = tabs[static_cast<std::size_t>(i)].rect;
                    rect.moveLeft(rect.x() + shift);
                    continue;
                }
                const int grow = share + (shown++ < remainder ? 1 : 0);
                QRect &rect = tabs[static_cast<std::size_t>(i)].rect;
                rect.setRect(rect.x() + shift, 0, rect.width() + grow, 0);
                shift += grow;
            }
        }
    }
}

// Gives each row its slot from the page outwards. When every row is in sight, tabs are turned like a ring so
// that the selected tab's row touches the page, and buttons keep reading order with the first at the far
// edge. When not, the selected tab's row touches the page in both modes and the slots beyond it show the
// following rows of the ring, `firstRow` of them scrolled past.
void assignSlots(std::vector<RowParts> &rows, int selectedRow, bool buttons, int rowsInSight, int firstRow,
                 std::vector<int> &rowInSlot) {
    const int count = static_cast<int>(rows.size());
    rowInSlot.assign(static_cast<std::size_t>(rowsInSight), 0);
    for (int r = 0; r < count; ++r) {
        const int ring = (r - selectedRow + count) % count; // 0 for the selected tab's row
        int slot = -1;
        if (rowsInSight >= count) {
            slot = buttons ? count - 1 - r : ring;
        } else if (rowsInSight == 1) {
            slot = ring == firstRow ? 0 : -1;
        } else if (ring == 0) {
            slot = 0;
        } else if (ring - 1 >= firstRow && ring - 1 < firstRow + rowsInSight - 1) {
            slot = ring - firstRow;
        }
        rows[static_cast<std::size_t>(r)].slot = slot;
        if (slot >= 0)
            rowInSlot[static_cast<std::size_t>(slot)] = r;
    }
}

// The part of [start, end) that lies in [0, limit]; never of negative length.
QRect clampedRect(qint64 alongStart, qint64 alongEnd, qint64 acrossStart, qint64 acrossEnd, int length,
                  int thickness) {
    const qint64 x0 = std::clamp<qint64>(alongStart, 0, length);
    const qint64 x1 = std::clamp<qint64>(alongEnd, x0, length);
    const qint64 y0 = std::clamp<qint64>(acrossStart, 0, thickness);
    const qint64 y1 = std::clamp<qint64>(acrossEnd, y0, thickness);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// A tab's icon, caption, focus rectangle and separator, in the tab's own frame (EdgeTurn over the tab):
// centred in the tab in reading order, the icon first, the caption elided to the room that is left.
void placeContent(const TabMeasure &measure, const QRect &local, Edge edge, bool separatorAfter, int gapAfter,
                  bool closeButton, const LayoutMetrics &m, TabContent &parts, const EdgeTurn &turn) {
    const int along = local.width();
    const int across = local.height();
    // The close button keeps its place at the tab's reading end as long as the tab has room for it and its
    // padding; the icon and the caption share what is left.
    const int closeSide = m.closeButtonExtent;
    const bool close = closeButton && closeSide > 0 && closeSide <= across &&
                       2 * qint64(m.paddingAlong) + closeSide <= along;
    const qint64 closeRoom = closePart(close, m);
    const bool icon =
        measure.hasIcon && m.iconExtent <= along - closeRoom && m.iconExtent <= across && m.iconExtent > 0;
    const qint64 text = std::max(0, measure.textWidth);
    const qint64 room = along - 2 * qint64(m.paddingAlong) - iconPart(icon, text > 0, m) - closeRoom;
    const int captionWidth = static_cast<int>(std::clamp<qint64>(text, 0, std::max<qint64>(0, room)));
    const int captionHeight = std::min(m.captionHeight, across);
    const bool caption = captionWidth > 0 && captionHeight > 0;
    const qint64 content = iconPart(icon, caption, m) + (caption ? captionWidth : 0);
    const qint64 start = std::max<qint64>(0, (along - closeRoom - content) / 2);

    // In reading order from the tab's reading start; turned back to the tab's frame for the left edge.
    const auto fromReading = [&](qint64 readingStart, int length, int top, int thickness) {
        const qint64 x = readsAgainstAlong(edge) ? along - readingStart - length : readingStart;
        return QRect(static_cast<int>(x), top, length, thickness);
    };
    QRect box;
    if (icon) {
        const QRect iconLocal = fromReading(start, m.iconExtent, (across - m.iconExtent) / 2, m.iconExtent);
        parts.icon = turn.toWidget(iconLocal);
        box = iconLocal;
    }
    if (caption) {
        const QRect captionLocal = fromReading(start + iconPart(icon, true, m), captionWidth,
                                               (across - captionHeight) / 2, captionHeight);
        parts.caption = turn.toWidget(captionLocal);
        parts.captionWidth = captionWidth;
        box |= captionLocal;
    }
    parts.elided = captionWidth < text;
    if (close) {
        parts.closeButton = turn.toWidget(
            fromReading(along - m.paddingAlong - closeSide, closeSide, (across - closeSide) / 2, closeSide));
    }

    const QRect inner =
        QRect(0, 0, along, across).adjusted(m.focusInset, m.focusInset, -m.focusInset, -m.focusInset);
    if (inner.isValid()) {
        const QRect focus = box.isEmpty() ? inner
                                          : box.adjusted(-m.focusPaddingAlong, -m.focusPaddingAcross,
                                                         m.focusPaddingAlong, m.focusPaddingAcross)
                                                .intersected(inner);
        parts.focus = turn.toWidget(focus);
    }

    if (separatorAfter && m.separatorWidth > 0 && across > 2 * m.separatorInset) {
        const int offset = std::max(0, (gapAfter - m.separatorWidth) / 2);
        parts.separator = turn.toWidget(
            QRect(along + offset, m.separatorInset, m.separatorWidth, across - 2 * m.separatorInset));
    }
}

} // namespace

EdgeTurn TabLayout::turn() const {
    return EdgeTurn(edge, mirrored, stripRect);
}

const TabContent &TabLayout::contentOf(int index) const {
    static const TabContent none;
    const int at = tabs[static_cast<std::size_t>(index)].content;
    return at >= 0 ? contents[static_cast<std::size_t>(at)] : none;
}

int tabExtent(const TabMeasure &measure, const LayoutMetrics &metrics, bool closeButton) {
    const LayoutMetrics m = sanitized(metrics);
    return toCoordinate(naturalExtent(measure, m, closePart(closeButton, m)));
}

namespace {

// What every step of one layout works from.
struct Strip {
    std::span<const TabMeasure> tabs;
    const LayoutOptions &options;
    LayoutMetrics m;
    EdgeTurn turn;
    ModeGeometry mode;
    int length;
    int thickness;
    int count;
    int selected; // 0-based, or kNoSelection
    qint64 arrowPair;

    Strip(std::span<const TabMeasure> tabs, QSize stripSize, const LayoutOptions &options,
          const LayoutMetrics &metrics)
        : tabs(tabs)
        , options(options)
        , m(sanitized(metrics))
        , turn(EdgeTurn::ofStrip(options.edge, options.rightToLeft,
                                 QSize(std::max(0, stripSize.width()), std::max(0, stripSize.height()))))
        , mode(options.buttons, m)
        , length(turn.along())
        , thickness(turn.across())
        , count(static_cast<int>(tabs.size()))
        // A selection outside the tabs is treated as none rather than trusted as an index.
        , selected(options.selected >= 0 && options.selected < count ? options.selected : kNoSelection)
        , arrowPair(options.scrollButtons ? 2 * qint64(m.arrowExtent) : 0) {}

    TabExtents extents(qint64 room) const { return TabExtents(tabs, length, room, m, options.closeButtons); }
};

// Several lines: each tab's place along the strip (its rectangle's x and width in the normalised frame) and
// its row, the scroll position, and the rows' slots across. Returns the band's length.
qint64 placeInRows(const Strip &s, TabLayout &layout) {
    qint64 bandLength = s.length;
    const int rowsAtMost = s.mode.rowsInSightAtMost(s.thickness);
    if (rowsNeeded(s.extents(s.length), s.length, s.mode.gapAlong, rowsAtMost) > rowsAtMost) {
        // More rows than the share allows: the arrows take the band's end, and the rows are broken in what is
        // left.
        layout.scrolls = true;
        bandLength = std::max<qint64>(0, s.length - s.arrowPair);
    }
    breakIntoRows(s.extents(bandLength), bandLength, s.mode.gapAlong, layout.tabs, layout.rows);
    const int rowCount = static_cast<int>(layout.rows.size());
    layout.visibleRows = std::min(rowCount, rowsAtMost);
    if (layout.scrolls) {
        // With room for one row only, that row scrolls through the others too (the selected tab's row comes
        // back with the next change of selection); with more, the selected tab's row stays.
        layout.scrollLimit = layout.visibleRows == 1 ? rowCount - 1 : rowCount - layout.visibleRows;
        const int requested = layout.visibleRows == 1 && s.options.revealSelected ? 0 : s.options.firstRow;
        layout.firstRow = std::clamp(requested, 0, layout.scrollLimit);
        layout.canScrollBack = layout.firstRow > 0;
        layout.canScrollForward = layout.firstRow < layout.scrollLimit;
    }
    int selectedRow = s.selected == kNoSelection ? 0 : layout.tabs[static_cast<std::size_t>(s.selected)].row;
    if (s.options.pageRow >= 0)
        selectedRow = std::min(s.options.pageRow, rowCount - 1);
    assignSlots(layout.rows, selectedRow, s.options.buttons, layout.visibleRows, layout.firstRow,
                layout.rowInSlot);
    return bandLength;
}

// One line: each tab's place along the strip, scrolled so that the first tab in sight starts at the band's
// start. Returns the band's length.
qint64 placeInOneRow(const Strip &s, TabLayout &layout) {
    qint64 bandLength = s.length;
    if (runsLongerThan(s.extents(s.length), s.mode.gapAlong, s.length)) {
        layout.scrolls = true;
        bandLength = std::max<qint64>(0, s.length - s.arrowPair);
    }
    const TabExtents extent = s.extents(bandLength);
    if (layout.scrolls) {
        const ScrollRange range = scrollRange(extent, s.selected, s.options.firstVisible,
                                              s.options.revealSelected, bandLength, s.mode.gapAlong);
        layout.firstVisible = range.first;
        layout.scrollLimit = range.limit;
        layout.canScrollBack = range.first > 0;
        layout.canScrollForward = range.first < range.limit;
    }
    qint64 x = 0;
    for (int i = 0; i < layout.firstVisible; ++i)
        x -= extent.step(i, s.mode.gapAlong);
    for (int i = 0; i < s.count; ++i) {
        const qint64 tabExtent = extent(i);
        layout.tabs.push_back({QRect(toCoordinate(x), 0, toCoordinate(tabExtent), 0), 0});
        x += extent.hidden(i) ? 0 : tabExtent + s.mode.gapAlong;
    }
    layout.rows.push_back({0, s.count, 0});
    layout.rowInSlot.push_back(0);
    layout.visibleRows = 1;
    return bandLength;
}

// The band, the arrows, the page frame, the page and the rows in sight, inside the strip. Returns the band in
// the normalised frame.
QRect placeBandAndPage(const Strip &s, qint64 bandLength, TabLayout &layout) {
    const int rowsInSight = layout.visibleRows;
    const qint64 bandThickness = s.mode.bandThickness(rowsInSight);
    const QRect band =
        s.count > 0 ? clampedRect(0, bandLength, 0, bandThickness, s.length, s.thickness) : QRect();
    if (s.count > 0)
        layout.band = s.turn.toWidget(band);
    if (layout.scrolls && s.arrowPair > 0) {
        const QRect arrows =
            s.options.multiLine
                ? clampedRect(s.length - s.arrowPair, s.length, 0, bandThickness, s.length, s.thickness)
                : clampedRect(s.length - s.arrowPair, s.length, bandThickness - s.mode.rowThickness,
                              bandThickness, s.length, s.thickness);
        QRect back;
        QRect forward;
        if (s.options.multiLine) {
            // Stacked across: forward, on the far side, brings in the rows beyond those in sight; back, on
            // the page side, the rows nearer the selected one's.
            const int half = arrows.height() / 2;
            forward = QRect(arrows.x(), arrows.y(), arrows.width(), half);
            back = QRect(arrows.x(), arrows.y() + half, arrows.width(), arrows.height() - half);
        } else {
            const int half = arrows.width() / 2;
            back = QRect(arrows.x(), arrows.y(), half, arrows.height());
            forward = QRect(arrows.x() + half, arrows.y(), arrows.width() - half, arrows.height());
        }
        layout.arrows = s.turn.toWidget(arrows);
        layout.backArrow = s.turn.toWidget(back);
        layout.forwardArrow = s.turn.toWidget(forward);
    }
    if (s.options.buttons) {
        const qint64 pageStart = s.count > 0 ? bandThickness + s.m.buttonPageGap : 0;
        layout.page =
            s.turn.toWidget(clampedRect(0, s.length, pageStart, s.thickness, s.length, s.thickness));
        layout.pageFrame = layout.page;
    } else {
        const qint64 frameStart = bandThickness;
        const int frame = s.m.frameWidth;
        layout.pageFrame =
            s.turn.toWidget(clampedRect(0, s.length, frameStart, s.thickness, s.length, s.thickness));
        layout.page = s.turn.toWidget(clampedRect(frame, s.length - qint64(frame), frameStart + frame,
                                                  s.thickness - qint64(frame), s.length, s.thickness));
    }
    for (int slot = 0; slot < rowsInSight; ++slot) {
        const qint64 offset = s.mode.slotOffset(slot, rowsInSight);
        layout.slotRects.push_back(s.turn.toWidget(
            clampedRect(0, bandLength, offset, offset + s.mode.rowThickness, s.length, s.thickness)));
    }
    return band;
}

// Each tab's rectangle across in its row's slot (empty for rows out of sight), and the parts of the tabs in
// sight.
void placeTabs(const Strip &s, qint64 bandLength, const QRect &band, TabLayout &layout) {
    const bool separators = s.options.buttons && s.options.separators;
    const bool asIs = s.turn.isIdentity();
    const int rowThickness = s.mode.rowThickness;
    const int raise = s.options.buttons ? 0 : s.m.selectedRaise;
    for (const RowParts &row : layout.rows) {
        if (row.slot < 0) {
            for (int i = row.begin; i < row.end; ++i)
                layout.tabs[static_cast<std::size_t>(i)].rect = QRect();
            continue;
        }
        // Across, every tab of a row lies alike (but the selected one); along, each where it was placed. The
        // tab's place along is all that differs from one tab to the next, so this loop does little else.
        const int rowTop = static_cast<int>(s.mode.slotOffset(row.slot, layout.visibleRows));
        const bool rowInBand = rowTop >= 0 && rowTop + rowThickness <= band.height();
        for (int i = row.begin; i < row.end; ++i) {
            TabParts &parts = layout.tabs[static_cast<std::size_t>(i)];
            QRect local(parts.rect.x(), rowTop, parts.rect.width(), rowThickness);
            bool inBandAcross = rowInBand;
            if (i == s.selected && raise > 0 && local.width() > 0) {
                // The selected tab stands out of its row towards the far edge and along both sides, so that
                // it overlaps the frame line; the growth along stops at the band's ends, and the tab is never
                // shrunk.
                const qint64 start = local.x();
                const qint64 end = start + local.width();
                const qint64 raisedStart = std::min(start, std::max<qint64>(start - raise, 0));
                const qint64 raisedEnd = std::max(end, std::min(end + raise, bandLength));
                local.setRect(toCoordinate(raisedStart), rowTop - raise,
                              toCoordinate(raisedEnd - raisedStart), rowThickness + raise);
                inBandAcross = local.y() >= 0 && local.y() + local.height() <= band.height();
            }
            parts.rect = asIs ? local : s.turn.toWidget(local);
            // In sight when some of it lies along the band and all of it across.
            const qint64 start = local.x();
            if (!inBandAcross || local.width() <= 0 || start >= band.width() || start + local.width() <= 0)
                continue;
            parts.content = static_cast<int>(layout.contents.size());
            const EdgeTurn own(s.options.edge, s.turn.mirrored(), parts.rect);
            placeContent(s.tabs[static_cast<std::size_t>(i)], QRect(0, 0, local.width(), local.height()),
                         s.options.edge, separators && i + 1 < row.end, s.mode.gapAlong,
                         s.options.closeButtons, s.m, layout.contents.emplace_back(), own);
        }
    }
}

} // namespace

TabLayout computeLayout(std::span<const TabMeasure> tabs, QSize stripSize, const LayoutOptions &options,
                        const LayoutMetrics &metrics, TabLayout storage) {
    const Strip strip(tabs, stripSize, options, metrics);
    TabLayout layout;
    layout.tabs = std::move(storage.tabs);
    layout.tabs.clear();
    layout.contents = std::move(storage.contents);
    layout.contents.clear();
    layout.rows = std::move(storage.rows);
    layout.rows.clear();
    layout.edge = options.edge;
    layout.mirrored = strip.turn.mirrored();
    layout.multiLine = options.multiLine;
    layout.selected = strip.selected;
    layout.stripRect =
        QRect(QPoint(0, 0), QSize(std::max(0, stripSize.width()), std::max(0, stripSize.height())));
    // Each tab is placed once, in order: no pass to fill the vector first.
    layout.tabs.reserve(tabs.size());

    qint64 bandLength = strip.length;
    if (strip.count > 0)
        bandLength = options.multiLine ? placeInRows(strip, layout) : placeInOneRow(strip, layout);
    const QRect band = placeBandAndPage(strip, bandLength, layout);
    placeTabs(strip, bandLength, band, layout);
    return layout;
}

// --- hit testing and scrolling ---

int rowAt(const TabLayout &layout, const QPoint &point) {
    if (!layout.band.contains(point))
        return -1;
    for (std::size_t slot = 0; slot < layout.slotRects.size(); ++slot) {
        if (layout.slotRects[slot].contains(point))
            return layout.rowInSlot[slot];
    }
    return -1;
}

namespace {

// A row's tabs other than the selected one, which stands over its neighbours and is tried on its own: they
// follow one another along the strip's frame, so they can be searched.
class RowWithoutSelected {
public:
    RowWithoutSelected(const TabLayout &layout, const RowParts &row)
        : m_layout(layout)
        , m_row(row)
        , m_skips(layout.selected >= row.begin && layout.selected < row.end)
        , m_turn(layout.turn()) {}

    int size() const { return m_row.end - m_row.begin - (m_skips ? 1 : 0); }
    int index(int position) const {
        const int index = m_row.begin + position;
        return m_skips && index >= m_layout.selected ? index + 1 : index;
    }
    QRect local(int position) const {
        return m_turn.toLocal(m_layout.tabs[static_cast<std::size_t>(index(position))].rect);
    }
    // The first position whose tab ends at or after `along`, in the strip's frame.
    int firstEndingFrom(int along) const {
        int low = 0;
        int high = size();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (local(middle).right() < along)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }

private:
    const TabLayout &m_layout;
    const RowParts &m_row;
    bool m_skips;
    EdgeTurn m_turn;
};

} // namespace

std::vector<int> tabsMeeting(const TabLayout &layout, const QRect &area) {
    std::vector<int> found;
    if (layout.tabs.empty() || !area.intersects(layout.band))
        return found;
    const QRect wanted = layout.turn().toLocal(area);
    for (std::size_t slot = 0; slot < layout.slotRects.size(); ++slot) {
        if (!layout.slotRects[slot].intersects(area))
            continue;
        const RowParts &row = layout.rows[static_cast<std::size_t>(layout.rowInSlot[slot])];
        const RowWithoutSelected tabs(layout, row);
        for (int position = tabs.firstEndingFrom(wanted.left());
             position < tabs.size() && tabs.local(position).left() <= wanted.right(); ++position) {
            const int index = tabs.index(position);
            if (layout.tabs[static_cast<std::size_t>(index)].visible())
                found.push_back(index);
        }
    }
    const int selected = layout.selected;
    if (selected >= 0) {
        const TabParts &tab = layout.tabs[static_cast<std::size_t>(selected)];
        if (tab.visible() && tab.rect.intersects(area))
            found.push_back(selected);
    }
    std::sort(found.begin(), found.end());
    return found;
}

int tabAt(const TabLayout &layout, const QPoint &point) {
    if (layout.tabs.empty() || !layout.band.contains(point))
        return -1;
    const int selected = layout.selected;
    if (selected >= 0) {
        const TabParts &tab = layout.tabs[static_cast<std::size_t>(selected)];
        if (tab.visible() && tab.rect.contains(point))
            return selected;
    }
    const int row = rowAt(layout, point);
    if (row < 0)
        return -1;
    const RowWithoutSelected tabs(layout, layout.rows[static_cast<std::size_t>(row)]);
    const int position = tabs.firstEndingFrom(layout.turn().toLocal(point).x());
    if (position >= tabs.size())
        return -1;
    const int index = tabs.index(position);
    const TabParts &tab = layout.tabs[static_cast<std::size_t>(index)];
    return tab.visible() && tab.rect.contains(point) ? index : -1;
}

int closeButtonAt(const TabLayout &layout, const QPoint &point) {
    const int index = tabAt(layout, point);
    return index >= 0 && layout.contentOf(index).closeButton.contains(point) ? index : -1;
}

ArrowHit arrowAt(const TabLayout &layout, const QPoint &point) {
    if (!layout.scrolls)
        return ArrowHit::None;
    if (layout.backArrow.contains(point))
        return ArrowHit::Back;
    if (layout.forwardArrow.contains(point))
        return ArrowHit::Forward;
    return ArrowHit::None;
}

ScrollPosition scrolledBy(const TabLayout &layout, int steps) {
    ScrollPosition position{layout.firstVisible, layout.firstRow};
    if (!layout.scrolls)
        return position;
    const qint64 moved = qint64(layout.multiLine ? layout.firstRow : layout.firstVisible) + steps;
    const int clamped = static_cast<int>(std::clamp<qint64>(moved, 0, layout.scrollLimit));
    if (layout.multiLine)
        position.firstRow = clamped;
    else
        position.firstVisible = clamped;
    return position;
}

} // namespace tabcontrol
