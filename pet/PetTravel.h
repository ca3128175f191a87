// The pet travel block: the pet record as it rides inside mail, big-endian whatever the
// machine. Layout comment in PetTravel.cpp; the text form is in PetTravelText.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/Result.h"
#include "pet/PetProperty.h"

namespace mk {

// Sizes without the three texts: the base part alone, and with the mind section.
inline constexpr std::size_t kPetBlockShortBytes = 120;
inline constexpr std::size_t kPetBlockFullBytes = 352;
// No valid block is longer: three texts of 255 bytes in a full record.
inline constexpr std::size_t kPetBlockMaxBytes = kPetBlockFullBytes + 3 * 255;

// The block of a record: the mind section only when the full-record flag is non-zero.
std::vector<std::uint8_t> WritePetBlock(const CPetProperty& pet);

// Reads a whole block. Its length must be exactly what its full-record flag and its
// three text lengths imply; this is checked before any field is read. A short record
// comes back with the mind section a visitor without one is given. Statistics are not
// range-checked here: callers that let the pet in apply CPetProperty::IsValid.
Result<CPetProperty> ParsePetBlock(std::span<const std::uint8_t> block);

}  // namespace mk
