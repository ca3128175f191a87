// Throughput of packing and expanding a 1 MiB configuration-like stream.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "store/PackedImage.h"

namespace {

// Mostly small little-endian integers, zero bytes and short texts, ASCII and Shift_JIS,
// as in a configuration with its pet record and behaviour tables. Fixed seed, so every
// run measures the same bytes.
std::vector<std::uint8_t> ConfigLikeData() {
    constexpr std::size_t kSize = 1024 * 1024;
    static const char* const kTexts[] = {
        "smtp.example.org",
        "pop.example.org",
        "MS UI Gothic",
        "room01.pac",
        "\x83\x82\x83\x58\x83\x4C\x83\x62\x83\x67",  // katakana, Shift_JIS
        "\x82\xA8\x82\xE2\x82\xC2",                  // hiragana, Shift_JIS
        "Hello from the pet",
    };
    std::mt19937 rng(20);
    std::vector<std::uint8_t> data;
    data.reserve(kSize + 64);
    while (data.size() < kSize) {
        const unsigned pick = rng() % 10;
        if (pick < 6) {  // a small integer field
            const std::uint32_t v = rng() % (pick < 4 ? 16 : 1000);
            for (int i = 0; i < 4; ++i)
                data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        } else if (pick < 8) {  // zero padding
            data.insert(data.end(), rng() % 12, 0);
        } else {  // a zero-terminated text
            for (const char* t = kTexts[rng() % std::size(kTexts)]; *t; ++t)
                data.push_back(static_cast<std::uint8_t>(*t));
            data.push_back(0);
        }
    }
    data.resize(kSize);
    return data;
}

void BM_CompressPacked(benchmark::State& state) {
    const auto data = ConfigLikeData();
    for (auto _ : state) {
        auto packed = mk::CompressPacked(data);
        benchmark::DoNotOptimize(packed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BM_ExpandPacked(benchmark::State& state) {
    const auto data = ConfigLikeData();
    const auto packed = mk::CompressPacked(data).value();
    state.counters["ratio"] = static_cast<double>(packed.size()) / static_cast<double>(data.size());
    for (auto _ : state) {
        auto expanded = mk::ExpandPacked(packed);
        benchmark::DoNotOptimize(expanded);
    }
    // Counted in expanded bytes, the size the caller works with.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

BENCHMARK(BM_CompressPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandPacked)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
