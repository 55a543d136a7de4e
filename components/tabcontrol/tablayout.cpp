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
    if (measure.extent > 0)
        return measure.extent;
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

    // A row that does not fit across the strip at all (a huge font in a thin strip) is cut to half the
    // strip's thickness, less the selected tab's raise, so that its tabs lie inside the strip where they can
    // be seen and clicked, and the page keeps the other half. A strip at least as thick as its row, which is
    // all a layout of Qt's gives it (its minimum size hint), keeps the row whole.
    void fitRowInto(int thickness) {
        if (farOffset + qint64(rowThickness) > thickness)
            rowThickness = std::max(0, thickness / 2 - farOffset);
    }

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

    // How many rows a multi-line strip shows at most: those that fit in its share of the thickness (all of
    // it for a share of 0) and leave the page `pageAtLeast` across besides the room on its side of the band
    // (`pageSideRoom`), no more than `maximumRows` (0 for no cap), and never fewer than one.
    int rowsInSightAtMost(int thickness, int rowShare, int maximumRows, int pageAtLeast,
                          int pageSideRoom) const {
        qint64 share = rowShare > 0 ? thickness / rowShare : thickness;
        if (pageAtLeast > 0)
            share = std::min<qint64>(share, qint64(thickness) - pageAtLeast - pageSideRoom);
        const qint64 cap = maximumRows > 0 ? maximumRows : std::numeric_limits<int>::max();
        return static_cast<int>(std::clamp<qint64>(
            (share - farOffset + gapAcross) / std::max<qint64>(1, rowStep()), 1, std::max<qint64>(1, cap)));
    }
};

// The tabs' lengths along the strip: natural, but no longer than the longest tab a strip with `room` for one
// tab allows (at least one pixel, so that a tab is never of no length); a hidden tab's is 0.
class TabExtents {
public:
    TabExtents(TabMeasures tabs, qint64 stripLength, qint64 room, const LayoutMetrics &m, qint64 closeRoom)
        : m_tabs(tabs)
        , m_metrics(m)
        , m_closeRoom(closeRoom)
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
    TabMeasures m_tabs;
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
    // The owner's widgets keep their room at the two ends, as far as the tab has it.
    const qint64 lead = std::clamp<qint64>(measure.startRoom, 0, along);
    const qint64 trail = std::clamp<qint64>(measure.endRoom, 0, along - lead);
    const qint64 room =
        along - lead - trail - 2 * qint64(m.paddingAlong) - iconPart(icon, text > 0, m) - closeRoom;
    const int captionWidth = static_cast<int>(std::clamp<qint64>(text, 0, std::max<qint64>(0, room)));
    const int captionHeight = std::min(m.captionHeight, across);
    const bool caption = captionWidth > 0 && captionHeight > 0;
    const qint64 content = iconPart(icon, caption, m) + (caption ? captionWidth : 0);
    const qint64 start = lead + std::max<qint64>(0, (along - lead - trail - closeRoom - content) / 2);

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

// The slot of row `row` of `count`, counted from the page outwards, or -1 when it is scrolled out of sight.
// When every row is in sight, tabs are turned like a ring so that the selected tab's row touches the page,
// and buttons keep reading order with the first at the far edge. When not, the selected tab's row touches the
// page in both modes and the slots beyond it show the following rows of the ring, `firstRow` of them
// scrolled past.
int slotOfRow(int row, int count, int selectedRow, bool buttons, int rowsInSight, int firstRow) {
    const auto ring = static_cast<int>((qint64(row) - selectedRow + count) % count); // 0 for the selected row
    if (rowsInSight >= count)
        return buttons ? count - 1 - row : ring;
    if (rowsInSight == 1)
        return ring == firstRow ? 0 : -1;
    if (ring == 0)
        return 0;
    if (ring - 1 >= firstRow && ring - 1 < firstRow + rowsInSight - 1)
        return ring - firstRow;
    return -1;
}

// The row in `slot`: the inverse of slotOfRow.
int rowInSlotOf(int slot, int count, int selectedRow, bool buttons, int rowsInSight, int firstRow) {
    if (rowsInSight >= count)
        return buttons ? count - 1 - slot : (slot + selectedRow) % count;
    const int ring = rowsInSight == 1 ? firstRow : (slot == 0 ? 0 : slot + firstRow);
    return (ring + selectedRow) % count;
}

// The first position in [from, to) of a non-decreasing sequence whose value is at least `value`.
template <typename Sequence>
int firstAtLeast(const Sequence &sequence, int from, int to, qint64 value) {
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (sequence(middle) < value)
            from = middle + 1;
        else
            to = middle;
    }
    return from;
}

} // namespace

