// The charset marker: ESC, "F" and two upper-case hexadecimal digits of a font character
// set, standing in front of each run of text in one character set.
#pragma once

#include <string>
#include <string_view>

namespace mk::mime {

inline constexpr std::size_t kMarkerLength = 4;
inline constexpr std::string_view kMarkerAnsi =
    "\x1B"
    "F00";
inline constexpr std::string_view kMarkerShiftJis =
    "\x1B"
    "F80";
inline constexpr std::string_view kMarkerHangul =
    "\x1B"
    "F81";
inline constexpr std::string_view kMarkerGb2312 =
    "\x1B"
    "F86";
inline constexpr std::string_view kMarkerBig5 =
    "\x1B"
    "F88";

// The marker of a language id: Japanese, Traditional and Simplified Chinese have one,
// every other language none (an empty view).
std::string_view MarkerOfLanguage(int languageId);

// The marker and code page of the foreign-language setting (0 to 4), which says how text
// that does not name its own character set is shown. Settings out of range count as 0.
std::string_view MarkerOfForeignSetting(int setting);
int CodePageOfForeignSetting(int setting);

// The text with every ESC "F" and the two bytes after it removed (a marker cut short at
// the end of the text goes too).
std::string DeleteMarkers(std::string_view text);

}  // namespace mk::mime
