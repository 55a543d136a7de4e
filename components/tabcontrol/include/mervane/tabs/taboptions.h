#pragma once

/// The options of the tab strip that name more than on and off.
namespace tabcontrol {

/// The edge of the strip along which the tabs run; the values are the late-bound interface's Align codes.
enum class Edge {
    Top = 0,    ///< Along the top, the page below.
    Left = 1,   ///< Down the left side, captions read from the bottom up.
    Bottom = 2, ///< Along the bottom, the page above.
    Right = 3,  ///< Down the right side, captions read from the top down.
};

/// The look the strip is drawn in; the values are the late-bound interface's Style codes.
enum class DrawStyle {
    Standard = 0,  ///< The desktop theme's own tab shapes.
    Flat = 1,      ///< Single-pixel lines, no bevels.
    DevStudio = 2, ///< The selected tab raised on a darker band.
};

} // namespace tabcontrol
