// The room's tick: nothing changed (it must cost next to nothing), and one entity walking
// round the table (a frame every 100 ms, a pixel a tick). Counters give the pixels handed
// to the screen per tick. Runs on the fixture room, or on the room package given as the
// first argument after the benchmark flags.
#include <benchmark/benchmark.h>

#include "room/Room.h"
#include "tests/bench/RoomWalk.h"
#include "tests/room/RoomFixtures.h"

namespace mk {
namespace {

class CountingHost : public RoomHost {
  public:
    void Present(const RasterImage&, const RoomRect& area) override {
        pixels +=
            static_cast<std::uint64_t>(area.Width()) * static_cast<std::uint64_t>(area.Height());
    }
    std::uint64_t pixels = 0;
};

std::string g_package;

struct Scene {
    SimulatedClock clock;
    test::MemoryPictures pictures;
    CountingHost host;
    CRoom room{clock, pictures, host};
    std::vector<std::uint8_t> frames[2] = {test::SolidImage(32, 48, {200, 40, 40}),
                                           test::SolidImage(32, 48, {40, 200, 40})};
    std::vector<std::uint8_t> mask = test::HoleMask(32, 48, {0, 0, 6, 48});

    Scene() {
        const Status loaded = g_package.empty()
                                  ? room.LoadRoomPackageBytes(test::FixtureRoomPackage(), {})
                                  : room.LoadRoomPackage(g_package, {});
        if (!loaded.ok())
            std::abort();
        room.Tick();
        host.pixels = 0;
    }
};

void BM_IdleTick(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.clock.Advance(10);
        scene.room.Tick();
    }
    state.counters["pixels/tick"] = benchmark::Counter(static_cast<double>(scene.host.pixels),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleTick);

void BM_WalkingTick(benchmark::State& state) {
    Scene scene;
    auto& pet = static_cast<CSprite&>(scene.room.AddLivingSprite(room_key::kPet, 110, 90));
    pet.SetFootprint({8, 44, 24, 48});
    std::uint64_t step = 0;
    for (auto _ : state) {
        scene.clock.Advance(10);
        ++step;
        if (step % 10 == 0) {
            const auto& frame = scene.frames[(step / 10) % 2];
            pet.SetPicture(frame, scene.mask);
        }
        const RoomPoint p = bench::WalkPosition(step);
        pet.MoveTo(p.x, p.y);
        scene.room.Tick();
    }
    state.counters["pixels/tick"] = benchmark::Counter(static_cast<double>(scene.host.pixels),
                                                       benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WalkingTick);

}  // namespace
}  // namespace mk

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc > 1)
        mk::g_package = argv[1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
