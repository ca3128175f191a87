// "mkutil pack KIND SOURCE OUT" and "mkutil unpack FILE OUT [KIND]": package files from
// and to source folders of a JSON manifest ("manifest.json") and pictures. Texts in the
// manifest follow the tool's byte convention (each character U+0000 to U+00FF is the byte
// of that value); the format is described in docs/packages.md.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "base/FileIO.h"
#include "room/Bmp.h"
#include "room/ExtraGuest.h"
#include "room/PackageBodies.h"
#include "room/PackageFile.h"
#include "room/PoseFile.h"
#include "room/ToyFile.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/LetterPack.h"
#include "tools/mkutil/PicturePng.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Both unpack and pack use this name for the manifest, which always sits at the top level of the
// folder.
constexpr const char* kManifestName = "manifest.json";
// 16 << 20 is 16,777,216 bytes. ReadManifest passes this limit to ReadWholeFile for the manifest.
constexpr std::size_t kManifestMaxBytes = 16u << 20;

// Errors inside the manifest code travel as this exception up to the command, which
// prints it; it never leaves this file.
struct ManifestError {
    // The text is printed after the command prefix, as in "mkutil unpack FILE: ...". PackFolder
    // may also catch it and turn it into an Error.
    std::string message;
};
// Marked noreturn so that Unhex's digit lambda, ReadManifest and Pack can end a path with it and
// need no value after it.
[[noreturn]] void Fail(const std::string& message) {
    throw ManifestError{message};
}

// Unwraps a Result or stops the command. The failure is prefixed with what, so a broken picture
// reads as "frame3.png: ..." rather than a bare error. The Result is taken by value so its value
// can be moved out.
template <class T>
T Must(Result<T> r, const std::string& what) {
    if (!r)
        Fail(what + ": " + r.error().Describe());
    return std::move(r).value();
}

// ---- texts and numbers ----

