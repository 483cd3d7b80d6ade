// Land effects 16 to 19 on step tables filled from the entry order, the real sequence runtime, land
// focus and particle primitives, with the recording renderer: each timeline's schedule, the top
// script's counters and the land commit, then each member's own routines.
#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_16.h"
#include "overlays/wmap/effects/wmap_land_effect_17.h"
#include "overlays/wmap/effects/wmap_land_effect_18.h"
#include "overlays/wmap/effects/wmap_land_effect_19.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_16_19.h"

namespace {

using namespace wmap_test;

/// The top script's counter after its reset frame, then as the frames leave it.
struct Member : LandEffectMember {
    std::vector<std::uint32_t> top_counters;
};

const Member k_members[] = {
    {{16, wmap_land_effect_16_run, &g_wmap_land_effect_16_step, &g_wmap_land_effect_16_timeline_step,
      {{1, 0}, {3, 31}, {5, 48}, {7, 51}, {9, 92}, {11, 97}, {13, 118}, {15, 149}, {17, 158}, {19, 174}, {21, 303},
       {23, 432}},
      0x701040, 4},
     {1, 2, 4, 6}},
    {{17, wmap_land_effect_17_run, &g_wmap_land_effect_17_step, &g_wmap_land_effect_17_timeline_step,
      {{1, 0}, {3, 5}, {5, 14}, {7, 17}, {9, 30}, {11, 33}, {13, 84}, {15, 87}, {17, 210}, {19, 227}, {21, 332}},
      0x103056, 4},
     {1, 2, 4, 6}},
    // 18's top script ends once its timeline has started: it does not wait for it.
    {{18, wmap_land_effect_18_run, &g_wmap_land_effect_18_step, &g_wmap_land_effect_18_timeline_step,
      {{1, 0}, {3, 9}, {5, 17}, {7, 70}, {9, 129}, {11, 146}, {13, 171}, {15, 174}, {17, 259}, {19, 300}, {21, 371}},
      0x808080, 16},
     {1, 2, 6}},
    {{19, wmap_land_effect_19_run, &g_wmap_land_effect_19_step, &g_wmap_land_effect_19_timeline_step,
      {{1, 0}, {3, 33}, {5, 44}, {7, 75}, {9, 88}, {11, 157}, {13, 160}, {15, 191}, {17, 208}, {19, 309}, {21, 314},
       {23, 439}},
      0x504060, 8},
     {1, 2, 4, 6}},
};

const Member& member(int number) { return member_of(k_members, number); }

class WmapLandEffects16To19Test : public WmapLandEffectTest {
protected:
    WmapLandEffects16To19Test() : WmapLandEffectTest(fill_land_effect_16_19_tables) {}
    /// The model calls of the pack at `pack`, with frames counted from the timeline's entry 1.
    std::vector<EffectCall> models_of(const void* pack) const {
        std::vector<EffectCall> out;
        for (EffectCall c : effect_calls())
            if (c.kind == EffectCall::model && c.pack == pack) {
                c.frame -= timeline_start();
                out.push_back(c);
            }
        return out;
    }
};

TEST_F(WmapLandEffects16To19Test, TimelinesKeepTheirScheduleAndCommitTheLand) {
    for_each_member(k_members, [this](const Member& m) {
        run_to_finish(m);
        ASSERT_GE(top_counters_.size(), 2u);
        EXPECT_EQ(top_counters_, m.top_counters);
    });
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
        if (k > 0) {
            EXPECT_EQ(book[k].frame, book[k - 1].frame + 1) << k;
        }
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

// Effect 18 never sets the busy flag for its timeline, which runs to its end with the flag clear;
// sequence 8 puts the effect camera's roll back 189 frames after its start at 146, less the frame
// its first wait takes in the starting pass (its slot lies above the timeline's).
TEST_F(WmapLandEffects16To19Test, Effect18RunsWithTheBusyFlagClearAndResetsTheCameraRoll) {
    g_wmap_effect_camera_rotation_offset.vz = 77;
    std::vector<std::int64_t> busy;
    std::vector<std::pair<std::int64_t, short>> roll;
    run_member_with(member(18), [&](std::int64_t frame) {
        if (g_wmap_sequence_busy != 0) busy.push_back(frame);
        if (frame >= 333 && frame <= 335) roll.emplace_back(frame, g_wmap_effect_camera_rotation_offset.vz);
    });
    EXPECT_TRUE(busy.empty());
    const std::vector<std::pair<std::int64_t, short>> expected = {{333, 77}, {334, 0}, {335, 0}};
    EXPECT_EQ(roll, expected);
    EXPECT_EQ(g_wmap_input_locked, 1);
    EXPECT_EQ(g_wmap_transition_mesh_hidden, 0);
}

// Model a turns once in its own colours, then draws at 128, 126, .. 2; both draws of its start
// frame come inside the timeline's step 9 and the slot's own pass. Model c jumps through 8000,
// 18000, 10000 and stays at 10000, flickers, then fades from 128 to 1. Model d glows up from 10 to
// 120 and down again, never drawn at 0.
TEST_F(WmapLandEffects16To19Test, Effect18ModelsKeepTheirDepthsAndColourScales) {
    run_member(member(18));
    const auto a = models_of(g_wmap_effect_model_pack_2);
    ASSERT_EQ(a.size(), 65u);
    EXPECT_EQ(a[0].frame, 129u) << "drawn in the frame that starts it";
    EXPECT_EQ(a[0].e, -1);
    for (std::size_t k = 1; k < a.size(); ++k) EXPECT_EQ(a[k].e, 130 - 2 * static_cast<int>(k)) << k;
    EXPECT_EQ(a[0].c, 36);
    EXPECT_EQ(a[0].b, 183);
    EXPECT_EQ(a[0].clut, 0x7A40);
    EXPECT_EQ(g_wmap_effect_wave_phase, 0);

    const auto c = models_of(g_wmap_effect_model_pack_2 + 0x4000);
    ASSERT_EQ(c.size(), 164u);
    EXPECT_EQ(c[0].frame, 129u);
    const std::int32_t jumps[] = {8000, 18000, 10000, 10000};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(c[k].tz, jumps[k]) << k;
        EXPECT_EQ(c[k].e, -1) << k;
    }
    for (std::size_t k = 4; k < c.size(); ++k) {
        EXPECT_EQ(c[k].tz, (c[k].frame + timeline_start()) % 2 != 0 ? 28000 : 18000) << k;
        EXPECT_EQ(c[k].e, k < 36 ? -1 : 128 - static_cast<int>(k - 36)) << k;
    }
    EXPECT_EQ(g_wmap_land_effect_18_flash_2_fade, 0);

    const auto d = models_of(g_wmap_effect_model_pack_2 + 0x6000);
    std::vector<std::int32_t> glow;
    for (const EffectCall& call : d) glow.push_back(call.e);
    std::vector<std::int32_t> expected;
    for (int v = 10; v <= 120; v += 10) expected.push_back(v);
    for (int v = 110; v >= 10; v -= 10) expected.push_back(v);
    EXPECT_EQ(glow, expected);
    EXPECT_EQ(d.front().frame, 10u) << "fade 0 in the starting frame";
}

// Model b rushes in by 2400 a frame from the camera's depth and restarts below 1000 with the flash
// of fade a; until the first restart it draws with what flash fade b already held. Its slot lies
// above the timeline's, so its start frame runs the set-up with the first body and then the second
// phase's set-up, which already dims fade a.
TEST_F(WmapLandEffects16To19Test, Effect18RushingModelDrawsTheHeldFlashUntilItRestarts) {
    g_wmap_camera_translation.vz = 10000;
    g_wmap_effect_flash_fade_b = 50;
    run_member(member(18));
    const auto b = models_of(g_wmap_effect_model_pack_2 + 0x5000);
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(b[0].frame, 146u);
    const std::int32_t depths[] = {7600, 5200, 2800, 10000, 7600, 5200, 2800, 10000};
    const std::int32_t scales[] = {50, 41, 32, 126, 117, 108, 99, 122};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(b[k].tz, depths[k]) << k;
        EXPECT_EQ(b[k].e, scales[k]) << k;
    }
    EXPECT_EQ(g_wmap_effect_flash_fade_a, 128 - 32);
}

