// POSIX file steps shared by the file engines: opening with create-when-missing, whole
// reads and writes at an offset, and moving a file over another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mk::engin_file {

// Opens path read-only or read/write, creating it empty first when it is missing.
// Returns the file descriptor.
Result<int> OpenCreating(const std::string& path, bool read_only);

// The whole content of an open file, read from offset 0; refuses files above max_size.
Result<std::vector<std::uint8_t>> ReadAll(int fd, const std::string& path, std::size_t max_size);

// Writes all bytes at offset, retrying short writes; then syncs the file to disk.
Status WriteAtAndSync(int fd, const std::string& path, std::int64_t offset,
                      std::span<const std::uint8_t> bytes);

// Moves the file at path over to, replacing a file there in one step, and on success
// sets path to to.
bool MoveReplacing(std::string& path, const std::string& to);

}  // namespace mk::engin_file
