// The built-in snacks, treasures, toys, extra guests, cursors and program pictures, read
// back from the build's output with the program's own readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "room/Bmp.h"
#include "room/ExtraGuest.h"
#include "room/PackageFile.h"
#include "room/SharedPalette.h"
#include "room/Snack.h"
#include "room/ToyFile.h"

namespace mk {
namespace {

namespace fs = std::filesystem;

// Root of the built program's output folder; every folder name and package path below is joined
// onto it.
const std::string kOut = MK_BIN_DIR;
// Size cap handed to ReadWholeFile for every file these tests read (8 MiB).
constexpr std::size_t kMaxFile = 8u << 20;

// Lists the files in one output folder whose extension, dot included, matches. The paths are
// sorted because directory iteration order is unspecified, so failures report in the same order on
// every run.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(kOut + "/" + folder))
        if (entry.path().extension() == extension)
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Reads a whole file and records a failure if it cannot. It then returns an empty vector, so the
// parser that follows reports the problem instead of the test stopping here.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    auto bytes = ReadWholeFile(path, kMaxFile);
    EXPECT_TRUE(bytes.ok()) << path << ": " << bytes.error().Describe();
    return bytes.ok() ? *bytes : std::vector<std::uint8_t>{};
}

// Cuts one picture out of a package's bytes using the offset and size its record stores.
std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> file, PictureRef ref) {
    return file.subspan(ref.offset, ref.size);
}

// How many pixels a 1-bit mask draws (black, whichever of its two entries that is).
std::ptrdiff_t DrawnPixels(const BmpPicture& mask) {
    // Mask palettes do not agree on which of the two entries is black. Index 0 counts as black
    // when its red is zero, otherwise index 1 does, and only pixels with that index are counted.
    const std::uint8_t black = mask.palette.at(0).r == 0 ? 0 : 1;
    return std::count(mask.pixels.begin(), mask.pixels.end(), black);
}

// An image on the shared palette and its 1-bit mask, both w x h, the mask not blank.
void ExpectPair(std::span<const std::uint8_t> file, PictureRef image, PictureRef mask, int w,
                int h) {
    // Both pictures are parsed before anything is compared. Because this function returns void,
    // the ASSERTs end only this check, not the calling test.
    auto img = ParseBmp(Slice(file, image));
    auto msk = ParseBmp(Slice(file, mask));
    ASSERT_TRUE(img.ok()) << img.error().Describe();
    ASSERT_TRUE(msk.ok()) << msk.error().Describe();
    EXPECT_EQ(img->bitsPerPixel, 8);
    EXPECT_EQ(msk->bitsPerPixel, 1);
    EXPECT_EQ(img->width, w);
    EXPECT_EQ(img->height, h);
    EXPECT_EQ(msk->width, w);
    EXPECT_EQ(msk->height, h);
    // The size is checked first so that the comparison below has at least 256 entries to compare
    // against the shared palette, in order.
    ASSERT_GE(img->palette.size(), 256u);
    EXPECT_TRUE(std::equal(SharedPalette().begin(), SharedPalette().end(), img->palette.begin()));
    EXPECT_NE(DrawnPixels(*msk), 0) << "nothing would show";
}

// The English text with this id, from the language pack source the build compiles.
std::string EnglishText(int id) {
    // Scans the language source line by line for the first line that starts with the id and a tab,
    // and returns the rest of that line. The tab keeps id 93 from matching a line for 9300. It
    // returns an empty string when no line matches.
    std::ifstream in(std::string(MK_TEST_DATA) + "/../../content/lang/ENU.txt");
    std::string line;
    const std::string key = std::to_string(id) + "\t";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return line.substr(key.size());
    return {};
}

