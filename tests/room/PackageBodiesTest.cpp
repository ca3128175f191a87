/*
 * Tests the room, snack and treasure package bodies, which start after the header. The writers put
 * fields at fixed little-endian offsets, and the parsers read them back into the same values.
 * CpgAC loads a file, reads the header and then the body, and writes both back in place. Corrupted
 * counts, sizes or name lengths, and files cut short, are refused.
 */
#include <gtest/gtest.h>

#include "room/PackageBodies.h"
#include "room/PackageFile.h"
#include "tests/room/PackageFixtures.h"

namespace mk {
namespace {

std::vector<std::uint8_t> TwoPictureRoom() {
    // The second picture has a negative y, so the test can check that a signed coordinate is
    // stored as its raw 32-bit value.
    std::vector<RoomPicture> pictures = {{66, 10, test::TinyPair(0)}, {100, -4, test::TinyPair(1)}};
    return WriteRoomPackage(test::NamedHeader("Den"), {}, pictures);
}

TEST(RoomPackage, PicturesPointIntoTheFile) {
    const auto file = TwoPictureRoom();
    const std::size_t image = test::TinyImage(2, 2).size(), mask = test::TinyMask(2, 2).size();
    EXPECT_EQ(test::U32At(file, 808), 1u);
    EXPECT_EQ(test::U32At(file, 884), 4u);                              // images plus masks
    EXPECT_EQ(test::U32At(file, 896), 66u);                             // first x
    EXPECT_EQ(test::U32At(file, 908), static_cast<std::uint32_t>(-4));  // second y
    EXPECT_EQ(test::U32At(file, 912), image);                           // first image's byte count
    // Each image and mask is preceded by a 4-byte size, so the file ends two images and two masks,
    // each with its prefix, after 912.
    EXPECT_EQ(file.size(), 912 + 2 * (4 + image) + 2 * (4 + mask));

    CpgAC package;
    package.Load(file);
    ASSERT_TRUE(package.ReadHeader({}).ok());
    ASSERT_TRUE(package.ReadBody().ok());
    ASSERT_EQ(package.PictureCount(), 2u);
    const auto second = package.PictureEntry(1);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->x, 100);
    // Images come before masks. The second image starts after the first image's size word and
    // bytes, plus its own size word.
    EXPECT_EQ(second->image.offset, 912 + 4 + image + 4);
    EXPECT_EQ(second->mask.size, mask);
    EXPECT_EQ(SliceOf(file, second->image), test::TinyImage(2, 2, 1));
    // Asking past the two pictures gives an empty optional rather than an error.
    EXPECT_FALSE(package.PictureEntry(2).has_value());
}

TEST(RoomPackage, CountsAndSizesBeyondTheFileAreRefused) {
    const auto good = TwoPictureRoom();
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    // Images and masks pair up, so an odd count is refused, and no count or size may reach past
    // the file's end.
    const Case cases[] = {
        {"odd picture count", 884, 3},
        {"huge picture count", 884, 0xFFFFFFFE},
        {"image size past the end", 912, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bad = good;
        test::PutU32At(bad, c.at, c.value);
        EXPECT_FALSE(ParseRoomBody(bad).ok());
    }
    EXPECT_FALSE(ParseRoomBody(std::span(good).first(good.size() - 1)).ok());
}

TEST(SnackPackage, FieldsSitAtTheirOffsets) {
    COyatsu s;
    s.type = 101;
    s.portionsLeft = 3;
    s.shelfLifeDays = 0xFFFF;
    s.effectValue = 0x01020304;
    s.opened = {2026, 12, 13, 6, 5, 4, 0};
    s.ownSoundByte = 0;
    const auto file = WriteSnackPackage(test::NamedHeader("Cake"), s, test::TinyPair());
    // The snack fields are type (one byte), portions and shelf life (two bytes each) and effect
    // (four bytes). The opened date follows from 889 as seven 16-bit parts ending at 902, and the
    // sound byte sits at 903.
    EXPECT_EQ(file[880], 101);
    EXPECT_EQ(file[881] | file[882] << 8, 3);
    EXPECT_EQ(file[883] | file[884] << 8, 0xFFFF);
    EXPECT_EQ(test::U32At(file, 885), 0x01020304u);
    EXPECT_EQ(file[889] | file[890] << 8, 2026);
    EXPECT_EQ(file[901] | file[902] << 8, 0);  // day of week last
    EXPECT_EQ(file[903], 0);
    // The image starts at 904, and its BMP data opens with 'B'.
    EXPECT_EQ(file[904], 'B');

    auto back = ParseSnackBody(file);
    ASSERT_TRUE(back.ok()) << back.error().Describe();
    EXPECT_EQ(back->name, "Cake");
    EXPECT_EQ(back->opened, s.opened);
    EXPECT_FALSE(back->ownSound);
    // Rewriting the parsed body with its own image and mask slices must reproduce the file byte
    // for byte.
    EXPECT_EQ(WriteSnackPackage(test::NamedHeader("Cake"), *back,
                                {SliceOf(file, back->image), SliceOf(file, back->mask)}),
              file);

    auto noMask = file;
    // Cutting the file right after the image leaves no mask, which the parser refuses.
    noMask.resize(904 + test::TinyImage(2, 2).size());
    EXPECT_FALSE(ParseSnackBody(noMask).ok());
}

std::vector<std::uint8_t> TreasurePackage(std::vector<std::uint32_t> numbers) {
    TreasureBody body;
    std::vector<PicturePair> pictures;
    for (auto n : numbers) {
        CTakara t;
        t.number = n;
        t.name = "Shell " + std::to_string(n);
        t.value = 5;
        t.rarityNumerator = 1;
        t.rarityDenominator = 4;
        body.treasures.push_back(t);
        pictures.push_back(test::TinyPair(static_cast<int>(n)));
    }
    return WriteTreasurePackage(test::NamedHeader("Beach"), body, pictures);
}

TEST(TreasurePackage, RecordsAndFoundMarks) {
    const auto file = TreasurePackage({128, 130});
    // Four pictures: two images and two masks.
    EXPECT_EQ(test::U32At(file, 884), 4u);
    EXPECT_EQ(test::U32At(file, 896), 128u);          // first record's number
    // The length byte 9 is the length of "Shell 128".
    EXPECT_EQ(file[900], 9);                          // its name's length byte
    // Records are 56 bytes apart, and the found word sits 52 bytes into each one.
    EXPECT_EQ(test::U32At(file, 896 + 56), 130u);     // the second record
    EXPECT_EQ(test::U32At(file, 896 + 56 + 52), 0u);  // not found yet

    CpgAC package;
    package.Load(file);
    ASSERT_TRUE(package.ReadHeader({}).ok());
    ASSERT_TRUE(package.ReadBody().ok());
    ASSERT_EQ(package.Treasures().size(), 2u);
    // The rarity is the numerator over the denominator, 1 / 4 = 0.25.
    EXPECT_DOUBLE_EQ(package.Treasures()[1].Rarity(), 0.25);
    package.Treasures()[1].found = true;
    package.WriteHeaderBack();
    ASSERT_TRUE(package.WriteBodyBack().ok());
    auto bytes = std::vector<std::uint8_t>(package.Bytes().begin(), package.Bytes().end());
    EXPECT_EQ(test::U32At(bytes, 896 + 56 + 52), 1u);
    // Clearing the found word again must give back the original file, which shows write-back
    // touched nothing else.
    bytes[896 + 56 + 52] = 0;
    EXPECT_EQ(bytes, file);  // nothing else moved

    auto longName = file;
    longName[900] = 32;  // the name field holds at most 31 bytes
    EXPECT_FALSE(ParseTreasureBody(longName).ok());
}

TEST(PackageFile, ReadingFollowsTheHeader) {
    CpgAC empty;
    // Reading the header of a package with nothing loaded fails.
    EXPECT_FALSE(empty.ReadHeader({}).ok());
    CpgAC refused;
    refused.Load(WriteSnackPackage(test::NamedHeader("x", 15000), {}, test::TinyPair()));
    // Package 15000 is refused under these languages, and the refused header then blocks ReadBody
    // too.
    EXPECT_FALSE(refused.ReadHeader({1033, 1033}).ok());
    EXPECT_FALSE(refused.ReadBody().ok());

    // Reading the header of a tagged snack and writing it back keeps the tag on disk.
    CpgAC tagged;
    const auto file = WriteSnackPackage(test::NamedHeader("\x1b"
                                                          "F00Pie"),
                                        {}, test::TinyPair());
    tagged.Load(file);
    ASSERT_TRUE(tagged.ReadHeader({1033, 1033}).ok());
    ASSERT_TRUE(tagged.ReadBody().ok());
    // The parsed name drops the tag, but writing back still reproduces the stored bytes.
    EXPECT_EQ(tagged.Snack()->name, "Pie");
    tagged.WriteHeaderBack();
    ASSERT_TRUE(tagged.WriteBodyBack().ok());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), tagged.Bytes().begin(), tagged.Bytes().end()));
}

}  // namespace
}  // namespace mk
