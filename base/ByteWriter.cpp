/*
 * Every value is split into bytes that reach m_bytes through u8 or text; little-endian calls emit
 * the lowest byte first and big-endian ones the highest.
 */
#include "base/ByteWriter.h"

#include <cassert>
#include <cstring>

namespace mk {

// 0x1234 is written as 0x34, then 0x12.
void ByteWriter::u16le(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32le(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::u16be(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v >> 8));
    u8(static_cast<std::uint8_t>(v));
}

void ByteWriter::u32be(std::uint32_t v) {
    for (int i = 3; i >= 0; --i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::f64le(double v) {
    // Copying the double's bit pattern into an integer lets its eight bytes be shifted out lowest
    // first, the same way u32le does.
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) u8(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::text(std::string_view s) {
    m_bytes.insert(m_bytes.end(), s.begin(), s.end());
}

void ByteWriter::cstr(std::string_view s) {
    text(s);
    u8(0);
}

void ByteWriter::pstr(std::string_view s) {
    assert(s.size() < 256);
    u8(static_cast<std::uint8_t>(s.size()));
    text(s);
}

void ByteWriter::lstr32(std::string_view s) {
    u32le(static_cast<std::uint32_t>(s.size()));
    text(s);
}

}  // namespace mk
