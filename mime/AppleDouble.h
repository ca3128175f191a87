// Reading the AppleSingle and AppleDouble containers that Macintosh mailers send: the
// file name entry and the data fork. The layout is described at the top of AppleDouble.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/Result.h"

namespace mk::mime {

inline constexpr std::uint32_t kAppleEntryDataFork = 1;
inline constexpr std::uint32_t kAppleEntryRealName = 3;

// Entry counts beyond this are damaged headers: a file carries a handful of entries.
inline constexpr std::uint16_t kMaxAppleEntries = 1024;

struct AppleFileEntries {
    std::optional<std::string> realName;                    // the file name entry, as stored
    std::optional<std::span<const std::uint8_t>> dataFork;  // points into the input
};

// Reads the entry table of either container. The magic number and version are not
// checked (senders differ in them); every entry must lie inside the input. When an id
// occurs twice the first entry counts.
Result<AppleFileEntries> ReadAppleFile(std::span<const std::uint8_t> bytes);

}  // namespace mk::mime
