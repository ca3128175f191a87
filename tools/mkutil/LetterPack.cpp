// Letter package and diary sources for mkutil pack and unpack. A source folder holds a
// "manifest.json" and the files it names (format in docs/letters.md):
//   letters: {"kind": "letters", "packed": false, "header": "header.bin",
//             "entries": ["entry-001.txt", ...]}
//            every entry file holds the entry's bytes exactly as the package stores them;
//            "header" (872 bytes, optional) is the package header, zero when absent.
//   diary:   {"kind": "diary", "code_page": 1252, "phrases": "phrases.txt"}
//            the phrases in the language-source format: UTF-8 lines "key<TAB>text".
#include "tools/mkutil/LetterPack.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "app/LanguagePack.h"
#include "app/PhraseTable.h"
#include "base/FileIO.h"
#include "behaviour/LetterPackage.h"
#include "content/tools/LangSource.h"
#include "mime/CodePageConvert.h"
#include "store/PackedImage.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr const char* kManifestName = "manifest.json";
// A manifest larger than 1 MiB (1 << 20 bytes) is refused when read.
constexpr std::size_t kManifestMaxBytes = 1u << 20;
// Unpacking always writes the header under this name; packing takes whatever name the manifest
// gives.
constexpr const char* kHeaderName = "header.bin";
constexpr const char* kPhrasesName = "phrases.txt";
// A phrase source far beyond any real table (a few hundred short lines).
constexpr std::size_t kMaxPhraseSourceBytes = 16u << 20;

// A byte view over the text's own storage, so the text must outlive the span.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Prints a line such as "mkutil: pack letters: <reason>" and returns exit status 1.
int Fail(std::string_view verb, std::string_view kind, const std::string& what) {
    std::fprintf(stderr, "mkutil: %.*s %.*s: %s\n", static_cast<int>(verb.size()), verb.data(),
                 static_cast<int>(kind.size()), kind.data(), what.c_str());
    return 1;
}

// A file named by the manifest: a plain relative name that stays inside the folder.
Result<fs::path> SourceFile(const fs::path& folder, const json& name) {
    if (!name.is_string())
        return Error{"manifest: a file name must be a string", std::nullopt};
    const std::string text = name.get<std::string>();
    const fs::path rel(text);
    // Empty, absolute or rooted names, and any name with a ".." component such as "../x" or
    // "a/../b", are refused; "sub/entry.txt" passes.
    if (text.empty() || rel.is_absolute() || rel.has_root_name() ||
        std::any_of(rel.begin(), rel.end(), [](const fs::path& p) { return p == ".."; }))
        return Error{"manifest: file name not inside the source folder: " + text, std::nullopt};
    return folder / rel;
}

Result<json> ReadManifest(const fs::path& folder, std::string_view kind) {
    const fs::path path = folder / kManifestName;
    const auto bytes = MK_TRY(ReadWholeFile(path.string(), kManifestMaxBytes));
    // Parsing without exceptions turns bad JSON into a discarded value, which is reported as "not
    // a JSON object".
    json manifest = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object())
        return Error{path.string() + ": not a JSON object", std::nullopt};
    // A manifest without "kind" is accepted as either kind; one naming the other kind is refused,
    // with its value quoted.
    if (manifest.contains("kind") && manifest["kind"] != std::string(kind))
        return Error{path.string() + ": the manifest is of kind " + manifest["kind"].dump(),
                     std::nullopt};
    return manifest;
}

// Dumps with a two-space indent and a final newline, replacing manifest.json atomically.
Status WriteManifest(const fs::path& folder, const json& manifest) {
    const std::string text = manifest.dump(2) + "\n";
    return WriteFileAtomically((folder / kManifestName).string(), AsBytes(text));
}

// ---- letters ----

