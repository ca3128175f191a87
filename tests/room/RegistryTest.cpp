/*
 * Checks how the registry of data-folder files behaves: pose file names built from a
 * four-character kind code and a pose number, lookup and removal of entries, the extra-guest class
 * chosen by closeness, and scanning a real folder. The scan sorts files into poses, packages and
 * toys. PackagesOfKind then filters packages by kind and readability. The on-disk tests write real
 * package files into a temporary folder, register them, and read the files back after the registry
 * or treasure catalogue acts on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "room/ExtraGuest.h"
#include "room/PackageBodies.h"
#include "room/Registry.h"
#include "room/TreasureCatalogue.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

// Packs four characters big-endian, first character in the top byte, so "CAT " becomes 0x43415420.
// The array size of 5 counts the terminating null, so only four-character literals compile.
constexpr std::int32_t Code(const char (&s)[5]) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(s[0]) << 24 | static_cast<std::uint32_t>(s[1]) << 16 |
        static_cast<std::uint32_t>(s[2]) << 8 | static_cast<std::uint32_t>(s[3]));
}

// Known kinds get their three-letter prefix, and an unknown kind gets none ("007.pmo"). The number
// is zero-padded to three digits but never cut: 1234 stays four digits.
TEST(PoseFileName, PrefixByKindAndAtLeastThreeDigits) {
    struct Case {
        std::int32_t code;
        int pose;
        const char* name;
    };
    const Case cases[] = {
        {Code("BEAR"), 7, "lpf007.pmo"},     {Code("PMAN"), 7, "fkd007.pmo"},
        {Code("ZZZZ"), 7, "007.pmo"},        {Code("CAT "), 123, "row123.pmo"},
        {Code("CAT "), 1234, "row1234.pmo"}, {Code("UMA "), 1, "erp001.pmo"},
        {Code("KING"), 2, "sfd002.pmo"},     {Code("DOGY"), 28, "gks028.pmo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PoseFileName(c.code, c.pose), c.name);
}

// The uppercase LPF007.PMO is added before the lowercase copy and wins, which shows the match
// ignores case and stops at the first hit. An unmatched pose gives an empty string. DirectoryPart
// keeps the trailing slash, and a name with no directory comes back whole from FileNamePart.
TEST(Registry, PoseLookUpIgnoresCaseAndTakesTheFirstMatch) {
    UPlugin registry;
    registry.AddPose("/data/Plug-in/row001.pmo");
    registry.AddPose("/data/Plug-in/LPF007.PMO");
    registry.AddPose("/data/Plug-in/lpf007.pmo");
    EXPECT_EQ(registry.PoseFile(Code("BEAR"), 7), "/data/Plug-in/LPF007.PMO");
    EXPECT_EQ(registry.PoseFile(Code("BEAR"), 8), "");
    EXPECT_EQ(registry.PoseFile(Code("CAT "), 1), "/data/Plug-in/row001.pmo");
    EXPECT_EQ(DirectoryPart("/data/Plug-in/row001.pmo"), "/data/Plug-in/");
    EXPECT_EQ(FileNamePart("/data/Plug-in/row001.pmo"), "row001.pmo");
    EXPECT_EQ(FileNamePart("bare.pmo"), "bare.pmo");
}

// Only the first "/a.pac" goes, and the rest keep their order. The comparison is exact, so
// "/A.pac" finds nothing and returns false.
TEST(Registry, RemovePackageTakesTheFirstEqualEntryOnly) {
    UPlugin registry;
    registry.AddPackage("/a.pac");
    registry.AddPackage("/b.pac");
    registry.AddPackage("/a.pac");
    EXPECT_TRUE(registry.RemovePackage("/a.pac"));
    EXPECT_EQ(registry.Packages(), (std::vector<std::string>{"/b.pac", "/a.pac"}));
    EXPECT_FALSE(registry.RemovePackage("/A.pac"));
}

// The edges checked: up to 40 gives -1, 41 through 70 give 0, and 71 gives 1.
TEST(Registry, ExtraGuestSelectorByCloseness) {
    EXPECT_EQ(ExtraGuestSelector(0), -1);
    EXPECT_EQ(ExtraGuestSelector(40), -1);
    EXPECT_EQ(ExtraGuestSelector(41), 0);
    EXPECT_EQ(ExtraGuestSelector(70), 0);
    EXPECT_EQ(ExtraGuestSelector(71), 1);
}

// A data folder on disk with a few packages of each kind.
class RegistryOnDisk : public ::testing::Test {
  protected:
    // Returns the full path so tests can compare it with what the registry stores.
    std::string Put(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        const auto path = folder.path() / rel;
        test::WriteBytes(path, bytes);
        return path.string();
    }
    static std::vector<std::uint8_t> Snack(const std::string& name, std::uint32_t number = 0) {
        return WriteSnackPackage(test::NamedHeader(name, number), {}, test::TinyPair());
    }
    // Adds one picture pair per treasure, keeping treasures and pictures the same length.
    static std::vector<std::uint8_t> Treasures(std::vector<std::uint32_t> numbers) {
        TreasureBody body;
        std::vector<PicturePair> pictures;
        for (auto n : numbers) {
            CTakara t;
            t.number = n;
            t.name = "T";
            body.treasures.push_back(t);
            pictures.push_back(test::TinyPair());
        }
        return WriteTreasurePackage(test::NamedHeader("Box"), body, pictures);
    }
    static std::vector<std::uint8_t> Guest(int guestClass) {
        ExtraGuest g;
        g.guestClass = guestClass;
        return WriteExtraGuest(g, {test::TinyPair()});
    }
    // Each test gets a fresh folder, so files from one test never reach another.
    test::TempFolder folder;
    DiskFolderLister lister;
};

TEST_F(RegistryOnDisk, ScanOrderReadOnlyToysAndPackagesOfKind) {
    const auto pose = Put("Plug-in/lpf007.PMO", {1});
    Put("Plug-in/notes.txt", {1});
    const auto room = Put("Rooms/den.pac", WriteRoomPackage(test::NamedHeader("Den"), {}, {}));
    const auto treasure = Put("Treasures/box.pac", Treasures({128}));
    const auto snack = Put("Snacks/pie.pac", Snack("Pie"));
    Put("Snacks/japan-only.pac", Snack("Mochi", 15000));
    Put("Snacks/short.pac", {1, 2, 3});
    const auto toy = Put("Toys/ball.pty", {1});
    const auto lockedToy = Put("Toys/locked.pty", {1});
    // Clearing owner write makes this toy read-only, and the scan leaves it out of Toys().
    std::filesystem::permissions(lockedToy, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    UPlugin registry;
    std::vector<std::string> heard;
    registry.Scan(folder.path().string(), lister,
                  [&](const std::string& name) { heard.push_back(name); });
    EXPECT_EQ(registry.Poses(), std::vector<std::string>{pose});
    // All three snack files count here, the region-locked and the three-byte one included.
    // Filtering happens only in PackagesOfKind.
    ASSERT_EQ(registry.Packages().size(), 5u);
    EXPECT_EQ(registry.Packages()[0], room);
    EXPECT_EQ(registry.Packages()[1], treasure);
    EXPECT_EQ(registry.Toys(), std::vector<std::string>{toy});
    EXPECT_TRUE(registry.ExtraGuests().empty());  // no such folder
    // Seven names: one pose, five packages and one toy. The text file and the read-only toy are
    // not reported.
    EXPECT_EQ(heard.size(), 7u);

    std::vector<std::string> snacks;
    ASSERT_TRUE(registry.PackagesOfKind(2, &snacks, {1033, 1033}));
    EXPECT_EQ(snacks,
              std::vector<std::string>{snack});  // the region-locked and broken ones are left out
    std::vector<std::string> rooms;
    ASSERT_TRUE(registry.PackagesOfKind(1, &rooms, {1033, 1033}));
    EXPECT_EQ(rooms, std::vector<std::string>{room});
    // A null output vector, or a registry with no packages, makes PackagesOfKind return false.
    EXPECT_FALSE(registry.PackagesOfKind(2, nullptr, {}));
    EXPECT_FALSE(UPlugin().PackagesOfKind(2, &snacks, {}));
}

TEST_F(RegistryOnDisk, RandomExtraGuestChoosesOnlyFromItsClass) {
    UPlugin registry;
    const auto shy = Put("Extra Guest/shy.pxr", Guest(-1));
    const auto close1 = Put("Extra Guest/close1.pxr", Guest(1));
    const auto close2 = Put("Extra Guest/close2.pxr", Guest(1));
    auto broken = Guest(0);
    // Dropping the last two bytes spoils this class-0 guest. Asking for class 0 below then finds
    // no usable guest and returns an empty string.
    broken.resize(broken.size() - 2);
    registry.AddExtraGuest(Put("Extra Guest/broken.pxr", broken));
    registry.AddExtraGuest(shy);
    registry.AddExtraGuest(close1);
    registry.AddExtraGuest(close2);
    Random random(7);
    std::set<std::string> seen;
    // With seed 7, fifty draws reach both class-1 guests and never the shy or broken one.
    for (int i = 0; i < 50; ++i)
        seen.insert(registry.RandomExtraGuest(1, random));
    EXPECT_EQ(seen, (std::set<std::string>{close1, close2}));
    EXPECT_EQ(registry.RandomExtraGuest(-1, random), shy);
    EXPECT_EQ(registry.RandomExtraGuest(0, random), "");
}

// The files hold 128, 129 / 129, 130 / 131, five entries in all, with 129 twice. The catalogue
// keeps duplicates.
TEST_F(RegistryOnDisk, TreasureFoundMarksGoToTheFirstWritablePackageInOrder) {
    UPlugin registry;
    const auto first = Put("Treasures/a.pac", Treasures({128, 129}));
    const auto second = Put("Treasures/b.pac", Treasures({129, 130}));
    const auto locked = Put("Treasures/c.pac", Treasures({131}));
    registry.AddPackage(first);
    registry.AddPackage(second);
    registry.AddPackage(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    TreasureCatalogue catalogue;
    catalogue.Build(registry, {});
    ASSERT_EQ(catalogue.Entries().size(), 5u);
    EXPECT_TRUE(catalogue.Contains(130));
    EXPECT_FALSE(catalogue.Contains(132));

    const auto secondBefore = test::ReadBytes(second);
    // The found mark for 129 goes to a.pac, the first package in registration order holding it.
    // b.pac stays byte for byte as it was.
    EXPECT_EQ(catalogue.MarkFound(129, {}), MarkOutcome::Recorded);
    auto a = ParseTreasureBody(test::ReadBytes(first));
    ASSERT_TRUE(a.ok());
    EXPECT_FALSE(a->treasures[0].found);
    EXPECT_TRUE(a->treasures[1].found);
    EXPECT_EQ(test::ReadBytes(second), secondBefore);
    // Entry 1 is a.pac's 129: the catalogue is not refreshed after writing.
    EXPECT_FALSE(catalogue.Entries()[1].found);  // the catalogue keeps what it read

    const auto lockedBefore = test::ReadBytes(locked);
    // The only package holding 131 is read-only, so nothing is written and the outcome is
    // NotRecorded. A number absent from every package gives NotInCatalogue instead.
    EXPECT_EQ(catalogue.MarkFound(131, {}), MarkOutcome::NotRecorded);
    EXPECT_EQ(test::ReadBytes(locked), lockedBefore);
    EXPECT_EQ(catalogue.MarkFound(176, {}), MarkOutcome::NotInCatalogue);
}

}  // namespace
}  // namespace mk
