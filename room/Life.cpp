/*
 * A living pet's sprite enters the room under its key when the pet is built and leaves when it is
 * destroyed. The pet gets a fixed footprint and facing thresholds. Poses come through the registry
 * into CMovingEntity::LoadPose. ObstacleOnStep is the walking test against the room's sprites.
 */
#include "room/Life.h"

#include <optional>

namespace mk {

CLife::CLife(EntityRoom& room, std::int32_t key, int left, int top, const UPlugin* registry)
    : CMovingEntity(room, room.AddLivingSprite(key, left, top)), m_key(key), m_registry(registry) {
    // The feet lie 8 to 24 across and 44 to 48 down from the sprite's top-left corner.
    Sprite().SetFootprint(kPetFootprint);
    // 7 instead of the moving entity's default of 6, so a pet turns a little later.
    SetFacingThresholds(7, 7);
}

CLife::~CLife() {
    Room().RemoveSprite(m_key);
}

Status CLife::LoadPoseOf(std::int32_t kindCode, int pose, bool resetMotion) {
    // Without a registry the call fails with an error rather than asking for a path.
    if (!m_registry)
        return Error{"pose: no pose files registered", std::nullopt};
    return LoadPose(m_registry->PoseFile(kindCode, pose), resetMotion);
}

std::int32_t CLife::ObstacleOnStep(bool facingAware, const RoomRect& footprint, int dx,
                                   int dy) const {
    const RoomRect moved = footprint.Offset(dx, dy);
    // The margins of the pet's body around its feet.
    const RoomRect body = Bounds();
    const RoomRect feet = Footprint();
    // The margins come from the pet's current sprite, not from the footprint passed in. Bounds
    // {100,50,132,98} with feet {108,94,124,98} give margins 8, 44, 8 and 0, so testing the feet
    // against the widened rectangle tests the body against the obstacle.
    const int marginLeft = feet.left - body.left, marginTop = feet.top - body.top;
    const int marginRight = body.right - feet.right, marginBottom = body.bottom - feet.bottom;
    const RoomPoint centre = moved.Centre();
    for (const RoomSpriteView& s : Room().Sprites()) {
        if (s.key == m_key || s.key == kToyKey)
            continue;
        RoomRect r = s.footprint;
        if (s.key == kDoorKey)
            r = Room().DoorOpen() ? kOpenDoorRect : kClosedDoorRect;
        if (r.Empty())
            continue;  // sprites with nowhere to stand (walls, signs) block nothing
        const RoomRect widened{r.left - marginLeft, r.top - marginTop, r.right + marginRight,
                               r.bottom + marginBottom};
        if (!widened.Meets(moved))
            continue;
        bool blocks = false;
        if (!facingAware) {
            // With obstacle bottom 152, feet reaching 143 are lower than 142 and block.
            blocks = moved.bottom > r.bottom - 10;
        } else {
            const RoomPoint other = r.Centre();
            const bool nearBottom = moved.top >= r.bottom - 10 && moved.top <= r.bottom + 10;
            // Down blocks only below the obstacle's bottom and up within 10 above it. Left and
            // right block when the feet's top is within 10 of that bottom and the pet stands on
            // the side it heads from. Any other motion never blocks.
            switch (CurrentMotion()) {
                case 1:
                    blocks = moved.bottom > r.bottom;
                    break;
                case 2:
                    blocks = moved.top <= r.bottom - 10;
                    break;
                case 3:
                    blocks = nearBottom && centre.x >= other.x;
                    break;
                case 4:
                    blocks = nearBottom && centre.x <= other.x;
                    break;
                default:
                    break;
            }
        }
        if (blocks)
            return s.key;
    }
    // The first blocking sprite in room order wins; 0 means the step is free.
    return 0;
}

}  // namespace mk
