// Fuzzes the AppleSingle/AppleDouble reader: any bytes either fail with an error or give
// a name and data fork that lie inside the input.
#include <cstdint>
#include <cstdlib>

#include "mime/AppleDouble.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    auto entries = mk::mime::ReadAppleFile(input);
    if (!entries)
        return 0;
    if (entries->realName && entries->realName->size() > size)
        std::abort();
    if (entries->dataFork) {
        const auto fork = *entries->dataFork;
        if (!fork.empty() && (fork.data() < data || fork.data() + fork.size() > data + size))
            std::abort();
    }
    return 0;
}
