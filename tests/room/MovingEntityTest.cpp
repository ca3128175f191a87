/*
 * Tests CMovingEntity against a fake room and sprite. It covers the facing rule as a pure
 * function, loading pose bytes into one animator per motion, switching motions and refusing bad
 * loads without side effects. It also checks pose files whose offsets lie, moving by the sprite's
 * bounds, and finding furniture under a rectangle. Pose files come from PoseOf and CountingPiece,
 * and the sprite records each frame as a number one above its index.
 */
#include "room/MovingEntity.h"

#include <gtest/gtest.h>

#include "tests/room/EntityFakes.h"

namespace mk {
namespace {

using test::CountingPiece;
using test::PoseOf;

// Motions 1 to 4 face down, up, left and right, and both thresholds are 6. The cases show the
// rule: a target at least 6 ahead keeps the facing, one more than 6 to a side turns that way, and
// anything else turns round. For example, facing down with (4, 3): 3 is short of 6 and 4 is not
// over 6, so the result is 2.
TEST(MovingEntity, FacingRuleTable) {
    struct Case {
        const char* name;
        std::uint32_t current;
        int dx, dy;
        std::uint32_t want;
    };
    // Thresholds 6 and 6 throughout.
    const Case cases[] = {
        {"down: target 6 below keeps facing down", 1, 0, 6, 1},
        {"down: target 3 below and 4 right turns round", 1, 4, 3, 2},
        {"down: target 3 below and 10 right turns right", 1, 10, 3, 4},
        {"down: target 7 left turns left", 1, -7, 0, 3},
        {"down: target 6 left is within the threshold", 1, -6, 0, 2},
        {"down: far below and far right still keeps down", 1, 50, 50, 1},
        {"up: target 6 above keeps facing up", 2, 0, -6, 2},
        {"up: target 5 above turns round", 2, 0, -5, 1},
        {"up: target 7 right turns right", 2, 7, -5, 4},
        {"up: target straight left", 2, -20, 0, 3},
        {"left: target 6 left keeps facing left", 3, -6, 0, 3},
        {"left: dx 0 counts as left, within the threshold", 3, 0, 7, 1},
        {"left: target 7 above turns up", 3, -2, -7, 2},
        {"left: target 6 below turns round", 3, -2, 6, 4},
        {"right: target 6 right keeps facing right", 4, 6, 0, 4},
        {"right: target 7 below turns down", 4, 0, 7, 1},
        {"right: target 7 above turns up", 4, 5, -7, 2},
        {"right: nearly on the spot turns round", 4, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FacingByRule(c.current, c.dx, c.dy, 6, 6), c.want);
    }
}

// Each test gets a fresh room, a sprite whose top-left starts at (40, 50), and an entity that
// draws into that sprite.
struct MovingEntityTest : ::testing::Test {
    test::FakeRoom room;
    test::FakeSprite sprite{519, 40, 50};
    CMovingEntity entity{room, sprite};
};

TEST_F(MovingEntityTest, LoadingAPoseTakesItsMotionsAndShowsTheCurrentOne) {
    // Pieces of motions 4 and 2 only, a motion 7 that no walker uses, and a second motion 4
    // that replaces the first.
    const auto file = PoseOf({CountingPiece(4, 1), CountingPiece(2, 3, 1, 2), CountingPiece(7, 2),
                              CountingPiece(4, 5, 3, 4)});
    // Loading with reset true selects the lowest motion present, rewinds it and draws its first
    // frame. Motion 7 is loaded but lies outside 1 to 4, so no HasMotion check reports it.
    ASSERT_TRUE(entity.LoadPoseBytes(file, true).ok());
    EXPECT_FALSE(entity.HasMotion(1));
    EXPECT_TRUE(entity.HasMotion(2));
    EXPECT_FALSE(entity.HasMotion(3));
    EXPECT_TRUE(entity.HasMotion(4));
    EXPECT_EQ(entity.CurrentMotion(), 2u);           // the lowest present
    EXPECT_EQ(sprite.shown, (std::vector<int>{2}));  // motion 2's first frame (1)
    EXPECT_EQ(entity.FirstFrame(), 1u);
    EXPECT_EQ(entity.LastFrame(), 2u);

    entity.SelectMotion(1, false);  // absent: nothing changes
    entity.SelectMotion(9, false);
    EXPECT_EQ(entity.CurrentMotion(), 2u);

    // SelectMotion starts the new motion at the room's tick, so the tick is set first to make
    // StartTick checkable.
    room.ticks = 700;
    entity.SelectMotion(4, false);
    EXPECT_EQ(entity.CurrentMotion(), 4u);
    EXPECT_TRUE(entity.Current()->Playing());
    EXPECT_EQ(entity.Current()->StartTick(), 700u);
    EXPECT_EQ(entity.CurrentFrame(), 3u);  // from the later motion-4 piece
    EXPECT_EQ(sprite.shown.back(), 4);     // rewound and drawn

    // Loading without reset keeps a motion the new pose has, and falls back to the lowest
    // when it has not.
    ASSERT_TRUE(
        entity.LoadPoseBytes(PoseOf({CountingPiece(3, 1), CountingPiece(4, 2)}), false).ok());
    EXPECT_EQ(entity.CurrentMotion(), 4u);
    ASSERT_TRUE(
        entity.LoadPoseBytes(PoseOf({CountingPiece(3, 1), CountingPiece(1, 2)}), false).ok());
    // The new pose has no motion 4, so the lowest present, 1, is chosen.
    EXPECT_EQ(entity.CurrentMotion(), 1u);
}

// Selecting the motion already current leaves its frame alone. Switching with keep false rewinds
// the target motion. Switching with keep true returns to the frame it was left on, because each
// motion keeps its own animator.
TEST_F(MovingEntityTest, SwitchingMotionRewindsUnlessTheFrameIsKept) {
    ASSERT_TRUE(
        entity.LoadPoseBytes(PoseOf({CountingPiece(1, 4), CountingPiece(3, 4)}), true).ok());
    entity.SelectMotion(3, false);
    entity.AdvanceFrame();
    entity.AdvanceFrame();
    EXPECT_EQ(entity.CurrentFrame(), 2u);
    entity.SelectMotion(3, false);  // the same motion: not rewound
    EXPECT_EQ(entity.CurrentFrame(), 2u);
    entity.SelectMotion(1, false);
    entity.SelectMotion(3, true);  // back with its frame kept
    EXPECT_EQ(entity.CurrentFrame(), 2u);
    entity.SelectMotion(1, false);
    entity.SelectMotion(3, false);
    EXPECT_EQ(entity.CurrentFrame(), 0u);

    // Hold belongs to the entity rather than one motion. After six advances on four frames motion
    // 3 sits on its last frame, and motion 1 is found holding too.
    entity.SetHoldAtEnd(true);
    for (int i = 0; i < 6; ++i)
        entity.AdvanceFrame();
    EXPECT_EQ(entity.CurrentFrame(), entity.LastFrame());
    entity.SelectMotion(1, false);
    EXPECT_TRUE(entity.Current()->HoldAtEnd());  // every motion holds
    entity.Rewind();
    EXPECT_EQ(entity.CurrentFrame(), 0u);
}

// Each failing load is one of these: an empty path, a missing file, a pose whose only piece is
// motion 5, a pose with no pieces, or a file cut to 100 bytes, shorter than a header. After all of
// them the motion, range and drawn pictures are still those of the first load.
TEST_F(MovingEntityTest, AFailedLoadChangesNothing) {
    ASSERT_TRUE(entity.LoadPoseBytes(PoseOf({CountingPiece(2, 3)}), true).ok());
    const auto shown = sprite.shown;
    EXPECT_FALSE(entity.LoadPose("", true).ok());
    EXPECT_FALSE(entity.LoadPose("/nonexistent/folder/lpf001.pmo", true).ok());
    EXPECT_FALSE(entity.LoadPoseBytes(PoseOf({CountingPiece(5, 2)}), true).ok());
    EXPECT_FALSE(entity.LoadPoseBytes(PoseOf({}), true).ok());
    auto cut = PoseOf({CountingPiece(1, 2)});
    cut.resize(100);
    EXPECT_FALSE(entity.LoadPoseBytes(cut, true).ok());
    EXPECT_EQ(entity.CurrentMotion(), 2u);
    EXPECT_EQ(entity.LastFrame(), 2u);
    EXPECT_EQ(sprite.shown, shown);
}

// Loading into the entity keeps the pieces that read and drops the ones that do not. Each case
// corrupts one 32-bit field of a three-piece pose.
TEST_F(MovingEntityTest, APoseFileWhosePiecesLieGivesTheAnimationsThatRead) {
    const auto good = PoseOf({CountingPiece(1, 2), CountingPiece(2, 2), CountingPiece(3, 2)});
    // The piece offsets sit at 876, 880 and 884, so 880 holds the second piece's offset. Within a
    // piece, +4 is the picture count and +12 the last frame.
    const std::size_t second = test::U32At(good, 880);
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        std::vector<std::uint32_t> motions;
    };
    const Case cases[] = {
        {"second piece's last frame beyond its pictures", second + 12, 9, {1, 3}},
        {"second piece's picture count odd", second + 4, 3, {1, 3}},
        {"second piece's picture count beyond the file", second + 4, 4000, {1, 3}},
        {"second offset past the end", 880, 0xFFFFFF00, {1, 3}},
        {"second offset inside the table", 880, 10, {1, 3}},
        // The second piece then runs to the file's end and still reads.
        {"third offset before the second", 884, 900, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = good;
        test::PutU32At(file, c.at, c.value);
        test::FakeSprite s(519);
        CMovingEntity e(room, s);
        // Every load still succeeds. The case lists which of motions 1 to 4 survived.
        ASSERT_TRUE(e.LoadPoseBytes(file, true).ok());
        std::vector<std::uint32_t> motions;
        for (std::uint32_t m = 1; m <= 4; ++m)
            if (e.HasMotion(m))
                motions.push_back(m);
        EXPECT_EQ(motions, c.motions);
    }
    // Cut anywhere, the file never reads past its end (the sanitizer build checks).
    for (std::size_t n = 0; n < good.size(); n += 7) {
        test::FakeSprite s(519);
        CMovingEntity e(room, s);
        (void)e.LoadPoseBytes(std::span(good).first(n), true);
    }
}

// A 31 by 48 frame at (40, 50) gives bounds (40, 50, 71, 98). The centre uses integer halves: 40 +
// 15 = 55 and 50 + 24 = 74.
TEST_F(MovingEntityTest, MovesByItsSpriteAndCentres) {
    ASSERT_TRUE(entity.LoadPoseBytes(PoseOf({test::SizedPiece(1, 31, 48)}), true).ok());
    EXPECT_EQ(entity.Bounds(), (RoomRect{40, 50, 71, 98}));
    EXPECT_EQ(entity.Centre(), (RoomPoint{55, 74}));
    entity.MoveBy(-5, 2);
    EXPECT_EQ(entity.Bounds(), (RoomRect{35, 52, 66, 100}));
    // Moving the centre to (100, 100) sets the left edge to 100 - 15 = 85 and the top to 100 - 24
    // = 76. The size is unchanged.
    entity.MoveCentreTo(100, 100);
    EXPECT_EQ(entity.Bounds(), (RoomRect{85, 76, 116, 124}));
    EXPECT_EQ(entity.Centre(), (RoomPoint{100, 100}));

    // From (100, 100) facing down: a point 3 below and 10 right turns it right.
    EXPECT_EQ(entity.FacingToward(110, 103), 4u);
    entity.FaceToward(110, 103);
    EXPECT_EQ(entity.CurrentMotion(), 1u);  // the pose has no motion 4: stays
}

TEST_F(MovingEntityTest, ObstacleUnderARectangle) {
    // Furniture in room order: a mailbox overlapping the table, the table, the pets and
    // the toy, and a sign up on the wall where nothing stands.
    room.AddFixed(511, {100, 150, 150, 180});
    room.AddFixed(508, {140, 150, 200, 180});
    room.AddFixed(515, {220, 150, 240, 160});
    room.AddFixed(517, {220, 150, 240, 160});
    room.AddFixed(1000, {220, 150, 240, 160});
    room.AddFixed(504, {150, 40, 170, 70});
    struct Case {
        const char* name;
        bool facingAware;
        std::uint32_t motion;
        RoomRect r;
        std::int32_t want;
    };
    const Case cases[] = {
        {"on the table alone", false, 1, {170, 160, 190, 170}, 508},
        {"mailbox over table: first in order", false, 1, {142, 160, 148, 170}, 511},
        {"pets and toy are never obstacles", false, 1, {222, 152, 238, 158}, 0},
        {"off the floor nothing counts", false, 1, {150, 40, 170, 70}, 0},
        {"open floor", false, 1, {250, 200, 260, 210}, 0},
        {"facing down toward the table below", true, 1, {170, 140, 190, 152}, 508},
        {"facing down with the table behind", true, 1, {170, 175, 190, 190}, 0},
        {"facing up with the table behind", true, 2, {170, 175, 190, 190}, 508},
    };
    ASSERT_TRUE(
        entity.LoadPoseBytes(PoseOf({CountingPiece(1, 1), CountingPiece(2, 1)}), true).ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With facingAware the cases show an overlap counting only when the furniture lies the way
        // the current motion faces. The rectangle low on the table finds it facing up but not
        // facing down. Without facingAware, the first overlapping item in room order wins.
        entity.SelectMotion(c.motion, false);
        EXPECT_EQ(entity.ObstacleUnder(c.facingAware, c.r), c.want);
    }
}

}  // namespace
}  // namespace mk
