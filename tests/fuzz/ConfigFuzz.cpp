// Fuzzes the configuration stream reader, on the bytes as they come and expanded from a
// packed image as a configuration file is read. Whatever parses must be written back to
// a stream that parses to the same settings.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/CfgFormat.h"
#include "store/PackedImage.h"

namespace {

void CheckStream(std::span<const std::uint8_t> stream) {
    auto parsed = mk::ParseConfigStream(stream);
    if (!parsed)
        return;
    const auto rewritten = mk::SerializeConfigStream(parsed->data);
    auto again = mk::ParseConfigStream(rewritten);
    // NaN statistics compare unequal to themselves, so only the bytes are compared.
    if (!again || mk::SerializeConfigStream(again->data) != rewritten)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    CheckStream(input);
    if (mk::IsPackedImage(input)) {
        auto expanded = mk::ExpandPacked(input);
        if (expanded)
            CheckStream(*expanded);
    }
    return 0;
}
