// The postman's walk through the room, one 70 ms step at a time: in from the left to the
// mailbox side, the hand-over, and out past the right edge. The thread that paces it lives
// in PostmanThread.h; tools drive the steps themselves on a simulated clock.
#pragma once

#include <cstdint>
#include <memory>

#include "room/Life.h"
#include "room/Registry.h"

namespace mk {

inline constexpr std::int32_t kPostmanKey = 519;
inline constexpr std::int32_t kPostmanKind = 0x504D414E;  // "PMAN"
inline constexpr std::uint32_t kPostmanStepMs = 70;
inline constexpr int kPostmanWalkPose = 2;
inline constexpr int kPostmanHandOverPose = 24;
inline constexpr int kPostmanSound = 210;
inline constexpr RoomPoint kPostmanStart{-80, 176};
// Where the hand-over happens, how close counts as there, and where the walk ends.
inline constexpr int kPostmanStopX = 64;
inline constexpr int kPostmanStopSlack = 8;
inline constexpr int kPostmanExitX = 359;
inline constexpr int kPostmanStride = 12;

// What the walk tells the world outside the room's sprites.
class PostmanHost {
  public:
    virtual ~PostmanHost() = default;
    virtual void PostmanComing() {}
    virtual void MailDelivered() {}
    virtual void PlaySound(int /*id*/) {}
};

class PostmanWalk {
  public:
    enum class Phase { WalkingIn = 0, HandingOver = 1, WalkingOut = 2, Done = 3 };

    // Puts the postman (sprite 519) at the left edge facing right in his walking pose
    // and tells the host he is coming. Missing pose files leave him without pictures;
    // he still walks, so that the mail is never held up by a missing animation.
    PostmanWalk(EntityRoom& room, const UPlugin* registry, PostmanHost& host);
    // Takes sprite 519 out of the room.
    ~PostmanWalk();
    PostmanWalk(const PostmanWalk&) = delete;
    PostmanWalk& operator=(const PostmanWalk&) = delete;

    // One step; false once the walk is over (the step that ends it included).
    bool Step();

    Phase State() const { return m_phase; }
    int X() const { return m_x; }
    int Pose() const { return m_pose; }
    std::uint32_t Motion() const { return m_entity.CurrentMotion(); }
    const CLife& Entity() const { return m_entity; }

  private:
    void TakePose(int pose, std::uint32_t motion);
    void Move(int dx);

    PostmanHost& m_host;
    CLife m_entity;
    Phase m_phase = Phase::WalkingIn;
    int m_x = kPostmanStart.x;  // the sprite's left edge, kept even without a picture
    int m_pose = 0;
};

}  // namespace mk
