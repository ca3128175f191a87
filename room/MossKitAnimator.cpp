/*
 * Copies one pose piece's pictures into its own buffer and rebases their offsets, so drawing never
 * reads the source file. It also clamps and orders the frame range. Advance draws the current
 * frame and then steps; Draw hands image and mask spans to the sprite.
 */
#include "room/MossKitAnimator.h"

#include <algorithm>

namespace mk {

CMossKitAnimator::CMossKitAnimator(std::span<const std::uint8_t> file, const PosePiece& piece)
    : m_motion(piece.motion) {
    // The piece's pictures lie back to back; keep just that run and point into it.
    const std::size_t frames = piece.FrameCount();
    if (frames == 0)
        return;
    const std::size_t begin = piece.pictures.front().offset;
    const PictureRef& end = piece.pictures.back();
    // Pictures from offset 1000 through a last one at 5000 of 200 bytes give a 4200-byte run;
    // offset 1000 becomes 0 below.
    const auto run = file.subspan(begin, end.offset + end.size - begin);
    m_bytes.assign(run.begin(), run.end());
    m_frames.reserve(frames);
    for (std::size_t k = 0; k < frames; ++k) {
        PictureRef image = piece.Image(k), mask = piece.Mask(k);
        image.offset -= begin;
        mask.offset -= begin;
        m_frames.push_back({image, mask});
    }
    // Clamped, then ordered: firstFrame 9 and last frame 2 with 5 frames give a = 4 and b = 2, so
    // the range is 2 to 4.
    const std::size_t a = std::min<std::size_t>(piece.firstFrame, frames - 1);
    const std::size_t b = std::min<std::size_t>(piece.LastFrame(), frames - 1);
    m_first = std::min(a, b);
    m_last = std::max(a, b);
    m_current = m_first;
}

void CMossKitAnimator::Draw() const {
    if (!m_sprite || m_frames.empty())
        return;
    const Frame& f = m_frames[m_current];
    const std::span<const std::uint8_t> bytes(m_bytes);
    m_sprite->SetPicture(bytes.subspan(f.image.offset, f.image.size),
                         bytes.subspan(f.mask.offset, f.mask.size));
}

void CMossKitAnimator::Advance() {
    if (m_frames.empty())
        return;
    Draw();
    // Distances stay within the frame range, so a huge step cannot wrap around.
    const std::size_t by = std::size_t{m_step} + 1;
    if (!m_reverse) {
        // The distance left is compared with the step instead of adding the step to the position.
        // From frame 3 with last 4 and step 1, the step is 2 and only 1 is left, so playback wraps
        // to the first frame (or holds on 4).
        if (m_last - m_current >= by)
            m_current += by;
        else
            m_current = m_hold ? m_last : m_first;
    } else {
        if (m_current - m_first >= by)
            m_current -= by;
        else
            m_current = m_hold ? m_first : m_last;
    }
}

void CMossKitAnimator::Rewind() {
    // Drawn at once, so the sprite shows the start frame without waiting for an advance.
    m_current = m_reverse ? m_last : m_first;
    Draw();
}

}  // namespace mk