EdgeTurn TabLayout::turn() const {
    return EdgeTurn(edge, mirrored, stripRect);
}

const TabContent &TabLayout::contentOf(int index) const {
    static const TabContent none;
    const int at = contentIndex(index);
    return at >= 0 ? contents[static_cast<std::size_t>(at)] : none;
}

int tabExtent(const TabMeasure &measure, const LayoutMetrics &metrics, bool closeButton) {
    const LayoutMetrics m = sanitized(metrics);
    return toCoordinate(naturalExtent(measure, m, closePart(closeButton, m)));
}

// --- reading a layout's places ---

qint64 TabLayout::nextStart(int index) const {
    return index + 1 < tabCount() ? m_starts[static_cast<std::size_t>(index + 1)] : m_end;
}

bool TabLayout::isHidden(int index) const {
    return !m_hidden.empty() && std::binary_search(m_hidden.begin(), m_hidden.end(), index + m_hiddenBase);
}

int TabLayout::hiddenIn(int from, int to) const {
    if (m_hidden.empty() || from >= to)
        return 0;
    const auto first = std::lower_bound(m_hidden.begin(), m_hidden.end(), from + m_hiddenBase);
    return static_cast<int>(std::lower_bound(first, m_hidden.end(), to + m_hiddenBase) - first);
}

int TabLayout::hiddenRunBefore(int index) const {
    if (m_hidden.empty())
        return index;
    const auto *at = std::lower_bound(m_hidden.begin(), m_hidden.end(), index + m_hiddenBase);
    while (index > 0 && at != m_hidden.begin() && *(at - 1) == index - 1 + m_hiddenBase) {
        --index;
        --at;
    }
    return index;
}

int TabLayout::shownFrom(int index) const {
    if (m_hidden.empty())
        return index;
    // Hidden tabs from `index` on are consecutive serial numbers as long as they follow one another.
    const auto *at = std::lower_bound(m_hidden.begin(), m_hidden.end(), index + m_hiddenBase);
    while (index < tabCount() && at != m_hidden.end() && *at == index + m_hiddenBase) {
        ++index;
        ++at;
    }
    return index;
}

// The first tab of the row after the one that begins with `rowBegin`, or tabCount() when that row holds the
// rest: rows are filled greedily, each holding at least one shown tab, so the next row begins with the first
// shown tab after the row's first shown one that would end past the line's length; a hidden tab stays in the
// row of the shown tab before it. Tabs' ends only grow along the strip (a hidden tab ends where the shown
// one before it does), so this is a search.
int TabLayout::nextBreak(int rowBegin) const {
    const int firstShown = shownFrom(rowBegin);
    if (firstShown >= tabCount())
        return tabCount();
    const qint64 limit = m_starts[static_cast<std::size_t>(rowBegin)] + m_lineLength;
    // Tab i ends at nextStart(i) - gap; the first after the first shown one that ends past the limit. It is
    // hidden only when the first shown tab is longer than the line, and the row then goes on to the next
    // shown tab.
    return shownFrom(
        firstAtLeast([&](int i) { return nextStart(i) - m_gap; }, firstShown + 1, tabCount(), limit + 1));
}

void TabLayout::findRows(int rows) const {
    while (!m_allRowsFound && static_cast<int>(m_rowBegins.size()) < rows) {
        const int next =
            m_rowBegins.empty() ? 0 : nextBreak(static_cast<int>(m_rowBegins.back() - m_serialBase));
        if (next >= tabCount())
            m_allRowsFound = true;
        else
            m_rowBegins.push_back(next + m_serialBase);
    }
}

void TabLayout::findRowOf(int index) const {
    while (!m_allRowsFound && (m_rowBegins.empty() || m_rowBegins.back() - m_serialBase <= index))
        findRows(static_cast<int>(m_rowBegins.size()) + 1);
}

void TabLayout::findAllRows() const {
    findRows(std::numeric_limits<int>::max());
}

int TabLayout::rowBegin(int row) const {
    findRows(row + 1);
    return row < static_cast<int>(m_rowBegins.size())
               ? static_cast<int>(m_rowBegins[static_cast<std::size_t>(row)] - m_serialBase)
               : tabCount();
}

