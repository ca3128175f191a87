// Line handling of outgoing text: wrapping at 72 bytes between characters and the
// dot-stuffing of the SMTP data phase.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

// No line of the result is longer than 72 bytes: CR LF is inserted before the byte that
// would pass the limit, or before its lead byte when it is the second byte of a double-byte
// character of the code page. CR and LF each end a line.
std::string WrapBodyLines(std::string_view text, int codePage);

// Appends piece to out with a second "." before every "." that starts a line of it: at its
// start and after LF or a lone CR, since the SMTP client ends lines at either.
void AppendDotStuffed(std::string& out, std::string_view piece);

}  // namespace mk::mime
