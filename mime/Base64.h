// Base64 as this mailer writes and reads it: 76-character lines ended by a single CR on
// the way out, fixed-length CR LF lines on the way in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace mk::mime {

// Groups of 57 bytes become 76 characters and one CR; the last, partial group is padded
// with "=" and ends in a CR as well. The CR-only line ends are what the pet record and
// attachments carry; the SMTP client turns every line end into CR LF on the wire.
std::string Base64Encode(std::string_view bytes);
// The same text appended to out, without a copy of its own. It never holds a ".", so it
// needs no dot-stuffing wherever it goes.
void AppendBase64Lines(std::string& out, std::span<const std::uint8_t> bytes);

// Decodes text whose every line is as long as its first one (the first LF within 1024
// bytes fixes the length L; without one, L is 1025). Each L-byte line contributes its
// first L-2 characters, the rest its length less 2. Within a line quartets are decoded
// until a character outside the alphabet, or "=" in the first or second place, ends it;
// "=" in the third or fourth place ends it after one or two bytes. Fails, naming the
// line's offset, when some line yields no byte at all; an empty text gives no bytes.
Result<std::string> Base64Decode(std::string_view text);

// Decodes whole quartets of text with the same rules as a line of Base64Decode, stopping
// where that would. Returns what was decoded; used for encoded words in header values.
std::string Base64DecodeRun(std::string_view text);

}  // namespace mk::mime
