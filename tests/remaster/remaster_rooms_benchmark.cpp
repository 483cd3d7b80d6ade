// The cost of an HD room per frame and per room: rewriting each drawn tile's primitive through the
// record table filled with the most records a room may have, and preparing one page for upload.
#include <benchmark/benchmark.h>

#include <vector>

#include "remaster/remaster_draw.h"
#include "remaster/remaster_rooms.h"

namespace {

void BM_TileRewrite(benchmark::State& state) {
    sov_rooms::reset_for_tests();
    sov_rooms::forget_room();
    sov_rooms::room_state().hd = true;
    // Field tile records sit in one array, 8 bytes apart like the game's.
    std::vector<std::uint64_t> records(sov_rooms::kMaxRecords);
    for (std::size_t i = 0; i < records.size(); ++i) sov_rooms::remember(&records[i], std::uint32_t(i & 0x1FFF));
    std::size_t i = 0;
    std::uint32_t prim[9] = {};
    for (auto _ : state) {
        prim[0] = 0x7C808080;
        sov_remaster_tile(prim, &records[i]);
        benchmark::DoNotOptimize(prim);
        i = (i + 4099) % records.size();
    }
    sov_rooms::reset_for_tests();
}
BENCHMARK(BM_TileRewrite);

void BM_RecolourAndPremultiplyPage(benchmark::State& state) {
    std::vector<std::uint8_t> source(sov_rooms::kPageBytes), page(sov_rooms::kPageBytes);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = std::uint8_t(i * 131 + (i >> 12));
    std::uint16_t ramp[32];
    for (int i = 0; i < 32; ++i) ramp[i] = std::uint16_t(i * 0x421);
    for (auto _ : state) {
        page = source;
        sov_rooms::recolor(page.data(), ramp);
        sov_rooms::premultiply(page.data());
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(sov_rooms::kPageBytes));
}
BENCHMARK(BM_RecolourAndPremultiplyPage)->Unit(benchmark::kMillisecond);

}  // namespace
