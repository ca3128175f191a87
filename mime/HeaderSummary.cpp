/*
 * Builds a HeaderSummary from one header block, using one finder over the unfolded block and one
 * over the block as received. Subject, From, To and Cc are unfolded and decoded; Date and
 * X-Priority are read without unfolding. How the priority number is mapped depends on whether the
 * unfolded X-Mailer names this program.
 */
#include "mime/HeaderSummary.h"

#include <algorithm>
#include <climits>

#include "mime/AsciiCase.h"
#include "mime/HeaderFields.h"
#include "mime/HeaderText.h"

namespace mk::mime {

namespace {

// The leading decimal number of a value, after spaces and an optional sign; 0 when there
// is none. Saturates instead of overflowing on absurd digit runs.
long LeadingNumber(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = n > (LONG_MAX - 9) / 10 ? LONG_MAX : n * 10 + (value[i] - '0');
    return negative ? -n : n;
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const HeaderSummary& s) {
    return os << "{subject=\"" << s.subject << "\" from=\"" << s.from << "\" to=\"" << s.to
              << "\" date=\"" << s.date << "\" cc=\"" << s.cc << "\" priority=" << s.priority
              << " x-uidl=\"" << s.xUidl << "\"}";
}

bool IsMossKitMailer(std::string_view xMailer) {
    return LowerAscii(xMailer).find("mosskit") != std::string::npos;
}

HeaderSummary SummarizeHeader(std::string_view headerBlock) {
    const HeaderFieldFinder unfolded(UnfoldHeader(headerBlock));
    const HeaderFieldFinder asReceived(headerBlock);
    HeaderSummary s;
    s.subject = DecodeHeaderText(unfolded.Find("Subject: "));
    s.from = DecodeHeaderText(unfolded.Find("From: "));
    s.to = DecodeHeaderText(unfolded.Find("To: "));
    s.cc = DecodeHeaderText(unfolded.Find("Cc: "));
    s.date = asReceived.Find("Date: ");
    s.xUidl = unfolded.Find("X-UIDL: ");

    // Lower-case names work here because Find compares the upper-cased forms.
    const std::string priority = asReceived.Find("x-priority: ");
    // An absent field, or one with an empty value, keeps the default priority of 3.
    if (priority.empty())
        return s;
    const long n = LeadingNumber(priority);
    if (IsMossKitMailer(unfolded.Find("x-mailer: ")))
        s.priority = static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
    else
        s.priority = n >= 1 && n <= 5 ? static_cast<int>(n) + 5 : 3;
    return s;
}

}  // namespace mk::mime
