// A drawer of 30,000 messages of 4 KiB: filing them one by one, loading the index,
// sorting by each key, moving every third message to another drawer and deleting every
// other one. Each runs once on a fresh copy; peak memory is reported as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/MailFile.h"

namespace {

namespace fs = std::filesystem;

// Both the shared drawer and the filing benchmark file this many messages, and subjects are taken
// modulo it; the last-thousand window starts at kMessages - 1000, so it must stay at least 1000.
constexpr int kMessages = 30000;
constexpr std::size_t kMessageBytes = 4096;

// Made once on first call and never removed, so later runs reuse the same folder; every working
// copy and the filing drawer sit directly under it.
const fs::path& Root() {
    static const fs::path root = [] {
        const fs::path r = fs::temp_directory_path() / "mk_bench_drawer";
        fs::create_directories(r);
        return r;
    }();
    return root;
}

std::string Body() {
    std::string line = "The quick brown fox jumps over the lazy dog, again and again.\r\n";
    std::string body;
    // The header block of the entries below is about 90 bytes.
    while (body.size() + line.size() < kMessageBytes - 96)
        body += line;
    // With the 63-byte line the loop stops at 63 lines, 3969 bytes, because a 64th line would
    // reach 4032 and the limit is 4000.
    return body;
}

// Recipients cycle through 97 addresses and priorities through 1 to 5, while subjects jump about
// rather than follow filing order: i = 1 gives 7919, and i = 4 gives 31676 % 30000 = 1676.
mk::CTOC Entry(int i) {
    mk::CTOC e;
    e.SetTo("friend" + std::to_string(i % 97) + "@example.org");
    e.SetFrom("me@example.org");
    e.SetCC("");
    e.SetSubject("Subject number " + std::to_string((i * 7919) % kMessages));
    e.SetPriority(static_cast<std::uint8_t>(1 + i % 5));
    return e;
}

// ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives megabytes; it is the high-water
// mark of the whole process, so each counter also covers every benchmark run before it and the
// filling of the shared drawer.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The filed drawer every other benchmark copies from, made once.
const fs::path& Filled() {
    // The folder is emptied first so that leftovers from an earlier run cannot add messages;
    // filing stops at the first failed Open or append, and any failure aborts, since every copy
    // depends on this drawer.
    static const fs::path folder = [] {
        const fs::path f = Root() / "filled";
        fs::remove_all(f);
        mk::CTxFile drawer(f.string(), "Box.mkm", "Box.mkl");
        bool ok = drawer.Open().ok();
        const std::string body = Body();
        for (int i = 0; ok && i < kMessages; ++i)
            ok = drawer.AppendComposed(body, Entry(i)).ok();
        if (!ok)
            std::abort();
        return f;
    }();
    return folder;
}

// The first call also builds the shared drawer, inside paused timing; the target is emptied and
// recreated so that each iteration starts from exactly the 30,000 filed messages.
fs::path FreshCopy(const std::string& name) {
    const fs::path to = Root() / name;
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(Filled(), to, fs::copy_options::recursive);
    return to;
}

void BM_FileOneByOne(benchmark::State& state) {
    const std::string body = Body();
    for (auto _ : state) {
        // Removing the old drawer and opening the new one happen in paused time, so only the
        // appends are measured.
        state.PauseTiming();
        const fs::path folder = Root() / "filing";
        fs::remove_all(folder);
        mk::CTxFile drawer(folder.string(), "Box.mkm", "Box.mkl");
        (void)drawer.Open();
        state.ResumeTiming();
        // Time of the first and the last thousand: equal when filing does not grow with
        // the drawer.
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        Clock::time_point firstEnd, lastStart;
        for (int i = 0; i < kMessages; ++i) {
            // lastStart is taken before append number kMessages - 1000 and firstEnd after append
            // 999, so each window holds exactly 1000 appends, including the building of their
            // entries.
            if (i == kMessages - 1000)
                lastStart = Clock::now();
            auto added = drawer.AppendComposed(body, Entry(i));
            // A failed append is reported, but the loop still files the remaining messages.
            if (!added)
                state.SkipWithError(added.error().Describe().c_str());
            if (i == 999)
                firstEnd = Clock::now();
        }
        const auto end = Clock::now();
        state.counters["first1000_ms"] =
            std::chrono::duration<double, std::milli>(firstEnd - start).count();
        state.counters["last1000_ms"] =
            std::chrono::duration<double, std::milli>(end - lastStart).count();
    }
    // With an iteration-invariant rate that is then inverted, the counter shows total time divided
    // by iterations × 30,000, the time of one append.
    state.counters["per_message_us"] = benchmark::Counter(
        static_cast<double>(kMessages),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_MB"] = PeakMegabytes();
}

// The drawer is opened once outside the loop, so each iteration times only one load and close of
// the index.
void BM_LoadIndex(benchmark::State& state) {
    mk::CTxFile drawer(Filled().string(), "Box.mkm", "Box.mkl");
    (void)drawer.Open();
    for (auto _ : state) {
        (void)drawer.LoadIndex();
        drawer.CloseIndex();
    }
    state.counters["entries"] = drawer.Count();
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_SortBy(benchmark::State& state) {
    mk::CTxFile drawer(Filled().string(), "Box.mkm", "Box.mkl");
    (void)drawer.Open();
    for (auto _ : state) {
        state.PauseTiming();
        (void)drawer.LoadIndex();  // a fresh table: the first sort is the same each time
        drawer.CloseIndex();
        state.ResumeTiming();
        // The key is the benchmark argument, 0 to 4 from DenseRange.
        drawer.Toc().SortBy(static_cast<int>(state.range(0)));
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_MoveEveryThird(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshCopy("move");
        mk::CTxFile source(folder.string(), "Box.mkm", "Box.mkl");
        // Both drawers live in the same copied folder under different file names.
        mk::CTxFile dest(folder.string(), "Other.mkm", "Other.mkl");
        (void)source.Open();
        (void)dest.Open();
        // One zero-initialised mark per message; indices 0, 3, 6, … are set, so 10,000 of the
        // 30,000 move.
        std::vector<std::uint8_t> marks(static_cast<std::size_t>(source.Count()));
        for (std::size_t i = 0; i < marks.size(); i += 3)
            marks[i] = 1;
        state.ResumeTiming();
        if (auto moved = source.MoveMarked(dest, marks); !moved)
            state.SkipWithError(moved.error().Describe().c_str());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_DeleteEveryOther(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshCopy("delete");
        mk::CTxFile drawer(folder.string(), "Box.mkm", "Box.mkl");
        (void)drawer.Open();
        std::vector<std::uint8_t> marks(static_cast<std::size_t>(drawer.Count()));
        // Indices 0, 2, 4, … are marked, so 15,000 messages are deleted.
        for (std::size_t i = 0; i < marks.size(); i += 2)
            marks[i] = 1;
        state.ResumeTiming();
        if (auto deleted = drawer.DeleteMarked(marks); !deleted)
            state.SkipWithError(deleted.error().Describe().c_str());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

// Moving and deleting change their drawer, so they get a fixed 3 iterations on fresh copies;
// filing all 30,000 runs once, and loading and sorting leave the iteration count to the library.
BENCHMARK(BM_FileOneByOne)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBy)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveEveryThird)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEveryOther)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
