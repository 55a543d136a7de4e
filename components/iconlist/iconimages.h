#pragma once

class QPainter;

namespace iconimages {

// The icon list's images, drawn as vectors on a 16 x 16 grid so they stay sharp at any device pixel ratio.
// Each uses opaque colours only; the background stays transparent.
inline constexpr int Count = 6;
inline constexpr int GridSize = 16;

// Paints image index (0..Count-1) into the 16 x 16 grid of painter's current transform.
void paint(QPainter &painter, int index);

} // namespace iconimages
