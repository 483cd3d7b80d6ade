// Land effects 21 to 23 on step tables filled from the entry order, the real sequence runtime, land
// focus and particle primitives, with the recording renderer: each timeline's schedule, the top
// script's counters and the land it leaves, then each member's own routines.
#include <algorithm>
#include <tuple>
#include <vector>

#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_21.h"
#include "overlays/wmap/effects/wmap_land_effect_22.h"
#include "overlays/wmap/effects/wmap_land_effect_23.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_21_23.h"

namespace {

using namespace wmap_test;

// Effect 23's entry 9 has a timer of 1, a one-frame wait.
const LandEffectMember k_members[] = {
    {21, wmap_land_effect_21_run, &g_wmap_land_effect_21_step, &g_wmap_land_effect_21_timeline_step,
     {{1, 0}, {3, 9}, {5, 14}, {7, 67}, {9, 124}, {11, 229}, {13, 290}, {15, 430}}, 0x304010, 4},
    {22, wmap_land_effect_22_run, &g_wmap_land_effect_22_step, &g_wmap_land_effect_22_timeline_step,
     {{1, 0}, {3, 16}, {5, 37}, {7, 158}, {9, 161}, {11, 177}, {13, 223}, {15, 344}, {17, 481}, {19, 487}, {21, 620}},
     0x601550, 8},
    {23, wmap_land_effect_23_run, &g_wmap_land_effect_23_step, &g_wmap_land_effect_23_timeline_step,
     {{1, 0}, {3, 25}, {5, 50}, {7, 152}, {9, 155}, {11, 157}, {13, 203}, {15, 232}, {17, 235},
      {19, 284}, {21, 365}, {23, 374}, {25, 431}, {27, 466}, {29, 539}, {31, 542}, {33, 660}, {35, 711}},
     0x602050, 7},
};

const LandEffectMember& member(int number) { return member_of(k_members, number); }

class WmapLandEffects21To23Test : public WmapLandEffectTest {
protected:
    WmapLandEffects21To23Test() : WmapLandEffectTest(fill_land_effect_21_23_tables) {}
};

// Effect 21's timeline keeps its schedule to the finish at 430, the top script's counter goes 1, 2,
// 4, 6, and the focused cell takes the placed land over what it held.
TEST_F(WmapLandEffects21To23Test, Effect21KeepsItsScheduleAndCommitsTheLand) {
    run_member(member(21));
    expect_schedule(member(21));
    EXPECT_EQ(g_wmap_cells[2][3].land_id, k_committed);
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_tint_target, member(21).tint);
    EXPECT_EQ(g_wmap_backdrop_target_level, member(21).backdrop);
    EXPECT_EQ(g_wmap_particle_intensity, 24) << "the stream sets it last";
    EXPECT_EQ(top_counters_.back(), 6u);
    EXPECT_EQ(std::count(top_counters_.begin(), top_counters_.end(), 3u), 0) << "index 3 runs inside index 2";
}

// The comet leaves a copy every other frame of its 112: 56 copies in slots 61 to 116. A copy is
// drawn once the next one exists, so the first shows only after the second is made, and neither
// the comet nor slot 116 is ever drawn; the last 64 frames fade the copies out by 2.
TEST_F(WmapLandEffects21To23Test, Effect21CometLeaves56CopiesDrawnBehindTheNewest) {
    std::int64_t second_copy = -1;
    run_member_with(member(21), [&](std::int64_t frame) {
        if (second_copy < 0 && g_wmap_particle_velocity_min == 2) second_copy = frame;
    });
    EXPECT_EQ(g_wmap_particle_velocity_min, 56);
    for (int slot = 61; slot <= 116; ++slot) EXPECT_EQ(wmap_motion(slot).state, 1) << slot;
    EXPECT_EQ(wmap_motion(117).state, 0);
    EXPECT_TRUE(sprites(60, 61).empty()) << "the comet itself";
    EXPECT_TRUE(sprites(116, 117).empty()) << "the newest copy";
    const auto first = sprite_frames(61, 62);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), second_copy);
    EXPECT_EQ(first.size(), sprite_frames(115, 116).size() + 2u * 54u) << "a copy every other frame";
    EXPECT_EQ(g_wmap_sprite_actors[61].target_shade, 0);
    EXPECT_EQ(g_wmap_sprite_actors[61].shade_step, 2);
    // The copies keep the screen points the comet passed, one every other frame.
    const auto copies = sprites(61, 116);
    EXPECT_NE(copies.front().d, copies.back().d);
}

