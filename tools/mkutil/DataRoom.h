// The room of a data folder set up as the program sets it up at start-up (registry
// scanned, the configured room package chosen and loaded), on a simulated clock, for the
// commands that draw it; and the room's back buffer as a PNG picture.
#pragma once

#include <memory>
#include <string>

#include "base/Result.h"
#include "room/Registry.h"
#include "room/Room.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/PicturePng.h"

namespace mk::tool {

struct DataRoom {
    PackageLanguages languages;
    UPlugin registry;
    SimulatedClock clock;
    std::unique_ptr<FolderPictures> pictures;
    std::unique_ptr<CRoom> room;
};

// The room of DATA at hour:minute local time, drawing through host (which must outlive
// it). Fails when no room package is installed or the chosen one does not read.
Result<std::unique_ptr<DataRoom>> OpenDataRoom(const std::string& data,
                                               const GlobalOptions& options, RoomHost& host,
                                               int hour, int minute);
// The back buffer, opaque.
RgbaPicture RgbaOfRoom(const RasterImage& back);

}  // namespace mk::tool
