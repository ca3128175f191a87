// The file engine: one reader/writer interface for the system's binary data files,
// over a file on disk (CFileEngin) or over a memory image saved packed (CFileEngin2).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Result.h"

namespace mk {

// Values on disk: little-endian integers, zero-terminated strings (an absent string is
// the single 0 byte), length-prefixed strings (one length byte, then the bytes).
// Reads past the end of the data treat the missing bytes as 0 and advance only over
// the bytes that were there; callers that read records compare GetPosition with
// GetSize first or check ReadBuf's count.
class CFEngin {
  public:
    virtual ~CFEngin() = default;
    virtual std::int32_t ReadInt32() = 0;  // 0 for bytes missing at the end
    virtual std::uint32_t ReadUInt32() = 0;
    virtual std::int16_t ReadInt16() = 0;
    virtual std::uint8_t ReadChar() = 0;
    // Reads a zero-terminated string into buffer, always terminating it. The whole
    // string is consumed, 0 byte included, even when it does not fit; false when it did
    // not fit (the buffer holds its first capacity - 1 bytes) or there is no buffer.
    // The end of the data ends the string as a 0 byte would.
    virtual bool ReadCStr(char* buffer, std::size_t capacity) = 0;
    // Reads a zero-terminated string; at the end of the data without a 0 byte, takes all
    // remaining bytes. False, without moving, for a string above kMaxEnginString bytes.
    virtual bool ReadStr(std::string& out) = 0;
    // Reads a length byte into buffer[0] and that many bytes after it; false (missing
    // bytes left 0) when the data ends first.
    virtual bool ReadPStr(std::uint8_t (&buffer)[256]) = 0;
    virtual std::pair<std::int32_t, std::int32_t> ReadPair() = 0;
    virtual std::size_t ReadBuf(void* buffer, std::size_t count) = 0;
    // Writes return the number of bytes written, short on failure.
    virtual std::size_t WriteInt32(std::int32_t v) = 0;
    virtual std::size_t WriteUInt32(std::uint32_t v) = 0;
    virtual std::size_t WriteInt16(std::int16_t v) = 0;
    virtual std::size_t WriteChar(std::uint8_t v) = 0;
    virtual void WritePair(std::int32_t first, std::int32_t second) = 0;
    virtual std::size_t WriteCStr(const char* text) = 0;  // nullptr writes nothing
    virtual std::size_t WriteStr(const std::string& text) = 0;
    virtual std::size_t WriteBuf(const void* buffer, std::size_t count) = 0;
    // Returns the new position, or -1 (position unchanged) for a bad origin or a
    // position before the start.
    virtual std::int64_t Seek(std::int64_t offset, int origin) = 0;  // 0 start, 1 current, 2 end
    virtual std::int64_t GetSize() = 0;
    virtual std::int64_t GetPosition() = 0;
    virtual void SetPosition(std::int64_t offset) = 0;
    // Moves the engine's file to path, replacing a file there in one step (the old one
    // is never lost when the move fails). The engine keeps working on the moved file.
    virtual bool RenameTo(const std::string& path) = 0;
};

// Longest zero-terminated string ReadStr accepts: no record of ours holds a text near
// this, and it keeps a file without 0 bytes from being pulled into memory whole.
inline constexpr std::size_t kMaxEnginString = 1024 * 1024;

// The value encodings, written once on top of the raw operations (ReadBuf, WriteBuf,
// Seek, GetPosition) that each engine supplies.
class CFEnginValues : public CFEngin {
  public:
    std::int32_t ReadInt32() final;
    std::uint32_t ReadUInt32() final;
    std::int16_t ReadInt16() final;
    std::uint8_t ReadChar() final;
    bool ReadCStr(char* buffer, std::size_t capacity) final;
    bool ReadStr(std::string& out) final;
    bool ReadPStr(std::uint8_t (&buffer)[256]) final;
    std::pair<std::int32_t, std::int32_t> ReadPair() final;
    std::size_t WriteInt32(std::int32_t v) final;
    std::size_t WriteUInt32(std::uint32_t v) final;
    std::size_t WriteInt16(std::int16_t v) final;
    std::size_t WriteChar(std::uint8_t v) final;
    void WritePair(std::int32_t first, std::int32_t second) final;
    std::size_t WriteCStr(const char* text) final;
    std::size_t WriteStr(const std::string& text) final;
};

// Works directly on an open file; created empty when missing, also in read-only mode.
class CFileEngin : public CFEnginValues {
  public:
    static Result<std::unique_ptr<CFileEngin>> Open(const std::string& path,
                                                    bool read_only = false);
    ~CFileEngin() override;
    CFileEngin(const CFileEngin&) = delete;
    CFileEngin& operator=(const CFileEngin&) = delete;

    std::size_t ReadBuf(void* buffer, std::size_t count) override;
    std::size_t WriteBuf(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t GetSize() override;
    std::int64_t GetPosition() override;
    void SetPosition(std::int64_t offset) override;
    bool RenameTo(const std::string& path) override;

  private:
    CFileEngin(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}

    std::string m_path;
    int m_fd;
};

// Works on a memory image of the whole file: expanded on open when the file is a packed
// image, taken as it stands otherwise, and written back packed by Flush.
class CFileEngin2 : public CFEnginValues {
  public:
    // A missing file is created empty. A damaged packed image is an error; the file is
    // left as it was. The position starts after the data of a packed file, at 0 for a
    // plain one; callers set it to 0 before reading.
    static Result<std::unique_ptr<CFileEngin2>> Open(const std::string& path);
    ~CFileEngin2() override;
    CFileEngin2(const CFileEngin2&) = delete;
    CFileEngin2& operator=(const CFileEngin2&) = delete;

    // Packs the image and writes it over the file from offset 0, then syncs the file.
    // The file is not truncated: a longer old content keeps its tail, which loading
    // ignores because the image ends with its own end symbol. An empty image, or one
    // that cannot be packed, is refused and the file left untouched.
    Status Flush();
    std::span<const std::uint8_t> Image() const { return m_image; }
    bool WasPacked() const { return m_was_packed; }

    std::size_t ReadBuf(void* buffer, std::size_t count) override;
    // Writing past the end fills the gap with 0 bytes; the image never grows beyond
    // what can be packed (kMaxPackedDataSize), so such a write comes back short.
    std::size_t WriteBuf(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, int origin) override;
    std::int64_t GetSize() override;
    std::int64_t GetPosition() override;
    void SetPosition(std::int64_t offset) override;
    bool RenameTo(const std::string& path) override;

  private:
    CFileEngin2(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}

    std::string m_path;
    int m_fd;
    std::vector<std::uint8_t> m_image;
    std::size_t m_position = 0;
    bool m_was_packed = false;
};

}  // namespace mk
