// A room package of solid rectangles whose colours and places tell at a glance which
// picture a pixel came from, and a room host that records what the room asked of it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "room/Bmp.h"
#include "room/PackageBodies.h"
#include "room/Room.h"
#include "tests/room/PackageFixtures.h"

namespace mk::test {

// A w x h mask, opaque (black) everywhere except inside the hole (room coordinates of
// the picture itself), which is transparent (white).
inline std::vector<std::uint8_t> HoleMask(int w, int h, RoomRect hole = {}) {
    BmpPicture p;
    p.width = w;
    p.height = h;
    p.bitsPerPixel = 1;
    p.palette = {{0, 0, 0}, {255, 255, 255}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(
                x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom ? 1 : 0);
    return WriteBmp(p);
}

// Black where the mask is transparent, as pictures made for OR drawing are.
inline std::vector<std::uint8_t> ImageWithHole(int w, int h, BmpColour colour, RoomRect hole) {
    BmpPicture p;
    p.width = w;
    p.height = h;
    p.palette = {{0, 0, 0}, colour};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(
                x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom ? 0 : 1);
    return WriteBmp(p);
}

// A w x h picture of one colour (palette entry 1; entry 0 is black).
inline std::vector<std::uint8_t> SolidImage(int w, int h, BmpColour colour) {
    return ImageWithHole(w, h, colour, {});
}

struct FixturePicture {
    int x = 0, y = 0;  // room coordinates
    int w = 1, h = 1;
    BmpColour colour;
};

// Colours of the fixture room: one per picture, so a pixel names its picture.
inline BmpColour FixtureColour(int picture) {
    return {static_cast<std::uint8_t>(10 + picture), static_cast<std::uint8_t>(100 + picture),
            static_cast<std::uint8_t>(200 - picture)};
}
inline std::uint32_t FixturePixel(int picture) {
    return RgbPixel(FixtureColour(picture));
}

// The fixture room: the outside fills the room; the room itself covers it all but a
// window at (100, 20)-(160, 50), of which the window view covers the left 40 pixels, so
// (150, 30) shows the outside and (110, 30) the view. Furniture sits apart from each other.
inline std::vector<FixturePicture> FixtureLayout() {
    std::vector<FixturePicture> l(20);
    auto at = [&](int i, int x, int y, int w, int h) {
        l[static_cast<std::size_t>(i)] = {x, y, w, h, FixtureColour(i)};
    };
    at(0, 100, 20, 40, 30);
    at(1, 100, 20, 40, 30);
    at(2, 100, 20, 40, 30);
    at(3, 0, 0, 320, 240);
    at(4, 0, 0, 320, 240);
    at(5, 280, 40, 30, 90);
    at(6, 280, 40, 30, 90);
    at(7, 280, 40, 30, 90);
    at(8, 20, 150, 60, 30);
    at(9, 20, 150, 60, 30);
    at(10, 20, 60, 40, 30);
    at(11, 20, 60, 40, 30);
    at(12, 140, 110, 64, 48);  // table: footprint (144, 126)-(200, 158)
    at(13, 240, 150, 52, 76);  // mailbox
    at(14, 60, 190, 56, 20);
    at(15, 60, 190, 56, 48);  // wash tub
    at(16, 250, 150, 10, 10);
    at(17, 150, 112, 20, 10);  // letters on the table
    at(18, 140, 100, 40, 20);  // new-mail sign, overlapping the letters at (150..170, 112..120)
    at(19, 0, 0, 320, 240);
    return l;
}

inline const RoomRect kFixtureWindow{100, 20, 160, 50};

inline RoomPicture FixtureRoomPicture(const FixturePicture& p, int index) {
    RoomPicture out;
    out.x = p.x + 65;
    out.y = p.y;
    if (index == 4) {
        const RoomRect hole = kFixtureWindow;
        out.pictures = {ImageWithHole(p.w, p.h, p.colour, hole), HoleMask(p.w, p.h, hole)};
    } else {
        out.pictures = {SolidImage(p.w, p.h, p.colour), HoleMask(p.w, p.h)};
    }
    return out;
}

// The package, with `change` applied to the pictures before writing (to spoil some).
template <typename Change>
std::vector<std::uint8_t> FixtureRoomPackage(Change change) {
    std::vector<RoomPicture> pictures;
    const auto layout = FixtureLayout();
    for (std::size_t i = 0; i < layout.size(); ++i)
        pictures.push_back(FixtureRoomPicture(layout[i], static_cast<int>(i)));
    change(pictures);
    RoomBody body;
    return WriteRoomPackage(NamedHeader("Fixture room"), body, pictures);
}
inline std::vector<std::uint8_t> FixtureRoomPackage() {
    return FixtureRoomPackage([](std::vector<RoomPicture>&) {});
}

// Program pictures from memory.
class MemoryPictures : public ProgramPictures {
  public:
    std::vector<std::uint8_t> Bmp(int id) const override {
        const auto it = pictures.find(id);
        return it == pictures.end() ? std::vector<std::uint8_t>{} : it->second;
    }
    std::map<int, std::vector<std::uint8_t>> pictures;
};

class RecordingHost : public RoomHost {
  public:
    void Present(const RasterImage&, const RoomRect& area) override { presented.push_back(area); }
    void SetCursor(const RoomCursor& c) override { cursors.push_back(c); }
    RoomInput Input() const override { return input; }
    void PlaySound(int id) override { sounds.push_back(id); }
    void OpenReceivedMail() override { ++receivedMailOpened; }
    void OpenTreasures() override { ++treasuresOpened; }
    void PetEvent(std::int32_t key, int event) override { petEvents.push_back({key, event}); }

    RoomInput input;
    std::vector<RoomRect> presented;
    std::vector<RoomCursor> cursors;
    std::vector<int> sounds;
    int receivedMailOpened = 0;
    int treasuresOpened = 0;
    std::vector<std::pair<std::int32_t, int>> petEvents;
};

}  // namespace mk::test