// Opens every snack package and counts them by type. Types 0 to 3 are the tastes and need at least
// two packages each, types 4 to 7 need one each, and at least two distinct special types from 101
// up are required. The set must also include an unlimited snack, one that never spoils and one
// that spoils.
TEST(BuiltInSnacks, EveryPackageReadsAndTheTypesCoverEverySequence) {
    const auto paths = FilesIn("Snacks", ".pac");
    // Looking up a type that was never seen in this map yields 0, so a missing type fails the
    // count checks below rather than being skipped.
    std::map<int, int> byType;
    bool unlimited = false, neverSpoils = false, perishable = false;
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        CpgAC pkg;
        ASSERT_TRUE(pkg.Open(path).ok());
        ASSERT_TRUE(pkg.ReadHeader({}).ok());
        ASSERT_TRUE(pkg.ReadBody().ok());
        EXPECT_EQ(pkg.Kind(), 2u);
        EXPECT_FALSE(pkg.Header().name.empty());
        ASSERT_TRUE(pkg.Snack().has_value());
        const COyatsu& snack = *pkg.Snack();
        // Never served yet, and servable: a portion left, a writable file.
        EXPECT_TRUE(snack.opened.IsZero());
        EXPECT_NE(snack.portionsLeft, 0);
        EXPECT_FALSE(IsReadOnlyFile(path));
        ExpectPair(pkg.Bytes(), snack.image, snack.mask, 24, 24);
        ++byType[snack.type];
        unlimited |= snack.portionsLeft == kUnlimitedPortions;
        neverSpoils |= snack.shelfLifeDays == kNeverSpoils;
        // Perishable means a positive shelf life that is not the never-spoils marker.
        perishable |= snack.shelfLifeDays != kNeverSpoils && snack.shelfLifeDays > 0;
        if (snack.type >= 5) {
            EXPECT_GT(snack.effectValue, 0u) << "a special snack needs a length or a count";
        }
        if (snack.type >= 101) {
            EXPECT_TRUE(SnackSpecialPose(snack.type).has_value()) << int(snack.type);
        }
    }
    for (int taste = 0; taste <= 3; ++taste)
        EXPECT_GE(byType[taste], 2) << "taste " << taste;
    for (int type = 4; type <= 7; ++type)
        EXPECT_GE(byType[type], 1) << "type " << type;
    // The lambda runs over the map's keys, so this counts distinct special types, not packages.
    EXPECT_GE(std::count_if(byType.begin(), byType.end(), [](auto& t) { return t.first >= 101; }),
              2);
    EXPECT_TRUE(unlimited);
    EXPECT_TRUE(neverSpoils);
    EXPECT_TRUE(perishable);
}

// Finds the treasure package through the English text with id 9300. It checks that each numbered
// treasure appears once, is not yet found, and has a full 32 x 32 tile.
TEST(BuiltInTreasures, ThePackageNamedByItsTextHoldsEveryNumberAPetBringsHome) {
    const std::string name = EnglishText(9300);
    ASSERT_FALSE(name.empty());
    const std::string path = kOut + "/Treasures/" + name;
    EXPECT_FALSE(IsReadOnlyFile(path)) << "finds could not be recorded";
    CpgAC pkg;
    ASSERT_TRUE(pkg.Open(path).ok());
    ASSERT_TRUE(pkg.ReadHeader({}).ok());
    ASSERT_TRUE(pkg.ReadBody().ok());
    EXPECT_EQ(pkg.Kind(), 3u);

    std::set<std::uint32_t> numbers;
    std::set<std::string> names;
    for (const CTakara& t : pkg.Treasures()) {
        SCOPED_TRACE(t.number);
        // set::insert reports false for a value that is already present, which is how duplicate
        // numbers and names are caught.
        EXPECT_TRUE(numbers.insert(t.number).second) << "number twice";
        EXPECT_TRUE(names.insert(t.name).second) << "name twice: " << t.name;
        EXPECT_FALSE(t.name.empty());
        EXPECT_LE(t.name.size(), 31u);
        EXPECT_FALSE(t.found);
        ASSERT_NE(t.rarityDenominator, 0u);
        EXPECT_LE(t.rarityNumerator, t.rarityDenominator);
        ExpectPair(pkg.Bytes(), t.image, t.mask, 32, 32);
        // The treasure window copies the image without its mask: a tile with transparent
        // corners would show them black, so the whole tile is drawn.
        auto mask = ParseBmp(Slice(pkg.Bytes(), t.mask));
        ASSERT_TRUE(mask.ok());
        EXPECT_EQ(DrawnPixels(*mask), 32 * 32);
    }
    std::set<std::uint32_t> wanted;
    // Numbers 128 to 176 inclusive, which is 49 treasures. The package must hold exactly these
    // numbers, with none missing and none extra.
    for (std::uint32_t n = 128; n <= 176; ++n)
        wanted.insert(n);
    EXPECT_EQ(numbers, wanted);

    // Rarer is never cheaper.
    const auto& all = pkg.Treasures();
    // Every pair is compared as a probability. For example, a treasure at 1/10 is rarer than one
    // at 1/2, so its value must be at least as high.
    for (const auto& a : all)
        for (const auto& b : all)
            if (double(a.rarityNumerator) / a.rarityDenominator <
                double(b.rarityNumerator) / b.rarityDenominator) {
                EXPECT_GE(a.value, b.value) << a.name << " is rarer than " << b.name;
            }
}