// Sequence 2: pack 1's models e and f share an index: 0 for 60 frames, then 1 to 7 over nine
// frames, then 7; the fade rises by 2 from 0, falls by 4 while the index moves, then by 2 to 0.
TEST_F(WmapLandEffects16To19Test, Effect18TwinsStepThroughSevenModels) {
    run_member(member(18));
    const auto twins = models_of(g_wmap_effect_model_pack_1);
    ASSERT_EQ(twins.size(), 2u * (60 + 9 + 48 + 64));
    EXPECT_EQ(twins[0].frame, 71u) << "a scheme start in a slot below the timeline's";
    const std::int32_t stepping[] = {1, 2, 3, 4, 5, 6, 7, 7, 7};
    for (std::size_t f = 0; f < twins.size() / 2; ++f) {
        const EffectCall& e = twins[2 * f];
        const EffectCall& g = twins[2 * f + 1];
        const std::int32_t index = f < 60 ? 0 : f < 69 ? stepping[f - 60] : 7;
        EXPECT_EQ(e.index, index) << f;
        EXPECT_EQ(g.index, index) << f;
        EXPECT_EQ(e.e, g.e) << f;
        EXPECT_EQ(e.frame, g.frame) << f;
    }
    EXPECT_EQ(twins[2 * 59].e, 118);
    EXPECT_EQ(twins[2 * 60].e, 116);
    EXPECT_EQ(twins[2 * 68].e, 84);
    EXPECT_EQ(twins[2 * (69 + 48)].e, 84) << "held through the hold and the fall's first frame";
    EXPECT_EQ(twins[2 * (69 + 48 + 41)].e, 2);
    EXPECT_EQ(twins.back().e, 0) << "the twins draw on at fade 0";
    EXPECT_EQ(g_wmap_effect_fade_f, 0);
}

