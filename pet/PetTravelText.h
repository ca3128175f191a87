// The travel block as mail text: Base64 in lines of 57 bytes, each ended by a single CR
// (the mail sender adds the LF), and the decoder for that text as it arrives, lines
// ended by CR LF and perhaps followed by stray characters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "pet/PetProperty.h"

namespace mk {

std::string EncodePetText(std::span<const std::uint8_t> block);
// The record's block in its text form.
std::string EncodePetForMail(const CPetProperty& pet);

// The block bytes of received text. Everything after the last Base64 character or "="
// is ignored. Lines are taken to be as long as the first one (CR LF included) and
// decoded in slices of that length, each slice's bytes at its own place in the block;
// a slice stops at the first group holding a character outside the alphabet. Fails
// when there is no Base64 at all, when a slice with characters gives no byte, or when
// the text would give more bytes than any pet block has.
Result<std::vector<std::uint8_t>> DecodePetText(std::string_view text);
// The record in received text: DecodePetText, then ParsePetBlock.
Result<CPetProperty> DecodePetFromMail(std::string_view text);

}  // namespace mk
