// The treasure names a visit report names, read from the report's treasure package.
#pragma once

#include <filesystem>
#include <string>

#include "behaviour/VisitReport.h"

namespace mk::tool {

// Language string that names the treasure package a report looks names up in.
inline constexpr std::uint32_t kReportTreasurePackage = 9300;

// Looks names up in the package `packageName` of the data folder's "Treasures" folder;
// a missing or read-only package, or one the interface language refuses, names nothing.
TreasureNameByNumber TreasureNames(const std::filesystem::path& dataFolder,
                                   const std::string& packageName, int systemLang,
                                   int interfaceLang);

}  // namespace mk::tool
