#include "store/HeaderBlock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace mk {
namespace {

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Priority 3 is normal and written as an empty value, which is what readers of these
// blocks expect for "no particular priority". Any other number (received mail keeps
// other mailers' priorities as 6 to 10) is written the same way.
constexpr const char* kPriorityValues[] = {"1", "2", "", "4", "5"};

}  // namespace

std::string MakeHeaderBlock(const CTOC& entry) {
    std::string block = "X-Priority: ";
    const int priority = entry.Priority();
    if (priority >= 1 && priority <= 5)
        block += kPriorityValues[priority - 1];
    block += "\nTo: " + entry.To().value_or("") + "\n";
    block += "From: " + entry.From().value_or("") + "\n";
    block += "Subject: " + entry.Subject().value_or("") + "\n";
    if (entry.CC())
        block += "CC: " + *entry.CC() + "\n";
    block += "\n";
    return block;
}

std::string MakeDateText(const SystemTime& time) {
    const int weekday = std::min<int>(time.dayOfWeek, 6);
    const int month = std::clamp<int>(time.month, 1, 12);
    char text[64];
    std::snprintf(text, sizeof text, "%s, %u %s %u %02u:%02u:%02u", kDayNames[weekday],
                  unsigned{time.day}, kMonthNames[month - 1], unsigned{time.year},
                  unsigned{time.hour}, unsigned{time.minute}, unsigned{time.second});
    return text;
}

}  // namespace mk
