/*
 * Tells, per code page, which bytes open two-byte characters, uses that to cut texts on character
 * boundaries, and maps page numbers to iconv names.
 */
#include "base/CodePages.h"

namespace mk {

bool IsDoubleByteCodePage(std::uint32_t code_page) {
    return code_page == 932 || code_page == 936 || code_page == 949 || code_page == 950;
}

bool IsLeadByte(std::uint32_t code_page, std::uint8_t b) {
    switch (code_page) {
        case 932:  // Shift_JIS: the single-byte katakana 0xA1-0xDF sit between the lead ranges
            return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
        case 949:
        case 950:
            return b >= 0x81 && b <= 0xFE;
        default:
            return false;
    }
}

// With code page 932, bytes 41 81 40 and limit 2: 41 takes one byte, then lead byte 81 would need
// positions 1 and 2, past the limit, so the result is 1.
std::size_t FitLength(std::span<const std::uint8_t> text, std::uint32_t code_page,
                      std::size_t limit) {
    // The whole text fits, so no walk is needed.
    if (text.size() <= limit)
        return text.size();
    std::size_t pos = 0;
    while (pos < limit) {
        const std::size_t width = IsLeadByte(code_page, text[pos]) ? 2 : 1;
        if (pos + width > limit)
            break;
        pos += width;
    }
    return pos;
}

const char* IconvCodePageName(std::uint32_t code_page) {
    switch (code_page) {
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case kCodePageUtf8:
            return "UTF-8";
        default:
            return "CP1252";
    }
}

}  // namespace mk
