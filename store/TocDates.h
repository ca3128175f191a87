// Reading the date texts of index entries for sorting by date: Internet dates in the two
// forms mail programs write, with full English month names tolerated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mk {

// Seconds since 0001-01-01 00:00:00 plus one, so every real date is above 0, for
//   [day name ","] day month-abbreviation year hh:mm[:ss] [zone]
//   [day name ","] dd-Mon-yy hh:mm[:ss] [zone]
// Two-digit years 00-49 are 20xx, 50-99 19xx; three-digit years count from 1900. The zone is
// ignored: dates are compared as written. Month abbreviations match in any case. nullopt when the
// text is no such date or names an impossible one (31 Apr, 25:00).
std::optional<std::int64_t> ParseInternetDate(std::string_view text);

// Replaces the first full English month name followed by a blank ("March ") by its
// abbreviation ("Mar "): the names are tried January to December, and only the first
// one found is replaced, at its first occurrence.
void NormalizeMonthNames(std::string& text);

// The sort value of a date text: parsed as it stands, else after NormalizeMonthNames,
// else 0, below every real date.
std::int64_t TocDateValue(std::string_view text);

}  // namespace mk
