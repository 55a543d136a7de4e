#pragma once

#include <cmath>

namespace strip {

// Places and sizes cross the boundary in twips, 1/1440 inch. The bench counts 15 twips to a
// device-independent pixel (96 per inch), so every place of the window's design maps exactly onto pixels.
inline constexpr int TwipsPerPixel = 15;

constexpr int pixelsToTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

// Rounds to the nearest pixel; values that are multiples of 15 convert exactly.
inline int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

} // namespace strip
