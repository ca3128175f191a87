#include "mime/CodePageConvert.h"

#include "base/CodePages.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace mk::mime {

namespace {

// Length of the UTF-8 sequence at the start of s when its shape is valid, else 1, so a
// failed conversion can step over exactly one character or one stray byte.
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto lead = static_cast<std::uint8_t>(s[0]);
    const std::size_t n = lead < 0x80                    ? 1
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                          : lead >= 0xE0                 ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 0;
    if (n == 0 || n > s.size())
        return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<std::uint8_t>(s[i]) & 0xC0) != 0x80)
            return 1;
    return n;
}

// Length of a character-sized step in the source code page for the replacement path.
std::size_t CodePageStep(std::string_view s, int codePage) {
    return IsLeadByteIn(codePage, static_cast<std::uint8_t>(s[0])) && s.size() >= 2 ? 2 : 1;
}

// Runs iconv over the whole input; where it stops on an unconvertible or incomplete
// sequence, writes the replacement and steps over the sequence as skip() measures it.
template <class Skip>
std::string Convert(const char* to, const char* from, std::string_view input,
                    std::string_view replacement, Skip skip) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::string out;
    out.resize(input.size() * 2 + 16);
    std::size_t used = 0;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (true) {
        char* outPtr = out.data() + used;
        std::size_t outLeft = out.size() - used;
        const std::size_t r = inLeft == 0 ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                          : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = out.size() - outLeft;
        if (r != static_cast<std::size_t>(-1)) {
            if (inLeft == 0)
                break;
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ: replace what cannot be converted and go on after it. EINVAL: the input
        // ends inside a character, which counts as one broken character.
        const std::size_t step =
            errno == EINVAL ? inLeft : std::min(inLeft, skip(std::string_view(in, inLeft)));
        in += step;
        inLeft -= step;
        if (out.size() - used < replacement.size())
            out.resize(out.size() * 2 + replacement.size());
        for (char c : replacement)
            out[used++] = c;
    }
    iconv_close(cd);
    out.resize(used);
    return out;
}

}  // namespace

bool IsLeadByteIn(int codePage, std::uint8_t b) {
    return IsLeadByte(static_cast<std::uint32_t>(codePage), b);
}

int CodePageOfLanguage(int languageId) {
    switch (languageId) {
        case 1041:
            return 932;
        case 1028:
            return 950;
        case 2052:
            return 936;
        case 1042:
            return 949;
        default:
            return 1252;
    }
}

std::string Utf8ToCodePage(std::string_view utf8, int codePage) {
    return Convert(IconvCodePageName(static_cast<std::uint32_t>(codePage)), "UTF-8", utf8, "?",
                   Utf8SequenceLength);
}

std::string CodePageToUtf8(std::string_view text, int codePage) {
    return Convert("UTF-8", IconvCodePageName(static_cast<std::uint32_t>(codePage)), text,
                   "\xEF\xBF\xBD",
                   [codePage](std::string_view s) { return CodePageStep(s, codePage); });
}

}  // namespace mk::mime
