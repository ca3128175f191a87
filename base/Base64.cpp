/*
 * Encodes bytes as Base64 three at a time and pads the last group with "=". Long input can be
 * split into lines of 57 source bytes. A single character can also be mapped back to its 6-bit
 * value for decoders.
 */
#include "base/Base64.h"

#include <algorithm>

namespace mk {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs up to three bytes into 24 bits, with missing bytes as 0, and emits four digits. The single
// byte 0x4D gives 0x4D0000, digits 19 and 16, so "TQ==".
void AppendGroup(std::string& out, std::span<const std::uint8_t> group) {
    const std::uint32_t b0 = group[0];
    const std::uint32_t b1 = group.size() > 1 ? group[1] : 0;
    const std::uint32_t b2 = group.size() > 2 ? group[2] : 0;
    const std::uint32_t bits = (b0 << 16) | (b1 << 8) | b2;
    out += kDigits[(bits >> 18) & 63];
    out += kDigits[(bits >> 12) & 63];
    out += group.size() > 1 ? kDigits[(bits >> 6) & 63] : '=';
    out += group.size() > 2 ? kDigits[bits & 63] : '=';
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Each 3 input bytes, or the leftover bytes at the end, become 4 characters; 4 bytes reserve
    // 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        AppendGroup(out, bytes.subspan(i, std::min<std::size_t>(3, bytes.size() - i)));
    return out;
}

std::string Base64EncodeLines(std::span<const std::uint8_t> bytes, std::string_view line_end) {
    std::string out;
    const std::size_t lines = (bytes.size() + kBase64LineBytes - 1) / kBase64LineBytes;
    // 76 characters per full line plus its line ending; the last line may use less.
    out.reserve(lines * (76 + line_end.size()));
    for (std::size_t i = 0; i < bytes.size(); i += kBase64LineBytes) {
        out += Base64Encode(
            bytes.subspan(i, std::min<std::size_t>(kBase64LineBytes, bytes.size() - i)));
        out += line_end;
    }
    return out;
}

// Character ranges are tested directly, with no table or locale involved.
int Base64DigitValue(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace mk
