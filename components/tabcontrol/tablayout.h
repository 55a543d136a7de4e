#pragma once

#include "components/tabcontrol/tabgeometry.h"

#include <QRect>
#include <QSize>

#include <span>
#include <vector>

namespace tabcontrol {

// Sizes the layout works with, in device-independent pixels. A drawing style supplies them
// (TabStyle::metrics), so switching styles needs no new measurement of the tabs.
struct LayoutMetrics {
    int rowThickness = 20; // a tab's size across the strip (its height on a top strip)
    int paddingAlong = 6;  // space before the icon and after the text, along the strip
    int iconExtent = 16;   // the icon's size along the strip
    int iconGap = 4;       // between icon and text
    int minimumTabExtent = 24;
    int selectedRaise = 2; // tab mode: how far the selected tab stands out of its row, towards the far edge
    int frameWidth = 2;    // tab mode: the page frame's thickness on each side
    int buttonGap = 3;     // button mode: space between two buttons, and between two rows
    int buttonPageGap = 3; // button mode: space between the band and the page
    int arrowExtent = 17;  // one scroll arrow button's size along the strip (the pair is twice this)
};

// What the layout needs to know of one tab, measured once per change of its text, its icon or the font.
struct TabMeasure {
    int textWidth = 0; // the caption's advance in the strip's font
    bool hasIcon = false;
};

struct LayoutOptions {
    Edge edge = Edge::Top;
    bool multiLine = false;
    bool buttons = false;
    int selected = -1;    // 0-based, -1 when there are no tabs
    int firstVisible = 0; // single-line only: the first tab of the scrolled strip, as last laid out
};

// Everything the strip draws and hit-tests, in widget coordinates. Tabs that a scrolled single-line strip has
// moved out of sight keep their rectangles (outside `band`); painting and hit testing clip to `band`.
struct TabLayout {
    std::vector<QRect> tabRects; // one per tab, in order; the selected tab's rectangle includes its raise
    std::vector<int> tabRows;    // one per tab: its row, 0 being the row next to the page
    int rowCount = 0;
    QRect band;                    // where the tabs lie: the strip's area minus the page side and the arrows
    QRect pageFrame;               // tab mode: the frame around the page; equal to page in button mode
    QRect page;                    // the page area: not covered by tabs, arrows or frame; never negative
    bool scrolls = false;          // single-line strip whose tabs do not all fit: arrows are shown
    QRect arrows;                  // the pair of scroll arrows (empty when !scrolls)
    int firstVisible = 0;          // the scroll position actually used (the selected tab scrolled into view)
    bool canScrollBack = false;    // a tab lies before firstVisible
    bool canScrollForward = false; // the last tab does not end inside the band
};

// A tab's natural length along the strip, from its measure and the metrics.
int tabExtent(const TabMeasure &measure, const LayoutMetrics &metrics);

// The pure layout: rows, rectangles and page area from the tabs' measures, the strip's size and the options.
// Computed in one normalised frame (tabs along the top, page below) and turned for the other edges.
TabLayout computeLayout(std::span<const TabMeasure> tabs, QSize stripSize, const LayoutOptions &options,
                        const LayoutMetrics &metrics);

} // namespace tabcontrol
