// Inflate throughput against zlib on a 16 MiB picture-like stream, as the edition's art packs hold.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include "remaster/remaster_inflate.h"
#include "remaster/zlib_streams.h"

namespace {

constexpr std::size_t kPictureBytes = std::size_t(16) << 20;

// Built on the first call and then shared, so both benchmarks decode the same data.
const zlib_test::Bytes& picture() {
    static const zlib_test::Bytes data = zlib_test::picture(kPictureBytes, 5);
    return data;
}

const zlib_test::Bytes& stream() {
    // Both benchmarks first ask for the stream before their timed loop, so compressing it is not
    // measured.
    static const zlib_test::Bytes compressed = zlib_test::compress(picture(), 9, Z_DEFAULT_STRATEGY);
    return compressed;
}

void BM_RemasterInflate(benchmark::State& state) {
    const zlib_test::Bytes& in = stream();
    zlib_test::Bytes out(kPictureBytes);
    for (auto _ : state) {
        std::size_t written = 0;
        // The room is exactly the picture's size, so a short result counts as a failure too.
        if (sov_remaster_inflate(in.data(), in.size(), out.data(), out.size(), &written) != 0 || written != out.size())
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Compared once, after timing, so it checks the last pass only.
    if (out != picture()) state.SkipWithError("output differs");
    // Throughput counts decoded bytes, not compressed ones.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPictureBytes));
    state.counters["ratio"] = double(in.size()) / double(kPictureBytes);
}
BENCHMARK(BM_RemasterInflate)->Unit(benchmark::kMillisecond);

void BM_ZlibInflate(benchmark::State& state) {
    const zlib_test::Bytes& in = stream();
    zlib_test::Bytes out(kPictureBytes);
    for (auto _ : state) {
        // uncompress reads the room from this and overwrites it with the size produced, so it is
        // set again on each pass. It also verifies the Adler-32 trailer, work the other decoder
        // does not do.
        uLongf length = uLongf(out.size());
        if (uncompress(out.data(), &length, in.data(), uLong(in.size())) != Z_OK) state.SkipWithError("zlib failed");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPictureBytes));
}
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond);

}  // namespace
