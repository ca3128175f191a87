// The header summary the mail store keeps for each received mail: Subject, From, To,
// Date, Cc, priority and X-UIDL, read from the header block.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace mk::mime {

struct HeaderSummary {
    std::string subject;
    std::string from;
    std::string to;
    std::string date;
    std::string cc;
    int priority = 3;
    std::string xUidl;

    bool operator==(const HeaderSummary&) const = default;
};
std::ostream& operator<<(std::ostream& os, const HeaderSummary& s);

// True when an X-Mailer value names this program (any edition, any case).
bool IsMossKitMailer(std::string_view xMailer);

// Subject, From, To and Cc are unfolded and decoded; Date is taken as it stands; X-UIDL is
// unfolded. The priority is the leading number of "X-Priority: " (3 when absent): kept
// as it is for mail from this program, otherwise 1 to 5 become 6 to 10, so the list can
// tell other mailers' priorities apart, and anything else becomes 3.
HeaderSummary SummarizeHeader(std::string_view headerBlock);

}  // namespace mk::mime
