// Contact sheets of the world in a data folder: a kind's poses as frame strips, every
// room by day and by night, and the small things (snacks, treasures, toys, guests,
// flowers, comic symbols, droppings), as one PNG for reviewing at a glance.
#pragma once

#include <filesystem>
#include <string>

#include "base/Result.h"
#include "tools/mkutil/PicturePng.h"

namespace mk::tool {

// Overview: the rooms, then the things.
enum class SheetKind { Poses, Rooms, Things, Overview };

// The sheet of DATA; `kind` names the pet code for poses ("BEAR", "PMAN" ...). Fails
// when there is nothing to show.
Result<RgbaPicture> RenderWorldSheet(const std::filesystem::path& data, SheetKind sheet,
                                     const std::string& kind);

// Each pixel repeated `scale` times across and down.
RgbaPicture ScalePicture(const RgbaPicture& picture, int scale);

}  // namespace mk::tool
