/*
 * Wraps a POSIX file descriptor as a movable handle that closes itself, with reads and writes at
 * explicit offsets, and adds the file-system helpers the drawer code uses. Reads and writes use
 * pread and pwrite, and both retry on EINTR and on short counts. Append writes at the current size
 * and cuts the file back to that size when the write fails. AppendRange copies a byte range
 * between two handles, first through copy_file_range and, when the kernel refuses that pair of
 * files, through a 1 MiB buffer.
 */
#include "store/DrawerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/FileIO.h"
#include "store/EnginFile.h"

namespace mk {
namespace {

// Reads errno when it is called, so it must be built straight after the failing system call,
// before anything else can change errno.
Error SystemError(const std::string& what, const std::string& path) {
    return Error{what + " " + path + ": " + std::strerror(errno), std::nullopt};
}

// Copies go through a buffer of this size when the kernel cannot copy the range itself.
constexpr std::size_t kCopyChunk = 1 << 20;

Status WriteAll(int fd, const std::string& path, std::uint64_t offset,
                std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that reports zero bytes would loop forever, so it is reported as ENOSPC instead.
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return SystemError("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    return Ok{};
}

// The kernel's in-place copy; false when it cannot serve these two files at all, so the
// caller copies through a buffer instead.
Result<bool> KernelCopy(int from, std::uint64_t offset, std::uint64_t length, int to,
                        std::uint64_t to_offset, const std::string& path) {
    auto in = static_cast<off_t>(offset);
    auto out = static_cast<off_t>(to_offset);
    std::uint64_t left = length;
    while (left > 0) {
        // Each call asks for at most 1 GiB (1 << 30); copy_file_range itself moves in and out
        // forward by what it copied.
        const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(left, 1 << 30));
        const ssize_t n = ::copy_file_range(from, &in, to, &out, step, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Falling back to the buffer is allowed only while nothing has been copied yet (left ==
        // length); once part of the range is written, these errors count as real failures.
        if (n < 0 && left == length &&
            (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP))
            return false;
        if (n < 0)
            return SystemError("cannot write", path);
        // Zero bytes copied means the source ended before the range did.
        if (n == 0)
            return Error{"data ends before the range to copy: " + path, std::nullopt};
        left -= static_cast<std::uint64_t>(n);
    }
    return true;
}

Status BufferCopy(const DrawerFile& from, std::uint64_t offset, std::uint64_t length, int to,
                  std::uint64_t to_offset, const std::string& path) {
    std::uint64_t done = 0;
    while (done < length) {
        const auto step =
            static_cast<std::size_t>(std::min<std::uint64_t>(length - done, kCopyChunk));
        // ReadAt stops at the end of the file, so a chunk shorter than step means the source is
        // shorter than the range.
        auto chunk = from.ReadAt(offset + done, step);
        if (!chunk)
            return chunk.error();
        if (chunk->size() != step)
            return Error{"data ends before the range to copy: " + from.Path(), std::nullopt};
        if (auto written = WriteAll(to, path, to_offset + done, *chunk); !written)
            return written.error();
        done += step;
    }
    return Ok{};
}

}  // namespace

// The moved-from handle is left with -1, so its Close does not close the descriptor now owned
// here.
DrawerFile::DrawerFile(DrawerFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)) {}

// The self-move guard matters because Close runs first and would otherwise shut the very
// descriptor about to be kept.
DrawerFile& DrawerFile::operator=(DrawerFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

Result<DrawerFile> DrawerFile::OpenCreating(const std::string& path) {
    DrawerFile file;
    file.m_fd = MK_TRY(engin_file::OpenCreating(path, false));
    file.m_path = path;
    return file;
}

Result<DrawerFile> DrawerFile::CreateTruncated(const std::string& path) {
    // No O_NONBLOCK trick needed: O_TRUNC on a FIFO would block, so refuse anything that
    // is there and not a regular file first.
    struct stat st {};
    // lstat does not follow links, so a symbolic link is refused as well, while a path that does
    // not exist yet passes on to be created.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return Error{"not a regular file: " + path, std::nullopt};
    DrawerFile file;
    file.m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file.m_fd < 0)
        return SystemError("cannot create", path);
    file.m_path = path;
    return file;
}

void DrawerFile::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

Result<std::uint64_t> DrawerFile::Size() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        return SystemError("cannot read", m_path);
    return static_cast<std::uint64_t>(st.st_size);
}

// Returns fewer than n bytes when the file ends sooner, and an empty vector at or past the end; a
// pread of 0 ends the loop early if the file shrank meanwhile.
Result<std::vector<std::uint8_t>> DrawerFile::ReadAt(std::uint64_t offset, std::size_t n) const {
    const std::uint64_t size = MK_TRY(Size());
    if (offset >= size)
        return std::vector<std::uint8_t>{};
    // Never allocate more than the file can give, whatever length an index claims.
    n = static_cast<std::size_t>(std::min<std::uint64_t>(n, size - offset));
    std::vector<std::uint8_t> bytes(n);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got =
            ::pread(m_fd, bytes.data() + done, n - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemError("cannot read", m_path);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return bytes;
}

Result<std::vector<std::uint8_t>> DrawerFile::ReadAll(std::size_t max_size) const {
    return engin_file::ReadAll(m_fd, m_path, max_size);
}

// Returns the offset where the new bytes start, which is the file's size before the write.
Result<std::uint64_t> DrawerFile::Append(std::span<const std::uint8_t> bytes) {
    const std::uint64_t start = MK_TRY(Size());
    if (auto written = WriteAll(m_fd, m_path, start, bytes); !written) {
        // Best effort: what failed to go in must not stay in as a torn tail.
        (void)::ftruncate(m_fd, static_cast<off_t>(start));
        return written.error();
    }
    return start;
}

Status DrawerFile::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return WriteAll(m_fd, m_path, offset, bytes);
}

Status DrawerFile::Truncate(std::uint64_t size) {
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0)
        return SystemError("cannot shorten", m_path);
    return Ok{};
}

