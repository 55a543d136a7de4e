#pragma once

#include "slidingvector.h"
#include "tabgeometry.h"
#include "tabmeasure.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>
#include <span>
#include <vector>

namespace tabcontrol {

// Sizes the layout works with, in device-independent pixels. A drawing style supplies them
// (TabStyle::metrics), so switching styles needs no new measurement of the tabs.
struct LayoutMetrics {
    int rowThickness = 20;  // a tab's size across the strip (its height on a top strip)
    int paddingAlong = 6;   // space before the icon and after the text, along the strip
    int iconExtent = 16;    // the icon's side (icons are square)
    int iconGap = 4;        // between icon and text
    int captionHeight = 13; // the caption's line: the font's height
    int minimumTabExtent = 24;
    int selectedRaise = 2; // tab mode: how far the selected tab stands out of its row, towards the far edge
    int frameWidth = 2;    // tab mode: the page frame's thickness on each side
    int buttonGap = 3;     // button mode: space between two buttons, and between two rows
    int buttonPageGap = 3; // button mode: space between the band and the page
    int arrowExtent = 17;  // one scroll arrow button's size along the strip (the pair is twice this)
    // The focus rectangle frames the icon and the caption with this much room around them, and never comes
    // closer than focusInset to the tab's own border.
    int focusPaddingAlong = 3;
    int focusPaddingAcross = 2;
    int focusInset = 2;
    // Flat separators: the line's thickness along the strip (centred in the gap after a button) and how far
    // it stops short of the row's two sides.
    int separatorWidth = 1;
    int separatorInset = 3;
    // No tab is longer than a third of the strip's length, nor than fits the band; but a strip shorter than
    // three times this does not cut captions shorter than this.
    int longestTabFloor = 200;
    // Closable tabs: the close button's side (it is square), after the caption at the tab's reading end,
    // iconGap from it.
    int closeButtonExtent = 16;

    bool operator==(const LayoutMetrics &) const = default;
};

// Rows that never swallow the page: by default the rows of a multi-line strip (tabs or buttons) take at most
// this share of the strip's thickness across the tabs, and never less than one row (LayoutOptions::rowShare).
// When the tabs need more rows, the row next to the page always holds the selected tab and the others scroll
// (the scroll arrows, the wheel and PageUp/PageDown); a strip with room for one row only scrolls that row
// through all of them, the selected tab's row coming back with the next change of selection. So the page
// keeps four fifths of the strip's thickness less its frame, or, where a fifth is too thin for one row, all
// but that row; where even one row
// is thicker than the whole strip (a huge font), that row is cut to half the strip and the page keeps the
// other half. At the bench's design size (a strip 347 px thick) this leaves the command panel its full
// height.
inline constexpr int RowShareDivisor = 5;

// Where a strip is scrolled to: the first tab in sight and the pixels past its start (one line), or the rows
// scrolled past (several).
struct ScrollPosition {
    int firstVisible = 0;
    int firstRow = 0;
    int pixels = 0;
    bool operator==(const ScrollPosition &) const = default;
};

struct LayoutOptions {
    Edge edge = Edge::Top;
    // Mirrors a top or bottom strip: the first tab at the right, the arrows at the left.
    bool rightToLeft = false;
    bool multiLine = false;
    bool buttons = false;
    bool separators = false; // flat separators: a line in the gap after each button but the last of its row
    int selected = -1;       // 0-based, -1 when there are no tabs
    // Scrolling, as last laid out or as the person scrolled. Single-line: the first tab in sight. Multi-line
    // with more rows than fit: how many of the other rows, counted outwards from the selected tab's row in
    // tab order, are scrolled past.
    int firstVisible = 0;
    int firstRow = 0;
    // Single-line: how many pixels further the line is scrolled past the first tab in sight's start (a
    // touchpad scrolls by pixels); 0 when a change of selection scrolls the selected tab into sight.
    int scrollPixels = 0;
    // Scroll the selected tab wholly into sight (after a change of selection): on a single line, and on
    // several that have room for one row only. When false the strip stays where the person scrolled it, the
    // selected tab perhaps out of sight.
    bool revealSelected = true;
    // Scroll arrows where the tabs do not all fit. Without them the band keeps the strip's whole length and
    // the tabs beyond its end are cut off there; the strip still scrolls (the selected tab into sight, or as
    // asked), and `arrows` is empty.
    bool scrollButtons = true;
    // A close button in each tab (see LayoutMetrics::closeButtonExtent).
    bool closeButtons = false;
    // Several lines: the rows in sight take at most 1/rowShare of the strip's thickness (0: all of it), and
    // no more than maximumRows of them (0: no cap); never fewer than one. With pageAtLeast, they take no more
    // than leaves the page that much across (its height along the top or the bottom) besides.
    int rowShare = RowShareDivisor;
    int maximumRows = 0;
    int pageAtLeast = 0;
    // A single line's tabs are no longer than the band (their captions elided), and a tab is in sight only
    // where it lies across the band whole. Without it, as QTabBar's, they keep the lengths they are given
    // however long, and a tab too thick for the band is in sight, cut at its edge.
    bool keepsTabsInBand = true;
    // Several lines of tabs: the row (in tab order) kept next to the page, or -1 for the selected tab's row.
    // A tab dragged to another row keeps the row it started from there, so that the rows do not turn under
    // the pointer while it moves.
    int pageRow = -1;

