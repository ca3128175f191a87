// Built-in packages copied into the data folder, and the room chosen by its configured name.
#include <gtest/gtest.h>

#include <filesystem>

#include "room/PackageBodies.h"
#include "room/Registry.h"
#include "room/RoomStartup.h"
#include "tests/room/PackageFixtures.h"

namespace mk::test {
namespace {

namespace fs = std::filesystem;

// Three files are installed: Bear.pac, Bird.pxr and the letters. Cake.pac already exists in the
// data folder and is skipped. Only the letters subfolder chosen by the language code (1041 gives
// JPN) is copied, and it lands in Plug-in rather than under Letters.
TEST(RoomStartup, BuiltInPackagesFillOnlyWhatIsMissing) {
    TempFolder program, data;
    WriteBytes(program.path() / "Rooms" / "Bear.pac", {1});
    WriteBytes(program.path() / "Snacks" / "Cake.pac", {2});
    WriteBytes(program.path() / "Extra Guest" / "Bird.pxr", {3});
    WriteBytes(program.path() / "Letters" / "JPN" / "letters.pmo", {4});
    WriteBytes(program.path() / "Letters" / "ENU" / "letters.pmo", {5});
    // The user's own copy of the snack has been served from: it stays as it is.
    WriteBytes(data.path() / "Snacks" / "Cake.pac", {9, 9});

    const InstallReport report =
        InstallBuiltInPackages(program.path().string(), data.path().string(), 1041);
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(report.installed.size(), 3u);
    EXPECT_EQ(ReadBytes(data.path() / "Rooms" / "Bear.pac"), std::vector<std::uint8_t>{1});
    EXPECT_EQ(ReadBytes(data.path() / "Snacks" / "Cake.pac"), (std::vector<std::uint8_t>{9, 9}));
    EXPECT_EQ(ReadBytes(data.path() / "Extra Guest" / "Bird.pxr"), std::vector<std::uint8_t>{3});
    EXPECT_EQ(ReadBytes(data.path() / "Plug-in" / "letters.pmo"), std::vector<std::uint8_t>{4});
    EXPECT_FALSE(fs::exists(data.path() / "Toys"));  // nothing to install, nothing made

    // Run again: nothing more to do. The program folder as the data folder: nothing at all.
    EXPECT_TRUE(InstallBuiltInPackages(program.path().string(), data.path().string(), 1041)
                    .installed.empty());
    // With the program folder as the data folder, every file is already present, so nothing is
    // installed and no Plug-in folder is made.
    EXPECT_TRUE(InstallBuiltInPackages(program.path().string(), program.path().string(), 1033)
                    .installed.empty());
    EXPECT_FALSE(fs::exists(program.path() / "Plug-in"));
    // A code with no folder of its own, such as 9999, falls back to ENU.
    EXPECT_EQ(LetterFolderName(1033), "ENU");
    EXPECT_EQ(LetterFolderName(1041), "JPN");
    EXPECT_EQ(LetterFolderName(9999), "ENU");
}

// The configured name matches a registered room package's file name, ignoring case. A name that is
// empty, unmatched or not a room gives the first room package in registration order, with matched
// false. Second.pac is registered first but is a snack, so First.pac is chosen.
TEST(RoomStartup, TheConfiguredRoomOrTheFirstOne) {
    TempFolder data;
    const auto room = WriteRoomPackage(NamedHeader("A room"), RoomBody{}, {});
    const auto snack = WriteSnackPackage(NamedHeader("A snack"), COyatsu{}, TinyPair());
    WriteBytes(data.path() / "Rooms" / "First.pac", room);
    WriteBytes(data.path() / "Snacks" / "Second.pac", snack);
    UPlugin registry;
    registry.AddPackage((data.path() / "Snacks" / "Second.pac").string());
    registry.AddPackage((data.path() / "Rooms" / "First.pac").string());
    registry.AddPackage((data.path() / "Rooms" / "Other.pac").string());
    // Other.pac is written after it is registered. It only has to exist by the time
    // ChooseRoomPackage reads it.
    WriteBytes(data.path() / "Rooms" / "Other.pac", room);

    struct Case {
        const char* configured;
        const char* chosen;
        bool matched;
    } cases[] = {
        {"other.PAC", "Other.pac", true},
        {"First.pac", "First.pac", true},
        {"Second.pac", "First.pac", false},  // a snack is no room
        {"", "First.pac", false},
    };
    for (const Case& c : cases) {
        const RoomChoice choice = ChooseRoomPackage(registry, c.configured, {});
        EXPECT_EQ(FileNamePart(choice.path), c.chosen) << c.configured;
        EXPECT_EQ(choice.matched, c.matched) << c.configured;
    }
    // An empty registry has no room to fall back on, so the chosen path is empty.
    EXPECT_TRUE(ChooseRoomPackage(UPlugin{}, "First.pac", {}).path.empty());
}

}  // namespace
}  // namespace mk::test
