// The date and the unique id of an outgoing message: the "Date:" and "Message-ID:" values
// every Internet message needs.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

struct MailStamp {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;
    int weekday = 6;  // 0 Sunday to 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
    int utcOffsetMinutes = 0;  // local time minus UTC
    std::string unique;        // lower-case letters and digits that make the id one of a kind

    // The local clock now and a random unique part.
    static MailStamp Now();
};

// "Sat, 12 Dec 2026 13:49:51 +0900".
std::string FormatDateValue(const MailStamp& stamp);

// "<20261212134951.UNIQUE@DOMAIN>", the domain taken from the sender's address (letters,
// digits, "-" and "." only; "localhost" when nothing usable is left).
std::string FormatMessageId(const MailStamp& stamp, std::string_view senderAddress);

}  // namespace mk::mime
