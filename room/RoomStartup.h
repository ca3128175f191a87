// What start-up does for the room: the packages that come with the program are copied
// into the data folder where missing (a file the user already has is never overwritten,
// so a served snack or a found treasure keeps its state), and the room package of the
// configuration is chosen among the registered ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "room/PackageHeader.h"

namespace mk {

class UPlugin;

// The folder of letter packages for an interface language ("ENU", "JPN", ...); "ENU" for
// a language without letters of its own.
std::string LetterFolderName(std::uint16_t interfaceLanguage);

struct InstallReport {
    std::vector<std::string> installed;  // data-folder paths written
    std::vector<std::string> failed;     // "path: reason"
};

// Copies <programFolder>/<Rooms|Snacks|Treasures|Plug-in|Toys|Extra Guest>/* and
// <programFolder>/Letters/<language>/* (into Plug-in) to the data folder where missing.
// Missing source folders are fine; when both folders are the same nothing is copied.
InstallReport InstallBuiltInPackages(const std::string& programFolder,
                                     const std::string& dataFolder,
                                     std::uint16_t interfaceLanguage);

struct RoomChoice {
    std::string path;      // empty when no room package is registered
    bool matched = false;  // the configured name was found
};

// The first room package whose file name equals the configured one (any letter case),
// else the first room package of all.
RoomChoice ChooseRoomPackage(const UPlugin& registry, const std::string& configuredName,
                             const PackageLanguages& languages);

}  // namespace mk
