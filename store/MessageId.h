// Message ids: the key by which every drawer entry is found again. Octal seconds from the
// local clock, a point, and a random number in base 4.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Random.h"

namespace mk {

// The local time now as a file time: 100-nanosecond units since 1 January 1601.
std::uint64_t LocalFileTimeNow();

// The id's seconds from a local file time: (low 32 bits) / 10^7 plus (high 32 bits) x
// 429.4967295, each truncated, the sum taken modulo 2^32. The second factor is one unit
// short of 2^32 / 10^7, so this is not exactly the seconds since 1601; ids made by
// earlier releases used it, and ours keep it so both sort alike.
std::uint32_t MessageIdSeconds(std::uint64_t localFileTime);

// seconds in base 8, ".", draw mod 65536 in base 4 (at most 11 + 1 + 8 characters).
std::string FormatMessageId(std::uint32_t seconds, std::uint32_t draw);

// The generator behind new ids, seeded once per process from the system's entropy, so
// two program runs in the same second draw differently.
Random& MessageIdRandom();

// A new id for the given time that `taken` does not report as already in use. Draws
// again on a clash; when the draws of that second seem used up it walks them all, then
// moves on to the next second, so it always ends while only finitely many ids are taken.
std::string MakeMessageId(std::uint64_t localFileTime, Random& random,
                          const std::function<bool(std::string_view)>& taken);

}  // namespace mk