// One pass of the spark pool: the live sparks move out and are drawn, one expiring this pass still
// counts, and free ones spawn while the count is within the intensity.
TEST_F(WmapLandEffects16To19Test, Effect18SparkPassSpawnsUpToTheIntensityPlusOne) {
    struct Case {
        std::int32_t intensity;
        int live;
        std::int16_t lifetime;
        int after;
    };
    const Case cases[] = {
        {0, 0, 100, 1}, {0, 1, 100, 1}, {0, 1, 1, 0}, {2, 0, 100, 3}, {2, 1, 100, 3}, {5, 3, 1, 3}, {40, 0, 100, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intensity * 1000 + c.live * 10 + c.lifetime);
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        effect_calls().clear();
        for (int j = 0; j < c.live; ++j) {
            wmap_motion(j).state = 1;
            wmap_motion(j).lifetime = c.lifetime;
            wmap_motion(j).velocity = 4096;
        }
        g_wmap_particle_intensity = c.intensity;
        g_wmap_particle_shade = 90;
        wmap_land_effect_18_update_sparks();
        int alive = 0;
        for (int j = 0; j < 30; ++j) alive += wmap_motion(j).state != 0;
        EXPECT_EQ(alive, c.after);
        const auto drawn = sprites(6, 36);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.live));
        for (const EffectCall& d : drawn) {
            EXPECT_EQ(d.b, 9);
            EXPECT_EQ(d.c, 31);
            EXPECT_EQ(d.e, 90);
        }
        if (c.live > 0 && c.lifetime > 1) {
            EXPECT_EQ(wmap_motion(0).radius, 4096) << "moved by its velocity";
        }
        for (int j = 0; j < 30; ++j) {
            const WmapMotion& m = wmap_motion(j);
            if (j < c.live || m.state == 0) continue;
            EXPECT_EQ(m.radius, 0);
            EXPECT_GE(m.velocity, 4096);
            EXPECT_GE(m.lifetime, 75);
            EXPECT_LE(m.lifetime, 135);
            EXPECT_EQ(g_wmap_sprite_actors[6 + j].previous_sequence, -1);
        }
    }
}

