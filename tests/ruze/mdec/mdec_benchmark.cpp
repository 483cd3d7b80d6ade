// Macroblocks a second through the MDEC, per output depth.
#include <benchmark/benchmark.h>

#include <vector>

#include "ruze/mdec.h"
#include "ruze/mdec/mdec_test_stream.h"

namespace {

// Times decoding of one fixed random stream at output depths 0 to 3 and reports macroblocks per
// second. Tables, stream and output buffer are prepared outside the timed loop, and each iteration
// reads back all the pixels its command produced.
void BM_MdecMacroblocks(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    constexpr int kMacroblocks = 300;  // a 320 x 240 movie frame
    Ruze_MdecResetState();
    mdec_test::load_tables(mdec_test::random_tables(3));
    const std::vector<std::uint32_t> data = mdec_test::pack(mdec_test::random_macroblocks(9, depth, kMacroblocks));
    const std::uint32_t command = mdec_test::decode_command(depth, false, false, data.size());
    // Size in 32-bit words: at 24 bits, 768 bytes * 300 / 4 = 57600.
    std::vector<std::uint32_t> out(mdec_test::macroblock_bytes(depth) * kMacroblocks / 4);
    for (auto _ : state) {
        Ruze_MdecCommand(command, data.data(), data.size());
        benchmark::DoNotOptimize(Ruze_MdecRead(out.data(), out.size()));
    }
    state.counters["macroblocks"] = benchmark::Counter(double(state.iterations()) * kMacroblocks, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MdecMacroblocks)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

}  // namespace
