// Bounds-checked cursor over a byte span: every read checks what is left first and
// names the field and offset when it fails. Byte order is in each call's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/Result.h"

namespace mk {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::size_t position() const { return m_pos; }
    std::size_t size() const { return m_data.size(); }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    bool at_end() const { return m_pos == m_data.size(); }

    Result<std::uint8_t> u8(const char* field);
    Result<std::uint16_t> u16le(const char* field);
    Result<std::uint32_t> u32le(const char* field);
    Result<std::int32_t> i32le(const char* field);
    Result<std::uint16_t> u16be(const char* field);
    Result<std::uint32_t> u32be(const char* field);
    Result<double> f64le(const char* field);
    // n raw bytes; fails without moving when fewer remain.
    Result<std::span<const std::uint8_t>> bytes(std::size_t n, const char* field);
    // Bytes up to a 0 byte, which is consumed; fails when no 0 comes before the end
    // or the text would exceed max_length bytes.
    Result<std::string> cstr(const char* field, std::size_t max_length);
    // One length byte, then that many bytes.
    Result<std::string> pstr(const char* field);
    // uint32 length, then that many bytes; the length is checked against max_length.
    Result<std::string> lstr32(const char* field, std::size_t max_length);

private:
    Error Short(const char* field) const;

    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

}  // namespace mk
