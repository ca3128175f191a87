/*
 * Tests CLife against FakeRoom: its sprite, footprint and facing thresholds, poses loaded from
 * bytes or looked up in a UPlugin registry, and the obstacle check for a step. Walk builds one
 * room holding the room's picture, the door, a table, the toy and the guest. It places the pet's
 * feet on a given rectangle and asks ObstacleOnStep for the key of whatever blocks, or 0. Depth
 * cases compare the feet with the widened table; facing-aware cases use motions 1 to 4, whose
 * names say down, up, left and right.
 */
#include "room/Life.h"

#include <gtest/gtest.h>

#include "tests/room/EntityFakes.h"

namespace mk {
namespace {

// The pet's pictures are 32 x 48, so at (100, 100) its body is (100, 100)-(132, 148) and
// its feet (108, 144)-(124, 148): margins 8 left and right, 44 above, none below.
const std::vector<std::uint8_t>& PetPose() {
    // Four pieces, motions 1 to 4, each with two 32 x 48 frames. Being static, every test shares
    // one byte buffer.
    static const auto pose =
        test::PoseOf({test::SizedPiece(1, 32, 48), test::SizedPiece(2, 32, 48),
                      test::SizedPiece(3, 32, 48), test::SizedPiece(4, 32, 48)});
    return pose;
}

TEST(Life, OwnSpriteFootprintThresholdsAndRemoval) {
    test::FakeRoom room;
    {
        // Constructing adds a living sprite under kGuestPetKey; leaving this block destroys the
        // pet, which removes the sprite.
        CLife pet(room, kGuestPetKey, 100, 100, nullptr);
        test::FakeSprite* sprite = room.Living(kGuestPetKey);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(&pet.Sprite(), sprite);
        // The footprint is already set before any pose is loaded.
        EXPECT_EQ(pet.Footprint(), (RoomRect{108, 144, 124, 148}));
        EXPECT_EQ(pet.FacingThresholdX(), 7);
        EXPECT_EQ(pet.FacingThresholdY(), 7);
        EXPECT_FALSE(pet.Shown());
        EXPECT_FALSE(pet.LoadPoseOf(0x42454152, 1, true).ok());  // no registry

        ASSERT_TRUE(pet.LoadPoseBytes(PetPose(), true).ok());
        pet.MoveBy(10, -4);  // the feet go along
        // (108 + 10, 144 - 4) = (118, 140); the right and bottom edges move the same way.
        EXPECT_EQ(pet.Footprint(), (RoomRect{118, 140, 134, 144}));
        // Thresholds 7: a point 7 to the right of the centre does not turn it.
        const RoomPoint c = pet.Centre();
        // dx 7 is not past the threshold and gives 2; dx 8 is past it and gives 4. dy 3 stays
        // under 7 in both.
        EXPECT_EQ(pet.FacingToward(c.x + 7, c.y + 3), 2u);
        EXPECT_EQ(pet.FacingToward(c.x + 8, c.y + 3), 4u);
        EXPECT_TRUE(room.removed.empty());
    }
    // Destroying the pet removed its sprite exactly once.
    EXPECT_EQ(room.removed, (std::vector<std::int32_t>{kGuestPetKey}));
}

TEST(Life, PosesComeFromTheRegistryByKindAndNumber) {
    test::TempFolder folder;
    // The registry finds this file as pose 7 of kind 0x42454152, not as pose 8.
    const std::string path = (folder.path() / "lpf007.pmo").string();
    test::WriteBytes(path, PetPose());
    UPlugin registry;
    registry.AddPose(path);
    test::FakeRoom room;
    CLife pet(room, kOwnPetKey, 0, 0, &registry);
    EXPECT_FALSE(pet.LoadPoseOf(0x42454152, 8, true).ok());  // BEAR pose 8 is not there
    ASSERT_TRUE(pet.LoadPoseOf(0x42454152, 7, true).ok());
    // Loading selects motion 1, the first piece, and keeps the sprite at (0, 0) with a 32 x 48
    // frame.
    EXPECT_EQ(pet.CurrentMotion(), 1u);
    EXPECT_EQ(pet.Bounds(), (RoomRect{0, 0, 32, 48}));
}

// The walking test for a pet whose feet stand on `feet`, in a room with the room's own
// picture (standing nowhere), the door, a table on (150, 150)-(206, 182), the toy and the
// guest. Widened by the pet's margins the table is (142, 106)-(214, 182); its bottom less
// 10 is 172.
std::int32_t Walk(bool facingAware, std::uint32_t motion, bool doorOpen, RoomRect feet, int dx,
                  int dy) {
    test::FakeRoom room;
    room.doorOpen = doorOpen;
    room.AddFixed(503, {});
    room.AddFixed(kDoorKey, {20, 60, 28, 120});  // its own footprint never counts
    room.AddFixed(508, {150, 150, 206, 182});
    room.AddFixed(kToyKey, {300, 200, 316, 204});
    room.AddFixed(kGuestPetKey, {40, 200, 56, 204});
    CLife pet(room, kOwnPetKey, 100, 100, nullptr);
    EXPECT_TRUE(pet.LoadPoseBytes(PetPose(), true).ok());
    pet.SelectMotion(motion, false);
    // The sprite sits 8 left of and 44 above its feet, so this puts the footprint exactly on
    // `feet`.
    pet.Sprite().MoveTo(feet.left - 8, feet.top - 44);
    EXPECT_EQ(pet.Footprint(), feet);
    return pet.ObstacleOnStep(facingAware, pet.Footprint(), dx, dy);
}

struct WalkCase {
    const char* name;
    RoomRect feet;
    int dx, dy;
    std::int32_t want;
};

TEST(Life, WalkingTestByDepth) {
    // Against (142, 106)-(214, 182): feet overlapping it with a bottom past 172 are blocked, and a
    // bottom of exactly 172 passes. Feet ending at 136 miss it, but a step of 10 brings them to
    // 130-146.
    const WalkCase cases[] = {
        {"level with the table's front", {140, 170, 156, 174}, 0, 0, 508},
        {"behind the table's front it walks behind", {140, 156, 156, 160}, 0, 0, 0},
        {"feet exactly at the bottom less 10 pass", {140, 168, 156, 172}, 0, 0, 0},
        {"beside the widened table", {120, 170, 136, 174}, 0, 0, 0},
        {"the step brings it in", {120, 170, 136, 174}, 10, 0, 508},
        {"the step takes it out", {140, 170, 156, 174}, -20, 0, 0},
        {"its own sprite and the toy never block", {300, 200, 316, 204}, 0, 0, 0},
        {"the guest blocks", {40, 200, 56, 204}, 0, 0, kGuestPetKey},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every depth case uses motion 1, a closed door and no facing check.
        EXPECT_EQ(Walk(false, 1, false, c.feet, c.dx, c.dy), c.want);
    }
}

TEST(Life, WalkingTestDoorByItsFixedRectangles) {
    // Closed (298, 44)-(342, 135): blocks below 125; open (291, 44)-(342, 152): below 142.
    const RoomRect feetAt132{280, 128, 296, 132}, feetAt124{280, 120, 296, 124},
        feetAt148{280, 144, 296, 148};
    // A bottom of 132 is past 125, so the closed door blocks and 124 does not. Open, the limit is
    // 142, so 132 passes and 148 is blocked.
    EXPECT_EQ(Walk(false, 1, false, feetAt132, 0, 0), kDoorKey);
    EXPECT_EQ(Walk(false, 1, false, feetAt124, 0, 0), 0);
    EXPECT_EQ(Walk(false, 1, true, feetAt132, 0, 0), 0);
    EXPECT_EQ(Walk(false, 1, true, feetAt148, 0, 0), kDoorKey);
}

TEST(Life, WalkingTestFacingAware) {
    struct Case {
        std::uint32_t motion;
        WalkCase walk;
    };
    // Against the table's bottom 182 and that bottom less 10, 172: down blocks at a bottom of 184
    // but not 174; up blocks at a top of 168 but not 176. Left and right block only when coming
    // from the side they name, and right passes at a bottom of 169, below 172.
    const Case cases[] = {
        {1, {"down: feet not yet below the table's bottom", {170, 170, 186, 174}, 0, 0, 0}},
        {1, {"down: feet below the table's bottom", {170, 180, 186, 184}, 0, 0, 508}},
        {2, {"up: feet top within the bottom less 10", {170, 168, 186, 172}, 0, 0, 508}},
        {2, {"up: feet top still in front", {170, 176, 186, 180}, 0, 0, 0}},
        {3, {"left: coming from the right", {200, 176, 216, 180}, 0, 0, 508}},
        {3, {"left: already past on the left", {140, 176, 156, 180}, 0, 0, 0}},
        {4, {"right: coming from the left", {140, 176, 156, 180}, 0, 0, 508}},
        {4, {"right: feet more than 10 above the bottom", {140, 165, 156, 169}, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walk.name);
        EXPECT_EQ(Walk(true, c.motion, false, c.walk.feet, c.walk.dx, c.walk.dy), c.walk.want);
    }
}

}  // namespace
}  // namespace mk
