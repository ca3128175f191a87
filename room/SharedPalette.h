// The 256-colour palette every package picture is drawn in, and the conversions between
// true colour and its indices. The room draws all pictures with this one palette, so a
// picture made from a true-colour source is mapped onto it.
#pragma once

#include <array>
#include <cstdint>

#include "room/Bmp.h"

namespace mk {

// Entries 0-15: the sixteen classic display colours; 16-231: a 6 x 6 x 6 colour cube
// with levels 0, 51, 102, 153, 204, 255 (index 16 + 36 r + 6 g + b); 232-255: 24 greys
// from 8 to 238 in steps of 10.
const std::array<BmpColour, 256>& SharedPalette();

// The palette entry nearest to a colour (squared distance; the lowest index on a tie).
// An exact match always wins, so a picture read from this palette maps back to the
// indices it came from.
std::uint8_t NearestSharedIndex(BmpColour colour);

}  // namespace mk
