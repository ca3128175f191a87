// Fuzzes packed-image expansion with arbitrary bytes; whatever expands, and the input
// itself, must survive a pack and expand round trip unchanged.
#include <cstdint>
#include <cstdlib>

#include "store/PackedImage.h"

namespace {

void CheckRoundTrip(std::span<const std::uint8_t> data) {
    if (data.empty())
        return;
    auto packed = mk::CompressPacked(data);
    if (!packed)
        return;  // only when the data does not shrink enough
    auto again = mk::ExpandPacked(*packed);
    if (!again || !std::equal(again->begin(), again->end(), data.begin(), data.end()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    auto expanded = mk::ExpandPacked(input);
    if (expanded)
        CheckRoundTrip(*expanded);
    CheckRoundTrip(input);
    return 0;
}
