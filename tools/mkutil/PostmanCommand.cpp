// "postman DATA OUT_DIR": the postman's walk through the room of DATA on the simulated
// clock. Every room redraw that changed pixels is written as OUT_DIR/frame-NNNN.png, and
// OUT_DIR/events.json lists every step: its time, the postman's x, pose, motion, the
// sound it played (0 for none) and the picture written after it (null when nothing
// changed).
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/FileIO.h"
#include "room/PostmanWalk.h"
#include "tools/mkutil/Commands.h"
#include "tools/mkutil/DataRoom.h"

namespace mk::tool {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kRoomTickMs = 10;
// The walk takes 41 steps with the built-in poses; a pose file whose hand-over never
// reaches its last frame cannot hold the tool for ever.
constexpr int kMaxSteps = 2000;

int Fail(const std::string& text) {
    std::fprintf(stderr, "mkutil postman: %s\n", text.c_str());
    return 1;
}

class SoundRecorder : public PostmanHost {
  public:
    void PlaySound(int id) override { sound = id; }
    int sound = 0;
};

// Writes a frame when the back buffer differs from the last one written.
class FrameWriter {
  public:
    explicit FrameWriter(fs::path folder) : m_folder(std::move(folder)) {}
    Result<std::optional<std::string>> Write(const RasterImage& back) {
        const auto pixels = back.Pixels();
        if (std::equal(pixels.begin(), pixels.end(), m_last.begin(), m_last.end()))
            return std::optional<std::string>{};
        m_last.assign(pixels.begin(), pixels.end());
        char name[32];
        std::snprintf(name, sizeof name, "frame-%04d.png", m_count++);
        MK_TRY(WritePng(m_folder / name, RgbaOfRoom(back)));
        return std::optional<std::string>{name};
    }

  private:
    fs::path m_folder;
    std::vector<std::uint32_t> m_last;
    int m_count = 0;
};

}  // namespace

int RunPostman(const GlobalOptions& options, const Args& args) {
    if (args.size() != 2) {
        std::fputs("usage: mkutil postman DATA OUT_DIR\n", stderr);
        return 2;
    }
    const fs::path out = args[1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return Fail(out.string() + ": " + ec.message());

    RoomHost quiet;
    auto opened = OpenDataRoom(args[0], options, quiet, 12, 0);
    if (!opened)
        return Fail(opened.error().Describe());
    DataRoom& d = **opened;
    CRoom& room = *d.room;
    FrameWriter frames(out);
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    const std::uint32_t start = d.clock.Ticks();

    room.Tick();
    if (auto first = frames.Write(room.BackBuffer()); !first)
        return Fail(first.error().Describe());
    {
        SoundRecorder host;
        PostmanWalk walk(room, &d.registry, host);
        bool more = true;
        for (int step = 0; more && step < kMaxSteps; ++step) {
            for (std::uint32_t t = 0; t < kPostmanStepMs; t += kRoomTickMs) {
                d.clock.Advance(kRoomTickMs);
                room.Tick();
            }
            host.sound = 0;
            more = walk.Step();
            room.Tick();
            auto frame = frames.Write(room.BackBuffer());
            if (!frame)
                return Fail(frame.error().Describe());
            nlohmann::ordered_json e = {{"time", d.clock.Ticks() - start},
                                        {"x", walk.X()},
                                        {"pose", walk.Pose()},
                                        {"motion", walk.Motion()},
                                        {"sound", host.sound}};
            e["frame"] = *frame ? nlohmann::ordered_json(**frame) : nlohmann::ordered_json(nullptr);
            events.push_back(std::move(e));
        }
        if (more)
            return Fail("the walk did not end");
    }
    const std::string text = events.dump(1) + "\n";
    const auto written = WriteFileAtomically(
        (out / "events.json").string(),
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written)
        return Fail(written.error().Describe());
    return 0;
}

}  // namespace mk::tool
