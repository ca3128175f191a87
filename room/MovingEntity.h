// CMovingEntity: something that walks through the room (a pet, the postman) — a room
// sprite with up to four animations from a pose file, one per motion number, one of which
// is current. For walking poses the motion is the facing: 1 down, 2 up, 3 left, 4 right.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/Result.h"
#include "room/EntityRoom.h"
#include "room/MossKitAnimator.h"

namespace mk {

// The motion an entity facing `current` takes toward a point (dx, dy) away: it keeps its
// direction while the point lies at least a threshold ahead on that axis, turns sideways
// when the other axis is off by more than its threshold, and turns round otherwise.
std::uint32_t FacingByRule(std::uint32_t current, std::int64_t dx, std::int64_t dy, int thresholdX,
                           int thresholdY);

// Pose files the program makes stay far below this; the bound keeps a hostile file from
// being read whole.
inline constexpr std::size_t kPoseFileMaxBytes = 64u << 20;

class CMovingEntity {
  public:
    // The entity draws into sprite, which the room holds and which must outlive it.
    CMovingEntity(EntityRoom& room, EntitySprite& sprite);
    virtual ~CMovingEntity() = default;
    CMovingEntity(const CMovingEntity&) = delete;
    CMovingEntity& operator=(const CMovingEntity&) = delete;

    // Makes `motion` current and starts it playing, when the entity has that animation
    // (otherwise nothing changes). Switching to another motion rewinds it unless keepFrame.
    virtual void SelectMotion(std::uint32_t motion, bool keepFrame);
    virtual void MoveBy(int dx, int dy);
    // Moves the sprite so that its centre is (x, y).
    virtual void MoveCentreTo(int x, int y);
    // The key of the first room sprite (other than the pets and the toy) whose footprint
    // meets r, or 0; r off the floor meets nothing. Facing-aware, a sprite counts only
    // when the entity's own rule would face toward it in its current motion.
    virtual std::int32_t ObstacleUnder(bool facingAware, const RoomRect& r) const;
    // Reads the pose file at path and takes its motions 1 to 4 as the four animations,
    // then shows the current motion's first frame. Pieces that do not read are left out.
    // With resetMotion, or when the current motion is not in the new pose, the lowest
    // motion present becomes current. An empty path, a file that does not read, or one
    // with no usable motion fails and changes nothing.
    virtual Status LoadPose(const std::string& path, bool resetMotion);
    // The same from the pose file's bytes.
    Status LoadPoseBytes(std::span<const std::uint8_t> file, bool resetMotion);

    std::uint32_t CurrentMotion() const { return m_motion; }
    bool HasMotion(std::uint32_t motion) const { return Animation(motion) != nullptr; }
    // The current animation, or null when the current motion has none.
    CMossKitAnimator* Current() { return Animation(m_motion); }
    const CMossKitAnimator* Current() const { return Animation(m_motion); }
    // Frames of the current motion; 0 without one, so that a wait for the last frame ends.
    std::size_t CurrentFrame() const { return Current() ? Current()->CurrentFrame() : 0; }
    std::size_t FirstFrame() const { return Current() ? Current()->FirstFrame() : 0; }
    std::size_t LastFrame() const { return Current() ? Current()->LastFrame() : 0; }

    void SetHoldAtEnd(bool hold);
    void AdvanceFrame();
    void Rewind();

    // Turns toward the point by the entity's own facing rule, from its centre.
    std::uint32_t FacingToward(int x, int y) const;
    void FaceToward(int x, int y) { SelectMotion(FacingToward(x, y), false); }
    void SetFacingThresholds(int x, int y) {
        m_thresholdX = x;
        m_thresholdY = y;
    }
    int FacingThresholdX() const { return m_thresholdX; }
    int FacingThresholdY() const { return m_thresholdY; }

    RoomPoint Centre() const { return m_sprite.Bounds().Centre(); }
    RoomRect Bounds() const { return m_sprite.Bounds(); }
    RoomRect Footprint() const { return m_sprite.Footprint(); }
    EntitySprite& Sprite() { return m_sprite; }
    EntityRoom& Room() const { return m_room; }

  private:
    CMossKitAnimator* Animation(std::uint32_t motion) const;

    EntityRoom& m_room;
    EntitySprite& m_sprite;
    std::array<std::unique_ptr<CMossKitAnimator>, 4> m_animations;
    std::uint32_t m_motion = 1;
    int m_thresholdX = 6;
    int m_thresholdY = 6;
};

}  // namespace mk
