// CFileEngin2: reads and writes go to the memory image; the file is touched only when
// opening (read whole) and by Flush (written whole, packed).
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "store/EnginFile.h"
#include "store/FileEngine.h"
#include "store/PackedImage.h"

namespace mk {
namespace {

// A packed image of the largest data we accept is at most 1.2 times that plus the
// header; a plain file above the data limit could never be flushed back.
constexpr std::size_t kMaxContainerFile = kMaxPackedDataSize / 5 * 6 + kPackedHeaderSize;

}  // namespace

Result<std::unique_ptr<CFileEngin2>> CFileEngin2::Open(const std::string& path) {
    const int fd = MK_TRY(engin_file::OpenCreating(path, false));
    // Owned from here, so every early return closes the file.
    std::unique_ptr<CFileEngin2> engine(new CFileEngin2(path, fd));
    auto content = MK_TRY(engin_file::ReadAll(fd, path, kMaxContainerFile));
    if (IsPackedImage(content)) {
        engine->m_image = MK_TRY(ExpandPacked(content));
        engine->m_was_packed = true;
        engine->m_position = engine->m_image.size();
    } else {
        if (content.size() > kMaxPackedDataSize)
            return Error{"file too large: " + path, std::nullopt};
        engine->m_image = std::move(content);
    }
    return engine;
}

CFileEngin2::~CFileEngin2() {
    ::close(m_fd);
}

Status CFileEngin2::Flush() {
    const auto packed = MK_TRY(CompressPacked(m_image));
    return engin_file::WriteAtAndSync(m_fd, m_path, 0, packed);
}

std::size_t CFileEngin2::ReadBuf(void* buffer, std::size_t count) {
    if (m_position >= m_image.size())
        return 0;
    const std::size_t n = std::min(count, m_image.size() - m_position);
    std::memcpy(buffer, m_image.data() + m_position, n);
    m_position += n;
    return n;
}

std::size_t CFileEngin2::WriteBuf(const void* buffer, std::size_t count) {
    if (m_position >= kMaxPackedDataSize)
        return 0;
    const std::size_t n = std::min(count, kMaxPackedDataSize - m_position);
    if (m_position + n > m_image.size())
        m_image.resize(m_position + n);  // gap becomes 0 bytes
    std::memcpy(m_image.data() + m_position, buffer, n);
    m_position += n;
    return n;
}

std::int64_t CFileEngin2::Seek(std::int64_t offset, int origin) {
    std::int64_t base = 0;
    switch (origin) {
        case 0:
            base = 0;
            break;
        case 1:
            base = static_cast<std::int64_t>(m_position);
            break;
        case 2:
            base = static_cast<std::int64_t>(m_image.size());
            break;
        default:
            return -1;
    }
    // Both terms are small next to the int64 range except a hostile offset, checked first.
    if (offset > INT64_MAX - base)
        return -1;
    const std::int64_t target = base + offset;
    if (target < 0)
        return -1;
    m_position = static_cast<std::size_t>(target);
    return target;
}

std::int64_t CFileEngin2::GetSize() {
    return static_cast<std::int64_t>(m_image.size());
}
std::int64_t CFileEngin2::GetPosition() {
    return static_cast<std::int64_t>(m_position);
}
void CFileEngin2::SetPosition(std::int64_t offset) {
    Seek(offset, 0);
}

bool CFileEngin2::RenameTo(const std::string& path) {
    if (!engin_file::MoveReplacing(m_path, path))
        return false;
    m_path = path;
    return true;
}

}  // namespace mk
