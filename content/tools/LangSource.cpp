/*
 * Turns translator source files into a language pack. Each source is UTF-8 text made of id, tab
 * and text lines. ParseLanguageSource checks every line, resolves escapes and converts each text
 * to the pack's code page through iconv, reporting the first problem as file:line: what.
 * CompileLanguagePack reads the strings file, the optional phrases file (which goes through
 * WritePhraseTable) and the optional title picture, then hands them all to WriteLanguagePack.
 */
#include "content/tools/LangSource.h"

#include "app/LanguagePack.h"
#include "app/PhraseTable.h"
#include "base/FileIO.h"

#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <vector>

namespace mk {
namespace {

// Source files are small text; anything this large is not one.
constexpr std::size_t kMaxSourceBytes = 4u << 20;
// A picture larger than this cannot fit a pack together with the texts.
constexpr std::size_t kMaxPictureBytes = 8u << 20;

// Only these four code pages can be compiled; any other gives nullptr, which ConvertFromUtf8
// reports as an unknown code page.
const char* IconvName(std::uint32_t code_page) {
    switch (code_page) {
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 950:
            return "CP950";
        case 1252:
            return "CP1252";
        default:
            return nullptr;
    }
}

Error AtLine(const std::string& file_name, std::size_t line, const std::string& what) {
    return Error{file_name + ":" + std::to_string(line) + ": " + what, std::nullopt};
}

// Resolves \t, \n and \\; nullopt on any other escape or a trailing backslash.
std::optional<std::string> Unescape(std::string_view text) {
    // For the characters a, backslash, t the result is a followed by a tab character.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape, so it fails.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

Result<std::string> ReadText(const std::string& path) {
    // The whole file is read up to kMaxSourceBytes; its bytes are not checked here, and invalid
    // UTF-8 fails later in the conversion.
    auto bytes = ReadWholeFile(path, kMaxSourceBytes);
    if (!bytes)
        return bytes.error();
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

Result<std::string> ConvertFromUtf8(std::string_view utf8, std::uint32_t code_page) {
    const char* name = IconvName(code_page);
    if (!name)
        return Error{"unknown code page " + std::to_string(code_page), std::nullopt};
    iconv_t cd = iconv_open(name, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return Error{std::string("no converter to ") + name, std::nullopt};
    // iconv takes a non-const input pointer, so the view is copied into a string first.
    std::string in(utf8);
    // No code page here takes more bytes per character than UTF-8 does.
    std::string out(in.size() + 4, '\0');
    char* in_ptr = in.data();
    std::size_t in_left = in.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    // errno is saved before iconv_close, which may overwrite it.
    const int error = errno;
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) {
        // The reported offset counts bytes into the unescaped UTF-8 text, not into the source
        // line.
        const std::size_t at = in.size() - in_left;
        const char* why = error == EILSEQ   ? "has no form in"
                          : error == EINVAL ? "ends in a cut UTF-8 sequence for"
                                            : "cannot be converted to";
        return Error{"text " + std::string(why) + " code page " + std::to_string(code_page) +
                         " at byte " + std::to_string(at),
                     std::nullopt};
    }
    // glibc counts unconvertible characters it replaced without failing; refuse those too.
    if (rc != 0)
        return Error{"text has no exact form in code page " + std::to_string(code_page),
                     std::nullopt};
    // Trims the slack that the size estimate left at the end.
    out.resize(out.size() - out_left);
    return out;
}

Result<std::map<std::uint32_t, std::string>> ParseLanguageSource(std::string_view utf8,
                                                                 const std::string& file_name,
                                                                 std::uint32_t code_page,
                                                                 std::size_t max_bytes) {
    // A leading UTF-8 byte order mark is skipped so that the first id parses.
    if (utf8.substr(0, 3) == "\xEF\xBB\xBF")
        utf8.remove_prefix(3);
    std::map<std::uint32_t, std::string> texts;
    std::map<std::uint32_t, std::size_t> first_line;
    // Every physical line is counted, blank and comment lines too, so reported line numbers match
    // the file.
    std::size_t line_no = 0;
    while (!utf8.empty()) {
        ++line_no;
        const std::size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        // A last line without a newline is still read, because npos consumes the rest.
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        // CRLF files work because the CR before the newline is dropped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;

        // Only the first tab separates; later tabs stay in the text. A line starting with a tab
        // has no id and is refused.
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0)
            return AtLine(file_name, line_no, "expected id<TAB>text");
        std::uint32_t id = 0;
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab, id);
        // from_chars fails on a value past the uint32 range, and the pointer check rejects any
        // non-digit before the tab.
        if (ec != std::errc() || ptr != line.data() + tab)
            return AtLine(file_name, line_no, "id is not a decimal number below 2^32");
        // Duplicates are refused, naming the line where the id first appeared.
        if (auto first = first_line.find(id); first != first_line.end())
            return AtLine(file_name, line_no,
                          "duplicate id " + std::to_string(id) + " (first on line " +
                              std::to_string(first->second) + ")");

        auto text = Unescape(line.substr(tab + 1));
        if (!text)
            return AtLine(file_name, line_no, "unknown escape (only \\t \\n \\\\)");
        auto converted = ConvertFromUtf8(*text, code_page);
        if (!converted)
            return AtLine(file_name, line_no, converted.error().message);
        // The limit is measured in code-page bytes after conversion, not in UTF-8 bytes.
        if (converted->size() > max_bytes)
            return AtLine(file_name, line_no,
                          "text is " + std::to_string(converted->size()) + " bytes, over " +
                              std::to_string(max_bytes));
        first_line.emplace(id, line_no);
        texts.emplace(id, std::move(*converted));
    }
    return texts;
}

Result<std::vector<std::uint8_t>> CompileLanguagePack(const LanguagePackInputs& inputs) {
    LanguagePackSource pack;
    pack.codePage = inputs.codePage;
    const std::string strings_text = MK_TRY(ReadText(inputs.stringsPath));
    // Strings and phrases are held to separate per-text limits, kLanguageStringMax and kPhraseMax.
    pack.strings = MK_TRY(
        ParseLanguageSource(strings_text, inputs.stringsPath, inputs.codePage, kLanguageStringMax));
    if (inputs.phrasesPath) {
        const std::string phrases_text = MK_TRY(ReadText(*inputs.phrasesPath));
        const auto phrases = MK_TRY(
            ParseLanguageSource(phrases_text, *inputs.phrasesPath, inputs.codePage, kPhraseMax));
        pack.phraseTable = MK_TRY(WritePhraseTable(phrases));
    }
    if (inputs.picturePath) {
        pack.titlePicture = MK_TRY(ReadWholeFile(*inputs.picturePath, kMaxPictureBytes));
        // The program shows the section as a whole BMP file; catch a wrong file here.
        if (pack.titlePicture.size() < 2 || pack.titlePicture[0] != 'B' ||
            pack.titlePicture[1] != 'M')
            return Error{*inputs.picturePath + ": not a BMP file", std::nullopt};
    }
    return WriteLanguagePack(pack);
}

}  // namespace mk
