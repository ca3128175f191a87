// The local-time date record kept in pet records: eight 16-bit words in the order of
// the classic system time structure. Milliseconds are kept 0 by everything we write.
#pragma once

#include <cstdint>

namespace mk {

struct SystemTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;

    bool operator==(const SystemTime&) const = default;
};

// The local time now, milliseconds 0; a leap second is folded into the minute's last.
SystemTime LocalTimeNow();

}  // namespace mk