Result<std::vector<std::uint8_t>> PackLetters(const fs::path& source) {
    const json manifest = MK_TRY(ReadManifest(source, "letters"));
    CpgSK package;
    // When a header is named, it must be exactly kLetterHeaderBytes long and a file of any other
    // size is refused; when none is named, the package keeps its default header.
    if (manifest.contains("header")) {
        const fs::path path = MK_TRY(SourceFile(source, manifest["header"]));
        const auto bytes = MK_TRY(ReadWholeFile(path.string(), kLetterHeaderBytes));
        if (bytes.size() != kLetterHeaderBytes)
            return Error{path.string() + ": a header must be " +
                             std::to_string(kLetterHeaderBytes) + " bytes",
                         std::nullopt};
        std::array<std::uint8_t, kLetterHeaderBytes> header{};
        std::copy(bytes.begin(), bytes.end(), header.begin());
        package.SetHeader(header);
    }
    // Entries are added in list order with their bytes as read; a manifest without "entries" gives
    // a package with no entries.
    const json entries = manifest.value("entries", json::array());
    if (!entries.is_array())
        return Error{"manifest: \"entries\" must be a list of file names", std::nullopt};
    for (const json& name : entries) {
        const fs::path path = MK_TRY(SourceFile(source, name));
        package.AddEntry(MK_TRY(ReadWholeFile(path.string(), kMaxLetterPackageBytes)));
    }
    // The plain package is built first; "packed": true compresses it into a packed image, and an
    // absent "packed" leaves it plain.
    auto plain = MK_TRY(package.Write());
    const json packed = manifest.value("packed", json(false));
    if (!packed.is_boolean())
        return Error{"manifest: \"packed\" must be true or false", std::nullopt};
    if (packed.get<bool>())
        return CompressPacked(plain);
    return plain;
}

Status UnpackLetters(std::span<const std::uint8_t> stored, const fs::path& out) {
    // Whether the input was packed goes into the manifest, so packing the folder again reproduces
    // the same form; ParseStored reads both forms.
    const bool packed = IsPackedImage(stored);
    const CpgSK package = MK_TRY(CpgSK::ParseStored(stored));
    json manifest = {{"kind", "letters"}, {"packed", packed}};
    const auto& header = package.Header();
    // A header of all zero bytes is not written, since a manifest without "header" packs a zero
    // header anyway.
    if (std::any_of(header.begin(), header.end(), [](std::uint8_t b) { return b != 0; })) {
        MK_TRY(WriteFileAtomically((out / kHeaderName).string(), header));
        manifest["header"] = kHeaderName;
    }
    json entries = json::array();
    // Entries are numbered from 1, as RawEntry takes them, and named entry-001.txt, entry-002.txt
    // and so on; the 1000th becomes entry-1000.txt, which still fits the 32-byte buffer.
    for (std::size_t i = 1; i <= package.EntryCount(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "entry-%03zu.txt", i);
        MK_TRY(WriteFileAtomically((out / name).string(), package.RawEntry(i)));
        entries.push_back(name);
    }
    manifest["entries"] = entries;
    return WriteManifest(out, manifest);
}

// ---- diary ----

