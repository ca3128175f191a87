/*
 * Builds a flat list of treasures by opening every treasure package the registry names. A find is
 * recorded by reopening that entry's package, setting its mark and saving the file. The list keeps
 * only each package's path, so MarkFound reads the file afresh, and the found flags captured by
 * Build stay as they were.
 */
#include "room/TreasureCatalogue.h"

#include "room/PackageFile.h"
#include "room/Registry.h"

namespace mk {

void TreasureCatalogue::Build(const UPlugin& registry, const PackageLanguages& languages) {
    m_entries.clear();
    std::vector<std::string> paths;
    registry.PackagesOfKind(static_cast<std::uint32_t>(PackageKind::Treasure), &paths, languages);
    for (const auto& path : paths) {
        CpgAC package;
        // A package that fails to open or read is skipped, so it adds no entries and the build
        // goes on with the rest.
        if (!package.Open(path) || !package.ReadHeader(languages) || !package.ReadBody())
            continue;
        for (const auto& t : package.Treasures())
            m_entries.push_back({t.number, t.found, t.Rarity(), path});
    }
}

bool TreasureCatalogue::Contains(std::uint32_t number) const {
    for (const auto& e : m_entries)
        if (e.number == number)
            return true;
    return false;
}

MarkOutcome TreasureCatalogue::MarkFound(std::uint32_t number,
                                         const PackageLanguages& languages) const {
    for (const auto& e : m_entries) {
        if (e.number != number)
            continue;
        // Only the first entry with this number is tried; every outcome returns from here without
        // looking at a later duplicate.
        if (IsReadOnlyFile(e.packagePath))
            return MarkOutcome::NotRecorded;
        CpgAC package;
        if (!package.Open(e.packagePath) || !package.ReadHeader(languages) || !package.ReadBody())
            return MarkOutcome::NotRecorded;
        for (auto& t : package.Treasures()) {
            if (t.number == number) {
                t.found = true;
                break;
            }
        }
        package.WriteHeaderBack();
        if (!package.WriteBodyBack() || !package.Save())
            return MarkOutcome::NotRecorded;
        return MarkOutcome::Recorded;
    }
    return MarkOutcome::NotInCatalogue;
}

}  // namespace mk
