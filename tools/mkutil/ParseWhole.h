// Reading a whole command-line argument as a number: the text must be nothing but the
// number, so "12x" or "" is refused rather than read as 12 or 0.
#pragma once

#include <charconv>
#include <string>
#include <system_error>

namespace mk::tool {

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && at == end && !text.empty();
}

}  // namespace mk::tool
