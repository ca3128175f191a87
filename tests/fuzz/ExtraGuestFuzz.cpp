// Fuzzes the extra-guest reader: pictures lie inside the input, and a guest written back
// from what was read reads again with the same path and frames.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "room/ExtraGuest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    auto guest = mk::ParseExtraGuest(file);
    if (!guest)
        return 0;
    for (const auto& ref : guest->pictures)
        if (ref.offset > size || ref.size > size - ref.offset)
            std::abort();
    const auto again = mk::WriteExtraGuest(*guest, mk::PairsOf(file, guest->pictures));
    auto reread = mk::ParseExtraGuest(again);
    if (!reread || reread->path != guest->path || reread->FrameCount() != guest->FrameCount())
        std::abort();
    return 0;
}
