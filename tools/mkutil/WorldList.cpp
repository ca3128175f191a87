/*
 * Reads a world list, a text file with one entry per line, and checks a data folder against it.
 * ParseWorldList turns each line that is not a comment into a WorldEntry through ParseEntry and
 * keeps the rejoined words as the entry's text. CheckWorld first reads the Snacks, Toys and Extra
 * Guest folders that some entry asks about, along with the cursor hot spots. It then checks each
 * entry by its kind, opening and decoding the files the entry names. Each failed entry becomes a
 * WorldProblem named by the entry's text, and unreadable shelf files are listed after all the
 * entries.
 */
#include "tools/mkutil/WorldList.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "app/LanguagePack.h"
#include "base/FileIO.h"
#include "behaviour/LetterPackage.h"
#include "content/tools/SoundRecipe.h"
#include "room/Bmp.h"
#include "room/ExtraGuest.h"
#include "room/PackageFile.h"
#include "room/PoseFile.h"
#include "room/ToyFile.h"
#include "tools/mkutil/PicturePng.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// Far beyond any picture, sound or package of the world; a larger file is not one.
constexpr std::size_t kMaxWorldFileBytes = 64u << 20;
// Limits a valid world file must meet: 32x32 cursors and treasures, at least 20 room pictures with
// item 4 as the 320x240 walls, and at least 10 special letters, of which those listed must carry
// text.
constexpr int kCursorSide = 32;
constexpr std::uint32_t kRoomPictures = 20;
constexpr std::size_t kRoomWallsPicture = 4;
constexpr int kRoomWidth = 320, kRoomHeight = 240;
constexpr int kTreasureSide = 32;
constexpr std::uint32_t kSpecialLetters = 10;
constexpr std::uint32_t kSpecialLettersAsked[] = {1, 2, 7, 8, 9, 10};

// Accepts only a whole decimal text within -1,000,000 to 100,000,000; "12a" and "1e3" fail.
std::optional<std::int64_t> Number(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < -1000000 || value > 100000000)
        return std::nullopt;
    return value;
}

// Number limited to non-negative values, so -1 is refused here but allowed where Number is used
// directly.
std::optional<std::uint32_t> Id(const std::string& text) {
    auto n = Number(text);
    if (!n || *n < 0)
        return std::nullopt;
    return static_cast<std::uint32_t>(*n);
}

// A name inside one folder, never a path out of it.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

