// Special effect 35 on step tables filled from the entry order, the real sequence runtime and the
// recording renderer: its load, its schedule from the end of the scroll, its exit request, the
// emitters' spawning and sprite b's one-frame fade.
#include <algorithm>

#include "overlays/wmap/effects/wmap_effect35.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_35.h"

namespace {

using namespace wmap_test;

class WmapEffect35Test : public WmapEffectTest {
protected:
    void SetUp() override {
        WmapEffectTest::SetUp();
        fill_effect_35_tables();
        g_wmap_cells[4][1].land_id = 31;
        g_wmap_view.x = 48;
        g_wmap_view.y = 0;
        g_wmap_exit_frame = g_wmap_exit_mode = 0;
        g_wmap_view_mode = WMAP_VIEW_MAP;
    }
    /// Runs the effect; the view's scroll ends after the frame that asked for it.
    template <typename F>
    void run(F at) {
        after_frame_ = [at] {
            if (g_wmap_view_scroll_mode == WMAP_SCROLL_SCRIPTED) g_wmap_view_scroll_mode = WMAP_SCROLL_NONE;
            at();
        };
        run_effect(wmap_effect35_run, &g_wmap_effect35_timeline_step);
    }
};

TEST_F(WmapEffect35Test, PlaysItsScheduleFromTheScrollsEndAndExitsDirectly) {
    int exit_requests = 0;
    run([&] {
        if (g_wmap_exit_frame != 0 && exit_requests == 0) exit_requests = static_cast<int>(g_wmap_frame_count);
    });
    EXPECT_EQ(g_wmap_sequence_count, 0);
    EXPECT_EQ(timeline_start(), 1u) << "the load takes one frame and starts the timeline";
    EXPECT_EQ(g_wmap_scroll_remaining_x, 4 * 48 - 48 - 48);
    EXPECT_EQ(g_wmap_scroll_remaining_y, 1 * 48 - 48);
    const std::pair<std::uint32_t, std::int64_t> schedule[] = {
        {3, 1},    {5, 22},   {7, 68},   {9, 169},  {11, 270}, {13, 291}, {15, 307}, {17, 323},
        {19, 334}, {21, 340}, {23, 349}, {25, 494}, {27, 503}, {29, 506}, {31, 520}, {33, 545},
        {35, 670}, {37, 799}};
    for (const auto& [entry, frame] : schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_DIRECT);
    EXPECT_EQ(g_wmap_exit_frame, 1);
    EXPECT_EQ(static_cast<std::int64_t>(exit_requests) - timeline_start(), 800) << "the frame after the finish";
    EXPECT_EQ(g_wmap_forced_animated_land_id, -1);
    EXPECT_EQ(g_wmap_view_mode, WMAP_VIEW_EFFECT_CAMERA);
    EXPECT_EQ(g_wmap_transition_mesh_hidden, 1);
    EXPECT_EQ(g_wmap_overlay_fade_target, 254);
    EXPECT_EQ(g_wmap_tint_target, 0x801530u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 0);
    EXPECT_EQ(g_wmap_backdrop_target_color_3.r, 64);
    EXPECT_EQ(g_wmap_backdrop_target_color_3.g, 16);
    EXPECT_EQ(g_wmap_backdrop_target_color_3.b, 32);
    EXPECT_EQ(g_wmap_land_display_limit, 0);
    EXPECT_EQ(g_wmap_vehicle_cell_x, 4);
    EXPECT_EQ(g_wmap_vehicle_cell_y, 1);
}

TEST_F(WmapEffect35Test, EmittersSpawnOneAFrameWithinTheirRange) {
    int before_a = 0, before_b = 0, most_a = 0, most_b = 0, spawns_b = 0;
    run([&] {
        const int a = live_motions(20, 50), b = live_motions(120, 220);
        EXPECT_LE(a - before_a, 1);
        EXPECT_LE(b - before_b, 1);
        spawns_b += b > before_b ? 1 : 0;
        most_a = std::max(most_a, a);
        most_b = std::max(most_b, b);
        before_a = a;
        before_b = b;
    });
    EXPECT_GT(most_a, 0);
    EXPECT_LE(most_a, 30);
    EXPECT_GT(spawns_b, 50);
    EXPECT_LE(most_b, 100);
    EXPECT_FALSE(sprites(20, 50).empty());
    for (const EffectCall& c : sprites(120, 220)) EXPECT_EQ(c.b, 25) << "the second emitter's texture";
}

// Sprite b's fade phase is one frame with a shade step of 128: the renderer's one step takes its
// shade from 129 to 1, and nothing draws it after.
TEST_F(WmapEffect35Test, SpriteBFadesInOneFrameAndIsNotDrawnAfter) {
    run([] {});
    const auto b = calls(EffectCall::sprite, 6);
    ASSERT_EQ(b.size(), 280u + 1u);
    EXPECT_EQ(static_cast<std::int64_t>(b.back().frame) - timeline_start(), 520 + 280);
    const WmapSpriteActor& actor = g_wmap_sprite_actors[6];
    EXPECT_EQ(actor.target_shade, 0);
    EXPECT_EQ(actor.shade_step, 128);
    EXPECT_EQ(calls(EffectCall::sprite, 7).size(), 240u + 32u);
}

TEST_F(WmapEffect35Test, WithoutLand31TheOldCellIsKeptAndTheEffectPlaysOn) {
    g_wmap_cells[4][1].land_id = 255;
    g_wmap_vehicle_cell_x = 2;
    g_wmap_vehicle_cell_y = 5;
    run([] {});
    EXPECT_EQ(g_wmap_vehicle_cell_x, 2);
    EXPECT_EQ(g_wmap_vehicle_cell_y, 5);
    EXPECT_EQ(g_wmap_scroll_remaining_x, 2 * 48 - 48 - 48);
    EXPECT_EQ(g_wmap_scroll_remaining_y, 5 * 48 - 48);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_DIRECT);
}

// Spin a steps through its pack's four models every two frames, spin b backwards through eight.
TEST_F(WmapEffect35Test, SpinsStepThroughTheirModels) {
    run([] {});
    const auto a = calls(EffectCall::model, 2);
    const auto b = calls(EffectCall::model, 3);
    ASSERT_EQ(a.size(), 272u);
    ASSERT_EQ(b.size(), 224u);
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(a[k].index, static_cast<int>(k / 2) & 3) << k;
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(b[k].index, static_cast<int>(8 - k) & 7) << k;
    EXPECT_EQ(a.front().blend, 4097);
    EXPECT_EQ(b.front().b, 54);
}

}  // namespace
