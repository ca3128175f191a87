#include "store/ReceivedPet.h"

#include <span>
#include <string>

#include "base/Base64.h"
#include "mime/Base64.h"
#include "pet/PetTravel.h"

namespace mk {
namespace {

bool IsBase64OrPad(char c) {
    return c == '=' || Base64DigitValue(c) >= 0;
}

}  // namespace

Result<CPetProperty> DecodeReceivedPet(std::string_view text) {
    // The decoded block must fit a buffer of three quarters of the text, the most
    // Base64 can give; anything more is not a pet record.
    const std::size_t room = 3 * text.size() / 4;
    std::size_t kept = text.size();
    while (kept > 0 && !IsBase64OrPad(text[kept - 1]))
        --kept;
    if (kept == 0)
        return Error{"the pet part holds no Base64 text", std::nullopt};
    std::string trimmed(text.substr(0, kept));
    trimmed += "\r\n";
    const std::string block = MK_TRY(mime::Base64Decode(trimmed));
    if (block.size() > room)
        return Error{"the pet part decodes to more bytes than it can hold", std::nullopt};
    return ParsePetBlock(
        std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
}

}  // namespace mk
