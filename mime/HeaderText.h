// Header values on the wire: the Subject and From values as this mailer writes them, and
// RFC 2047 encoded words as it reads them from received header fields.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

enum class HeaderForm { Subject, From };

// The value ready to follow "Subject: " or "From: ". A Subject longer than 40 bytes gets a
// space at every 30th byte that falls on a double-byte character. On a Japanese system
// (language 1041) the Shift_JIS value becomes ISO-2022-JP with every kanji run in an
// "=?ISO-2022-JP?B?" word, and a Subject is folded once more than 30 bytes have passed
// since the last word or fold. Elsewhere the value stays in the local code page. A From
// value never holds a CR.
std::string EncodeHeaderText(std::string_view text, HeaderForm form, int systemLanguage);

// Decodes the encoded words of one family only: the first of ISO-2022-JP, Shift_JIS,
// EUC-JP, Big5, GB2312 (base64) and ISO-8859-1 (quoted-printable) whose introducer occurs
// in the value. Words of other families stay as they are; a word without "?=" runs to the
// end. Japanese values come out in Shift_JIS. Never fails.
std::string DecodeHeaderText(std::string_view value);

}  // namespace mk::mime
