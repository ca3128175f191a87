#include "room/Life.h"

#include <gtest/gtest.h>

#include "tests/room/EntityFakes.h"

namespace mk {
namespace {

// The pet's pictures are 32 x 48, so at (100, 100) its body is (100, 100)-(132, 148) and
// its feet (108, 144)-(124, 148): margins 8 left and right, 44 above, none below.
const std::vector<std::uint8_t>& PetPose() {
    static const auto pose =
        test::PoseOf({test::SizedPiece(1, 32, 48), test::SizedPiece(2, 32, 48),
                      test::SizedPiece(3, 32, 48), test::SizedPiece(4, 32, 48)});
    return pose;
}

TEST(Life, OwnSpriteFootprintThresholdsAndRemoval) {
    test::FakeRoom room;
    {
        CLife pet(room, kGuestPetKey, 100, 100, nullptr);
        test::FakeSprite* sprite = room.Living(kGuestPetKey);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(&pet.Sprite(), sprite);
        EXPECT_EQ(pet.Footprint(), (RoomRect{108, 144, 124, 148}));
        EXPECT_EQ(pet.FacingThresholdX(), 7);
        EXPECT_EQ(pet.FacingThresholdY(), 7);
        EXPECT_FALSE(pet.Shown());
        EXPECT_FALSE(pet.LoadPoseOf(0x42454152, 1, true).ok());  // no registry

        ASSERT_TRUE(pet.LoadPoseBytes(PetPose(), true).ok());
        pet.MoveBy(10, -4);  // the feet go along
        EXPECT_EQ(pet.Footprint(), (RoomRect{118, 140, 134, 144}));
        // Thresholds 7: a point 7 to the right of the centre does not turn it.
        const RoomPoint c = pet.Centre();
        EXPECT_EQ(pet.FacingToward(c.x + 7, c.y + 3), 2u);
        EXPECT_EQ(pet.FacingToward(c.x + 8, c.y + 3), 4u);
        EXPECT_TRUE(room.removed.empty());
    }
    EXPECT_EQ(room.removed, (std::vector<std::int32_t>{kGuestPetKey}));
}

TEST(Life, PosesComeFromTheRegistryByKindAndNumber) {
    test::TempFolder folder;
    const std::string path = (folder.path() / "lpf007.pmo").string();
    test::WriteBytes(path, PetPose());
    UPlugin registry;
    registry.AddPose(path);
    test::FakeRoom room;
    CLife pet(room, kOwnPetKey, 0, 0, &registry);
    EXPECT_FALSE(pet.LoadPoseOf(0x42454152, 8, true).ok());  // BEAR pose 8 is not there
    ASSERT_TRUE(pet.LoadPoseOf(0x42454152, 7, true).ok());
    EXPECT_EQ(pet.CurrentMotion(), 1u);
    EXPECT_EQ(pet.Bounds(), (RoomRect{0, 0, 32, 48}));
}

TEST(Life, WalkingObstacleTest) {
    struct Case {
        const char* name;
        bool facingAware;
        std::uint32_t motion;
        bool doorOpen;
        RoomRect feet;
        int dx, dy;
        std::int32_t want;
    };
    // The table stands on (150, 150)-(206, 182); widened by the pet's margins it is
    // (142, 106)-(214, 182), and its bottom less 10 is 172.
    const Case cases[] = {
        {"level with the table's front", false, 1, false, {140, 170, 156, 174}, 0, 0, 508},
        {"behind the table's front walks behind it",
         false,
         1,
         false,
         {140, 156, 156, 160},
         0,
         0,
         0},
        {"beside the widened table", false, 1, false, {120, 170, 136, 174}, 0, 0, 0},
        {"the step brings it in", false, 1, false, {120, 170, 136, 174}, 10, 0, 508},
        {"the step takes it out", false, 1, false, {140, 170, 156, 174}, -20, 0, 0},
        {"the pet's own sprite and the toy never block",
         false,
         1,
         false,
         {300, 200, 316, 204},
         0,
         0,
         0},
        {"the guest blocks", false, 1, false, {40, 200, 56, 204}, 0, 0, kGuestPetKey},
        // The door's own footprint is elsewhere; its fixed rectangles count.
        {"closed door, feet low enough", false, 1, false, {280, 128, 296, 132}, 0, 0, kDoorKey},
        {"closed door, feet above its bottom less 10",
         false,
         1,
         false,
         {280, 120, 296, 124},
         0,
         0,
         0},
        {"open door reaches lower", false, 1, true, {280, 128, 296, 132}, 0, 0, 0},
        {"open door, feet low enough", false, 1, true, {280, 144, 296, 148}, 0, 0, kDoorKey},
        {"down: feet not yet below the table's bottom",
         true,
         1,
         false,
         {170, 170, 186, 174},
         0,
         0,
         0},
        {"down: feet below the table's bottom", true, 1, false, {170, 180, 186, 184}, 0, 0, 508},
        {"up: feet top within the bottom less 10", true, 2, false, {170, 168, 186, 172}, 0, 0, 508},
        {"up: feet top still in front", true, 2, false, {170, 176, 186, 180}, 0, 0, 0},
        {"left: coming from the right", true, 3, false, {200, 176, 216, 180}, 0, 0, 508},
        {"left: already past on the left", true, 3, false, {140, 176, 156, 180}, 0, 0, 0},
        {"right: coming from the left", true, 4, false, {140, 176, 156, 180}, 0, 0, 508},
        {"right: feet more than 10 above the table's bottom",
         true,
         4,
         false,
         {140, 165, 156, 169},
         0,
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeRoom room;
        room.doorOpen = c.doorOpen;
        room.AddFixed(503, {});  // the room itself stands nowhere
        room.AddFixed(kDoorKey, {20, 60, 28, 120});
        room.AddFixed(508, {150, 150, 206, 182});
        room.AddFixed(kToyKey, {300, 200, 316, 204});
        room.AddFixed(kGuestPetKey, {40, 200, 56, 204});
        CLife pet(room, kOwnPetKey, 100, 100, nullptr);
        ASSERT_TRUE(pet.LoadPoseBytes(PetPose(), true).ok());
        pet.SelectMotion(c.motion, false);
        pet.Sprite().MoveTo(c.feet.left - 8, c.feet.top - 44);
        ASSERT_EQ(pet.Footprint(), c.feet);
        EXPECT_EQ(pet.ObstacleOnStep(c.facingAware, pet.Footprint(), c.dx, c.dy), c.want);
    }
}

}  // namespace
}  // namespace mk
