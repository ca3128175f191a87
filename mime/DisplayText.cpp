/*
 * Turns a received body into editor text by choosing one charset marker from the upper-cased
 * header block and putting it in front of every line through MarkLines. PrepareDisplayText tests
 * the labels in a fixed order, so the first match wins: a block that names both US-ASCII and
 * GB2312 is treated as US-ASCII. A UTF-8 body is first converted to a local code page, and the
 * marker is added afterwards, so the marker itself is never converted. Mail that has no "charset="
 * is taken as Japanese when its header holds an X-Mailer line from the table.
 */
#include "mime/DisplayText.h"
#include "mime/AsciiCase.h"

#include "mime/CharsetMarker.h"
#include "mime/CodePageConvert.h"

namespace mk::mime {

namespace {

// Compared case-sensitively with the header block as received, in this order.
constexpr std::string_view kOlderEditionMailers[] = {
    "X-Mailer: MossKit for Windows 95 ver. 1.0",
    "X-Mailer: MossKit for Windows 95 ver. 1.01",
    "X-Mailer: MossKit for Windows 95 ver. 1.03",
    "X-Mailer: MossKit for Windows 95 ver. 1.04",
    "X-Mailer: MossKit for Windows 95 ver. 1.1",
    "X-Mailer: MossKit for Windows 95 ver. 1.11",
    "X-Mailer: MossKit for Windows 95 ver. 1.12",
    "X-Mailer: MossKit for Windows ver. 1.2 jp",
    "X-Mailer: MossKit for Windows ver. 2.0 jp",
    "X-Mailer: MossKit for Windows ver. 2.01 jp",
    "X-Mailer: MossKit for Windows ver. 2.02 jp",
    "X-Mailer: MossKit for Windows ver. 2.01 jp (ViaVoice)",
    "X-Mailer: MossKit for Windows ver. 2.02 jp (ViaVoice)",
    "X-Mailer: MossKit for Windows CE ver. 2.0 jp",
    "X-Mailer: MossKit for Windows CE ver. 2.01 jp",
    "X-Mailer: MossKit for Windows CE ver. 2.02 jp",
    "X-Mailer: MossKit for Macintosh ver. 1.1(PPC)",
    "X-Mailer: MossKit for Macintosh ver. 1.11(PPC)",
    "X-Mailer: MossKit for Macintosh ver. 1.12(PPC)",
    "X-Mailer: MossKit for Macintosh ver. 1.2 (PPC)",
    "X-Mailer: MossKit for Macintosh ver. 1.21 (PPC)",
    "X-Mailer: MossKit for Macintosh ver. 2.0 jp (PPC)",
    "X-Mailer: MossKit for Macintosh ver. 2.01 jp (PPC)",
    "X-Mailer: MossKit for Macintosh ver. 1.1(68k)",
    "X-Mailer: MossKit for Macintosh ver. 1.11(68k)",
    "X-Mailer: MossKit for Macintosh ver. 1.12(68k)",
    "X-Mailer: MossKit for Macintosh ver. 1.2 (68k)",
    "X-Mailer: MossKit for Macintosh ver. 1.21 (68k)",
    "X-Mailer: MossKit for Macintosh ver. 2.0 jp (68k)",
    "X-Mailer: MossKit for Macintosh ver. 2.01 jp (68k)",
};

bool Contains(std::string_view s, std::string_view what) {
    return s.find(what) != std::string_view::npos;
}

}  // namespace

std::string MarkLines(std::string_view text, std::string_view marker) {
    std::string out;
    // The reserve allows one marker per 16 bytes of text plus the leading one; the string still
    // grows past this when lines are shorter.
    out.reserve(text.size() + marker.size() * (1 + text.size() / 16));
    out.append(marker);
    std::size_t start = 0;
    while (true) {
        const std::size_t crlf = text.find("\r\n", start);
        // Only CR LF starts a new line; a lone CR or LF gets no marker. For example, "a\r\nb" with
        // marker M gives "Ma\r\nMb".
        if (crlf == std::string_view::npos)
            break;
        out.append(text.substr(start, crlf + 2 - start));
        out.append(marker);
        start = crlf + 2;
    }
    // The rest after the last CR LF may be empty, so text ending in CR LF ends with a bare marker:
    // "a\r\n" gives "Ma\r\nM".
    out.append(text.substr(start));
    return out;
}

bool IsOlderEditionMail(std::string_view headerBlock) {
    // Each line is a substring test on the block as received, so its case must match exactly.
    for (std::string_view line : kOlderEditionMailers)
        if (Contains(headerBlock, line))
            return true;
    return false;
}

std::string PrepareDisplayText(std::string_view headerBlock, std::string_view body,
                               const DisplaySettings& settings) {
    // Labels are matched in the upper-cased copy, so "charset=utf-8" is found as "UTF-8".
    const std::string upper = UpperAscii(headerBlock);
    const std::string_view foreign = MarkerOfForeignSetting(settings.foreignSetting);
    if (Contains(upper, "US-ASCII"))
        return settings.markUsAscii ? MarkLines(body, foreign) : std::string(body);
    // An ISO-8859-1 body that contains ESC followed by "F" is returned without markers; any other
    // ISO-8859-1 body gets the foreign marker.
    if (Contains(upper, "ISO-8859-1"))
        return Contains(body,
                        "\x1B"
                        "F")
                   ? std::string(body)
                   : MarkLines(body, foreign);
    if (Contains(upper, "GB2312"))
        return MarkLines(body, kMarkerGb2312);
    if (Contains(upper, "BIG5"))
        return MarkLines(body, kMarkerBig5);
    if (Contains(upper, "UTF-8")) {
        int codePage = CodePageOfForeignSetting(settings.foreignSetting);
        // When the foreign setting yields 0, the system language decides instead: language 1041
        // gives 932, and any language CodePageOfLanguage does not list gives 1252.
        if (codePage == 0)
            codePage = CodePageOfLanguage(settings.systemLanguage);
        // Characters the code page lacks, and invalid UTF-8 bytes, come out as "?".
        return MarkLines(Utf8ToCodePage(body, codePage), foreign);
    }
    const bool japanese = Contains(upper, "ISO-2022-JP") || Contains(upper, "SHIFT_JIS") ||
                          Contains(upper, "EUC-JP") ||
                          (!Contains(upper, "CHARSET=") && IsOlderEditionMail(headerBlock));
    return MarkLines(body, japanese ? kMarkerShiftJis : foreign);
}

}  // namespace mk::mime
