/*
 * Tests header-field lookup and summarising. UnfoldHeader joins continuation lines.
 * FindHeaderField matches a field name only at the start of a line, ignoring case. SummarizeHeader
 * builds on these to fill a HeaderSummary with decoded, unfolded values and a priority computed
 * from X-Priority and X-Mailer.
 */
#include "mime/HeaderSummary.h"

#include <gtest/gtest.h>

#include <string>

#include "mime/HeaderFields.h"

namespace mk::mime {
namespace {

TEST(HeaderFields, UnfoldAndFindIgnoringCase) {
    const std::string block =
        "Subject: Re:\r\n Hello\r\nfrom: a@b\r\nX-Long: one\r\n\ttwo\r\nTo: c@d";
    // Unfolding drops the CRLF and the single space or tab after it, so "Re:\r\n Hello" becomes
    // "Re:Hello" with no space between.
    EXPECT_EQ(UnfoldHeader(block), "Subject: Re:Hello\r\nfrom: a@b\r\nX-Long: onetwo\r\nTo: c@d");
    // FindHeaderField does not unfold: the value stops at the first CRLF, so the folded Subject
    // yields only "Re:". A last field without a trailing CRLF is still found.
    EXPECT_EQ(FindHeaderField(block, "Subject: "), "Re:");
    EXPECT_EQ(FindHeaderField(block, "From: "), "a@b");
    EXPECT_EQ(FindHeaderField(block, "To: "), "c@d");
    EXPECT_EQ(FindHeaderField(block, "Cc: "), "");
    // A name must start a line: "X-Subject:" is no Subject.
    EXPECT_EQ(FindHeaderField("X-Subject: no\r\n", "Subject: "), "");
}

TEST(SummarizeHeader, FieldsFoundDecodedAndNormalised) {
    const std::string block =
        "Date: Sat, 12 Dec 2026 10:00:00 +0900\r\n"
        "subject: =?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=\r\n"
        "From: =?iso-8859-1?Q?Ren=E9?= <r@example.org>\r\n"
        "To: a@example.org,\r\n b@example.org\r\n"
        "CC: c@example.org\r\n"
        "X-UIDL: 0123\r\n 456\r\n";
    // The Q word keeps its ISO-8859-1 byte, and the ISO-2022-JP word comes out as Shift_JIS.
    // Folded To and X-UIDL values join with no space. Priority 3 is the value when X-Priority is
    // absent.
    HeaderSummary expected;
    expected.subject = "\x83\x65\x83\x58\x83\x67";
    expected.from = "Ren\xE9 <r@example.org>";
    expected.to = "a@example.org,b@example.org";
    expected.date = "Sat, 12 Dec 2026 10:00:00 +0900";
    expected.cc = "c@example.org";
    expected.priority = 3;
    expected.xUidl = "0123456";
    EXPECT_EQ(SummarizeHeader(block), expected);

    EXPECT_EQ(SummarizeHeader("Subject: Re:\r\n Hello\r\n").subject, "Re:Hello");
    EXPECT_EQ(SummarizeHeader("Subject: Re:\r\n\tHello\r\n").subject, "Re:Hello");
    // An empty block yields a default-constructed summary.
    EXPECT_EQ(SummarizeHeader(""), HeaderSummary{});
}

TEST(SummarizeHeader, PriorityRuleDependsOnTheSendingMailer) {
    struct Row {
        const char* name;
        std::string header;
        int priority;
    };
    const std::string own = "X-Mailer: MossKit for Windows ver. 2.11\r\n";
    const std::string other = "X-Mailer: Some Mailer 5.0\r\n";
    // For other mailers, X-Priority 1 to 5 becomes n+5 (1 gives 6, 2 gives 7, 5 gives 10).
    // Anything else gives 3, including 0, 9 and a value with no number. When X-Mailer contains the
    // product word in any case, the number is kept as it is. An overflowing number saturates at
    // 2147483647.
    const Row rows[] = {
        {"no X-Priority is normal", other, 3},
        {"other mailer 1 becomes 6", other + "X-Priority: 1\r\n", 6},
        {"other mailer 5 becomes 10", other + "X-Priority: 5 (Lowest)\r\n", 10},
        {"other mailer 9 becomes 3", other + "X-Priority: 9\r\n", 3},
        {"other mailer 0 becomes 3", other + "X-Priority: 0\r\n", 3},
        {"no X-Mailer counts as another mailer", "X-Priority: 2\r\n", 7},
        {"own mailer keeps 1", own + "X-Priority: 1\r\n", 1},
        {"own mailer keeps any number", own + "X-Priority: 9\r\n", 9},
        {"product word found in any case", "x-mailer: MOSSKIT 1.0\r\nx-priority: 2\r\n", 2},
        {"no number counts as 0", other + "X-Priority: high\r\n", 3},
        {"huge numbers do not overflow", own + "X-Priority: 99999999999999999999\r\n", 2147483647},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SummarizeHeader(row.header).priority, row.priority);
    }
}

}  // namespace
}  // namespace mk::mime