// The sprite of sequence 6 draws in the frame that starts it; the sparks (one spawned at 17, drawn
// from the pass after) never outnumber the rising cap plus one; the bursts at 129 and 300 draw for
// their 32 positive fades only; the following sprite shows its 199 frames.
TEST_F(WmapLandEffects16To19Test, Effect18SpritesSparksAndBurstsKeepTheirFrames) {
    int most_sparks = 0;
    run_member_with(member(18), [&](std::int64_t frame) {
        if (frame < 17 || frame >= 17 + 11) return;  // the cap only rises (two passes at 17)
        int alive = 0;
        for (int j = 0; j < 30; ++j) alive += wmap_motion(j).state != 0;
        most_sparks = std::max(most_sparks, alive);
        EXPECT_LE(alive, g_wmap_particle_intensity + 1) << frame;
    });
    const auto sprite = sprite_frames(4, 5);
    ASSERT_EQ(sprite.size(), 157u);
    EXPECT_EQ(sprite.front(), 9);
    const auto following = sprite_frames(5, 6);
    ASSERT_EQ(following.size(), 199u);
    EXPECT_GE(following.front(), 171);
    const auto sparks = sprite_frames(6, 36);
    ASSERT_FALSE(sparks.empty());
    EXPECT_GE(sparks.front(), 17);
    EXPECT_LE(sparks.back(), 17 + 76) << "left alive, no longer drawn";
    EXPECT_GT(most_sparks, 3);
    for (const auto& [first, end, start, fade] :
         {std::tuple{104, 120, 300, &g_wmap_effect_fade_b}, std::tuple{204, 244, 129, &g_wmap_effect_fade_d}}) {
        SCOPED_TRACE(first);
        const auto burst = sprite_frames(first, end);
        ASSERT_FALSE(burst.empty());
        EXPECT_GE(burst.front(), start);
        EXPECT_LE(burst.front(), start + 1) << "spawned in the starting frame";
        EXPECT_LT(burst.back(), start + 32);
        EXPECT_LT(*fade, 0) << "stays negative";
    }
    EXPECT_EQ(g_wmap_effect_fade_b, 127 - 4 * 32);
    EXPECT_EQ(g_wmap_effect_fade_d, 127 - 4 * 48);
}

// Effect 19's flash models draw pack 0 at 128, 126, .. 2 and pack 1 at 128, 127, .. 1, then nothing
// at fade 0; the turning models of pack 2 rise by 4 and 8 to 129, sit ten rows low and fall by 2 to
// a last draw of 3.
TEST_F(WmapLandEffects16To19Test, Effect19FlashAndTurningModelsKeepTheirFades) {
    run_member(member(19));
    for (const auto& [pack, step, count] : {std::tuple{0, 2, 64}, std::tuple{1, 1, 128}}) {
        SCOPED_TRACE(pack);
        const auto drawn = models(pack);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
        for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_EQ(drawn[k].e, 128 - step * static_cast<int>(k)) << k;
        EXPECT_EQ(drawn.front().b, 53);
        EXPECT_EQ(drawn.front().blend, 1);
        EXPECT_EQ(drawn.front().clut, 0x7800);
    }
    EXPECT_EQ(g_wmap_effect_fade_a, 0);
    EXPECT_EQ(g_wmap_effect_fade_b, 0);
    for (const auto& [clut, rise, rising, start] : {std::tuple{0x7880, 4, 64, 44}, std::tuple{0x78C0, 8, 20, 75}}) {
        SCOPED_TRACE(clut);
        std::vector<EffectCall> turning;
        for (const EffectCall& c : models_of(g_wmap_effect_model_pack_2))
            if (c.clut == clut) turning.push_back(c);
        ASSERT_EQ(turning.size(), static_cast<std::size_t>(rising + 64));
        EXPECT_GE(turning.front().frame, static_cast<std::uint32_t>(start));
        EXPECT_LE(turning.front().frame, static_cast<std::uint32_t>(start) + 1);
        for (int k = 0; k < rising; ++k) EXPECT_EQ(turning[k].e, std::min(1 + rise * k, 129)) << k;
        for (int k = 0; k < 64; ++k) EXPECT_EQ(turning[rising + k].e, 129 - 2 * k) << k;
        EXPECT_EQ(turning.front().y_offset, 10);
        EXPECT_EQ(turning.front().b, 54);
        EXPECT_EQ(turning.front().c, 10);
        EXPECT_EQ(turning.front().blend, 0x1001);
    }
}