bool IsLanguageCode(const std::string& code) {
    // Exactly three capital ASCII letters, such as "JPN".
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool ParseSize(const std::string& text, int& width, int& height) {
    // "320x240" gives 320 and 240; the separator is the first lowercase x, and each side must lie
    // within 1 to 4096.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto w = Id(text.substr(0, x)), h = Id(text.substr(x + 1));
    if (!w || !h || *w == 0 || *h == 0 || *w > 4096 || *h > 4096)
        return false;
    width = static_cast<int>(*w);
    height = static_cast<int>(*h);
    return true;
}

// Matches the first word and the word count; a line that fits no form, or a value out of range,
// yields nullopt, and ParseWorldList fails on it.
std::optional<WorldEntry> ParseEntry(const std::vector<std::string>& t) {
    WorldEntry e;
    const std::string& word = t[0];
    const std::size_t n = t.size();
    // picture ID with an optional WxH, cursor ID and sound ID; only a picture may carry a size.
    if ((word == "picture" && (n == 2 || n == 3)) || (word == "cursor" && n == 2) ||
        (word == "sound" && n == 2)) {
        e.kind = word == "picture"  ? WorldEntryKind::Picture
                 : word == "cursor" ? WorldEntryKind::Cursor
                                    : WorldEntryKind::Sound;
        auto id = Id(t[1]);
        if (!id || (n == 3 && !ParseSize(t[2], e.width, e.height)))
            return std::nullopt;
        e.id = *id;
        return e;
    }
    // pose FILE followed by any number of motions from 1 to 4, for which CheckPose requires
    // pieces.
    if (word == "pose" && n >= 2 && IsPlainName(t[1])) {
        e.kind = WorldEntryKind::Pose;
        e.file = t[1];
        for (std::size_t i = 2; i < n; ++i) {
            auto m = Id(t[i]);
            if (!m || *m < 1 || *m > 4)
                return std::nullopt;
            e.motions.push_back(*m);
        }
        return e;
    }
    if (word == "room" && n == 2 && IsPlainName(t[1])) {
        e.kind = WorldEntryKind::Room;
        e.file = t[1];
        return e;
    }
    // treasures FILE FIRST LAST, with FIRST not above LAST and the two at most 10000 apart.
    if (word == "treasures" && n == 4 && IsPlainName(t[1])) {
        e.kind = WorldEntryKind::Treasures;
        e.file = t[1];
        auto first = Id(t[2]), last = Id(t[3]);
        if (!first || !last || *first > *last || *last - *first > 10000)
            return std::nullopt;
        e.first = *first;
        e.last = *last;
        return e;
    }
    // letters LANG FILE special, or letters LANG FILE ordinary N, where N is at least 1 and is the
    // largest piece count allowed.
    if (word == "letters" && n >= 4 && IsLanguageCode(t[1]) && IsPlainName(t[2])) {
        e.kind = WorldEntryKind::Letters;
        e.lang = t[1];
        e.file = t[2];
        if (n == 4 && t[3] == "special") {
            e.special = true;
            return e;
        }
        auto span = n == 5 && t[3] == "ordinary" ? Id(t[4]) : std::nullopt;
        if (!span || *span == 0)
            return std::nullopt;
        e.span = *span;
        return e;
    }
    // snack, toy or guest with a number from -1 to 255, matched later against the shelves; "snack
    // 101+" and "guest path" select the special matches in OnShelf.
    if ((word == "snack" || word == "toy" || word == "guest") && n == 2) {
        e.kind = word == "snack" ? WorldEntryKind::Snack
                 : word == "toy" ? WorldEntryKind::Toy
                                 : WorldEntryKind::Guest;
        if (word == "snack" && t[1] == "101+") {
            e.value = kAnyFrom101;
            return e;
        }
        if (word == "guest" && t[1] == "path") {
            e.value = kGuestPath;
            return e;
        }
        auto v = Number(t[1]);
        if (!v || *v < -1 || *v > 255)
            return std::nullopt;
        e.value = *v;
        return e;
    }
    if (word == "language" && n == 2 && IsLanguageCode(t[1])) {
        e.kind = WorldEntryKind::Language;
        e.lang = t[1];
        return e;
    }
    return std::nullopt;
}

// Rejoins the words with single spaces, so an entry's text ignores how the line was spaced.
std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words)
        out += (out.empty() ? "" : " ") + w;
    return out;
}

// ---- the check ---------------------------------------------------------------------

Result<std::vector<std::uint8_t>> ReadFile(const fs::path& path) {
    std::error_code ec;
    // A path that is not a regular file reports "missing" rather than a read error.
    if (!fs::is_regular_file(path, ec))
        return Error{"missing", std::nullopt};
    return ReadWholeFile(path.string(), kMaxWorldFileBytes);
}

std::string SizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// Decodes every picture of a run; images and masks pair up (image i with mask i + n/2)
// and must be the same size.
Status CheckPictures(std::span<const std::uint8_t> file, const std::vector<PictureRef>& run) {
    // Example: a run of 6 gives half 3 and pairs picture 1 with picture 4; with an odd count, the
    // last picture is decoded but paired with nothing.
    const std::size_t half = run.size() / 2;
    std::vector<BmpPicture> pictures;
    for (std::size_t i = 0; i < run.size(); ++i) {
        auto bmp = ParseBmp(file.subspan(run[i].offset, run[i].size));
        if (!bmp)
            return Error{"picture " + std::to_string(i) + ": " + bmp.error().Describe(),
                         std::nullopt};
        pictures.push_back(std::move(*bmp));
    }
    for (std::size_t i = 0; i < half; ++i) {
        const auto& image = pictures[i];
        const auto& mask = pictures[i + half];
        if (image.width != mask.width || image.height != mask.height)
            return Error{"picture " + std::to_string(i) + ": image " +
                             SizeText(image.width, image.height) + " but mask " +
                             SizeText(mask.width, mask.height),
                         std::nullopt};
    }
    return Ok{};
}

