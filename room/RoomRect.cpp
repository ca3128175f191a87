#include "room/RoomRect.h"

namespace mk {

bool IsOnRoomFloor(const RoomRect& r) {
    if (r.left < 0 || r.right > 320)
        return r.bottom > 160;
    if (r.bottom < 80)
        return false;
    // Division truncates toward zero, so the slope's steps fall as they always have.
    if (r.left >= 160)
        return r.right / 2 < r.bottom;
    return 160 - r.left / 2 < r.bottom;
}

}  // namespace mk