int TabLayout::rowCount() const {
    if (m_starts.empty())
        return 0;
    if (!multiLine)
        return 1;
    findAllRows();
    return static_cast<int>(m_rowBegins.size());
}

int TabLayout::scrollLimit() const {
    if (!scrolls)
        return 0;
    if (!multiLine)
        return m_scrollLimit;
    const int rows = rowCount();
    return visibleRows == 1 ? rows - 1 : rows - visibleRows;
}

int TabLayout::rowOf(int index) const {
    if (!multiLine)
        return 0;
    findRowOf(index);
    const qint64 serial = index + m_serialBase;
    // The last row whose first tab is at or before the tab.
    const auto after = std::upper_bound(m_rowBegins.begin(), m_rowBegins.end(), serial);
    return static_cast<int>(after - m_rowBegins.begin()) - 1;
}

RowParts TabLayout::row(int row) const {
    if (!multiLine)
        return {0, tabCount(), 0};
    return {rowBegin(row), rowBegin(row + 1), slotOf(row)};
}

int TabLayout::slotOf(int row) const {
    if (!multiLine)
        return 0;
    // Until every row is found, the rows found reach past those in sight, and a row before the selected
    // one is out of sight whatever the number of rows: so no count is needed to turn the ring.
    if (!m_allRowsFound && row < m_selectedRow)
        return -1;
    const int count = m_allRowsFound ? static_cast<int>(m_rowBegins.size()) : std::numeric_limits<int>::max();
    return slotOfRow(row, count, m_selectedRow, m_buttons, visibleRows, firstRow);
}

int TabLayout::contentIndex(int index) const {
    const auto at = std::lower_bound(m_inSight.begin(), m_inSight.end(), index);
    return at != m_inSight.end() && *at == index ? static_cast<int>(at - m_inSight.begin()) : -1;
}

// A tab's rectangle in the normalised frame: along where its start puts it (on several lines stretched with
// its row), across in its row's slot; the selected tab raised.
QRect TabLayout::localRect(int index, int row, int slot) const {
    const qint64 start = m_starts[static_cast<std::size_t>(index)];
    // A hidden tab moves the next one by nothing, so its length comes out as minus the gap.
    const bool hidden = isHidden(index);
    const qint64 extent = hidden ? 0 : nextStart(index) - start - m_gap;
    int x = 0;
    int width = toCoordinate(extent);
    if (!multiLine) {
        x = toCoordinate(start - m_origin);
    } else {
        const RowParts parts = this->row(row);
        const qint64 rowStart = m_starts[static_cast<std::size_t>(parts.begin)];
        x = toCoordinate(start - rowStart);
        if (rowBegin(1) < tabCount()) { // more than one row
            // Every row is stretched to the full length, its spare length shared evenly among its shown tabs
            // and the remainder given one pixel each to the first, so that the last tab ends exactly at the
            // end. A hidden last tab ends, by its start less the gap, where the last shown one does.
            const int last = parts.end - 1;
            const qint64 lastEnd =
                qint64(toCoordinate(m_starts[static_cast<std::size_t>(last)] - rowStart)) +
                toCoordinate(nextStart(last) - m_starts[static_cast<std::size_t>(last)] - m_gap);
            const qint64 spare = std::max<qint64>(0, m_lineLength - lastEnd);
            const qint64 tabsInRow = std::max(1, parts.end - parts.begin - hiddenIn(parts.begin, parts.end));
            const int share = static_cast<int>(spare / tabsInRow);
            const int remainder = static_cast<int>(spare % tabsInRow);
            // A tab moves by what the shown tabs before it grew; a hidden one does not grow.
            const int before = index - parts.begin - hiddenIn(parts.begin, index);
            x += before * share + std::min(before, remainder);
            if (!hidden)
                width += share + (before < remainder ? 1 : 0);
        }
    }
    const int rowTop = static_cast<int>(m_farOffset + qint64(visibleRows - 1 - slot) * m_rowStep);
    QRect local(x, rowTop, width, m_rowThickness);
    if (index == selected && m_raise > 0 && local.width() > 0) {
        // The selected tab stands out of its row towards the far edge and along both sides, so that it
        // overlaps the frame line; the growth along stops at the band's ends, and the tab is never shrunk.
        const qint64 from = local.x();
        const qint64 to = from + local.width();
        const qint64 raisedStart = std::min(from, std::max<qint64>(from - m_raise, 0));
        const qint64 raisedEnd = std::max(to, std::min(to + m_raise, m_bandLength));
        local.setRect(toCoordinate(raisedStart), rowTop - m_raise, toCoordinate(raisedEnd - raisedStart),
                      m_rowThickness + m_raise);
    }
    return local;
}

