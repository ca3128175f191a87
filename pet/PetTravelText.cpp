#include "pet/PetTravelText.h"

#include <algorithm>

#include "base/Base64.h"
#include "pet/PetTravel.h"

namespace mk {
namespace {

// Lines are measured within this many characters; a text without a line feed there is
// read as one long line.
constexpr std::size_t kLineSearch = 1024;

bool IsBase64OrPad(char c) {
    return c == '=' || Base64DigitValue(c) >= 0;
}

// Decodes groups of four from the front of chars into out. Stops at the first group that
// is incomplete or holds a character outside the alphabet; a pad in the third or fourth
// place ends its group after one or two bytes.
void DecodeSlice(std::string_view chars, std::vector<std::uint8_t>& out) {
    for (std::size_t g = 0; g + 4 <= chars.size(); g += 4) {
        const int v0 = Base64DigitValue(chars[g]);
        const int v1 = Base64DigitValue(chars[g + 1]);
        const int v2 = Base64DigitValue(chars[g + 2]);
        const int v3 = Base64DigitValue(chars[g + 3]);
        if (v0 < 0 || v1 < 0)
            return;
        if (v2 < 0) {
            if (chars[g + 2] != '=')
                return;
            out.push_back(static_cast<std::uint8_t>(v0 << 2 | v1 >> 4));
            continue;
        }
        if (v3 < 0) {
            if (chars[g + 3] != '=')
                return;
            out.push_back(static_cast<std::uint8_t>(v0 << 2 | v1 >> 4));
            out.push_back(static_cast<std::uint8_t>((v1 & 15) << 4 | v2 >> 2));
            continue;
        }
        out.push_back(static_cast<std::uint8_t>(v0 << 2 | v1 >> 4));
        out.push_back(static_cast<std::uint8_t>((v1 & 15) << 4 | v2 >> 2));
        out.push_back(static_cast<std::uint8_t>((v2 & 3) << 6 | v3));
    }
}

}  // namespace

std::string EncodePetText(std::span<const std::uint8_t> block) {
    return Base64EncodeLines(block, "\r");
}

std::string EncodePetForMail(const CPetProperty& pet) {
    return EncodePetText(WritePetBlock(pet));
}

Result<std::vector<std::uint8_t>> DecodePetText(std::string_view received) {
    const auto last = std::find_if(received.rbegin(), received.rend(), IsBase64OrPad);
    if (last == received.rend())
        return Error{"pet text holds no Base64", {}};
    // Trailing spaces, a boundary fragment or a stray "." go; the last line gets the line
    // end the others have.
    std::string text(received.substr(0, static_cast<std::size_t>(received.rend() - last)));
    text += "\r\n";

    const std::size_t lineFeed = text.find('\n');
    const std::size_t lineLength =
        lineFeed < kLineSearch ? lineFeed + 1 : kLineSearch + 1;  // CR LF included
    // Each line's CR LF is skipped; each four characters give three bytes.
    const std::size_t width = lineLength >= 2 ? lineLength - 2 : 0;
    const std::size_t stride = width * 3 / 4;

    std::vector<std::uint8_t> block;
    for (std::size_t start = 0, line = 0; start < text.size(); start += lineLength, ++line) {
        const std::size_t slice = std::min(lineLength, text.size() - start);
        const std::size_t chars = slice >= 2 ? slice - 2 : 0;
        if (chars == 0)
            continue;
        const std::size_t at = line * stride;
        // Any byte past the longest block means the text is no pet, however it goes on.
        if (at >= kPetBlockMaxBytes)
            return Error::At("pet text longer than any pet block", start);
        block.resize(at);  // a slice that came out short leaves zeros behind it
        DecodeSlice(std::string_view(text).substr(start, chars), block);
        if (block.size() == at)
            return Error::At("pet text line decodes to nothing", start);
        if (block.size() > kPetBlockMaxBytes)
            return Error::At("pet text longer than any pet block", start);
    }
    if (block.empty())
        return Error{"pet text decodes to nothing", {}};
    return block;
}

Result<CPetProperty> DecodePetFromMail(std::string_view text) {
    const std::vector<std::uint8_t> block = MK_TRY(DecodePetText(text));
    return ParsePetBlock(block);
}

}  // namespace mk