    bool operator==(const LayoutOptions &) const = default;
};

// What a tab in sight shows, in widget coordinates.
struct TabContent {
    QRect icon;           // the icon's square; empty when the tab shows no icon
    QRect caption;        // the caption's line, as long as the caption is shown; empty when none shows
    int captionWidth = 0; // the caption's length along its line: the room it is elided to
    bool elided = false;  // the caption is shorter than the tab's text, which is shown cut with an ellipsis
    QRect focus;          // where the focus rectangle goes
    QRect separator;      // the flat separator after it; empty when none
    QRect closeButton;    // the close button's square; empty when tabs are not closable or it does not fit
};

// One tab's place, in widget coordinates. A tab is in sight (`content` names its parts) when some of it lies
// in the band: painting and hit testing clip to the band. The tabs a single-line strip has scrolled out of
// sight keep their places along the strip, outside the band; the tabs of rows scrolled out of sight have an
// empty rectangle. Only the tabs in sight have parts, so that a layout costs little more per tab out of sight
// than its rectangle.
struct TabParts {
    QRect rect;       // the whole tab as drawn; the selected tab's includes its raise
    int row = 0;      // the row it lies in, counted in tab order (0 holds the first tab)
    int content = -1; // its parts in TabLayout::contents, or -1 while it is out of sight

    bool visible() const { return content >= 0; }
};

// One row of tabs.
struct RowParts {
    int begin = 0; // its first tab (0-based)
    int end = 0;   // one past its last tab
    // Its place counted from the page outwards (0 touches the page), or -1 when it is scrolled out of sight.
    int slot = -1;
};

class IncrementalLayout;
class LayoutPass;

// Everything the strip draws and hit-tests, in widget coordinates.
//
// A tab's rectangle and a row's extent are worked out when asked for (tab(), row()), from each tab's start
// along the strip and the rows' first tabs: so a layout keeps one number a tab, a tab added, removed or
// scrolled moves no stored rectangle, and reading a tab costs a search over the rows, whatever their number.
// Rows are found as far as something read needs them: laying out finds those up to the rows in sight, and
// reading a tab further on, the number of rows or the scroll limit finds the others then.
struct TabLayout {
    std::vector<TabContent> contents; // the parts of the tabs in sight, in tab order
    int visibleRows = 0;              // rows in sight
    QRect band;           // where the tabs lie: the strip's area minus the page side and the arrows
    QRect pageFrame;      // tab mode: the frame around the page; equal to page in button mode
    QRect page;           // the page area: not covered by tabs, arrows or frame; never negative
    bool scrolls = false; // the tabs do not all fit: the strip scrolls, with arrows unless told otherwise
    QRect arrows;         // the scroll arrows together (empty when !scrolls or without scroll buttons)
    QRect backArrow;      // towards the first tab, or towards the rows nearer the selected one
    QRect forwardArrow;
    QRect stripRect; // the strip itself: (0, 0) and the size laid out for
    Edge edge = Edge::Top;
    bool mirrored = false;
    bool multiLine = false;
    // The row in each slot in sight, slot 0 touching the page, and the slot's band across the strip's length.
    std::vector<int> rowInSlot;
    std::vector<QRect> slotRects;
    // The scroll position actually used: the first tab in sight (single-line) or the rows scrolled past, and
    // the largest there is.
    int firstVisible = 0;
    int firstRow = 0;
    int scrollPixels = 0; // single-line: pixels scrolled past the first tab in sight's start
    bool canScrollBack = false;
    bool canScrollForward = false;
    int selected = -1; // as laid out, 0-based