// The staged sprites switch sequences without a restart and follow the comet: sprite 4 runs 208
// frames, sprite 6 172, both drawn at the comet's point while it flies.
TEST_F(WmapLandEffects21To23Test, Effect21StagedSpritesFollowTheComet) {
    std::vector<std::int16_t> stages;
    run_member_with(member(21), [&](std::int64_t) {
        const std::int16_t s = g_wmap_sprite_actors[4].sequence;
        if (g_wmap_land_effect_21_sequence_1_step >= 2 && (stages.empty() || stages.back() != s)) stages.push_back(s);
    });
    EXPECT_EQ(stages, (std::vector<std::int16_t>{0, 1, 2}));
    EXPECT_EQ(g_wmap_sprite_actors[4].target_shade, 0);
    EXPECT_EQ(sprite_frames(4, 5).size(), 208u);
    EXPECT_EQ(sprite_frames(6, 7).size(), 172u);
    EXPECT_EQ(sprite_frames(5, 6).size(), 140u);
    EXPECT_EQ(g_wmap_effect_sprite_position_a,
              reinterpret_cast<const WmapTrailMotion&>(wmap_motion(60)).screen_position)
        << "left at the comet's last point";
    // While the comet flies both staged sprites are drawn where it is.
    for (const EffectCall& c : sprites(4, 5)) {
        const std::int64_t frame = std::int64_t{c.frame} - timeline_start();
        if (frame < 126 || frame > 234) continue;
        bool with_comet = false;
        for (const EffectCall& s : sprites(6, 7))
            if (s.frame == c.frame) with_comet = s.d == c.d;
        EXPECT_TRUE(with_comet) << frame;
    }
}

// Sequence 3 draws the load buffer's model at 128, 126, .. 50 and ends at fade 48, so the model
// vanishes at once; sequence 4 draws pack 1's only in the first 64 of its 128 frames. The ring of
// twelve is placed a twelfth of a turn apart and never respawns.
TEST_F(WmapLandEffects21To23Test, Effect21ModelsVanishAndTheRingIsPlacedOnce) {
    bool ring_checked = false;
    run_member_with(member(21), [&](std::int64_t) {
        if (ring_checked || g_wmap_land_effect_21_sequence_8_step != 2) return;
        ring_checked = true;
        for (int k = 0; k < 12; ++k) {
            EXPECT_EQ(wmap_motion(20 + k).state, 1) << k;
            EXPECT_EQ(wmap_motion(20 + k).angle, 341 * k) << k;
        }
    });
    EXPECT_TRUE(ring_checked);
    const auto first = calls(EffectCall::model, 0);
    ASSERT_EQ(first.size(), 40u);
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(first[k].e, 128 - 2 * static_cast<int>(k)) << k;
    EXPECT_EQ(g_wmap_effect_fade_a, 48);
    const auto second = calls(EffectCall::model, 1);
    ASSERT_EQ(second.size(), 64u);
    EXPECT_EQ(second.back().e, 2);
}

