#include "mervane/strip/twips.h"

#include "mervane/strip/failure.h"

namespace strip {

std::int32_t pixelsToTwips(int pixels, QAnyStringView what) {
    // Checked before multiplying: the product in int would overflow, which is undefined, not just wrong.
    if (pixels > MaxTwipsPixels || pixels < MinTwipsPixels) {
        throw Failure(QStringLiteral("%1: %2 px is %3 twips, which does not fit in 32 bits")
                          .arg(what.toString(), QString::number(pixels),
                               QString::number(qint64(pixels) * TwipsPerPixel)));
    }
    return pixels * TwipsPerPixel;
}

} // namespace strip
