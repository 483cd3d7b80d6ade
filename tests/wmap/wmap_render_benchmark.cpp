// A busy world-map frame: 256 sprite actors and a 200-face model stepped and drawn into one
// frame's packets, in microseconds per frame.
#include <benchmark/benchmark.h>

#include "overlays/wmap/wmap_globals.h"
#include "wmap_render_fixtures.h"
#include "wmap_map_scene.h"
#include "wmap_render_scene.h"

namespace {

void BM_WmapActorsAndModelFrame(benchmark::State& state) {
    wmap_test::build_render_scene(1, 200);
    for (int i = 0; i < wmap_actor_count; ++i) wmap_test::start_scene_actor(i, static_cast<std::int16_t>(64 + i % 128));
    for (auto _ : state) {
        wmap_test::start_frame();
        for (int i = 0; i < wmap_actor_count; ++i) wmap_test::draw_scene_actor(i, 20 + i % 16 * 18, 20 + i / 16 * 12);
        wmap_test::draw_scene_model(0);
        benchmark::DoNotOptimize(g_wmap_packet_bytes);
    }
    state.counters["console_bytes"] = g_wmap_packet_bytes;
}
BENCHMARK(BM_WmapActorsAndModelFrame)->Unit(benchmark::kMicrosecond);

// The map view's frame: 625 grid projections, the 676 tiles' texture coordinates, the shadow and
// the 36 lands (four pictures, the rest markers).
void BM_WmapMapViewFrame(benchmark::State& state) {
    wmap_test::build_map_scene();
    for (auto _ : state) {
        wmap_test::start_frame();
        wmap_test::draw_map_scene_frame();
        benchmark::DoNotOptimize(g_wmap_packet_bytes);
    }
    state.counters["console_bytes"] = g_wmap_packet_bytes;
}
BENCHMARK(BM_WmapMapViewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
