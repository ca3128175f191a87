/*
 * Renders a data folder's pictures onto one RGBA contact sheet. PoseRows, RoomRows and ThingRows
 * read pose files, room, snack and treasure packages, toy and extra guest files and program
 * bitmaps. Each image-and-mask pair becomes an RgbaPicture tile, and tiles are grouped into
 * labelled rows. Place wraps each row's tiles past kWrapWidth, and Lay sizes the whole sheet, then
 * draws labels in a built-in 3 x 5 font and blits tiles over a pale backing. Unreadable input is
 * skipped or becomes a labelled empty row rather than a failure, and ScalePicture enlarges a
 * finished sheet by repeating pixels.
 */
#include "tools/mkutil/WorldSheet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <vector>

#include "base/FileIO.h"
#include "room/Bmp.h"
#include "room/ExtraGuest.h"
#include "room/PackageFile.h"
#include "room/PoseFile.h"
#include "room/Registry.h"
#include "room/ToyFile.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

// Cap passed to ReadWholeFile for every file read here, 64 MiB; larger files read as missing.
constexpr std::size_t kMaxSheetFileBytes = 64u << 20;
constexpr int kGap = 4;          // between tiles and rows
constexpr int kLabelHeight = 9;  // a row's label above its tiles
// Lay refuses a sheet wider or taller than this, and its error text repeats the number, so change
// both together.
constexpr int kMaxSheetSide = 16384;
// Wide enough for a room by day and by night side by side.
constexpr int kWrapWidth = 660;
// Size of each composed room tile; layer pixels outside it are clipped by Put.
constexpr int kRoomWidth = 320, kRoomHeight = 240;
// PoseRows tries pose numbers 1 through this for one kind, skipping those with no file.
constexpr int kPosesPerKind = 31;
// The room's screen position: stored x values count from the main window, plus one.
constexpr int kRoomOffsetX = 65;
// Room pictures drawn for each time of day, back to front: the outside, the window view,
// the walls and floor, then the closed door, the empty bed, the closed treasure box, the
// table, the mailbox and the wash tub.
constexpr std::array<std::size_t, 9> kDayLayers = {3, 0, 4, 5, 8, 10, 12, 13, 15};
// Differs from kDayLayers only in the first two layers. ComposeRoom skips any index past the
// room's item count.
constexpr std::array<std::size_t, 9> kNightLayers = {19, 1, 4, 5, 8, 10, 12, 13, 15};

// A row with no tiles still takes a label line in Lay, which is how "unreadable" entries show up.
struct Row {
    std::string label;
    std::vector<RgbaPicture> tiles;
};

// ---- a 3 x 5 pixel font for the labels ----------------------------------------------

// Five rows of three bits, the top row first, leftmost pixel the highest bit.
std::array<std::uint8_t, 5> Glyph(char c) {
    // Looked up by a linear scan; only capitals, digits and a few marks are present.
    static constexpr struct {
        char c;
        std::array<std::uint8_t, 5> rows;
    } kGlyphs[] = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
        {'3', {7, 1, 3, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
        {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}},
        {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
        {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
        {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
        {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}},
        {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
        {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}},
        {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
        {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}},
        {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
        {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}},
        {'/', {1, 1, 2, 4, 4}}, {':', {0, 2, 0, 2, 0}},
    };
    // Lower case is folded to capitals because the table holds only capitals.
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    for (const auto& g : kGlyphs) {
        if (g.c == c)
            return g.rows;
    }
    // Any other character, such as a space, draws nothing but still advances the pen in DrawText.
    return {0, 0, 0, 0, 0};
}

// Clips silently, so callers may draw partly off the canvas. The four bytes overwrite the pixel
// with no blending.
void Put(RgbaPicture& canvas, int x, int y, std::array<std::uint8_t, 4> colour) {
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height)
        return;
    // Byte offset of pixel (x, y); e.g. on a 320-wide canvas (2, 1) is at (1 * 320 + 2) * 4 =
    // 1288.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width) +
                            static_cast<std::size_t>(x)) *
                           4;
    std::memcpy(&canvas.rgba[at], colour.data(), 4);
}

