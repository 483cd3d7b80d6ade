// Land effects 32 and 33, the land events 00_a, 00_b and 17 and special effect 34 on step tables
// filled from the entry order, the real sequence runtime, land focus and particle primitives, with
// the recording renderer.
#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "core/boundary.h"
#include "core/game_random.h"
#include "main/audio/sound_calls.h"
#include "overlays/wmap/effects/wmap_effect_event_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/effects/wmap_land_effect_32.h"
#include "overlays/wmap/effects/wmap_land_effect_33.h"
#include "overlays/wmap/effects/wmap_land_event_00_a.h"
#include "overlays/wmap/effects/wmap_land_event_00_b.h"
#include "overlays/wmap/effects/wmap_land_event_17.h"
#include "overlays/wmap/effects/wmap_special_effect_34.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_32_34.h"

namespace {

using namespace wmap_test;

// The sound calls the effects make, with the frame they were made in.
struct SoundEvent {
    std::uint32_t frame;
    std::int32_t what, a, b;
    bool operator==(const SoundEvent&) const = default;
};
std::vector<SoundEvent> s_sound_events;
void observe_sound(std::int32_t boundary, std::int32_t what, std::int32_t a, std::int32_t b) {
    if (boundary == SOV_BOUNDARY_SOUND) s_sound_events.push_back({g_wmap_frame_count, what, a, b});
}

class WmapLandEffects32To34Test : public WmapEffectTest {
protected:
    /// The frames, counted from the timeline's entry 1, that sprites first .. end - 1 were drawn in.
    std::vector<std::int64_t> sprite_frames(std::int32_t first, std::int32_t end) const {
        std::vector<std::int64_t> out;
        for (const EffectCall& c : sprites(first, end)) out.push_back(std::int64_t{c.frame} - timeline_start());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    /// Notes `value` with the frame from the timeline's start when it differs from the last noted.
    void track(std::vector<std::pair<std::int64_t, std::int32_t>>& changes, std::int32_t value) const {
        if (timeline_runs_.count(1) == 0 || (!changes.empty() && changes.back().second == value)) return;
        changes.emplace_back(std::int64_t{g_wmap_frame_count} - timeline_start(), value);
    }
    /// 1 when the frame asked the map to exit, which the map's frame loop then takes.
    static int take_exit() {
        if (g_wmap_exit_frame == 0) return 0;
        g_wmap_exit_frame = 0;
        return 1;
    }
    /// The model calls of pack `pack` (0 the load buffer's).
    std::vector<EffectCall> models(std::int32_t pack) const { return calls(EffectCall::model, pack); }
    std::int64_t since_start(const EffectCall& c) const { return std::int64_t{c.frame} - timeline_start(); }
    /// The map's side of a scroll: it arrives after `scroll_frames` frames; each scroll asked for and
    /// where it arrived are kept. Wraps the test's own observer.
    void emulate_scrolls(int scroll_frames) {
        const auto observe = after_frame_;
        after_frame_ = [this, observe, scroll_frames] {
            if (g_wmap_view_scroll_mode == 2) {
                if (scroll_left_ < 0) {
                    scrolls_.emplace_back(g_wmap_scroll_remaining_x, g_wmap_scroll_remaining_y);
                    scroll_left_ = scroll_frames;
                }
                if (--scroll_left_ < 0) {
                    g_wmap_view_scroll_mode = 0;
                    g_wmap_view.x += scrolls_.back().first;
                    g_wmap_view.y += scrolls_.back().second;
                    views_.emplace_back(g_wmap_view.x, g_wmap_view.y);
                }
            }
            if (observe) observe();
        };
    }
    /// Runs an event that scrolls first.
    void run_event(WmapSequenceCallback top, std::uint32_t* timeline_step, int scroll_frames = 3) {
        emulate_scrolls(scroll_frames);
        run_effect(top, timeline_step);
    }
    /// Runs special effect 34 for event `event` as the world map installs it, a callback, until it and
    /// its scripts have ended.
    void run_special(std::int32_t event, int scroll_frames = 3) {
        g_wmap_special_land_event = event;
        fill_special_effect_34_tables();
        emulate_scrolls(scroll_frames);
        timeline_step_ = &g_wmap_special_effect_34_timeline_step;
        timeline_runs_.clear();
        *timeline_step_ = 0;
        g_wmap_frame_count = 0;
        wmap_install_callback(special_effect_34_top);
        for (int i = 0; i < 3000 && (callback_live() || g_wmap_sequence_count > 0); ++i) frame();
    }
    // The visit tests' stand-in takes the top script's run function's name in this binary, so the
    // callback runs the top script's table the same way.
    static std::int32_t special_effect_34_top(std::int32_t reset) {
        return wmap_run_script(WMAP_EFFECT_SCRIPT(special_effect_34), reset);
    }
    static bool callback_live() {
        for (int slot = 0; slot < wmap_callback_slots; ++slot)
            if (g_wmap_callback_active[slot] != 0) return true;
        return false;
    }
    /// Draws per frame of actor `actor`, from frame `from` (counted from the timeline's start).
    std::vector<int> draws_per_frame(std::int32_t actor, std::int64_t from) const {
        std::vector<int> out;
        std::int64_t last = -1;
        for (const EffectCall& c : sprites(actor, actor + 1)) {
            const std::int64_t frame = since_start(c);
            if (frame < from) continue;
            if (frame != last) out.push_back(0);
            ++out.back();
            last = frame;
        }
        return out;
    }

    std::vector<std::pair<std::int32_t, std::int32_t>> views_;  ///< where each scroll arrived
    std::vector<std::pair<std::int32_t, std::int32_t>> scrolls_;
    int scroll_left_ = -1;
};

// Effect 32's timeline keeps its schedule to the finish at 283; the top script's counter goes 1, 2,
// 4, 6 without ever running its entries 3 and 5 from the table; the focused cell takes the placed
// land; the map stays tinted with its event flag set and no exit.
TEST_F(WmapLandEffects32To34Test, Effect32KeepsItsScheduleAndCommitsTheLand) {
    g_wmap_exit_frame = 0;
    fill_land_effect_32_tables();
    trace_entry<wmap_land_effect_32_step_03>(g_wmap_land_effect_32_steps, 3);
    trace_entry<wmap_land_effect_32_end>(g_wmap_land_effect_32_steps, 5);
    std::vector<std::uint32_t> counters{1};
    after_frame_ = [&] {
        if (counters.back() != g_wmap_land_effect_32_step) counters.push_back(g_wmap_land_effect_32_step);
    };
    run_effect(wmap_land_effect_32_run, &g_wmap_land_effect_32_timeline_step);
    const std::pair<std::uint32_t, std::int64_t> schedule[] = {{1, 0},  {3, 9},   {5, 14},   {7, 19},
                                                               {9, 35}, {11, 84}, {13, 151}, {15, 283}};
    for (const auto& [entry, frame] : schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
    EXPECT_EQ(counters, (std::vector<std::uint32_t>{1, 2, 4, 6}));
    EXPECT_TRUE(runs<wmap_land_effect_32_step_03>().empty());
    EXPECT_TRUE(runs<wmap_land_effect_32_end>().empty());
    EXPECT_EQ(g_wmap_cells[2][3].land_id, 12 | 0x100);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
    EXPECT_EQ(g_wmap_tint_target, 0x202020u);
    EXPECT_EQ(g_wmap_exit_frame, 0);
}

// Sequences 1 to 9 draw in the frame that starts them and sequence 10 one update later: each
// sprite's and model's first frame from the timeline's start and the draws of its phases. A
// sequence whose slot follows the timeline's also steps in that frame's pass over the slots, so it
// draws twice there and ends a frame sooner.
TEST_F(WmapLandEffects32To34Test, Effect32SequencesDrawFromTheFrameThatStartsThem) {
    fill_land_effect_32_tables();
    run_effect(wmap_land_effect_32_run, &g_wmap_land_effect_32_timeline_step);
    // Sprites at the focus point: actor, first and last frame, draws.
    const std::tuple<std::int32_t, std::int64_t, std::int64_t, std::size_t> sprite_spans[] = {
        {5, 0, 39, 40}, {6, 0, 75, 77}, {4, 84, 282, 200}};
    for (const auto& [actor, first, last, count] : sprite_spans) {
        const auto frames = sprite_frames(actor, actor + 1);
        ASSERT_FALSE(frames.empty()) << actor;
        EXPECT_EQ(frames.front(), first) << actor;
        EXPECT_EQ(frames.back(), last) << actor;
        EXPECT_EQ(sprites(actor, actor + 1).size(), count) << actor;
        EXPECT_EQ(sprites(actor, actor + 1).front().d, static_cast<std::int32_t>(g_wmap_focus_screen_position));
    }
    // Models: pack, first frame, frames drawn.
    const std::tuple<std::int32_t, std::int64_t, std::size_t> model_spans[] = {
        {1, 0, 22}, {3, 9, 130}, {4, 14, 126}, {5, 19, 122}, {0, 84, 26}};
    for (const auto& [pack, first, count] : model_spans) {
        const auto drawn = models(pack);
        ASSERT_FALSE(drawn.empty()) << pack;
        EXPECT_EQ(since_start(drawn.front()), first) << pack;
        EXPECT_EQ(drawn.size(), count) << pack;
    }
    const auto burst = sprite_frames(204, 244);
    ASSERT_FALSE(burst.empty());
    EXPECT_EQ(burst.front(), 152) << "sequence 10 first draws the update after it starts";
}

// The spinning models approach from 42000 and stop at 40000 after two frames, fade in by 16 to 129
// and out by 2; the rushing model stops at 8000 and fades by 6 to 0; the base model flashes by 5.
TEST_F(WmapLandEffects32To34Test, Effect32ModelsKeepTheirDepthsAndFadeBounds) {
    fill_land_effect_32_tables();
    run_effect(wmap_land_effect_32_run, &g_wmap_land_effect_32_timeline_step);
    const auto spin = models(3);
    ASSERT_EQ(spin.size(), 130u);
    EXPECT_EQ(spin[0].tz, 40500);
    for (std::size_t k = 1; k < spin.size(); ++k) EXPECT_EQ(spin[k].tz, 40000) << k;
    for (std::size_t k = 0; k < 66; ++k) EXPECT_EQ(spin[k].e, std::min<int>(1 + 16 * static_cast<int>(k), 129)) << k;
    for (std::size_t k = 66; k < spin.size(); ++k) EXPECT_EQ(spin[k].e, 129 - 2 * static_cast<int>(k - 66)) << k;
    EXPECT_EQ(g_wmap_effect_fade_e, 1);
    const auto rush = models(1);
    ASSERT_EQ(rush.size(), 22u);
    for (std::size_t k = 0; k < rush.size(); ++k) {
        EXPECT_EQ(rush[k].tz, std::max<int>(43000 - 2000 * static_cast<int>(k), 8000)) << k;
        EXPECT_EQ(rush[k].e, 128 - 6 * static_cast<int>(k)) << k;
    }
    EXPECT_EQ(g_wmap_effect_fade_d, 0);
    const auto base = models(0);
    ASSERT_EQ(base.size(), 26u);
    EXPECT_EQ(base.back().e, 3);
    EXPECT_EQ(g_wmap_effect_fade_c, 0);
}

// Effect 33 in the story event of land 24: its schedule to the finish at 491, land 24 hidden at 111,
// land 33 written into the cell at 400 as the effect sounds fade to silence over 60 ticks, and one
// exit with the fade overlay once the busy flag clears; the top script's entry 3 never runs.
TEST_F(WmapLandEffects32To34Test, Effect33ReplacesTheLandSilencesTheEffectsAndExitsOnce) {
    g_wmap_exit_frame = 0;
    g_wmap_exit_mode = 0;
    g_wmap_land_display_limit = 5;
    g_wmap_forced_animated_land_id = 24;
    g_wmap_cells[2][3].land_id = 24;
    fill_land_effect_33_tables();
    trace_entry<wmap_land_effect_33_step_03>(g_wmap_land_effect_33_steps, 3);
    s_sound_events.clear();
    sov_native_boundary_set_observer(observe_sound);
    std::vector<std::uint32_t> counters{1};
    std::vector<std::pair<std::int64_t, std::int32_t>> forced, cell;
    int exits = 0;
    after_frame_ = [&] {
        if (counters.back() != g_wmap_land_effect_33_step) counters.push_back(g_wmap_land_effect_33_step);
        exits += take_exit();
        track(forced, g_wmap_forced_animated_land_id);
        track(cell, g_wmap_cells[2][3].land_id);
    };
    run_effect(wmap_land_effect_33_run, &g_wmap_land_effect_33_timeline_step);
    sov_native_boundary_set_observer(nullptr);
    const std::pair<std::uint32_t, std::int64_t> schedule[] = {
        {1, 0}, {3, 16}, {5, 52}, {7, 78}, {9, 111}, {11, 166}, {13, 236}, {15, 255}, {17, 299}, {19, 400}, {21, 491}};
    for (const auto& [entry, frame] : schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
    EXPECT_EQ(counters, (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_TRUE(runs<wmap_land_effect_33_step_03>().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_FADE_OVERLAY);
    EXPECT_EQ(forced, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 24}, {111, -1}}));
    EXPECT_EQ(cell, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 24}, {400, 289}}));
    std::vector<std::pair<std::int64_t, SoundEvent>> fades;
    for (const SoundEvent& e : s_sound_events)
        if (e.what == SOV_SOUND_FADE_ALL_EFFECTS_VOLUME)
            fades.emplace_back(std::int64_t{e.frame} - timeline_start(), e);
    ASSERT_EQ(fades.size(), 1u) << "the effects are left silent";
    EXPECT_EQ(fades[0].first, 400);
    EXPECT_EQ(fades[0].second.a, 60);
    EXPECT_EQ(fades[0].second.b, 0);
    EXPECT_EQ(g_wmap_land_display_limit, 0);
    EXPECT_EQ(g_wmap_focus_screen_position, 0x6900A4u);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
    EXPECT_EQ(g_wmap_tint_target, 0x703040u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 10);
}

