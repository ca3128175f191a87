/*
 * Tests PackageHeader. WritePackageHeader places fields at fixed offsets and keeps any fill bytes
 * it was given, and ParsePackageHeader reads them back unchanged. RegionAllows decides by package
 * number and system language. AcceptName strips a name's tag only when the interface language fits
 * it, and AcceptPackage applies both checks.
 */
#include <gtest/gtest.h>

#include "room/PackageHeader.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

TEST(PackageHeader, FieldsSitAtTheirOffsetsAndTheRestIsKept) {
    PackageHeader h = test::NamedHeader("Den", 20001);
    h.valueA = 0xA;
    h.valueG = 0x6;
    h.info = "cosy";
    h.kind = 1;
    h.fill[40] = 0x77;   // padding after the name
    h.fill[870] = 0x55;  // reserved tail
    const auto bytes = WritePackageHeader(h);
    std::vector<std::uint8_t> v(bytes.begin(), bytes.end());
    EXPECT_EQ(test::U32At(v, 0), 0xAu);
    EXPECT_EQ(test::U32At(v, 12), 20001u);
    // Strings are a length byte followed by the characters: "Den" gives 3 at 32 and 'D' at 33, and
    // "cosy" gives 4 at 544.
    EXPECT_EQ(v[32], 3);
    EXPECT_EQ(v[33], 'D');
    EXPECT_EQ(v[288], 0);
    EXPECT_EQ(v[544], 4);
    EXPECT_EQ(test::U32At(v, 800), 6u);
    EXPECT_EQ(test::U32At(v, 808), 1u);
    // A byte placed in the fill survives writing.
    EXPECT_EQ(v[40], 0x77);

    auto back = ParsePackageHeader(v);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->name, "Den");
    EXPECT_EQ(back->info, "cosy");
    EXPECT_EQ(WritePackageHeader(*back), bytes);
    // What a source folder must carry besides the fields: just the two stray bytes.
    const auto beyond = HeaderFillBeyondFields(*back);
    int nonZero = 0;
    for (auto b : beyond)
        nonZero += b != 0;
    EXPECT_EQ(nonZero, 2);

    // One byte short of a full header does not parse.
    EXPECT_FALSE(ParsePackageHeader(std::span(v).first(879)).ok());
}

TEST(PackageHeader, RegionFollowsTheSystemLanguage) {
    struct Case {
        std::uint32_t number;
        int systemLang;
        bool allowed;
    };
    // Some number ranges pass only under certain languages. 25000, 9999 and 50000 pass under each
    // language tried.
    const Case cases[] = {
        {15000, 1033, false}, {15000, 1041, true}, {35000, 1031, true},
        {35000, 1041, false}, {45000, 1028, true}, {45000, 2052, false},
        {25000, 1033, true},  {9999, 2052, true},  {50000, 1033, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " on " + std::to_string(c.systemLang));
        EXPECT_EQ(RegionAllows(c.number, c.systemLang), c.allowed);
    }
}

// A name opening with escape, 'F' and two digits is tagged. AcceptName returns the rest of the
// name if the interface language allows that tag and nothing otherwise. An untagged name passes
// unchanged.
TEST(PackageHeader, TaggedNamesShowWithoutTheTagOnlyWhereTheTagFits) {
    const std::string esc =
        "\x1b"
        "F";
    struct Case {
        std::string name;
        int interfaceLang;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {esc + "80Kaki", 1041, "Kaki"},
        {esc + "80Kaki", 1033, std::nullopt},
        {esc + "80Kaki", 1031, std::nullopt},
        {esc + "00Plum", 1033, "Plum"},
        {esc + "00Plum", 1041, std::nullopt},
        {esc + "88Lychee", 1028, "Lychee"},
        {esc + "88Lychee", 1041, std::nullopt},
        {esc + "00Plum", 2052, std::nullopt},  // any other interface refuses every tag
        {"Plain", 2052, "Plain"},
        {esc + "8", 1041, std::nullopt},  // too short to hold a tag
        {esc + "86Tea", 1033, "Tea"},     // a tag no language refuses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(1) + " on " + std::to_string(c.interfaceLang));
        EXPECT_EQ(AcceptName(c.name, c.interfaceLang), c.shown);
    }

    PackageHeader h = test::NamedHeader(esc + "80Kaki", 15000);
    EXPECT_FALSE(AcceptPackage(h, {1033, 1041}).ok());  // region refuses first
    EXPECT_TRUE(AcceptPackage(h, {1041, 1041}).ok());
    // Acceptance also rewrites the header's name to its shown form.
    EXPECT_EQ(h.name, "Kaki");
}

}  // namespace
}  // namespace mk
