// An open file of a drawer (data file, index file or one of their temporary twins):
// bounded reads at an offset, appends that take themselves back when they fail, and
// byte-range copies between files without holding the range in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace mk {

class DrawerFile {
  public:
    DrawerFile() = default;
    ~DrawerFile() { Close(); }
    DrawerFile(DrawerFile&& other) noexcept;
    DrawerFile& operator=(DrawerFile&& other) noexcept;
    DrawerFile(const DrawerFile&) = delete;
    DrawerFile& operator=(const DrawerFile&) = delete;

    // Opens a regular file for reading and writing, creating it empty when missing.
    static Result<DrawerFile> OpenCreating(const std::string& path);
    // Creates the file anew, empty (an old file of that name is truncated).
    static Result<DrawerFile> CreateTruncated(const std::string& path);

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }
    int Fd() const { return m_fd; }
    void Close();

    Result<std::uint64_t> Size() const;
    // Up to n bytes from offset; fewer when the file ends first.
    Result<std::vector<std::uint8_t>> ReadAt(std::uint64_t offset, std::size_t n) const;
    Result<std::vector<std::uint8_t>> ReadAll(std::size_t max_size) const;
    // Writes the bytes at the end of the file and returns where they start. On a failed
    // or short write the file is cut back to its old size, so it never keeps half a
    // record or half a message.
    Result<std::uint64_t> Append(std::span<const std::uint8_t> bytes);
    // Writes all bytes at offset; a failure may leave part of them written.
    Status WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    Status Truncate(std::uint64_t size);
    Status Sync();

  private:
    int m_fd = -1;
    std::string m_path;
};

// Copies length bytes from offset in from to the end of to. Fails, leaving to at its old
// size, when from ends before the range does or a write fails.
Status AppendRange(const DrawerFile& from, std::uint64_t offset, std::uint64_t length,
                   DrawerFile& to);

// Creates the folder (one level) when it does not exist; fails when the path is taken
// by something that is not a folder.
Status EnsureFolder(const std::string& folder);

inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool FileExists(const std::string& path);
// Removes a file; a missing file is not an error.
Status RemoveFile(const std::string& path);
// Moves from over to in one step, then flushes the folder entry.
Status RenameOver(const std::string& from, const std::string& to);

}  // namespace mk
