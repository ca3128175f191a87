// Extra-guest packages (".pxr"): a small animated visitor shown outside the room's
// window. Layout comment in ExtraGuest.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "room/PictureRun.h"

namespace mk {

inline constexpr std::uint32_t kMotionFollowsPath = 4;

struct ExtraGuestPathPoint {
    std::uint32_t carried = 0;
    std::uint32_t x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ExtraGuestPathPoint&) const = default;
};

struct ExtraGuest {
    std::string name;
    std::uint32_t kindCode = 0x4E4F4E45;  // "NONE"
    std::int32_t guestClass = 0;          // -1, 0 or 1: how close the owner must be
    std::array<std::uint32_t, 3> carried1{};
    std::uint32_t durationMs = 0;  // the whole path, for motion type 4
    std::uint32_t motionType = 0;
    std::int32_t x = 0, y = 0;
    std::array<std::uint32_t, 2> carried2{};
    std::uint32_t width = 32, height = 32;
    std::uint32_t pathCount = 0;            // stored even when there is no path
    std::vector<ExtraGuestPathPoint> path;  // only with motion type 4
    std::uint32_t reserved0 = 0, reserved8 = 0, reserved12 = 0;
    std::vector<PictureRef> pictures;  // images, then masks

    std::size_t FrameCount() const { return pictures.size() / 2; }
};

Result<ExtraGuest> ParseExtraGuest(std::span<const std::uint8_t> file);
// Writes the guest with the given frames; the picture count comes from them, the path
// count from the path when the motion type is 4.
std::vector<std::uint8_t> WriteExtraGuest(const ExtraGuest& guest,
                                          const std::vector<PicturePair>& frames);

}  // namespace mk
