// ASCII-only case folding for names (window classes, file names, locale tags); bytes of
// double-byte texts are left alone.
#pragma once

#include <string>
#include <string_view>

namespace mk::platform {

inline char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = FoldAscii(c);
    return out;
}

}  // namespace mk::platform
