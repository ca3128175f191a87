// A room and sprites for entity tests: plain rectangles, a settable clock, and a record of
// the pictures each sprite was shown.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <variant>
#include <vector>

#include "room/Bmp.h"
#include "room/EntityRoom.h"
#include "room/PoseFile.h"
#include "tests/room/PackageFixtures.h"

namespace mk::test {

class FakeSprite : public EntitySprite {
  public:
    explicit FakeSprite(std::int32_t key, int left = 0, int top = 0)
        : m_key(key), m_left(left), m_top(top) {}

    std::int32_t Key() const override { return m_key; }
    void SetPicture(std::span<const std::uint8_t> image,
                    std::span<const std::uint8_t> mask) override {
        auto picture = ParseBmp(image);
        auto m = ParseBmp(mask);
        ASSERT_TRUE(picture.ok() && m.ok());
        m_width = picture->width;
        m_height = picture->height;
        shown.push_back(picture->width);
    }
    void MoveTo(int left, int top) override { MoveBy(left - m_left, top - m_top); }
    void MoveBy(int dx, int dy) override {
        m_left += dx;
        m_top += dy;
        m_footprint = m_footprint.Offset(dx, dy);
    }
    RoomRect Bounds() const override { return {m_left, m_top, m_left + m_width, m_top + m_height}; }
    RoomRect Footprint() const override { return m_footprint; }
    void SetFootprint(const RoomRect& relative) override {
        m_footprint = relative.Offset(m_left, m_top);
    }

    // The width of every picture shown, in order; fixtures make widths tell frames apart.
    std::vector<int> shown;

  private:
    std::int32_t m_key;
    int m_left, m_top;
    int m_width = 0, m_height = 0;
    RoomRect m_footprint;
};

class FakeRoom : public EntityRoom {
  public:
    EntitySprite& AddLivingSprite(std::int32_t key, int left, int top) override {
        m_living.push_back(std::make_unique<FakeSprite>(key, left, top));
        m_order.push_back(m_living.back().get());
        return *m_living.back();
    }
    void RemoveSprite(std::int32_t key) override {
        std::erase_if(m_order, [key](const Entry& e) { return KeyOf(e) == key; });
        removed.push_back(key);
    }
    std::vector<RoomSpriteView> Sprites() const override {
        std::vector<RoomSpriteView> views;
        for (const Entry& e : m_order) {
            if (auto* s = std::get_if<FakeSprite*>(&e))
                views.push_back({(*s)->Key(), (*s)->Footprint()});
            else
                views.push_back(std::get<RoomSpriteView>(e));
        }
        return views;
    }
    bool DoorOpen() const override { return doorOpen; }
    std::uint32_t Ticks() const override { return ticks; }

    // A piece of furniture standing on footprint, after everything added so far.
    void AddFixed(std::int32_t key, RoomRect footprint) {
        m_order.push_back(RoomSpriteView{key, footprint});
    }
    FakeSprite* Living(std::int32_t key) {
        for (auto& s : m_living)
            if (s->Key() == key)
                return s.get();
        return nullptr;
    }

    bool doorOpen = false;
    std::uint32_t ticks = 0;
    std::vector<std::int32_t> removed;

  private:
    using Entry = std::variant<FakeSprite*, RoomSpriteView>;
    static std::int32_t KeyOf(const Entry& e) {
        if (auto* s = std::get_if<FakeSprite*>(&e))
            return (*s)->Key();
        return std::get<RoomSpriteView>(e).key;
    }
    std::vector<std::unique_ptr<FakeSprite>> m_living;
    std::vector<Entry> m_order;
};

// A piece whose frame k is a (k + 1) x 2 picture, so the width shown names the frame.
inline PosePieceSource CountingPiece(std::uint32_t motion, int frames, std::uint32_t first = 0,
                                     std::uint32_t last = 0) {
    PosePieceSource p{motion, first, last, {}};
    for (int k = 0; k < frames; ++k)
        p.frames.push_back({TinyImage(k + 1, 2), TinyMask(k + 1, 2)});
    return p;
}

// A piece whose every frame is a w x h picture.
inline PosePieceSource SizedPiece(std::uint32_t motion, int w, int h, int frames = 2) {
    PosePieceSource p{motion, 0, 0, {}};
    for (int k = 0; k < frames; ++k)
        p.frames.push_back({TinyImage(w, h, k), TinyMask(w, h)});
    return p;
}

inline std::vector<std::uint8_t> PoseOf(const std::vector<PosePieceSource>& pieces) {
    return WritePoseFile(NamedHeader("pose"), pieces);
}

}  // namespace mk::test
