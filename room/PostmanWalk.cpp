/*
 * Moves the postman through three phases, one Step call at a time. He walks right a stride per
 * step until near the stop point, plays the hand-over pose once through, then walks right until
 * past the exit. The host hears of his coming, the sound and the delivery. m_x tracks his position
 * apart from the sprite.
 */
#include "room/PostmanWalk.h"

#include <cstdlib>

namespace mk {

PostmanWalk::PostmanWalk(EntityRoom& room, const UPlugin* registry, PostmanHost& host)
    : m_host(host), m_entity(room, kPostmanKey, kPostmanStart.x, kPostmanStart.y, registry) {
    TakePose(kPostmanWalkPose, 4);
    m_host.PostmanComing();
}

PostmanWalk::~PostmanWalk() = default;

void PostmanWalk::TakePose(int pose, std::uint32_t motion) {
    // A pose that does not load keeps the previous one: he walks on in whatever he wears.
    if (m_entity.LoadPoseOf(kPostmanKind, pose, false).ok())
        m_pose = pose;
    m_entity.SelectMotion(motion, false);
}

void PostmanWalk::Move(int dx) {
    m_entity.MoveBy(dx, 0);
    m_x += dx;
}

bool PostmanWalk::Step() {
    switch (m_phase) {
        case Phase::WalkingIn:
            m_entity.AdvanceFrame();
            // From -80 in strides of 12 he reaches 52 (12 away, beyond the slack) and then 64. At
            // 64 the distance is 0, so the 13th step switches to the hand-over pose instead of
            // moving.
            if (std::abs(m_x - kPostmanStopX) > kPostmanStopSlack) {
                Move(kPostmanStride);
                break;
            }
            TakePose(kPostmanHandOverPose, 1);
            m_host.PlaySound(kPostmanSound);
            m_phase = Phase::HandingOver;
            break;
        case Phase::HandingOver: {
            // The last frame is drawn on the step that hands the mail over.
            const bool atLast = m_entity.CurrentFrame() == m_entity.LastFrame();
            m_entity.AdvanceFrame();
            if (!atLast)
                break;
            m_host.MailDelivered();
            TakePose(kPostmanWalkPose, 4);
            m_phase = Phase::WalkingOut;
            break;
        }
        case Phase::WalkingOut:
            m_entity.AdvanceFrame();
            Move(kPostmanStride);
            // The check follows the move: from 64 it takes 25 strides to reach 364, the first
            // value past 359.
            if (m_x > kPostmanExitX)
                m_phase = Phase::Done;
            break;
        case Phase::Done:
            break;
    }
    return m_phase != Phase::Done;
}

}  // namespace mk
