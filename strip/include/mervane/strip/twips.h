#pragma once

#include <QAnyStringView>
#include <QtGlobal>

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
// strip::Failure naming `what` (for example "PageLeft") and the value, never wrapped into another number. It
// takes 64 bits, so that a caller can add a place and an offset without overflowing int on the way.
std::int32_t pixelsToTwips(qint64 pixels, QAnyStringView what = u"A place or size");

// The one conversion from twips to pixels, rounding to the nearest pixel (half a pixel away from zero);
// multiples of 15 convert exactly. A value that is not a finite number, or whose pixels do not fit in 32
// bits, is refused with strip::Failure naming `what` and the value, never turned into another number.
int twipsToPixels(double twips, QAnyStringView what = u"A place or size");

} // namespace strip
