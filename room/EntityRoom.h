// What a moving entity needs of the room it walks in and of the sprite it is drawn as.
// The room implements both; tests implement them with a few rectangles.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "room/RoomRect.h"

namespace mk {

// Room keys the entities treat specially.
inline constexpr std::int32_t kOwnPetKey = 515;
inline constexpr std::int32_t kGuestPetKey = 517;
inline constexpr std::int32_t kDoorKey = 507;
inline constexpr std::int32_t kToyKey = 1000;

// The sprite an entity moves and draws its frames into.
class EntitySprite {
  public:
    virtual ~EntitySprite() = default;
    virtual std::int32_t Key() const = 0;
    // Shows a picture given as complete BMP files (image and mask). The bytes belong to
    // the animation and stay in place while it lives, so their address may key a cache of
    // converted pictures.
    virtual void SetPicture(std::span<const std::uint8_t> image,
                            std::span<const std::uint8_t> mask) = 0;
    // Moves the top-left corner; the footprint moves along.
    virtual void MoveTo(int left, int top) = 0;
    virtual void MoveBy(int dx, int dy) = 0;
    // (left, top) plus the picture's size; empty before any picture.
    virtual RoomRect Bounds() const = 0;
    // Where the sprite stands, in room coordinates.
    virtual RoomRect Footprint() const = 0;
    // Sets the footprint as offsets from the bounds' top-left corner.
    virtual void SetFootprint(const RoomRect& relative) = 0;
};

// One room sprite as the obstacle tests see it.
struct RoomSpriteView {
    std::int32_t key = 0;
    RoomRect footprint;
};

class EntityRoom {
  public:
    virtual ~EntityRoom() = default;
    // Creates a pet's sprite at (left, top) with this key, adds it to the room where pets
    // go (drawn by depth, pointed at), and keeps it until RemoveSprite.
    virtual EntitySprite& AddLivingSprite(std::int32_t key, int left, int top) = 0;
    virtual void RemoveSprite(std::int32_t key) = 0;
    // Every sprite of the room in the room's order.
    virtual std::vector<RoomSpriteView> Sprites() const = 0;
    virtual bool DoorOpen() const = 0;
    // Milliseconds from the clock the room runs on.
    virtual std::uint32_t Ticks() const = 0;
};

}  // namespace mk
