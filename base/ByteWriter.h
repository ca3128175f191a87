// Appends values to a growing byte vector; byte order is in each call's name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace mk {

class ByteWriter {
public:
    void u8(std::uint8_t v) { m_bytes.push_back(v); }
    void u16le(std::uint16_t v);
    void u32le(std::uint32_t v);
    void i32le(std::int32_t v) { u32le(static_cast<std::uint32_t>(v)); }
    void u16be(std::uint16_t v);
    void u32be(std::uint32_t v);
    void f64le(double v);
    void bytes(std::span<const std::uint8_t> b) { m_bytes.insert(m_bytes.end(), b.begin(), b.end()); }
    void text(std::string_view s);
    // The text's bytes, then one 0 byte.
    void cstr(std::string_view s);
    // One length byte, then the bytes; the caller keeps texts below 256 bytes.
    void pstr(std::string_view s);
    // uint32 length, then the bytes.
    void lstr32(std::string_view s);

    const std::vector<std::uint8_t>& data() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace mk