// Effect 22 keeps its schedule to the finish at 620; land 23 is animated until frame 161; the
// focused cell takes land 16 with the placed flag at 620 over what it held; the top script's counter
// goes 1, 2, 4 and the exit starts once, with the fade overlay, without entry 3.
TEST_F(WmapLandEffects21To23Test, Effect22ChangesTheLandAndExitsOnce) {
    g_wmap_exit_frame = 0;
    g_wmap_exit_mode = 0;
    g_wmap_land_display_limit = 5;
    g_wmap_forced_animated_land_id = 0;
    fill_land_effect_21_23_tables(22);
    trace_entry<wmap_land_effect_22_step_03>(g_wmap_land_effect_22_steps, 3);
    std::vector<std::pair<std::int64_t, std::int32_t>> forced, cell;
    int exits = 0;
    after_frame_ = [&] {
        if (g_wmap_exit_frame != 0) {
            ++exits;
            g_wmap_exit_frame = 0;  // taken by the map's frame loop
        }
        if (timeline_runs_.count(1) == 0) return;
        const std::int64_t frame = std::int64_t{g_wmap_frame_count} - timeline_start();
        if (forced.empty() || forced.back().second != g_wmap_forced_animated_land_id)
            forced.emplace_back(frame, g_wmap_forced_animated_land_id);
        if (cell.empty() || cell.back().second != g_wmap_cells[2][3].land_id)
            cell.emplace_back(frame, g_wmap_cells[2][3].land_id);
    };
    run_filled(member(22));
    expect_schedule(member(22));
    EXPECT_EQ(top_counters_, (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_TRUE(runs<wmap_land_effect_22_step_03>().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_FADE_OVERLAY);
    EXPECT_EQ(forced, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 23}, {161, -1}}));
    EXPECT_EQ(cell, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 7}, {620, 0x110}}));
    EXPECT_EQ(g_wmap_land_display_limit, 0);
    EXPECT_EQ(g_wmap_sequence_count, 0);
    EXPECT_EQ(g_wmap_sequence_busy, 0);
    EXPECT_EQ(g_wmap_focus_screen_position, 0x6900A4u);
    EXPECT_EQ(g_wmap_tint_target, 0x601550u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 8);
    EXPECT_EQ(g_wmap_transition_mesh_hidden, 0);
}

// Sequence 10's loop of pack 3 climbs 1, 9, .. 89, holds 97, then draws 97, 89, .. 1 and stops
// drawing for the rest of its falling phase; its depth divisor is 0 on the first frame, then 1.
// Sequence 9 steps pack 4's models by a count that moves 16 a frame, drawn twenty rows low.
TEST_F(WmapLandEffects21To23Test, Effect22ModelLoopsKeepTheirFadesAndModels) {
    run_member_with(member(22), [](std::int64_t) {});
    std::vector<EffectCall> near, pack4, far;
    for (const EffectCall& c : effect_calls()) {
        if (c.kind != EffectCall::model) continue;
        if (c.a == 3 && c.clut == 0x78C0) near.push_back(c);
        if (c.a == 3 && c.clut == 0x7900) far.push_back(c);
        if (c.a == 4) pack4.push_back(c);
    }
    ASSERT_EQ(near.size(), 96u + 13u);
    for (std::size_t k = 0; k < near.size(); ++k) {
        const int expected = k < 12 ? 1 + 8 * static_cast<int>(k) : k < 96 ? 97 : 97 - 8 * static_cast<int>(k - 96);
        EXPECT_EQ(near[k].e, expected) << k;
        EXPECT_EQ(near[k].index, static_cast<std::int32_t>(k % 4)) << k;
        EXPECT_EQ(near[k].d, k == 0 ? 0 : 1) << k;
    }
    EXPECT_EQ(g_wmap_aux_effect_fade_c, 0);
    ASSERT_EQ(pack4.size(), 124u + 64u);
    for (std::size_t k = 0; k < pack4.size(); ++k) {
        EXPECT_EQ(pack4[k].index, static_cast<std::int32_t>(k % 4)) << k;  // a new model each frame: 16 / 16
        EXPECT_EQ(pack4[k].y_offset, 20);
    }
    EXPECT_EQ(pack4[64].e, 129) << "capped";
    EXPECT_EQ(pack4.back().e, 129 - 2 * 63);
    ASSERT_EQ(far.size(), 108u + 32u);
    EXPECT_EQ(far[48].e, 97);
    EXPECT_EQ(far[108 + 24].e, 1);
    EXPECT_EQ(far.back().e, 0) << "the loop draws on at fade 0";
}