// Needs one toy for each behaviour type 0, 1 and 2. Each event a pet sends to a toy must play only
// animation calls that name an existing piece.
TEST(BuiltInToys, EachBehaviourHasAToyWhoseEventsShowItsAnimations) {
    // The events a pet sends to a toy of each behaviour type (put away, 15, for all).
    const std::map<std::uint32_t, std::vector<std::uint32_t>> events = {
        {0, {5, 7, 9, 15}}, {1, {5, 7, 9, 15}}, {2, {7, 9, 11, 15}}};
    std::set<std::uint32_t> behaviours;
    for (const auto& path : FilesIn("Toys", ".pty")) {
        SCOPED_TRACE(path);
        const auto bytes = ReadAll(path);
        auto toy = ParseToyFile(bytes);
        ASSERT_TRUE(toy.ok()) << toy.error().Describe();
        EXPECT_FALSE(toy->header.name.empty());
        EXPECT_FALSE(toy->header.second.empty());
        const auto type = toy->body.behaviourType;
        ASSERT_TRUE(events.count(type)) << type;
        behaviours.insert(type);
        // Only behaviour type 1 may have a nonzero listens field, and it must have one.
        EXPECT_EQ(toy->body.listens != 0, type == 1);
        EXPECT_FALSE(toy->body.Fixed());
        ASSERT_EQ(toy->messages.messages.size(), 15u);
        ASSERT_FALSE(toy->pieces.empty());

        // Every frame of every piece is compared with the size of the first image of piece 0, so
        // all of a toy's frames share one size.
        const auto first = FirstAnimation(toy->messages);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(*first, 0u);
        auto firstImage = ParseBmp(Slice(bytes, toy->pieces[0].Image(0)));
        ASSERT_TRUE(firstImage.ok());
        for (std::size_t a = 0; a < toy->pieces.size(); ++a)
            for (std::size_t f = 0; f < toy->pieces[a].FrameCount(); ++f)
                ExpectPair(bytes, toy->pieces[a].Image(f), toy->pieces[a].Mask(f),
                           firstImage->width, firstImage->height);

        for (std::uint32_t event : events.at(type)) {
            SCOPED_TRACE("event " + std::to_string(event));
            // Messages are numbered from 1, so event 15 reads index 14 of the fifteen messages
            // checked above.
            const auto& calls = toy->messages.messages[event - 1].sequence.calls;
            ASSERT_FALSE(calls.empty()) << "the toy would not move";
            for (const auto& call : calls) {
                ASSERT_EQ(call.number, kCallShowAnimation);
                const auto shown = ArgumentNumber(call.args.at(0));
                ASSERT_TRUE(shown.has_value());
                EXPECT_LT(*shown, toy->pieces.size());
                if (event == 15) {
                    EXPECT_EQ(*shown, 0u) << "put away shows the still picture";
                }
            }
        }
    }
    EXPECT_EQ(behaviours, (std::set<std::uint32_t>{0, 1, 2}));
}

// Every guest class from -1 to 1 must appear, and at least one guest must follow a path.
TEST(BuiltInExtraGuests, OnePerClosenessAndOneFollowsAPath) {
    std::set<std::int32_t> classes;
    bool walks = false;
    for (const auto& path : FilesIn("Extra Guest", ".pxr")) {
        SCOPED_TRACE(path);
        const auto bytes = ReadAll(path);
        auto guest = ParseExtraGuest(bytes);
        ASSERT_TRUE(guest.ok()) << guest.error().Describe();
        classes.insert(guest->guestClass);
        ASSERT_GE(guest->FrameCount(), 1u);
        // The picture list holds all the frame images first and then their masks in the same
        // order, so the mask for frame f sits at f plus the frame count.
        for (std::size_t f = 0; f < guest->FrameCount(); ++f)
            ExpectPair(bytes, guest->pictures[f], guest->pictures[f + guest->FrameCount()],
                       int(guest->width), int(guest->height));
        if (guest->motionType == kMotionFollowsPath) {
            walks = true;
            ASSERT_FALSE(guest->path.empty());
            // Each point stays long enough to be seen (a zero step would never move on).
            EXPECT_GE(guest->durationMs / guest->path.size(), 100u);
            for (const auto& p : guest->path) {
                EXPECT_LT(p.x, 320u);
                EXPECT_LT(p.y, 240u);
                EXPECT_GT(p.width, 0u);
                EXPECT_GT(p.height, 0u);
            }
        }
    }
    EXPECT_EQ(classes, (std::set<std::int32_t>{-1, 0, 1}));
    EXPECT_TRUE(walks);
}

