#include "mime/BodyLines.h"

#include <cstdint>

#include "mime/CodePageConvert.h"

namespace mk::mime {

namespace {

// Kept under the 78 characters mail lines should not pass, with room for a quote mark.
constexpr std::size_t kMaxLineBytes = 72;

}  // namespace

std::string WrapBodyLines(std::string_view text, int codePage) {
    std::string out;
    out.reserve(text.size() + text.size() / 32 + 2);
    std::size_t lineBytes = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A lead byte before a line end or at the end of the text stands alone.
        const bool paired = IsLeadByteIn(codePage, static_cast<std::uint8_t>(c)) &&
                            i + 1 < text.size() && text[i + 1] != '\r' && text[i + 1] != '\n';
        const std::size_t width = paired ? 2 : 1;
        if (c == '\r' || c == '\n') {
            out.push_back(c);
            lineBytes = 0;
            ++i;
            continue;
        }
        if (lineBytes + width > kMaxLineBytes) {
            out.append("\r\n");
            lineBytes = 0;
        }
        out.append(text.substr(i, width));
        lineBytes += width;
        i += width;
    }
    return out;
}

void AppendDotStuffed(std::string& out, std::string_view piece) {
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = piece.find('.', start);
        if (dot == std::string_view::npos)
            break;
        out.append(piece.substr(start, dot + 1 - start));
        if (dot == 0 || piece[dot - 1] == '\n' || piece[dot - 1] == '\r')
            out.push_back('.');
        start = dot + 1;
    }
    out.append(piece.substr(start));
}

}  // namespace mk::mime
