#include "bench/uniformrandom.h"

std::uint64_t UniformRandom::nextBits() {
    // splitmix64 (Steele, Lea and Flood): a Weyl sequence passed through a 64-bit finaliser.
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double UniformRandom::next() {
    // The top 53 bits as a whole number below 2^53, scaled by 2^-53: exact, and never 1.
    constexpr double TwoToMinus53 = 1.0 / 9007199254740992.0;
    return static_cast<double>(nextBits() >> 11) * TwoToMinus53;
}