std::string BytesToUtf8(std::string_view bytes) {
    // Each byte becomes the code point of the same value. Below 0x80 the byte is copied; above it,
    // two UTF-8 bytes are written. For example, byte 0xE9 gives 0xC3 0xA9, which is U+00E9, so any
    // byte string, 0 bytes included, fits in JSON text.
    std::string out;
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

std::string Utf8ToBytes(const std::string& text, const std::string& field) {
    std::string out;
    // This is the inverse of BytesToUtf8. Only lead bytes 0xC0 to 0xC3 are taken, which are the
    // ones encoding U+0080 to U+00FF. The pair 0xC3 0xA9 folds back to (3 << 6) | 0x29 = 0xE9. Any
    // longer sequence, or a lead byte at the very end, stops the command naming the field.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size() && c <= 0xC3) {
            out += static_cast<char>(((c & 0x1F) << 6) |
                                     (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            ++i;
        } else {
            Fail(field +
                 ": characters above U+00FF cannot be bytes (write each byte as the character of "
                 "its value)");
        }
    }
    return out;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    // Writes two lowercase digits per byte, high nibble first, so {0x0A, 0xFF} gives "0aff". Unhex
    // reads it back and also takes capitals.
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::vector<std::uint8_t> Unhex(const std::string& text, const std::string& field) {
    // Checked first so that the loop below can always read text[i + 1].
    if (text.size() % 2 != 0)
        Fail(field + ": odd number of hexadecimal digits");
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        Fail(field + ": not a hexadecimal digit");
    };
    std::vector<std::uint8_t> out;
    // Each pair is read high digit first: "0aFF" gives 0 * 16 + 10 = 0x0A and then 15 * 16 + 15 =
    // 0xFF. An empty text gives an empty vector.
    for (std::size_t i = 0; i < text.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
    return out;
}

const json& Field(const json& object, const char* key) {
    // This also fails when the value is not an object at all, so a "header" given as a number is
    // reported as a missing key instead of throwing from at().
    if (!object.is_object() || !object.contains(key))
        Fail(std::string("missing \"") + key + "\"");
    return object.at(key);
}

std::int64_t Integer(const json& value, const std::string& field, std::int64_t lo,
                     std::int64_t hi) {
    // Whole numbers from the manifest are checked here, so fractions such as 1.5, and texts, are
    // refused with the field's name.
    if (!value.is_number_integer())
        Fail(field + ": expected a whole number");
    // An unsigned value above INT64_MAX is clamped to INT64_MAX before the range test. A huge
    // number is then reported as out of range instead of turning negative.
    const std::int64_t v = value.is_number_unsigned()
                               ? static_cast<std::int64_t>(
                                     std::min<std::uint64_t>(value.get<std::uint64_t>(), INT64_MAX))
                               : value.get<std::int64_t>();
    if (v < lo || v > hi)
        Fail(field + ": " + std::to_string(v) + " is out of range");
    return v;
}

// Optional form: a missing key yields the fallback, and a present one must be a whole number from
// 0 to UINT32_MAX.
std::uint32_t U32(const json& object, const char* key, std::uint32_t fallback) {
    if (!object.contains(key))
        return fallback;
    return static_cast<std::uint32_t>(Integer(object.at(key), key, 0, UINT32_MAX));
}
// Required form: a missing key stops the command through Field.
std::uint32_t U32(const json& object, const char* key) {
    return static_cast<std::uint32_t>(Integer(Field(object, key), key, 0, UINT32_MAX));
}
// A signed 32-bit field, which is 0 when absent unless another fallback is given.
std::int32_t I32(const json& object, const char* key, std::int32_t fallback = 0) {
    if (!object.contains(key))
        return fallback;
    return static_cast<std::int32_t>(Integer(object.at(key), key, INT32_MIN, INT32_MAX));
}
// A missing key gives an empty string. The limit counts bytes after conversion, one per character
// under the byte convention, so a limit of 255 allows 255 characters up to U+00FF.
std::string Text(const json& object, const char* key, std::size_t maxBytes) {
    if (!object.contains(key))
        return {};
    if (!object.at(key).is_string())
        Fail(std::string(key) + ": expected a text");
    std::string bytes = Utf8ToBytes(object.at(key).get<std::string>(), key);
    if (bytes.size() > maxBytes)
        Fail(std::string(key) + ": longer than " + std::to_string(maxBytes) + " bytes");
    return bytes;
}

// Reads an array of exactly as many numbers as there are slots into the slots.
template <class T>
void NumbersOf(const json& v, const char* key, std::initializer_list<T*> slots, const char* what) {
    // The count must match exactly, so "values" with six numbers is refused rather than leaving
    // the seventh slot alone. Each number must lie between 0 and the largest value of T.
    if (!v.is_array() || v.size() != slots.size())
        Fail(std::string(key) + ": expected " + what);
    std::size_t i = 0;
    for (T* slot : slots)
        *slot = static_cast<T>(Integer(v[i++], key, 0, std::numeric_limits<T>::max()));
}
// The same for an optional field: a missing one leaves the slots as they are.
template <class T>
void Numbers(const json& object, const char* key, std::initializer_list<T*> slots,
             const char* what) {
    if (object.contains(key))
        NumbersOf(object.at(key), key, slots, what);
}

template <std::size_t N>
json FillRuns(const std::array<std::uint8_t, N>& fill) {
    // Only nonzero stretches are kept, each as [offset, hex]. A fill of {0, 5, 6, 0, 7} gives [[1,
    // "0506"], [4, "07"]]. An all-zero fill gives an empty array, which the callers leave out of
    // the manifest.
    json runs = json::array();
    std::size_t i = 0;
    while (i < N) {
        if (fill[i] == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < N && fill[j] != 0)
            ++j;
        runs.push_back(json::array({i, Hex(std::span(fill).subspan(i, j - i))}));
        i = j;
    }
    return runs;
}

template <std::size_t N>
void ApplyFill(const json& object, const char* key, std::array<std::uint8_t, N>& out) {
    if (!object.contains(key))
        return;
    // Runs are copied in the order given onto what out already holds. Bytes that no run covers
    // keep their earlier value, which is how the zeros FillRuns left out come back when out starts
    // zeroed.
    for (const json& run : object.at(key)) {
        if (!run.is_array() || run.size() != 2 || !run[1].is_string())
            Fail(std::string(key) + ": expected [offset, \"hex\"] pairs");
        // An offset equal to N is accepted, and then only an empty run fits. The check below keeps
        // at plus the run length within N; with N = 8 and at = 6, at most two bytes fit.
        const auto at = static_cast<std::size_t>(Integer(run[0], key, 0, N));
        const auto bytes = Unhex(run[1].get<std::string>(), key);
        if (bytes.size() > N - at)
            Fail(std::string(key) + ": run past the end");
        std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// ---- header ----

json HeaderJson(const PackageHeader& h, std::array<std::uint8_t, kPackageHeaderBytes> fill) {
    // Empty texts, all-zero values and zero reserved words are left out. HeaderFrom then leaves
    // those fields as a fresh PackageHeader has them.
    json j;
    j["number"] = h.number;
    j["name"] = BytesToUtf8(h.name);
    if (!h.second.empty())
        j["second"] = BytesToUtf8(h.second);
    if (!h.info.empty())
        j["info"] = BytesToUtf8(h.info);
    const std::uint32_t values[] = {h.valueA, h.valueB, h.valueC, h.valueD,
                                    h.valueE, h.valueF, h.valueG};
    // "values" is written as all seven or not at all, because HeaderFrom reads it with Numbers,
    // which needs exactly seven.
    if (std::any_of(std::begin(values), std::end(values), [](std::uint32_t v) { return v != 0; }))
        j["values"] = values;
    if (h.reserved20 || h.reserved804)
        j["reserved"] = {h.reserved20, h.reserved804};
    auto runs = FillRuns(fill);
    if (!runs.empty())
        j["fill"] = runs;
    return j;
}

PackageHeader HeaderFrom(const json& manifest) {
    // This is the reverse of HeaderJson. "header" itself is required, but each field inside it is
    // optional. "kind" is read here because Unpack adds it for pose and toy files when it is not
    // 0.
    const json& j = Field(manifest, "header");
    PackageHeader h;
    h.number = U32(j, "number", 0);
    h.name = Text(j, "name", 255);
    h.second = Text(j, "second", 255);
    h.info = Text(j, "info", 255);
    Numbers(j, "values",
            {&h.valueA, &h.valueB, &h.valueC, &h.valueD, &h.valueE, &h.valueF, &h.valueG},
            "seven numbers (A to G)");
    Numbers(j, "reserved", {&h.reserved20, &h.reserved804}, "two numbers");
    h.kind = U32(j, "kind", 0);
    // The fill runs go on last, over the fill bytes of the fresh header.
    ApplyFill(j, "fill", h.fill);
    return h;
}

// ---- pictures ----

// Writes one image/mask pair into the folder: one RGBA PNG when that PNG packs back to
// the very same bytes, the two BMP files as they are otherwise.
json SavePair(const fs::path& folder, const std::string& stem, const PicturePair& pair) {
    auto rgba = RgbaFromPair(pair);
    // RgbaFromPair may yield nothing for a pair it cannot convert, and then the BMP files are
    // written too.
    if (rgba && PairFromRgba(*rgba) == pair) {
        const std::string name = stem + ".png";
        Must(WritePng(folder / name, *rgba), name);
        // The returned value is the manifest entry: a bare name for the PNG, or an object naming
        // image and mask for the BMPs. These are the two forms LoadPair reads.
        return name;
    }
    const std::string image = stem + ".bmp", mask = stem + "-mask.bmp";
    Must(WriteFileAtomically((folder / image).string(), pair.image), image);
    Must(WriteFileAtomically((folder / mask).string(), pair.mask), mask);
    return json{{"image", image}, {"mask", mask}};
}

std::vector<std::uint8_t> LoadBmpFile(const fs::path& path) {
    // The file is parsed only to refuse one that is not a BMP. The bytes returned are the file as
    // read, so they pack exactly as they were unpacked.
    auto bytes = Must(ReadWholeFile(path.string(), kPackageMaxBytes), path.filename().string());
    Must(ParseBmp(bytes), path.filename().string());
    return bytes;
}

bool IsPng(const std::string& name) {
    // Only an all-lower or all-upper extension counts, and a bare ".png" is not a name.
    return name.size() > 4 && (name.ends_with(".png") || name.ends_with(".PNG"));
}

fs::path SourceFile(const fs::path& folder, const std::string& name) {
    // Pictures are named relative to the source folder and stay inside it.
    const fs::path rel(name);
    // Refuses an empty name, an absolute path and any name containing "..", even "a..b.png", so
    // the joined path cannot climb out of the folder.
    if (name.empty() || rel.is_absolute() || name.find("..") != std::string::npos)
        Fail("picture name not inside the source folder: " + name);
    return folder / rel;
}

PicturePair LoadPair(const fs::path& folder, const json& entry) {
    // A bare string is one RGBA PNG whose alpha is the mask. The object form names image and mask
    // separately, and each may be a PNG or a BMP.
    if (entry.is_string()) {
        const std::string name = entry.get<std::string>();
        if (!IsPng(name))
            Fail(name + ": a single picture must be a PNG (its alpha is the mask)");
        return PairFromRgba(Must(ReadPng(SourceFile(folder, name)), name));
    }
    // A name that is not a text throws a json exception here, which PackFolder reports as a
    // manifest error.
    const std::string image = Field(entry, "image").get<std::string>();
    const std::string mask = Field(entry, "mask").get<std::string>();
    PicturePair pair;
    pair.image = IsPng(image) ? ImageFromRgba(Must(ReadPng(SourceFile(folder, image)), image))
                              : LoadBmpFile(SourceFile(folder, image));
    pair.mask = IsPng(mask) ? MaskFromRgba(Must(ReadPng(SourceFile(folder, mask)), mask))
                            : LoadBmpFile(SourceFile(folder, mask));
    return pair;
}

json PictureField(const json& entry) {
    // Room entries carry the picture under "picture" beside x and y. An entry without that key is
    // taken as the picture itself.
    return entry.contains("picture") ? entry.at("picture") : entry;
}

// ---- pose pieces (pose files and toys) ----

json PiecesJson(const fs::path& folder, const std::string& stem, std::span<const std::uint8_t> file,
                const std::vector<PosePiece>& pieces) {
    json list = json::array();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Each frame is named after the stem, the piece index, a dash and the frame index. Piece
        // 0, frame 2 becomes piece0-2.png, or piece0-2.bmp with piece0-2-mask.bmp.
        const PosePieceSource src = SourceOf(file, pieces[i]);
        json frames = json::array();
        for (std::size_t k = 0; k < src.frames.size(); ++k)
            frames.push_back(SavePair(folder, stem + std::to_string(i) + "-" + std::to_string(k),
                                      src.frames[k]));
        list.push_back({{"motion", src.motion},
                        {"first", src.firstFrame},
                        {"last", src.lastFrame},
                        {"frames", frames}});
    }
    return list;
}

std::vector<PosePieceSource> PiecesFrom(const fs::path& folder, const json& list) {
    std::vector<PosePieceSource> pieces;
    for (const json& p : list) {
        PosePieceSource piece;
        // "motion" and "frames" are required for each piece, while "first" and "last" default to
        // 0.
        piece.motion = U32(p, "motion");
        piece.firstFrame = U32(p, "first", 0);
        piece.lastFrame = U32(p, "last", 0);
        for (const json& f : Field(p, "frames"))
            piece.frames.push_back(LoadPair(folder, f));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// ---- toy messages ----

std::string TagName(std::uint32_t tag) {
    std::string s;
    // The highest byte comes first, so tag 0x4E4F4E45 gives the letters N, O, N, E. Pack builds
    // kindCode in the same order.
    for (int i = 3; i >= 0; --i)
        s += static_cast<char>(tag >> (8 * i));
    return s;
}

json CallJson(const ToyApiCall& call) {
    json args = json::array();
    for (const auto& a : call.args) {
        json arg{{"type", TagName(a.tag)}};
        // A CSTR value holds its terminating 0 and a PSTR value its leading length byte. Both are
        // cut off here and rebuilt by CallFrom, so only the characters appear as text.
        if (a.tag == kTagCstr) {
            arg["text"] = BytesToUtf8(std::string(a.value.begin(), a.value.end() - 1));
        } else if (a.tag == kTagPstr) {
            arg["text"] = BytesToUtf8(std::string(a.value.begin() + 1, a.value.end()));
        } else if (a.tag == kTagDble) {
            // Kept as raw bytes in hex, so that a double comes back bit for bit.
            arg["hex"] = Hex(a.value);
        } else {
            // Other types are read as little-endian integers of their width, so WORD bytes {0x34,
            // 0x12} give 0x1234.
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < a.value.size(); ++i)
                v |= static_cast<std::uint32_t>(a.value[i]) << (8 * i);
            arg["value"] = v;
        }
        args.push_back(arg);
    }
    return {{"number", call.number}, {"args", args}};
}

ToyApiCall CallFrom(const json& j) {
    ToyApiCall call;
    call.number = U32(j, "number");
    if (!j.contains("args"))
        return call;
    for (const json& a : j.at("args")) {
        const std::string type = Field(a, "type").get<std::string>();
        ToyArgument arg;
        // Each name maps to its tag and byte width. The width 0 of the two text types is not used,
        // since their size follows from the text.
        static const std::map<std::string, std::pair<std::uint32_t, std::size_t>> kTypes = {
            {"CHAR", {kTagChar, 1}}, {"NONE", {kTagNone, 1}}, {"WORD", {kTagWord, 2}},
            {"LONG", {kTagLong, 4}}, {"DBLE", {kTagDble, 8}}, {"CSTR", {kTagCstr, 0}},
            {"PSTR", {kTagPstr, 0}}};
        auto it = kTypes.find(type);
        if (it == kTypes.end())
            Fail("argument type " + type + " is not one of CHAR NONE WORD LONG DBLE CSTR PSTR");
        arg.tag = it->second.first;
        if (arg.tag == kTagCstr || arg.tag == kTagPstr) {
            // A PSTR stores its length in one byte, hence the limit of 255; a CSTR may take up to
            // 65535 bytes.
            const std::string text = Text(a, "text", arg.tag == kTagPstr ? 255 : 65535);
            if (arg.tag == kTagCstr) {
                // A 0 inside the text would end the string early when it is read back, so it is
                // refused.
                if (text.find('\0') != std::string::npos)
                    Fail("CSTR text holds a 0 byte");
                arg.value.assign(text.begin(), text.end());
                arg.value.push_back(0);
            } else {
                arg.value.push_back(static_cast<std::uint8_t>(text.size()));
                arg.value.insert(arg.value.end(), text.begin(), text.end());
            }
        } else if (arg.tag == kTagDble) {
            arg.value = Unhex(Field(a, "hex").get<std::string>(), "DBLE");
            if (arg.value.size() != 8)
                Fail("DBLE: expected 16 hexadecimal digits");
        } else {
            const std::size_t n = it->second.second;
            // This is the largest value for the width: 255 for one byte, 65535 for two and
            // UINT32_MAX for four.
            const auto max = n == 4 ? std::int64_t{UINT32_MAX} : (std::int64_t{1} << (8 * n)) - 1;
            const auto v = static_cast<std::uint32_t>(Integer(Field(a, "value"), type, 0, max));
            // Stored little-endian, the order in which CallJson reads it back.
            for (std::size_t i = 0; i < n; ++i)
                arg.value.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        call.args.push_back(std::move(arg));
    }
    return call;
}

// ---- per kind ----

json RoomJson(const fs::path& folder, std::span<const std::uint8_t> file, json& manifest) {
    // The room's three reserved words go at the top of the manifest, not in the header.
    // BodyReserved reads them from there when packing.
    const RoomBody body = Must(ParseRoomBody(file), "room");
    if (body.reserved0 || body.reserved8 || body.reserved12)
        manifest["reserved"] = {body.reserved0, body.reserved8, body.reserved12};
    json pictures = json::array();
    for (std::size_t i = 0; i < body.items.size(); ++i) {
        const auto& item = body.items[i];
        PicturePair pair{SliceOf(file, item.image), SliceOf(file, item.mask)};
        char stem[32];
        // The stems are picture00, picture01 and so on, with at least two digits. The 32-byte
        // buffer holds any index.
        std::snprintf(stem, sizeof stem, "picture%02zu", i);
        pictures.push_back(
            {{"x", item.x}, {"y", item.y}, {"picture", SavePair(folder, stem, pair)}});
    }
    return pictures;
}

void BodyReserved(const json& manifest, std::uint32_t& a, std::uint32_t& b, std::uint32_t& c) {
    Numbers(manifest, "reserved", {&a, &b, &c}, "three numbers");
}

// A flag word as the manifest shows it: true or false when it is 1 or 0, the number
// otherwise, so that whatever was stored comes back.
json FlagJson(std::uint32_t word) {
    return word <= 1 ? json(word == 1) : json(word);
}

json Unpack(const std::string& kind, std::span<const std::uint8_t> file, const fs::path& out) {
    // Pictures are written into out while the manifest is built. UnpackCommand writes the returned
    // manifest afterwards.
    json manifest;
    manifest["kind"] = kind;
    if (kind == "guest") {
        // Extra guests have no package header, so they are handled before ParsePackageHeader runs.
        const ExtraGuest g = Must(ParseExtraGuest(file), "extra guest");
        json j;
        j["name"] = BytesToUtf8(g.name);
        j["kind_code"] = BytesToUtf8(TagName(g.kindCode));
        j["class"] = g.guestClass;
        j["duration_ms"] = g.durationMs;
        j["motion"] = g.motionType;
        j["x"] = g.x;
        j["y"] = g.y;
        j["width"] = g.width;
        j["height"] = g.height;
        j["carried"] = {g.carried1[0], g.carried1[1], g.carried1[2], g.carried2[0], g.carried2[1]};
        // The point list is written only for a guest that follows a path. Any other guest with a
        // nonzero count keeps it as "path_count", which Pack uses in place of the list length.
        if (g.motionType == kMotionFollowsPath) {
            json path = json::array();
            for (const auto& p : g.path)
                path.push_back({p.carried, p.x, p.y, p.width, p.height});
            j["path"] = path;
        } else if (g.pathCount != 0) {
            j["path_count"] = g.pathCount;
        }
        if (g.reserved0 || g.reserved8 || g.reserved12)
            j["reserved"] = {g.reserved0, g.reserved8, g.reserved12};
        json frames = json::array();
        const auto pairs = PairsOf(file, g.pictures);
        for (std::size_t i = 0; i < pairs.size(); ++i)
            frames.push_back(SavePair(out, "frame" + std::to_string(i), pairs[i]));
        j["frames"] = frames;
        manifest["guest"] = j;
        return manifest;
    }

    const PackageHeader header = Must(ParsePackageHeader(file), "header");
    // These are the header bytes that the named fields do not cover. They are kept as fill runs so
    // the header comes back byte for byte.
    auto fill = HeaderFillBeyondFields(header);
    if (kind == "pose") {
        const PoseFile pose = Must(ParsePoseFile(file), "pose file");
        // These bytes are zeroed so that they stay out of the fill runs, and the manifest gives
        // the pieces instead. With no pieces, only the 4-byte count is cleared.
        const std::size_t clear = pose.pieces.empty() ? 4 : 8;  // the count, and the first offset
        std::fill_n(fill.begin() + kPoseCountAt, clear, 0);
        manifest["header"] = HeaderJson(header, fill);
        // "kind" is added only when it is not 0, matching the fallback of 0 in HeaderFrom.
        if (header.kind != 0)
            manifest["header"]["kind"] = header.kind;
        manifest["pieces"] = PiecesJson(out, "piece", file, pose.pieces);
        return manifest;
    }
    if (kind == "toy") {
        const ToyFile toy = Must(ParseToyFile(file), "toy");
        manifest["header"] = HeaderJson(header, fill);
        if (header.kind != 0)
            manifest["header"]["kind"] = header.kind;
        const ToyBody& b = toy.body;
        json body{{"x", b.x},
                  {"y", b.y},
                  {"width_scale", b.widthScale},
                  {"height_scale", b.heightScale},
                  {"fixed", FlagJson(b.fixedWord)},
                  {"listens", FlagJson(b.listens)},
                  {"behaviour", b.behaviourType}};
        // Toy body bytes outside the named fields follow the same fill convention as the header,
        // applied by Pack before the fields are set.
        auto runs = FillRuns(ToyBodyFillBeyondFields(b));
        if (!runs.empty())
            body["fill"] = runs;
        manifest["toy"] = body;
        json messages = json::array();
        for (const auto& m : toy.messages.messages) {
            json calls = json::array();
            for (const auto& c : m.sequence.calls)
                calls.push_back(CallJson(c));
            messages.push_back({{"call", CallJson(m.call)},
                                {"sequence",
                                 {{"carried", {m.sequence.carried1, m.sequence.carried2}},
                                  {"calls", calls},
                                  {"trailing", m.sequence.trailing}}}});
        }
        manifest["messages"] = {{"carried", toy.messages.carried},
                                {"trailing", toy.messages.trailing},
                                {"list", messages}};
        // Bytes that no field describes travel as hex under "gap", and Pack copies them back as
        // they are.
        if (!toy.gap.empty())
            manifest["gap"] = Hex(toy.gap);
        manifest["pieces"] = PiecesJson(out, "piece", file, toy.pieces);
        const auto sounds = file.subspan(toy.soundSection.offset, toy.soundSection.size);
        // No sounds at all (a count of 0 and nothing after it) is what packing assumes
        // when the manifest names no sound file.
        if (sounds.size() != 4 || !toy.soundOffsets.empty()) {
            // The sound section is kept as one opaque file, and Pack reads it back whole.
            Must(WriteFileAtomically((out / "sounds.bin").string(), sounds), "sounds.bin");
            manifest["sounds"] = "sounds.bin";
        }
        return manifest;
    }

    manifest["header"] = HeaderJson(header, fill);
    if (kind == "room") {
        manifest["pictures"] = RoomJson(out, file, manifest);
    } else if (kind == "snack") {
        const COyatsu s = Must(ParseSnackBody(file), "snack");
        json j;
        j["type"] = s.type;
        // The sentinel values appear as the words "unlimited" and "never", which U16OrWord turns
        // back into those values.
        j["portions"] =
            s.portionsLeft == kUnlimitedPortions ? json("unlimited") : json(s.portionsLeft);
        j["shelf_life_days"] =
            s.shelfLifeDays == kNeverSpoils ? json("never") : json(s.shelfLifeDays);
        j["effect"] = s.effectValue;
        // The opened time is written only when it is not all zero. When it is absent, Pack leaves
        // it as a fresh COyatsu has it.
        if (!s.opened.IsZero())
            j["opened"] = {s.opened.year,   s.opened.month,  s.opened.day,      s.opened.hour,
                           s.opened.minute, s.opened.second, s.opened.dayOfWeek};
        j["own_sound"] = FlagJson(s.ownSoundByte);
        j["picture"] = SavePair(out, "snack", {SliceOf(file, s.image), SliceOf(file, s.mask)});
        manifest["snack"] = j;
    } else if (kind == "treasure") {
        const TreasureBody body = Must(ParseTreasureBody(file), "treasure");
        if (body.reserved0 || body.reserved8 || body.reserved12)
            manifest["reserved"] = {body.reserved0, body.reserved8, body.reserved12};
        json list = json::array();
        for (std::size_t i = 0; i < body.treasures.size(); ++i) {
            const CTakara& t = body.treasures[i];
            json j{{"number", t.number},
                   {"name", BytesToUtf8(t.name)},
                   {"value", t.value},
                   {"rarity", {t.rarityNumerator, t.rarityDenominator}}};
            j["found"] = FlagJson(t.foundWord);
            if (t.reserved36)
                j["reserved"] = t.reserved36;
            auto runs = FillRuns(TreasureFillBeyondFields(t));
            if (!runs.empty())
                j["fill"] = runs;
            // Treasure pictures are named treasure0, treasure1 and so on by position, and Pack
            // takes them back in list order.
            j["picture"] = SavePair(out, "treasure" + std::to_string(i),
                                    {SliceOf(file, t.image), SliceOf(file, t.mask)});
            list.push_back(j);
        }
        manifest["treasures"] = list;
    }
    return manifest;
}

// This is the reverse of FlagJson: true gives 1, false gives 0, and any other stored word is taken
// as a number.
std::uint32_t FlagOrWord(const json& object, const char* key, std::uint32_t fallback) {
    if (!object.contains(key))
        return fallback;
    const json& v = object.at(key);
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 0;
    return static_cast<std::uint32_t>(Integer(v, key, 0, UINT32_MAX));
}

// A required field holding either a number from 0 to 0xFFFF or exactly the given word, which
// stands for wordValue. Any other text is refused.
std::uint16_t U16OrWord(const json& object, const char* key, const char* word,
                        std::uint16_t wordValue) {
    const json& v = Field(object, key);
    if (v.is_string()) {
        if (v.get<std::string>() != word)
            Fail(std::string(key) + ": a number or \"" + word + "\"");
        return wordValue;
    }
    return static_cast<std::uint16_t>(Integer(v, key, 0, 0xFFFF));
}

std::vector<std::uint8_t> Pack(const std::string& kind, const json& manifest,
                               const fs::path& folder) {
    if (kind == "guest") {
        const json& j = Field(manifest, "guest");
        ExtraGuest g;
        g.name = Text(j, "name", 255);
        // A missing kind_code means NONE. The code must be exactly four bytes, packed highest
        // first, as TagName unpacks it.
        const std::string code =
            j.contains("kind_code") ? Text(j, "kind_code", 4) : std::string("NONE");
        if (code.size() != 4)
            Fail("kind_code: four letters");
        g.kindCode = static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[0])) << 24 |
                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[1])) << 16 |
                     static_cast<std::uint32_t>(static_cast<std::uint8_t>(code[2])) << 8 |
                     static_cast<std::uint8_t>(code[3]);
        g.guestClass = I32(j, "class");
        g.durationMs = U32(j, "duration_ms", 0);
        g.motionType = U32(j, "motion", 0);
        g.x = I32(j, "x");
        g.y = I32(j, "y");
        // Width and height default to 32 when absent.
        g.width = U32(j, "width", 32);
        g.height = U32(j, "height", 32);
        Numbers(j, "carried",
                {&g.carried1[0], &g.carried1[1], &g.carried1[2], &g.carried2[0], &g.carried2[1]},
                "five numbers");
        if (j.contains("path")) {
            for (const json& p : j.at("path")) {
                ExtraGuestPathPoint pt;
                NumbersOf(p, "path", {&pt.carried, &pt.x, &pt.y, &pt.width, &pt.height},
                          "[carried, x, y, width, height] for each point");
                g.path.push_back(pt);
            }
        }
        // Without "path_count", the count is the number of points given, which is 0 when there is
        // no path.
        g.pathCount = U32(j, "path_count", static_cast<std::uint32_t>(g.path.size()));
        BodyReserved(j, g.reserved0, g.reserved8, g.reserved12);
        std::vector<PicturePair> frames;
        for (const json& f : Field(j, "frames"))
            frames.push_back(LoadPair(folder, f));
        return WriteExtraGuest(g, frames);
    }

    // Every kind except guest starts with the package header.
    PackageHeader header = HeaderFrom(manifest);
    if (kind == "pose")
        return WritePoseFile(header, PiecesFrom(folder, Field(manifest, "pieces")));
    if (kind == "toy") {
        ToySource toy;
        toy.header = header;
        const json& b = Field(manifest, "toy");
        // The fill runs go into the raw body first, and the named fields are set after them.
        ApplyFill(b, "fill", toy.body.raw);
        toy.body.x = I32(b, "x");
        toy.body.y = I32(b, "y");
        // The scales default to 1.0 and may be fractional, unlike the whole numbers elsewhere.
        auto scale = [&](const char* key) {
            if (!b.contains(key))
                return 1.0;
            if (!b.at(key).is_number())
                Fail(std::string(key) + ": expected a number");
            return b.at(key).get<double>();
        };
        toy.body.widthScale = scale("width_scale");
        toy.body.heightScale = scale("height_scale");
        toy.body.fixedWord = FlagOrWord(b, "fixed", 0);
        toy.body.listens = FlagOrWord(b, "listens", 0);
        toy.body.behaviourType = U32(b, "behaviour", 0);
        const json& m = Field(manifest, "messages");
        toy.messages.carried = U32(m, "carried", 0);
        toy.messages.trailing = U32(m, "trailing", 0);
        for (const json& entry : Field(m, "list")) {
            ToyMessage msg;
            msg.call = CallFrom(Field(entry, "call"));
            const json& seq = Field(entry, "sequence");
            Numbers(seq, "carried", {&msg.sequence.carried1, &msg.sequence.carried2},
                    "two numbers");
            msg.sequence.trailing = U32(seq, "trailing", 0);
            if (seq.contains("calls"))
                for (const json& c : seq.at("calls"))
                    msg.sequence.calls.push_back(CallFrom(c));
            toy.messages.messages.push_back(std::move(msg));
        }
        // A missing gap leaves toy.gap empty, just as Unpack writes none when the file has none.
        if (manifest.contains("gap"))
            toy.gap = Unhex(manifest.at("gap").get<std::string>(), "gap");
        toy.pieces = PiecesFrom(folder, Field(manifest, "pieces"));
        if (manifest.contains("sounds")) {
            const std::string name = manifest.at("sounds").get<std::string>();
            // The sound file must lie inside the source folder, like the pictures.
            toy.soundSection =
                Must(ReadWholeFile(SourceFile(folder, name).string(), kPackageMaxBytes), name);
        } else {
            toy.soundSection = {0, 0, 0, 0};  // no sounds: a count of 0
        }
        return WriteToyFile(toy);
    }
    if (kind == "room") {
        RoomBody body;
        BodyReserved(manifest, body.reserved0, body.reserved8, body.reserved12);
        std::vector<RoomPicture> pictures;
        for (const json& p : Field(manifest, "pictures"))
            pictures.push_back({I32(p, "x"), I32(p, "y"), LoadPair(folder, PictureField(p))});
        return WriteRoomPackage(header, body, pictures);
    }
    if (kind == "snack") {
        const json& j = Field(manifest, "snack");
        COyatsu s;
        // "type" is required and fits one byte, so it must be from 0 to 255.
        s.type = static_cast<std::uint8_t>(Integer(Field(j, "type"), "type", 0, 255));
        s.portionsLeft = U16OrWord(j, "portions", "unlimited", kUnlimitedPortions);
        s.shelfLifeDays = U16OrWord(j, "shelf_life_days", "never", kNeverSpoils);
        s.effectValue = U32(j, "effect", 0);
        Numbers(j, "opened",
                {&s.opened.year, &s.opened.month, &s.opened.day, &s.opened.hour, &s.opened.minute,
                 &s.opened.second, &s.opened.dayOfWeek},
                "year, month, day, hour, minute, second, day of week");
        // own_sound defaults to 1, and a larger word is cut to 255 so that it fits the byte.
        s.ownSoundByte =
            static_cast<std::uint8_t>(std::min<std::uint32_t>(FlagOrWord(j, "own_sound", 1), 255));
        return WriteSnackPackage(header, s, LoadPair(folder, Field(j, "picture")));
    }
    if (kind == "treasure") {
        TreasureBody body;
        BodyReserved(manifest, body.reserved0, body.reserved8, body.reserved12);
        std::vector<PicturePair> pictures;
        for (const json& j : Field(manifest, "treasures")) {
            CTakara t;
            t.number = U32(j, "number");
            // Treasure names are limited to 31 bytes.
            t.name = Text(j, "name", 31);
            t.value = U32(j, "value", 0);
            Numbers(j, "rarity", {&t.rarityNumerator, &t.rarityDenominator},
                    "[numerator, denominator]");
            t.foundWord = FlagOrWord(j, "found", 0);
            t.reserved36 = U32(j, "reserved", 0);
            ApplyFill(j, "fill", t.fill);
            body.treasures.push_back(t);
            pictures.push_back(LoadPair(folder, Field(j, "picture")));
        }
        return WriteTreasurePackage(header, body, pictures);
    }
    // Fail does not return, so Pack needs no final return after it.
    Fail("unknown kind " + kind);
}

// Reads back what was packed with the program's own readers, so that a package the
// program would refuse is never written.
void CheckPacked(const std::string& kind, std::span<const std::uint8_t> bytes) {
    // Each kind this file packs is read back with the same parser that Unpack uses. Any other kind
    // passes unchecked, but both commands refuse such kinds before reaching PackFolder.
    if (kind == "guest") {
        Must(ParseExtraGuest(bytes), "packed extra guest");
    } else if (kind == "pose") {
        Must(ParsePoseFile(bytes), "packed pose file");
    } else if (kind == "toy") {
        Must(ParseToyFile(bytes), "packed toy");
    } else if (kind == "room") {
        Must(ParseRoomBody(bytes), "packed room");
    } else if (kind == "snack") {
        Must(ParseSnackBody(bytes), "packed snack");
    } else if (kind == "treasure") {
        Must(ParseTreasureBody(bytes), "packed treasure");
    }
}

const std::set<std::string>& OwnKinds() {
    // These are the kinds this file packs and unpacks itself; letters and diary are handled by
    // LetterPack.
    static const std::set<std::string> kinds = {"room", "snack", "treasure",
                                                "pose", "toy",   "guest"};
    return kinds;
}

bool IsLetterKind(const std::string& kind) {
    return kind == "letters" || kind == "diary";
}

// Reads at most kManifestMaxBytes, and a JSON parse error becomes a ManifestError naming the file.
json ReadManifest(const fs::path& folder) {
    const auto path = folder / kManifestName;
    const auto bytes = Must(ReadWholeFile(path.string(), kManifestMaxBytes), path.string());
    try {
        return json::parse(bytes.begin(), bytes.end());
    } catch (const json::exception& e) {
        Fail(path.string() + ": " + e.what());
    }
}

Result<std::vector<std::uint8_t>> PackFolder(const std::string& kind, const fs::path& folder) {
    try {
        const json manifest = ReadManifest(folder);
        // A manifest may omit "kind", but when it has one it must match the kind named on the
        // command line.
        if (manifest.contains("kind") && manifest.at("kind") != kind)
            Fail("the manifest is of kind " + manifest.at("kind").dump() + ", not " + kind);
        auto bytes = Pack(kind, manifest, folder);
        CheckPacked(kind, bytes);
        return bytes;
    } catch (const ManifestError& e) {
        return Error{e.message, std::nullopt};
    } catch (const json::exception& e) {
        return Error{std::string("manifest: ") + e.what(), std::nullopt};
    }
}

std::string KindOfFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
    // The extension decides, in any case. A .pac file also needs its header kind: 1 is room, 2 is
    // snack and 3 is treasure. Anything else gives an empty kind, which UnpackCommand refuses with
    // exit code 2.
    std::string ext = file.extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".pmo")
        return "pose";
    if (ext == ".pty")
        return "toy";
    if (ext == ".pxr")
        return "guest";
    if (ext == ".pac") {
        auto header = ParsePackageHeader(bytes);
        if (!header)
            return {};
        switch (header->kind) {
            case 1:
                return "room";
            case 2:
                return "snack";
            case 3:
                return "treasure";
            default:
                return {};
        }
    }
    return {};
}

