// CSprite: one picture with a transparency mask that draws itself into the room's back
// buffer — the mask ANDed in, then the image ORed over it — only where something changed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "base/Random.h"
#include "base/Result.h"
#include "room/EntityRoom.h"
#include "room/Raster.h"
#include "room/RoomClock.h"

namespace mk {

inline constexpr std::int32_t kNoSpriteKey = -1;

enum class ScrollStyle { SS_Left = 0, SS_Right = 1 };

// What sprites draw into: set by the room when a sprite joins it.
struct SpriteCanvas {
    RasterImage* buffer = nullptr;
    const RoomClock* clock = nullptr;
    Random* random = nullptr;
    const RasterImage* dirt = nullptr;  // the dirt spot, absent when the picture is missing
};

// Program pictures by resource number: the BMP file, empty when there is none.
class ProgramPictures {
  public:
    virtual ~ProgramPictures() = default;
    virtual std::vector<std::uint8_t> Bmp(int id) const = 0;
};

// Program pictures read from <folder>/<id>.bmp.
class FolderPictures : public ProgramPictures {
  public:
    explicit FolderPictures(std::string folder) : m_folder(std::move(folder)) {}
    std::vector<std::uint8_t> Bmp(int id) const override;

  private:
    std::string m_folder;
};

class CSprite : public EntitySprite {
  public:
    explicit CSprite(std::int32_t key = kNoSpriteKey);

    std::int32_t Key() const override { return m_key; }

    // Pictures. Either may be missing (an empty span / null); the raster modes follow
    // what is there. A picture that does not decode fails and leaves the sprite as it was.
    Status SetPictureFromBmp(std::span<const std::uint8_t> image,
                             std::span<const std::uint8_t> mask);
    Status SetPictureFromResources(const ProgramPictures& pictures, int imageId, int maskId);
    // Frames of an animation: converted once per distinct picture and kept, so that
    // playing a pose converts each frame only the first time it shows.
    void SetPicture(std::span<const std::uint8_t> image,
                    std::span<const std::uint8_t> mask) override;
    void SetRasters(std::shared_ptr<const RasterImage> image,
                    std::shared_ptr<const RasterImage> mask);
    const RasterImage* Image() const { return m_image.get(); }
    const RasterImage* Mask() const { return m_mask.get(); }
    RasterOp MaskOp() const { return m_image ? RasterOp::SrcAnd : RasterOp::SrcCopy; }
    RasterOp ImageOp() const { return m_mask ? RasterOp::SrcPaint : RasterOp::SrcCopy; }

    // Position; the footprint moves along.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    void MoveTo(int left, int top) override;
    void MoveBy(int dx, int dy) override;
    RoomRect Bounds() const override;
    RoomRect Footprint() const override { return m_footprint; }
    void SetFootprint(const RoomRect& relative) override;

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    std::int16_t DirtSpots() const { return m_dirtSpots; }
    void SetDirtSpots(std::int16_t spots);
    // Draws the pictures stretched to w x h; 0 x 0 ends stretching.
    void SetStretchSize(std::int16_t w, std::int16_t h);

    void SetScrolling(bool on);
    bool Scrolling() const { return m_scrolling; }
    void SetBlinking(bool on);
    bool Blinking() const { return m_blinking; }
    void SetBlinkPeriod(std::uint32_t ms) { m_blinkPeriod = ms; }
    ScrollStyle Style() const { return m_scrollStyle; }
    void SetScrollStyle(ScrollStyle style) { m_scrollStyle = style; }
    void SetScrollStep(std::int32_t step) { m_scrollStep = step; }
    void SetInterval(std::int32_t ms) { m_interval = ms; }
    std::int32_t ScrollOffset() const { return m_scrollOffset; }

    // Bounds while visible, else empty.
    RoomRect VisibleBounds() const;
    // Empty when nothing changed since the last draw; else the old and new bounds. A
    // scrolling sprite is always dirty, a blinking one whenever its blink is due.
    RoomRect DirtyRect() const;
    // Takes the sprite as drawn without drawing it (the room did not draw it this time).
    void MarkDrawn();
    void RequestFullRedraw() { m_fullRedraw = true; }
    // Draws the part inside clip (the whole sprite when a full redraw is pending).
    void Draw(const RoomRect& clip);

    // Points the sprite at a room's canvas (null to detach).
    void Attach(const SpriteCanvas* canvas);

  private:
    struct CachedFrame {
        std::shared_ptr<const RasterImage> image, mask;
    };
    void Blend(const RasterImage& picture, RasterOp op, const RoomRect& area);
    void Step();
    std::uint32_t Now() const;

    std::int32_t m_left = 0, m_top = 0;
    std::shared_ptr<const RasterImage> m_image, m_mask;
    const SpriteCanvas* m_canvas = nullptr;
    bool m_scrolling = false;
    bool m_blinking = false;
    std::uint32_t m_lastScroll = 0, m_lastBlink = 0;
    std::uint32_t m_blinkPeriod;
    ScrollStyle m_scrollStyle = ScrollStyle::SS_Left;
    std::int32_t m_scrollStep = 1;
    std::int32_t m_scrollOffset = 0;
    std::int32_t m_interval;
    RoomRect m_drawnBounds;
    RoomRect m_footprint;
    bool m_fullRedraw = false;
    std::int32_t m_key;
    std::int16_t m_dirtSpots = 0;
    bool m_stretch = false;
    std::int16_t m_stretchWidth = 0, m_stretchHeight = 0;
    bool m_visible = true;
    // Converted frames by content, bounded so that a pet changing poses all day does not
    // grow it without end.
    std::unordered_map<std::uint64_t, CachedFrame> m_frames;
};

}  // namespace mk
