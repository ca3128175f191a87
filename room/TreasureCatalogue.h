// The catalogue of every treasure of every treasure package, in registry order, and the
// found marks kept inside the package files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "room/PackageHeader.h"

namespace mk {

class UPlugin;

struct TreasureEntry {
    std::uint32_t number = 0;
    bool found = false;
    double rarity = 0;
    std::string packagePath;
};

enum class MarkOutcome {
    Recorded,        // the package file now says found
    NotInCatalogue,  // no treasure has this number
    NotRecorded,     // its package is read-only or could not be read or written
};

class TreasureCatalogue {
  public:
    // One entry per treasure of each treasure package that reads, in registry order.
    void Build(const UPlugin& registry, const PackageLanguages& languages);
    const std::vector<TreasureEntry>& Entries() const { return m_entries; }
    bool Contains(std::uint32_t number) const;
    // Sets the found mark in the package of the first entry with this number and saves
    // that package; the entry itself is not changed. The caller takes the treasure from
    // the pet only on Recorded, so that a find a read-only package cannot keep is not lost.
    MarkOutcome MarkFound(std::uint32_t number, const PackageLanguages& languages) const;

  private:
    std::vector<TreasureEntry> m_entries;
};

}  // namespace mk
