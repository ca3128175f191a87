// Date keys: both Internet date forms, month-name normalisation, and what counts as no
// date; and the message ids made from the clock.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/Random.h"
#include "store/MessageId.h"
#include "store/TocDates.h"

namespace mk {
namespace {

TEST(TocDates, BothFormsAndTheirVariantsReadAsTheSameInstant) {
    const std::int64_t reference = TocDateValue("Sun, 5 Mar 2000 09:05:03");
    ASSERT_GT(reference, 0);
    const char* const same[] = {
        "Sun, 05-Mar-00 09:05:03",         // two-digit year 00 is 2000
        "Sun, 5 Mar 2000 09:05:03 +0900",  // zone ignored
        "Sun, 5 Mar 2000 09:05:03 (JST)",
        "5 Mar 2000 09:05:03",  // no day name
        "Sun,5 MAR 2000 9:5:3",
        "Sunday, 5 March 2000 09:05:03",  // full month name, normalised
    };
    for (const char* text : same) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TocDateValue(text), reference);
    }
}

TEST(TocDates, UnreadableOrImpossibleDatesCountAsZero) {
    const char* const bad[] = {
        "",
        "yesterday",
        "Sun, 31 Apr 2000 09:05:03",
        "Sun, 29 Feb 1900 09:05:03",  // 1900 was not a leap year
        "Sun, 5 Mar 2000 24:00:00",
        "Sun, 5 Mar 2000",
        "Sun 5 Mar 2000 09:05:03",  // a day name needs its comma
        "Sun, 5 Mrz 2000 09:05:03",
        "Sun, 5 Mar 20000 09:05:03",
        "Sun, 5 Mar 2000 09:05:03x",
        "Sun, 05-Mar 2000 09:05:03",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TocDateValue(text), 0);
    }
    struct Year {
        const char* text;
        const char* same;
    };
    const Year years[] = {
        {"Sat, 01-Jan-49 10:00:00", "Sat, 1 Jan 2049 10:00:00"},
        {"Sat, 01-Jan-50 10:00:00", "Sat, 1 Jan 1950 10:00:00"},
        {"Sat, 1 Jan 99 10:00:00", "Sat, 1 Jan 1999 10:00:00"},
        {"Sat, 1 Jan 100 10:00:00", "Sat, 1 Jan 2000 10:00:00"},  // three digits: 1900 +
    };
    for (const Year& y : years) {
        SCOPED_TRACE(y.text);
        EXPECT_EQ(TocDateValue(y.text), TocDateValue(y.same));
    }
    // Four digits are taken as written.
    EXPECT_LT(TocDateValue("Sat, 1 Jan 0049 10:00:00"), TocDateValue("Sat, 1 Jan 1949 10:00:00"));
}

TEST(TocDates, ValuesOrderAsTime) {
    const char* const ascending[] = {
        "Fri, 31 Dec 1999 23:59:59", "Sat, 1 Jan 2000 00:00:00", "Tue, 29 Feb 2000 12:00:00",
        "Wed, 1 Mar 2000 00:00:00",  "Sun, 5 Mar 2000 09:05:03", "Sun, 5 Mar 2000 09:05:04",
    };
    for (std::size_t i = 1; i < std::size(ascending); ++i) {
        SCOPED_TRACE(ascending[i]);
        EXPECT_LT(TocDateValue(ascending[i - 1]), TocDateValue(ascending[i]));
    }
}

TEST(TocDates, NormalizeReplacesOnlyTheFirstMonthFound) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"5 March 2000", "5 Mar 2000"},
        {"March March ", "Mar March "},                          // first occurrence only
        {"5 June and 6 January ", "5 June and 6 Jan "},          // January is tried first
        {"5 May 2000, 6 June 2000", "5 May 2000, 6 June 2000"},  // May found, nothing changes
        {"5 march 2000", "5 march 2000"},                        // names match as written
        {"5 Marchx 2000", "5 Marchx 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        NormalizeMonthNames(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(MessageId, SecondsFollowTheTruncatedFactorsNotExactDivision) {
    // 2000-03-05 09:05:03 as a file time; exact seconds modulo 2^32 would be 4006786111.
    EXPECT_EQ(MessageIdSeconds(125967207030000000ull), 4006786107u);
    EXPECT_EQ(MessageIdSeconds(0x00000000FFFFFFFFull), 429u);
    EXPECT_EQ(MessageIdSeconds(0x0000000100000000ull), 429u);
    EXPECT_EQ(MessageIdSeconds(0xFFFFFFFF00000000ull), 2133436527u);  // sum wraps
}

TEST(MessageId, FormatIsOctalPointBaseFour) {
    EXPECT_EQ(FormatMessageId(4006786107u, 0), "35664532073.0");
    EXPECT_EQ(FormatMessageId(8, 65535), "10.33333333");
    EXPECT_EQ(FormatMessageId(0, 65536 + 6), "0.12");
    EXPECT_EQ(FormatMessageId(0xFFFFFFFFu, 4), "37777777777.10");
}

TEST(MessageId, NewIdsAvoidTakenOnesEvenWhenASecondIsFull) {
    Random random(1);
    const std::uint64_t time = 125967207030000000ull;
    std::set<std::string> taken;
    for (int i = 0; i < 2000; ++i) {
        const std::string id = MakeMessageId(
            time, random, [&](std::string_view id) { return taken.count(std::string(id)) != 0; });
        ASSERT_TRUE(taken.insert(id).second) << id;
        ASSERT_EQ(id.rfind("35664532073.", 0), 0u) << id;
    }
    // Every draw of that second in use: the id moves on to the next second.
    const std::string next = MakeMessageId(
        time, random, [](std::string_view id) { return id.rfind("35664532073.", 0) == 0; });
    EXPECT_EQ(next.rfind("35664532074.", 0), 0u) << next;
}

TEST(MessageId, GeneratorsSeededApartDrawApart) {
    // Two runs in the same second must not repeat each other's ids.
    Random a = Random::FromEntropy();
    Random b = Random::FromEntropy();
    int same = 0;
    for (int i = 0; i < 8; ++i)
        same += FormatMessageId(1, a.Next31()) == FormatMessageId(1, b.Next31());
    EXPECT_LT(same, 8);
}

}  // namespace
}  // namespace mk
