/*
 * Sets up a data folder's room as start-up does: the folder's packages are scanned into the
 * registry, a room package is chosen with the configured room name as the preference, the
 * simulated clock is set, and the package is loaded into a CRoom that draws through the caller's
 * host. The configuration is read from a copy in a temporary folder, and pictures come from beside
 * the running executable. RgbaOfRoom unpacks the room's back buffer into PNG bytes.
 */
#include "tools/mkutil/DataRoom.h"

#include <unistd.h>

#include <filesystem>

#include "app/CfgFile.h"
#include "app/CfgHeadlessHost.h"
#include "base/FileIO.h"
#include "room/RoomStartup.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// The program pictures beside this tool: the program and mkutil share one folder.
std::string ProgramFolder() {
    std::error_code ec;
    // When the link cannot be read, for example on a system without /proc, the pictures are looked
    // for under the current folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// The configured room name, read from a copy so that nothing in DATA is touched.
std::string ConfiguredRoom(const std::string& data, const GlobalOptions& options) {
    CfgHeadlessHost host;
    host.systemLanguageId = static_cast<std::uint16_t>(options.system_lang);
    std::error_code ec;
    // The process id in the folder name keeps two runs at once apart; the folder is removed again
    // whatever the load gave.
    const fs::path scratch =
        fs::temp_directory_path(ec) / ("mkutil-room-" + std::to_string(::getpid()));
    fs::create_directories(scratch, ec);
    const CfgPaths copy = CfgPaths::InFolder(scratch.string());
    CCfgFile cfg(host, copy);
    // Defaults come first, so that the default room name stands when the copy or the load fails.
    cfg.SetDefaults();
    std::string name = cfg.RoomPackage();
    const CfgPaths paths = CfgPaths::InFolder(data);
    if (CopyFileAtomically(paths.config, copy.config, CCfgFile::kMaxFileBytes).ok() &&
        cfg.Load().ok())
        name = cfg.RoomPackage();
    fs::remove_all(scratch, ec);
    return name;
}

}  // namespace

Result<std::unique_ptr<DataRoom>> OpenDataRoom(const std::string& data,
                                               const GlobalOptions& options, RoomHost& host,
                                               int hour, int minute) {
    // The DataRoom lives on the heap and is handed back as a pointer, so the clock and pictures
    // the room was built on keep their addresses for as long as it lives.
    auto r = std::make_unique<DataRoom>();
    r->languages = PackageLanguages{options.system_lang, options.interface_lang};
    r->registry.Scan(data, DiskFolderLister{});
    const RoomChoice choice =
        ChooseRoomPackage(r->registry, ConfiguredRoom(data, options), r->languages);
    if (choice.path.empty())
        return Error{data + ": no room package is installed", std::nullopt};
    r->clock.SetTimeOfDay(hour, minute);
    r->pictures = std::make_unique<FolderPictures>(ProgramFolder() + "/Pictures");
    r->room = std::make_unique<CRoom>(r->clock, *r->pictures, host);
    r->room->Initialise();
    if (auto loaded = r->room->LoadRoomPackage(choice.path, r->languages); !loaded)
        return Error{choice.path + ": " + loaded.error().Describe(), std::nullopt};
    return r;
}

RgbaPicture RgbaOfRoom(const RasterImage& back) {
    RgbaPicture png{back.Width(), back.Height(), {}};
    png.rgba.reserve(back.Pixels().size() * 4);
    // Each pixel is read as 0x..RRGGBB; the top byte is dropped and alpha is always 255, so
    // 0x00FF8000 gives 255, 128, 0, 255.
    for (std::uint32_t px : back.Pixels()) {
        png.rgba.push_back(static_cast<std::uint8_t>(px >> 16));
        png.rgba.push_back(static_cast<std::uint8_t>(px >> 8));
        png.rgba.push_back(static_cast<std::uint8_t>(px));
        png.rgba.push_back(255);
    }
    return png;
}

}  // namespace mk::tool
