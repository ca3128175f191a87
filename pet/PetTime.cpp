#include "pet/PetTime.h"

namespace mk {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(std::int64_t y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 to a proleptic Gregorian date (the civil-from-days inverse:
// eras of 400 years, years starting in March so the leap day comes last).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// 1601-01-01 lies this many days before 1970-01-01.
const std::int64_t kDays1601 = -DaysFromCivil(1601, 1, 1);

}  // namespace

std::optional<std::uint64_t> DateRecordCount(const SystemTime& t) {
    // The range a date record can be turned into a count at all.
    if (t.year < 1601 || t.year > 30827 || t.month < 1 || t.month > 12 || t.day < 1 ||
        t.day > DaysInMonth(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.milliseconds > 999)
        return std::nullopt;
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) + kDays1601;
    const std::int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<std::uint64_t>(seconds * kTicksPerSecond + t.milliseconds * 10'000);
}

std::uint64_t DateRecordSeconds(const SystemTime& t) {
    const std::uint64_t count = DateRecordCount(t).value_or(0);
    const std::uint64_t low = count & 0xFFFFFFFFu;
    const std::uint64_t high = count >> 32;
    // The high half is weighted by 2^32 - 1, not 2^32: every moment reads a few seconds
    // early, by an amount that grows by one second in about 30 years, so differences
    // between two moments (ages, trips) stay within two seconds of the true value.
    return low / kTicksPerSecond + high * 0xFFFFFFFFull / kTicksPerSecond;
}

}  // namespace mk