Status CheckPicture(const fs::path& data, const WorldEntry& e) {
    const auto bytes = MK_TRY(ReadFile(data / "Pictures" / (std::to_string(e.id) + ".bmp")));
    const auto bmp = MK_TRY(ParseBmp(bytes));
    // A width of 0 skips the size check; a size given in the list is never 0, because ParseSize
    // rejects it.
    if (e.width != 0 && (bmp.width != e.width || bmp.height != e.height))
        return Error{
            "size " + SizeText(bmp.width, bmp.height) + ", wanted " + SizeText(e.width, e.height),
            std::nullopt};
    return Ok{};
}

// Cursors/hotspots.txt: "ID X Y" a line.
std::map<std::uint32_t, std::pair<int, int>> ReadHotspots(const fs::path& data) {
    // A missing or unreadable file leaves the map empty, and every cursor entry then fails for
    // lack of a hot spot.
    std::map<std::uint32_t, std::pair<int, int>> spots;
    auto bytes = ReadFile(data / "Cursors" / "hotspots.txt");
    if (!bytes)
        return spots;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string id, x, y, extra;
        // Lines without exactly three words are skipped, as are negative or non-numeric values; a
        // later line for the same id replaces an earlier one.
        if (!(words >> id >> x >> y) || (words >> extra))
            continue;
        auto i = Id(id), hx = Id(x), hy = Id(y);
        if (i && hx && hy)
            spots[*i] = {static_cast<int>(*hx), static_cast<int>(*hy)};
    }
    return spots;
}

Status CheckCursor(const fs::path& data, const WorldEntry& e,
                   const std::map<std::uint32_t, std::pair<int, int>>& spots) {
    const fs::path path = data / "Cursors" / (std::to_string(e.id) + ".png");
    // Read first, so a missing cursor reports "missing" before the PNG decoder runs.
    MK_TRY(ReadFile(path));
    const auto png = MK_TRY(ReadPng(path));
    if (png.width != kCursorSide || png.height != kCursorSide)
        return Error{"size " + SizeText(png.width, png.height) + ", wanted 32x32", std::nullopt};
    const auto spot = spots.find(e.id);
    if (spot == spots.end())
        return Error{"no hot spot in Cursors/hotspots.txt", std::nullopt};
    // Id already excludes negatives, so a hot spot is inside when both coordinates are below 32.
    if (spot->second.first >= kCursorSide || spot->second.second >= kCursorSide)
        return Error{"hot spot outside the cursor", std::nullopt};
    return Ok{};
}

Status CheckSound(const fs::path& data, const WorldEntry& e) {
    const auto bytes = MK_TRY(ReadFile(data / "Sounds" / (std::to_string(e.id) + ".wav")));
    const auto wave = MK_TRY(ParseWave(bytes));
    // Format 1 is PCM in a WAVE header; a file with no sample data fails as well.
    if (wave.format != 1 || wave.data.empty())
        return Error{"not a PCM recording with samples", std::nullopt};
    return Ok{};
}

Status CheckPose(const fs::path& data, const WorldEntry& e) {
    const auto bytes = MK_TRY(ReadFile(data / "Plug-in" / e.file));
    const auto pose = MK_TRY(ParsePoseFile(bytes));
    if (pose.pieces.empty())
        return Error{"no pieces", std::nullopt};
    for (std::size_t i = 0; i < pose.pieces.size(); ++i) {
        // Every piece's pictures must decode and pair in size before the motions are looked at.
        if (auto ok = CheckPictures(bytes, pose.pieces[i].pictures); !ok)
            return Error{"piece " + std::to_string(i) + ": " + ok.error().message, std::nullopt};
    }
    const PoseMotions motions = MotionsOf(pose.pieces);
    std::string lacking;
    for (std::uint32_t m : e.motions) {
        // Motion m sits at index m - 1, and ParseEntry keeps m within 1 to 4; asking for motions 1
        // and 3 with no piece for 3 gives "no piece for motion 3".
        if (!motions.piece[m - 1])
            lacking += " " + std::to_string(m);
    }
    if (!lacking.empty())
        return Error{"no piece for motion" + lacking, std::nullopt};
    return Ok{};
}

