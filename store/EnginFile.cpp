/*
 * These are the POSIX steps the file engines share. Opening creates a missing file with an
 * exclusive create and then reopens it, and refuses anything that is not a regular file. Reads and
 * writes run at explicit offsets with pread and pwrite, so they neither use nor move the
 * descriptor's position. A move renames over the target and then points the caller's path at the
 * new name. Every failure is reported as an Error carrying the path and the system's message.
 */
#include "store/EnginFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mk::engin_file {
namespace {

// Reads errno, so it must be called right after the failing call, before anything else can change
// errno.
Error SystemError(const std::string& what, const std::string& path) {
    return Error{what + " " + path + ": " + std::strerror(errno), std::nullopt};
}

}  // namespace

Result<int> OpenCreating(const std::string& path, bool read_only) {
    // Non-blocking only for the open itself: a FIFO planted at the path must be refused
    // below, not wait for a writer.
    const int flags = (read_only ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENOENT) {
        // Created first and reopened, so read-only mode also leaves the empty file.
        const int created = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // EEXIST means the file appeared between the two opens, and the reopen then takes
        // whichever file is there.
        if (created < 0 && errno != EEXIST)
            return SystemError("cannot create", path);
        if (created >= 0)
            ::close(created);
        fd = ::open(path.c_str(), flags);
    }
    if (fd < 0)
        return SystemError("cannot open", path);
    struct stat st {};
    // A folder, FIFO or device at the path is refused here, checked on what open actually
    // returned.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{"not a regular file: " + path, std::nullopt};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Result<std::vector<std::uint8_t>> ReadAll(int fd, const std::string& path, std::size_t max_size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return SystemError("cannot read", path);
    if (static_cast<std::uint64_t>(st.st_size) > max_size)
        return Error{"file too large: " + path, std::nullopt};
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return SystemError("cannot read", path);
        if (n == 0)
            break;  // the file shrank while we read it
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

Status WriteAtAndSync(int fd, const std::string& path, std::int64_t offset,
                      std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as a failure, so the loop cannot spin without progress.
        if (n <= 0)
            return SystemError("cannot write", path);
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return SystemError("cannot sync", path);
    return Ok{};
}

bool MoveReplacing(std::string& path, const std::string& to) {
    if (::rename(path.c_str(), to.c_str()) != 0)
        return false;
    path = to;
    return true;
}

}  // namespace mk::engin_file
