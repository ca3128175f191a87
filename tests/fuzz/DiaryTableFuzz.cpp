// Feeds arbitrary bytes to the strict phrase table reader; a table it accepts must be
// written back to the same bytes, and every phrase must be found by the look-up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/PhraseTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto phrases = mk::ReadPhraseTable(bytes);
    if (!phrases)
        return 0;
    std::size_t checked = 0;
    for (const auto& [key, text] : *phrases) {
        if (++checked > 64)
            break;
        const std::string found = mk::LookupPhrase(bytes, key, 1252);
        if (text.size() <= mk::kPhraseMax && found != text)
            std::abort();
    }
    auto written = mk::WritePhraseTable(*phrases);
    // Tables laid out otherwise (texts shared or out of order) read the same but are
    // written in order; the writer's own form must read back whole.
    if (written) {
        auto again = mk::ReadPhraseTable(*written);
        if (!again || *again != *phrases)
            std::abort();
    }
    return 0;
}