TabParts TabLayout::tab(int index) const {
    TabParts parts;
    parts.row = rowOf(index);
    const int slot = slotOf(parts.row);
    if (slot < 0)
        return parts;
    const QRect local = localRect(index, parts.row, slot);
    parts.rect = edge == Edge::Top && !mirrored ? local : turn().toWidget(local);
    parts.content = contentIndex(index);
    return parts;
}

// --- laying out ---

// One layout of the tabs into a TabLayout, keeping what the reuse says still holds of the layout that was
// there before and noting what the new one was made with.
class LayoutPass {
public:
    struct Strip;

    LayoutPass(TabLayout &layout, LayoutReuse &reuse)
        : m_layout(layout)
        , m_reuse(reuse) {}

    // Empties a layout to lay out in again but for what a pass may keep of it (the tabs' starts and rows)
    // and the memory of its vectors.
    static void startAfresh(TabLayout &previous);
    void run(const Strip &s, QSize stripSize);

private:
    qint64 placeInOneRow(const Strip &s);
    qint64 placeInRows(const Strip &s);
    void ensureStarts(const Strip &s, qint64 longest);
    void ensureRows(qint64 lineLength);
    void placeTabsInSight(const Strip &s, const QRect &band);

    TabLayout &m_layout;
    LayoutReuse &m_reuse;
};

// What every step of one layout works from.
struct LayoutPass::Strip {
    TabMeasures tabs;
    const LayoutOptions &options;
    LayoutMetrics m;
    EdgeTurn turn;
    ModeGeometry mode;
    int length;
    int thickness;
    int count;
    int selected; // 0-based, or kNoSelection
    qint64 arrowPair;
    qint64 closeRoom; // a close button's share of each tab's length

    Strip(TabMeasures tabs, QSize stripSize, const LayoutOptions &options, const LayoutMetrics &metrics)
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
        , arrowPair(options.scrollButtons ? 2 * qint64(m.arrowExtent) : 0)
        , closeRoom(closePart(options.closeButtons, m)) {
        mode.fitRowInto(thickness);
    }

    TabExtents extents(qint64 room) const { return TabExtents(tabs, length, capped(room), m, closeRoom); }

    // The longest tab a band of `bandLength` allows (see TabExtents).
    qint64 longest(qint64 bandLength) const {
        return std::max<qint64>(
            1, std::min(capped(bandLength),
                        std::max<qint64>(length / kLongestTabShareDivisor, m.longestTabFloor)));
    }

    // The room that caps a tab's length: the band's, unless the options leave a single line's tabs as long
    // as they are.
    qint64 capped(qint64 room) const {
        return options.keepsTabsInBand || options.multiLine ? room : std::numeric_limits<int>::max();
    }
};

namespace {

// The band, the arrows, the page frame, the page and the rows in sight, inside the strip. Returns the band in
// the normalised frame.
template <typename Strip>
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

} // namespace

void LayoutPass::ensureStarts(const Strip &s, qint64 longest) {
    TabLayout &l = m_layout;
    if (m_reuse.startsValid && m_reuse.longest == longest && l.tabCount() == s.count &&
        l.m_gap == s.mode.gapAlong)
        return;
    l.m_starts.clear();
    l.m_hidden.clear();
    l.m_hiddenBase = 0;
    l.m_gap = s.mode.gapAlong;
    m_reuse.closeRoom = s.closeRoom;
    qint64 start = 0;
    for (const TabMeasure &measure : s.tabs) {
        if (measure.hidden)
            l.m_hidden.push_back(static_cast<qint64>(l.m_starts.size()));
        l.m_starts.push_back(start);
        start += measure.hidden ? 0 : std::min(naturalExtent(measure, s.m, s.closeRoom), longest) + l.m_gap;
    }
    l.m_end = start;
    m_reuse.longest = longest;
    m_reuse.startsValid = true;
    m_reuse.rowsValid = false;
}

