#pragma once

// The strip's options: one record that every face sets and that the layout's options and the painters' look
// are worked out from, so that a rule between options is written once, here.

#include "mervane/tabs/taboptions.h"
#include "tablayout.h"
#include "tabstyle.h"

#include <Qt>

namespace tabcontrol {

struct StripOptions {
    bool multiLine = false;
    bool buttons = false;
    bool flatButtons = false;
    bool flatSeparators = false;
    bool hotTrack = false;
    bool ownerDraw = false;
    Edge edge = Edge::Top;
    DrawStyle drawStyle = DrawStyle::Standard;
    Qt::TextElideMode elideMode = Qt::ElideRight;
    int iconExtent = 0; // the icons' side; 0 for the style's own
    bool scrollButtons = true;
    bool closable = false;
    bool movable = false;
    // Whether the strip keeps a page beside its tabs and frames it (a TabControl); a bar has none, and its
    // rows may take its whole thickness.
    bool framesPage = true;
    // A dragged tab that passes its neighbour: told as the neighbour moving into the dragged tab's place
    // (QTabBar's way) instead of the dragged tab moving into the neighbour's. The order of the tabs is the
    // same either way.
    bool dragSwapsNeighbour = false;
    int rowShare = RowShareDivisor;
    int maximumRows = 0;
    // Several lines: the page's smallest size across (0: the rows keep to their share instead).
    int pageAtLeast = 0;
    bool keepsTabsInBand = true;
    SelectionOnRemove removeRule = SelectionOnRemove::SelectRightTab;

    // Flat buttons and their separators show only on buttons, and separators only on flat buttons.
    bool showsFlatButtons() const { return buttons && flatButtons; }
    bool showsSeparators() const { return showsFlatButtons() && flatSeparators; }
    // Whether the tab under the pointer is drawn hot: with hot tracking, and always on flat buttons, which
    // rise under the pointer.
    bool tracksHover() const { return hotTrack || showsFlatButtons(); }
    // Whether the strip follows the pointer: for hot tabs, and for the close buttons' hover.
    bool tracksPointer() const { return tracksHover() || closable; }

    // The painters' look for a widget laid out right to left or not, with the focus or not.
    StripLook look(bool rightToLeft, bool hasFocus) const;
    // The layout's options for the selected tab (0-based, -1 for none) and the scroll position.
    LayoutOptions layoutOptions(bool rightToLeft, int selected, const ScrollPosition &scroll,
                                bool revealSelected, int pageRow) const;

    bool operator==(const StripOptions &) const = default;
};

} // namespace tabcontrol
