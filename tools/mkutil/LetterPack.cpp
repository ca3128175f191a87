// Letter package and diary sources for mkutil pack and unpack.
#include "tools/mkutil/LetterPack.h"

#include <cstdio>
#include <string>

namespace mk::tool {

int PackLetterKind(std::string_view kind, const std::filesystem::path& /*source*/,
                   const std::filesystem::path& /*out*/) {
    std::fprintf(stderr, "mkutil: pack %s: not available yet\n", std::string(kind).c_str());
    return 1;
}

int UnpackLetterKind(std::string_view kind, const std::filesystem::path& /*file*/,
                     const std::filesystem::path& /*out*/) {
    std::fprintf(stderr, "mkutil: unpack %s: not available yet\n", std::string(kind).c_str());
    return 1;
}

}  // namespace mk::tool
