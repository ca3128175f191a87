// The walk the room benchmarks make an entity take: a pixel a tick round the table.
#pragma once

#include <cstdint>

#include "room/RoomRect.h"

namespace mk::bench {

// 120 px right, 60 down, 120 left, 60 up, starting at (110, 90).
inline RoomPoint WalkPosition(std::uint64_t step) {
    const int s = static_cast<int>(step % 360);
    if (s < 120)
        return {110 + s, 90};
    if (s < 180)
        return {230, 90 + (s - 120)};
    if (s < 300)
        return {230 - (s - 180), 150};
    return {110, 150 - (s - 300)};
}

}  // namespace mk::bench
