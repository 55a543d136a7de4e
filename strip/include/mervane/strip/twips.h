#pragma once

#include <QAnyStringView>

#include <cmath>
#include <cstdint>

namespace strip {

// Places and sizes cross the boundary in twips, 1/1440 inch. The bench counts 15 twips to a
// device-independent pixel (96 per inch), so every place of the window's design maps exactly onto pixels.
inline constexpr int TwipsPerPixel = 15;

// The largest and the smallest pixel values whose twips fit in 32 bits: a place 143,165,577 px or more from
// the origin has no twips value at the boundary.
inline constexpr int MaxTwipsPixels = INT32_MAX / TwipsPerPixel;
inline constexpr int MinTwipsPixels = INT32_MIN / TwipsPerPixel;

// The one conversion from pixels to twips. A value whose twips do not fit in 32 bits is refused with
// strip::Failure naming `what` (for example "PageLeft") and the value, never wrapped into another number.
std::int32_t pixelsToTwips(int pixels, QAnyStringView what = u"A place or size");

// Rounds to the nearest pixel; values that are multiples of 15 convert exactly.
inline int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

} // namespace strip
