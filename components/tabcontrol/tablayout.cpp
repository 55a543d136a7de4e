#include "components/tabcontrol/tablayout.h"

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
    m.minimumTabExtent = bound(metrics.minimumTabExtent);
    m.selectedRaise = bound(metrics.selectedRaise);
    m.frameWidth = bound(metrics.frameWidth);
    m.buttonGap = bound(metrics.buttonGap);
    m.buttonPageGap = bound(metrics.buttonPageGap);
    m.arrowExtent = bound(metrics.arrowExtent);
    return m;
}

int naturalExtent(const TabMeasure &measure, const LayoutMetrics &m) {
    const qint64 text = std::max(0, measure.textWidth);
    qint64 extent = 2 * qint64(m.paddingAlong) + text;
    if (measure.hasIcon) {
        extent += m.iconExtent;
        if (text > 0)
            extent += m.iconGap;
    }
    return toCoordinate(std::max<qint64>(m.minimumTabExtent, extent));
}

// The strip seen in the normalised frame: tabs run along `length`, the page lies across `thickness`, below
// the band.
struct Frame {
    int length = 0;
    int thickness = 0;
};

Frame normalisedFrame(QSize stripSize, Edge edge) {
    const int width = std::max(0, stripSize.width());
    const int height = std::max(0, stripSize.height());
    return isVertical(edge) ? Frame{height, width} : Frame{width, height};
}

// The part of [start, end) that lies in [0, limit]; never of negative length.
struct Run {
    int start = 0;
    int length = 0;
};

Run clampedRun(qint64 start, qint64 end, int limit) {
    const qint64 first = std::clamp<qint64>(start, 0, limit);
    const qint64 last = std::clamp<qint64>(end, first, limit);
    return {static_cast<int>(first), static_cast<int>(last - first)};
}

QRect frameRect(Run along, Run across) {
    return {along.start, across.start, along.length, across.length};
}

// Takes a rectangle from the normalised frame (tabs along the top) to the strip's real edge.
QRect turned(const QRect &r, Edge edge, const Frame &frame) {
    switch (edge) {
    case Edge::Top:
        return r;
    case Edge::Bottom: // mirrored vertically
        return {r.x(), frame.thickness - r.y() - r.height(), r.width(), r.height()};
    case Edge::Left: // transposed: along the strip becomes down the left side
        return {r.y(), r.x(), r.height(), r.width()};
    case Edge::Right: // transposed and mirrored horizontally
        return {frame.thickness - r.y() - r.height(), r.x(), r.height(), r.width()};
    }
    return r;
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

    qint64 bandThickness(int rowCount) const {
        if (rowCount == 0)
            return 0;
        return farOffset + qint64(rowCount) * rowThickness + qint64(rowCount - 1) * gapAcross;
    }

    // Row 0 touches the page; higher rows lie further towards the far edge.
    int rowOffset(int row, int rowCount) const {
        return toCoordinate(farOffset + qint64(rowCount - 1 - row) * (rowThickness + gapAcross));
    }
};

struct ScrollPosition {
    int first = 0;
    bool canScrollForward = false;
};

// Where a single row that does not fit starts: the requested first tab, moved so the selected tab is fully in
// the band when it can be, and never past the first tab from which the rest fits (that would leave empty
// space after the last tab while earlier tabs are hidden).
ScrollPosition scrollPosition(std::span<const TabMeasure> tabs, int selected, int requestedFirst,
                              qint64 bandLength, const ModeGeometry &mode, const LayoutMetrics &m) {
    const int count = static_cast<int>(tabs.size());

    // The smallest first tab from which every following tab fits; the last tab when even that one is too
    // long.
    int lastFirst = count - 1;
    qint64 tail = naturalExtent(tabs[count - 1], m);
    while (lastFirst > 0) {
        const qint64 longer = tail + mode.gapAlong + naturalExtent(tabs[lastFirst - 1], m);
        if (longer > bandLength)
            break;
        tail = longer;
        --lastFirst;
    }

    int first = std::clamp(requestedFirst, 0, count - 1);
    if (selected != kNoSelection) {
        if (selected < first) {
            first = selected;
        } else {
            // Walk back from the selected tab while the run from there to the selected tab's end still fits:
            // the result is the least forward scroll that shows the selected tab whole.
            int fitting = selected;
            qint64 run = naturalExtent(tabs[selected], m);
            while (fitting > first) {
                const qint64 longer = run + mode.gapAlong + naturalExtent(tabs[fitting - 1], m);
                if (longer > bandLength)
                    break;
                run = longer;
                --fitting;
            }
            first = fitting;
        }
    }
    first = std::min(first, lastFirst);
    return {first, first < lastFirst};
}

