// Fuzzes quoted-printable decoding: it never fails, never grows the text, and leaves text
// without "=" untouched.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mime/QuotedPrintable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string out = mk::mime::QuotedPrintableDecode(input);
    if (out.size() > size)
        std::abort();
    if (input.find('=') == std::string_view::npos && out != input)
        std::abort();
    return 0;
}
