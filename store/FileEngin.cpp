// CFileEngin: every operation goes straight to the open file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/EnginFile.h"
#include "store/FileEngine.h"

namespace mk {
namespace {

// Repeats a read or write until count bytes are done, it fails, or the file ends;
// returns the bytes done.
template <class Step>
std::size_t TransferAll(std::size_t count, Step step) {
    std::size_t done = 0;
    while (done < count) {
        // step gets the bytes done so far and returns the read or write result. EINTR retries the
        // same step, while 0 (end of file) or any other error stops with a short count. For
        // example, when 10 bytes are asked and the steps give 6 and then 0, the result is 6.
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace

Result<std::unique_ptr<CFileEngin>> CFileEngin::Open(const std::string& path, bool read_only) {
    const int fd = MK_TRY(engin_file::OpenCreating(path, read_only));
    return std::unique_ptr<CFileEngin>(new CFileEngin(path, fd));
}

CFileEngin::~CFileEngin() {
    ::close(m_fd);
}

std::size_t CFileEngin::ReadBuf(void* buffer, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    // read moves the descriptor's own position, so ReadBuf, WriteBuf and Seek all share one
    // position, as the value readers built on them expect.
    return TransferAll(count,
                       [&](std::size_t done) { return ::read(m_fd, out + done, count - done); });
}

std::size_t CFileEngin::WriteBuf(const void* buffer, std::size_t count) {
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    return TransferAll(count,
                       [&](std::size_t done) { return ::write(m_fd, in + done, count - done); });
}

std::int64_t CFileEngin::Seek(std::int64_t offset, int origin) {
    // Origins 0, 1 and 2 map to SEEK_SET, SEEK_CUR and SEEK_END. lseek itself returns -1 for a
    // target before the start.
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2)
        return -1;
    return ::lseek(m_fd, static_cast<off_t>(offset), kWhence[origin]);
}

std::int64_t CFileEngin::GetSize() {
    struct stat st {};
    // Returns -1 when the file cannot be examined, the same error value Seek uses.
    return ::fstat(m_fd, &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

std::int64_t CFileEngin::GetPosition() {
    return ::lseek(m_fd, 0, SEEK_CUR);
}

void CFileEngin::SetPosition(std::int64_t offset) {
    Seek(offset, 0);
}

bool CFileEngin::RenameTo(const std::string& path) {
    if (!engin_file::MoveReplacing(m_path, path))
        return false;
    m_path = path;
    return true;
}

}  // namespace mk