int PackCommand(const Args& args) {
    // The exit codes are 2 for a wrong call or an unknown kind, 1 for a failure while packing or
    // writing, and 0 on success.
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: mkutil pack KIND SOURCE OUT\n");
        return 2;
    }
    const std::string& kind = args[0];
    // Letter kinds are handed over before the own-kind check.
    if (IsLetterKind(kind))
        return PackLetterKind(kind, args[1], args[2]);
    if (!OwnKinds().count(kind)) {
        std::fprintf(stderr,
                     "mkutil: pack: unknown kind '%s' (room, snack, treasure, pose, toy, guest, "
                     "letters, diary)\n",
                     kind.c_str());
        return 2;
    }
    auto bytes = PackFolder(kind, args[1]);
    if (!bytes) {
        std::fprintf(stderr, "mkutil: pack %s: %s\n", kind.c_str(),
                     bytes.error().Describe().c_str());
        return 1;
    }
    // The output is written only after PackFolder has read the packed bytes back successfully.
    auto written = WriteFileAtomically(args[2], *bytes);
    if (!written) {
        std::fprintf(stderr, "mkutil: pack: %s\n", written.error().Describe().c_str());
        return 1;
    }
    return 0;
}

int UnpackCommand(const Args& args) {
    if (args.size() != 2 && args.size() != 3) {
        std::fprintf(stderr, "usage: mkutil unpack FILE OUT [KIND]\n");
        return 2;
    }
    const fs::path file = args[0], out = args[1];
    // Letter kinds are never guessed from the file; they are used only when named as KIND.
    if (args.size() == 3 && IsLetterKind(args[2]))
        return UnpackLetterKind(args[2], file, out);
    auto bytes = ReadWholeFile(file.string(), kPackageMaxBytes);
    if (!bytes) {
        std::fprintf(stderr, "mkutil: unpack: %s\n", bytes.error().Describe().c_str());
        return 1;
    }
    // A KIND given on the command line overrides the guess from the extension and header.
    const std::string kind = args.size() == 3 ? args[2] : KindOfFile(file, *bytes);
    if (!OwnKinds().count(kind)) {
        std::fprintf(stderr,
                     "mkutil: unpack: cannot tell the kind of %s; name it (room, snack, treasure, "
                     "pose, toy, guest, letters, diary)\n",
                     file.c_str());
        return 2;
    }
    std::error_code ec;
    // Creates the folder and any missing parents; an existing folder is used as it is.
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "mkutil: unpack: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    try {
        const json manifest = Unpack(kind, *bytes, out);
        // The manifest is indented by two spaces and ends with a newline.
        const std::string text = manifest.dump(2) + "\n";
        Must(WriteFileAtomically(
                 (out / kManifestName).string(),
                 std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())),
             kManifestName);
    } catch (const ManifestError& e) {
        std::fprintf(stderr, "mkutil: unpack %s: %s\n", file.c_str(), e.message.c_str());
        return 1;
    }
    // The folder must pack back to the same bytes; when the file holds something its
    // manifest cannot say (bytes after the last picture, say), the author is told.
    auto again = PackFolder(kind, out);
    // The whole file is compared, so a difference in even one byte fails the command with exit
    // code 1. The unpacked folder stays as written.
    if (!again || *again != *bytes) {
        std::fprintf(
            stderr, "mkutil: unpack %s: the folder does not pack back to the same bytes%s%s\n",
            file.c_str(), again ? "" : ": ", again ? "" : again.error().Describe().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Neither command uses the global options.
int RunPack(const GlobalOptions&, const Args& args) {
    return PackCommand(args);
}
int RunUnpack(const GlobalOptions&, const Args& args) {
    return UnpackCommand(args);
}

}  // namespace mk::tool
