#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

// Where the hostile actions take their decisions from: the bytes of a fuzzer's input, or a seeded generator
// for a run that the same seed repeats exactly.
class Choices {
public:
    virtual ~Choices() = default;

    // True once a fuzzer's input is used up; a generator never is.
    virtual bool exhausted() const = 0;
    virtual std::uint8_t byte() = 0;

    // 0 to bound - 1; 0 for a bound of 0 or less. Bounds above 256 take two bytes, above 65536 four.
    int below(int bound);
    bool oneIn(int n) { return below(n) == 0; }
    std::uint32_t bits32();
    std::uint64_t bits64();

    template <typename T, std::size_t N>
    const T &pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }
};

// A fuzzer's input, read a byte at a time; past its end every byte is zero.
class ByteChoices : public Choices {
public:
    ByteChoices(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size) {}

    bool exhausted() const override { return m_at >= m_size; }
    std::uint8_t byte() override { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// A seeded generator: the same seed gives the same decisions on every machine (std::mt19937_64 is specified
// to the bit).
class SeededChoices : public Choices {
public:
    explicit SeededChoices(std::uint64_t seed)
        : m_engine(seed) {}

    bool exhausted() const override { return false; }
    std::uint8_t byte() override { return static_cast<std::uint8_t>(m_engine() >> 56); }

private:
    std::mt19937_64 m_engine;
};
