// Fuzzes loading a pose into a moving entity and playing it: whatever the file's pieces
// claim, every motion plays forward, backward, stepping and holding without leaving its
// frames, and every picture handed to the sprite lies inside what the animation holds.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "room/Bmp.h"
#include "room/MovingEntity.h"

namespace {

class Sprite : public mk::EntitySprite {
  public:
    std::int32_t Key() const override { return 519; }
    void SetPicture(std::span<const std::uint8_t> image,
                    std::span<const std::uint8_t> mask) override {
        (void)mk::ParseBmp(image);
        (void)mk::ParseBmp(mask);
    }
    void MoveTo(int, int) override {}
    void MoveBy(int, int) override {}
    mk::RoomRect Bounds() const override { return {0, 0, 32, 48}; }
    mk::RoomRect Footprint() const override { return {8, 44, 24, 48}; }
    void SetFootprint(const mk::RoomRect&) override {}
};

class Room : public mk::EntityRoom {
  public:
    mk::EntitySprite& AddLivingSprite(std::int32_t, int, int) override { return sprite; }
    void RemoveSprite(std::int32_t) override {}
    std::vector<mk::RoomSpriteView> Sprites() const override { return {}; }
    bool DoorOpen() const override { return false; }
    std::uint32_t Ticks() const override { return 0; }
    Sprite sprite;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Room room;
    mk::CMovingEntity entity(room, room.sprite);
    if (!entity.LoadPoseBytes(std::span(data, size), true).ok())
        return 0;
    // The last bytes choose how to play, so the corpus explores steps and directions too.
    const std::uint32_t step = size > 0 ? data[size - 1] % 5 : 0;
    for (std::uint32_t m = 1; m <= 4; ++m) {
        entity.SelectMotion(m, false);
        mk::CMossKitAnimator* a = entity.Current();
        if (!a || entity.CurrentMotion() != m)
            continue;
        for (int pass = 0; pass < 4; ++pass) {
            a->SetReverse(pass & 1);
            a->SetHoldAtEnd(pass & 2);
            a->SetFrameStep(step);
            a->Rewind();
            for (int i = 0; i < 12; ++i) {
                a->Advance();
                if (a->FirstFrame() > a->CurrentFrame() || a->CurrentFrame() > a->LastFrame() ||
                    a->LastFrame() >= a->FrameCount())
                    std::abort();
            }
        }
    }
    return 0;
}