// Sprites 1 to 4 are cut off one frame after their fade-out starts (drawn T1 + 1 times); sprite 5
// fades over 64 frames. The model flashes twice, 128 down to 2 by 2 each time. Every burst's
// particles are gone by its sequence's last frame, the second phase lasting their lifetime.
TEST_F(WmapLandEffects32To34Test, Effect33SpritesAreCutOffAndBurstsRunOut) {
    fill_land_effect_33_tables();
    run_effect(wmap_land_effect_33_run, &g_wmap_land_effect_33_timeline_step);
    const std::tuple<std::int32_t, std::int64_t, std::size_t> sprite_spans[] = {
        {5, 78, 161}, {6, 236, 63}, {7, 111, 189}, {8, 299, 102}, {9, 299, 166}};
    for (const auto& [actor, first, count] : sprite_spans) {
        const auto frames = sprite_frames(actor, actor + 1);
        ASSERT_FALSE(frames.empty()) << actor;
        EXPECT_EQ(frames.front(), first) << actor;
        EXPECT_EQ(frames.size(), count) << actor;
    }
    EXPECT_EQ(g_wmap_sprite_actors[9].target_shade, 0);
    EXPECT_EQ(g_wmap_sprite_actors[9].shade_step, 2);
    const auto flashes = models(0);
    ASSERT_EQ(flashes.size(), 128u);
    for (std::size_t k = 0; k < flashes.size(); ++k) EXPECT_EQ(flashes[k].e, 128 - 2 * static_cast<int>(k % 64)) << k;
    EXPECT_EQ(since_start(flashes[0]), 52);
    EXPECT_EQ(since_start(flashes[64]), 299);
    EXPECT_EQ(flashes[0].clut, 0x7800);
    // Particles: actors, the frame the sequence starts and its two phases.
    const std::tuple<std::int32_t, std::int32_t, std::int64_t, std::int64_t> bursts[] = {
        {20, 70, 166, 132}, {80, 120, 78, 168}, {140, 174, 255, 230}, {190, 230, 16, 184}};
    for (const auto& [first, end, start, frames] : bursts) {
        const auto drawn = sprite_frames(first, end);
        ASSERT_FALSE(drawn.empty()) << first;
        EXPECT_GE(drawn.front(), start) << first;
        EXPECT_LE(drawn.back(), start + frames) << first;
    }
}

