// Received mail made ready for the editor: the charset marker in front of every line, the
// character set chosen from the header block, UTF-8 converted to a local code page.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

// How text that does not name its own character set is shown.
struct DisplaySettings {
    int foreignSetting = 0;     // 0 to 4: ANSI, Shift_JIS, GB2312, Big5, Hangul
    bool markUsAscii = false;   // US-ASCII mail is marked like the foreign setting too
    int systemLanguage = 1033;  // gives the code page of setting 0
};

// The marker at the start of the text and after every CR LF.
std::string MarkLines(std::string_view text, std::string_view marker);

// True when the header block holds one of the X-Mailer lines of the earlier editions,
// whose mail is Japanese even when it names no character set.
bool IsOlderEditionMail(std::string_view headerBlock);

// The body of a received mail as the editor shows it, by the first of these the
// upper-cased header block contains: US-ASCII, ISO-8859-1, GB2312, BIG5, UTF-8
// (converted to the setting's code page), a Japanese label or an earlier edition's
// X-Mailer; anything else is marked by the foreign setting.
std::string PrepareDisplayText(std::string_view headerBlock, std::string_view body,
                               const DisplaySettings& settings);

}  // namespace mk::mime