Status DrawerFile::Sync() {
    if (::fsync(m_fd) != 0)
        return SystemError("cannot write", m_path);
    return Ok{};
}

Status AppendRange(const DrawerFile& from, std::uint64_t offset, std::uint64_t length,
                   DrawerFile& to) {
    const std::uint64_t start = MK_TRY(to.Size());
    // An empty range copies nothing and succeeds, whatever offset it names.
    if (length == 0)
        return Ok{};
    const std::uint64_t from_size = MK_TRY(from.Size());
    // Written as a subtraction so offset plus length cannot overflow; the first test keeps
    // from_size - offset from going below zero.
    if (offset > from_size || length > from_size - offset)
        return Error{"data ends before the range to copy: " + from.Path(), std::nullopt};
    Status copied = Ok{};
    // Bytes land at the destination's size before the copy; on any failure the destination is cut
    // back to that size so no partial tail stays.
    auto kernel = KernelCopy(from.Fd(), offset, length, to.Fd(), start, to.Path());
    if (!kernel)
        copied = kernel.error();
    else if (!*kernel)
        copied = BufferCopy(from, offset, length, to.Fd(), start, to.Path());
    if (!copied) {
        (void)to.Truncate(start);
        return copied.error();
    }
    return Ok{};
}

Status EnsureFolder(const std::string& folder) {
    struct stat st {};
    // stat follows links, so a link to a folder counts as a folder.
    if (::stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Ok{};
        return Error{"not a folder: " + folder, std::nullopt};
    }
    // EEXIST is accepted so that a folder appearing between the stat and the mkdir still counts as
    // success.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        return SystemError("cannot create folder", folder);
    return Ok{};
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // lstat, so a dangling symbolic link still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

Status RemoveFile(const std::string& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return SystemError("cannot remove", path);
    return Ok{};
}

Status RenameOver(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return SystemError("cannot replace", to);
    SyncFolderOf(to);
    return Ok{};
}

}  // namespace mk