void LayoutPass::ensureRows(qint64 lineLength) {
    TabLayout &l = m_layout;
    if (!m_reuse.rowsValid || m_reuse.wrapLength != lineLength) {
        l.m_rowBegins.clear();
        l.m_serialBase = 0;
        m_reuse.wrapLength = lineLength;
        m_reuse.rowsValid = true;
    } else if (m_reuse.dirtyFrom <= m_reuse.dirtyTo) {
        // Rows that begin before the first edited tab stand (the last of them may end elsewhere now, but
        // where a row ends is found from where it begins); the others are found again when needed.
        const qint64 first = m_reuse.dirtyFrom + l.m_serialBase;
        while (!l.m_rowBegins.empty() && l.m_rowBegins.back() >= first)
            l.m_rowBegins.erase(l.m_rowBegins.size() - 1);
    }
    l.m_lineLength = lineLength;
    l.m_allRowsFound = false;
    m_reuse.dirtyFrom = 1;
    m_reuse.dirtyTo = 0;
}

// Several lines: the rows, the scroll position and the rows' slots across. Returns the band's length.
qint64 LayoutPass::placeInRows(const Strip &s) {
    TabLayout &layout = m_layout;
    qint64 bandLength = s.length;
    // Beside the band the page has its frame on two sides, or the gap between buttons and the page.
    const int pageSideRoom = s.options.buttons ? s.m.buttonPageGap : 2 * s.m.frameWidth;
    const int rowsAtMost = s.mode.rowsInSightAtMost(s.thickness, s.options.rowShare, s.options.maximumRows,
                                                    s.options.pageAtLeast, pageSideRoom);
    // Counting stops after the rows that fit, so this looks at no more tabs than those rows hold.
    if (rowsNeeded(s.extents(s.length), s.length, s.mode.gapAlong, rowsAtMost) > rowsAtMost) {
        // More rows than the share allows: the arrows take the band's end, and the rows are broken in what is
        // left.
        layout.scrolls = true;
        bandLength = std::max<qint64>(0, s.length - s.arrowPair);
    }
    ensureStarts(s, s.longest(bandLength));
    ensureRows(bandLength);
    // Only the rows up to those in sight are found: one more than fit tells whether all are in sight.
    layout.findRows(rowsAtMost + 1);
    const auto rowsFound = [&] { return static_cast<int>(layout.m_rowBegins.size()); };
    layout.visibleRows = std::min(rowsFound(), rowsAtMost);
    layout.m_selectedRow = s.selected == kNoSelection ? 0 : layout.rowOf(s.selected);
    if (s.options.pageRow >= 0) {
        // A row kept next to the page while a tab is dragged: rare enough to find every row for.
        layout.findAllRows();
        layout.m_selectedRow = std::min(s.options.pageRow, rowsFound() - 1);
    }
    if (layout.scrolls) {
        // With room for one row only, that row scrolls through the others too (the selected tab's row comes
        // back with the next change of selection); with more, the selected tab's row stays.
        const int requested =
            std::max(0, layout.visibleRows == 1 && s.options.revealSelected ? 0 : s.options.firstRow);
        // Rows found past the selected one and those scrolled past and in sight: when there are more, the
        // scroll position stands and there are rows further on.
        const qint64 needed = qint64(layout.m_selectedRow) + requested + layout.visibleRows + 1;
        layout.findRows(static_cast<int>(std::min<qint64>(needed, std::numeric_limits<int>::max())));
        if (layout.m_allRowsFound) {
            const int limit = layout.scrollLimit();
            layout.firstRow = std::clamp(requested, 0, limit);
            layout.canScrollForward = layout.firstRow < limit;
        } else {
            layout.firstRow = requested;
            layout.canScrollForward = true;
        }
        layout.canScrollBack = layout.firstRow > 0;
    }
    // Until every row is found, the rows in sight are all found ones, so no count is needed to turn the ring.
    const int count = layout.m_allRowsFound ? rowsFound() : std::numeric_limits<int>::max();
    for (int slot = 0; slot < layout.visibleRows; ++slot)
        layout.rowInSlot.push_back(rowInSlotOf(slot, count, layout.m_selectedRow, s.options.buttons,
                                               layout.visibleRows, layout.firstRow));
    return bandLength;
}

