// CLife: a living pet in the room — a moving entity with its own sprite under its own key
// (the own pet or the guest), a footprint at its feet, and the registry that supplies its
// pose files. The pet itself builds on this.
#pragma once

#include <cstdint>

#include "room/MovingEntity.h"
#include "room/Registry.h"

namespace mk {

// Where a pet stands, relative to its sprite's top-left corner.
inline constexpr RoomRect kPetFootprint{8, 44, 24, 48};
// Where the door stands in the walking test, open and closed.
inline constexpr RoomRect kOpenDoorRect{291, 44, 342, 152};
inline constexpr RoomRect kClosedDoorRect{298, 44, 342, 135};

class CLife : public CMovingEntity {
  public:
    // Creates the sprite with this key (the own pet or the guest) at (left, top) in room.
    // The registry, when given, must outlive the pet.
    CLife(EntityRoom& room, std::int32_t key, int left, int top, const UPlugin* registry);
    // Takes the sprite out of the room again.
    ~CLife() override;

    std::int32_t Key() const { return m_key; }
    // Loads pose `pose` of the pet kind `kindCode` from the registry.
    Status LoadPoseOf(std::int32_t kindCode, int pose, bool resetMotion);

    // The walking test: would the footprint, moved by (dx, dy), run into a room sprite?
    // Every sprite but this pet and the toy counts, the door by its fixed rectangle. The
    // pet's body around its footprint widens each obstacle; without facingAware a sprite
    // blocks when the moved feet come lower than 10 pixels above its bottom, with it only
    // when the pet heads into the sprite in its current facing. Answers the key or 0.
    std::int32_t ObstacleOnStep(bool facingAware, const RoomRect& footprint, int dx, int dy) const;

    bool Shown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }

  private:
    std::int32_t m_key;
    const UPlugin* m_registry;
    bool m_shown = false;
};

}  // namespace mk
