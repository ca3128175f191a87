// CMossKitAnimator plays one animation (one pose piece) frame by frame into a sprite:
// forward or in reverse, skipping frames by a step, looping or holding at the end.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "room/EntityRoom.h"
#include "room/PoseFile.h"

namespace mk {

class CMossKitAnimator {
  public:
    // Copies the piece's pictures out of file (the bytes the piece was read from), so the
    // file may go once the animator is made. A piece whose first frame lies after its
    // last plays the same frames in order: otherwise "played to the last frame" would
    // never come and whoever waits for it would wait forever.
    CMossKitAnimator(std::span<const std::uint8_t> file, const PosePiece& piece);

    std::uint32_t Motion() const { return m_motion; }
    std::size_t FrameCount() const { return m_frames.size(); }
    std::size_t FirstFrame() const { return m_first; }
    std::size_t LastFrame() const { return m_last; }
    std::size_t CurrentFrame() const { return m_current; }

    void SetSprite(EntitySprite* sprite) { m_sprite = sprite; }
    // Frames skipped per advance.
    void SetFrameStep(std::uint32_t step) { m_step = step; }
    std::uint32_t FrameStep() const { return m_step; }
    void SetReverse(bool reverse) { m_reverse = reverse; }
    bool Reverse() const { return m_reverse; }
    void SetHoldAtEnd(bool hold) { m_hold = hold; }
    bool HoldAtEnd() const { return m_hold; }

    void Play(std::uint32_t now) {
        m_playing = true;
        m_startTick = now;
    }
    void Stop() { m_playing = false; }
    bool Playing() const { return m_playing; }
    std::uint32_t StartTick() const { return m_startTick; }

    // Draws the current frame, then moves step + 1 frames on (back in reverse). Past the
    // end it starts over from the other end, or with hold-at-end stays on the end frame.
    void Advance();
    // Back to the first frame (the last in reverse), drawn.
    void Rewind();
    // Draws the current frame into the sprite, if there is one.
    void Draw() const;

  private:
    struct Frame {
        PictureRef image;
        PictureRef mask;
    };

    std::vector<std::uint8_t> m_bytes;  // the pictures, back to back
    std::vector<Frame> m_frames;        // offsets into m_bytes
    std::uint32_t m_motion = 0;
    std::size_t m_first = 0;
    std::size_t m_last = 0;
    std::size_t m_current = 0;
    std::uint32_t m_step = 0;
    bool m_reverse = false;
    bool m_hold = false;
    bool m_playing = false;
    std::uint32_t m_startTick = 0;
    EntitySprite* m_sprite = nullptr;
};

}  // namespace mk