// The shake's offsets lie between 0 and M / 16 every frame, M rising by 4 to 128 and ending at 64;
// the end step clears them.
TEST_F(WmapLandEffects21To23Test, Effect22ShakeOffsetsAreNeverNegativeAndAreCleared) {
    g_wmap_effect_camera_rotation_offset.vz = 5;
    int largest = 0;
    bool shaken = false;
    run_member_with(member(22), [&](std::int64_t) {
        if (g_wmap_land_effect_22_sequence_6_step < 2 || g_wmap_land_effect_22_sequence_6_step > 4) return;
        const std::int32_t values[] = {g_wmap_effect_camera_rotation_offset.vx, g_wmap_effect_camera_rotation_offset.vy,
                                       g_wmap_effect_camera_translation_offset.vx,
                                       g_wmap_effect_camera_translation_offset.vy};
        for (std::int32_t v : values) {
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 128 / 16);
            largest = std::max(largest, v);
            shaken = shaken || v != 0;
        }
    });
    EXPECT_TRUE(shaken);
    EXPECT_GE(largest, 5);
    EXPECT_EQ(g_wmap_particle_texture_index, 64);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vx, 0);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vy, 0);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vz, 5) << "not the shake's";
    EXPECT_EQ(g_wmap_effect_camera_translation_offset.vx, 0);
    EXPECT_EQ(g_wmap_effect_camera_translation_offset.vy, 0);
}

// Sequence 12's game leaves its lifetime words (13 and 14) to what an earlier effect wrote; here
// its set-up gives every particle the 64 frames of the run-out, whatever the words held before
// (zeros would never expire): particles expire while it spawns, and the last is out when its
// 276 + 64 frames end.
TEST_F(WmapLandEffects21To23Test, Effect22FountainRunsOutInItsLastSixtyFourFrames) {
    for (const std::int32_t left : {0, 20, 500}) {
        SCOPED_TRACE(left);
        TearDown();
        SetUp();
        params_[13] = left;
        params_[14] = left;
        int expired = 0, live_at_end = -1;
        std::vector<std::int16_t> previous(46, 0);
        run_member_with(member(22), [&](std::int64_t) {
            const std::uint32_t step = g_wmap_land_effect_22_sequence_12_step;
            if (step >= 5 && live_at_end < 0) live_at_end = live_motions(20, 66);
            if (step < 2 || step > 4) return;
            for (int i = 0; i < 46; ++i) {
                const std::int16_t state = wmap_motion(20 + i).state;
                expired += previous[i] != 0 && state == 0;
                previous[i] = state;
            }
        });
        EXPECT_EQ(params_[13], 64);
        EXPECT_EQ(params_[14], 0);
        EXPECT_FALSE(sprites(24, 70).empty());
        EXPECT_GT(expired, 0);
        EXPECT_EQ(live_at_end, 0);
    }
}

