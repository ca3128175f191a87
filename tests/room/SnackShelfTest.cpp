#include "room/SnackShelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "room/SnackPlate.h"
#include "tests/room/PackageFixtures.h"
#include "tests/room/RoomFixtures.h"

namespace mk {
namespace {

SystemTime At(int day, int hour) {
    SystemTime t;
    t.year = 2026;
    t.month = 12;
    t.day = static_cast<std::uint16_t>(day);
    t.hour = static_cast<std::uint16_t>(hour);
    return t;
}

SnackDate Opened(int day) {
    SnackDate d;
    d.year = 2026;
    d.month = 12;
    d.day = static_cast<std::uint16_t>(day);
    return d;
}

// Snack packages in a temporary folder, registered in a registry of their own, and a
// room with its plate to serve them onto.
class SnackShelfTest : public ::testing::Test {
  protected:
    std::string Add(const std::string& name, std::uint16_t portions, SnackDate opened = {},
                    std::uint8_t type = 0, std::uint32_t number = 0) {
        COyatsu s;
        s.type = type;
        s.portionsLeft = portions;
        s.shelfLifeDays = 3;
        s.opened = opened;
        const auto path = (folder.path() / (name + ".pac")).string();
        test::WriteBytes(path, WriteSnackPackage(test::NamedHeader(name, number), s,
                                                 {test::TinyImage(4, 2), test::TinyMask(4, 2)}));
        registry.AddPackage(path);
        return path;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < shelf.Size(); ++i)
            names.push_back(shelf.Snack(i).name);
        return names;
    }
    COyatsu OnDisk(const std::string& path) const {
        auto s = ParseSnackBody(test::ReadBytes(path));
        EXPECT_TRUE(s.ok());
        return s.ok() ? *s : COyatsu{};
    }

    test::TempFolder folder;
    UPlugin registry;
    SnackShelf shelf;
    SimulatedClock clock;
    test::MemoryPictures pictures;
    RoomHost host;
    CRoom room{clock, pictures, host};
    SnackPlate plate{room};
    SystemTime now = At(13, 12);
};

TEST_F(SnackShelfTest, ListsReadableSnacksByNameAndSortsByEachColumn) {
    Add("banana", 5);
    Add("Apple", kUnlimitedPortions, Opened(1));  // long past three days: spoiled
    Add("cherry", 0);
    Add("Date", 1, Opened(11));         // two days of three gone: getting old
    Add("Elsewhere", 3, {}, 0, 15000);  // for Japanese systems only
    const auto junk = (folder.path() / "junk.pac").string();
    test::WriteBytes(junk, {1, 2, 3});
    registry.AddPackage(junk);

    shelf.Load(registry, PackageLanguages{});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Apple", "banana", "cherry", "Date"}));
    struct Click {
        SnackColumn column;
        std::vector<std::string> order;
    };
    // Every click turns the direction round; equal keys keep the order they had.
    const Click clicks[] = {
        {SnackColumn::Name, {"Date", "cherry", "banana", "Apple"}},
        {SnackColumn::Portions, {"cherry", "Date", "banana", "Apple"}},
        {SnackColumn::State, {"Apple", "Date", "cherry", "banana"}},
        {SnackColumn::State, {"cherry", "banana", "Date", "Apple"}},
    };
    for (const Click& c : clicks) {
        shelf.SortBy(c.column, now);
        EXPECT_EQ(Names(), c.order) << static_cast<int>(c.column);
    }
}

TEST_F(SnackShelfTest, ColumnTexts) {
    EXPECT_EQ(PortionsText(kUnlimitedPortions, "plenty"), "plenty");
    EXPECT_EQ(PortionsText(0, "plenty"), "0 ");
    EXPECT_EQ(PortionsText(12, "plenty"), "12");
    EXPECT_EQ(FreshnessStringId(Freshness::Fresh), 7321u);
    EXPECT_EQ(FreshnessStringId(Freshness::GettingOld), 7322u);
    EXPECT_EQ(FreshnessStringId(Freshness::Spoiled), 7323u);
}

TEST_F(SnackShelfTest, IconIsThePictureThroughItsMaskAtSixteenBySixteen) {
    Add("pie", 1);
    shelf.Load(registry, PackageLanguages{});
    ASSERT_EQ(shelf.Size(), 1u);
    const auto icon = SnackIcon(shelf.Package(0));
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->Width(), 16);
    ASSERT_EQ(icon->Height(), 16);
    // 4 x 2 stretched: each source pixel covers 4 x 8. Odd source columns are masked out;
    // pixel (x, y) of the picture is colour (x + y) % 4 of black, red, green, blue.
    EXPECT_EQ(icon->At(0, 0), 0xFF000000u);  // (0, 0): black, opaque
    EXPECT_EQ(icon->At(4, 0), 0u);           // (1, 0): transparent
    EXPECT_EQ(icon->At(8, 0), 0xFF00FF00u);  // (2, 0): green
    EXPECT_EQ(icon->At(8, 8), 0xFF0000FFu);  // (2, 1): blue
    EXPECT_EQ(icon->At(15, 15), 0u);         // (3, 1): transparent
}

