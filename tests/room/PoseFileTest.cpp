/*
 * Tests the pose file format. WritePoseFile stores a piece count at 872 and a table of piece
 * offsets from 876. Each piece follows with its motion, picture count, first and last frame, then
 * its image and mask pairs. ParsePoseFile reads the pieces back, SourceOf rebuilds writer input
 * for a byte-identical round trip, and corrupted fields are refused.
 */
#include <gtest/gtest.h>

#include "room/PoseFile.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

// Frame i is drawn with seed i, so every frame's image differs.
PosePieceSource Piece(std::uint32_t motion, int frames, std::uint32_t first = 0,
                      std::uint32_t last = 0) {
    PosePieceSource p{motion, first, last, {}};
    for (int i = 0; i < frames; ++i)
        p.frames.push_back(test::TinyPair(i));
    return p;
}

TEST(PoseFile, PiecesFollowTheirOffsets) {
    const auto file = WritePoseFile(test::NamedHeader("walk"), {Piece(2, 4), Piece(4, 2, 1, 1)});
    EXPECT_EQ(test::U32At(file, 872), 2u);
    EXPECT_EQ(test::U32At(file, 876), 884u);  // the offset table ends at 884
    const std::size_t pair = test::TinyImage(2, 2).size() + test::TinyMask(2, 2).size();
    // Each piece has a 16-byte head before its pictures. The first piece's four pairs put the
    // second piece at 884 + 16 + 4 * pair.
    EXPECT_EQ(test::U32At(file, 880), 884 + 16 + 4 * pair);
    EXPECT_EQ(test::U32At(file, 884), 2u);  // first piece: motion
    EXPECT_EQ(test::U32At(file, 888), 8u);  // picture count, images plus masks

    auto pose = ParsePoseFile(file);
    ASSERT_TRUE(pose.ok()) << pose.error().Describe();
    ASSERT_EQ(pose->pieces.size(), 2u);
    EXPECT_EQ(pose->header.name, "walk");
    const PosePiece& walk = pose->pieces[0];
    EXPECT_EQ(walk.motion, 2u);
    EXPECT_EQ(walk.FrameCount(), 4u);
    EXPECT_EQ(walk.LastFrame(), 3u);  // first and last 0: every frame
    EXPECT_EQ(SliceOf(file, walk.Image(2)), test::TinyImage(2, 2, 2));
    EXPECT_EQ(SliceOf(file, walk.Mask(2)), test::TinyMask(2, 2));
    // A stored range of 1 to 1 makes frame 1 the last.
    EXPECT_EQ(pose->pieces[1].LastFrame(), 1u);

    std::vector<PosePieceSource> sources;
    for (const auto& p : pose->pieces)
        sources.push_back(SourceOf(file, p));
    // Rebuilding writer input from the parsed pieces and writing again reproduces the file
    // exactly.
    EXPECT_EQ(WritePoseFile(pose->header, sources), file);
}

TEST(PoseFile, MotionsComeFromThePiecesNumbersOneToFour) {
    auto pose = ParsePoseFile(WritePoseFile(test::NamedHeader("turn"),
                                            {Piece(4, 1), Piece(7, 1), Piece(2, 1), Piece(4, 2)}));
    ASSERT_TRUE(pose.ok());
    // Slot m - 1 holds the piece index for motion m. Motion 7 has no slot, and a repeated motion
    // keeps the later piece, here index 3.
    const PoseMotions motions = MotionsOf(pose->pieces);
    EXPECT_FALSE(motions.piece[0].has_value());
    EXPECT_EQ(motions.piece[1], 2u);
    EXPECT_FALSE(motions.piece[2].has_value());
    EXPECT_EQ(motions.piece[3], 3u);  // the later piece of motion 4
    EXPECT_EQ(motions.lowest, 2u);
    // With no pieces there is no lowest motion, so lowest is 0.
    EXPECT_EQ(MotionsOf({}).lowest, 0u);
}

TEST(PoseFile, OneAndNoPieces) {
    const auto one = WritePoseFile(test::NamedHeader("sit"), {Piece(1, 1)});
    // With one piece the table has a single entry, so that piece starts at 880.
    EXPECT_EQ(test::U32At(one, 876), 880u);
    ASSERT_TRUE(ParsePoseFile(one).ok());
    const auto none = WritePoseFile(test::NamedHeader("empty"), {});
    EXPECT_EQ(none.size(), 880u);
    auto parsed = ParsePoseFile(none);
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed->pieces.empty());
}

TEST(PoseFile, HostileOffsetsCountsAndFramesAreRefused) {
    const auto good = WritePoseFile(test::NamedHeader("walk"), {Piece(2, 2), Piece(4, 2)});
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    // Each case changes one 32-bit field of a file whose two pieces hold two frames each, so valid
    // frame indexes are only 0 and 1. Offsets must lie after the table, rise strictly and stay
    // inside the file. A picture count must be even and non-zero.
    const Case cases[] = {
        {"huge piece count", 872, 0x40000000},
        {"offset inside the table", 876, 878},
        {"offsets out of order", 880, 884},
        {"offset past the end", 880, 0xFFFFFFF0},
        {"odd picture count", 888, 3},
        {"no pictures", 888, 0},
        {"first frame beyond the pictures", 892, 2},
        {"last frame beyond the pictures", 896, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = good;
        test::PutU32At(bad, c.at, c.value);
        EXPECT_FALSE(ParsePoseFile(bad).ok());
    }
    // Dropping the final byte leaves the last mask short, and the parse fails.
    EXPECT_FALSE(ParsePoseFile(std::span(good).first(good.size() - 1)).ok());
}

}  // namespace
}  // namespace mk