    // The largest scroll position there is (0 when the strip does not scroll).
    int scrollLimit() const;

    int tabCount() const { return static_cast<int>(m_starts.size()); }
    // One tab's place (0-based index in 0..tabCount() - 1).
    TabParts tab(int index) const;
    // The rows, in tab order; a single-line strip with tabs has one, a strip without tabs none.
    int rowCount() const;
    RowParts row(int row) const;
    // The row a tab lies in (0-based).
    int rowOf(int index) const;

    // The turning between the strip's normalised frame and widget coordinates this layout was made with.
    EdgeTurn turn() const;
    // The parts of a tab (0-based); empty ones for a tab out of sight.
    const TabContent &contentOf(int index) const;

private:
    friend class IncrementalLayout;
    friend class LayoutPass;
    class LayoutPass;
    friend ScrollPosition scrolledByPixels(const TabLayout &layout, int pixels);

    qint64 nextStart(int index) const;
    int nextBreak(int rowBegin) const;
    // Finds rows until `rows` of them are known or there are no more; until a row begins after the tab.
    void findRows(int rows) const;
    void findRowOf(int index) const;
    void findAllRows() const;
    int rowBegin(int row) const;
    int slotOf(int row) const;
    QRect localRect(int index, int row, int slot) const;
    int contentIndex(int index) const;
    bool isHidden(int index) const;
    // How many of the tabs in [from, to) are hidden.
    int hiddenIn(int from, int to) const;
    // The first of the hidden tabs that come straight before `index`, or `index` when the tab before is
    // shown.
    int hiddenRunBefore(int index) const;
    // The first tab at or after `index` that is shown, or tabCount().
    int shownFrom(int index) const;

    // Each tab's start along the strip, in a frame of the layout's own: only differences count, so that
    // removing the first tab shifts nothing. Tab i ends one gap before tab i + 1 starts; the last one before
    // m_end.
    SlidingVector<qint64> m_starts;
    qint64 m_end = 0;
    int m_gap = 0;
    // Several lines: each row's first tab as a serial number, the tab's index plus m_serialBase, so that
    // removing the first tab renumbers no row.
    mutable SlidingVector<qint64> m_rowBegins;
    mutable bool m_allRowsFound = false;
    qint64 m_serialBase = 0;
    // The hidden tabs, in the same kind of serial numbers over a base of their own; none for most strips, so
    // that asking whether a tab is hidden costs nothing there.
    SlidingVector<qint64> m_hidden;
    qint64 m_hiddenBase = 0;
    int m_scrollLimit = 0; // one line
    // Placing a tab across and along: on one line the start that lies at the band's start; on several the
    // rows' length, which each row but a lone one is stretched to.
    qint64 m_origin = 0;
    qint64 m_lastOrigin = 0; // one line that scrolls: the origin that shows the line's end at the band's end
    qint64 m_lineLength = 0;
    qint64 m_bandLength = 0;
    int m_rowThickness = 0;
    qint64 m_rowStep = 0;
    int m_farOffset = 0;
    int m_raise = 0;
    int m_selectedRow = 0;
    bool m_buttons = false;
    std::vector<int> m_inSight; // the tabs that have parts, in tab order: contents[k] belongs to m_inSight[k]
};

// A tab's natural length along the strip, from its measure and the metrics (before any cap), with room for a
// close button when `closeButton`.
int tabExtent(const TabMeasure &measure, const LayoutMetrics &metrics, bool closeButton = false);

// The pure layout: rows, every part's rectangle and the page area from the tabs' measures, the strip's size
// and the options. Computed in one normalised frame (tabs along the top, page below) and turned for the other
// edges and for right to left.
// `storage` only lends its vectors' memory (a layout no longer needed, such as the one this replaces), so
// that laying out again allocates nothing; what it holds does not change the result.
TabLayout computeLayout(TabMeasures tabs, QSize stripSize, const LayoutOptions &options,
                        const LayoutMetrics &metrics, TabLayout storage = {});

// What a layout may keep of the one it replaces, for the same tabs: what that one was made for, whether its
// tabs' starts and its rows still hold, and the tabs edited since (their rows are found again). The
// incremental cache (layoutcache.h) keeps one from layout to layout and brings it up to date as tabs are
// inserted and removed; a fresh one keeps nothing, and the layout is made afresh.
struct LayoutReuse {
    // What the tabs' starts and the rows were computed for: another shape keeps nothing.
    struct Shape {
        LayoutMetrics metrics;
        int length = 0;
        int thickness = 0;
        Edge edge = Edge::Top;
        bool mirrored = false;
        bool multiLine = false;
        bool buttons = false;
        bool separators = false;
        bool scrollButtons = true;
        bool closeButtons = false;
        int rowShare = 0;
        int maximumRows = 0;
        int pageAtLeast = 0;
        bool keepsTabsInBand = true;
        bool operator==(const Shape &) const = default;
    };
    std::optional<Shape> shape;
    bool startsValid = false;
    qint64 longest = 0;   // the longest tab the starts allow
    qint64 closeRoom = 0; // a close button's share of each tab's length
    bool rowsValid = false;
    qint64 wrapLength = 0; // the length the rows were broken to
    // The tabs (0-based, as numbered now) edited since the rows were last found; none when
    // dirtyFrom > dirtyTo. Rows that begin before the first of them stand.
    int dirtyFrom = 1;
    int dirtyTo = 0;