TEST_F(SnackShelfTest, ServingTakesPortionsDatesTheFileAndPlacesTheSnack) {
    const auto one = Add("one", 1);
    const auto endless = Add("endless", kUnlimitedPortions, {}, 5);
    shelf.Load(registry, PackageLanguages{});
    ASSERT_EQ(Names(), (std::vector<std::string>{"endless", "one"}));

    // One left: served once, then nothing happens and the table keeps what it has.
    EXPECT_EQ(shelf.Serve(1, now, plate), ServeReply::Served);
    EXPECT_EQ(OnDisk(one).portionsLeft, 0);
    EXPECT_EQ(OnDisk(one).opened, (SnackDate{2026, 12, 13, 12, 0, 0, 0}));
    EXPECT_EQ(shelf.Snack(1).portionsLeft, 0);  // the row shows the file
    ASSERT_TRUE(plate.Current());
    EXPECT_EQ(plate.Name(), "one");
    EXPECT_EQ(plate.Current()->portionsLeft, 0);
    EXPECT_EQ(plate.Current()->image, PictureRef{});
    const CSprite* sprite = room.FindSprite(room_key::kSnack);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Bounds(), (RoomRect{168, 128, 172, 130}));
    const auto before = test::ReadBytes(one);
    EXPECT_EQ(shelf.Serve(1, At(14, 8), plate), ServeReply::NoneLeft);
    EXPECT_EQ(test::ReadBytes(one), before);

    // Unlimited: the count never moves; the first serving's date stays.
    for (int day = 14; day <= 16; ++day)
        EXPECT_EQ(shelf.Serve(0, At(day, 9), plate), ServeReply::Served);
    EXPECT_EQ(OnDisk(endless).portionsLeft, kUnlimitedPortions);
    EXPECT_EQ(OnDisk(endless).opened.day, 14);
    EXPECT_EQ(plate.Name(), "endless");  // replaced the one before
    EXPECT_EQ(plate.Current()->type, 5);

    EXPECT_EQ(shelf.Serve(std::nullopt, now, plate), ServeReply::NoSelection);
    EXPECT_EQ(shelf.Serve(7, now, plate), ServeReply::NoSelection);
    plate.Remove();
    EXPECT_FALSE(plate.Current());
    EXPECT_EQ(room.FindSprite(room_key::kSnack), nullptr);
}

// The snack lives on the plate, its sprite in the room: whatever way the room clears its
// table, both go, also for a snack whose picture gave no sprite.
TEST_F(SnackShelfTest, TheRoomClearingItsTableEmptiesThePlate) {
    Add("cake", 9);
    shelf.Load(registry, PackageLanguages{});
    const std::function<void()> clears[] = {
        [&] { room.Initialise(); },
        [&] { room.CleanUp(); },
        [&] { room.ClearSnack(); },
        [&] { plate.Remove(); },
    };
    for (const auto& clear : clears) {
        ASSERT_EQ(shelf.Serve(0, now, plate), ServeReply::Served);
        ASSERT_NE(room.FindSprite(room_key::kSnack), nullptr);
        clear();
        EXPECT_FALSE(plate.Current());
        EXPECT_EQ(plate.Name(), "");
        EXPECT_EQ(room.FindSprite(room_key::kSnack), nullptr);
        EXPECT_FALSE(room.SomethingToClean());
    }

    ASSERT_EQ(shelf.Serve(0, now, plate), ServeReply::Served);
    room.RemoveSprite(room_key::kSnack);  // as if the picture had not decoded
    ASSERT_TRUE(plate.Current());
    room.Initialise();
    EXPECT_FALSE(plate.Current());

    // A plate that has gone leaves the room nobody to tell.
    {
        SnackPlate second{room};
        ASSERT_EQ(shelf.Serve(0, now, second), ServeReply::Served);
    }
    room.Initialise();
    EXPECT_EQ(room.FindSprite(room_key::kSnack), nullptr);
}

TEST_F(SnackShelfTest, AFileThatCannotBeWrittenStaysAsItWas) {
    const auto readOnly = Add("locked", 4);
    const auto blocked = Add("blocked", 4);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // The new file cannot be made beside it: the write fails part-way.
    std::filesystem::create_directory(blocked + ".part");
    shelf.Load(registry, PackageLanguages{});
    ASSERT_EQ(Names(), (std::vector<std::string>{"blocked", "locked"}));
    const auto lockedBytes = test::ReadBytes(readOnly);
    const auto blockedBytes = test::ReadBytes(blocked);

    EXPECT_EQ(shelf.Serve(1, now, plate), ServeReply::ReadOnly);
    std::string detail;
    EXPECT_EQ(shelf.Serve(0, now, plate, &detail), ServeReply::Failed);
    EXPECT_FALSE(detail.empty());
    EXPECT_EQ(test::ReadBytes(readOnly), lockedBytes);
    EXPECT_EQ(test::ReadBytes(blocked), blockedBytes);
    EXPECT_FALSE(plate.Current());
    EXPECT_EQ(shelf.Snack(0).portionsLeft, 4);
}

TEST_F(SnackShelfTest, ThrowingAwayDeletesTheFileAndItsEntry) {
    const auto kept = Add("kept", 2);
    const auto gone = Add("gone", 2);
    shelf.Load(registry, PackageLanguages{});
    ASSERT_EQ(Names(), (std::vector<std::string>{"gone", "kept"}));
    EXPECT_FALSE(shelf.ThrowAway(std::nullopt, registry));
    EXPECT_TRUE(shelf.ThrowAway(0, registry));
    EXPECT_FALSE(std::filesystem::exists(gone));
    EXPECT_EQ(registry.Packages(), std::vector<std::string>{kept});
    EXPECT_EQ(Names(), std::vector<std::string>{"kept"});

    // Not registered (any more): nothing is deleted.
    UPlugin other;
    EXPECT_FALSE(shelf.ThrowAway(0, other));
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_EQ(shelf.Size(), 1u);
}

}  // namespace
}  // namespace mk