// A package of the .pac kinds, read as the program reads it.
Result<CpgAC> OpenPackage(const fs::path& path, PackageKind kind) {
    // Languages are empty here; the kind is checked from the header, so a package of the wrong
    // kind fails before its body is read.
    auto bytes = MK_TRY(ReadFile(path));
    CpgAC package;
    package.Load(std::move(bytes), path.string());
    MK_TRY(package.ReadHeader(PackageLanguages{}));
    if (package.Kind() != static_cast<std::uint32_t>(kind))
        return Error{"a package of kind " + std::to_string(package.Kind()) + ", wanted " +
                         std::to_string(static_cast<std::uint32_t>(kind)),
                     std::nullopt};
    MK_TRY(package.ReadBody());
    return package;
}

Status CheckRoom(const fs::path& data, const WorldEntry& e) {
    const auto room = MK_TRY(OpenPackage(data / "Rooms" / e.file, PackageKind::Room));
    const auto& items = room.RoomItems();
    if (items.size() < kRoomPictures)
        return Error{std::to_string(items.size()) + " pictures, wanted 20", std::nullopt};
    // All images first, then all masks, so CheckPictures pairs each item's image with its own
    // mask.
    std::vector<PictureRef> run;
    for (const auto& item : items)
        run.push_back(item.image);
    for (const auto& item : items)
        run.push_back(item.mask);
    MK_TRY(CheckPictures(room.Bytes(), run));
    // Item 4's image holds the walls and floor and must be exactly 320x240.
    const auto walls = MK_TRY(ParseBmp(room.Bytes().subspan(items[kRoomWallsPicture].image.offset,
                                                            items[kRoomWallsPicture].image.size)));
    if (walls.width != kRoomWidth || walls.height != kRoomHeight)
        return Error{"walls and floor " + SizeText(walls.width, walls.height) + ", wanted 320x240",
                     std::nullopt};
    return Ok{};
}

Status CheckTreasures(const fs::path& data, const WorldEntry& e) {
    const auto package = MK_TRY(OpenPackage(data / "Treasures" / e.file, PackageKind::Treasure));
    // A set of numbers, so a duplicate treasure counts once when the range is searched.
    std::set<std::uint32_t> numbers;
    std::vector<PictureRef> run;
    for (const auto& t : package.Treasures()) {
        numbers.insert(t.number);
        run.push_back(t.image);
    }
    for (const auto& t : package.Treasures())
        run.push_back(t.mask);
    MK_TRY(CheckPictures(package.Bytes(), run));
    for (const auto& t : package.Treasures()) {
        const auto image = MK_TRY(ParseBmp(package.Bytes().subspan(t.image.offset, t.image.size)));
        if (image.width != kTreasureSide || image.height != kTreasureSide)
            return Error{"treasure " + std::to_string(t.number) + " is " +
                             SizeText(image.width, image.height) + ", wanted 32x32",
                         std::nullopt};
    }
    std::string lacking;
    // Example: a range of 1 to 3 with only treasures 1 and 3 gives "no treasure 2".
    for (std::uint32_t n = e.first; n <= e.last; ++n) {
        if (!numbers.count(n))
            lacking += " " + std::to_string(n);
    }
    if (!lacking.empty())
        return Error{"no treasure" + lacking, std::nullopt};
    return Ok{};
}

