/*
 * Writes an extra-guest package from a Bird description and parses it back, checking field offsets
 * in the bytes and exact round trips. Path points are stored only for motion type
 * kMotionFollowsPath; another motion keeps the stored path count but writes no points. Counts
 * reaching beyond the file, a truncated file and an empty one are refused.
 */
#include <gtest/gtest.h>

#include "room/ExtraGuest.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

ExtraGuest Bird(std::uint32_t motion) {
    ExtraGuest g;
    g.name = "Bird";
    g.kindCode = 0x42495244;  // "BIRD"
    g.guestClass = -1;
    g.durationMs = 8000;
    g.motionType = motion;
    g.x = 10;
    g.y = 20;
    // Each point has five values and takes 20 bytes in the file, as the offsets below reckon.
    g.path = {{0, 1, 2, 16, 16}, {0, 3, 4, 16, 16}, {0, 5, 6, 20, 20}, {0, 7, 8, 24, 24}};
    g.pathCount = 4;
    return g;
}

TEST(ExtraGuestPackage, PathOnlyForMotionFour) {
    const auto file =
        WriteExtraGuest(Bird(kMotionFollowsPath), {test::TinyPair(0), test::TinyPair(1)});
    EXPECT_EQ(file[0], 4);
    EXPECT_EQ(test::U32At(file, 5), 0x42495244u);
    EXPECT_EQ(test::U32At(file, 9), static_cast<std::uint32_t>(-1));
    // A 5-byte lead, then 32-bit fields, so the fourteenth field, the path count, sits at 5 + 13 *
    // 4 = 57.
    EXPECT_EQ(test::U32At(file, 5 + 13 * 4), 4u);               // path count
    // 5 + 56 + 80 + 4 = 145: past the fourteen fields, the four 20-byte points and one more 32-bit
    // field.
    EXPECT_EQ(test::U32At(file, 5 + 14 * 4 + 4 * 20 + 4), 4u);  // picture count after the path
    auto g = ParseExtraGuest(file);
    ASSERT_TRUE(g.ok()) << g.error().Describe();
    EXPECT_EQ(g->path.size(), 4u);
    EXPECT_EQ(g->path[3].width, 24u);
    EXPECT_EQ(g->FrameCount(), 2u);
    // PairsOf recovers the picture bytes from the file, so rewriting gives identical bytes.
    EXPECT_EQ(WriteExtraGuest(*g, PairsOf(file, g->pictures)), file);

    // Another motion type keeps the stored count but has no path points in the file.
    const auto still = WriteExtraGuest(Bird(1), {test::TinyPair()});
    auto s = ParseExtraGuest(still);
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(s->path.empty());
    EXPECT_EQ(s->pathCount, 4u);
    EXPECT_EQ(WriteExtraGuest(*s, PairsOf(still, s->pictures)), still);
}

TEST(ExtraGuestPackage, CountsBeyondTheFileAreRefused) {
    auto file = WriteExtraGuest(Bird(kMotionFollowsPath), {test::TinyPair()});
    auto hugePath = file;
    // This many path points would need far more bytes than the file holds.
    test::PutU32At(hugePath, 5 + 13 * 4, 0x10000000);
    EXPECT_FALSE(ParseExtraGuest(hugePath).ok());
    auto hugePictures = file;
    test::PutU32At(hugePictures, 5 + 14 * 4 + 4 * 20 + 4, 0x7FFFFFFE);
    EXPECT_FALSE(ParseExtraGuest(hugePictures).ok());
    EXPECT_FALSE(ParseExtraGuest(std::span(file).first(file.size() - 1)).ok());
    EXPECT_FALSE(ParseExtraGuest({}).ok());
}

}  // namespace
}  // namespace mk
