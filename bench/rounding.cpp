/*
 * Rounds by taking the floor, then stepping up by one where the fraction calls for it.
 */
#include "bench/rounding.h"

#include "mervane/strip/failure.h"

#include <cmath>
#include <limits>

std::int32_t roundToInt32(double value) {
    if (std::isnan(value)) {
        throw strip::Failure(QStringLiteral("Cannot round a value that is not a number"));
    }
    // value - floor(value) is exact for every double, so an exact half is recognised as one.
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = below;
    // For -2.5 the floor is -3 and fmod gives -1, so the test is against zero, not one; the result
    // is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) {
        rounded = below + 1.0;
    }
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double Highest = std::numeric_limits<std::int32_t>::max();
    // Checked after rounding: 2147483647.4 passes, 2147483647.5 does not. Infinities fail here
    // too.
    if (!(rounded >= Lowest && rounded <= Highest)) {
        throw strip::Failure(QStringLiteral("%1 does not fit in a 32-bit integer").arg(value, 0, 'g', 17));
    }
    return static_cast<std::int32_t>(rounded);
}