Status CheckLetters(const fs::path& data, const WorldEntry& e) {
    const auto bytes = MK_TRY(ReadFile(data / "Letters" / e.lang / e.file));
    const auto package = MK_TRY(CpgSK::ParseStored(bytes));
    const std::size_t n = package.EntryCount();
    if (!e.special) {
        // An ordinary package needs 1 to span pieces; with span 30, both 0 and 31 fail.
        if (n == 0 || n > e.span)
            return Error{std::to_string(n) + " pieces, wanted 1 to " + std::to_string(e.span),
                         std::nullopt};
        return Ok{};
    }
    if (n < kSpecialLetters)
        return Error{std::to_string(n) + " entries, wanted 10", std::nullopt};
    // Special letters of a JPN package are read with interface language 1041 and all others with
    // 1033; each of letters 1, 2, 7, 8, 9 and 10 must have text.
    const int interfaceLang = e.lang == "JPN" ? 1041 : 1033;
    for (std::uint32_t k : kSpecialLettersAsked) {
        if (package.EntryText(k, interfaceLang).empty())
            return Error{"special letter " + std::to_string(k) + " is empty", std::nullopt};
    }
    return Ok{};
}

Status CheckLanguage(const fs::path& data, const WorldEntry& e) {
    // The language pack sits at DATA's top level, for example MK_JPN.mklang, and must load whole.
    const fs::path path = data / ("MK_" + e.lang + ".mklang");
    MK_TRY(ReadFile(path));
    MK_TRY(LanguagePack::LoadFile(path.string()));
    return Ok{};
}

// The packages of one folder with the given extension, each read by `read`; the
// unreadable ones become problems.
template <class T, class Read>
std::vector<T> ReadFolder(const fs::path& data, const std::string& folder,
                          const std::string& extension, Read read,
                          std::vector<WorldProblem>& problems) {
    std::vector<T> items;
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that is missing or cannot be listed gives no files and no problem; listing stops at
    // the first error.
    for (fs::directory_iterator it(data / folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            files.push_back(it->path());
    }
    // Sorting keeps the order of items and problems the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        auto item = read(path);
        if (item)
            items.push_back(std::move(*item));
        else
            problems.push_back({"file " + folder + "/" + path.filename().string(),
                                "unreadable: " + item.error().Describe()});
    }
    return items;
}

// What the shelf folders hold, for matching snack, toy and guest entries: each snack as read, only
// the behaviour type of each toy, and each guest as read.
struct Shelves {
    std::vector<COyatsu> snacks;
    std::vector<std::uint32_t> toyTypes;
    std::vector<ExtraGuest> guests;
};

Shelves ReadShelves(const fs::path& data, const std::vector<WorldEntry>& entries,
                    std::vector<WorldProblem>& problems) {
    // A folder is read only when the list has an entry of its kind, so a list without such entries
    // never touches it.
    auto wants = [&](WorldEntryKind kind) {
        return std::any_of(entries.begin(), entries.end(),
                           [kind](const WorldEntry& e) { return e.kind == kind; });
    };
    Shelves s;
    if (wants(WorldEntryKind::Snack)) {
        s.snacks = ReadFolder<COyatsu>(
            data, "Snacks", ".pac",
            [](const fs::path& p) -> Result<COyatsu> {
                const auto package = MK_TRY(OpenPackage(p, PackageKind::Snack));
                const COyatsu& snack = *package.Snack();
                // A snack's image and mask form a run of two, checked as one pair.
                MK_TRY(CheckPictures(package.Bytes(), {snack.image, snack.mask}));
                return snack;
            },
            problems);
    }
    if (wants(WorldEntryKind::Toy)) {
        s.toyTypes = ReadFolder<std::uint32_t>(
            data, "Toys", ".pty",
            [](const fs::path& p) -> Result<std::uint32_t> {
                const auto bytes = MK_TRY(ReadFile(p));
                const auto toy = MK_TRY(ParseToyFile(bytes));
                if (toy.pieces.empty())
                    return Error{"no animation", std::nullopt};
                for (const auto& piece : toy.pieces)
                    MK_TRY(CheckPictures(bytes, piece.pictures));
                return toy.body.behaviourType;
            },
            problems);
    }
    if (wants(WorldEntryKind::Guest)) {
        s.guests = ReadFolder<ExtraGuest>(
            data, "Extra Guest", ".pxr",
            [](const fs::path& p) -> Result<ExtraGuest> {
                const auto bytes = MK_TRY(ReadFile(p));
                auto guest = MK_TRY(ParseExtraGuest(bytes));
                if (guest.FrameCount() == 0)
                    return Error{"no pictures", std::nullopt};
                MK_TRY(CheckPictures(bytes, guest.pictures));
                return guest;
            },
            problems);
    }
    return s;
}

