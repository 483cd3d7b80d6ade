// The effect-script scheme and land effect 00 on step tables filled from the entry order, run on
// the real sequence runtime and land focus with a recording renderer: the run functions, the entry
// kinds, the timeline's schedule, the land commit and what the effect leaves behind.
#include "overlays/wmap/effects/wmap_effect_scripts.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables.h"

namespace {

using namespace wmap_test;

void fill_tables(void) {
    fill_land_effect_00_tables();
    trace_entry<wmap_land_effect_00_wait_06>(g_wmap_land_effect_00_steps, 6);
    trace_entry<wmap_land_effect_00_end>(g_wmap_land_effect_00_steps, 7);
    trace_entry<wmap_land_effect_00_timeline_step_01>(g_wmap_land_effect_00_timeline_steps, 1);
    trace_entry<wmap_land_effect_00_timeline_wait_02>(g_wmap_land_effect_00_timeline_steps, 2);
    trace_entry<wmap_land_effect_00_timeline_step_03>(g_wmap_land_effect_00_timeline_steps, 3);
    trace_entry<wmap_land_effect_00_timeline_step_05>(g_wmap_land_effect_00_timeline_steps, 5);
    trace_entry<wmap_land_effect_00_timeline_step_13>(g_wmap_land_effect_00_timeline_steps, 13);
    trace_entry<wmap_land_effect_00_timeline_step_15>(g_wmap_land_effect_00_timeline_steps, 15);
    trace_entry<wmap_land_effect_00_timeline_finish>(g_wmap_land_effect_00_timeline_steps, 17);
}

class WmapLandEffect00Test : public WmapEffectTest {
protected:
    void SetUp() override {
        WmapEffectTest::SetUp();
        fill_tables();
    }
    void run_effect() { WmapEffectTest::run_effect(wmap_land_effect_00_run); }
};

TEST_F(WmapLandEffect00Test, TheTimelineFinishes279FramesAfterItsFirstStepAndCommitsTheLand) {
    run_effect();
    ASSERT_EQ(runs<wmap_land_effect_00_timeline_step_01>().size(), 1u);
    ASSERT_EQ(runs<wmap_land_effect_00_timeline_finish>().size(), 1u);
    const std::uint32_t first = runs<wmap_land_effect_00_timeline_step_01>()[0];
    EXPECT_EQ(runs<wmap_land_effect_00_timeline_finish>()[0] - first, 279u);
    // The schedule of the timeline's one-shot steps.
    EXPECT_EQ(runs<wmap_land_effect_00_timeline_step_03>()[0] - first, 31u);
    EXPECT_EQ(runs<wmap_land_effect_00_timeline_step_05>()[0] - first, 36u);
    EXPECT_EQ(runs<wmap_land_effect_00_timeline_step_13>()[0] - first, 117u);
    EXPECT_EQ(runs<wmap_land_effect_00_timeline_step_15>()[0] - first, 122u);
    EXPECT_EQ(runs<wmap_land_effect_00_timeline_wait_02>().size(), 30u);
    EXPECT_EQ(g_wmap_cells[2][3].land_id, 12 | 0x100) << "written over the cell's old value";
    // The top script waits 5 frames after the finish and ends; the effect leaves its state behind.
    EXPECT_EQ(runs<wmap_land_effect_00_end>().size(), 1u);
    EXPECT_EQ(runs<wmap_land_effect_00_wait_06>().size(), 5u);
    EXPECT_EQ(g_wmap_tint_target, 0x404050u);
    EXPECT_EQ(g_wmap_tint, 0x2C404050u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 8);
    EXPECT_EQ(g_wmap_particle_intensity, 25);
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
    for (int call = 0; call < 3; ++call) EXPECT_EQ(wmap_land_effect_00_run(0), 0);
    EXPECT_EQ(g_wmap_land_effect_00_step, 8u);
    EXPECT_EQ(wmap_land_effect_00_run_timeline(0), 0);
}

TEST_F(WmapLandEffect00Test, SequencesDrawForTheirPhasesAtTheFocusPoint) {
    run_effect();
    const std::uint32_t first = runs<wmap_land_effect_00_timeline_step_01>()[0];
    struct Sprite {
        std::int32_t actor, texture, depth;
        std::size_t draws;
        std::uint32_t start;
    };
    const Sprite sprites[] = {
        {4, 19, 20, 48, 31}, {8, 19, 20, 96 + 32, 78}, {5, 20, 31, 157, 122}, {9, 8, 30, 136 + 32, 1}};
    for (const Sprite& s : sprites) {
        const auto drawn = calls(EffectCall::sprite, s.actor);
        ASSERT_EQ(drawn.size(), s.draws) << s.actor;
        // A sequence started by the timeline runs its set-up in the same pass when its slot lies after
        // the timeline's; sequence 9 takes the land focus's slot, freed below the timeline's in that
        // pass, and starts a frame later.
        EXPECT_EQ(drawn.front().frame - first, s.start) << s.actor;
        EXPECT_EQ(drawn.back().frame - drawn.front().frame, s.draws - 1) << s.actor;
        EXPECT_EQ(drawn.front().b, s.texture);
        EXPECT_EQ(drawn.front().c, s.depth);
        EXPECT_EQ(static_cast<std::uint32_t>(drawn.front().d), g_wmap_focus_screen_position);
    }
    EXPECT_EQ(g_wmap_sprite_actors[8].target_shade, 0);
    EXPECT_EQ(g_wmap_actor_animations[9].data, g_wmap_animation_bank_3);
    EXPECT_EQ(g_wmap_actor_animations[4].data, g_wmap_animation_bank_1);
    EXPECT_EQ(g_wmap_actor_animations[5].data, g_wmap_animation_bank_0);

    // Models 0 of packs 1 and 2 fade out over 32 and 64 frames; the rising model's divisor.
    EXPECT_EQ(calls(EffectCall::model, 1).size(), 32u);
    EXPECT_EQ(calls(EffectCall::model, 1).back().e, 4);
    EXPECT_EQ(calls(EffectCall::model, 2).size(), 64u);
    const auto rising = calls(EffectCall::model, 0);
    ASSERT_EQ(rising.size(), 66u + 32u);
    const std::int32_t divisors[] = {32, 24, 16, 8, 1, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rising[i].d, divisors[i]) << i;
    EXPECT_EQ(rising[0].e, 1);
    EXPECT_EQ(rising[66].e, 129) << "fully bright when the fade-out begins";
    EXPECT_EQ(rising.back().e, 5);
    EXPECT_EQ(rising[0].b, 183);

    // Falling particles: actors 100 to 123 at depth 4 for the sequence's 176 frames, each fading
    // from the start (it begins below the fade height).
    std::uint32_t falling_first = ~0u, falling_last = 0;
    std::vector<EffectCall> outward;
    for (const EffectCall& c : effect_calls()) {
        if (c.kind != EffectCall::sprite) continue;
        if (c.a >= 100 && c.a < 124) {
            EXPECT_EQ(c.b, 19);
            EXPECT_EQ(c.c, 4);
            falling_first = std::min(falling_first, c.frame);
            falling_last = std::max(falling_last, c.frame);
        }
        if (c.a >= 24 && c.a < 49) outward.push_back(c);
    }
    ASSERT_NE(falling_first, ~0u);
    EXPECT_LT(falling_last - falling_first, 176u);
    for (int i = 100; i < 124; ++i) EXPECT_EQ(g_wmap_sprite_actors[i].target_shade, 0) << i;
    EXPECT_EQ(g_wmap_falling_spawn_counts[0], 0);
    EXPECT_EQ(g_wmap_actor_animations[123].data, g_wmap_animation_bank_2);
    // Outward particles from the configuration at byte 120: actors 24 on, drawn at slot 4.
    ASSERT_FALSE(outward.empty());
    for (const EffectCall& c : outward) EXPECT_EQ(c.c, 4);
    const auto* config = reinterpret_cast<const WmapParticleConfig*>(params_ + 30);
    EXPECT_EQ(config->radial_step, 1500);
    EXPECT_EQ(config->first_motion, 20);
    EXPECT_EQ(config->radius, 10000);
}

TEST_F(WmapLandEffect00Test, AnIdleWaitChainsAtOnceWhenTheFocusHasFinished) {
    wmap_land_effect_00_run(1);
    g_wmap_land_effect_00_step = 2;
    g_wmap_sequence_busy = 0;
    EXPECT_EQ(wmap_land_effect_00_run(0), 1);
    EXPECT_EQ(g_wmap_land_effect_00_step, 4u) << "entries 2 and 3 in one call";
    EXPECT_EQ(g_wmap_sequence_count, 1) << "the timeline started";
    EXPECT_EQ(g_wmap_sequence_busy, 1);
    EXPECT_EQ(wmap_land_effect_00_run(0), 1);
    EXPECT_EQ(g_wmap_land_effect_00_step, 4u) << "now busy: entry 4 waits";
}

int g_entry_calls[3] = {};
void entry_1(void) { ++g_entry_calls[1]; }
void entry_2(void) { ++g_entry_calls[2]; }

TEST(WmapEffectScriptTest, RunFunctionsResetStepAndEndPastTheLastEntry) {
    WmapSequenceStep steps[3] = {nullptr, entry_1, entry_2};
    std::uint32_t step = 77;
    std::int32_t timer = 0;
    const WmapScript script{steps, &step, &timer, 2};
    std::memset(g_entry_calls, 0, sizeof g_entry_calls);
    EXPECT_EQ(wmap_run_script(script, 1), 1);
    EXPECT_EQ(step, 1u);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(g_entry_calls[1], 0) << "a plain reset runs no step";
    EXPECT_EQ(wmap_run_script_immediate(script, 1), 1);
    EXPECT_EQ(g_entry_calls[1], 1) << "an immediate reset runs entry 1";
    step = 2;
    EXPECT_EQ(wmap_run_script(script, 0), 1);
    EXPECT_EQ(g_entry_calls[2], 1);
    for (std::uint32_t past : {3u, 0x80000000u, 0xFFFFFFFFu}) {
        step = past;
        EXPECT_EQ(wmap_run_script(script, 0), 0) << past;
        EXPECT_EQ(wmap_run_script_immediate(script, 0), 0) << past;
    }
    EXPECT_EQ(g_entry_calls[2], 1);
    // A wait entered with timer T advances on its T-th call.
    step = 1;
    wmap_script_next(script, 3);
    int calls = 0;
    while (step == 2) wmap_script_wait(script), ++calls;
    EXPECT_EQ(calls, 3);
}

}  // namespace
