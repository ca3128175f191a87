// Case-insensitive byte search over received text: boundaries and header words are
// compared without regard to ASCII case, without upper-casing a copy of the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace mk::mime {

// The first position at or after from where needle occurs, ASCII letters compared without
// regard to case and other bytes exactly; npos when there is none. Linear in the text for
// needles whose first byte is rare, as the delimiters searched here are.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0);

inline bool ContainsNoCase(std::string_view text, std::string_view needle) {
    return FindNoCase(text, needle) != std::string_view::npos;
}

}  // namespace mk::mime