void DrawText(RgbaPicture& canvas, int x, int y, const std::string& text) {
    constexpr std::array<std::uint8_t, 4> kInk = {60, 52, 70, 255};
    for (char c : text) {
        const auto rows = Glyph(c);
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b)
                if (rows[static_cast<std::size_t>(r)] & (4 >> b))
                    Put(canvas, x + b, y + r, kInk);
        // Three pixel columns plus one of spacing; TextWidth must use the same advance.
        x += 4;
    }
}

// Includes the trailing spacing column, so "ab" is 8 pixels wide.
int TextWidth(const std::string& text) {
    return static_cast<int>(text.size()) * 4;
}

// Draws `picture` over the canvas at (x, y), where the picture is opaque.
void Blit(RgbaPicture& canvas, const RgbaPicture& picture, int x, int y) {
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const std::size_t at =
                (static_cast<std::size_t>(py) * static_cast<std::size_t>(picture.width) +
                 static_cast<std::size_t>(px)) *
                4;
            // Alpha of 128 or more is drawn fully opaque and anything lower is skipped, so soft
            // edges become hard.
            if (picture.rgba[at + 3] >= 128)
                Put(canvas, x + px, y + py,
                    {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], 255});
        }
    }
}

RgbaPicture Blank(int width, int height, std::array<std::uint8_t, 4> colour) {
    RgbaPicture p;
    p.width = width;
    p.height = height;
    p.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < p.rgba.size(); i += 4)
        std::memcpy(&p.rgba[i], colour.data(), 4);
    return p;
}

// ---- reading pictures -----------------------------------------------------------------

std::vector<std::uint8_t> Slice(std::span<const std::uint8_t> file, PictureRef ref) {
    return SliceOf(file, ref);
}

// A picture without a mask: opaque everywhere.
std::optional<RgbaPicture> Opaque(std::span<const std::uint8_t> bmpFile) {
    // A palette index beyond the palette leaves that pixel black, as Blank set it.
    auto bmp = ParseBmp(bmpFile);
    if (!bmp)
        return std::nullopt;
    RgbaPicture p = Blank(bmp->width, bmp->height, {0, 0, 0, 255});
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t index = bmp->At(x, y);
            if (index < bmp->palette.size()) {
                const BmpColour& c = bmp->palette[index];
                Put(p, x, y, {c.r, c.g, c.b, 255});
            }
        }
    }
    return p;
}

std::optional<RgbaPicture> Pair(std::span<const std::uint8_t> file, PictureRef image,
                                PictureRef mask) {
    // Combines image and mask. If that fails, the image alone is shown opaque, so nullopt comes
    // only when the image itself is not a readable BMP.
    auto rgba = RgbaFromPair(PicturePair{Slice(file, image), Slice(file, mask)});
    if (rgba)
        return std::move(*rgba);
    return Opaque(Slice(file, image));
}

// The frames of a run of images then their masks, appended to a row.
void AppendFrames(std::vector<RgbaPicture>& tiles, std::span<const std::uint8_t> file,
                  const std::vector<PictureRef>& run) {
    // The run holds N images then their N masks, so frame f pairs run[f] with run[f + N]. A run of
    // 6 gives pairs 0/3, 1/4 and 2/5, and an odd last reference is ignored. Frames that fail are
    // dropped, so a row can hold fewer tiles than frames.
    const std::size_t frames = run.size() / 2;
    for (std::size_t f = 0; f < frames; ++f) {
        if (auto p = Pair(file, run[f], run[f + frames]))
            tiles.push_back(std::move(*p));
    }
}

std::optional<std::vector<std::uint8_t>> Read(const fs::path& path) {
    std::error_code ec;
    // The error-code overload keeps a missing or non-regular path from throwing; it simply reads
    // as absent.
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    // A file over kMaxSheetFileBytes or a failed read also gives nullopt.
    auto bytes = ReadWholeFile(path.string(), kMaxSheetFileBytes);
    if (!bytes)
        return std::nullopt;
    return std::move(*bytes);
}