// One line: the scroll position, so that the first tab in sight starts at the band's start. Returns the
// band's length.
qint64 LayoutPass::placeInOneRow(const Strip &s) {
    TabLayout &layout = m_layout;
    qint64 bandLength = s.length;
    // Stops at the first tab that runs past the strip's end.
    if (runsLongerThan(s.extents(s.length), s.mode.gapAlong, s.length)) {
        layout.scrolls = true;
        bandLength = std::max<qint64>(0, s.length - s.arrowPair);
    }
    ensureStarts(s, s.longest(bandLength));
    // Rows are wrapped afresh when the strip has several lines again.
    m_reuse.rowsValid = false;
    layout.m_rowBegins.clear();
    layout.m_serialBase = 0;
    m_reuse.dirtyFrom = 1;
    m_reuse.dirtyTo = 0;
    if (layout.scrolls) {
        // The largest first tab is the one from which every following tab fits (the last shown tab when even
        // that one is too long), so that no empty space is left after the last tab while earlier ones are out
        // of sight. Hidden tabs end where the shown tab before them does, and start where the next one does.
        const int count = s.count;
        const auto start = [&](int i) { return layout.m_starts[static_cast<std::size_t>(i)]; };
        const auto end = [&](int i) { return layout.nextStart(i) - layout.m_gap; };
        int limit = firstAtLeast(start, 0, count, end(count - 1) - bandLength);
        const int lastShown = layout.hiddenRunBefore(count) - 1;
        if (lastShown >= 0 && limit > lastShown)
            limit = layout.hiddenRunBefore(lastShown);
        limit = std::min(count - 1, limit);
        int first = std::clamp(s.options.firstVisible, 0, count - 1);
        const int selected = s.selected;
        if (s.options.revealSelected && selected != kNoSelection) {
            // The least forward scroll that shows the selected tab whole: the first tab from which the run
            // to the selected tab's end still fits, or the selected tab itself.
            first = selected < first ? selected
                                     : std::min(selected, firstAtLeast(start, first, selected + 1,
                                                                       end(selected) - bandLength));
        }
        layout.firstVisible = std::min(first, limit);
        layout.m_scrollLimit = limit;
        layout.canScrollBack = layout.firstVisible > 0;
        layout.canScrollForward = layout.firstVisible < limit;
    }
    layout.m_origin = layout.m_starts[static_cast<std::size_t>(layout.firstVisible)];
    if (layout.scrolls) {
        const qint64 lastOrigin = std::max<qint64>(0, layout.m_end - layout.m_gap - bandLength);
        layout.m_lastOrigin = lastOrigin;
        // Pixels past the first tab's start hold while the first tab in sight is the one asked for.
        if (s.options.scrollPixels > 0 && layout.firstVisible == s.options.firstVisible) {
            const qint64 origin = std::clamp(layout.m_origin + s.options.scrollPixels, layout.m_origin,
                                             std::max(layout.m_origin, lastOrigin));
            layout.scrollPixels = static_cast<int>(origin - layout.m_origin);
            layout.m_origin = origin;
            layout.canScrollBack = layout.canScrollBack || layout.scrollPixels > 0;
            layout.canScrollForward = layout.m_origin < lastOrigin;
        }
    }
    layout.rowInSlot.push_back(0);
    layout.visibleRows = 1;
    return bandLength;
}

