// Fuzzes the pet travel decoder on received text and the block parser on raw bytes.
// Whatever parses must write back to the very block it came from, and that block's
// text must decode to it again.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "pet/PetTravel.h"
#include "pet/PetTravelText.h"

namespace {

void CheckBlock(std::span<const std::uint8_t> block) {
    auto pet = mk::ParsePetBlock(block);
    if (!pet)
        return;
    const auto written = mk::WritePetBlock(*pet);
    if (!std::equal(written.begin(), written.end(), block.begin(), block.end()))
        std::abort();
    std::string wire;
    for (char c : mk::EncodePetText(written)) {
        wire += c;
        if (c == '\r')
            wire += '\n';
    }
    auto again = mk::DecodePetText(wire);
    if (!again || *again != written)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    CheckBlock(input);
    auto decoded = mk::DecodePetText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (decoded) {
        if (decoded->empty() || decoded->size() > mk::kPetBlockMaxBytes)
            std::abort();
        CheckBlock(*decoded);
    }
    return 0;
}
