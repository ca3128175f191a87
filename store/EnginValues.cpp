// The on-disk value encodings shared by both engines, built on ReadBuf and WriteBuf.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/ByteReader.h"
#include "base/ByteWriter.h"
#include "store/FileEngine.h"

namespace mk {
namespace {

// Reads `width` bytes little-endian; bytes missing at the end count as 0.
std::uint32_t ReadLittleEndian(CFEngin& engine, std::size_t width) {
    std::array<std::uint8_t, 4> bytes{};
    engine.ReadBuf(bytes.data(), width);
    ByteReader reader(bytes);
    return width == 2 ? reader.u16le("value").value() : reader.u32le("value").value();
}

std::size_t WriteBytes(CFEngin& engine, const ByteWriter& writer) {
    return engine.WriteBuf(writer.data().data(), writer.data().size());
}

struct Scan {
    std::size_t text_length = 0;  // bytes before the 0 byte (or the end of the data)
    bool found_zero = false;
    bool too_long = false;
};

// Reads ahead in chunks from the current position until a 0 byte, the end of the data
// or `limit` text bytes, handing each chunk of text to `take`. Leaves the position just
// after the 0 byte (or at the end of the data); when too long it is unspecified.
template <class Take>
Scan ScanToZero(CFEngin& engine, std::size_t limit, Take take) {
    Scan scan;
    const std::int64_t start = engine.GetPosition();
    std::array<std::uint8_t, 512> chunk;
    for (;;) {
        const std::size_t got = engine.ReadBuf(chunk.data(), chunk.size());
        const auto zero =
            std::find(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got), 0);
        const std::size_t text = static_cast<std::size_t>(zero - chunk.begin());
        if (scan.text_length + text > limit) {
            scan.too_long = true;
            return scan;
        }
        take(std::span<const std::uint8_t>(chunk.data(), text));
        scan.text_length += text;
        if (text < got) {
            scan.found_zero = true;
            break;
        }
        if (got < chunk.size())
            break;  // end of the data
    }
    engine.Seek(start + static_cast<std::int64_t>(scan.text_length + (scan.found_zero ? 1 : 0)), 0);
    return scan;
}

}  // namespace

std::int32_t CFEnginValues::ReadInt32() {
    return static_cast<std::int32_t>(ReadLittleEndian(*this, 4));
}
std::uint32_t CFEnginValues::ReadUInt32() {
    return ReadLittleEndian(*this, 4);
}
std::int16_t CFEnginValues::ReadInt16() {
    return static_cast<std::int16_t>(ReadLittleEndian(*this, 2));
}

std::uint8_t CFEnginValues::ReadChar() {
    std::uint8_t b = 0;
    ReadBuf(&b, 1);
    return b;
}

bool CFEnginValues::ReadCStr(char* buffer, std::size_t capacity) {
    if (!buffer || capacity == 0)
        return false;
    std::size_t stored = 0;
    const Scan scan = ScanToZero(*this, SIZE_MAX, [&](std::span<const std::uint8_t> text) {
        const std::size_t n = std::min(text.size(), capacity - 1 - stored);
        std::memcpy(buffer + stored, text.data(), n);
        stored += n;
    });
    buffer[stored] = '\0';
    return scan.text_length == stored;
}

bool CFEnginValues::ReadStr(std::string& out) {
    const std::int64_t start = GetPosition();
    std::string text;
    const Scan scan = ScanToZero(*this, kMaxEnginString, [&](std::span<const std::uint8_t> part) {
        text.append(reinterpret_cast<const char*>(part.data()), part.size());
    });
    if (scan.too_long) {
        Seek(start, 0);
        return false;
    }
    out = std::move(text);
    return true;
}

bool CFEnginValues::ReadPStr(std::uint8_t (&buffer)[256]) {
    std::fill(std::begin(buffer), std::end(buffer), 0);
    if (ReadBuf(buffer, 1) != 1)
        return false;
    return ReadBuf(buffer + 1, buffer[0]) == buffer[0];
}

std::pair<std::int32_t, std::int32_t> CFEnginValues::ReadPair() {
    const std::int32_t first = ReadInt32();
    const std::int32_t second = ReadInt32();
    return {first, second};
}

std::size_t CFEnginValues::WriteInt32(std::int32_t v) {
    return WriteUInt32(static_cast<std::uint32_t>(v));
}

std::size_t CFEnginValues::WriteUInt32(std::uint32_t v) {
    ByteWriter w;
    w.u32le(v);
    return WriteBytes(*this, w);
}

std::size_t CFEnginValues::WriteInt16(std::int16_t v) {
    ByteWriter w;
    w.u16le(static_cast<std::uint16_t>(v));
    return WriteBytes(*this, w);
}

std::size_t CFEnginValues::WriteChar(std::uint8_t v) {
    return WriteBuf(&v, 1);
}

void CFEnginValues::WritePair(std::int32_t first, std::int32_t second) {
    WriteInt32(first);
    WriteInt32(second);
}

std::size_t CFEnginValues::WriteCStr(const char* text) {
    if (!text)
        return 0;
    ByteWriter w;
    w.cstr(text);
    return WriteBytes(*this, w);
}

std::size_t CFEnginValues::WriteStr(const std::string& text) {
    // Up to an embedded 0 byte only: anything after it could not be read back.
    ByteWriter w;
    w.cstr(std::string_view(text.c_str()));
    return WriteBytes(*this, w);
}

}  // namespace mk
