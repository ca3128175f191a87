#include "mime/HeaderText.h"
#include "mime/AsciiCase.h"

#include <algorithm>
#include <cstdint>

#include "mime/Base64.h"
#include "mime/CodePageConvert.h"
#include "mime/JapaneseCodes.h"
#include "mime/QuotedPrintable.h"

namespace mk::mime {

namespace {

// A Subject longer than this is spaced at every kSpacingStep-th byte and, on Japanese
// systems, gets a fold after every encoded word.
constexpr std::size_t kLongSubject = 40;
constexpr std::size_t kSpacingStep = 30;
// Bytes of plain text after which a Subject is folded.
constexpr std::size_t kFoldAfter = 30;
// The ISO-2022-JP form of a header value is built in a buffer of this size.
constexpr std::size_t kJisCapacity = 4093;

constexpr std::string_view kKanjiIn = "\x1B$B";
constexpr std::string_view kKanjiOut = "\x1B(B";
constexpr std::string_view kFold = "\r\n ";

bool StartsAt(std::string_view s, std::size_t i, std::string_view what) {
    return s.substr(i, what.size()) == what;
}

// Step 1 of the Subject form: a space before a double-byte character that starts at a
// spacing position, after one whose trail byte falls there, so that long subjects break
// between characters. Positions count in the spaced text, as it grows.
std::string SpaceLongSubject(std::string_view text, int codePage) {
    std::string out;
    out.reserve(text.size() + text.size() / kSpacingStep + 1);
    auto width = [&](std::size_t i) -> std::size_t {
        return IsLeadByteIn(codePage, static_cast<std::uint8_t>(text[i])) && i + 1 < text.size()
                   ? 2
                   : 1;
    };
    std::size_t length = text.size();
    std::size_t i = 0;
    for (std::size_t p = kSpacingStep; p + 5 < length; p += kSpacingStep) {
        // Copy whole characters up to byte p (1-based), which is then at or just past i.
        while (i < text.size() && out.size() + width(i) <= p - 1) {
            out.append(text.substr(i, width(i)));
            i += width(i);
        }
        if (i >= text.size())
            break;
        if (width(i) == 2) {
            if (out.size() == p - 1) {
                out.push_back(' ');
            } else {
                out.append(text.substr(i, 2));
                i += 2;
                out.push_back(' ');
            }
            ++length;
        }
    }
    out.append(text.substr(i));
    return out;
}

// Step 3: every kanji run of the ISO-2022-JP text, escapes included, becomes one
// "=?ISO-2022-JP?B?" word; a Subject is folded in plain runs.
std::string WrapKanjiRuns(std::string_view jis, bool subject, bool longSubject) {
    std::string out;
    out.reserve(jis.size() * 2);
    std::size_t sinceFold = 0;
    std::size_t runStart = std::string_view::npos;
    std::size_t i = 0;
    while (i < jis.size()) {
        if (runStart == std::string_view::npos) {
            if (subject && sinceFold > kFoldAfter) {
                out.append(kFold);
                sinceFold = 0;
            }
            if (StartsAt(jis, i, kKanjiIn)) {
                runStart = i;
                i += kKanjiIn.size();
                continue;
            }
            out.push_back(jis[i]);
            ++sinceFold;
            ++i;
            continue;
        }
        if (!StartsAt(jis, i, kKanjiOut)) {
            ++i;
            continue;
        }
        i += kKanjiOut.size();
        std::string code = Base64Encode(jis.substr(runStart, i - runStart));
        code.pop_back();  // the final CR; one inside a long run stays
        out.append("=?ISO-2022-JP?B?").append(code).append("?=");
        if (longSubject)
            out.append(kFold);
        sinceFold = 0;
        runStart = std::string_view::npos;
    }
    // An escape that came in with the text may open a run that never closes; keep its bytes.
    if (runStart != std::string_view::npos)
        out.append(jis.substr(runStart));
    return out;
}

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

enum class After { Nothing, JisToSjis, EucToSjis };

struct Family {
    std::string_view introducer;  // upper case
    bool quotedPrintable;
    After after;
};

constexpr Family kFamilies[] = {
    {"=?ISO-2022-JP?B?", false, After::JisToSjis}, {"=?SHIFT_JIS?B?", false, After::Nothing},
    {"=?EUC-JP?B?", false, After::EucToSjis},      {"=?BIG5?B?", false, After::Nothing},
    {"=?GB2312?B?", false, After::Nothing},        {"=?ISO-8859-1?Q?", true, After::Nothing},
};

// The bytes of one base64 word: as many as the code length promises, less the pads, and
// never more than the quartets actually gave.
std::string DecodeWordCode(std::string_view code) {
    std::size_t count = code.size() / 4 * 3;
    const std::size_t pads = code.find("==") != std::string_view::npos  ? 2
                             : code.find('=') != std::string_view::npos ? 1
                                                                        : 0;
    count = count > pads ? count - pads : 0;
    std::string bytes = Base64DecodeRun(code);
    bytes.resize(std::min(bytes.size(), count));
    return bytes;
}

// Finds the next word start at or after pos; the B families match in any case, the Q
// family only in its two customary spellings.
std::size_t FindWord(std::string_view value, std::string_view upper, const Family& family,
                     std::size_t pos) {
    if (!family.quotedPrintable)
        return upper.find(family.introducer, pos);
    return std::min(value.find("=?ISO-8859-1?Q?", pos), value.find("=?iso-8859-1?Q?", pos));
}

}  // namespace

std::string EncodeHeaderText(std::string_view text, HeaderForm form, int systemLanguage) {
    const bool subject = form == HeaderForm::Subject;
    const bool longSubject = subject && text.size() > kLongSubject;
    std::string value = longSubject ? SpaceLongSubject(text, CodePageOfLanguage(systemLanguage))
                                    : std::string(text);
    // Two spaces guard the end while words and folds are placed; they go again below.
    value.append("  ");
    if (systemLanguage == 1041)
        value = WrapKanjiRuns(SjisToJis(value, kJisCapacity), subject, longSubject);
    value.resize(value.size() >= 2 ? value.size() - 2 : 0);
    if (!subject) {
        std::erase(value, '\r');
        return value;
    }
    if (EndsWith(value, "\r\n "))
        value.resize(value.size() - 3);
    else if (EndsWith(value, "\r\n  "))
        value.resize(value.size() - 4);
    else if (EndsWith(value, "\r\n"))
        value.resize(value.size() - 2);
    return value;
}

std::string DecodeHeaderText(std::string_view value) {
    const std::string upper = UpperAscii(value);
    const Family* family = nullptr;
    for (const Family& f : kFamilies) {
        if (upper.find(f.introducer) != std::string::npos) {
            family = &f;
            break;
        }
    }
    if (!family)
        return std::string(value);

    // One pass from left to right: decoded bytes are never searched again for words.
    std::string out;
    out.reserve(value.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t word = FindWord(value, upper, *family, pos);
        if (word == std::string_view::npos)
            break;
        const std::size_t codeStart = word + family->introducer.size();
        const std::size_t close = value.find("?=", codeStart);
        const std::size_t codeEnd = close == std::string_view::npos ? value.size() : close;
        const std::string_view code = value.substr(codeStart, codeEnd - codeStart);
        out.append(value.substr(pos, word - pos));
        out.append(family->quotedPrintable ? QuotedPrintableDecode(code) : DecodeWordCode(code));
        pos = close == std::string_view::npos ? value.size() : close + 2;
    }
    out.append(value.substr(pos));
    switch (family->after) {
        case After::JisToSjis:
            return JisToSjis(out);
        case After::EucToSjis:
            return EucToSjis(out);
        case After::Nothing:
            break;
    }
    return out;
}

}  // namespace mk::mime
