/*
 * Produces the Date and Message-ID header values from a MailStamp that Now fills from the local
 * clock and a random source. Both formatters only read the stamp, so a single stamp gives a date
 * and an id that name the same second.
 */
#include "mime/MailStamp.h"

#include <cstdio>
#include <ctime>

#include "base/Random.h"

namespace mk::mime {

namespace {

constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsDomainByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

}  // namespace

MailStamp MailStamp::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    MailStamp stamp;
    stamp.year = local.tm_year + 1900;
    stamp.month = local.tm_mon + 1;
    stamp.day = local.tm_mday;
    stamp.weekday = local.tm_wday;
    stamp.hour = local.tm_hour;
    stamp.minute = local.tm_min;
    stamp.second = std::min(local.tm_sec, 59);  // a leap second is no valid RFC 5322 time
    stamp.utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    Random random = Random::FromEntropy();
    char unique[24];
    // Two Next31 values, each printed as at least eight lower-case hex digits, make up the unique
    // part.
    std::snprintf(unique, sizeof unique, "%08x%08x", random.Next31(), random.Next31());
    stamp.unique = unique;
    return stamp;
}

std::string FormatDateValue(const MailStamp& s) {
    const int offset = s.utcOffsetMinutes < 0 ? -s.utcOffsetMinutes : s.utcOffsetMinutes;
    char text[64];
    // The double modulo keeps any weekday or month inside the tables: month 0 gives
    // ((-1)%12+12)%12 = 11, "Dec". An offset of -330 minutes prints as -0530.
    std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d",
                  kWeekdays[((s.weekday % 7) + 7) % 7], s.day,
                  kMonths[((s.month - 1) % 12 + 12) % 12], s.year, s.hour, s.minute, s.second,
                  s.utcOffsetMinutes < 0 ? '-' : '+', offset / 60 % 100, offset % 60);
    return text;
}

std::string FormatMessageId(const MailStamp& s, std::string_view senderAddress) {
    const std::size_t at = senderAddress.rfind('@');
    std::string domain;
    // The last '@' marks the domain; disallowed bytes are skipped rather than ending it.
    if (at != std::string_view::npos)
        for (char c : senderAddress.substr(at + 1))
            if (IsDomainByte(c))
                domain.push_back(c);
    if (domain.empty())
        domain = "localhost";
    char time[32];
    std::snprintf(time, sizeof time, "%04d%02d%02d%02d%02d%02d", s.year, s.month, s.day, s.hour,
                  s.minute, s.second);
    std::string id(1, '<');
    id.append(time).append(".").append(s.unique).append("@").append(domain).append(">");
    return id;
}

}  // namespace mk::mime
