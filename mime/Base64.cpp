#include "mime/Base64.h"

#include <array>
#include <cstdint>
#include <span>

#include "base/Base64.h"

namespace mk::mime {

namespace {

// The first LF fixes the line length only when it comes this early; longer first lines
// are taken as this many bytes.
constexpr std::size_t kLineLengthProbe = 1024;

constexpr int kPad = -2;

// Digit values of every byte (the pad and bad characters negative), built once from the
// shared alphabet so the decoding loop needs no call per character.
const std::array<std::int8_t, 256>& QuartetValues() {
    static const std::array<std::int8_t, 256> values = [] {
        std::array<std::int8_t, 256> v{};
        for (int c = 0; c < 256; ++c)
            v[static_cast<std::size_t>(c)] =
                static_cast<std::int8_t>(Base64DigitValue(static_cast<char>(c)));
        v['='] = kPad;
        return v;
    }();
    return values;
}

// Decodes quartets of text into out until the rules end the run; returns the bytes added.
std::size_t DecodeQuartets(std::string_view text, std::string& out) {
    const auto& values = QuartetValues();
    const std::size_t before = out.size();
    out.resize(before + text.size() / 4 * 3);
    char* dst = out.data() + before;
    for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = values[static_cast<std::uint8_t>(text[i + k])];
        if (v[0] < 0 || v[1] < 0 || v[2] == -1 || v[3] == -1)
            break;
        *dst++ = static_cast<char>((v[0] << 2) | (v[1] >> 4));
        if (v[2] == kPad)
            break;
        *dst++ = static_cast<char>(((v[1] & 0x0F) << 4) | (v[2] >> 2));
        if (v[3] == kPad)
            break;
        *dst++ = static_cast<char>(((v[2] & 0x03) << 6) | v[3]);
    }
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return out.size() - before;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    return Base64EncodeLines(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "\r");
}

void AppendBase64Lines(std::string& out, std::span<const std::uint8_t> bytes) {
    const std::size_t lines = (bytes.size() + kBase64LineBytes - 1) / kBase64LineBytes;
    out.reserve(out.size() + (bytes.size() + 2) / 3 * 4 + lines);
    for (std::size_t i = 0; i < bytes.size(); i += kBase64LineBytes) {
        out.append(mk::Base64Encode(
            bytes.subspan(i, std::min<std::size_t>(kBase64LineBytes, bytes.size() - i))));
        out.push_back('\r');
    }
}

std::string Base64DecodeRun(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    DecodeQuartets(text, out);
    return out;
}

Result<std::string> Base64Decode(std::string_view text) {
    const std::size_t probe = std::min(text.size(), kLineLengthProbe);
    const std::size_t lf = text.substr(0, probe).find('\n');
    const std::size_t lineLength = lf == std::string_view::npos ? kLineLengthProbe + 1 : lf + 1;
    if (lineLength <= 2) {
        if (text.empty())
            return std::string();
        return Error::At("base64: a line yields no bytes", 0);
    }
    const std::size_t fullLines = text.size() / lineLength;
    const std::size_t rest = text.size() % lineLength;
    const std::size_t perLine = lineLength - 2;

    // Each line is decoded into its own slot, as if every line were complete; a line cut
    // short by a bad character leaves its slot partly unfilled, and the total counts only
    // the bytes the lines actually gave.
    std::string out;
    out.reserve((fullLines + 1) * (perLine * 3 / 4 + 3));
    std::size_t total = 0;
    auto decodeLine = [&](std::size_t index, std::string_view line) -> Status {
        const std::size_t slot = index * perLine * 3 / 4;
        if (out.size() < slot)
            out.resize(slot, '\0');
        out.resize(slot);
        const std::size_t got = DecodeQuartets(line, out);
        if (got == 0)
            return Error::At("base64: a line yields no bytes", index * lineLength);
        total += got;
        return Ok{};
    };
    for (std::size_t i = 0; i < fullLines; ++i)
        MK_TRY(decodeLine(i, text.substr(i * lineLength, perLine)));
    if (rest != 0) {
        const std::string_view tail = text.substr(fullLines * lineLength);
        MK_TRY(decodeLine(fullLines, rest > 2 ? tail.substr(0, rest - 2) : std::string_view()));
    }
    out.resize(std::min(out.size(), total));
    return out;
}

}  // namespace mk::mime
