#pragma once

namespace tabcontrol {

// The edge of the strip along which the tabs run; the values are the late-bound interface's Align codes.
enum class Edge { Top = 0, Left = 1, Bottom = 2, Right = 3 };

inline constexpr bool isVertical(Edge edge) {
    return edge == Edge::Left || edge == Edge::Right;
}

} // namespace tabcontrol
