// Land effect 10's densest frame: all 50 falling sparks busy, the swirl's 24 sprites, and both
// particle fountains, stepped and drawn into one world-map frame's packets on synthetic resources,
// in microseconds per frame. Each iteration first puts the shared state back as it was at that frame
// (a few kilobytes copied), so every iteration draws the same frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_10.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_effect_scene.h"
#include "wmap_effect_tables_07_10.h"
#include "wmap_render_fixtures.h"

namespace {

WmapSparkParticle s_sparks[wmap_spark_count];

/// The state a frame of the four sequences reads and writes.
struct Snapshot {
    std::vector<std::uint8_t> motions, actors, animations, sparks;
    std::uint32_t frame_count;
    std::int32_t spawn_counter;
    std::uint32_t steps[4];
    std::int32_t timers[4];
};

std::uint32_t* const k_steps[4] = {&g_wmap_land_effect_10_sequence_4_step, &g_wmap_land_effect_10_sequence_5_step,
                                   &g_wmap_land_effect_10_sequence_10_step, &g_wmap_land_effect_10_sequence_11_step};
std::int32_t* const k_timers[4] = {&g_wmap_land_effect_10_sequence_4_timer, &g_wmap_land_effect_10_sequence_5_timer,
                                   &g_wmap_land_effect_10_sequence_10_timer, &g_wmap_land_effect_10_sequence_11_timer};

template <typename T>
std::vector<std::uint8_t> bytes_of(const T& t) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&t);
    return {p, p + sizeof t};
}

Snapshot take(void) {
    Snapshot s{bytes_of(g_wmap_actor_motions), bytes_of(g_wmap_sprite_actors), bytes_of(g_wmap_actor_animations),
               bytes_of(s_sparks), g_wmap_frame_count, g_wmap_particle_velocity_min, {}, {}};
    for (int k = 0; k < 4; ++k) s.steps[k] = *k_steps[k], s.timers[k] = *k_timers[k];
    return s;
}

void restore(const Snapshot& s) {
    std::memcpy(&g_wmap_actor_motions, s.motions.data(), s.motions.size());
    std::memcpy(&g_wmap_sprite_actors, s.actors.data(), s.actors.size());
    std::memcpy(&g_wmap_actor_animations, s.animations.data(), s.animations.size());
    std::memcpy(&s_sparks, s.sparks.data(), s.sparks.size());
    g_wmap_frame_count = s.frame_count;
    g_wmap_particle_velocity_min = s.spawn_counter;
    for (int k = 0; k < 4; ++k) *k_steps[k] = s.steps[k], *k_timers[k] = s.timers[k];
}

void BM_WmapLandEffect10DensestFrame(benchmark::State& state) {
    wmap_test::build_effect_scene(0, true);
    wmap_test::fill_land_effect_07_10_tables(10);
    g_wmap_effect_model_pack_3 = reinterpret_cast<std::uint8_t*>(s_sparks);
    g_wmap_frame_count = 0;
    for (WmapSequenceCallback run : {wmap_land_effect_10_run_sequence_4, wmap_land_effect_10_run_sequence_5,
                                     wmap_land_effect_10_run_sequence_10, wmap_land_effect_10_run_sequence_11})
        wmap_start_sequence(run);
    // By frame 24 every spark is falling or bursting and the swirl has started all its sprites.
    for (int frame = 0; frame < 24; ++frame) {
        ++g_wmap_frame_count;
        wmap_test::start_frame();
        wmap_update_callbacks();
        wmap_update_sequences();
    }
    int busy = 0, swirl = 0;
    for (int i = 100; i < 150; ++i) busy += wmap_motion(i).state != 0;
    for (int i = 60; i < 84; ++i) swirl += wmap_motion(i).state != 0;
    const Snapshot densest = take();
    for (auto _ : state) {
        restore(densest);
        ++g_wmap_frame_count;
        wmap_test::start_frame();
        wmap_update_callbacks();
        wmap_update_sequences();
        benchmark::DoNotOptimize(g_wmap_packet_bytes);
    }
    state.counters["sparks"] = busy;
    state.counters["swirl"] = swirl;
    state.counters["console_bytes"] = g_wmap_packet_bytes;
}
BENCHMARK(BM_WmapLandEffect10DensestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