// Land event 00_a loads its images and packs, scrolls to land 0's cell (column 4, row 1: 4 x 48 -
// view x - 48 across), keeps its schedule to the finish at 372 and exits directly once; the top
// script's entries 3 and 5 never run.
TEST_F(WmapLandEffects32To34Test, Event00aScrollsToLandZeroKeepsItsScheduleAndExitsDirectly) {
    g_wmap_exit_frame = 0;
    g_wmap_exit_mode = 0;
    g_wmap_view.x = 10;
    g_wmap_view.y = 20;
    g_wmap_cells[4][1].land_id = 0;
    g_wmap_sprite_actors[0].resource_index = 3;
    put_event_images();
    fill_land_event_00_a_tables();
    trace_entry<wmap_land_event_00_a_step_03>(g_wmap_land_event_00_a_steps, 3);
    trace_entry<wmap_land_event_00_a_step_05>(g_wmap_land_event_00_a_steps, 5);
    int exits = 0;
    after_frame_ = [&] { exits += take_exit(); };
    run_event(wmap_land_event_00_a_run, &g_wmap_land_event_00_a_timeline_step);
    ASSERT_EQ(scrolls_.size(), 1u);
    EXPECT_EQ(scrolls_[0], std::make_pair(4 * 48 - 10 - 48, 1 * 48 - 20 - 48));
    EXPECT_EQ(g_wmap_vehicle_cell_x, 4);
    EXPECT_EQ(g_wmap_vehicle_cell_y, 1);
    const std::pair<std::uint32_t, std::int64_t> schedule[] = {{1, 0},    {3, 16},   {5, 107},  {7, 112},
                                                               {9, 128},  {11, 189}, {13, 194}, {15, 285},
                                                               {17, 290}, {19, 307}, {21, 372}};
    for (const auto& [entry, frame] : schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
    EXPECT_TRUE(runs<wmap_land_event_00_a_step_03>().empty());
    EXPECT_TRUE(runs<wmap_land_event_00_a_step_05>().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_DIRECT);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    // The images are uploaded at once, then the bank and packs are queued where the packs point.
    std::vector<std::pair<std::int32_t, const void*>> reads(world().reads.begin(), world().reads.end());
    ASSERT_EQ(reads.size(), 8u);
    const std::pair<std::int32_t, const void*> expected[] = {
        {4632, g_wmap_load_buffer},          {4633, g_wmap_load_buffer},         {4634, g_wmap_load_buffer},
        {4635, g_wmap_animation_bank_0},     {4636, g_wmap_load_buffer},         {4637, g_wmap_load_buffer + 0x2000},
        {4638, g_wmap_load_buffer + 0x9000}, {4639, g_wmap_load_buffer + 0xC000}};
    for (std::size_t k = 0; k < reads.size(); ++k) EXPECT_EQ(reads[k], expected[k]) << k;
    EXPECT_EQ(g_wmap_effect_model_pack_4, g_wmap_load_buffer + 0x10000);
    std::vector<std::string> uploads;
    for (const std::string& call : world().calls)
        if (call.rfind("upload", 0) == 0) uploads.push_back(call.substr(0, 16));
    EXPECT_EQ(uploads, (std::vector<std::string>{"upload 32,0 1x1 ", "upload 33,0 1x1 ", "upload 34,0 1x1 "}));
    // What the event leaves set.
    EXPECT_EQ(g_wmap_sprite_actors[0].resource_index, -1);
    EXPECT_EQ(g_wmap_focus_screen_position, 0x310094u);
    EXPECT_EQ(g_wmap_auxiliary_labels_hidden, 1);
    EXPECT_EQ(g_wmap_overlay_fade_depth, 4);
    EXPECT_EQ(g_wmap_overlay_fade_target, 255);
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_EQ(g_wmap_tint_target, 0x903065u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 13);
    EXPECT_EQ(g_wmap_backdrop_target_color_1.b, 160);
    EXPECT_EQ(g_wmap_backdrop_target_color_2.r + g_wmap_backdrop_target_color_3.b, 0);
}

// A flash started again five frames after its first start, while the first still holds a slot:
// both slots drive its one counter, so it restarts and steps twice a frame, its sprite drawn twice
// a frame, 16 draws in 8 frames, until both slots free.
TEST_F(WmapLandEffects32To34Test, Event00aFlashStartedTwiceStepsTwiceAFrameUntilBothSlotsFree) {
    g_wmap_cells[4][1].land_id = 0;
    fill_land_event_00_a_tables();
    run_event(wmap_land_event_00_a_run, &g_wmap_land_event_00_a_timeline_step);
    const std::tuple<std::int32_t, std::int64_t, std::int64_t> restarts[] = {
        {4, 107, 112}, {5, 189, 194}, {6, 285, 290}};
    for (const auto& [actor, first, again] : restarts) {
        const auto before = draws_per_frame(actor, first);
        ASSERT_FALSE(before.empty()) << actor;
        EXPECT_EQ(since_start(sprites(actor, actor + 1).front()), first) << actor;
        const auto after = draws_per_frame(actor, again);
        EXPECT_EQ(after, std::vector<int>(8, 2)) << actor;
        EXPECT_EQ(before.size(), 5u + after.size()) << actor;
    }
    EXPECT_EQ(g_wmap_sequence_count, 0);
}

// The hundred sparks keep their records in pack 4's memory, spark i at element i - 20: sparks past
// the first fifty fall too, and they land without an impact sprite.
TEST_F(WmapLandEffects32To34Test, Event00aSparksUsePack4MemoryAndLandWithoutSprites) {
    g_wmap_cells[4][1].land_id = 0;
    fill_land_event_00_a_tables();
    std::int32_t highest = -1;
    std::int32_t period_after = 0;
    after_frame_ = [&] {
        for (std::int32_t i = 20; i < 120; ++i)
            if (wmap_motion(i).state != 0) highest = std::max(highest, i);
        if (g_wmap_land_event_00_a_sequence_4_step == 4) {
            period_after = reinterpret_cast<WmapSparkConfig*>(params_ + 30)->period;
        }
    };
    std::memset(g_wmap_load_buffer + 0x10000, 0, 100 * sizeof(WmapSparkParticle));
    run_event(wmap_land_event_00_a_run, &g_wmap_land_event_00_a_timeline_step);
    EXPECT_GT(highest, 69) << "more than fifty sparks fall at once";
    const auto* records = reinterpret_cast<const WmapSparkParticle*>(g_wmap_load_buffer + 0x10000);
    const WmapSparkParticle& last = records[highest - 20];
    EXPECT_TRUE(last.velocity.vx != 0 || last.velocity.vz != 0) << "spark " << highest << "'s record";
    EXPECT_TRUE(sprites(20, 120).empty());
    EXPECT_EQ(period_after, 9999);
    EXPECT_EQ(reinterpret_cast<WmapSparkConfig*>(params_ + 30)->sprite_id, -1);
}

// Land event 00_b: sequence 1 loads the seven packs (pack 7's read before packs 5 and 6), scrolls to
// land 0, and exits directly once the timeline has finished at 545; the overlay fade moves 127, 1,
// 35, 255; the second flash is started twice; entries 3 and 5 of sequence 1 and sequences 7 and
// 11 never run.
TEST_F(WmapLandEffects32To34Test, Event00bKeepsItsScheduleOverlayAndExit) {
    g_wmap_exit_frame = 0;
    g_wmap_cells[4][1].land_id = 0;
    put_event_images();
    fill_land_event_00_b_tables();
    trace_entry<wmap_land_event_00_b_sequence_1_step_03>(g_wmap_land_event_00_b_sequence_1_steps, 3);
    trace_entry<wmap_land_event_00_b_sequence_1_step_05>(g_wmap_land_event_00_b_sequence_1_steps, 5);
    trace_entry<wmap_land_event_00_b_sequence_7_step_00>(g_wmap_land_event_00_b_sequence_7_steps, 0);
    trace_entry<wmap_land_event_00_b_sequence_11_step_00>(g_wmap_land_event_00_b_sequence_11_steps, 0);
    int exits = 0;
    std::vector<std::pair<std::int64_t, std::int32_t>> overlay;
    after_frame_ = [&] {
        exits += take_exit();
        track(overlay, g_wmap_overlay_fade_target);
    };
    run_event(wmap_land_event_00_b_run_sequence_1, &g_wmap_land_event_00_b_timeline_step);
    ASSERT_EQ(scrolls_.size(), 1u);
    EXPECT_EQ(scrolls_[0], std::make_pair(4 * 48 - 48, 0));
    const std::pair<std::uint32_t, std::int64_t> schedule[] = {
        {1, 0}, {3, 91}, {5, 96}, {7, 216}, {9, 237}, {11, 274}, {13, 295}, {15, 300}, {17, 331}, {19, 432}, {21, 545}};
    for (const auto& [entry, frame] : schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
    EXPECT_EQ(overlay, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 127}, {216, 1}, {274, 35}, {432, 255}}));
    EXPECT_TRUE(runs<wmap_land_event_00_b_sequence_1_step_03>().empty());
    EXPECT_TRUE(runs<wmap_land_event_00_b_sequence_1_step_05>().empty());
    EXPECT_TRUE(runs<wmap_land_event_00_b_sequence_7_step_00>().empty());
    EXPECT_TRUE(runs<wmap_land_event_00_b_sequence_11_step_00>().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_DIRECT);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    std::vector<std::pair<std::int32_t, const void*>> reads(world().reads.begin(), world().reads.end());
    const std::pair<std::int32_t, const void*> expected[] = {
        {4640, g_wmap_load_buffer},          {4641, g_wmap_load_buffer},
        {4642, g_wmap_load_buffer},          {4643, g_wmap_animation_bank_0},
        {4644, g_wmap_load_buffer},          {4645, g_wmap_load_buffer + 0x2000},
        {4646, g_wmap_load_buffer + 0x5000}, {4647, g_wmap_load_buffer + 0x8000},
        {4648, g_wmap_load_buffer + 0xB000}, {4649, g_wmap_load_buffer + 0x14000},
        {4650, g_wmap_load_buffer + 0xE000}, {4651, g_wmap_load_buffer + 0x11000}};
    ASSERT_EQ(reads.size(), std::size(expected));
    for (std::size_t k = 0; k < reads.size(); ++k) EXPECT_EQ(reads[k], expected[k]) << k;
    EXPECT_EQ(draws_per_frame(4, 96), std::vector<int>(8, 2)) << "the flash restarted";
    EXPECT_EQ(sprites(5, 6).size(), 280u);
    EXPECT_EQ(g_wmap_focus_screen_position, 0x310094u);
    EXPECT_EQ(g_wmap_tint_target, 0x654080u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 10);
    EXPECT_EQ(g_wmap_event_active, 1);
}

