#pragma once

#include <cstdint>

// Rounds to the nearest whole number, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -0.5 -> 0). Throws strip::Failure when the value is not a number or the result does not fit in 32 bits.
std::int32_t roundToInt32(double value);
