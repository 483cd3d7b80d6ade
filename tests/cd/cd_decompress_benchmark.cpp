// Decompression throughput on a 2 MiB synthetic resource, against memcpy of the same bytes as
// the physical reference ("vs_memcpy" is the decoder's speed as a fraction of memcpy's).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "cd/cd_decompress.h"
#include "cd/cd_test_compressor.h"

namespace {

// Game-like data: runs of fills, repeated phrases and noise.
const std::vector<uint8_t>& resource() {
    // Built once on the first call, from a fixed seed, so both benchmarks work on the same bytes
    // in every run.
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> d(sov_cd_decompressed_max);
        std::mt19937 rng(1);
        for (std::size_t i = 0; i < d.size();) {
            // One kind holds for a whole run of 16 to 527 bytes; the last run is cut to end
            // exactly at the buffer's end.
            std::size_t n = 16 + rng() % 512;
            if (n > d.size() - i) n = d.size() - i;
            const int kind = int(rng() % 3);
            for (std::size_t k = 0; k < n; ++k, ++i) {
                // The first 4096 bytes are noise whatever the kind, so the later reads at i - 2048
                // and i - 2 never fall before the buffer.
                if (kind == 0 || i < 4096) d[i] = uint8_t(rng() & 0x3F);
                else if (kind == 1) d[i] = d[i - 1 - (rng() % 64 == 0)];
                else d[i] = d[i - 2048];
            }
        }
        return d;
    }();
    return data;
}

// Averages 64 copies; the two benchmark calls make each copy count as observed, so the compiler
// can't drop it.
double memcpy_seconds_per_pass(const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out(data.size());
    constexpr int kPasses = 64;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kPasses; ++i) {
        std::memcpy(out.data(), data.data(), data.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kPasses;
}

void BM_Decompress(benchmark::State& state) {
    const std::vector<uint8_t>& data = resource();
    const std::vector<uint8_t> file = cd_test::compress(data);
    std::vector<uint8_t> out(data.size());
    const double reference = memcpy_seconds_per_pass(data);
    // The clock starts after compression and the memcpy reference, so neither is charged to the
    // decoder.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::size_t length = 0;
        if (sov_cd_unpack(file.data(), file.size(), out.data(), out.size(), &length) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
    // Packed size over unpacked size: 0.25 means the file is a quarter of the data.
    state.counters["ratio"] = double(file.size()) / double(data.size());
    // Both sides are seconds for one pass over the same bytes: a 0.1 ms copy against a 0.4 ms
    // decode gives 0.25.
    state.counters["vs_memcpy"] = reference / (seconds / double(state.iterations()));
}
BENCHMARK(BM_Decompress)->Unit(benchmark::kMillisecond);

// Shows the plain copy in the report under the same harness as the decoder; the reference used for
// vs_memcpy is timed separately.
void BM_Memcpy(benchmark::State& state) {
    const std::vector<uint8_t>& data = resource();
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        std::memcpy(out.data(), data.data(), data.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.size()));
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace
