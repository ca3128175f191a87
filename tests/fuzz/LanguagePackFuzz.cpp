// Feeds arbitrary bytes to the language pack reader and to the phrase look-up of whatever
// it accepts; the sanitizers catch any read outside the input.
#include "app/LanguagePack.h"
#include "app/PhraseTable.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto pack = mk::LanguagePack::Parse(bytes);
    if (pack) {
        for (std::uint32_t id : {0u, 1u, 100u, 6500u, 0xFFFFFFFFu})
            (void)pack->String(id);
        (void)pack->TitlePicture();
        for (std::uint32_t key : {0u, 347u, 1000u})
            (void)mk::LookupPhrase(pack->PhraseTable(), key, pack->CodePage());
    }
    // The phrase table also reaches the look-up straight from a pack section.
    for (std::uint32_t code_page : {932u, 1252u})
        (void)mk::LookupPhrase(bytes, 7, code_page);
    return 0;
}