// Effect 19's falling groups: group 1 starts its particles on sequences 2 to 4 at random, group 2 on
// 0 and 1 by particle parity; once group 0's spawn count is 0 none of its particles starts again
// while the live ones keep falling and drawing. Every group is left switched off.
TEST_F(WmapLandEffects16To19Test, Effect19FallingGroupsStopSpawningAtCountZero) {
    std::vector<std::int16_t> previous(10, 0);
    bool stopped = false, checked_sequences = false;
    int restarts = 0, drawn_after_stop = 0;
    std::size_t calls_at_stop = 0;
    run_member_with(member(19), [&](std::int64_t) {
        if (!checked_sequences && g_wmap_land_effect_19_sequence_10_step == 2) {
            checked_sequences = true;
            for (int i = 150; i < 210; ++i) EXPECT_EQ(g_wmap_sprite_actors[i].sequence, i & 1) << i;
        }
        const bool now_stopped = g_wmap_land_effect_19_sequence_7_step >= 6 && g_wmap_falling_spawn_counts[0] == 0;
        if (now_stopped && !stopped) calls_at_stop = sprites(10, 20).size();
        for (int i = 0; i < 10; ++i) {
            const std::int16_t state = wmap_motion(10 + i).state;
            if (stopped && previous[i] == 0 && state != 0) ++restarts;
            previous[i] = state;
        }
        stopped = stopped || now_stopped;
    });
    ASSERT_TRUE(stopped);
    ASSERT_TRUE(checked_sequences);
    EXPECT_EQ(restarts, 0);
    drawn_after_stop = static_cast<int>(sprites(10, 20).size() - calls_at_stop);
    EXPECT_GT(drawn_after_stop, 0) << "the live particles run out";
    bool varied = false;
    for (int i = 80; i < 140; ++i) {
        const std::int16_t sequence = g_wmap_sprite_actors[i].sequence;
        EXPECT_GE(sequence, 2) << i;
        EXPECT_LE(sequence, 4) << i;
        varied = varied || sequence != g_wmap_sprite_actors[80].sequence;
    }
    EXPECT_TRUE(varied);
    for (int group = 0; group < 4; ++group) EXPECT_EQ(g_wmap_falling_spawn_counts[group], 0) << group;
}

// Sequence 12's sprite draws its last frame on the timeline's finishing frame; the burst's record
// ends without spawning and with its radius and lifetime.
TEST_F(WmapLandEffects16To19Test, Effect19LastSpriteEndsOnTheFinishingFrame) {
    run_member(member(19));
    const auto last = sprite_frames(6, 7);
    ASSERT_EQ(last.size(), 130u);
    EXPECT_EQ(last.back(), 439);
    const auto burst = sprite_frames(20, 32);
    ASSERT_FALSE(burst.empty());
    EXPECT_GE(burst.front(), 208);
    EXPECT_EQ(params_[5], -1);
    EXPECT_EQ(params_[3], 32);
    EXPECT_EQ(params_[10], 13000);
    EXPECT_EQ(sprite_frames(4, 5).size(), 128u);
    EXPECT_EQ(sprite_frames(5, 6).size(), 136u);
}

}  // namespace