// A snack entry matches a snack's type, or for "101+" any type from 101 up; a toy entry matches a
// toy's behaviour type; a guest entry matches a guest class, or for "path" any guest that follows
// a non-empty path.
bool OnShelf(const Shelves& s, const WorldEntry& e) {
    switch (e.kind) {
        case WorldEntryKind::Snack:
            return std::any_of(s.snacks.begin(), s.snacks.end(), [&](const COyatsu& snack) {
                return e.value == kAnyFrom101 ? snack.type >= 101 : snack.type == e.value;
            });
        case WorldEntryKind::Toy:
            return std::any_of(s.toyTypes.begin(), s.toyTypes.end(),
                               [&](std::uint32_t type) { return type == e.value; });
        case WorldEntryKind::Guest:
            return std::any_of(s.guests.begin(), s.guests.end(), [&](const ExtraGuest& g) {
                return e.value == kGuestPath ? g.motionType == kMotionFollowsPath && !g.path.empty()
                                             : g.guestClass == e.value;
            });
        default:
            return false;
    }
}

}  // namespace

Result<std::vector<WorldEntry>> ParseWorldList(const std::string& text) {
    std::vector<WorldEntry> entries;
    std::istringstream in(text);
    std::string line;
    std::size_t number = 0;
    // number counts every line, blank and comment lines too, so an error names the line as it
    // appears in the file.
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;)
            tokens.push_back(w);
        // A line is a comment when its first word starts with #, so "# x" and "#x" both are; a #
        // later in a line is read as part of a word.
        if (tokens.empty() || tokens[0][0] == '#')
            continue;
        auto entry = ParseEntry(tokens);
        // The first unreadable line fails the whole list.
        if (!entry)
            return Error{"world list line " + std::to_string(number) + ": cannot read \"" +
                             Join(tokens) + "\"",
                         std::nullopt};
        entry->text = Join(tokens);
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::vector<WorldProblem> CheckWorld(const fs::path& data, const std::vector<WorldEntry>& entries) {
    std::vector<WorldProblem> problems, fileProblems;
    // The shelves and the hot spots are read once, before the entries, not once per entry.
    const Shelves shelves = ReadShelves(data, entries, fileProblems);
    const auto hotspots = ReadHotspots(data);
    for (const auto& e : entries) {
        Status status = Ok{};
        switch (e.kind) {
            case WorldEntryKind::Picture:
                status = CheckPicture(data, e);
                break;
            case WorldEntryKind::Cursor:
                status = CheckCursor(data, e, hotspots);
                break;
            case WorldEntryKind::Sound:
                status = CheckSound(data, e);
                break;
            case WorldEntryKind::Pose:
                status = CheckPose(data, e);
                break;
            case WorldEntryKind::Room:
                status = CheckRoom(data, e);
                break;
            case WorldEntryKind::Treasures:
                status = CheckTreasures(data, e);
                break;
            case WorldEntryKind::Letters:
                status = CheckLetters(data, e);
                break;
            case WorldEntryKind::Language:
                status = CheckLanguage(data, e);
                break;
            case WorldEntryKind::Snack:
            case WorldEntryKind::Toy:
            case WorldEntryKind::Guest:
                // Shelf kinds have no file of their own to read; they only need a match among what
                // ReadShelves found.
                if (!OnShelf(shelves, e))
                    status = Error{"missing", std::nullopt};
                break;
        }
        if (!status)
            problems.push_back({e.text, status.error().Describe()});
    }
    // Unreadable shelf files come after the entry problems, each named "file FOLDER/NAME".
    problems.insert(problems.end(), fileProblems.begin(), fileProblems.end());
    return problems;
}

}  // namespace mk::tool
