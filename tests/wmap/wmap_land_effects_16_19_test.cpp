// Land effects 16 to 19 on step tables filled from the entry order, the real sequence runtime, land
// focus and particle primitives, with the recording renderer: each timeline's schedule, the top
// script's counters and the land commit, then each member's own routines.
#include <algorithm>
#include <cstring>
#include <vector>

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_16.h"
#include "overlays/wmap/effects/wmap_land_effect_17.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_16_19.h"

namespace {

using namespace wmap_test;

constexpr std::int32_t k_committed = 12 | 0x100;

struct Member {
    int number;
    WmapSequenceCallback run;
    std::uint32_t* top_step;
    std::uint32_t* timeline_step;
    /// Timeline entries (1, 3, ..) with the frame each runs in, counted from entry 1; the last is the
    /// finish.
    std::vector<std::pair<std::uint32_t, std::int64_t>> schedule;
    std::vector<std::uint32_t> top_counters;
    std::uint32_t tint;
    std::int32_t backdrop;
};

const Member k_members[] = {
    {16,
     wmap_land_effect_16_run,
     &g_wmap_land_effect_16_step,
     &g_wmap_land_effect_16_timeline_step,
     {{1, 0}, {3, 31}, {5, 48}, {7, 51}, {9, 92}, {11, 97}, {13, 118}, {15, 149}, {17, 158}, {19, 174}, {21, 303},
      {23, 432}},
     {1, 2, 4, 6},
     0x701040,
     4},
    {17,
     wmap_land_effect_17_run,
     &g_wmap_land_effect_17_step,
     &g_wmap_land_effect_17_timeline_step,
     {{1, 0}, {3, 5}, {5, 14}, {7, 17}, {9, 30}, {11, 33}, {13, 84}, {15, 87}, {17, 210}, {19, 227}, {21, 332}},
     {1, 2, 4, 6},
     0x103056,
     4},
};

const Member& member(int number) {
    for (const Member& m : k_members)
        if (m.number == number) return m;
    return k_members[0];
}

class WmapLandEffects16To19Test : public WmapEffectTest {
protected:
    /// Runs the member from its start, calling `at` after each frame from the timeline's entry 1 on
    /// with the frame counted from there.
    template <typename F>
    void run_member_with(const Member& m, F at) {
        after_frame_ = [this, at] {
            if (timeline_runs_.count(1) != 0) at(static_cast<std::int64_t>(g_wmap_frame_count) - timeline_start());
        };
        run_member(m);
    }
    void run_member(const Member& m) {
        fill_land_effect_16_19_tables(m.number);
        run_effect(m.run, m.timeline_step);
    }
    std::vector<EffectCall> models(std::int32_t pack, std::uint32_t from = 0) const {
        std::vector<EffectCall> out;
        for (const EffectCall& c : calls(EffectCall::model, pack))
            if (c.frame >= from) out.push_back(c);
        return out;
    }
};

TEST_F(WmapLandEffects16To19Test, TimelinesKeepTheirScheduleAndCommitTheLand) {
    for (const Member& m : k_members) {
        SCOPED_TRACE(m.number);
        TearDown();
        SetUp();
        std::vector<std::uint32_t> counters;
        const auto keep = [&] {
            if (counters.empty() || counters.back() != *m.top_step) counters.push_back(*m.top_step);
        };
        after_frame_ = keep;
        fill_land_effect_16_19_tables(m.number);
        run_effect(m.run, m.timeline_step);
        EXPECT_EQ(g_wmap_sequence_count, 0) << "every script ended";
        for (const auto& [entry, frame] : m.schedule) EXPECT_EQ(timeline_frame(entry), frame) << entry;
        EXPECT_EQ(g_wmap_cells[2][3].land_id, k_committed) << "written over the cell's old value";
        EXPECT_EQ(g_wmap_sequence_busy, 0);
        EXPECT_EQ(g_wmap_tint_target, m.tint);
        EXPECT_EQ(g_wmap_backdrop_target_level, m.backdrop);
        EXPECT_EQ(g_wmap_placement_overlay_hidden, 1);
        // The counter after the reset frame, then as the frames leave it.
        counters.insert(counters.begin(), 1u);
        counters.erase(std::unique(counters.begin(), counters.end()), counters.end());
        ASSERT_GE(counters.size(), 2u);
        EXPECT_EQ(counters, m.top_counters);
    }
}

TEST_F(WmapLandEffects16To19Test, Effect16LeavesItsEventStateAndBurstIntensity) {
    run_member(member(16));
    EXPECT_EQ(g_wmap_event_active, 1);
    EXPECT_EQ(g_wmap_particle_intensity, 40);
    EXPECT_EQ(g_wmap_input_locked, 0);
}

// Sequence 8 turns a flipbook of pack 2's models 0 to 7, one a frame, brightening by 2 to 129 and
// then dimming by 2; its counter wraps at 8.
TEST_F(WmapLandEffects16To19Test, Effect16FlipbookShowsEightModelsInTurn) {
    run_member(member(16));
    const auto book = models(2);
    ASSERT_EQ(book.size(), 164u);
    for (std::size_t k = 0; k < book.size(); ++k) {
        EXPECT_EQ(book[k].index, static_cast<std::int32_t>(k % 8)) << k;
        EXPECT_EQ(book[k].blend, 0x1001);
        if (k > 0) EXPECT_EQ(book[k].frame, book[k - 1].frame + 1) << k;
    }
    EXPECT_EQ(book.front().frame - timeline_start(), 149u);
    EXPECT_EQ(book[0].e, 0);
    EXPECT_EQ(book[1].e, 2);
    EXPECT_EQ(book[99].e, 129) << "capped";
    EXPECT_EQ(book[100].e, 129);
    EXPECT_EQ(book[101].e, 127);
    EXPECT_EQ(book.back().e, 3);
}

// Sequences 4 and 5 draw the load buffer's and pack 1's model at 128, 126, .. 2 and stop at fade 0.
TEST_F(WmapLandEffects16To19Test, Effect16FadingModelsDrawDownToTwo) {
    run_member(member(16));
    for (std::int32_t pack : {0, 1}) {
        SCOPED_TRACE(pack);
        const auto drawn = models(pack);
        ASSERT_EQ(drawn.size(), 64u);
        for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_EQ(drawn[k].e, 128 - 2 * static_cast<int>(k));
        EXPECT_EQ(drawn.front().b, 53);
        EXPECT_EQ(drawn.front().blend, 1);
    }
}

// Sequence 6's heads leave at quarter turns with the radius falling from 0, so each first shows
// opposite its starting angle; copies take the motions between the heads.
TEST_F(WmapLandEffects16To19Test, Effect16TrailHeadsSpiralOutWithANegativeRadius) {
    bool seen = false;
    run_member_with(member(16), [&](std::int64_t) {
        if (seen || wmap_motion(20).state == 0) return;  // the trail set-up ran this frame
        seen = true;
        for (int k = 0; k < 4; ++k) {
            const WmapMotion& head = wmap_motion(20 + 15 * k);
            EXPECT_EQ(head.state, 1) << k;
            EXPECT_EQ(head.radius, -1000) << k;
            EXPECT_EQ(static_cast<std::uint16_t>(head.angle - wmap_motion(20).angle), 1024u * k) << k;
        }
    });
    EXPECT_TRUE(seen);
    const auto heads = calls(EffectCall::sprite, 20);
    ASSERT_FALSE(heads.empty());
    EXPECT_EQ(heads.front().b, 19);
    EXPECT_FALSE(sprites(21, 35).empty()) << "copies are drawn behind the first head";
}

// Sequence 11: particle k is actor 204 + k moved by motion 200 + k; sequence 10's sprite hangs 56
// rows above the focus point.
TEST_F(WmapLandEffects16To19Test, Effect16BurstPairsActorsWithMotionsAndRaisesItsSprite) {
    std::vector<int> live_motions;
    run_member_with(member(16), [&](std::int64_t frame) {
        if (frame != 170) return;
        for (int k = 0; k < 40; ++k)
            if (wmap_motion(200 + k).state != 0) live_motions.push_back(k);
    });
    ASSERT_FALSE(live_motions.empty());
    for (int k : live_motions) EXPECT_FALSE(calls(EffectCall::sprite, 204 + k).empty()) << k;
    EXPECT_TRUE(sprites(244, 256).empty());
    const auto raised = calls(EffectCall::sprite, 11);
    ASSERT_EQ(raised.size(), 192u);
    const std::uint32_t focus = g_wmap_focus_screen_position;
    EXPECT_EQ(raised.front().d & 0xFFFF, static_cast<std::int32_t>(focus & 0xFFFF));
    EXPECT_EQ(static_cast<std::int16_t>(raised.front().d >> 16), static_cast<std::int16_t>(focus >> 16) - 56);
}

// Sequence 7's sprites start 7500 units out (480000 >> 6) and close in by 62.5 a frame (4000 >> 6).
TEST_F(WmapLandEffects16To19Test, Effect17SpiralClosesInFrom7500) {
    std::vector<std::int32_t> radii;
    run_member_with(member(17), [&](std::int64_t) {
        if (g_wmap_land_effect_17_sequence_7_step == 2 && radii.size() < 4) radii.push_back(wmap_motion(80).radius);
    });
    ASSERT_GE(radii.size(), 4u);
    for (std::size_t k = 1; k < radii.size(); ++k) EXPECT_EQ(radii[k - 1] - radii[k], 4000) << k;
    EXPECT_EQ(radii.front(), 480000 - 4000) << "the set-up frame moved it once";
    const auto spiral = sprites(80, 88);
    ASSERT_FALSE(spiral.empty());
    EXPECT_EQ(spiral.front().b, 8);
    EXPECT_EQ(g_wmap_particle_intensity, 3) << "sequence 6 sets it last";
    EXPECT_EQ(g_wmap_event_active, 1);
}

// Sequence 10's 24 sprites start inside the box's lower part with velocities of -20 to 43 per axis;
// the box itself is point 124.
TEST_F(WmapLandEffects16To19Test, Effect17BouncersStartInsideTheirBox) {
    bool seen = false;
    const auto* points = reinterpret_cast<const WmapMovingPoint*>(g_wmap_load_buffer + 0x8000);
    run_member_with(member(17), [&](std::int64_t) {
        if (seen || g_wmap_land_effect_17_sequence_10_step != 2) return;
        seen = true;  // after the set-up frame: a wall may already have turned a velocity round
        for (int i = 100; i < 124; ++i) {
            const SVECTOR& v = points[i].velocity;
            for (short c : {v.vx, v.vy, v.vz}) EXPECT_LE(c < 0 ? -c : c, 43) << i;
            EXPECT_LE(g_wmap_sprite_actors[i].sequence, 2);
        }
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(points[124].position.vx, -100);
    EXPECT_EQ(points[124].position.vz, -150);
    EXPECT_EQ(points[124].velocity.vy, 300);
    EXPECT_EQ(sprites(100, 124).size(), 24u * 176u) << "112 frames, then 64 fading";
}

// The rings of sequences 8 and 9 are placed before their first pass and never respawn; the fading
// model of sequence 4 draws only its first 64 frames of 256.
TEST_F(WmapLandEffects16To19Test, Effect17RingsAreNotRespawnedAndPack1FadesIn64Frames) {
    run_member(member(17));
    EXPECT_EQ(models(1).size(), 64u);
    EXPECT_EQ(models(0).size(), 64u);
    // 20 and 30 particles placed; the triples later reuse 20 to 22 and 50 to 52.
    EXPECT_EQ(sprites(53, 70).size() % 17u, 0u);
    EXPECT_LE(sprites(53, 70).size(), 17u * 64u);
    EXPECT_LE(sprites(23, 50).size(), 27u * 64u);
}

}  // namespace
