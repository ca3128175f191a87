// The pet riding in a received message: the pet part's text decoded into a pet record
// the way the receiving side has always read it.
#pragma once

#include <string_view>

#include "base/Result.h"
#include "pet/PetProperty.h"

namespace mk {

// Trailing characters outside the Base64 alphabet and "=" are dropped and CR LF put in
// their place; the rest is decoded in equal-length lines and read as a travel block.
// Fails when nothing Base64 is left, the text does not decode, it decodes to more bytes
// than three quarters of its length, or the block is not a pet record.
Result<CPetProperty> DecodeReceivedPet(std::string_view text);

}  // namespace mk
