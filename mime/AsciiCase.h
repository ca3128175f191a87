// ASCII-only case mapping for header searches: bytes of 0x80 and above (double-byte
// characters among them) are never touched.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

std::string UpperAscii(std::string_view s);
std::string LowerAscii(std::string_view s);

}  // namespace mk::mime