// Single-line: every tab in row 0 at its natural extent, shifted so that the first visible tab starts at the
// band's start. Returns the band's length along the strip.
qint64 placeInOneRow(std::span<const TabMeasure> tabs, int selected, int requestedFirst, const Frame &frame,
                     const ModeGeometry &mode, const LayoutMetrics &m, TabLayout &layout) {
    qint64 total = 0;
    for (const TabMeasure &tab : tabs)
        total += naturalExtent(tab, m) + mode.gapAlong;
    total -= mode.gapAlong;

    qint64 bandLength = frame.length;
    int first = 0;
    if (total > frame.length) {
        bandLength = std::max<qint64>(0, frame.length - 2 * qint64(m.arrowExtent));
        const ScrollPosition position = scrollPosition(tabs, selected, requestedFirst, bandLength, mode, m);
        first = position.first;
        layout.scrolls = true;
        layout.canScrollBack = first > 0;
        layout.canScrollForward = position.canScrollForward;
    }
    layout.firstVisible = first;

    qint64 x = 0;
    for (int i = 0; i < first; ++i)
        x -= naturalExtent(tabs[i], m) + mode.gapAlong;
    const int y = mode.rowOffset(0, 1);
    for (const TabMeasure &tab : tabs) {
        const int extent = naturalExtent(tab, m);
        layout.tabRects.emplace_back(toCoordinate(x), y, extent, mode.rowThickness);
        layout.tabRows.push_back(0);
        x += extent + mode.gapAlong;
    }
    layout.rowCount = 1;
    return bandLength;
}

// Shares a full row's spare length evenly among its tabs [begin, end); the remainder goes one pixel each to
// the first tabs, so the last tab ends exactly at the strip's end.
void stretchRow(std::vector<QRect> &rects, int begin, int end, int length) {
    const int rowEnd = rects[end - 1].x() + rects[end - 1].width();
    const int spare = length - rowEnd;
    const int count = end - begin;
    const int share = spare / count;
    const int remainder = spare % count;
    int shift = 0;
    for (int i = begin; i < end; ++i) {
        const int grow = share + (i - begin < remainder ? 1 : 0);
        rects[i].translate(shift, 0);
        rects[i].setWidth(rects[i].width() + grow);
        shift += grow;
    }
}

// Multi-line: rows filled greedily in tab order, each holding at least one tab (clipped to the strip's
// length); with more than one row every row is stretched to the full length. Rows are then numbered from the
// page outwards: in tab mode turned like a ring so the selected tab's row touches the page, in button mode
// kept in reading order with the first tabs at the far edge.
void placeInRows(std::span<const TabMeasure> tabs, int selected, bool buttons, const Frame &frame,
                 const ModeGeometry &mode, const LayoutMetrics &m, TabLayout &layout) {
    // First pass: positions along the strip; tabRows holds each tab's row in reading order for now.
    int rowBegin = 0;
    int readingRow = 0;
    qint64 rowEnd = 0;
    const int count = static_cast<int>(tabs.size());
    for (int i = 0; i < count; ++i) {
        const int extent = std::min(naturalExtent(tabs[i], m), frame.length);
        if (i > rowBegin && rowEnd + mode.gapAlong + extent > frame.length) {
            stretchRow(layout.tabRects, rowBegin, i, frame.length);
            ++readingRow;
            rowBegin = i;
        }
        const int x = i == rowBegin ? 0 : static_cast<int>(rowEnd) + mode.gapAlong;
        layout.tabRects.emplace_back(x, 0, extent, mode.rowThickness);
        layout.tabRows.push_back(readingRow);
        rowEnd = x + extent;
    }
    layout.rowCount = readingRow + 1;
    if (layout.rowCount > 1)
        stretchRow(layout.tabRects, rowBegin, count, frame.length);

    // Second pass: the final row numbers and positions across the strip.
    const int rowCount = layout.rowCount;
    const int selectedRow = selected == kNoSelection ? 0 : layout.tabRows[selected];
    for (int i = 0; i < count; ++i) {
        const int reading = layout.tabRows[i];
        const int row = buttons ? rowCount - 1 - reading : (reading - selectedRow + rowCount) % rowCount;
        layout.tabRows[i] = row;
        layout.tabRects[i].moveTop(mode.rowOffset(row, rowCount));
    }
}

