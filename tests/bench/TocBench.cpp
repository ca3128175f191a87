// Tables of contents of 30,000 entries: loading and writing the index, and sorting by
// each column, with the peak heap a sort takes on top of the table.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "base/FileIO.h"
#include "store/FileEngine.h"
#include "store/TocArray.h"

// Heap accounting for the peak-memory counters: every allocation of this program passes
// through here.
namespace {
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
}  // namespace

// The replacement pair below frees with free() what our operator new took from malloc();
// gcc sees only the delete side and calls it mismatched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* p = std::malloc(size + sizeof(std::max_align_t));
    if (!p)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    const std::size_t live = g_live += size;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
    if (!p)
        return;
    void* base = static_cast<char*>(p) - sizeof(std::max_align_t);
    g_live -= *static_cast<std::size_t*>(base);
    std::free(base);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kEntries = 30000;

// A received-mail drawer: senders and recipients from small pools (so columns hold many
// equal keys, as real drawers do), replies among the subjects, a few dates that do not
// parse, sizes from a few hundred bytes to a megabyte. Fixed seed.
std::vector<std::uint8_t> IndexFile() {
    std::mt19937 rng(30000);
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    mk::CTOCArray toc;
    std::uint32_t offset = 0;
    for (int i = 0; i < kEntries; ++i) {
        mk::CTOC e;
        const std::uint32_t header = 300 + rng() % 900;
        const std::uint32_t body = 200 + rng() % (rng() % 50 == 0 ? 1000000 : 20000);
        e.SetStart(offset);
        e.SetBodyStart(offset + header);
        e.SetBodyLength(body);
        offset += header + body;
        e.SetState(static_cast<std::uint8_t>(rng() % 3));
        e.SetReceivedFlag(1);
        e.SetFrom("Sender " + std::to_string(rng() % 400) + " <sender" +
                  std::to_string(rng() % 400) + "@example.org>");
        e.SetTo(rng() % 4 == 0 ? "list@example.org" : "me@example.org");
        e.SetCC(rng() % 10 == 0 ? "friend@example.org" : "");
        e.SetSubject((rng() % 3 == 0 ? "Re: " : "") + std::string("Topic number ") +
                     std::to_string(rng() % 3000));
        auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
        const unsigned day = pick(7), date_ = 1 + pick(28), month = pick(12),
                       year = 1998 + pick(27);
        const unsigned h = pick(24), m = pick(60), sec = pick(60);
        char date[64];
        std::snprintf(date, sizeof date, "%s, %u %s %u %02u:%02u:%02u +0900", kDays[day], date_,
                      kMonths[month], year, h, m, sec);
        e.SetDate(rng() % 200 == 0 ? "someday" : date);
        e.SetPriority(3);
        e.SetMessageId(toc.NewMessageId());
        if (rng() % 10 == 0)
            e.SetAttachments({"C:\\Mail\\attachment.doc", "photo.jpg"});
        toc.AppendEntry(e, 0);
    }
    return toc.WriteAll();
}

const std::vector<std::uint8_t>& File() {
    static const std::vector<std::uint8_t> file = IndexFile();
    return file;
}

void BM_ReadAll(benchmark::State& state) {
    const auto& file = File();
    for (auto _ : state) {
        mk::CTOCArray toc;
        benchmark::DoNotOptimize(toc.ReadAll(file));
    }
    state.counters["entries"] = kEntries;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// The drawer's load: open the index file and read it whole through the file engine.
void BM_LoadIndexFile(benchmark::State& state) {
    const std::string path = "/tmp/mk_toc_bench_" + std::to_string(::getpid()) + ".mkl";
    if (!mk::WriteFileAtomically(path, File())) {
        state.SkipWithError("cannot write the index file");
        return;
    }
    for (auto _ : state) {
        auto stream = mk::CFileEngin::Open(path, true);
        mk::CTOCArray toc;
        benchmark::DoNotOptimize(toc.ReadAll(**stream));
    }
    ::unlink(path.c_str());
}

void BM_WriteAll(benchmark::State& state) {
    mk::CTOCArray toc;
    toc.ReadAll(File());
    for (auto _ : state)
        benchmark::DoNotOptimize(toc.WriteAll());
}

// Each iteration sorts the previous order the other way, as repeated clicks do.
void BM_SortBy(benchmark::State& state) {
    const int key = static_cast<int>(state.range(0));
    mk::CTOCArray toc;
    toc.ReadAll(File());
    std::size_t extra = 0;
    for (auto _ : state) {
        const std::size_t before = g_live.load();
        g_peak = before;
        toc.SortBy(key);
        extra = std::max(extra, g_peak.load() - before);
    }
    static const char* const kNames[] = {"date", "subject", "from", "to", "size"};
    state.SetLabel(kNames[key]);
    state.counters["peak_extra_MiB"] = static_cast<double>(extra) / (1024.0 * 1024.0);
}

void BM_TableMemory(benchmark::State& state) {
    std::size_t used = 0;
    for (auto _ : state) {
        const std::size_t before = g_live.load();
        mk::CTOCArray toc;
        toc.ReadAll(File());
        used = g_live.load() - before;
    }
    state.counters["table_MiB"] = static_cast<double>(used) / (1024.0 * 1024.0);
    state.counters["file_MiB"] = static_cast<double>(File().size()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadIndexFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortBy)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
