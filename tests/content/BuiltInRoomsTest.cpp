// The rooms the build draws for the eight pet kinds: every package reads back with the
// program's readers, and its pictures sit where the pet's walks expect the furniture.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "content/tools/LangSource.h"
#include "room/Bmp.h"
#include "room/Life.h"
#include "room/PackageFile.h"
#include "room/Room.h"
#include "room/SharedPalette.h"

namespace mk {
namespace {

// The room draws picture i at its stored x less 65.
constexpr int kXBias = 65;

struct Placed {
    int x = 0, y = 0;
    BmpPicture image, mask;
    bool Opaque(int roomX, int roomY) const {
        const int px = roomX - x, py = roomY - y;
        if (px < 0 || py < 0 || px >= mask.width || py >= mask.height)
            return false;
        return mask.palette[mask.At(px, py)] == BmpColour{0, 0, 0};
    }
    bool Contains(int roomX, int roomY) const {
        return roomX >= x && roomY >= y && roomX < x + image.width && roomY < y + image.height;
    }
};

std::map<std::uint32_t, std::string> EnglishTexts() {
    const std::string path = std::string(MK_TEST_DATA) + "/../../content/lang/ENU.txt";
    auto bytes = ReadWholeFile(path, 4 << 20);
    EXPECT_TRUE(bytes.ok()) << path;
    if (!bytes.ok())
        return {};
    auto texts = ParseLanguageSource(std::string(bytes->begin(), bytes->end()), path, 1252, 255);
    EXPECT_TRUE(texts.ok()) << texts.error().Describe();
    return texts.ok() ? *texts : std::map<std::uint32_t, std::string>{};
}

// Opens a built room package the way the room does and decodes its twenty pictures.
std::vector<Placed> LoadRoom(const std::string& file) {
    CpgAC package;
    const std::string path = std::string(MK_BIN_DIR) + "/Rooms/" + file;
    EXPECT_TRUE(package.Open(path).ok()) << path;
    for (int lang : {1033, 1041}) {
        auto header = package.ReadHeader(PackageLanguages{lang, lang});
        EXPECT_TRUE(header.ok()) << "interface " << lang;
    }
    EXPECT_EQ(package.Kind(), 1u);
    EXPECT_FALSE(package.Header().name.empty());
    auto body = package.ReadBody();
    EXPECT_TRUE(body.ok()) << (body.ok() ? "" : body.error().Describe());
    std::vector<Placed> out;
    if (!body.ok())
        return out;
    EXPECT_EQ(package.PictureCount(), 20u);
    const auto bytes = package.Bytes();
    for (const CRoomItem& item : package.RoomItems()) {
        Placed p;
        p.x = item.x - kXBias;
        p.y = item.y;
        auto image = ParseBmp(bytes.subspan(item.image.offset, item.image.size));
        auto mask = ParseBmp(bytes.subspan(item.mask.offset, item.mask.size));
        EXPECT_TRUE(image.ok() && mask.ok()) << "picture " << out.size();
        if (!image.ok() || !mask.ok())
            return {};
        p.image = *image;
        p.mask = *mask;
        out.push_back(std::move(p));
    }
    return out;
}

TEST(BuiltInRooms, EveryKindHasItsRoomWithTwentyPicturesOnTheSharedPalette) {
    const auto texts = EnglishTexts();
    for (std::uint32_t id = 9100; id <= 9107; ++id) {
        ASSERT_TRUE(texts.count(id)) << id;
        SCOPED_TRACE(texts.at(id));
        const auto room = LoadRoom(texts.at(id));
        ASSERT_EQ(room.size(), 20u);
        for (std::size_t i = 0; i < room.size(); ++i) {
            SCOPED_TRACE("picture " + std::to_string(i));
            const Placed& p = room[i];
            EXPECT_EQ(p.image.bitsPerPixel, 8);
            ASSERT_EQ(p.image.palette.size(), 256u);
            for (std::size_t c = 0; c < 256; ++c)
                ASSERT_EQ(p.image.palette[c], SharedPalette()[c]) << "colour " << c;
            EXPECT_EQ(p.mask.bitsPerPixel, 1);
            EXPECT_EQ(p.mask.width, p.image.width);
            EXPECT_EQ(p.mask.height, p.image.height);
            // Everything stays inside the room, give or take what the edge cuts off.
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LT(p.x, 320);
            EXPECT_LT(p.y, 240);
        }
        EXPECT_EQ(room[4].x, 0);
        EXPECT_EQ(room[4].y, 0);
        EXPECT_EQ(room[4].image.width, 320);
        EXPECT_EQ(room[4].image.height, 240);
        // Pictures that take each other's place share one place and size: the three
        // window views, the outside by day and night, the door frames, the bed, the box.
        for (auto [a, b] : std::vector<std::pair<int, int>>{
                 {0, 1}, {0, 2}, {3, 19}, {5, 6}, {5, 7}, {8, 9}, {10, 11}}) {
            EXPECT_EQ(room[a].x, room[b].x) << a << " " << b;
            EXPECT_EQ(room[a].y, room[b].y) << a << " " << b;
            EXPECT_EQ(room[a].image.width, room[b].image.width) << a << " " << b;
            EXPECT_EQ(room[a].image.height, room[b].image.height) << a << " " << b;
        }
    }
}

TEST(BuiltInRooms, FurnitureStandsWhereThePetGoes) {
    const auto texts = EnglishTexts();
    for (std::uint32_t id = 9100; id <= 9107; ++id) {
        SCOPED_TRACE(texts.count(id) ? texts.at(id) : std::to_string(id));
        const auto room = LoadRoom(texts.count(id) ? texts.at(id) : "");
        ASSERT_EQ(room.size(), 20u);
        const Placed &view = room[0], &outside = room[3], &walls = room[4];
        const Placed &closed = room[5], &open = room[7];
        // The window: the room is see-through there and the view fills it.
        EXPECT_FALSE(walls.Opaque(62, 50));
        EXPECT_TRUE(view.Opaque(62, 50));
        for (int i : {1, 2})
            EXPECT_TRUE(room[i].Opaque(62, 50)) << i;
        // The doorway in the right wall, on the way out from (220, 88) to (256, 88):
        // see-through in the room, shut by the closed door, open onto the outside.
        const int doorX = 288, doorY = 110;
        EXPECT_FALSE(walls.Opaque(doorX, doorY));
        EXPECT_TRUE(closed.Opaque(doorX, doorY));
        EXPECT_FALSE(open.Opaque(doorX, doorY));
        EXPECT_TRUE(outside.Opaque(doorX, doorY));
        EXPECT_TRUE(room[19].Opaque(doorX, doorY));
        // Walls and floor are solid everywhere else.
        for (auto [x, y] : std::vector<std::pair<int, int>>{
                 {5, 5}, {160, 40}, {315, 5}, {160, 200}, {10, 230}, {310, 230}})
            EXPECT_TRUE(walls.Opaque(x, y)) << x << "," << y;
        // The letters lie on the table top: their lowest row is on the table's picture
        // and its middle on the table itself.
        const Placed& table = room[12];
        for (int i = 0; i < room[17].image.width; i += 4)
            EXPECT_TRUE(table.Contains(room[17].x + i, room[17].y + room[17].image.height - 1));
        EXPECT_TRUE(table.Opaque(room[17].x + room[17].image.width / 2,
                                 room[17].y + room[17].image.height - 1));
        // The bed is in the back corner where the pet lies down at (148, 64).
        EXPECT_TRUE(room[8].Opaque(148 + 32, 64 + 36));
        EXPECT_TRUE(room[9].Opaque(148 + 32, 64 + 36));
        // The occupied bed hides the pet's whole picture, wherever it stopped within the
        // walk's 8 px of the bed point.
        for (int dx : {-8, 8})
            for (int dy : {-8, 8})
                for (auto [cx, cy] :
                     std::vector<std::pair<int, int>>{{0, 0}, {63, 0}, {0, 63}, {63, 63}})
                    EXPECT_TRUE(room[9].Opaque(148 + dx + cx, 64 + dy + cy))
                        << dx << "," << dy << " corner " << cx << "," << cy;
        // The outgoing letter sticks out of the mailbox; the foam sits on the tub.
        const Placed &mailbox = room[13], &letter = room[16], &tub = room[15], &foam = room[14];
        EXPECT_TRUE(mailbox.Contains(letter.x + letter.image.width / 2,
                                     letter.y + letter.image.height - 1));
        EXPECT_TRUE(tub.Opaque(tub.x + tub.image.width / 2, foam.y + foam.image.height - 4));
        // The mailbox stands in the front-left corner beside the post box point
        // (88, 208) and the postman's stop at (64, 176); the tub in the front-right.
        EXPECT_LT(mailbox.x, 88);
        EXPECT_GT(mailbox.y + mailbox.image.height, 208);
        EXPECT_GT(tub.x, 230);
        EXPECT_GT(tub.y, 160);
        // The box's closed and open pictures both show at its centre.
        for (int i : {10, 11})
            EXPECT_TRUE(room[i].Opaque(room[i].x + room[i].image.width / 2,
                                       room[i].y + room[i].image.height - 8))
                << i;
    }
}

// The snack served at its fixed point stands on the table top, and the pet eating at
// (170, 110) stands behind the table: clear of its footprint, so the walk there is not
// stopped by it, and higher up, so the depth order draws the pet first.
TEST(BuiltInRooms, TheSnackStandsOnTheTableBeforeThePetEatingBehindIt) {
    constexpr int kSnackSize = 24;
    constexpr RoomPoint kEatingPoint{170, 110};
    // The table's footprint inside its picture, as the room sets it.
    constexpr RoomRect kTableFootprint{4, 16, 60, 48};
    const RoomRect feet = kPetFootprint.Offset(kEatingPoint.x, kEatingPoint.y);
    const auto texts = EnglishTexts();
    for (std::uint32_t id = 9100; id <= 9107; ++id) {
        SCOPED_TRACE(texts.count(id) ? texts.at(id) : std::to_string(id));
        const auto room = LoadRoom(texts.count(id) ? texts.at(id) : "");
        ASSERT_EQ(room.size(), 20u);
        const Placed& table = room[12];
        const int bottom = kSnackPosition.y + kSnackSize;
        for (int x = kSnackPosition.x; x <= kSnackPosition.x + kSnackSize; ++x)
            EXPECT_TRUE(table.Opaque(x, bottom)) << "the snack's bottom edge at " << x;
        const RoomRect footprint = kTableFootprint.Offset(table.x, table.y);
        EXPECT_FALSE(footprint.Meets(feet));
        // Feet reaching lower than ten pixels above the footprint's bottom are stopped.
        EXPECT_LE(feet.bottom, footprint.bottom - 10);
    }
}

TEST(BuiltInRooms, EveryHoleInTheWallsShowsAViewByDayNightAndMailRun) {
    const auto texts = EnglishTexts();
    for (std::uint32_t id = 9100; id <= 9107; ++id) {
        SCOPED_TRACE(texts.count(id) ? texts.at(id) : std::to_string(id));
        const auto room = LoadRoom(texts.count(id) ? texts.at(id) : "");
        ASSERT_EQ(room.size(), 20u);
        // Behind the room picture lie only the outside and the window view: a pixel the
        // room leaves see-through with neither behind it would show stale pixels.
        const int views[][2] = {{0, 3}, {1, 19}, {2, 3}, {2, 19}};
        int holes = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                if (room[4].Opaque(x, y))
                    continue;
                ++holes;
                for (const auto& v : views)
                    ASSERT_TRUE(room[v[0]].Opaque(x, y) || room[v[1]].Opaque(x, y))
                        << x << "," << y << " with pictures " << v[0] << " and " << v[1];
            }
        EXPECT_GT(holes, 0);
    }
}

Result<BmpPicture> ProgramPicture(int id) {
    auto bytes = ReadWholeFile(std::string(MK_BIN_DIR) + "/Pictures/" + std::to_string(id) + ".bmp",
                               1 << 20);
    if (!bytes.ok())
        return bytes.error();
    return ParseBmp(*bytes);
}

// An image id with the id of its mask (0: none) and the size both must have (0: any).
struct PictureSpec {
    int image, mask, width, height;
};

std::vector<PictureSpec> ProgramPictures() {
    std::vector<PictureSpec> specs = {
        {101, 0, 16, 16}, {103, 0, 0, 0}, {550, 0, 300, 20}, {551, 0, 20, 320}};
    const int droppings[][2] = {{201, 206}, {202, 207}, {203, 208}, {204, 209}, {205, 210},
                                {211, 215}, {212, 216}, {213, 217}, {214, 218}};
    for (const auto& d : droppings)
        specs.push_back({d[0], d[1], 0, 0});
    for (int id = 401; id <= 412; ++id)
        specs.push_back({id, id + 12, 0, 0});
    specs.push_back({425, 427, 0, 0});
    specs.push_back({426, 428, 0, 0});
    for (int kind = 0; kind <= 34; ++kind)
        specs.push_back({701 + kind, 741 + kind, 16, 16});
    for (int id = 552; id <= 558; ++id)
        specs.push_back({id, 0, 20, 20});
    for (int id = 560; id <= 574; ++id)
        specs.push_back({id, 0, 64, 242});
    return specs;
}

TEST(BuiltInRoomPictures, EveryPictureExistsWithItsSizeAndMask) {
    for (const PictureSpec& spec : ProgramPictures()) {
        SCOPED_TRACE("picture " + std::to_string(spec.image));
        auto image = ProgramPicture(spec.image);
        ASSERT_TRUE(image.ok()) << image.error().Describe();
        EXPECT_EQ(image->bitsPerPixel, 8);
        EXPECT_GT(image->width, 0);
        if (spec.width) {
            EXPECT_EQ(image->width, spec.width);
            EXPECT_EQ(image->height, spec.height);
        }
        if (!spec.mask)
            continue;
        auto mask = ProgramPicture(spec.mask);
        ASSERT_TRUE(mask.ok()) << "mask " << spec.mask << ": " << mask.error().Describe();
        EXPECT_EQ(mask->bitsPerPixel, 1);
        EXPECT_EQ(mask->width, image->width);
        EXPECT_EQ(mask->height, image->height);
        // A picture the room can see: some of it drawn, some of it see-through.
        int opaque = 0;
        for (std::uint8_t index : mask->pixels)
            opaque += mask->palette[index] == BmpColour{0, 0, 0};
        EXPECT_GT(opaque, 0);
        EXPECT_LT(opaque, mask->width * mask->height);
    }
}

TEST(BuiltInRoomPictures, PaletteCarrierHoldsTheSharedPaletteAndFlowersDiffer) {
    auto carrier = ProgramPicture(101);
    ASSERT_TRUE(carrier.ok());
    ASSERT_EQ(carrier->palette.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        EXPECT_EQ(carrier->palette[i], SharedPalette()[i]) << i;
        // Each pixel shows its own entry's colour.
        const int x = static_cast<int>(i % 16), y = static_cast<int>(i / 16);
        EXPECT_EQ(carrier->palette[carrier->At(x, y)], SharedPalette()[i]) << i;
    }
    // No two flower kinds look alike: a present must be told from the next.
    std::vector<std::vector<std::uint8_t>> seen;
    for (int kind = 0; kind <= 34; ++kind) {
        auto flower = ProgramPicture(701 + kind);
        ASSERT_TRUE(flower.ok()) << kind;
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_NE(seen[k], flower->pixels) << "kinds " << k << " and " << kind;
        seen.push_back(flower->pixels);
    }
}

}  // namespace
}  // namespace mk
