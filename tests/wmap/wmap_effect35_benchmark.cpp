// Special effect 35's densest frame: both emitters full (30 and 100 converging sparks) and the seven
// orbiters, moved and drawn into one world-map frame's packets on synthetic resources, in
// microseconds per frame. Each iteration first puts the motions, actors, slots and the nine scripts'
// counters back as they were at that frame, so every iteration draws the same frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "overlays/wmap/effects/wmap_effect35.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_effect_scene.h"
#include "wmap_effect_tables_35.h"
#include "wmap_render_fixtures.h"

namespace {

constexpr int k_scripts = 9;
std::uint32_t* const k_steps[k_scripts] = {
    &g_wmap_effect35_emitter_a_step,  &g_wmap_effect35_emitter_b_step,  &g_wmap_effect35_orbiter_1_step,
    &g_wmap_effect35_orbiter_2_step,  &g_wmap_effect35_orbiter_3_step,  &g_wmap_effect35_orbiter_4_step,
    &g_wmap_effect35_orbiter_5_step,  &g_wmap_effect35_orbiter_6_step,  &g_wmap_effect35_orbiter_7_step};
std::int32_t* const k_timers[k_scripts] = {
    &g_wmap_effect35_emitter_a_timer, &g_wmap_effect35_emitter_b_timer, &g_wmap_effect35_orbiter_1_timer,
    &g_wmap_effect35_orbiter_2_timer, &g_wmap_effect35_orbiter_3_timer, &g_wmap_effect35_orbiter_4_timer,
    &g_wmap_effect35_orbiter_5_timer, &g_wmap_effect35_orbiter_6_timer, &g_wmap_effect35_orbiter_7_timer};
constexpr WmapSequenceCallback k_runs[k_scripts] = {
    wmap_effect35_run_emitter_a, wmap_effect35_run_emitter_b, wmap_effect35_run_orbiter_1,
    wmap_effect35_run_orbiter_2, wmap_effect35_run_orbiter_3, wmap_effect35_run_orbiter_4,
    wmap_effect35_run_orbiter_5, wmap_effect35_run_orbiter_6, wmap_effect35_run_orbiter_7};

struct Frame35 {
    std::uint8_t motions[sizeof g_wmap_actor_motions];
    WmapSpriteActor actors[wmap_actor_count];
    WmapAnimationSlot animations[wmap_actor_count];
    std::uint32_t frame_count;
    std::uint32_t steps[k_scripts];
    std::int32_t timers[k_scripts];
};

void take(Frame35& f) {
    std::memcpy(f.motions, g_wmap_actor_motions, sizeof f.motions);
    std::memcpy(f.actors, g_wmap_sprite_actors, sizeof f.actors);
    std::memcpy(f.animations, g_wmap_actor_animations, sizeof f.animations);
    f.frame_count = g_wmap_frame_count;
    for (int k = 0; k < k_scripts; ++k) f.steps[k] = *k_steps[k], f.timers[k] = *k_timers[k];
}

void put_back(const Frame35& f) {
    std::memcpy(g_wmap_actor_motions, f.motions, sizeof f.motions);
    std::memcpy(g_wmap_sprite_actors, f.actors, sizeof f.actors);
    std::memcpy(g_wmap_actor_animations, f.animations, sizeof f.animations);
    g_wmap_frame_count = f.frame_count;
    for (int k = 0; k < k_scripts; ++k) *k_steps[k] = f.steps[k], *k_timers[k] = f.timers[k];
}

int live(int first, int end) {
    int n = 0;
    for (int i = first; i < end; ++i) n += wmap_motion(i).state != 0;
    return n;
}

void BM_WmapEffect35DensestFrame(benchmark::State& state) {
    // A member other than 0 makes the banks' sequences 1 and 2 play sequence 0's frames.
    wmap_test::build_effect_scene(1, true);
    wmap_test::fill_effect_35_tables();
    g_wmap_frame_count = 0;
    for (WmapSequenceCallback run : k_runs) wmap_start_sequence(run);
    // By frame 110 emitter b has spawned all its 100 sparks and none has come in yet; emitter a's
    // 30 are all out and the orbiters are still holding or closing in.
    for (int frame = 0; frame < 110; ++frame) {
        ++g_wmap_frame_count;
        wmap_test::start_frame();
        wmap_update_callbacks();
        wmap_update_sequences();
    }
    const int emitter_a = live(20, 50), emitter_b = live(120, 220);
    static Frame35 densest;
    take(densest);
    for (auto _ : state) {
        put_back(densest);
        ++g_wmap_frame_count;
        wmap_test::start_frame();
        wmap_update_callbacks();
        wmap_update_sequences();
        benchmark::DoNotOptimize(g_wmap_packet_bytes);
    }
    state.counters["emitter_a"] = emitter_a;
    state.counters["emitter_b"] = emitter_b;
    state.counters["console_bytes"] = g_wmap_packet_bytes;
}
BENCHMARK(BM_WmapEffect35DensestFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
