/*
 * Builds drawer message ids from a local timestamp and random draws, skipping any id the caller
 * reports as taken. LocalFileTimeNow gives local time in 100 ns units counted from 1601,
 * MessageIdSeconds turns that into a 32-bit seconds value, and FormatMessageId writes the id as
 * seconds in octal, a dot, then the draw in base 4.
 */
#include "store/MessageId.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace mk {
namespace {

// Seconds between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kFileTimeEpochShift = 11644473600;
// Draws are reduced modulo this, so one seconds value allows at most 65536 distinct ids.
constexpr std::uint32_t kDrawsPerSecond = 65536;
// Random draws before we stop trusting luck and walk the draws in order.
constexpr int kRandomTries = 64;

// Digits are prepended, so the most significant comes first; zero yields "0".
std::string InBase(std::uint32_t value, std::uint32_t base) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % base));
        value /= base;
    } while (value != 0);
    return digits;
}

}  // namespace

std::uint64_t LocalFileTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff shifts the UTC seconds to local time before the 1601 epoch shift.
    const std::int64_t localSeconds = static_cast<std::int64_t>(seconds) + local.tm_gmtoff;
    return static_cast<std::uint64_t>((localSeconds + kFileTimeEpochShift) * 10000000 +
                                      (micros % 1000000) * 10);
}

std::uint32_t MessageIdSeconds(std::uint64_t localFileTime) {
    const auto low = static_cast<std::uint32_t>(localFileTime);
    const auto high = static_cast<std::uint32_t>(localFileTime >> 32);
    const double a = std::trunc(static_cast<double>(low) / 1e7);
    const double b = std::trunc(static_cast<double>(high) * (4294967295.0 / 1e7));
    const auto sum = static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b);
    return static_cast<std::uint32_t>(sum);
}

std::string FormatMessageId(std::uint32_t seconds, std::uint32_t draw) {
    // Example: seconds 9 and draw 65541 give "11" and 5 % 65536 = 5, which is "11", so the id is
    // "11.11".
    return InBase(seconds, 8) + "." + InBase(draw % kDrawsPerSecond, 4);
}

Random& MessageIdRandom() {
    static Random random = Random::FromEntropy();
    return random;
}

std::string MakeMessageId(std::uint64_t localFileTime, Random& random,
                          const std::function<bool(std::string_view)>& taken) {
    std::uint32_t seconds = MessageIdSeconds(localFileTime);
    for (;;) {
        for (int i = 0; i < kRandomTries; ++i) {
            std::string id = FormatMessageId(seconds, random.Next31());
            if (!taken(id))
                return id;
        }
        const std::uint32_t first = random.Next31();
        // Even if first + i wraps around, the modulo in FormatMessageId still reaches each of the
        // 65536 residues exactly once.
        for (std::uint32_t i = 0; i < kDrawsPerSecond; ++i) {
            std::string id = FormatMessageId(seconds, first + i);
            if (!taken(id))
                return id;
        }
        // Every id for this second is taken, so the search moves on to the next second.
        ++seconds;
    }
}

}  // namespace mk
