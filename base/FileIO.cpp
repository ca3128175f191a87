/*
 * Wraps POSIX file calls in Result-returning helpers, turning each failure into an Error that
 * includes strerror's text. ReadWholeFile reads a file into one buffer bounded by max_size.
 * WriteFileAtomically writes path plus ".part", syncs and closes it, renames it over the target,
 * then syncs the folder. CopyFileAtomically chains the two, and every failure after the temporary
 * file is created, rename included, unlinks it.
 */
#include "base/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mk {
namespace {

// Reads errno, so the error paths build the Error before close or unlink can change errno.
Error SystemError(const std::string& what, const std::string& path) {
    return Error{what + " " + path + ": " + std::strerror(errno), std::nullopt};
}

// "a/b/c" gives "a/b", "/c" gives "/" and "c" gives ".".
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t max_size) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return SystemError("cannot open", path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return SystemError("cannot read", path);
    }
    // The size is checked against max_size before the buffer is allocated.
    if (static_cast<std::uint64_t>(st.st_size) > max_size) {
        ::close(fd);
        return Error{"file too large: " + path, std::nullopt};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return SystemError("cannot read", path);
        }
        if (n == 0) break;  // the file shrank while we read it
        done += static_cast<std::size_t>(n);
    }
    // Drops the unread tail when the file shrank during the read.
    bytes.resize(done);
    ::close(fd);
    return bytes;
}

void SyncFolderOf(const std::string& path) {
    // A folder that cannot be opened or synced is ignored.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string temp = path + ".part";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SystemError("cannot create", temp);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A zero-byte write counts as a failure, so the loop cannot spin without progress.
        if (n <= 0) {
            Error e = SystemError("cannot write", temp);
            ::close(fd);
            ::unlink(temp.c_str());
            return e;
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must be on disk before the rename makes it visible under the target's name.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Error e = SystemError("cannot write", temp);
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Error e = SystemError("cannot replace", path);
        ::unlink(temp.c_str());
        return e;
    }
    // Syncing the folder makes the rename itself durable.
    SyncFolderOf(path);
    return Ok{};
}

Status CopyFileAtomically(const std::string& from, const std::string& to, std::size_t max_size) {
    auto bytes = ReadWholeFile(from, max_size);
    if (!bytes) return bytes.error();
    return WriteFileAtomically(to, *bytes);
}

}  // namespace mk
