// What the snack window shows and does, without the window: the installed snacks with
// their portions and freshness, sorting by a column, serving one onto the room's table and
// throwing one away.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Result.h"
#include "base/SystemTime.h"
#include "room/PackageFile.h"
#include "room/Raster.h"
#include "room/Registry.h"
#include "room/Snack.h"

namespace mk {

class SnackPlate;

// Language strings of the snack window.
inline constexpr std::uint32_t kStrSnackUnlimited = 7320;
inline constexpr std::uint32_t kStrSnackFresh = 7321;  // 7322 getting old, 7323 spoiled
inline constexpr std::uint32_t kStrSnackReadOnly = 7324;
inline constexpr std::uint32_t kStrSnackChooseToServe = 7325;
inline constexpr std::uint32_t kStrSnackNotThrownAway = 7326;
inline constexpr std::uint32_t kStrSnackChooseToThrow = 7327;
// Snacks of this type or above are drawn in italics.
inline constexpr std::uint8_t kSpecialSnackType = 5;
inline constexpr int kSnackIconSize = 16;

enum class SnackColumn { Name = 1, Portions = 2, State = 3 };

enum class ServeReply {
    Served,       // a portion went onto the table
    NoneLeft,     // nothing left: nothing happened
    ReadOnly,     // the file may not be written
    NoSelection,  // no snack chosen
    Failed,       // the file could not be read or written; it is as it was
};

// The portions column: the count, the unlimited text, or "0 " for none.
std::string PortionsText(std::uint16_t portions, const std::string& unlimitedText);
// The freshness column's language string.
std::uint32_t FreshnessStringId(Freshness f);
// The snack's picture over its mask as a 16 x 16 icon of 0xAARRGGBB pixels (transparent
// where the mask is white), scaled to fit; none when the picture does not decode.
std::optional<RasterImage> SnackIcon(const CpgAC& package);

class SnackShelf {
  public:
    // Reads every snack package of the registry that is accepted for the languages and
    // reads whole; the others are left out silently. Sorted by name.
    void Load(const UPlugin& registry, const PackageLanguages& languages);

    std::size_t Size() const { return m_rows.size(); }
    const CpgAC& Package(std::size_t row) const { return *m_rows[row]; }
    const COyatsu& Snack(std::size_t row) const { return *m_rows[row]->Snack(); }
    Freshness FreshnessOf(std::size_t row, const SystemTime& now) const {
        return SnackFreshness(Snack(row), now);
    }

    // Sorts by the column; every call turns the direction round (the list starts out
    // sorted by name, ascending). Equal rows keep their order.
    void SortBy(SnackColumn column, const SystemTime& now);
    bool Ascending() const { return m_ascending; }

    // Serves one portion of the row's snack (none for row nullopt): the file gets the new
    // count and, on first serving, the opened date, written so that a failure leaves it
    // as it was; the row is read again and its snack put on the plate. detail, when
    // given, hears why a serving failed.
    ServeReply Serve(std::optional<std::size_t> row, const SystemTime& now, SnackPlate& plate,
                     std::string* detail = nullptr);
    // Takes the row's package out of the registry and deletes its file; the row goes.
    // False when no row is chosen, the path was not registered or the file stays.
    bool ThrowAway(std::optional<std::size_t> row, UPlugin& registry);

  private:
    std::vector<std::unique_ptr<CpgAC>> m_rows;
    PackageLanguages m_languages;
    bool m_ascending = true;
};

}  // namespace mk