// Land event 17 scrolls to land 17, loads its textures, banks and packs from its own timeline, keeps its three passes
// to the finish at 492 and exits once with the fade overlay; the model flashes keep their offsets and the rain of group
// 1 runs out.
TEST_F(WmapLandEffects32To34Test, Event17LoadsKeepsItsPassesAndExitsWithTheFadeOverlay) {
    g_wmap_exit_frame = 0;
    g_wmap_cells[1][5].land_id = 17;
    put_event_images();
    fill_land_event_17_tables();
    trace_entry<wmap_land_event_17_step_03>(g_wmap_land_event_17_steps, 3);
    trace_entry<wmap_land_event_17_step_05>(g_wmap_land_event_17_steps, 5);
    int exits = 0;
    after_frame_ = [&] { exits += take_exit(); };
    run_event(wmap_land_event_17_run, &g_wmap_land_event_17_timeline_step);
    ASSERT_EQ(scrolls_.size(), 1u);
    EXPECT_EQ(scrolls_[0], std::make_pair(1 * 48 - 48, 5 * 48 - 48));
    const std::pair<std::uint32_t, std::int64_t> schedule[] = {
        {1, 0}, {3, 31}, {5, 50}, {7, 63}, {25, 182}, {27, 187}, {39, 279}, {43, 301}, {57, 398}, {59, 407}, {61, 492}};
    for (const auto& [entry, frame] : schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
    EXPECT_TRUE(runs<wmap_land_event_17_step_03>().empty());
    EXPECT_TRUE(runs<wmap_land_event_17_step_05>().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_FADE_OVERLAY);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    std::vector<std::int32_t> resources;
    for (const auto& [resource, destination] : world().reads) resources.push_back(resource);
    EXPECT_EQ(resources, (std::vector<std::int32_t>{4613, 4614, 4615, 4616, 4617, 4618, 4619, 4620, 4621}));
    EXPECT_EQ(world().reads[0].second, g_wmap_effect_texture_buffer_0);
    EXPECT_EQ(world().reads[5].second, g_wmap_animation_bank_2);
    EXPECT_EQ(world().reads[8].second, g_wmap_load_buffer + 0x4000) << "pack 2";
    // Flashes: pack, draws over all starts, rows up.
    const std::tuple<std::int32_t, std::size_t, std::int32_t> flashes[] = {{0, 64, -20}, {1, 48, -50}, {2, 96, -55}};
    for (const auto& [pack, count, y] : flashes) {
        const auto drawn = models(pack);
        EXPECT_EQ(drawn.size(), count) << pack;
        for (const EffectCall& c : drawn) EXPECT_EQ(c.y_offset, y) << pack;
    }
    EXPECT_FALSE(sprites(80, 124).empty());
    EXPECT_EQ(g_wmap_falling_spawn_counts[1], 0);
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
    EXPECT_EQ(g_wmap_auxiliary_labels_hidden, 1);
    EXPECT_EQ(g_wmap_tint_target, 0x301020u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 4);
    EXPECT_EQ(g_wmap_spirit_target_brightness, 0);
}

// The sparkles' spots come from the game's generator, two values per start in start order: the
// same seed gives the same spots, another seed others; each spot lies 10 left to 39 right of the
// focus point and 15 to 44 below it; the first start takes the seed's first two values.
TEST_F(WmapLandEffects32To34Test, Event17SparklesRepeatFromTheirSeed) {
    g_wmap_cells[1][5].land_id = 17;
    fill_land_event_17_tables();
    auto spots = [&](std::uint32_t seed) {
        effect_calls().clear();
        scrolls_.clear();
        scroll_left_ = -1;
        sov_native_srand(seed);
        run_event(wmap_land_event_17_run, &g_wmap_land_event_17_timeline_step);
        std::vector<std::pair<std::int64_t, std::int32_t>> out;  // first draw of each start: frame, spot
        std::map<std::int32_t, std::int64_t> last;
        for (const EffectCall& c : sprites(4, 13)) {
            const std::int64_t frame = since_start(c);
            if (last.count(c.a) == 0 || frame > last[c.a] + 1) out.emplace_back(frame, c.d);
            last[c.a] = frame;
        }
        return out;
    };
    const auto first = spots(5);
    const auto again = spots(5);
    const auto other = spots(6);
    ASSERT_EQ(first.size(), 47u) << "17, 15 and 15 starts in the three passes";
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    for (const auto& [frame, spot] : first) {
        const std::int32_t dx = static_cast<std::int16_t>(spot & 0xFFFF) - 148;
        const std::int32_t dy = static_cast<std::int16_t>(spot >> 16) - 49;
        EXPECT_TRUE(dx >= -10 && dx <= 39) << frame << " " << dx;
        EXPECT_TRUE(dy >= 15 && dy <= 44) << frame << " " << dy;
    }
    sov_native_srand(5);
    const std::int32_t r1 = sov_native_rand(), r2 = sov_native_rand();
    EXPECT_EQ(first[0].first, 31);
    EXPECT_EQ(first[0].second,
              static_cast<std::int32_t>((148 + (r1 * 50 >> 15) - 10) | (49 + (r2 * 30 >> 15) + 15) << 16));
}

// Special effect 34 on a map holding the set's five lands 10 to 14, from the view (30, 40) with the
// cursor at column 3, row 4.
class WmapSpecialEffect34Test : public WmapLandEffects32To34Test {
protected:
    void SetUp() override {
        WmapLandEffects32To34Test::SetUp();
        const std::int32_t lands[5] = {10, 11, 12, 13, 14};
        std::copy(std::begin(lands), std::end(lands), g_wmap_special_effect_34_lands);
        for (int k = 0; k < 5; ++k) g_wmap_cells[k_cells[k].first][k_cells[k].second].land_id = lands[k];
        g_wmap_view.x = 30;
        g_wmap_view.y = 40;
        g_wmap_cursor_column = 3;
        g_wmap_cursor_row = 4;
        g_wmap_exit_frame = 0;
        views_.clear();
        scrolls_.clear();
        scroll_left_ = -1;
        effect_calls().clear();
    }
    /// Where the view arrives over set entry k's cell.
    static std::pair<std::int32_t, std::int32_t> over(int k) {
        return {k_cells[k].first * 48 - 48, k_cells[k].second * 48 - 48};
    }
    static constexpr std::pair<int, int> k_cells[5] = {{0, 0}, {1, 1}, {3, 2}, {4, 4}, {5, 1}};
};

// The tour visits the other four lands in cyclic order after the event's own, then the event's own
// land, then scrolls back to the saved view; the effect leaves into the land with the cursor back.
TEST_F(WmapSpecialEffect34Test, ToursTheOtherLandsThenTheEventsOwnAndLeaves) {
    const std::pair<std::int32_t, std::vector<int>> tours[] = {
        {4, {1, 2, 3, 4, 0}}, {8, {0, 1, 2, 3, 4}}, {6, {3, 4, 0, 1, 2}}};
    for (const auto& [event, order] : tours) {
        SetUp();
        run_special(event);
        std::vector<std::pair<std::int32_t, std::int32_t>> expected;
        for (int k : order) expected.push_back(over(k));
        expected.emplace_back(30, 40);
        EXPECT_EQ(views_, expected) << event;
        EXPECT_EQ(g_wmap_exit_frame, 1) << event;
        EXPECT_EQ(g_wmap_cursor_column, 3) << event;
        EXPECT_EQ(g_wmap_cursor_row, 4) << event;
        EXPECT_EQ(g_wmap_event_active, 0) << event;
        EXPECT_EQ(g_wmap_particle_velocity_min, 0) << event;
        EXPECT_EQ(g_wmap_particle_lifetime_range, 0) << event;
        EXPECT_EQ(g_wmap_particle_lifetime_min, 128) << event;
        EXPECT_EQ(g_wmap_tint_target, 0x808080u) << event;
        EXPECT_EQ(g_wmap_backdrop_target_level, 16) << event;
        EXPECT_FALSE(callback_live()) << event;
        EXPECT_EQ(g_wmap_sequence_count, 0) << event;
    }
}

// A land of the set not on the map is skipped in the same frame; with none of the other four on
// the map the tour ends in its first frame and the view goes straight to the event's land.
TEST_F(WmapSpecialEffect34Test, SkipsLandsNotOnTheMap) {
    g_wmap_cells[3][2].land_id = 255;
    run_special(4);
    EXPECT_EQ(views_,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{over(1), over(3), over(4), over(0), {30, 40}}));

    SetUp();
    for (int k : {1, 2, 3, 4}) g_wmap_cells[k_cells[k].first][k_cells[k].second].land_id = 255;
    std::int64_t tour_end = -1;
    after_frame_ = [&] {
        if (tour_end < 0 && timeline_runs_.count(1) != 0 && g_wmap_particle_velocity_min == 0)
            tour_end = std::int64_t{g_wmap_frame_count} - timeline_start();
    };
    run_special(4);
    EXPECT_EQ(tour_end, 0) << "the tour ends in the frame it starts";
    EXPECT_EQ(views_, (std::vector<std::pair<std::int32_t, std::int32_t>>{over(0), {30, 40}}));
    EXPECT_EQ(g_wmap_exit_frame, 1);
}

