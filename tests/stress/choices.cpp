/*
 * Turns the single bytes that a subclass supplies through byte() into bounded picks and wider
 * words.
 */
#include "choices.h"

int Choices::below(int bound) {
    // A bound of 1 or less leaves nothing to decide, so no input is used up.
    if (bound <= 1) {
        return 0;
    }
    std::uint32_t value = byte();
    if (bound > 256) {
        value = (value << 8) | byte();
    }
    if (bound > 65536) {
        value = (value << 16) | (std::uint32_t(byte()) << 8) | byte();
    }
    return static_cast<int>(value % static_cast<std::uint32_t>(bound));
}

std::uint32_t Choices::bits32() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | byte();
    }
    return value;
}

std::uint64_t Choices::bits64() {
    return (std::uint64_t(bits32()) << 32) | bits32();
}