// The parts of the tabs in sight: some of it along the band and all of it across. Only the rows in sight and,
// along a line, the tabs from the first that ends inside the band are looked at.
void LayoutPass::placeTabsInSight(const Strip &s, const QRect &band) {
    TabLayout &layout = m_layout;
    const bool separators = s.options.buttons && s.options.separators;
    const auto consider = [&](int index, int row, int slot, int rowEnd) {
        const QRect local = layout.localRect(index, row, slot);
        const bool inBandAcross = s.options.keepsTabsInBand
                                      ? local.y() >= 0 && local.y() + local.height() <= band.height()
                                      : local.y() < band.height() && local.y() + local.height() > 0;
        const qint64 start = local.x();
        if (!inBandAcross || local.width() <= 0 || local.height() <= 0 || start >= band.width() ||
            start + local.width() <= 0)
            return;
        const QRect rect = s.turn.isIdentity() ? local : s.turn.toWidget(local);
        layout.m_inSight.push_back(index);
        const EdgeTurn own(s.options.edge, s.turn.mirrored(), rect);
        placeContent(s.tabs[static_cast<std::size_t>(index)], QRect(0, 0, local.width(), local.height()),
                     s.options.edge, separators && index + 1 < rowEnd, s.mode.gapAlong,
                     s.options.closeButtons, s.m, layout.contents.emplace_back(), own);
    };
    if (!s.options.multiLine) {
        const int count = s.count;
        // Tabs before the first one that ends past the band's start lie wholly before it, but the selected
        // one, whose raise may reach into it.
        const qint64 from = layout.m_origin + 1 + layout.m_gap;
        const int first = firstAtLeast([&](int i) { return layout.nextStart(i); }, 0, count, from);
        const auto startOf = [&](int i) {
            return layout.m_starts[static_cast<std::size_t>(i)] - layout.m_origin;
        };
        const int selected = s.selected;
        if (selected != kNoSelection && selected < first)
            consider(selected, 0, 0, count);
        int last = first;
        for (; last < count && startOf(last) < band.width(); ++last)
            consider(last, 0, 0, count);
        if (selected != kNoSelection && selected >= last)
            consider(selected, 0, 0, count);
        return;
    }
    std::vector<int> rows = layout.rowInSlot;
    std::sort(rows.begin(), rows.end());
    for (const int r : rows) {
        const RowParts row = layout.row(r);
        for (int i = row.begin; i < row.end; ++i)
            consider(i, r, row.slot, row.end);
    }
}

void layOutAgain(TabLayout &layout, LayoutReuse &reuse, TabMeasures tabs, QSize stripSize,
                 const LayoutOptions &options, const LayoutMetrics &metrics) {
    const LayoutPass::Strip strip(tabs, stripSize, options, metrics);
    const LayoutReuse::Shape shape{strip.m,
                                   strip.length,
                                   strip.thickness,
                                   options.edge,
                                   strip.turn.mirrored(),
                                   options.multiLine,
                                   options.buttons,
                                   options.buttons && options.separators,
                                   options.scrollButtons,
                                   options.closeButtons,
                                   options.rowShare,
                                   options.maximumRows,
                                   options.pageAtLeast,
                                   options.keepsTabsInBand};
    if (!reuse.shape || !(*reuse.shape == shape) || layout.tabCount() != strip.count || strip.count == 0)
        reuse.invalidate();
    reuse.shape = shape;

    LayoutPass::startAfresh(layout);
    LayoutPass(layout, reuse).run(strip, stripSize);
}

// A fresh layout but for the tabs' starts and rows, and the memory of what it replaces.
void LayoutPass::startAfresh(TabLayout &previous) {
    TabLayout layout;
    layout.m_starts = std::move(previous.m_starts);
    layout.m_end = previous.m_end;
    layout.m_gap = previous.m_gap;
    layout.m_rowBegins = std::move(previous.m_rowBegins);
    layout.m_serialBase = previous.m_serialBase;
    layout.m_hidden = std::move(previous.m_hidden);
    layout.m_hiddenBase = previous.m_hiddenBase;
    layout.contents = std::move(previous.contents);
    layout.contents.clear();
    layout.m_inSight = std::move(previous.m_inSight);
    layout.m_inSight.clear();
    layout.rowInSlot = std::move(previous.rowInSlot);
    layout.rowInSlot.clear();
    layout.slotRects = std::move(previous.slotRects);
    layout.slotRects.clear();
    previous = std::move(layout);
}

void LayoutPass::run(const Strip &strip, QSize stripSize) {
    const LayoutOptions &options = strip.options;
    TabLayout &l = m_layout;
    l.edge = options.edge;
    l.mirrored = strip.turn.mirrored();
    l.multiLine = options.multiLine;
    l.selected = strip.selected;
    l.stripRect = QRect(QPoint(0, 0), QSize(std::max(0, stripSize.width()), std::max(0, stripSize.height())));
    l.m_buttons = options.buttons;
    l.m_rowThickness = strip.mode.rowThickness;
    l.m_rowStep = strip.mode.rowStep();
    l.m_farOffset = strip.mode.farOffset;
    l.m_raise = options.buttons ? 0 : strip.m.selectedRaise;

    qint64 bandLength = strip.length;
    if (strip.count == 0) {
        l.m_starts.clear();
        l.m_rowBegins.clear();
        l.m_hidden.clear();
        l.m_end = 0;
    } else {
        bandLength = options.multiLine ? placeInRows(strip) : placeInOneRow(strip);
    }
    l.m_bandLength = bandLength;
    const QRect band = placeBandAndPage(strip, bandLength, l);
    if (strip.count > 0)
        placeTabsInSight(strip, band);
}

