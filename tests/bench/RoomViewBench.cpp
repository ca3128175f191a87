// The room in a window on a real display, as the program shows it: the room panel with its
// view, ticked every 10 ms by a timer, either idle or with one entity walking round the
// table. Prints the process's CPU time as a share of one core and the pixels copied to
// the screen per second. Run by room_cpu.sh under Xvfb.
//
//   bench_room_view ROOM.pac PROGRAM_FOLDER idle|walk SECONDS
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>

#include "tests/bench/RoomWalk.h"
#include "tests/room/RoomFixtures.h"
#include "ui/main/RoomPanel.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_room_view ROOM.pac PROGRAM_FOLDER idle|walk SECONDS\n");
        return 2;
    }
    const std::string mode = argv[3];
    const int seconds = std::atoi(argv[4]);
    QWidget window;
    window.setFixedSize(384, 260);
    mk::RoomPanel panel(&window, 64, 0, argv[2]);
    mk::CRoom& room = panel.Room();
    if (!room.LoadRoomPackage(argv[1], {}).ok()) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    window.show();
    room.Tick();

    const std::vector<std::uint8_t> frames[2] = {mk::test::SolidImage(32, 48, {200, 40, 40}),
                                                 mk::test::SolidImage(32, 48, {40, 200, 40})};
    const std::vector<std::uint8_t> mask = mk::test::HoleMask(32, 48, {0, 0, 6, 48});
    mk::CSprite* pet = nullptr;
    if (mode == "walk") {
        pet = &static_cast<mk::CSprite&>(room.AddLivingSprite(mk::room_key::kPet, 110, 90));
        pet->SetFootprint({8, 44, 24, 48});
    }

    // Settle first: the first seconds of a window are not what a day of it costs.
    QApplication::processEvents();
    const std::uint64_t pixels0 = panel.View().PixelsCopied();
    const double cpu0 = CpuSeconds();
    QElapsedTimer wall;
    wall.start();
    std::uint64_t step = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (pet) {
            ++step;
            if (step % 10 == 0)
                pet->SetPicture(frames[(step / 10) % 2], mask);
            const mk::RoomPoint p = mk::bench::WalkPosition(step);
            pet->MoveTo(p.x, p.y);
        }
        room.Tick();
    });
    tick.start(10);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    QApplication::exec();

    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    const double cpu = CpuSeconds() - cpu0;
    const double pixels = static_cast<double>(panel.View().PixelsCopied() - pixels0);
    std::printf(
        "%s: %.1f s wall, %.3f s CPU = %.2f %% of one core; %.0f pixels copied per second "
        "(%.1f full rooms per second)\n",
        mode.c_str(), elapsed, cpu, 100.0 * cpu / elapsed, pixels / elapsed,
        pixels / elapsed / (320.0 * 240.0));
    return 0;
}