std::string EscapePhrase(std::string_view utf8) {
    std::string out;
    // Each backslash, tab and newline becomes a two-character escape, so a real tab is written as
    // backslash t; every other byte, CR included, passes unchanged.
    for (char c : utf8) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

Result<std::vector<std::uint8_t>> PackDiary(const fs::path& source) {
    const json manifest = MK_TRY(ReadManifest(source, "diary"));
    // code_page defaults to 1252 and must be an unsigned JSON number that IsPackCodePage accepts;
    // a negative or fractional value is refused.
    const json codePage = manifest.value("code_page", json(1252));
    if (!codePage.is_number_unsigned() || !IsPackCodePage(codePage.get<std::uint32_t>()))
        return Error{"manifest: \"code_page\" must be 1252, 932, 936 or 950", std::nullopt};
    // The phrases file defaults to phrases.txt and goes through the same containment check as
    // letter entries.
    const fs::path path = MK_TRY(SourceFile(source, manifest.value("phrases", json(kPhrasesName))));
    const auto bytes = MK_TRY(ReadWholeFile(path.string(), kMaxPhraseSourceBytes));
    // The source is parsed with its file name, the code page and kPhraseMax, and only the phrase
    // table is written, never a whole language pack.
    const auto phrases = MK_TRY(ParseLanguageSource(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
        path.filename().string(), codePage.get<std::uint32_t>(), kPhraseMax));
    return WritePhraseTable(phrases);
}

// A bare phrase table, or the one inside a language pack (whose code page it takes).
Status UnpackDiary(std::span<const std::uint8_t> bytes, const fs::path& out) {
    std::uint32_t codePage = 1252;
    std::span<const std::uint8_t> table = bytes;
    // Input that parses as a language pack supplies its own code page and phrase table; anything
    // else is read as a bare table in code page 1252.
    auto pack = LanguagePack::Parse(bytes);
    if (pack) {
        codePage = pack->CodePage();
        table = pack->PhraseTable();
    }
    const auto phrases = MK_TRY(ReadPhraseTable(table));
    std::string text =
        "# Phrase table: one phrase a line, \"key<TAB>text\", UTF-8; escapes \\t \\n \\\\.\n";
    for (const auto& [key, phrase] : phrases) {
        // Each phrase is converted from the table's code page to UTF-8 and escaped, giving one
        // "key<TAB>text" line for each phrase, in the order ReadPhraseTable returns them.
        const std::string utf8 = mime::CodePageToUtf8(phrase, static_cast<int>(codePage));
        text += std::to_string(key) + "\t" + EscapePhrase(utf8) + "\n";
    }
    MK_TRY(WriteFileAtomically((out / kPhrasesName).string(), AsBytes(text)));
    return WriteManifest(out,
                         {{"kind", "diary"}, {"code_page", codePage}, {"phrases", kPhrasesName}});
}

Result<std::vector<std::uint8_t>> PackKind(std::string_view kind, const fs::path& source) {
    // Any kind other than "letters" packs a diary, so both public entry points check KnownKind
    // first.
    if (kind == "letters")
        return PackLetters(source);
    return PackDiary(source);
}

// The bytes a package or table becomes when its folder is packed again: for a language
// pack, its phrase table alone.
std::vector<std::uint8_t> PackedForm(std::string_view kind, std::vector<std::uint8_t> bytes) {
    // A diary that is not a language pack, and every letters file, are compared as they are; a
    // packed letters file matches because the manifest keeps "packed".
    if (kind == "diary") {
        if (auto pack = LanguagePack::Parse(bytes)) {
            const auto table = pack->PhraseTable();
            return {table.begin(), table.end()};
        }
    }
    return bytes;
}

bool KnownKind(std::string_view kind) {
    return kind == "letters" || kind == "diary";
}

}  // namespace

int PackLetterKind(std::string_view kind, const std::filesystem::path& source,
                   const std::filesystem::path& out) {
    // Unknown kinds are refused before any file is read, and the output is written atomically only
    // once the package is fully built.
    if (!KnownKind(kind))
        return Fail("pack", kind, "not a letter or diary kind");
    auto bytes = PackKind(kind, source);
    if (!bytes)
        return Fail("pack", kind, bytes.error().Describe());
    auto written = WriteFileAtomically(out.string(), *bytes);
    if (!written)
        return Fail("pack", kind, out.string() + ": " + written.error().Describe());
    return 0;
}

int UnpackLetterKind(std::string_view kind, const std::filesystem::path& file,
                     const std::filesystem::path& out) {
    if (!KnownKind(kind))
        return Fail("unpack", kind, "not a letter or diary kind");
    // The read is capped at the letter package limit for letters and at the language pack limit
    // for diaries, because a diary input may be a whole pack.
    const std::size_t limit = kind == "letters" ? kMaxLetterPackageBytes : kMaxPackBytes;
    auto bytes = ReadWholeFile(file.string(), limit);
    if (!bytes)
        return Fail("unpack", kind, file.string() + ": " + bytes.error().Describe());
    std::error_code ec;
    // An existing folder is accepted, and files in it with the same names are replaced.
    fs::create_directories(out, ec);
    if (ec)
        return Fail("unpack", kind, "cannot create " + out.string() + ": " + ec.message());
    const Status unpacked =
        kind == "letters" ? UnpackLetters(*bytes, out) : UnpackDiary(*bytes, out);
    if (!unpacked)
        return Fail("unpack", kind, file.string() + ": " + unpacked.error().Describe());
    // The folder must give the same bytes again; a file laid out otherwise than pack
    // writes it (entries out of order, texts that do not survive UTF-8) is reported.
    auto again = PackKind(kind, out);
    // The new folder is packed again and compared with PackedForm of the input, so a language pack
    // is checked against its phrase table alone; on a mismatch, the written folder stays in place.
    if (!again || *again != PackedForm(kind, std::move(*bytes)))
        return Fail("unpack", kind,
                    file.string() + ": the folder does not pack back to the same bytes" +
                        (again ? std::string() : ": " + again.error().Describe()));
    return 0;
}

}  // namespace mk::tool
