// Fuzzes the base64 decoders with arbitrary text, and checks that what the encoder writes
// (its CR line ends made CR LF, as on the wire) decodes to the input again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "mime/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto decoded = mk::mime::Base64Decode(input);
    if (decoded && decoded->size() > size)
        std::abort();
    if (mk::mime::Base64DecodeRun(input).size() > size)
        std::abort();

    std::string wire;
    for (char c : mk::mime::Base64Encode(input)) {
        wire.push_back(c);
        if (c == '\r')
            wire.push_back('\n');
    }
    auto back = mk::mime::Base64Decode(wire);
    if (!back || *back != input)
        std::abort();
    return 0;
}
