// Commands per second of the coprocessor core: RTPT and RTPS through the command table (fast
// path) against the general routine, NCLIP, and one lighting command.
#include <benchmark/benchmark.h>

#include "external/ruze/gte/gte_internal.h"

namespace {

// Shared starting state for the benchmarks. InitGeom comes before the offset and screen calls
// because it loads its own screen distance.
void scene() {
    Ruze_GteReset();
    InitGeom();
    SetGeomOffset(160, 120);
    SetGeomScreen(512);
    SVECTOR angles{120, 700, -300, 0};
    MATRIX m{};
    RotMatrix(&angles, &m);
    m.t[0] = 50;
    m.t[1] = -80;
    m.t[2] = 3000;
    SetRotMatrix(&m);
    SetTransMatrix(&m);
    // The vertices lie within about 515 units of the origin, so behind a translation of 3000 their
    // depths stay above H / 2 = 256 and the division never saturates.
    g_gte.v0 = {-400, 120, 300, 0};
    g_gte.v1 = {350, -90, -200, 0};
    g_gte.v2 = {10, 500, 60, 0};
}

void BM_RtptCommand(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        // The inputs are not modified, so each pass does the same work. One item is one command,
        // although RTPT projects three vertices.
        Ruze_GteCommand(0x00280030);
        benchmark::DoNotOptimize(g_gte.sz3);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RtptGeneral(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        // Same command word as above, but called directly, so the two results can be compared.
        ruze_gte::rtpt_general(0x00280030);
        benchmark::DoNotOptimize(g_gte.sz3);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RtpsCommand(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        Ruze_GteCommand(0x00180001);
        benchmark::DoNotOptimize(g_gte.sz3);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RtpsGeneral(benchmark::State& state) {
    scene();
    for (auto _ : state) {
        ruze_gte::rtps_general(0x00180001);
        benchmark::DoNotOptimize(g_gte.sz3);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NclipCommand(benchmark::State& state) {
    scene();
    // One untimed RTPT fills the screen coordinates that NCLIP reads.
    Ruze_GteCommand(0x00280030);
    for (auto _ : state) {
        Ruze_GteCommand(0x01400006);
        benchmark::DoNotOptimize(g_gte.mac0);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NcdsCommand(benchmark::State& state) {
    scene();
    // The lighting command needs a base colour and uses the scene's V0 as its normal.
    g_gte.rgbc = {128, 100, 90, 0x34};
    for (auto _ : state) {
        Ruze_GteCommand(0x00E80413);
        benchmark::DoNotOptimize(g_gte.rgb2);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RotAverageNclip3(benchmark::State& state) {
    scene();
    SVECTOR a{-400, 120, 300, 0}, b{350, -90, -200, 0}, c{10, 500, 60, 0};
    sdk_long s0, s1, s2, p, otz, flag;
    // A back face returns early, so changing these vertices or their order can change how much
    // work is measured.
    for (auto _ : state) benchmark::DoNotOptimize(RotAverageNclip3(&a, &b, &c, &s0, &s1, &s2, &p, &otz, &flag));
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_RtptCommand);
BENCHMARK(BM_RtptGeneral);
BENCHMARK(BM_RtpsCommand);
BENCHMARK(BM_RtpsGeneral);
BENCHMARK(BM_NclipCommand);
BENCHMARK(BM_NcdsCommand);
BENCHMARK(BM_RotAverageNclip3);
