// Whole seconds of a local date record, counted the way pet ages and trips are measured:
// from the record's 100-nanosecond count since the start of 1601.
#pragma once

#include <cstdint>
#include <optional>

#include "base/SystemTime.h"

namespace mk {

// The 100-ns count since 1601-01-01 00:00 of a date record; nothing for a record that
// names no real moment (month 0, 31 February, hour 24, years before 1601 and so on).
// The day of the week is not checked.
std::optional<std::uint64_t> DateRecordCount(const SystemTime& t);

// Seconds of a date record: the count split into its 32-bit halves, each half turned
// into seconds on its own. An invalid record counts as second 0.
std::uint64_t DateRecordSeconds(const SystemTime& t);

}  // namespace mk
