// The room drawn on fixture packages of solid rectangles: each pixel checked names the
// picture it must come from.
#include <gtest/gtest.h>

#include "room/Life.h"
#include "room/Room.h"
#include "tests/room/RoomFixtures.h"

namespace mk::test {
namespace {

namespace key = room_key;

class RoomTest : public ::testing::Test {
  protected:
    void Load(std::vector<std::uint8_t> package = FixtureRoomPackage()) {
        ASSERT_TRUE(room.LoadRoomPackageBytes(std::move(package), {}).ok());
        room.Tick();
    }
    std::uint32_t Px(int x, int y) const { return room.BackBuffer().At(x, y); }
    // Runs the room for ms milliseconds of simulated time, tick by tick.
    void Run(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 10) {
            clock.Advance(10);
            room.Tick();
        }
    }
    CSprite& AddPet(BmpColour colour, int left, int top) {
        auto& pet = static_cast<CSprite&>(room.AddLivingSprite(key::kPet, left, top));
        const auto image = SolidImage(32, 48, colour);
        const auto mask = HoleMask(32, 48);
        pet.SetPicture(image, mask);
        pet.SetFootprint({8, 44, 24, 48});
        return pet;
    }

    SimulatedClock clock;  // noon
    MemoryPictures pictures;
    RecordingHost host;
    CRoom room{clock, pictures, host};
};

TEST_F(RoomTest, DayNightAndTheMailerView) {
    clock.SetTimeOfDay(20, 0);
    Load();
    EXPECT_EQ(room.View(), RoomView::Night);
    EXPECT_EQ(Px(110, 30), FixturePixel(1));   // the window view by night
    EXPECT_EQ(Px(150, 30), FixturePixel(19));  // the outside through the window
    EXPECT_EQ(Px(5, 5), FixturePixel(4));      // the room itself

    clock.SetTimeOfDay(8, 0);
    room.Tick();
    EXPECT_EQ(room.View(), RoomView::Day);
    EXPECT_EQ(Px(110, 30), FixturePixel(0));
    EXPECT_EQ(Px(150, 30), FixturePixel(3));

    clock.SetTimeOfDay(19, 59);
    room.Tick();
    EXPECT_EQ(room.View(), RoomView::Day);

    room.MailerStarted();
    room.Tick();
    EXPECT_EQ(room.View(), RoomView::Mailer);
    EXPECT_EQ(Px(110, 30), FixturePixel(2));
    EXPECT_EQ(Px(150, 30), FixturePixel(3));  // the outside stays as it was
    // The view scrolls a pixel a tick and is redrawn every tick while it does.
    const auto offset = room.FindSprite(key::kWindowView)->ScrollOffset();
    host.presented.clear();
    Run(50);
    EXPECT_EQ(room.FindSprite(key::kWindowView)->ScrollOffset(), offset + 5);
    ASSERT_EQ(host.presented.size(), 5u);
    EXPECT_EQ(host.presented.back(), (RoomRect{100, 20, 140, 50}));

    // Past 20:00 by the end of the run: the night view comes back with the next tick.
    clock.SetTimeOfDay(20, 0);
    room.Tick();
    EXPECT_EQ(room.View(), RoomView::Mailer);
    room.MailerEnded();
    room.Tick();
    EXPECT_EQ(room.View(), RoomView::Night);
    EXPECT_EQ(Px(110, 30), FixturePixel(1));
    EXPECT_EQ(Px(150, 30), FixturePixel(19));
}

TEST_F(RoomTest, AQuietRoomDrawsNothingAndBlinkingDrawsOnlyTheBlinker) {
    Load();
    host.presented.clear();
    Run(2000);
    EXPECT_TRUE(host.presented.empty());

    room.SetOutgoingLetter(true);
    room.Tick();
    ASSERT_EQ(host.presented.size(), 1u);
    const RoomRect letter{250, 150, 260, 160};
    EXPECT_EQ(host.presented[0], letter);
    EXPECT_EQ(Px(255, 155), FixturePixel(16));
    host.presented.clear();
    Run(1200);  // two blinks of 600 ms
    ASSERT_EQ(host.presented.size(), 2u);
    EXPECT_EQ(host.presented[0], letter);
    EXPECT_EQ(Px(255, 155), FixturePixel(16));  // off, then on again
    room.SetOutgoingLetter(false);
    room.Tick();
    EXPECT_EQ(Px(255, 155), FixturePixel(13));  // the mailbox under it
    // A hidden sprite is redrawn away once, then leaves the room quiet again.
    room.FindSprite(key::kTable)->SetVisible(false);
    host.presented.clear();
    Run(1000);
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(Px(160, 120), FixturePixel(4));
}

TEST(SimulatedClock, MovesOnlyWhenToldAndRollsOverMidnight) {
    SimulatedClock clock({2026, 1, 4, 1, 23, 59, 30, 0}, 500);
    clock.Sleep(45'000);
    EXPECT_EQ(clock.Ticks(), 45'500u);
    const SystemTime t = clock.LocalTime();
    EXPECT_EQ((std::vector<int>{t.day, t.dayOfWeek, t.hour, t.minute, t.second}),
              (std::vector<int>{2, 5, 0, 0, 15}));
    clock.SetTimeOfDay(8, 0);  // later the same day
    EXPECT_EQ(clock.LocalTime().hour, 8);
    EXPECT_EQ(clock.LocalTime().day, 2);
    clock.SetTimeOfDay(7, 0);  // passed: the next day
    EXPECT_EQ(clock.LocalTime().day, 3);
    EXPECT_EQ(clock.Ticks(), 45'500u + (8 * 3600 - 15) * 1000u + 23 * 3600 * 1000u);
}

TEST(Raster, OperationsAreBitwiseOnPixelValues) {
    struct Case {
        RasterOp op;
        std::uint32_t dst, src, expected;
    } cases[] = {
        {RasterOp::SrcCopy, 0x123456, 0xABCDEF, 0xABCDEF},
        {RasterOp::SrcAnd, 0x0F0F0F, 0x00FFFF, 0x000F0F},
        {RasterOp::SrcPaint, 0x0000FF, 0x00FF00, 0x00FFFF},
        {RasterOp::SrcInvert, 0x00FFFF, 0x00FF00, 0x0000FF},
    };
    for (const Case& c : cases) {
        RasterImage dst(2, 2, c.dst);
        const RasterImage src(1, 1, c.src);
        Blit(dst, 1, 1, src, 0, 0, 1, 1, c.op);
        EXPECT_EQ(dst.At(1, 1), c.expected) << static_cast<std::uint32_t>(c.op);
        EXPECT_EQ(dst.At(0, 0), c.dst);
    }
    // Blocks reaching out of either picture are cut to what lies inside both.
    RasterImage dst(4, 4, 0);
    const RasterImage src(3, 3, 7);
    Blit(dst, -2, 3, src, 0, 0, 100, 100, RasterOp::SrcCopy);
    Blit(dst, 3, -1, src, -5, 2, 3, 3, RasterOp::SrcCopy);
    Blit(dst, 1 << 30, 1 << 30, src, 0, 0, 1 << 30, 1 << 30, RasterOp::SrcCopy);
    EXPECT_EQ(dst.At(0, 3), 7u);
    EXPECT_EQ(dst.At(1, 3), 0u + 0u);
    EXPECT_EQ(dst.At(2, 2), 0u);
}

TEST(Sprite, MaskAndThenImageAndTheDirtSpots) {
    SimulatedClock clock;
    Random random(3);
    RasterImage back(40, 60, 0x0000FF);
    const RasterImage dirt(1, 1, 0x800001);
    SpriteCanvas canvas{&back, &clock, &random, &dirt};
    // A 17 x 33 sprite leaves the dirt spots no room to move: all land at (0, 24) inside.
    const BmpColour green{0, 255, 0};
    const auto image = SolidImage(17, 33, green);
    const auto mask = HoleMask(17, 33, {0, 0, 4, 33});  // left 4 columns transparent
    // The spot lands on a transparent column, where blue ORed with green is 0x00FFFF.
    struct Case {
        std::int16_t spots;
        std::uint32_t atSpot;
    } cases[] = {
        {0, 0x00FFFF},
        {1, 0x00FFFF | 0x800001},
        {2, (0x00FFFF | 0x800001) ^ 0x800001},
        {3, ((0x00FFFF | 0x800001) ^ 0x800001) | 0x800001},
    };
    for (const Case& c : cases) {
        back.Fill(0x0000FF);
        CSprite sprite(1);
        ASSERT_TRUE(sprite.SetPictureFromBmp(image, mask).ok());
        sprite.Attach(&canvas);
        sprite.MoveTo(10, 5);
        sprite.SetDirtSpots(c.spots);
        sprite.Draw(back.Rect());
        // Transparent columns keep the background ORed with the image there.
        EXPECT_EQ(back.At(10, 5), 0x00FFFFu) << c.spots;
        EXPECT_EQ(back.At(20, 5), 0x00FF00u) << c.spots;
        EXPECT_EQ(back.At(9, 5), 0x0000FFu) << c.spots;
        EXPECT_EQ(back.At(10, 5 + 24), c.atSpot) << c.spots;
        EXPECT_TRUE(sprite.DirtyRect().Empty());
    }
}

TEST_F(RoomTest, DrawingOrderFollowsTheFootprintsBottomEdge) {
    Load();
    const BmpColour petColour{250, 1, 1};
    // Feet at 148, above the table's 158: the table stands in front.
    AddPet(petColour, 150, 100);
    room.Tick();
    EXPECT_EQ(Px(160, 120), FixturePixel(12));
    EXPECT_EQ(Px(160, 105), RgbPixel(petColour));  // above the table: the pet
    // Feet at 168: the pet stands in front of the table.
    room.FindSprite(key::kPet)->MoveTo(150, 120);
    room.Tick();
    EXPECT_EQ(Px(160, 130), RgbPixel(petColour));
    EXPECT_EQ(Px(160, 115), FixturePixel(12));  // where the pet left, the table again

    // Feet at 223, behind the tub's 238 — but in the tub the pet is drawn over the tub,
    // and the foam over the pet.
    room.FindSprite(key::kPet)->MoveTo(70, 175);
    room.Tick();
    EXPECT_EQ(Px(75, 215), FixturePixel(15));
    room.WashTubEnter();
    room.Tick();
    EXPECT_EQ(Px(75, 215), RgbPixel(petColour));
    EXPECT_EQ(Px(75, 195), FixturePixel(14));
    room.WashTubEnter();
    room.WashTubLeave();
    room.Tick();
    EXPECT_NE(room.FindSprite(key::kFoam), nullptr);
    room.WashTubLeave();
    room.Tick();
    EXPECT_EQ(room.FindSprite(key::kFoam), nullptr);
    EXPECT_EQ(Px(75, 215), FixturePixel(15));
}

TEST_F(RoomTest, TheHundredthDroppingTakesTheLastKeyAndTheNextReplacesIt) {
    pictures.pictures[700] = SolidImage(4, 4, {9, 9, 9});
    pictures.pictures[701] = HoleMask(4, 4);
    Load();
    for (int i = 0; i < 101; ++i)
        room.AddDropping(700, 701, i, 181);
    EXPECT_EQ(room.DroppingCount(), 100u);
    EXPECT_EQ(room.NextDroppingKey(), key::kLastDropping);
    ASSERT_NE(room.Dropping(699), nullptr);
    EXPECT_EQ(room.Dropping(699)->Left(), 100);
    EXPECT_EQ(room.Dropping(600)->Left(), 0);
    EXPECT_TRUE(room.SomethingToClean());
    room.Tick();
    EXPECT_EQ(Px(101, 182), RgbPixel({9, 9, 9}));
    room.ClearDroppings();
    room.Tick();
    EXPECT_EQ(room.NextDroppingKey(), key::kFirstDropping);
    EXPECT_FALSE(room.SomethingToClean());
    EXPECT_EQ(Px(101, 182), FixturePixel(4));
    // A dropping whose pictures are missing is left out.
    room.AddDropping(800, 801, 0, 0);
    EXPECT_EQ(room.DroppingCount(), 0u);
}

TEST_F(RoomTest, FifteenFlowersAndNoMore) {
    Load();
    for (int i = 0; i < 15; ++i) {
        auto flower = std::make_unique<CSprite>();
        ASSERT_TRUE(flower->SetPictureFromBmp(SolidImage(2, 2, {1, 2, 3}), {}).ok());
        flower->MoveTo(150 + i * 2, 120);
        EXPECT_TRUE(room.AddFlower(std::move(flower)));
    }
    EXPECT_FALSE(room.AddFlower(std::make_unique<CSprite>()));
    EXPECT_EQ(room.Flowers().size(), 15u);
    room.Tick();
    EXPECT_EQ(Px(150, 120), RgbPixel({1, 2, 3}));  // on the table, drawn after it
    room.ClearFlowers();
    room.Tick();
    EXPECT_EQ(Px(150, 120), FixturePixel(12));
}

TEST_F(RoomTest, TheDoorOpensAndClosesInSteps) {
    Load();
    struct Step {
        bool open;
        bool done;
        int frame;
        int sound;  // 0: none
        bool inDepthGroup;
    } steps[] = {
        {true, false, 6, 206, false},  {true, true, 7, 0, true},   {true, true, 7, 0, true},
        {false, false, 6, 207, false}, {false, true, 5, 0, false}, {false, true, 5, 0, false},
    };
    for (const Step& s : steps) {
        host.sounds.clear();
        EXPECT_EQ(s.open ? room.OpenDoorStep() : room.CloseDoorStep(), s.done);
        EXPECT_EQ(room.DoorFrame(), s.frame);
        EXPECT_EQ(room.DoorOpen(), s.frame == 7);
        EXPECT_EQ(host.sounds, s.sound ? std::vector<int>{s.sound} : std::vector<int>{});
        EXPECT_EQ(room.InDepthGroup(key::kDoor), s.inDepthGroup);
        room.Tick();
        EXPECT_EQ(Px(290, 50), FixturePixel(s.frame));
    }
}

TEST_F(RoomTest, BadPicturesLeaveTheirSpriteOut) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<RoomPicture>&);
    } cases[] = {
        {"missing", [](auto& p) { p.resize(12); }},
        {"cut short", [](auto& p) { PutU32At(p[12].pictures.image, 22, 4000); }},
        {"16 bits a pixel", [](auto& p) { p[12].pictures.image[28] = 16; }},
        {"mask of another kind", [](auto& p) { p[12].pictures.mask[28] = 4; }},
        {"wider than the room",
         [](auto& p) {
             p[12].pictures = {SolidImage(321, 10, {}), HoleMask(321, 10)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRoom fresh(clock, pictures, host);
        ASSERT_TRUE(fresh.LoadRoomPackageBytes(FixtureRoomPackage(c.spoil), {}).ok());
        fresh.Tick();
        EXPECT_EQ(fresh.FindSprite(key::kTable), nullptr);
        EXPECT_FALSE(fresh.InDepthGroup(key::kTable));
        EXPECT_NE(fresh.FindSprite(key::kRoom), nullptr);
        EXPECT_EQ(fresh.BackBuffer().At(160, 120), FixturePixel(4));
    }
    // A package that is not a room at all keeps the room as it was.
    Load();
    EXPECT_FALSE(room.LoadRoomPackageBytes({1, 2, 3}, {}).ok());
    EXPECT_NE(room.FindSprite(key::kTable), nullptr);
}

TEST_F(RoomTest, ObstaclesAreTheFurnitureFootprints) {
    Load();
    CLife pet(room, key::kPet, 0, 0, nullptr);
    struct Case {
        RoomRect r;
        std::int32_t obstacle;
    } cases[] = {
        {{150, 140, 160, 150}, key::kTable},  // table footprint (144, 126)-(200, 158)
        {{195, 150, 205, 160}, key::kTable},
        {{200, 150, 210, 160}, 0},              // just right of it
        {{250, 200, 260, 210}, key::kMailbox},  // (240, 194)-(292, 226)
        {{70, 215, 80, 225}, key::kWashTub},    // (64, 210)-(112, 238)
        {{100, 195, 110, 205}, 0},
        {{150, 60, 160, 70}, 0},  // off the floor
    };
    for (const Case& c : cases)
        EXPECT_EQ(pet.ObstacleUnder(false, c.r), c.obstacle)
            << c.r.left << "," << c.r.top << "-" << c.r.right << "," << c.r.bottom;
}

TEST_F(RoomTest, ClickingWhereBothSignsOverlapOpensTheMailOncePerSign) {
    Load();
    room.SetNewMailSign(true);
    room.SetLettersOnTable(true);
    room.Tick();
    EXPECT_EQ(Px(155, 115), FixturePixel(17));  // the letters lie on the table, over the sign
    room.MouseDown({155, 115});
    EXPECT_EQ(host.receivedMailOpened, 2);
    EXPECT_EQ(room.FindSprite(key::kLetters), nullptr);
    EXPECT_EQ(room.FindSprite(key::kNewMailSign), nullptr);
    EXPECT_EQ(room.HoverList(), (std::vector<std::int32_t>{key::kRoom, key::kTreasureBox}));
    room.Tick();
    EXPECT_EQ(Px(155, 115), FixturePixel(12));

    room.MouseDown({25, 65});
    room.OpenTreasureBox();
    room.MouseDown({25, 65});
    EXPECT_EQ(host.treasuresOpened, 1);
}

TEST_F(RoomTest, CursorFollowsThePointerAndShiftAnimatesIt) {
    Load();
    room.SetPetKind(0x43415420);  // "CAT "
    AddPet({250, 1, 1}, 230, 40);
    auto cursorAt = [&](RoomPoint p, bool shift = false, bool control = false) {
        host.input = {true, false, shift, control, p};
        room.Tick();
        return host.cursors.empty() ? RoomCursor{} : host.cursors.back();
    };
    EXPECT_EQ(cursorAt({5, 5}).kind, RoomCursor::Arrow);
    EXPECT_EQ(cursorAt({25, 65}), (RoomCursor{RoomCursor::Slot, 1}));
    room.OpenTreasureBox();
    EXPECT_EQ(cursorAt({25, 66}), RoomCursor{});
    EXPECT_EQ(cursorAt({240, 60}), (RoomCursor{RoomCursor::Slot, 2}));
    EXPECT_TRUE(room.PointerOverPet());
    room.MouseDown({240, 60});
    EXPECT_EQ(cursorAt({240, 60}), (RoomCursor{RoomCursor::Slot, 3}));
    room.MouseUp();
    EXPECT_FALSE(room.ButtonOnPet());
    EXPECT_EQ(cursorAt({5, 5}).kind, RoomCursor::Arrow);
    EXPECT_FALSE(room.PointerOverPet());
    EXPECT_EQ(host.petEvents, (std::vector<std::pair<std::int32_t, int>>{
                                  {key::kPet, kPetEventPressed}, {key::kPet, kPetEventLeft}}));

    // Shift alternates every 100 ms between slots 4 and 5; with Control, 6 and 7.
    std::vector<int> slots;
    for (int i = 0; i < 4; ++i) {
        slots.push_back(cursorAt({5, 5}, true).slot);
        clock.Advance(100);
    }
    EXPECT_EQ(slots, (std::vector<int>{4, 5, 4, 5}));
    EXPECT_EQ(cursorAt({5, 5}, true, true).slot, 6);
    clock.Advance(50);
    EXPECT_EQ(cursorAt({5, 5}, true, true).slot, 6);
    clock.Advance(50);
    EXPECT_EQ(cursorAt({5, 5}, true, true).slot, 7);
    EXPECT_EQ(CursorResource(4, 0x43415420), 131);
    EXPECT_EQ(CursorResource(7, 0x43415420), 155);
    EXPECT_EQ(CursorResource(5, 0x12345678), 135);  // any other kind: the bear's
    EXPECT_EQ(CursorResource(2, 0), 102);
    EXPECT_EQ(CursorResource(8, 0), 0);

    // An inactive window keeps its cursor.
    const auto count = host.cursors.size();
    host.input.active = false;
    room.Tick();
    EXPECT_EQ(host.cursors.size(), count);
}

}  // namespace
}  // namespace mk::test
