// Whole-file reads with a size bound, and writes that never leave a half-written file:
// the bytes go to a temporary name beside the target, are synced, then renamed over it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk {

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t max_size);
Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
// Copies by reading and writing atomically, so the destination is either the old file
// or a complete copy, whatever happens part-way.
Status CopyFileAtomically(const std::string& from, const std::string& to, std::size_t max_size);
// Flushes a folder's entries (renames, creations) to disk.
void SyncFolderOf(const std::string& path);

}  // namespace mk
