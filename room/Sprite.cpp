/*
 * Implements CSprite, which decodes BMP pictures into shared rasters and draws them into the
 * canvas buffer: the mask first, then the image over it. A sprite does nothing visible until
 * Attach gives it a canvas; its clock then drives scrolling and blinking. Each frame, the room
 * asks DirtyRect for what changed, then calls either Draw or MarkDrawn. Both record what the
 * buffer now shows in m_drawnBounds and clear m_fullRedraw, except while scrolling. Animation
 * frames are cached by a content hash, so a repeated pose reuses the same raster pointers and
 * causes no redraw.
 */
#include "room/Sprite.h"

#include <algorithm>

#include "base/FileIO.h"

namespace mk {

namespace {

// When the cache reaches this many frames, it is emptied whole rather than trimmed.
constexpr std::size_t kMaxCachedFrames = 512;

// One 64-bit FNV-1a pass over the bytes, continuing from the running hash h.
std::uint64_t Fnv(std::span<const std::uint8_t> bytes, std::uint64_t h) {
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace

std::vector<std::uint8_t> FolderPictures::Bmp(int id) const {
    // Program pictures are small; the bound keeps a stray huge file out.
    auto bytes = ReadWholeFile(m_folder + "/" + std::to_string(id) + ".bmp", 4u << 20);
    if (!bytes.ok())
        return {};
    return std::move(*bytes);
}

// Sprites built without a key blink every 1000 ms and scroll on a 1 ms interval; keyed sprites use
// 600 ms and 0.
CSprite::CSprite(std::int32_t key)
    : m_blinkPeriod(key == kNoSpriteKey ? 1000 : 600),
      m_interval(key == kNoSpriteKey ? 1 : 0),
      m_key(key) {}

Status CSprite::SetPictureFromBmp(std::span<const std::uint8_t> image,
                                  std::span<const std::uint8_t> mask) {
    // Both pictures are decoded before anything is set, so a failure in either returns early and
    // leaves the sprite as it was.
    std::shared_ptr<const RasterImage> img, msk;
    if (!image.empty()) {
        auto r = RasterFromBmp(image);
        if (!r.ok())
            return r.error();
        img = std::make_shared<const RasterImage>(std::move(*r));
    }
    if (!mask.empty()) {
        auto r = RasterFromBmp(mask);
        if (!r.ok())
            return r.error();
        msk = std::make_shared<const RasterImage>(std::move(*r));
    }
    SetRasters(std::move(img), std::move(msk));
    return Ok{};
}

Status CSprite::SetPictureFromResources(const ProgramPictures& pictures, int imageId, int maskId) {
    const auto image = pictures.Bmp(imageId);
    const auto mask = pictures.Bmp(maskId);
    // Only the image is required; a missing mask gives an empty span, and the sprite is then drawn
    // without one.
    if (image.empty())
        return Error{"sprite: no picture " + std::to_string(imageId), std::nullopt};
    return SetPictureFromBmp(image, mask);
}

void CSprite::SetPicture(std::span<const std::uint8_t> image, std::span<const std::uint8_t> mask) {
    // The image length is mixed in between the two hashes, so moving bytes from the end of the
    // image to the start of the mask changes the key.
    const std::uint64_t key = Fnv(mask, Fnv(image, 0xcbf29ce484222325ull) ^ image.size());
    auto it = m_frames.find(key);
    if (it == m_frames.end()) {
        CachedFrame frame;
        // A picture that fails to decode is cached as a null raster; the frame then draws without
        // that picture, and no error is reported.
        if (auto r = RasterFromBmp(image); r.ok())
            frame.image = std::make_shared<const RasterImage>(std::move(*r));
        if (auto r = RasterFromBmp(mask); r.ok())
            frame.mask = std::make_shared<const RasterImage>(std::move(*r));
        if (m_frames.size() >= kMaxCachedFrames)
            m_frames.clear();
        it = m_frames.emplace(key, std::move(frame)).first;
    }
    SetRasters(it->second.image, it->second.mask);
}

void CSprite::SetRasters(std::shared_ptr<const RasterImage> image,
                         std::shared_ptr<const RasterImage> mask) {
    // Empty rasters are stored as null, so Bounds and Draw only test for presence.
    if (image && image->Empty())
        image.reset();
    if (mask && mask->Empty())
        mask.reset();
    // Pointer identity, not content: a cached frame shown again is a no-op and does not force a
    // redraw.
    if (image == m_image && mask == m_mask)
        return;
    m_image = std::move(image);
    m_mask = std::move(mask);
    m_fullRedraw = true;
}

void CSprite::MoveTo(int left, int top) {
    // Goes through MoveBy so the footprint shifts by the same delta. m_drawnBounds keeps the old
    // place, so DirtyRect covers both the old and the new place.
    MoveBy(left - m_left, top - m_top);
}

void CSprite::MoveBy(int dx, int dy) {
    m_left += dx;
    m_top += dy;
    m_footprint = m_footprint.Offset(dx, dy);
}

RoomRect CSprite::Bounds() const {
    if (!m_image)
        return {};
    // While stretching, the stretch size replaces the picture's own size.
    if (m_stretch)
        return {m_left, m_top, m_left + m_stretchWidth, m_top + m_stretchHeight};
    return {m_left, m_top, m_left + m_image->Width(), m_top + m_image->Height()};
}

void CSprite::SetFootprint(const RoomRect& relative) {
    // The footprint is stored in room coordinates; the given rectangle is relative to the sprite's
    // current top-left.
    m_footprint = relative.Offset(m_left, m_top);
}

void CSprite::SetVisible(bool visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_fullRedraw = true;
}

void CSprite::SetDirtSpots(std::int16_t spots) {
    if (spots == m_dirtSpots)
        return;
    m_dirtSpots = spots;
    m_fullRedraw = true;
}

void CSprite::SetStretchSize(std::int16_t w, std::int16_t h) {
    // Both sides must be positive; for example, (32, 0) turns stretching off and zeroes both.
    m_stretch = w > 0 && h > 0;
    m_stretchWidth = m_stretch ? w : 0;
    m_stretchHeight = m_stretch ? h : 0;
    m_fullRedraw = true;
}

void CSprite::SetScrolling(bool on) {
    m_scrolling = on;
    // Restarting the timer makes the first scroll step wait a full interval.
    m_lastScroll = Now();
    m_fullRedraw = true;
}

void CSprite::SetBlinking(bool on) {
    m_blinking = on;
    m_lastBlink = Now();
}

RoomRect CSprite::VisibleBounds() const {
    return m_visible ? Bounds() : RoomRect{};
}

RoomRect CSprite::DirtyRect() const {
    const RoomRect bounds = VisibleBounds();
    // Unsigned subtraction keeps this right across a wrap of the tick counter.
    const bool blinkDue = m_blinking && Now() - m_lastBlink >= m_blinkPeriod;
    // Bounds are taken even while hidden, because a due blink is about to show the sprite.
    if (m_scrolling || blinkDue)
        return Union(Union(bounds, Bounds()), m_drawnBounds);
    if (bounds == m_drawnBounds && !m_fullRedraw)
        return {};
    return Union(bounds, m_drawnBounds);
}

void CSprite::MarkDrawn() {
    // A blink that fell due while the sprite was not drawn still happens, so that it does
    // not keep the room dirty.
    const std::uint32_t now = Now();
    // Toggles visibility directly, without setting m_fullRedraw, because the resulting change
    // already shows as VisibleBounds differing from m_drawnBounds.
    if (m_blinking && now - m_lastBlink >= m_blinkPeriod) {
        m_visible = !m_visible;
        m_lastBlink = now;
    }
    // A scrolling sprite keeps its pending redraw and old drawn bounds, so it stays dirty.
    if (m_scrolling)
        return;
    m_fullRedraw = false;
    m_drawnBounds = VisibleBounds();
}

void CSprite::Attach(const SpriteCanvas* canvas) {
    m_canvas = canvas;
    // Both timers restart from the new canvas's clock, so ticks from an earlier clock never make a
    // blink or scroll due at once.
    m_lastScroll = m_lastBlink = Now();
    m_fullRedraw = true;
}

std::uint32_t CSprite::Now() const {
    // Without a clock, time stands at 0, so scrolling and blinking never fall due.
    return m_canvas && m_canvas->clock ? m_canvas->clock->Ticks() : 0;
}

void CSprite::Blend(const RasterImage& picture, RasterOp op, const RoomRect& area) {
    // Source coordinates are taken relative to the sprite's top-left. The caller must have checked
    // that the canvas buffer exists.
    Blit(*m_canvas->buffer, area.left, area.top, picture, area.left - m_left, area.top - m_top,
         area.Width(), area.Height(), op);
}

void CSprite::Step() {
    const std::uint32_t now = Now();
    if (m_scrolling && m_image && now - m_lastScroll >= static_cast<std::uint32_t>(m_interval)) {
        const int width = m_image->Width();
        // Left scrolling raises the offset and right scrolling lowers it. For example, with width
        // 100 and step 5, a Left offset of 98 goes to 103, then 3; a Right offset of 3 goes to -2,
        // then 98.
        if (m_scrollStyle == ScrollStyle::SS_Left) {
            m_scrollOffset += m_scrollStep;
            if (m_scrollOffset >= width)
                m_scrollOffset -= width;
        } else {
            m_scrollOffset -= m_scrollStep;
            if (m_scrollOffset <= 0)
                m_scrollOffset += width;
        }
        // A hostile step could leave the offset outside the picture; keep it inside.
        m_scrollOffset = ((m_scrollOffset % width) + width) % width;
        m_lastScroll = now;
    }
    if (m_blinking && now - m_lastBlink >= m_blinkPeriod) {
        // Goes through SetVisible so that the toggle forces a full redraw.
        SetVisible(!m_visible);
        m_lastBlink = now;
    }
}

void CSprite::Draw(const RoomRect& clip) {
    // Advancing first makes this draw show the current scroll offset and blink state.
    Step();
    if (!m_canvas || !m_canvas->buffer || !m_visible || !m_image) {
        // Nothing of it is on the picture now, and that is what the picture shows.
        MarkDrawn();
        return;
    }
    RasterImage& back = *m_canvas->buffer;
    const RoomRect bounds = Bounds();
    if (m_scrolling) {
        const RoomRect area =
            Intersect(Intersect(bounds, back.Rect()), clip.Empty() ? bounds : Union(clip, bounds));
        const int width = m_image->Width(), height = m_image->Height(), off = m_scrollOffset;
        auto piece = [&](const RasterImage& picture, RasterOp op) {
            // The part from the offset to the right end at the left edge, then the
            // first offset pixels after it.
            RasterImage& dst = back;
            // For example, with width 100 and offset 30, the first rectangle covers the 70 columns
            // from the sprite's left edge and takes source columns 30-99; the second covers the
            // last 30 columns and takes source columns 0-29.
            const RoomRect first{m_left, m_top, m_left + width - off, m_top + height};
            const RoomRect second{m_left + width - off, m_top, m_left + width, m_top + height};
            const RoomRect a = Intersect(first, area), b = Intersect(second, area);
            if (!a.Empty())
                Blit(dst, a.left, a.top, picture, a.left - m_left + off, a.top - m_top, a.Width(),
                     a.Height(), op);
            if (!b.Empty())
                Blit(dst, b.left, b.top, picture, b.left - second.left, b.top - m_top, b.Width(),
                     b.Height(), op);
        };
        if (m_mask)
            piece(*m_mask, MaskOp());
        piece(*m_image, ImageOp());
        // m_drawnBounds is left as it was, so a scrolling sprite is reported dirty again on the
        // next frame.
        m_fullRedraw = false;
        return;
    }
    // A pending full redraw ignores the clip; otherwise only the clipped part is repainted.
    const RoomRect area = Intersect(m_fullRedraw ? bounds : Intersect(clip, bounds), back.Rect());
    if (area.Empty()) {
        MarkDrawn();
        return;
    }
    if (m_stretch) {
        if (m_mask)
            StretchBlit(back, bounds, *m_mask, MaskOp(), area);
        StretchBlit(back, bounds, *m_image, ImageOp(), area);
    } else {
        if (m_mask)
            Blend(*m_mask, MaskOp(), area);
        Blend(*m_image, ImageOp(), area);
    }
    // Dirt needs the canvas to supply both a random source and a non-empty dirt picture.
    if (m_dirtSpots > 0 && m_canvas->dirt && m_canvas->random && !m_canvas->dirt->Empty()) {
        const RasterImage& dirt = *m_canvas->dirt;
        for (int i = 0; i < m_dirtSpots; ++i) {
            // New random positions are drawn on every call. x is chosen between 0 and 17 pixels
            // short of the right edge, and y between 24 and 9 pixels short of the bottom.
            const int x = bounds.left + m_canvas->random->Range(0, bounds.Width() - 17);
            const int y = bounds.top + m_canvas->random->Range(24, 24 + bounds.Height() - 33);
            const RoomRect spot =
                Intersect(RoomRect{x, y, x + dirt.Width(), y + dirt.Height()}, area);
            if (spot.Empty())
                continue;
            Blit(back, spot.left, spot.top, dirt, spot.left - x, spot.top - y, spot.Width(),
                 spot.Height(), i % 2 == 0 ? RasterOp::SrcPaint : RasterOp::SrcInvert);
        }
    }
    m_fullRedraw = false;
    // The full bounds are recorded even when only the clipped part was repainted.
    m_drawnBounds = bounds;
}

}  // namespace mk
