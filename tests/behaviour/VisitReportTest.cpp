/*
 * Checks the text of a visit report: a date line, snack or out line, wash, blow and stroke degree
 * lines, a drawn remark, a treasure line and the guest's signature, in English, Japanese and
 * German layouts. ReportStrings supplies numbered interface strings, and Phrases builds a real
 * phrase table whose lookups give "d<i>" degree words and "R<key>" remarks. A probe Random with
 * the report's seed predicts the wash word and remark. RemarkRange and DegreeIndex are also
 * checked on their own against tables of counts.
 */
#include "behaviour/VisitReport.h"

#include <gtest/gtest.h>

#include "LetterTestStrings.h"
#include "app/PhraseTable.h"

namespace mk {
namespace {

// A fixed seed, replayed by the probes to predict the report's draws.
constexpr std::uint32_t kSeed = 11;

std::map<std::uint32_t, std::string> ReportStrings() {
    // Some strings end in \r\n, some in \r and some in \n, yet every expected report line ends in
    // \r\n, so the report writer must normalise line endings.
    std::map<std::uint32_t, std::string> s = {
        {6601, "/"},
        {6602, ":"},
        {6603, " Visit to "},
        {6604, "'s home.\r\n"},
        {6605, "Their pet "},
        {6606, " was out.\n"},
        {6607, " was served.\r"},
        {6614, " wash.\r"},
        {6615, "Blows: "},
        {6617, "Strokes: "},
        {6619, "Found "},
        {6620, "!\r"},
    };
    // There are six wash words, W0 to W5, at 6608 to 6613; the report picks one with Next31() % 6.
    for (std::uint32_t i = 0; i < 6; ++i)
        s[6608 + i] = "W" + std::to_string(i);
    const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                            "July",    "August",   "September", "October", "November", "December"};
    // Month names are at 9060 to 9071 in calendar order.
    for (std::uint32_t i = 0; i < 12; ++i)
        s[9060 + i] = months[i];
    return s;
}

// Degree words "d0" to "d8" and every remark "R<key>", through a real phrase table.
PhraseByKey Phrases() {
    std::map<std::uint32_t, std::string> phrases;
    // The degree words d0 to d8 sit at keys 347 to 355, and a remark key k reads back as "Rk".
    for (std::uint32_t i = 0; i < 9; ++i)
        phrases[347 + i] = "d" + std::to_string(i);
    for (std::uint32_t key = 1000; key <= 1443; ++key)
        phrases[key] = "R" + std::to_string(key);
    auto table = WritePhraseTable(phrases);
    EXPECT_TRUE(table.ok());
    // Lookups use code page 1252. A table that failed to build is flagged by EXPECT_TRUE, but is
    // still dereferenced.
    return [table = *table](std::uint32_t key) { return LookupPhrase(table, key, 1252); };
}

ReportSetting Setting(int lang) {
    ReportSetting s;
    s.interfaceLang = lang;
    s.strings = test::Strings(ReportStrings());
    s.phrase = Phrases();
    s.treasureName = [](std::int32_t number) -> std::optional<std::string> {
        if (number == 3)
            return "Gem";
        return std::nullopt;
    };
    s.host.SetOwnerName("Ann");
    s.host.SetPetName("Moss");
    // Today's month 12 and day 13 become "December 13", "12/13" or "13. December" depending on the
    // language.
    s.today = {2026, 12, 0, 13, 9, 0, 0, 0};
    return s;
}

VisitFacts Visit() {
    // The guest Rex holds treasure 3, which the catalogue names Gem. The visit had snack Cake, 1
    // wash, 5 strokes and 2 blows.
    VisitFacts v;
    v.guest.SetPetName("Rex");
    v.guest.SetTreasure(3);
    v.snackName = "Cake";
    v.washes = 1;
    v.strokes = 5;
    v.blows = 2;
    return v;
}

TEST(VisitReport, EnglishReportLineByLine) {
    Random rng(kSeed), probe(kSeed);
    // The probe draws in the report's order, first the wash word and then the remark. 5 strokes
    // with 2 blows give the remark range 1016 to 1023, and both counts give degree d1.
    const std::string wash = "W" + std::to_string(probe.Next31() % 6);
    const std::string remark = "R" + std::to_string(probe.Range(1016, 1023));
    EXPECT_EQ(WriteVisitReport(Visit(), Setting(1033), rng),
              "December 13: Visit to Ann's home.\r\n"
              "Their pet Moss\r\n"
              "Cake was served.\r\n" +
                  wash +
                  " wash.\r\n"
                  "Blows: d1\r\n"
                  "Strokes: d1\r\n" +
                  remark +
                  "\r\n"
                  "\r\n"
                  "Found Gem!\r\n"
                  "\r\n"
                  "----------\r\n"
                  "Rex\r\n");
}

TEST(VisitReport, JapaneseAndGermanDateAndCountLines) {
    // The escape is split because "\x1BF80" would be read as one longer hex escape.
    const std::string M =
        "\x1B"
        "F80";
    VisitFacts visit = Visit();
    visit.snackName.clear();
    visit.washes = 0;
    visit.guest.SetTreasure(0);
    visit.visitLang = 1041;
    ReportSetting japanese = Setting(1041);
    japanese.host.SetOutFlag(1);
    Random rng(kSeed), probe(kSeed);
    const std::string remark = "R" + std::to_string(probe.Range(1016, 1023));
    // In the Japanese layout, each line starts with M and the degree word comes before its label.
    // Because the snack, wash and treasure are absent, their lines are left out, and the out flag
    // brings the "was out" line.
    EXPECT_EQ(WriteVisitReport(visit, japanese, rng),
              M + "12/13:" + M + " Visit to Ann's home.\r\n" +  //
                  M + "Moss was out.\r\n" +                     //
                  M + "d1Blows: " + M + "d1Strokes: " + M + remark +
                  "\r\n"
                  "\r\n"
                  "----------\r\n" +
                  M + "Rex\r\n");

    ReportSetting german = Setting(1031);
    visit.blows = visit.strokes = 0;
    visit.visitLang = 1033;
    Random other(kSeed), otherProbe(kSeed);
    // With zero blows and strokes there are no count lines, and the remark comes from the 1201 to
    // 1262 range.
    const std::string even = "R" + std::to_string(otherProbe.Range(1201, 1262));
    EXPECT_EQ(WriteVisitReport(visit, german, other),
              "13. December: Visit to Ann's home.\r\n"
              "MossTheir pet " +
                  even +
                  "\r\n"
                  "\r\n"
                  "----------\r\n"
                  "Rex\r\n");
}

TEST(VisitReport, RemarkOnlyWithinTheRangesAndTreasureOnlyWhenNamed) {
    VisitFacts visit = Visit();
    visit.strokes = 30;
    visit.blows = 0;
    visit.guest.SetTreasure(4);  // not in the catalogue
    Random rng(kSeed);
    const std::string report = WriteVisitReport(visit, Setting(1033), rng);
    // 30 strokes fall outside every remark range, and treasure 4 has no name, so neither a remark
    // nor a Found line appears. Counts of 24 and above give d8, and a zero count leaves out its
    // line.
    EXPECT_EQ(report.find("\r\nR1"), std::string::npos) << report;
    EXPECT_EQ(report.find("Found"), std::string::npos);
    EXPECT_NE(report.find("Strokes: d8\r\n"), std::string::npos);
    EXPECT_EQ(report.find("Blows"), std::string::npos);

    // No catalogue at all.
    ReportSetting none = Setting(1033);
    // A null catalogue also leaves out the Found line.
    none.treasureName = nullptr;
    visit.guest.SetTreasure(3);
    Random again(kSeed);
    EXPECT_EQ(WriteVisitReport(visit, none, again).find("Found"), std::string::npos);
}

TEST(VisitReport, RemarkKeyRanges) {
    struct Case {
        std::uint32_t strokes, blows;
        std::optional<KeyRange> range;
    };
    // Equal counts give 1201 to 1262. Strokes alone use eight-key blocks from 1000 (1 gives 1000,
    // 8 gives 1056), except 9, whose block has nine keys (1064 to 1072). Blows alone start at 1300
    // (9 gives 1364). Above 25 strokes or 18 blows there is no range.
    const Case cases[] = {
        {0, 0, KeyRange{1201, 1262}},  {7, 7, KeyRange{1201, 1262}},  {1, 0, KeyRange{1000, 1007}},
        {5, 2, KeyRange{1016, 1023}},  {8, 0, KeyRange{1056, 1063}},  {9, 0, KeyRange{1064, 1072}},
        {10, 0, KeyRange{1073, 1080}}, {25, 0, KeyRange{1193, 1200}}, {26, 0, std::nullopt},
        {30, 0, std::nullopt},         {0, 1, KeyRange{1300, 1307}},  {0, 9, KeyRange{1364, 1371}},
        {2, 20, KeyRange{1436, 1443}}, {0, 19, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strokes << " strokes, " << c.blows << " blows");
        const auto range = RemarkRange(c.strokes, c.blows);
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_EQ(*range, *c.range);
        }
    }
}

TEST(VisitReport, DegreeIndexByCount) {
    // A count of 1 gives 0; after that each three counts move up one step (2 to 5 give 1, 6 to 8
    // give 2), and everything from 24 up gives 8.
    const std::pair<std::uint32_t, int> cases[] = {
        {1, 0},  {2, 1},  {5, 1},  {6, 2},  {8, 2},  {9, 3},  {11, 3}, {12, 4},     {14, 4},
        {15, 5}, {17, 5}, {18, 6}, {20, 6}, {21, 7}, {23, 7}, {24, 8}, {100000, 8},
    };
    for (const auto& [count, index] : cases)
        EXPECT_EQ(DegreeIndex(count), index) << count;
}

}  // namespace
}  // namespace mk
