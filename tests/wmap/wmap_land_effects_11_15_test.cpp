// Land effects 11, 12, 13 and 15 on step tables filled from the entry order, the real sequence
// runtime, land focus and particle primitives, with the recording renderer: each timeline's
// schedule and land commit, then each member's own sequences.
#include <algorithm>
#include <set>
#include <vector>

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_11.h"
#include "overlays/wmap/effects/wmap_land_effect_12.h"
#include "overlays/wmap/effects/wmap_land_effect_13.h"
#include "overlays/wmap/effects/wmap_land_effect_15.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_11_15.h"

namespace {

using namespace wmap_test;

// The backdrop's target starts at 9 and goes to 4 in all but 13.
const LandEffectMember k_members[] = {
    {11, wmap_land_effect_11_run, &g_wmap_land_effect_11_step, &g_wmap_land_effect_11_timeline_step,
     {{1, 0}, {3, 9}, {5, 40}, {7, 43}, {9, 104}, {11, 107}, {13, 299}}, 0x801045, 4},
    {12, wmap_land_effect_12_run, &g_wmap_land_effect_12_step, &g_wmap_land_effect_12_timeline_step,
     {{1, 0}, {3, 9}, {5, 34}, {7, 95}, {9, 126}, {11, 247}}, 0x304010, 4},
    {13, wmap_land_effect_13_run, &g_wmap_land_effect_13_step, &g_wmap_land_effect_13_timeline_step,
     {{1, 0}, {3, 3}, {5, 12}, {7, 49}, {9, 82}, {11, 97}, {13, 102}, {15, 141}, {17, 143}, {19, 145}, {21, 205}},
     0x404040, 9},
    {15, wmap_land_effect_15_run, &g_wmap_land_effect_15_step, &g_wmap_land_effect_15_timeline_step,
     {{1, 0}, {3, 17}, {5, 26}, {7, 31}, {9, 36}, {11, 107}, {13, 120}, {15, 157}, {17, 247}}, 0x503030, 4},
};

// These names point into k_members by position, so reordering or inserting rows there changes
// which effect the single-member tests run.
const LandEffectMember& k_effect_11 = k_members[0];
const LandEffectMember& k_effect_12 = k_members[1];
const LandEffectMember& k_effect_13 = k_members[2];
const LandEffectMember& k_effect_15 = k_members[3];

class WmapLandEffects11To15Test : public WmapLandEffectTest {
protected:
    WmapLandEffects11To15Test() : WmapLandEffectTest(fill_land_effect_11_15_tables) {}
};

TEST_F(WmapLandEffects11To15Test, TimelinesKeepTheirScheduleAndCommitTheLand) {
    for_each_member(k_members, [this](const LandEffectMember& m) {
        // Set again before each member because the expected end values differ: 11, 12 and 15
        // finish at 4, while 13 must finish at the 9 it started with. A 4 carried over from 12
        // would fail 13.
        g_wmap_backdrop_target_level = 9;
        run_to_finish(m);
        EXPECT_EQ(g_wmap_event_active, 1);
    });
}

// Sequence 8's layers (packs 2 and 3) climb to 129 by frame 64, hold to 128 and fall to 1; sequence 9
// draws past the finish and frees its own slot.
TEST_F(WmapLandEffects11To15Test, Effect11LayersPeakAt129AndTheLastSpriteOutlivesTheTimeline) {
    run_member(k_effect_11);
    for (std::int32_t pack : {2, 3}) {
        SCOPED_TRACE(pack);
        const auto layer = models(pack);
        ASSERT_EQ(layer.size(), 192u);
        EXPECT_EQ(layer[0].e, 1);
        // The fade starts at 1 and gains 2 a frame, so draw k shows 1 + 2k while it climbs: 127 at
        // k = 63 and 129 at k = 64.
        EXPECT_EQ(layer[63].e, 127);
        EXPECT_EQ(layer[64].e, 129);
        EXPECT_EQ(layer[128].e, 129) << "the first falling frame draws before lowering";
        // Draw 191 is 63 lowerings after draw 128, so 129 - 2 * 63 = 3. The fade is lowered once
        // more after that draw, which is why the global checked below ends at 1.
        EXPECT_EQ(layer.back().e, 3);
        EXPECT_EQ(layer.front().b, 0x36);
    }
    EXPECT_EQ(g_wmap_effect_fade_c, 1);
    const auto last = calls(EffectCall::sprite, 8);
    ASSERT_EQ(last.size(), 199u);
    // 299 is the frame of the timeline's last entry for effect 11 in k_members; a change to that
    // schedule has to be made here too.
    EXPECT_GT(static_cast<std::int64_t>(last.back().frame) - timeline_start(), 299) << "past the finish";
    // Flashes: the load buffer's model from 128 down by 5, pack 1's by 2.
    EXPECT_EQ(models(0).size(), 26u);
    // Steps of 2 give 64 draws, from 128 to 2; steps of 5 give the 26 above, from 128 to 3.
    EXPECT_EQ(models(1).size(), 64u);
}

TEST_F(WmapLandEffects11To15Test, Effect12FountainHoldsAHundredAndSpawnsEveryFourthFrameAtMost) {
    int most = 0, spawns = 0;
    // Starting at -100 makes the first spawn's gap at least 100, so it cannot pass for a close
    // pair; only gaps between two real spawns can bring the minimum near 4.
    std::int64_t last_spawn = -100, closest = 1000;
    int before = 0;
    std::vector<std::pair<std::int32_t, std::int16_t>> circle;
    // The watcher has to be in place before run_member, since live counts can only be sampled
    // while the frames go by. It captures the locals by reference, so they must outlive the run.
    watch_timeline([&](std::int64_t frame) {
        const int now = live_motions(100, 200);
        most = std::max(most, now);
        // A spawn is read from a rise in the live count, so one that shares its frame with a death
        // does not register.
        if (now > before) {
            EXPECT_EQ(now - before, 1) << frame;
            closest = std::min(closest, frame - last_spawn);
            last_spawn = frame;
            ++spawns;
        }
        before = now;
        // The circle's five motions are sampled only in these steps, which keeps whatever they
        // hold before or after out of the radius check.
        if (g_wmap_land_effect_12_sequence_7_step >= 2 && g_wmap_land_effect_12_sequence_7_step <= 5)
            for (int i = 200; i < 205; ++i) circle.emplace_back(wmap_motion(i).radius, wmap_motion(i).z);
    });
    run_member(k_effect_12);
    EXPECT_GT(spawns, 10);
    EXPECT_LE(most, 100);
    EXPECT_GE(closest, 4);
    // Without this, the loop below would pass on an empty list if the steps were never seen.
    ASSERT_FALSE(circle.empty());
    for (const auto& [radius, z] : circle) {
        EXPECT_EQ(radius, 380000);
        EXPECT_EQ(z, 0);
    }
    // The layers' pack 1 at depth 16: 64 rising and 128 falling frames.
    EXPECT_EQ(models(1).size(), 2u * 192u);
}

TEST_F(WmapLandEffects11To15Test, Effect13SprayStartsInsideItsTimelineStepAndHoldsAtMost24) {
    int most = 0;
    watch_timeline([&](std::int64_t) { most = std::max(most, live_motions(0, 24)); });
    run_member(k_effect_13);
    EXPECT_LE(most, 24);
    EXPECT_EQ(most, 24) << "the intensity lets a sprite start whenever a motion is free";
    const auto spray = sprites(204, 228);
    ASSERT_FALSE(spray.empty());
    // 49 is the frame at which effect 13's timeline reaches step 7 in k_members.
    EXPECT_EQ(static_cast<std::int64_t>(spray.front().frame) - timeline_start(), 49);
}

// The dropping model draws with its own colours for 10 frames, then at fades 128, 124 .. 4 only.
TEST_F(WmapLandEffects11To15Test, Effect13ModelDrawsTenFramesThenOnlyWhileFadedIn) {
    run_member(k_effect_13);
    const auto drop = models(0);
    ASSERT_EQ(drop.size(), 10u + 32u);
    for (std::size_t k = 0; k < 10; ++k) EXPECT_EQ(drop[k].e, -1) << k;
    // Draw 10 has fade 128 and draw 41 has 128 - 4 * 31 = 4; the next value would be 0, and
    // nothing is drawn for it.
    for (std::size_t k = 10; k < drop.size(); ++k) EXPECT_EQ(drop[k].e, 128 - 4 * static_cast<int>(k - 10)) << k;
    EXPECT_EQ(drop.front().c, 36);
    EXPECT_EQ(static_cast<std::int64_t>(drop.front().frame) - timeline_start(), 82);
}

// Sequence 11 rises by 8 to 128 and keeps that brightness through its last 16 frames.
TEST_F(WmapLandEffects11To15Test, Effect13Sequence11HoldsItsBrightnessToItsEnd) {
    run_member(k_effect_13);
    const auto held = calls(EffectCall::sprite, 10);
    ASSERT_EQ(held.size(), 105u);
    EXPECT_EQ(held[0].e, 0);
    EXPECT_EQ(held[1].e, 8);
    // The rise reaches 128 at draw 16 (8 * 16); index 89 is 105 - 16, the first of the last
    // sixteen draws.
    for (std::size_t k = 89; k < held.size(); ++k) EXPECT_EQ(held[k].e, 128) << k;
}

TEST_F(WmapLandEffects11To15Test, Effect15DrawsItsNineModelsInOrderAsTheDivisorStopsAt1) {
    run_member(k_effect_15);
    std::vector<EffectCall> scattered;
    // The calls are kept in drawing order across all three packs, because the order within a frame
    // is what is checked; asking for one pack at a time would lose it.
    for (const EffectCall& c : effect_calls())
        if (c.kind == EffectCall::model && c.a >= 0 && c.a <= 2) scattered.push_back(c);
    ASSERT_EQ(scattered.size(), 9u * 56u);
    const int packs[9] = {0, 1, 2, 0, 1, 2, 0, 1, 2};
    const int depths[9] = {36, 38, 34, 32, 31, 33, 37, 35, 39};
    for (std::size_t k = 0; k < scattered.size(); ++k) {
        EXPECT_EQ(scattered[k].a, packs[k % 9]) << k;
        EXPECT_EQ(scattered[k].c, depths[k % 9]) << k;
    }
    // Each frame adds nine entries, so 9 * f is the first model of frame f.
    const auto frame_of = [&](int f) { return scattered[9 * static_cast<std::size_t>(f)]; };
    EXPECT_EQ(frame_of(0).d, 16);
    EXPECT_EQ(frame_of(7).d, 16);
    // The divisor stays at 16 through frame 7, then drops by 1 a frame: 16 - (22 - 7) = 1 at frame
    // 22.
    EXPECT_EQ(frame_of(8).d, 15);
    EXPECT_EQ(frame_of(22).d, 1);
    EXPECT_EQ(frame_of(47).d, 1) << "the divisor stops at 1";
    EXPECT_EQ(frame_of(0).e, 0x10000 | 128);
    // The shade falls by 8 in each of the last eight frames: 128 - 8 = 120 in frame 48 and 128 -
    // 64 = 64 in frame 55. Both are even, so the low bit makes the recorded values 121 and 65.
    EXPECT_EQ(frame_of(48).e, 1 | 120);
    EXPECT_EQ(frame_of(55).e, 1 | 64);
    EXPECT_EQ(g_wmap_particle_velocity_range, 64) << "eight steps of 8 down from 128";
}

TEST_F(WmapLandEffects11To15Test, Effect15FliesExactlyEightArcsAndAtMostEightSparks) {
    int most = 0;
    watch_timeline([&](std::int64_t) { most = std::max(most, live_motions(0, 8)); });
    run_member(k_effect_15);
    // The range asked for is wider than the eight expected actors, so a sprite drawn by a
    // neighbouring one would show up in the set.
    std::set<std::int32_t> arcs;
    for (const EffectCall& c : sprites(200, 230)) arcs.insert(c.a);
    EXPECT_EQ(arcs, (std::set<std::int32_t>{204, 205, 206, 207, 208, 209, 210, 211}));
    EXPECT_EQ(sprites(204, 212).size(), 8u * 140u);
    EXPECT_LE(most, 8);
    // The limit of eight alone would also hold if no spark ever started; this shows that some were
    // drawn.
    EXPECT_FALSE(sprites(104, 112).empty());
}

}  // namespace
