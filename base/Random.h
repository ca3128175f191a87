// The program's pseudo-random source: one seedable generator behind the range rule and
// the 15-bit draws, so that tests and mkutil can repeat a run exactly.
#pragma once

#include <cstdint>
#include <random>

namespace mk {

class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}
    // Seeded from the clock and the system's entropy: a different run every start.
    static Random FromEntropy() { return Random(std::random_device{}()); }

    // A non-negative 31-bit number, 0 to 2147483647.
    std::uint32_t Next31() { return static_cast<std::uint32_t>(m_engine() >> 1); }
    // 0 to 32767, the classic small draw used for percentage choices.
    int Next15() { return static_cast<int>(m_engine() >> 17); }

    // The range rule: a + (r mod (b - a + 1)), and a when b - a + 1 is 0. With b below a
    // the modulus is negative and the remainder keeps r's sign, so the draw runs from a
    // upwards over |b - a + 1| values (a quirk the creation tables rely on).
    std::int32_t Range(std::int32_t a, std::int32_t b) { return RangeFrom(Next31(), a, b); }
    static std::int32_t RangeFrom(std::uint32_t r, std::int32_t a, std::int32_t b) {
        const std::int64_t span = static_cast<std::int64_t>(b) - a + 1;
        if (span == 0) return a;
        return static_cast<std::int32_t>(a + static_cast<std::int64_t>(r) % span);
    }

private:
    std::mt19937 m_engine;
};

}  // namespace mk