// Program picture `id` with its mask `maskId` (0: none).
std::optional<RgbaPicture> ProgramPicture(const fs::path& data, int id, int maskId) {
    auto image = Read(data / "Pictures" / (std::to_string(id) + ".bmp"));
    if (!image)
        return std::nullopt;
    // A mask id of 0 means no mask. A missing mask, or one that does not combine with the image,
    // falls back to the image shown opaque.
    if (maskId != 0) {
        if (auto mask = Read(data / "Pictures" / (std::to_string(maskId) + ".bmp"))) {
            if (auto rgba = RgbaFromPair(PicturePair{*image, *mask}))
                return std::move(*rgba);
        }
    }
    return Opaque(*image);
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Stops quietly at the first error, so a missing folder gives an empty list. The extension
    // test includes the dot and is case-sensitive.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            files.push_back(it->path());
    }
    // Sorted because directory order is unspecified, keeping tile order the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

// Load, ReadHeader, the kind check and ReadBody run in that order. Any failure, or a package of
// another kind, gives nullopt.
std::optional<CpgAC> Package(const fs::path& path, PackageKind kind) {
    auto bytes = Read(path);
    if (!bytes)
        return std::nullopt;
    CpgAC package;
    package.Load(std::move(*bytes), path.string());
    if (!package.ReadHeader(PackageLanguages{}) ||
        package.Kind() != static_cast<std::uint32_t>(kind) || !package.ReadBody())
        return std::nullopt;
    return package;
}

// ---- the sheets -----------------------------------------------------------------------

std::int32_t KindCode(const std::string& letters) {
    // Takes the first four characters, pads with spaces and packs them big-endian: "ab" becomes
    // 'a', 'b', ' ', ' ', giving 0x61622020.
    std::string padded = letters.substr(0, 4);
    padded.resize(4, ' ');
    std::uint32_t code = 0;
    for (char c : padded)
        code = code << 8 | static_cast<std::uint8_t>(c);
    return static_cast<std::int32_t>(code);
}

