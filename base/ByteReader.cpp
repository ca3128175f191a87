/*
 * Reads integers, doubles and strings from a byte span at a moving cursor. Each read first checks
 * the remaining length and returns an error with the field name and an offset instead of reading
 * past the end. A failed read leaves the cursor where the field began; pstr and lstr32 move it
 * back after their length prefix.
 */
#include "base/ByteReader.h"

#include <cstring>

namespace mk {

// The offset is the cursor at the failing field, not the end of the data.
Error ByteReader::Short(const char* field) const {
    return Error::At(std::string("truncated data: ") + field, m_pos);
}

Result<std::uint8_t> ByteReader::u8(const char* field) {
    if (remaining() < 1) return Short(field);
    return m_data[m_pos++];
}

Result<std::uint16_t> ByteReader::u16le(const char* field) {
    if (remaining() < 2) return Short(field);
    std::uint16_t v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

Result<std::uint32_t> ByteReader::u32le(const char* field) {
    if (remaining() < 4) return Short(field);
    std::uint32_t v = 0;
    // Built from the last byte down, so byte 0 ends up in the low 8 bits: 01 02 03 04 gives
    // 0x04030201.
    for (int i = 3; i >= 0; --i) v = (v << 8) | m_data[m_pos + static_cast<std::size_t>(i)];
    m_pos += 4;
    return v;
}

Result<std::int32_t> ByteReader::i32le(const char* field) {
    auto v = u32le(field);
    if (!v) return v.error();
    // Reinterprets the unsigned bits: FF FF FF FF gives -1.
    return static_cast<std::int32_t>(*v);
}

Result<std::uint16_t> ByteReader::u16be(const char* field) {
    if (remaining() < 2) return Short(field);
    std::uint16_t v = static_cast<std::uint16_t>((m_data[m_pos] << 8) | m_data[m_pos + 1]);
    m_pos += 2;
    return v;
}

Result<std::uint32_t> ByteReader::u32be(const char* field) {
    if (remaining() < 4) return Short(field);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | m_data[m_pos + static_cast<std::size_t>(i)];
    m_pos += 4;
    return v;
}

Result<double> ByteReader::f64le(const char* field) {
    if (remaining() < 8) return Short(field);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | m_data[m_pos + static_cast<std::size_t>(i)];
    m_pos += 8;
    double v;
    // The little-endian 64-bit pattern is built as an integer and then copied bit for bit into the
    // double.
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

Result<std::span<const std::uint8_t>> ByteReader::bytes(std::size_t n, const char* field) {
    if (remaining() < n) return Short(field);
    auto s = m_data.subspan(m_pos, n);
    m_pos += n;
    return s;
}

Result<std::string> ByteReader::cstr(const char* field, std::size_t max_length) {
    std::size_t end = m_pos;
    // A text of exactly max_length bytes followed by its 0 is accepted; one more byte before the 0
    // is an error.
    while (end < m_data.size() && m_data[end] != 0) {
        if (end - m_pos >= max_length)
            return Error::At(std::string("text too long: ") + field, m_pos);
        ++end;
    }
    // Reaching the end without a 0 counts as truncation.
    if (end == m_data.size()) return Short(field);
    std::string s(reinterpret_cast<const char*>(m_data.data() + m_pos), end - m_pos);
    // Also steps past the terminator.
    m_pos = end + 1;
    return s;
}

Result<std::string> ByteReader::pstr(const char* field) {
    auto n = u8(field);
    if (!n) return n.error();
    auto b = bytes(*n, field);
    if (!b) {
        --m_pos;  // leave the cursor where the field began
        return b.error();
    }
    return std::string(reinterpret_cast<const char*>(b->data()), b->size());
}

Result<std::string> ByteReader::lstr32(const char* field, std::size_t max_length) {
    const std::size_t start = m_pos;
    auto n = u32le(field);
    if (!n) return n.error();
    // The length is checked before reading, so a huge count neither allocates nor overruns, and
    // the bytes read below are sure to succeed.
    if (*n > max_length || *n > remaining()) {
        m_pos = start;
        return Error::At(std::string("bad length: ") + field, start);
    }
    auto b = bytes(*n, field);
    return std::string(reinterpret_cast<const char*>(b->data()), b->size());
}

}  // namespace mk
