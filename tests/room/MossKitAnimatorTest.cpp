/*
 * Tests CMossKitAnimator by building one-piece pose files, parsing them and driving the animator
 * against a fake sprite that records each picture it is given. The table test rewinds, advances
 * six times and turns the recorded pictures back into frame indexes with Played. Each case then
 * lists the frames reached for a given range, step, direction and hold. The second test checks
 * that the animator keeps its own copy of the bytes and that Advance still moves on without a
 * sprite. It also checks that Rewind starts from the end the current direction plays from.
 */
#include "room/MossKitAnimator.h"

#include <gtest/gtest.h>

#include "tests/room/EntityFakes.h"

namespace mk {
namespace {

// The frames drawn after the rewind's own drawing.
std::vector<int> Played(const std::vector<int>& shown) {
    // The fake sprite records each frame as a number one above its index, so each entry is reduced
    // by one. Entry 0 is dropped because it is the picture Rewind drew.
    std::vector<int> frames;
    for (std::size_t i = 1; i < shown.size(); ++i)
        frames.push_back(shown[i] - 1);
    return frames;
}

// The step counts frames skipped, not frames moved. With step 1 on four frames the animator goes 0
// then 2, and the next move lands on 4, past the last. Without hold it restarts at the first frame
// (0, 2, 0, 2); with hold it stops on the last (0, 2, 3, 3).
TEST(MossKitAnimator, FramesPlayedByRangeStepDirectionAndHold) {
    struct Case {
        const char* name;
        int pictures;  // frames in the piece
        std::uint32_t first, last, step;
        bool reverse, hold;
        std::vector<int> played;  // six advances
    };
    const Case cases[] = {
        {"0 and 0 mean every frame", 4, 0, 0, 0, false, false, {0, 1, 2, 3, 0, 1}},
        {"a stored range loops", 5, 1, 3, 0, false, false, {1, 2, 3, 1, 2, 3}},
        {"hold stops on the last", 4, 0, 0, 0, false, true, {0, 1, 2, 3, 3, 3}},
        {"reverse loops from the last", 4, 0, 0, 0, true, false, {3, 2, 1, 0, 3, 2}},
        {"reverse hold stops on first", 4, 1, 3, 0, true, true, {3, 2, 1, 1, 1, 1}},
        {"step past the last: first", 4, 0, 0, 1, false, false, {0, 2, 0, 2, 0, 2}},
        {"step past the last, hold", 4, 0, 0, 1, false, true, {0, 2, 3, 3, 3, 3}},
        {"huge step cannot wrap", 4, 0, 0, 0xFFFFFFFF, false, false, {0, 0, 0, 0, 0, 0}},
        {"huge step reverse hold", 4, 0, 0, 0xFFFFFFFF, true, true, {3, 0, 0, 0, 0, 0}},
        // Stored the wrong way round, the range still plays in order and reaches its end.
        {"first after last", 5, 3, 1, 0, false, false, {1, 2, 3, 1, 2, 3}},
        {"one frame", 1, 0, 0, 0, false, false, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One piece of motion 1, holding the case's number of frames and the stored first and last
        // frame exactly as given, even when they are swapped.
        const auto file = test::PoseOf({test::CountingPiece(1, c.pictures, c.first, c.last)});
        auto pose = ParsePoseFile(file);
        ASSERT_TRUE(pose.ok()) << pose.error().Describe();
        CMossKitAnimator a(file, pose->pieces[0]);
        test::FakeSprite sprite(515);
        a.SetSprite(&sprite);
        a.SetFrameStep(c.step);
        a.SetReverse(c.reverse);
        a.SetHoldAtEnd(c.hold);
        // The first Advance draws the frame Rewind left before moving. That is why every expected
        // list opens with the rewind frame: the first frame going forward, the last in reverse.
        a.Rewind();
        for (int i = 0; i < 6; ++i)
            a.Advance();
        EXPECT_EQ(Played(sprite.shown), c.played);
        // Whatever the step, direction or swapped bounds, the current frame must end inside the
        // range.
        EXPECT_LE(a.FirstFrame(), a.CurrentFrame());
        EXPECT_LE(a.CurrentFrame(), a.LastFrame());
    }
}

TEST(MossKitAnimator, OwnsItsPicturesAndRewindsToTheEndItPlaysFrom) {
    auto file = test::PoseOf({test::CountingPiece(3, 3)});
    auto pose = ParsePoseFile(file);
    ASSERT_TRUE(pose.ok());
    CMossKitAnimator a(file, pose->pieces[0]);
    file.assign(file.size(), 0);  // the animator keeps its own copy
    EXPECT_EQ(a.Motion(), 3u);
    EXPECT_EQ(a.FrameCount(), 3u);

    a.Advance();  // no sprite yet: moves on, draws nothing
    test::FakeSprite sprite(515);
    a.SetSprite(&sprite);
    // The advance made without a sprite still moved from frame 0 to 1.
    EXPECT_EQ(a.CurrentFrame(), 1u);
    a.Advance();
    a.Rewind();
    EXPECT_EQ(a.CurrentFrame(), 0u);
    a.SetReverse(true);
    a.Rewind();
    EXPECT_EQ(a.CurrentFrame(), 2u);
    // Setting the sprite drew nothing. The advance drew frame 1 as 2, the forward rewind drew
    // frame 0 as 1, and the reverse rewind drew frame 2 as 3.
    EXPECT_EQ(sprite.shown, (std::vector<int>{2, 1, 3}));

    EXPECT_FALSE(a.Playing());
    a.Play(1234);
    EXPECT_TRUE(a.Playing());
    EXPECT_EQ(a.StartTick(), 1234u);
}

}  // namespace
}  // namespace mk
