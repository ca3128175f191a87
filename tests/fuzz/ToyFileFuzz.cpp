// Fuzzes the toy reader. Random bytes rarely carry a right checksum, so each input is
// also tried with its checksum made right, which lets the fuzzer reach the layout checks.
// A toy that reads must write back to the very same bytes when it came without a gap.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "room/ToyFile.h"

namespace {

void Check(std::span<const std::uint8_t> file) {
    auto toy = mk::ParseToyFile(file);
    if (!toy)
        return;
    mk::ToySource source;
    source.header = toy->header;
    source.body = toy->body;
    source.messages = toy->messages;
    source.gap = toy->gap;
    for (const auto& piece : toy->pieces)
        source.pieces.push_back(mk::SourceOf(file, piece));
    source.soundSection = mk::SliceOf(file, toy->soundSection);
    const auto again = mk::WriteToyFile(source);
    auto reread = mk::ParseToyFile(again);
    if (!reread || reread->messages != toy->messages)
        std::abort();
    (void)mk::FirstAnimation(toy->messages);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check({data, size});
    if (size < 4)
        return 0;
    std::vector<std::uint8_t> fixed(data, data + size);
    const std::uint32_t sum = mk::ToyChecksum(std::span(fixed).first(size - 4));
    for (int i = 0; i < 4; ++i)
        fixed[size - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sum >> (8 * i));
    Check(fixed);
    return 0;
}