TabLayout computeLayout(TabMeasures tabs, QSize stripSize, const LayoutOptions &options,
                        const LayoutMetrics &metrics, TabLayout storage) {
    LayoutReuse fresh;
    layOutAgain(storage, fresh, tabs, stripSize, options, metrics);
    return storage;
}

qint64 naturalTabLength(const TabMeasure &measure, const LayoutMetrics &madeWith, qint64 closeRoom) {
    return naturalExtent(measure, madeWith, closeRoom);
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
    RowWithoutSelected(const TabLayout &layout, const RowParts row)
        : m_layout(layout)
        , m_row(row)
        , m_skips(layout.selected >= row.begin && layout.selected < row.end)
        , m_turn(layout.turn()) {}

    int size() const { return m_row.end - m_row.begin - (m_skips ? 1 : 0); }
    int index(int position) const {
        const int index = m_row.begin + position;
        return m_skips && index >= m_layout.selected ? index + 1 : index;
    }
    QRect local(int position) const { return m_turn.toLocal(m_layout.tab(index(position)).rect); }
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
    RowParts m_row;
    bool m_skips;
    EdgeTurn m_turn;
};

} // namespace

std::vector<int> tabsMeeting(const TabLayout &layout, const QRect &area) {
    std::vector<int> found;
    if (layout.tabCount() == 0 || !area.intersects(layout.band))
        return found;
    const QRect wanted = layout.turn().toLocal(area);
    for (std::size_t slot = 0; slot < layout.slotRects.size(); ++slot) {
        if (!layout.slotRects[slot].intersects(area))
            continue;
        const RowWithoutSelected tabs(layout, layout.row(layout.rowInSlot[slot]));
        for (int position = tabs.firstEndingFrom(wanted.left());
             position < tabs.size() && tabs.local(position).left() <= wanted.right(); ++position) {
            const int index = tabs.index(position);
            if (layout.tab(index).visible())
                found.push_back(index);
        }
    }
    const int selected = layout.selected;
    if (selected >= 0) {
        const TabParts tab = layout.tab(selected);
        if (tab.visible() && tab.rect.intersects(area))
            found.push_back(selected);
    }
    std::sort(found.begin(), found.end());
    return found;
}

int tabAt(const TabLayout &layout, const QPoint &point) {
    if (layout.tabCount() == 0 || !layout.band.contains(point))
        return -1;
    const int selected = layout.selected;
    if (selected >= 0) {
        const TabParts tab = layout.tab(selected);
        if (tab.visible() && tab.rect.contains(point))
            return selected;
    }
    const int row = rowAt(layout, point);
    if (row < 0)
        return -1;
    const RowWithoutSelected tabs(layout, layout.row(row));
    const int position = tabs.firstEndingFrom(layout.turn().toLocal(point).x());
    if (position >= tabs.size())
        return -1;
    const int index = tabs.index(position);
    const TabParts tab = layout.tab(index);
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

ScrollPosition scrolledByPixels(const TabLayout &layout, int pixels) {
    ScrollPosition position{layout.firstVisible, layout.firstRow, layout.scrollPixels};
    if (!layout.scrolls || layout.multiLine || layout.tabCount() == 0)
        return position;
    const qint64 origin = std::clamp<qint64>(layout.m_origin + pixels, 0, layout.m_lastOrigin);
    const auto start = [&](int i) { return layout.m_starts[static_cast<std::size_t>(i)]; };
    // The last tab that starts at or before the new origin, and how far past its start the origin lies.
    const int first = std::max(0, firstAtLeast(start, 0, layout.tabCount(), origin + 1) - 1);
    position.firstVisible = first;
    position.pixels = static_cast<int>(origin - start(first));
    return position;
}

ScrollPosition scrolledBy(const TabLayout &layout, int steps) {
    ScrollPosition position{layout.firstVisible, layout.firstRow};
    if (!layout.scrolls)
        return position;
    const qint64 moved = qint64(layout.multiLine ? layout.firstRow : layout.firstVisible) + steps;
    const int clamped = static_cast<int>(std::clamp<qint64>(moved, 0, layout.scrollLimit()));
    if (layout.multiLine)
        position.firstRow = clamped;
    else
        position.firstVisible = clamped;
    return position;
}

} // namespace tabcontrol
