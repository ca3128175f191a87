// Rectangles in room coordinates (y grows downward, right and bottom exclusive) and the
// floor test that tells where in the room something may stand.
#pragma once

#include <cstdint>

namespace mk {

struct RoomPoint {
    int x = 0;
    int y = 0;
    bool operator==(const RoomPoint&) const = default;
};

struct RoomRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const RoomRect&) const = default;
    bool Empty() const { return right <= left || bottom <= top; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    RoomRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // True when the two share at least one pixel; an empty rectangle meets nothing.
    bool Meets(const RoomRect& o) const {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    // Integer halves, so that odd sizes round toward the top-left the same way everywhere.
    RoomPoint Centre() const {
        return {static_cast<int>(left + (std::int64_t{right} - left) / 2),
                static_cast<int>(top + (std::int64_t{bottom} - top) / 2)};
    }
};

// The floor is the area below the V from (0, 160) through (160, 80) to (320, 160); beyond
// the room's sides only the strip below y 160 counts. A rectangle is on the floor when its
// bottom edge is.
bool IsOnRoomFloor(const RoomRect& r);

}  // namespace mk
