#pragma once

#include <cstdint>

// Uniform random numbers from 0 (included) up to 1 (excluded), from a generator of our own (splitmix64) that
// always starts from the same state: every run, on every platform and standard library, draws the same
// sequence, so what the bench adds can be retraced.
class UniformRandom {
public:
    // The fixed starting state every generator begins with.
    static constexpr std::uint64_t FixedSeed = 0x4D657276616E6521ULL; // "Mervane!"

    UniformRandom() = default;
    explicit UniformRandom(std::uint64_t seed)
        : m_state(seed) {}

    // The next number in [0, 1), carrying 53 random bits (the full precision of a double).
    double next();

private:
    std::uint64_t nextBits();

    std::uint64_t m_state = FixedSeed;
};
