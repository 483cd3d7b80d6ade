// One frame of 256 live effects of one slot: free flight with arcs, homing turns, paths and attached
// motion on the owner and on sibling records, ageing and bounces; reported per frame.
#include <benchmark/benchmark.h>

#include "field/field_effect_fixture.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/effects/field_effects.h"

namespace {

using effect_fakes::EffectSlot;

void fill_pool(EffectSlot& fx) {
    fx.parts[0].behavior_flags = 4 | 1u << 6;  // arcs and bounces
    fx.parts[0].pitch_acceleration = 3;
    fx.parts[1].behavior_flags = 1u << 8;  // homing
    fx.parts[1].turn_end_age = 255;
    fx.parts[2].placement_flags = 1u << 18;  // owner point 1
    fx.parts[3].placement_flags = 20u << 18;  // on records of part 0
    effect_fakes::world().has_target = true;
    effect_fakes::world().target = VECTOR{400 * 256, -20 * 256, 300 * 256, 0};
    const std::uint32_t kinds[4] = {0, 1, 2, 2};
    for (auto& track : fx.slot->active_counts)
        for (auto& count : track) count = 0;
    for (int i = 0; i < field_effect_pool_size; ++i) {
        const int part = i % 4;
        FieldMotionRecord& r = fx.record(i, part, kinds[part]);
        r.heading = static_cast<std::int16_t>(i * 16);
        r.pitch = 400;
        r.motion_parameter = static_cast<std::int16_t>(60 + i % 40);
        r.flags |= 24;  // 24 pixels from its anchor
        r.rotation_y_16 = static_cast<std::uint8_t>(i);
        if (part == 1) r.color_position = 1u << 24;
        if (part == 3) r.reference_index = static_cast<std::uint16_t>(i - 3);
    }
}

void BM_AdvanceMixedEffects(benchmark::State& state) {
    EffectSlot fx;
    fill_pool(fx);
    int frames = 0;
    for (auto _ : state) {
        field_advance_actor_effects(fx.slot);
        if (++frames == 64) {
            // Keep the arcs and homing from settling: the same pool again.
            state.PauseTiming();
            fill_pool(fx);
            frames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["effects"] = field_effect_pool_size;
}
BENCHMARK(BM_AdvanceMixedEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
