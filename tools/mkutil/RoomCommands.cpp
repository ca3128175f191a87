// "room render DATA OUT.png [--time HH:MM] [--mailer] [--snack FILE]
//  [--pose KIND POSE MOTION X Y]...": the room of a data folder's configuration drawn by
// the program's own room at that local time, written as a 320 x 240 PNG.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "room/Life.h"
#include "room/MovingEntity.h"
#include "room/Registry.h"
#include "room/Room.h"
#include "room/SnackPlate.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/DataRoom.h"
#include "tools/mkutil/ParseWhole.h"
#include "tools/mkutil/PicturePng.h"

namespace mk::tool {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: mkutil room render DATA OUT.png [--time HH:MM] [--mailer] [--snack FILE] "
    "[--pose KIND POSE MOTION X Y]...\n";

// Reports a failure on stderr and gives exit code 1; RunRoom uses 2 instead for a command line it
// cannot read.
int Fail(const std::string& text) {
    std::fprintf(stderr, "mkutil room: %s\n", text.c_str());
    return 1;
}

// One --pose option: the kind as a four-byte code, the pose number, the motion to select and the
// spot the sprite is moved to; ParseArgs overwrites every default.
struct PoseArg {
    std::int32_t kind = 0;
    int pose = 0;
    std::uint32_t motion = 1;
    int x = 0, y = 0;
};

struct RenderArgs {
    std::string data, out;
    // Noon is drawn when --time is absent.
    int hour = 12, minute = 0;
    bool mailer = false;
    std::string snack;
    std::vector<PoseArg> poses;
};

// Four letters, most significant first; shorter codes are padded with spaces ("CAT").
bool ParseKind(const std::string& text, std::int32_t& kind) {
    if (text.empty() || text.size() > 4)
        return false;
    std::string padded = text;
    padded.resize(4, ' ');
    // Example: "CAT" is padded to "CAT " and packs its bytes 0x43, 0x41, 0x54, 0x20 into
    // 0x43415420.
    std::uint32_t code = 0;
    for (unsigned char c : padded)
        code = (code << 8) | c;
    kind = static_cast<std::int32_t>(code);
    return true;
}

bool ParseTime(const std::string& text, int& hour, int& minute) {
    // Both sides must parse and fall within 0 to 23 and 0 to 59, so "7:05" gives 7 and 5, while
    // "24:00" or a text without a colon fails.
    const auto colon = text.find(':');
    return colon != std::string::npos && ParseWhole(text.substr(0, colon), hour) &&
           ParseWhole(text.substr(colon + 1), minute) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60;
}

std::optional<RenderArgs> ParseArgs(const Args& args) {
    if (args.size() < 3 || args[0] != "render")
        return std::nullopt;
    RenderArgs r;
    r.data = args[1];
    r.out = args[2];
    for (std::size_t i = 3; i < args.size(); ++i) {
        const std::string& a = args[i];
        // left counts the words after this one; an option short of its values falls to the final
        // else and rejects the whole command line, so a trailing "--time" is a usage error.
        const std::size_t left = args.size() - i - 1;
        if (a == "--time" && left >= 1) {
            if (!ParseTime(args[++i], r.hour, r.minute))
                return std::nullopt;
        } else if (a == "--mailer") {
            r.mailer = true;
        } else if (a == "--snack" && left >= 1) {
            r.snack = args[++i];
        } else if (a == "--pose" && left >= 5) {
            PoseArg p;
            if (!ParseKind(args[i + 1], p.kind) || !ParseWhole(args[i + 2], p.pose) ||
                !ParseWhole(args[i + 3], p.motion) || !ParseWhole(args[i + 4], p.x) ||
                !ParseWhole(args[i + 5], p.y))
                return std::nullopt;
            r.poses.push_back(p);
            // Skips the five values just read; the loop's ++i then moves past the last of them.
            i += 5;
        } else {
            return std::nullopt;
        }
    }
    return r;
}

// Adds nothing to RoomHost; it only serves as the host handed to OpenDataRoom.
class NoSound : public RoomHost {};

int Render(const GlobalOptions& options, const RenderArgs& a) {
    NoSound host;
    auto opened = OpenDataRoom(a.data, options, host, a.hour, a.minute);
    if (!opened)
        return Fail(opened.error().Describe());
    DataRoom& d = **opened;
    const PackageLanguages& languages = d.languages;
    const UPlugin& registry = d.registry;
    CRoom& room = *d.room;
    // Set before the snack and the poses are placed, and before the single Tick below.
    if (a.mailer)
        room.MailerStarted();

    // The plate is built on the room even without --snack; a snack file must open, read its header
    // with the data folder's languages, read its body and be placed, and each failure names the
    // file.
    SnackPlate plate(room);
    if (!a.snack.empty()) {
        CpgAC snack;
        if (auto read = snack.Open(a.snack); !read)
            return Fail(a.snack + ": " + read.error().Describe());
        if (auto h = snack.ReadHeader(languages); !h)
            return Fail(a.snack + ": " + h.error().Describe());
        if (auto body = snack.ReadBody(); !body)
            return Fail(a.snack + ": " + body.error().Describe());
        if (auto placed = plate.Place(snack); !placed)
            return Fail(a.snack + ": " + placed.error().Describe());
    }

    // The room only receives raw pointers through SetEntity, so this vector keeps each entity
    // alive until the picture is taken.
    std::vector<std::unique_ptr<CMovingEntity>> entities;
    for (std::size_t i = 0; i < a.poses.size(); ++i) {
        const PoseArg& p = a.poses[i];
        const std::string path = registry.PoseFile(p.kind, p.pose);
        if (path.empty())
            return Fail("no pose file " + PoseFileName(p.kind, p.pose) + " in the data folder");
        // The first pose stands as the pet and the second as the guest; each later one is keyed
        // 530 + i, so the third pose gets 532.
        const std::int32_t key = i == 0   ? room_key::kPet
                                 : i == 1 ? room_key::kGuest
                                          : 530 + static_cast<std::int32_t>(i);
        auto& sprite = room.AddSprite(std::make_unique<CSprite>(key), true);
        // Every posed sprite gets the pet footprint, whatever its kind.
        sprite.SetFootprint(kPetFootprint);
        auto entity = std::make_unique<CMovingEntity>(room, sprite);
        if (auto loaded = entity->LoadPose(path, true); !loaded)
            return Fail(path + ": " + loaded.error().Describe());
        // The motion is selected and then rewound before the sprite is moved to X, Y.
        entity->SelectMotion(p.motion, false);
        entity->Rewind();
        sprite.MoveTo(p.x, p.y);
        room.SetEntity(key, entity.get());
        entities.push_back(std::move(entity));
    }

    // A single Tick after every placement; the back buffer is then converted to RGBA and written
    // out as the PNG.
    room.Tick();
    const RgbaPicture png = RgbaOfRoom(room.BackBuffer());
    if (auto written = WritePng(a.out, png); !written)
        return Fail(a.out + ": " + written.error().Describe());
    return 0;
}

}  // namespace

int RunRoom(const GlobalOptions& options, const Args& args) {
    const auto parsed = ParseArgs(args);
    if (!parsed) {
        std::fputs(kUsage, stderr);
        // Exit code 2, after the usage text, marks a command line that could not be read.
        return 2;
    }
    return Render(options, *parsed);
}

}  // namespace mk::tool
