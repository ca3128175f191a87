/*
 * Copies the packages shipped in the program folder into the data folder, only where no file of
 * that name exists yet, and records each path written or failed. It also picks the configured room
 * package among the registered ones by a case-insensitive file-name match, falling back to the
 * first.
 */
#include "room/RoomStartup.h"

#include <algorithm>

#include <filesystem>

#include "base/FileIO.h"
#include "room/PackageFile.h"
#include "room/Registry.h"

namespace mk {

namespace fs = std::filesystem;

std::string LetterFolderName(std::uint16_t interfaceLanguage) {
    // Any number not listed falls back to the ENU letters.
    switch (interfaceLanguage) {
        case 1041:
            return "JPN";
        case 1031:
            return "DEU";
        case 1028:
            return "CHT";
        case 2052:
            return "CHS";
        default:
            return "ENU";
    }
}

namespace {

void CopyMissing(const fs::path& from, const fs::path& to, InstallReport& report) {
    std::error_code ec;
    // A missing or non-folder source is skipped silently. Only regular files are copied.
    if (!fs::is_directory(from, ec))
        return;
    for (const auto& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        const fs::path target = to / entry.path().filename();
        // symlink_status also counts a dangling link as present, so nothing already at the target
        // path is ever replaced.
        if (fs::exists(fs::symlink_status(target, ec)))
            continue;
        // The target folder is only made once there is a file to copy into it.
        fs::create_directories(to, ec);
        const Status copied =
            CopyFileAtomically(entry.path().string(), target.string(), kPackageMaxBytes);
        // A failed copy is recorded and the loop goes on with the next file.
        if (copied.ok())
            report.installed.push_back(target.string());
        else
            report.failed.push_back(target.string() + ": " + copied.error().Describe());
    }
}

}  // namespace

InstallReport InstallBuiltInPackages(const std::string& programFolder,
                                     const std::string& dataFolder,
                                     std::uint16_t interfaceLanguage) {
    InstallReport report;
    std::error_code ec;
    // When both paths name the same folder every file would already be present; the early return
    // skips the walk. If either path cannot be checked, equivalent reports false and the copy
    // proceeds.
    if (fs::equivalent(programFolder, dataFolder, ec))
        return report;
    const fs::path program(programFolder), data(dataFolder);
    for (const char* folder :
         {kRoomFolder, kSnackFolder, kTreasureFolder, kPoseFolder, kToyFolder, kExtraGuestFolder})
        CopyMissing(program / folder, data / folder, report);
    // Letters go into the same target as the Plug-in folder and are copied after it, so a Plug-in
    // file of the same name is kept.
    CopyMissing(program / "Letters" / LetterFolderName(interfaceLanguage), data / kPoseFolder,
                report);
    return report;
}

RoomChoice ChooseRoomPackage(const UPlugin& registry, const std::string& configuredName,
                             const PackageLanguages& languages) {
    std::vector<std::string> rooms;
    // Asks the registry for its packages of kind 1.
    registry.PackagesOfKind(1, &rooms, languages);
    if (rooms.empty())
        return {};
    // Lowers ASCII A-Z only; other bytes, including those of non-ASCII letters, must match
    // exactly.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        });
        return s;
    };
    const std::string wanted = lower(configuredName);
    for (const std::string& path : rooms)
        if (lower(FileNamePart(path)) == wanted)
            return {path, true};
    // No match falls back to the first listed package with matched false.
    return {rooms.front(), false};
}

}  // namespace mk
