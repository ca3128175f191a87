// Fuzzes header values: decoding any received value, and encoding any Subject or From
// value on Japanese, Chinese and Western systems. A From value never holds a CR.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mime/HeaderText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mk::mime;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)DecodeHeaderText(input);
    for (int language : {1041, 1028, 1033}) {
        if (EncodeHeaderText(input, HeaderForm::From, language).find('\r') != std::string::npos)
            std::abort();
        (void)DecodeHeaderText(EncodeHeaderText(input, HeaderForm::Subject, language));
    }
    return 0;
}
