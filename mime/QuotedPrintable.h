// Quoted-printable decoding as received mail is read: upper-case hexadecimal only,
// "=" CR LF as the soft line break, underscores left alone.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

// Copies text, except where "=" has at least two bytes after it: "=" CR LF is dropped,
// "=" and two digits of 0-9 or A-F become that byte. Every other "=" (lower-case digits,
// a bare LF, the last two bytes) is copied as it stands. Never fails.
std::string QuotedPrintableDecode(std::string_view text);

}  // namespace mk::mime
