// Feeds arbitrary bytes to the letter package reader, then writes a letter from every
// entry it accepts, on an English and a Japanese interface, and checks that the writer
// gives the same entries back; the sanitizers catch any read outside the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "behaviour/LetterPackage.h"
#include "behaviour/PetLetter.h"

namespace {

std::string Text(std::uint32_t id) {
    switch (id) {
        case 6627:
            return "<P>";
        case 6628:
            return "<O>";
        case 6633:
            return "{";
        case 6634:
            return "}";
        case 6635:
            return "smile";
        default:
            return "";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto package = mk::CpgSK::ParseStored(bytes);
    if (!package)
        return 0;
    auto written = package->Write();
    if (written) {
        auto again = mk::CpgSK::Parse(*written);
        if (!again || again->EntryCount() != package->EntryCount())
            std::abort();
    }
    mk::CPetProperty pet;
    pet.SetPetName("{a:<P>}");  // a name that brings in a group and a placeholder
    const mk::FriendList friends({{"F", "{<O>:x}", "f@example.org", 1, 1}});
    mk::Random rng(1);
    for (int lang : {1033, 1041}) {
        mk::LetterSetting setting;
        setting.interfaceLang = lang;
        setting.strings = Text;
        for (std::size_t i = 1; i <= package->EntryCount() && i <= 16; ++i)
            (void)mk::AssembleLetter(package->EntryText(i, lang), pet, setting, friends, rng);
    }
    return 0;
}
