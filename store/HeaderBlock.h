// The header block that heads a written message in a drawer's data file, and the date
// text its index entry keeps for the time it was stored.
#pragma once

#include <string>

#include "base/SystemTime.h"
#include "store/TocRecord.h"

namespace mk {

// X-Priority, To, From, Subject and, when the entry has one (even empty), CC, each ended
// by a bare LF, then an empty line. Values go in as they are, unencoded.
std::string MakeHeaderBlock(const CTOC& entry);

// "Sun, 5 Mar 2000 09:05:03": no leading zero on the day and year, two digits for the
// time. Fields out of their range are clamped so the text stays well formed.
std::string MakeDateText(const SystemTime& time);

}  // namespace mk