// Tab mode: the selected tab stands out of its row towards the far edge and along both sides, so it overlaps
// the frame line. The growth along stops at the band's ends; the tab itself is never shrunk.
void raiseSelected(QRect &tab, int raise, qint64 bandLength) {
    const qint64 left = tab.x();
    const qint64 right = left + tab.width();
    const qint64 raisedLeft = std::min(left, std::max<qint64>(left - raise, 0));
    const qint64 raisedRight = std::max(right, std::min<qint64>(right + raise, bandLength));
    tab = QRect(toCoordinate(raisedLeft), tab.y() - raise, static_cast<int>(raisedRight - raisedLeft),
                tab.height() + raise);
}

// The band, the arrows, the page frame and the page, in the normalised frame and inside the strip.
void placeBandAndPage(qint64 bandLength, bool buttons, const Frame &frame, const ModeGeometry &mode,
                      const LayoutMetrics &m, TabLayout &layout) {
    const Run fullLength = clampedRun(0, frame.length, frame.length);
    const qint64 bandThickness = mode.bandThickness(layout.rowCount);
    if (layout.rowCount > 0)
        layout.band =
            frameRect(clampedRun(0, bandLength, frame.length), clampedRun(0, bandThickness, frame.thickness));
    if (layout.scrolls) {
        // The arrow pair sits at the band's end, level with the row next to the page.
        layout.arrows =
            frameRect(clampedRun(frame.length - 2 * qint64(m.arrowExtent), frame.length, frame.length),
                      clampedRun(bandThickness - mode.rowThickness, bandThickness, frame.thickness));
    }
    if (buttons) {
        const qint64 pageStart = layout.rowCount > 0 ? bandThickness + m.buttonPageGap : 0;
        layout.page = frameRect(fullLength, clampedRun(pageStart, frame.thickness, frame.thickness));
        layout.pageFrame = layout.page;
    } else {
        const qint64 frameStart = bandThickness;
        layout.pageFrame = frameRect(fullLength, clampedRun(frameStart, frame.thickness, frame.thickness));
        layout.page = frameRect(
            clampedRun(m.frameWidth, frame.length - qint64(m.frameWidth), frame.length),
            clampedRun(frameStart + m.frameWidth, frame.thickness - qint64(m.frameWidth), frame.thickness));
    }
}

void turnToEdge(TabLayout &layout, Edge edge, const Frame &frame) {
    if (edge == Edge::Top)
        return;
    for (QRect &tab : layout.tabRects)
        tab = turned(tab, edge, frame);
    if (layout.rowCount > 0)
        layout.band = turned(layout.band, edge, frame);
    if (layout.scrolls)
        layout.arrows = turned(layout.arrows, edge, frame);
    layout.pageFrame = turned(layout.pageFrame, edge, frame);
    layout.page = turned(layout.page, edge, frame);
}

} // namespace

int tabExtent(const TabMeasure &measure, const LayoutMetrics &metrics) {
    return naturalExtent(measure, sanitized(metrics));
}

TabLayout computeLayout(std::span<const TabMeasure> tabs, QSize stripSize, const LayoutOptions &options,
                        const LayoutMetrics &metrics) {
    const LayoutMetrics m = sanitized(metrics);
    const Frame frame = normalisedFrame(stripSize, options.edge);
    const ModeGeometry mode(options.buttons, m);
    const int count = static_cast<int>(tabs.size());
    // A selection outside the tabs is treated as none rather than trusted as an index.
    const int selected = options.selected >= 0 && options.selected < count ? options.selected : kNoSelection;

    TabLayout layout;
    layout.tabRects.reserve(tabs.size());
    layout.tabRows.reserve(tabs.size());

    qint64 bandLength = frame.length;
    if (count > 0) {
        if (options.multiLine)
            placeInRows(tabs, selected, options.buttons, frame, mode, m, layout);
        else
            bandLength = placeInOneRow(tabs, selected, options.firstVisible, frame, mode, m, layout);
        if (!options.buttons && selected != kNoSelection && m.selectedRaise > 0)
            raiseSelected(layout.tabRects[selected], m.selectedRaise, bandLength);
    }
    placeBandAndPage(bandLength, options.buttons, frame, mode, m, layout);
    turnToEdge(layout, options.edge, frame);
    return layout;
}

} // namespace tabcontrol