// Effect 23 keeps its schedule (entry 9's timer of 1 is a one-frame wait), writes land 23 with the
// placed flag at 660 over what the cell held, ends its timeline at 711 and only then exits, once;
// land 16 is animated until frame 157.
TEST_F(WmapLandEffects21To23Test, Effect23WritesItsLandAt660AndExitsAfterTheTimeline) {
    g_wmap_exit_frame = 0;
    g_wmap_forced_animated_land_id = 0;
    std::vector<std::pair<std::int64_t, std::int32_t>> forced, cell;
    std::int64_t exit_at = -1;
    int exits = 0;
    run_member_with(member(23), [&](std::int64_t frame) {
        if (g_wmap_exit_frame != 0) {
            ++exits;
            exit_at = frame;
            g_wmap_exit_frame = 0;
        }
        if (forced.empty() || forced.back().second != g_wmap_forced_animated_land_id)
            forced.emplace_back(frame, g_wmap_forced_animated_land_id);
        if (cell.empty() || cell.back().second != g_wmap_cells[2][3].land_id)
            cell.emplace_back(frame, g_wmap_cells[2][3].land_id);
    });
    expect_schedule(member(23));
    EXPECT_EQ(cell, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 7}, {660, 279}}));
    EXPECT_EQ(forced, (std::vector<std::pair<std::int64_t, std::int32_t>>{{0, 16}, {157, -1}}));
    EXPECT_EQ(exits, 1);
    EXPECT_GT(exit_at, 711);
    EXPECT_EQ(g_wmap_exit_mode, WMAP_EXIT_FADE_OVERLAY);
    EXPECT_EQ(top_counters_, (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
    EXPECT_EQ(g_wmap_tint_target, 0x602050u);
    EXPECT_EQ(g_wmap_backdrop_target_level, 7);
    EXPECT_EQ(g_wmap_particle_first_motion, 64) << "the shake's amplitude";
    EXPECT_EQ(g_wmap_effect_camera_translation_offset.vx, 0);
    EXPECT_EQ(g_wmap_effect_camera_rotation_offset.vy, 0);
}

// The spinning loops cap their fade at 129, cycle through models 0 to 3 and end at fade 1; the base
// model's flash draws 128, 124, .. 4 and stops at 0.
TEST_F(WmapLandEffects21To23Test, Effect23LoopsCapAt129AndEndAt1) {
    run_member_with(member(23), [](std::int64_t) {});
    for (const auto& [pack, rising, rise, falling, fall] :
         {std::tuple{4, 300, 2, 32, 4}, std::tuple{3, 60, 8, 16, 8}}) {
        SCOPED_TRACE(pack);
        const auto loop = calls(EffectCall::model, pack);
        ASSERT_EQ(loop.size(), static_cast<std::size_t>(rising + falling));
        for (int k = 0; k < rising; ++k) EXPECT_EQ(loop[k].e, std::min(1 + rise * k, 129)) << k;
        for (int k = 0; k < falling; ++k) EXPECT_EQ(loop[rising + k].e, 129 - fall * k) << k;
        for (std::size_t k = 0; k < loop.size(); ++k) EXPECT_EQ(loop[k].index, static_cast<std::int32_t>(k % 4)) << k;
        EXPECT_EQ(loop.front().blend, 0x1001);
    }
    EXPECT_EQ(g_wmap_aux_effect_fade_c, 1);
    EXPECT_EQ(g_wmap_effect_fade_b, 1);
    const auto flash = calls(EffectCall::model, 0);
    ASSERT_EQ(flash.size(), 32u);
    for (std::size_t k = 0; k < flash.size(); ++k) EXPECT_EQ(flash[k].e, 128 - 4 * static_cast<int>(k)) << k;
    EXPECT_EQ(g_wmap_effect_fade_a, 0);
}

// The moving sprites start at the focus row 105: sequence 9's stops at row 100, 11's at row 50, and
// 12's sinks a row every other frame without reaching its bound.
TEST_F(WmapLandEffects21To23Test, Effect23MovingSpritesStopAtTheirRows) {
    run_member_with(member(23), [](std::int64_t) {});
    const auto row = [](const EffectCall& c) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.d) >> 16);
    };
    for (const auto& [actor, frames, first, last] :
         {std::tuple{6, 220, 105, 100}, std::tuple{7, 174, 105, 50}, std::tuple{8, 80, 105, 50 + 79 / 2}}) {
        SCOPED_TRACE(actor);
        const auto drawn = sprites(actor, actor + 1);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(frames));
        EXPECT_EQ(row(drawn.front()), first);
        EXPECT_EQ(row(drawn.back()), last);
        EXPECT_EQ(drawn.front().d & 0xFFFF, 164) << "the focus x";
    }
    EXPECT_EQ(g_wmap_particle_lifetime_range, 1600);
    EXPECT_EQ(g_wmap_particle_spawn_interval, 800);
}

// Sequences 5 and 13 share particles 180 to 199: whatever sequence 5 leaves alive, 13's set-up frees
// them, so its first frame holds just the eight it spawns at once.
TEST_F(WmapLandEffects21To23Test, Effect23FallingSetUpResetsTheSharedParticles) {
    int live_after_setup = -1;
    run_member_with(member(23), [&](std::int64_t frame) {
        if (frame == 364) {
            for (int i = 180; i < 240; ++i) wmap_motion(i).state = 1;  // left over
        }
        if (live_after_setup < 0 && g_wmap_land_effect_23_sequence_13_step == 2) {
            live_after_setup = 0;
            for (int i = 180; i < 240; ++i) live_after_setup += wmap_motion(i).state != 0;
        }
    });
    EXPECT_EQ(live_after_setup, 8);
    EXPECT_EQ(g_wmap_falling_spawn_counts[1], 0);
}

}  // namespace