// Width, height, bit depth and colour type from a PNG's header chunk.
struct PngHead {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
};
// Reads the first chunk of a PNG. That chunk follows the 8-byte signature and a 4-byte length,
// with its type at bytes 12 to 15. Width and height are big-endian words at 16 and 20, and depth
// and colour type are the bytes at 24 and 25. Thirty-three bytes cover the signature, the whole
// header chunk and its CRC. Anything shorter or different returns all zeros, which fails the size
// checks.
PngHead ReadPngHead(const std::vector<std::uint8_t>& b) {
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()) ||
        std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {};
    auto be = [&](std::size_t at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 |
               std::uint32_t(b[at + 2]) << 8 | b[at + 3];
    };
    return {be(16), be(20), b[24], b[25]};
}

TEST(BuiltInCursors, EveryCursorIsA32PixelRgbaPictureWithItsHotSpotInside) {
    // Cursor ids 101 to 103, plus 129 to 159 without 136 to 139 and 148. That is 3 + 31 - 4 - 1 =
    // 29 cursors.
    std::set<int> wanted = {101, 102, 103};
    for (int id = 129; id <= 159; ++id)
        if ((id < 136 || id > 139) && id != 148)
            wanted.insert(id);
    ASSERT_EQ(wanted.size(), 29u);

    std::ifstream spots(kOut + "/Cursors/hotspots.txt");
    ASSERT_TRUE(spots.good());
    std::set<int> listed;
    std::string line;
    // Each line of the hotspot list reads as id, x and y. Every id may appear only once, every
    // spot must lie inside the 32 x 32 cursor, and the listed ids must be exactly the wanted set.
    while (std::getline(spots, line)) {
        std::istringstream row(line);
        int id = 0, x = -1, y = -1;
        ASSERT_TRUE(row >> id >> x >> y) << line;
        EXPECT_TRUE(listed.insert(id).second) << "listed twice: " << id;
        EXPECT_TRUE(x >= 0 && x < 32 && y >= 0 && y < 32) << line;
    }
    EXPECT_EQ(listed, wanted);

    for (int id : wanted) {
        SCOPED_TRACE(id);
        const auto head = ReadPngHead(ReadAll(kOut + "/Cursors/" + std::to_string(id) + ".png"));
        EXPECT_EQ(head.width, 32u);
        EXPECT_EQ(head.height, 32u);
        EXPECT_EQ(head.depth, 8);
        EXPECT_EQ(head.colourType, 6);  // RGBA
    }
}

// The title picture 500 is 320 x 200, and the ant picture and the buttons are 32 x 32. All fifteen
// must be 8-bit pictures that start with the shared palette.
TEST(BuiltInPictures, ButtonsAntAndTitleAreSharedPalettePicturesOfTheirSizes) {
    struct Want {
        int id, w, h;
    };
    std::vector<Want> wants = {{500, 320, 200}, {600, 32, 32}};
    for (int id : {609, 610, 611, 612, 613, 614, 664, 665, 666, 667, 672, 673, 674})
        wants.push_back({id, 32, 32});
    for (const auto& want : wants) {
        SCOPED_TRACE(want.id);
        const auto bytes = ReadAll(kOut + "/Pictures/" + std::to_string(want.id) + ".bmp");
        auto pic = ParseBmp(bytes);
        ASSERT_TRUE(pic.ok()) << pic.error().Describe();
        EXPECT_EQ(pic->bitsPerPixel, 8);
        EXPECT_EQ(pic->width, want.w);
        EXPECT_EQ(pic->height, want.h);
        ASSERT_GE(pic->palette.size(), 256u);
        EXPECT_TRUE(
            std::equal(SharedPalette().begin(), SharedPalette().end(), pic->palette.begin()));
    }
}

}  // namespace
}  // namespace mk