// An event number outside 4 to 8 looks no land up and scrolls to none, yet the map is still reset
// and left with the cursor restored.
TEST_F(WmapSpecialEffect34Test, EventOutsideTheSetStillLeavesTheMap) {
    for (std::int32_t event : {0, 3, 9, -1}) {
        SetUp();
        run_special(event);
        EXPECT_EQ(views_, (std::vector<std::pair<std::int32_t, std::int32_t>>{{30, 40}})) << event;
        EXPECT_EQ(g_wmap_exit_frame, 1) << event;
        EXPECT_EQ(g_wmap_cursor_column, 3) << event;
        EXPECT_FALSE(callback_live()) << event;
    }
}

// The model's fade climbs by 2 to 64 over 32 frames and is then the full 0x10080; it recedes by
// 2000 to 48000 and ends drifting up by drift >> 4. The sliding sprite moves 8 left and 22.5 down
// a frame from (230, 0) to (182, 135), or from (222, 22) when position a already lay high.
TEST_F(WmapSpecialEffect34Test, ModelFadesAndSpriteSlides) {
    g_wmap_effect_sprite_position_a = 200u << 16;
    run_special(4);
    const auto model = models(0);
    ASSERT_EQ(model.size(), 270u);
    for (std::size_t k = 0; k <= 32; ++k) EXPECT_EQ(model[k].e, 2 * static_cast<int>(k)) << k;
    for (std::size_t k = 33; k < model.size(); ++k) EXPECT_EQ(model[k].e, 0x10080) << k;
    EXPECT_EQ(model[0].tz, 7000);
    EXPECT_EQ(model[59].tz, 48000);
    EXPECT_EQ(model.back().y_offset, (-360 - 300 * 30) >> 4);
    const auto slide = sprites(5, 6);
    ASSERT_EQ(slide.size(), 132u);
    const std::pair<int, int> path[] = {{230, 0},  {222, 22},  {214, 45},  {206, 67},
                                        {198, 90}, {190, 112}, {182, 135}, {182, 135}};
    for (std::size_t k = 0; k < std::size(path); ++k)
        EXPECT_EQ(static_cast<std::uint32_t>(slide[k].d),
                  static_cast<std::uint32_t>(path[k].first | path[k].second << 16))
            << k;
    EXPECT_EQ(sprites(6, 7).size(), 126u);

    SetUp();
    g_wmap_effect_sprite_position_a = 119u << 16;
    run_special(4);
    const auto high = sprites(5, 6);
    ASSERT_GE(high.size(), 2u);
    EXPECT_EQ(static_cast<std::uint32_t>(high[0].d), 222u | 22u << 16);
    EXPECT_EQ(static_cast<std::uint32_t>(high[1].d), 214u | 45u << 16);
}

}  // namespace