    // Nothing of the earlier layout holds any more.
    void invalidate() {
        startsValid = false;
        rowsValid = false;
    }
};

// Lays the tabs out again in `layout`, keeping what `reuse` says still holds of the layout there and noting
// in `reuse` what the new one was made for. With a fresh `reuse` this is computeLayout, whatever `layout`
// held; otherwise `layout` must be the one `reuse` was last given, brought up to date through every edit
// since (see IncrementalLayout).
void layOutAgain(TabLayout &layout, LayoutReuse &reuse, TabMeasures tabs, QSize stripSize,
                 const LayoutOptions &options, const LayoutMetrics &metrics);

// A tab's length before any cap, in the metrics a layout was made with (LayoutReuse::Shape::metrics) and with
// its close button's share.
qint64 naturalTabLength(const TabMeasure &measure, const LayoutMetrics &madeWith, qint64 closeRoom);

// --- reading a layout: hit testing and the scroll policy ---

// The tab at a point (0-based), or -1: the selected tab first where it stands over its neighbours. Only
// the band is hit; a search over the rows and along the row, not a scan.
int tabAt(const TabLayout &layout, const QPoint &point);
// The row under a point (0-based, in tab order), or -1 outside every row in sight.
int rowAt(const TabLayout &layout, const QPoint &point);

// The tabs in sight (0-based, in tab order) whose rectangles meet `area`, the selected one among them: what a
// repaint of `area` draws. A search over the rows in sight and along each, not a scan.
std::vector<int> tabsMeeting(const TabLayout &layout, const QRect &area);

// The tab (0-based) whose close button lies under a point, or -1.
int closeButtonAt(const TabLayout &layout, const QPoint &point);

enum class ArrowHit { None, Back, Forward };
ArrowHit arrowAt(const TabLayout &layout, const QPoint &point);

// Where the strip stands after the person scrolls `steps` steps forward (or back, when negative): one tab
// each on a single line, one row each on several. Clamped to what the layout allows; a strip that does not
// scroll stays.
ScrollPosition scrolledBy(const TabLayout &layout, int steps);
// Where a single line stands after it is scrolled `pixels` further along (back towards the first tab when
// negative), clamped to the line's ends; a strip that does not scroll, or has several lines, stays.
ScrollPosition scrolledByPixels(const TabLayout &layout, int pixels);

} // namespace tabcontrol
