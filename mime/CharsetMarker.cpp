/*
 * Maps language ids and the foreign-language setting to charset markers and code pages, and strips
 * markers out of text.
 */
#include "mime/CharsetMarker.h"

namespace mk::mime {

std::string_view MarkerOfLanguage(int languageId) {
    switch (languageId) {
        case 1041:
            return kMarkerShiftJis;
        case 1028:
            return kMarkerBig5;
        case 2052:
            return kMarkerGb2312;
        default:
            // Any other id yields an empty view, which callers can test with empty().
            return {};
    }
}

std::string_view MarkerOfForeignSetting(int setting) {
    switch (setting) {
        case 1:
            return kMarkerShiftJis;
        case 2:
            return kMarkerGb2312;
        case 3:
            return kMarkerBig5;
        case 4:
            return kMarkerHangul;
        default:
            return kMarkerAnsi;
    }
}

// The setting numbers follow MarkerOfForeignSetting case for case; setting 0 and out-of-range
// values both return 0.
int CodePageOfForeignSetting(int setting) {
    switch (setting) {
        case 1:
            return 932;
        case 2:
            return 936;
        case 3:
            return 950;
        case 4:
            return 949;
        default:
            return 0;  // the system's own code page
    }
}

std::string DeleteMarkers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Only ESC and "F" are checked; the next two bytes are dropped whatever they are, so
        // "\x1BF80ab" gives "ab". A marker cut short moves i past the end, which ends the loop.
        if (text[i] == '\x1B' && i + 1 < text.size() && text[i + 1] == 'F') {
            i += kMarkerLength;
            continue;
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

}  // namespace mk::mime
