/*
 * Drives RoomSymbolStage over a CRoom whose pictures are held in memory. A symbol sprite is shown
 * for a pet, kept unchanged when a picture number is missing, moved onto its pet by a redraw,
 * hidden, and removed. The stage's view of a pet follows the room: the pet exists only while its
 * living sprite is there, and its symbol reads 0 once it is gone.
 */
#include "room/ComicSymbolStage.h"

#include <gtest/gtest.h>

#include "tests/room/RoomFixtures.h"

namespace mk {
namespace {

TEST(RoomSymbolStage, SymbolSpriteFollowsItsPetAndGoesWithIt) {
    SimulatedClock clock;
    test::MemoryPictures pictures;
    pictures.pictures[401] = test::SolidImage(8, 6, {255, 0, 0});
    pictures.pictures[413] = test::HoleMask(8, 6);
    RoomHost host;
    CRoom room(clock, pictures, host);
    RoomSymbolStage stage(room, pictures);

    EXPECT_FALSE(stage.PetExists(kOwnPetKey));
    room.AddLivingSprite(kOwnPetKey, 40, 50);
    ASSERT_TRUE(stage.PetExists(kOwnPetKey));
    EXPECT_FALSE(stage.PetExists(kGuestPetKey));

    stage.SetPetSymbol(kOwnPetKey, 1);
    EXPECT_EQ(stage.PetSymbol(kOwnPetKey), 1);
    stage.ShowSymbol(kOwnPetSymbolKey, 401, 413);
    const CSprite* mark = room.FindSprite(kOwnPetSymbolKey);
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(mark->Image(), nullptr);
    EXPECT_EQ(mark->Image()->Width(), 8);
    EXPECT_FALSE(room.InDepthGroup(kOwnPetSymbolKey));  // drawn with its pet, not by depth

    stage.ShowSymbol(kOwnPetSymbolKey, 999, 1011);  // no such picture: left as it was
    EXPECT_EQ(room.FindSprite(kOwnPetSymbolKey), mark);
    EXPECT_EQ(mark->Image()->Width(), 8);

    // The redraw puts the symbol at the pet's left and top, (40, 50).
    stage.RedrawSymbol(kOwnPetSymbolKey, kOwnPetKey);
    EXPECT_EQ(mark->Left(), 40);
    EXPECT_EQ(mark->Top(), 50);
    stage.SetSymbolVisible(kOwnPetSymbolKey, false);
    EXPECT_FALSE(mark->Visible());

    room.RemoveSprite(kOwnPetKey);  // the pet leaves
    EXPECT_FALSE(stage.PetExists(kOwnPetKey));
    EXPECT_EQ(stage.PetSymbol(kOwnPetKey), 0);
    stage.RemoveSymbol(kOwnPetSymbolKey);
    EXPECT_EQ(room.FindSprite(kOwnPetSymbolKey), nullptr);
}

}  // namespace
}  // namespace mk
