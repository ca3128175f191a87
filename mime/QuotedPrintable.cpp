/*
 * Decodes quoted-printable in one pass, copying bytes and replacing each valid escape.
 */
#include "mime/QuotedPrintable.h"

namespace mk::mime {

namespace {

int UpperHexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Lower-case digits are rejected, so "=3d" is copied unchanged.
    return -1;
}

}  // namespace

std::string QuotedPrintableDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // An "=" with fewer than two bytes after it is copied as it stands.
        if (c != '=' || i + 2 >= text.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (text[i + 1] == '\r' && text[i + 2] == '\n') {
            i += 3;
            continue;
        }
        const int hi = UpperHexValue(text[i + 1]);
        const int lo = UpperHexValue(text[i + 2]);
        if (hi < 0 || lo < 0) {
            out.push_back(c);
            ++i;
            continue;
        }
        // For example "=3D" gives 3 * 16 + 13 = 61, an "=" byte.
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 3;
    }
    return out;
}

}  // namespace mk::mime
