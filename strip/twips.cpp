#include "mervane/strip/twips.h"

#include "mervane/strip/failure.h"

#include <cmath>

namespace strip {

std::int32_t pixelsToTwips(qint64 pixels, QAnyStringView what) {
    // Checked before multiplying: the product in int would overflow, which is undefined, not just wrong.
    if (pixels > MaxTwipsPixels || pixels < MinTwipsPixels) {
        throw Failure(QStringLiteral("%1: %2 px is %3 twips, which does not fit in 32 bits")
                          .arg(what.toString(), QString::number(pixels),
                               QString::number(static_cast<double>(pixels) * TwipsPerPixel, 'f', 0)));
    }
    return static_cast<std::int32_t>(pixels * TwipsPerPixel);
}

int twipsToPixels(double twips, QAnyStringView what) {
    // Checked before converting: a double outside int's range has no int value, and lround of one is
    // unspecified.
    if (!std::isfinite(twips)) {
        throw Failure(QStringLiteral("%1: %2 twips is not a finite number")
                          .arg(what.toString(), QString::number(twips)));
    }
    const double pixels = std::round(twips / TwipsPerPixel);
    if (pixels > INT32_MAX || pixels < INT32_MIN) {
        throw Failure(
            QStringLiteral("%1: %2 twips is %3 px, which does not fit in 32 bits")
                .arg(what.toString(), QString::number(twips, 'g', 15), QString::number(pixels, 'g', 15)));
    }
    return static_cast<int>(pixels);
}

} // namespace strip
