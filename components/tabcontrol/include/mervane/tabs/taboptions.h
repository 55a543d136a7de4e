#pragma once

namespace tabcontrol {

// The edge of the strip along which the tabs run; the values are the late-bound interface's Align codes.
enum class Edge { Top = 0, Left = 1, Bottom = 2, Right = 3 };

// The look the strip is drawn in; the values are the late-bound interface's Style codes.
enum class DrawStyle { Standard = 0, Flat = 1, DevStudio = 2 };

} // namespace tabcontrol
