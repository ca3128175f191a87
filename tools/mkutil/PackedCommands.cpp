// mkutil packed: packs a file into a packed image, or expands one (plain files pass
// through unchanged). The output is written whole or not at all.
#include <cstdio>

#include "base/FileIO.h"
#include "store/PackedImage.h"
#include "tools/mkutil/Commands.h"

namespace mk::tool {
namespace {

// A packed image of the largest data we handle is at most 1.2 times that plus the
// header, so this bounds both directions' input.
constexpr std::size_t kMaxInput = kMaxPackedDataSize / 5 * 6 + kPackedHeaderSize;

int Fail(const std::string& what) {
    std::fprintf(stderr, "mkutil packed: %s\n", what.c_str());
    return 1;
}

}  // namespace

int RunPacked(const GlobalOptions&, const Args& args) {
    if (args.size() != 3 || (args[0] != "compress" && args[0] != "expand")) {
        std::fprintf(stderr, "usage: mkutil packed compress IN OUT | packed expand IN OUT\n");
        return 2;
    }
    const std::string& in = args[1];
    const std::string& out = args[2];
    auto bytes = ReadWholeFile(in, kMaxInput);
    if (!bytes)
        return Fail(bytes.error().Describe());

    auto result = args[0] == "compress" ? CompressPacked(*bytes) : ExpandPacked(*bytes);
    if (!result)
        return Fail(in + ": " + result.error().Describe());
    auto written = WriteFileAtomically(out, *result);
    if (!written)
        return Fail(written.error().Describe());
    return 0;
}

}  // namespace mk::tool
