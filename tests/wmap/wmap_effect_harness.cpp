/*
 * Runs an effect script on the real sequence runtime one world-map frame at a time, then answers
 * questions about what was drawn and when. The setup puts the shared globals and both recordings
 * in a known state. Each frame then adds to the effect calls and notes which timeline entries it
 * passed, and the query methods filter those records after the run. Recorded frames are absolute
 * counts from the run's start, while schedules are compared relative to the timeline's start.
 */
#include "wmap_effect_harness.h"

#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_render_fixtures.h"

namespace wmap_test {

std::map<WmapSequenceStep, std::vector<std::uint32_t>>& trace() {
    static std::map<WmapSequenceStep, std::vector<std::uint32_t>> t;
    return t;
}

void WmapEffectTest::SetUp() {
    WmapTest::SetUp();
    // Both recordings are function-local statics that outlive a test, so without clearing them a
    // test would also count the previous one's calls.
    trace().clear();
    effect_calls().clear();
    start_effect_map(params_);
    std::uint8_t** const packs[] = {&g_wmap_effect_model_pack_1, &g_wmap_effect_model_pack_2,
                                    &g_wmap_effect_model_pack_3, &g_wmap_effect_model_pack_4,
                                    &g_wmap_effect_model_pack_5};
    // Packs 1 to 5 get distinct addresses, 0x1000 apart (pack 3 at buffer + 0x3000), because the
    // recording renderer identifies a pack by comparing pointers.
    for (int k = 0; k < 5; ++k) *packs[k] = g_wmap_load_buffer + 0x1000 * (k + 1);
    g_wmap_tint = 0x2C808080;
    g_wmap_tint_speed = 4;
    g_wmap_tint_blending = 0;
    g_wmap_particle_intensity = 1;
    g_wmap_backdrop_target_level = 16;
    g_wmap_input_locked = 0;
    g_wmap_event_active = 0;
    g_wmap_placement_overlay_hidden = 0;
    g_wmap_transition_mesh_hidden = 0;
}

void WmapEffectTest::TearDown() {
    g_wmap_effect_params = nullptr;
    g_wmap_current_frame = nullptr;
    WmapTest::TearDown();
}

void WmapEffectTest::frame() {
    const std::uint32_t before = timeline_step_ != nullptr ? *timeline_step_ : 0;
    run_effect_frame();
    if (timeline_step_ != nullptr) {
        // The entries a frame ran are those the index passed; 0 stands for a timeline not started.
        for (std::uint32_t entry = before == 0 ? 1 : before; entry < *timeline_step_; ++entry)
            timeline_runs_.emplace(entry, g_wmap_frame_count);
    }
    // Runs after the entries are recorded, so a hook can already look up those this frame passed.
    if (after_frame_) after_frame_();
}

void WmapEffectTest::run_effect(WmapSequenceCallback top, std::uint32_t* timeline_step) {
    timeline_step_ = timeline_step;
    timeline_runs_.clear();
    if (timeline_step != nullptr) *timeline_step = 0;
    g_wmap_frame_count = 0;
    wmap_start_sequence(top);
    // The cap of 1000 frames ends a run whose scripts never finish; the sequence count then stays
    // above zero, which callers can check.
    for (int i = 0; i < 1000 && g_wmap_sequence_count > 0; ++i) frame();
}

std::int64_t WmapEffectTest::timeline_frame(std::uint32_t entry) const {
    const auto it = timeline_runs_.find(entry);
    if (it == timeline_runs_.end()) return -1;
    return std::int64_t{it->second} - timeline_start();
}

std::vector<EffectCall> WmapEffectTest::calls(EffectCall::Kind kind, std::int32_t a) const {
    std::vector<EffectCall> out;
    for (const EffectCall& c : effect_calls())
        if (c.kind == kind && c.a == a) out.push_back(c);
    return out;
}

std::vector<EffectCall> WmapEffectTest::models(std::int32_t pack, std::uint32_t from) const {
    std::vector<EffectCall> out;
    for (const EffectCall& c : calls(EffectCall::model, pack))
        if (c.frame >= from) out.push_back(c);
    return out;
}

// Replaces any hook already set, and stays silent until entry 1 has been recorded.
void WmapEffectTest::watch_timeline(std::function<void(std::int64_t)> at) {
    after_frame_ = [this, at] {
        if (timeline_runs_.count(1) != 0) at(static_cast<std::int64_t>(g_wmap_frame_count) - timeline_start());
    };
}

int WmapEffectTest::live_motions(std::int32_t first, std::int32_t end) {
    int n = 0;
    for (std::int32_t i = first; i < end; ++i) n += wmap_motion(i).state != 0 ? 1 : 0;
    return n;
}

std::vector<EffectCall> WmapEffectTest::sprites(std::int32_t first, std::int32_t end) const {
    std::vector<EffectCall> out;
    for (const EffectCall& c : effect_calls())
        if (c.kind == EffectCall::sprite && c.a >= first && c.a < end) out.push_back(c);
    return out;
}

std::vector<std::int64_t> WmapEffectTest::sprite_frames(std::int32_t first, std::int32_t end) const {
    std::vector<std::int64_t> out;
    for (const EffectCall& c : sprites(first, end)) out.push_back(std::int64_t{c.frame} - timeline_start());
    return out;
}

void WmapLandEffectTest::run_filled(const LandEffectMember& m) {
    top_counters_.assign(1, 1u);
    // The earlier hook is copied, as the wrapper takes its place, and is put back after the run so
    // that wrappers don't nest. The list gains a value only when the counter changes: 1, 1, 2, 2,
    // 5 is kept as 1, 2, 5.
    const std::function<void()> also = after_frame_;
    after_frame_ = [this, &m, also] {
        if (m.top_step != nullptr && top_counters_.back() != *m.top_step) top_counters_.push_back(*m.top_step);
        if (also) also();
    };
    run_effect(m.run, m.timeline_step);
    after_frame_ = also;
}

void WmapLandEffectTest::expect_schedule(const LandEffectMember& m) const {
    EXPECT_EQ(g_wmap_sequence_count, 0) << "every script ended";
    for (const auto& [entry, frame] : m.schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
}

void WmapLandEffectTest::run_to_finish(const LandEffectMember& m) {
    run_member(m);
    expect_schedule(m);
    EXPECT_EQ(g_wmap_cells[2][3].land_id, k_committed) << "written over the cell's old value";
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_tint_target, m.tint);
    EXPECT_EQ(g_wmap_backdrop_target_level, m.backdrop);
    EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
}

}  // namespace wmap_test
