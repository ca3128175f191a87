/*
 * Checks the snack rules on their own, apart from the shelf and room: how fresh a snack is at a
 * given moment, which snack types name a special pet pose, and what serving one portion does to a
 * snack package, whether given as a file or as bytes. The serving tests write a real package into
 * a temporary folder, serve from it, and then compare the bytes or the parsed body on disk with
 * what they expect.
 */
#include <gtest/gtest.h>

#include "room/PackageFile.h"
#include "room/Snack.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

// Builds a full time down to the second, because the freshness boundaries below are one second
// apart.
SystemTime At(int year, int month, int day, int hour, int minute, int second) {
    SystemTime t;
    t.year = static_cast<std::uint16_t>(year);
    t.month = static_cast<std::uint16_t>(month);
    t.day = static_cast<std::uint16_t>(day);
    t.hour = static_cast<std::uint16_t>(hour);
    t.minute = static_cast<std::uint16_t>(minute);
    t.second = static_cast<std::uint16_t>(second);
    return t;
}

TEST(SnackFreshness, ThreeDaySnackAcrossItsLife) {
    COyatsu snack;
    snack.shelfLifeDays = 3;
    // Opened at noon on the 30th of December, so the two-day and three-day marks fall in the next
    // year, and the age has to be counted across the year boundary.
    snack.opened = {2026, 12, 30, 12, 0, 0, 3};  // two days later the year has turned
    struct Case {
        const char* name;
        SystemTime now;
        Freshness expected;
    };
    // For this three-day snack, the first two days (exact end included) are fresh, the third day
    // (exact end included) is getting old, and anything later is spoiled. A moment before the
    // opening date also counts as spoiled.
    const Case cases[] = {
        {"just opened", At(2026, 12, 30, 12, 0, 0), Freshness::Fresh},
        {"exactly two days", At(2027, 1, 1, 12, 0, 0), Freshness::Fresh},
        {"two days and a second", At(2027, 1, 1, 12, 0, 1), Freshness::GettingOld},
        {"exactly three days", At(2027, 1, 2, 12, 0, 0), Freshness::GettingOld},
        {"three days and a second", At(2027, 1, 2, 12, 0, 1), Freshness::Spoiled},
        {"a second before opening", At(2026, 12, 30, 11, 59, 59), Freshness::Spoiled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SnackFreshness(snack, c.now), c.expected);
    }
}

// Three cases are fresh or spoiled whatever the current time. An unset opening date leaves a snack
// fresh. The kNeverSpoils shelf life keeps a snack fresh even decades on. A date that cannot
// exist, with month 13 and day 40, is treated as spoiled.
TEST(SnackFreshness, UnopenedEverlastingAndDamagedDates) {
    const SystemTime now = At(2030, 1, 1, 0, 0, 0);
    COyatsu unopened;
    unopened.shelfLifeDays = 1;
    EXPECT_EQ(SnackFreshness(unopened, now), Freshness::Fresh);
    COyatsu everlasting;
    everlasting.shelfLifeDays = kNeverSpoils;
    everlasting.opened = {1999, 1, 1, 0, 0, 0, 5};
    EXPECT_EQ(SnackFreshness(everlasting, now), Freshness::Fresh);
    COyatsu damaged;
    damaged.shelfLifeDays = 3;
    damaged.opened = {2029, 13, 40, 0, 0, 0, 0};
    EXPECT_EQ(SnackFreshness(damaged, now), Freshness::Spoiled);
}

// Only types 101 to 131 give a pose, and it is the type minus 100. Both ends of that range and the
// values just outside it are checked.
TEST(SnackSpecialPose, OnlyTypesThatNameAPetPose) {
    EXPECT_EQ(SnackSpecialPose(100), std::nullopt);
    EXPECT_EQ(SnackSpecialPose(101), 1);
    EXPECT_EQ(SnackSpecialPose(131), 31);
    EXPECT_EQ(SnackSpecialPose(132), std::nullopt);
    EXPECT_EQ(SnackSpecialPose(255), std::nullopt);
}

class ServePortionTest : public ::testing::Test {
  protected:
    // Writes a one-snack package named "Pie" with a three-day shelf life, and returns its path for
    // the serving calls.
    std::filesystem::path Snack(std::uint16_t portions, SnackDate opened = {}) {
        COyatsu s;
        s.portionsLeft = portions;
        s.shelfLifeDays = 3;
        s.opened = opened;
        const auto path = folder.path() / "snack.pac";
        test::WriteBytes(path, WriteSnackPackage(test::NamedHeader("Pie"), s, test::TinyPair()));
        return path;
    }
    // Parses the file as it now is on disk. A parse error fails the test and yields an empty
    // snack.
    static COyatsu Read(const std::filesystem::path& path) {
        auto s = ParseSnackBody(test::ReadBytes(path));
        EXPECT_TRUE(s.ok());
        return s.ok() ? *s : COyatsu{};
    }
    test::TempFolder folder;
    SystemTime now = At(2026, 12, 13, 6, 30, 0);
};

// The last portion is served and the opening date is set to the serving time. After that, nothing
// is left, and a later serving does not change a single byte of the file.
TEST_F(ServePortionTest, LastPortionThenNothing) {
    const auto path = Snack(1);
    auto first = ServePortionOfFile(path.string(), now);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->outcome, ServeOutcome::Served);
    EXPECT_EQ(first->portionsLeft, 0);
    EXPECT_EQ(Read(path).opened, (SnackDate{2026, 12, 13, 6, 30, 0, 0}));
    const auto before = test::ReadBytes(path);
    auto second = ServePortionOfFile(path.string(), At(2026, 12, 14, 0, 0, 0));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->outcome, ServeOutcome::NoneLeft);
    EXPECT_EQ(test::ReadBytes(path), before);
}

// Three servings an hour apart, starting at hour 6, all succeed without lowering the unlimited
// count.
TEST_F(ServePortionTest, UnlimitedSnackKeepsItsCountAndItsFirstDate) {
    const auto path = Snack(kUnlimitedPortions);
    for (int i = 0; i < 3; ++i) {
        SystemTime later = now;
        later.hour = static_cast<std::uint16_t>(6 + i);
        auto r = ServePortionOfFile(path.string(), later);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->outcome, ServeOutcome::Served);
        EXPECT_EQ(r->portionsLeft, kUnlimitedPortions);
    }
    const COyatsu s = Read(path);
    EXPECT_EQ(s.portionsLeft, kUnlimitedPortions);
    EXPECT_EQ(s.opened.hour, 6);  // the first serving's time stays
}

// Removing every write bit makes the file read-only, and it stays byte-for-byte the same. Two byte
// inputs are rejected with an error rather than a serving outcome: a room package, because it is
// not a snack, and a snack cut off after 900 bytes.
TEST_F(ServePortionTest, ReadOnlyOrForeignFilesAreLeftAlone) {
    const auto path = Snack(5);
    const auto before = test::ReadBytes(path);
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
    auto r = ServePortionOfFile(path.string(), now);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->outcome, ServeOutcome::ReadOnly);
    EXPECT_EQ(test::ReadBytes(path), before);

    auto room = WriteRoomPackage(test::NamedHeader("Den"), {}, {});
    EXPECT_FALSE(ServePortion(room, now).ok());
    std::vector<std::uint8_t> cut(before.begin(), before.begin() + 900);
    EXPECT_FALSE(ServePortion(cut, now).ok());
}

}  // namespace
}  // namespace mk
