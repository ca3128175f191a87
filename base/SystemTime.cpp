/*
 * Fills the system-time record from localtime_r, turning tm's years since 1900 and zero-based
 * month into calendar values.
 */
#include "base/SystemTime.h"

#include <algorithm>
#include <ctime>

namespace mk {

SystemTime LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const auto word = [](int v) { return static_cast<std::uint16_t>(v); };
    SystemTime t;
    t.year = word(local.tm_year + 1900);
    t.month = word(local.tm_mon + 1);
    t.dayOfWeek = word(local.tm_wday);
    t.day = word(local.tm_mday);
    t.hour = word(local.tm_hour);
    t.minute = word(local.tm_min);
    // tm_sec may be 60 on a leap second; clamping keeps the field within 0 to 59.
    t.second = word(std::min(local.tm_sec, 59));
    return t;
}

}  // namespace mk