std::vector<Row> PoseRows(const fs::path& data, const std::string& kind) {
    std::vector<Row> rows;
    const std::int32_t code = KindCode(kind);
    for (int pose = 1; pose <= kPosesPerKind; ++pose) {
        const std::string name = PoseFileName(code, pose);
        auto bytes = Read(data / "Plug-in" / name);
        // A missing pose file is skipped silently, but one that exists and fails to parse becomes
        // an empty row labelled unreadable.
        if (!bytes)
            continue;
        auto file = ParsePoseFile(*bytes);
        if (!file) {
            rows.push_back({name + " unreadable", {}});
            continue;
        }
        for (const auto& piece : file->pieces) {
            // One row per piece, labelled with the file name and the piece's motion number.
            Row row{name + " motion " + std::to_string(piece.motion), {}};
            AppendFrames(row.tiles, *bytes, piece.pictures);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

RgbaPicture ComposeRoom(const CpgAC& room, std::span<const std::size_t> layers) {
    // Starts black; layers are drawn in list order, so later ones cover earlier ones.
    RgbaPicture canvas = Blank(kRoomWidth, kRoomHeight, {0, 0, 0, 255});
    const auto& items = room.RoomItems();
    for (std::size_t index : layers) {
        if (index >= items.size())
            continue;
        // Stored x is shifted by kRoomOffsetX, so an item stored at x 65 lands at column 0.
        if (auto p = Pair(room.Bytes(), items[index].image, items[index].mask))
            Blit(canvas, *p, items[index].x - kRoomOffsetX, items[index].y);
    }
    return canvas;
}

std::vector<Row> RoomRows(const fs::path& data) {
    std::vector<Row> rows;
    for (const auto& path : FilesIn(data / "Rooms", ".pac")) {
        auto room = Package(path, PackageKind::Room);
        if (!room) {
            rows.push_back({path.filename().string() + " unreadable", {}});
            continue;
        }
        // Day then night. At 320 pixels each, the line is 4 + 320 + 4 + 320 + 4 = 652, which is
        // within kWrapWidth, so the two share one line.
        rows.push_back({path.filename().string() + " day / night",
                        {ComposeRoom(*room, kDayLayers), ComposeRoom(*room, kNightLayers)}});
    }
    return rows;
}

Row ProgramPictureRow(const fs::path& data, const std::string& label,
                      const std::vector<std::pair<int, int>>& ids) {
    Row row{label, {}};
    for (const auto& [id, mask] : ids) {
        if (auto p = ProgramPicture(data, id, mask))
            row.tiles.push_back(std::move(*p));
    }
    return row;
}

std::vector<Row> ThingRows(const fs::path& data) {
    std::vector<Row> rows;
    Row snacks{"snacks", {}};
    for (const auto& path : FilesIn(data / "Snacks", ".pac")) {
        if (auto snack = Package(path, PackageKind::Snack)) {
            // Every readable snack package adds one tile to the single snacks row.
            if (auto p = Pair(snack->Bytes(), snack->Snack()->image, snack->Snack()->mask))
                snacks.tiles.push_back(std::move(*p));
        }
    }
    rows.push_back(std::move(snacks));
    // Each treasure package gets its own row, and an unreadable package is skipped without a row.
    for (const auto& path : FilesIn(data / "Treasures", ".pac")) {
        auto package = Package(path, PackageKind::Treasure);
        if (!package)
            continue;
        Row row{"treasures " + path.filename().string(), {}};
        for (const auto& t : package->Treasures()) {
            if (auto p = Pair(package->Bytes(), t.image, t.mask))
                row.tiles.push_back(std::move(*p));
        }
        rows.push_back(std::move(row));
    }
    Row toys{"toys", {}};
    // Frames from every piece of every toy file go into the one toys row.
    for (const auto& path : FilesIn(data / "Toys", ".pty")) {
        if (auto bytes = Read(path)) {
            if (auto toy = ParseToyFile(*bytes))
                for (const auto& piece : toy->pieces)
                    AppendFrames(toys.tiles, *bytes, piece.pictures);
        }
    }
    rows.push_back(std::move(toys));
    Row guests{"extra guests", {}};
    for (const auto& path : FilesIn(data / "Extra Guest", ".pxr")) {
        if (auto bytes = Read(path)) {
            if (auto guest = ParseExtraGuest(*bytes))
                AppendFrames(guests.tiles, *bytes, guest->pictures);
        }
    }
    rows.push_back(std::move(guests));

    // Program pictures: flowers 701-735 (masks 40 on), comic symbols 401-412 (masks 12
    // on) and 425-426 (masks 427-428), droppings 201-205 (masks 5 on) and 211-214 (masks
    // 4 on).
    std::vector<std::pair<int, int>> flowers, symbols, droppings;
    // Mask ids are offsets from the picture id; e.g. flower 701 uses mask 741.
    for (int id = 701; id <= 735; ++id)
        flowers.push_back({id, id + 40});
    for (int id = 401; id <= 412; ++id)
        symbols.push_back({id, id + 12});
    symbols.push_back({425, 427});
    symbols.push_back({426, 428});
    for (int id = 201; id <= 205; ++id)
        droppings.push_back({id, id + 5});
    for (int id = 211; id <= 214; ++id)
        droppings.push_back({id, id + 4});
    rows.push_back(ProgramPictureRow(data, "flowers", flowers));
    rows.push_back(ProgramPictureRow(data, "comic symbols", symbols));
    rows.push_back(ProgramPictureRow(data, "droppings", droppings));
    return rows;
}

// Where each tile of a row goes: left to right, wrapping to a new line past kWrapWidth.
struct Placed {
    // Relative to the row's tile area; Lay adds the label height and the running y.
    std::vector<std::pair<int, int>> at;  // top left of each tile, from the row's top left
    int width = 0, height = 0;
};

Placed Place(const Row& row) {
    Placed p;
    // x starts at kGap, which gives the left margin.
    int x = kGap, y = 0, lineHeight = 0;
    for (const auto& t : row.tiles) {
        // Wraps only when the tile is not first on its line. A tile wider than kWrapWidth
        // therefore sits alone on its own line instead of wrapping forever.
        if (x > kGap && x + t.width + kGap > kWrapWidth) {
            x = kGap;
            y += lineHeight + kGap;
            lineHeight = 0;
        }
        p.at.push_back({x, y});
        x += t.width + kGap;
        lineHeight = std::max(lineHeight, t.height);
        // Width includes the trailing gap because x has already advanced past the tile.
        p.width = std::max(p.width, x);
    }
    // Height excludes any trailing gap; a row with no tiles has height 0.
    p.height = y + lineHeight;
    return p;
}

// Rows one under the other, each a label over its tiles.
Result<RgbaPicture> Lay(const std::vector<Row>& rows) {
    int width = 0, height = kGap;
    bool any = false;
    std::vector<Placed> placed;
    for (const auto& row : rows) {
        placed.push_back(Place(row));
        any = any || !row.tiles.empty();
        // A row's width is the larger of its tiles' extent and its label plus a margin on both
        // sides.
        width = std::max({width, placed.back().width, TextWidth(row.label) + 2 * kGap});
        // Each row adds its label band, its tiles and a gap. The limit is checked after every row
        // so that a huge sheet fails before anything is allocated.
        height += kLabelHeight + placed.back().height + kGap;
        if (width > kMaxSheetSide || height > kMaxSheetSide)
            return Error{"the sheet would be larger than 16384 pixels", std::nullopt};
    }
    // Fails when every row is empty, even though labels would exist.
    if (!any)
        return Error{"nothing to show", std::nullopt};
    RgbaPicture sheet = Blank(width, height, {236, 232, 224, 255});
    int y = kGap;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Drawn one pixel down, so the five-pixel glyphs sit inside the nine-pixel label band.
        DrawText(sheet, kGap, y + 1, rows[r].label);
        y += kLabelHeight;
        for (std::size_t i = 0; i < rows[r].tiles.size(); ++i) {
            const RgbaPicture& t = rows[r].tiles[i];
            const auto [x, dy] = placed[r].at[i];
            // A pale backing shows each picture's extent and its transparent parts.
            Blit(sheet, Blank(t.width, t.height, {250, 250, 246, 255}), x, y + dy);
            Blit(sheet, t, x, y + dy);
        }
        y += placed[r].height + kGap;
    }
    return sheet;
}

}  // namespace

// kind is used only by the pose sheet; the other sheets ignore it.
Result<RgbaPicture> RenderWorldSheet(const fs::path& data, SheetKind sheet,
                                     const std::string& kind) {
    switch (sheet) {
        case SheetKind::Poses:
            return Lay(PoseRows(data, kind));
        case SheetKind::Rooms:
            return Lay(RoomRows(data));
        case SheetKind::Things:
            return Lay(ThingRows(data));
        // Room rows come first, then thing rows, laid as one sheet, so the size limit applies to
        // the combined sheet.
        case SheetKind::Overview: {
            auto rows = RoomRows(data);
            for (auto& row : ThingRows(data))
                rows.push_back(std::move(row));
            return Lay(rows);
        }
    }
    // Reached only for a SheetKind value not handled by the switch.
    return Error{"unknown sheet", std::nullopt};
}

RgbaPicture ScalePicture(const RgbaPicture& picture, int scale) {
    // A scale of 1 or less returns the picture unchanged.
    if (scale <= 1)
        return picture;
    // Nearest-neighbour enlargement: each source pixel becomes a scale x scale block. At scale 3,
    // output (7, 4) reads source (2, 1).
    RgbaPicture out = Blank(picture.width * scale, picture.height * scale, {0, 0, 0, 0});
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const std::size_t from =
                (static_cast<std::size_t>(y / scale) * static_cast<std::size_t>(picture.width) +
                 static_cast<std::size_t>(x / scale)) *
                4;
            std::memcpy(
                &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                           static_cast<std::size_t>(x)) *
                          4],
                &picture.rgba[from], 4);
        }
    }
    return out;
}

}  // namespace mk::tool
