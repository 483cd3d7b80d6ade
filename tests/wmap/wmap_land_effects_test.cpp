// Land effects 01 to 05 on step tables filled from the entry order, the real sequence runtime, land
// focus and particle primitives, with the recording renderer: each timeline's schedule, the land
// commit and what the effect leaves behind, then each member's own routines.
#include <algorithm>
#include <cstring>
#include <vector>

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_01.h"
#include "overlays/wmap/effects/wmap_land_effect_02.h"
#include "overlays/wmap/effects/wmap_land_effect_03.h"
#include "overlays/wmap/effects/wmap_land_effect_04.h"
#include "overlays/wmap/effects/wmap_land_effect_05.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables.h"

namespace {

using namespace wmap_test;

/// What these members also leave: the particle intensity and the input lock.
struct Member : LandEffectMember {
    // The values the globals hold once the effect has finished. Only effect 01 is expected to
    // leave the input lock set, so code running after it still finds input locked.
    std::int32_t intensity, input_locked;
};

// Each pair is a timeline step and the frame, counted from the timeline's start, at which it is
// reached. The single-effect tests below repeat some of these frames as plain numbers: effect 04's
// 57, 180 and 249 are where its own test sees the mesh hidden, the land committed and the busy
// flag cleared. A change to a schedule here has to be carried through to them.
const Member k_members[] = {
    {{1,
      wmap_land_effect_01_run,
      &g_wmap_land_effect_01_step,
      &g_wmap_land_effect_01_timeline_step,
      {{1, 0}, {3, 9}, {5, 58}, {7, 61}, {9, 64}, {11, 161}, {13, 216}},
      0x404040,
      16},
     24,
     1},
    {{2,
      wmap_land_effect_02_run,
      &g_wmap_land_effect_02_step,
      &g_wmap_land_effect_02_timeline_step,
      {{1, 0}, {3, 25}, {5, 106}, {7, 137}, {9, 140}, {11, 268}},
      0x203050,
      8},
     4,
     0},
    {{3,
      wmap_land_effect_03_run,
      &g_wmap_land_effect_03_step,
      &g_wmap_land_effect_03_timeline_step,
      {{1, 0}, {3, 31}, {5, 56}, {7, 73}, {9, 82}, {11, 143}, {13, 152}, {15, 291}},
      0x802028,
      4},
     50,
     0},
    {{4,
      wmap_land_effect_04_run,
      &g_wmap_land_effect_04_step,
      &g_wmap_land_effect_04_timeline_step,
      {{1, 0}, {3, 21}, {5, 26}, {7, 57}, {9, 59}, {11, 63}, {13, 88}, {15, 119}, {17, 180}, {19, 249}},
      0x701040,
      2},
     1,
     0},
    {{5,
      wmap_land_effect_05_run,
      &g_wmap_land_effect_05_step,
      &g_wmap_land_effect_05_timeline_step,
      {{1, 0}, {3, 9}, {5, 40}, {7, 43}, {9, 66}, {11, 71}, {13, 74}, {15, 77}, {17, 194}, {19, 197}, {21, 338}},
      0x403060,
      4},
     5,
     0},
};

// Takes the effect number, 1 to 5, not an index into the table.
const Member& member(int number) { return member_of(k_members, number); }

class WmapLandEffectsTest : public WmapLandEffectTest {
protected:
    // Hands the table filler to the base fixture for the timeline runs. Tests that call a member's
    // routines directly run no timeline, so they call the filler themselves with the effect number
    // first.
    WmapLandEffectsTest() : WmapLandEffectTest(fill_land_effect_tables) {}
};

TEST_F(WmapLandEffectsTest, TimelinesKeepTheirScheduleCommitTheLandAndLeaveTheirState) {
    for_each_member(k_members, [this](const Member& m) {
        run_to_finish(m);
        EXPECT_EQ(g_wmap_event_active, 1);
        EXPECT_EQ(g_wmap_particle_intensity, m.intensity);
        // Holds for effect 04 too, which raises this flag in the middle of its timeline and must
        // have lowered it again.
        EXPECT_EQ(g_wmap_transition_mesh_hidden, 0);
        EXPECT_EQ(g_wmap_input_locked, m.input_locked);
    });
}

// Effect 01's top script ends in the frame the timeline starts, leaving the busy flag clear.
TEST_F(WmapLandEffectsTest, Effect01StartsItsTimelineWithoutWaitingForIt) {
    std::int64_t busy_frames = 0;
    // Adds 1 for each frame in which the flag is seen set, so a single busy frame anywhere in the
    // run fails the check.
    run_member_with(member(1), [&](std::int64_t) { busy_frames += g_wmap_sequence_busy != 0; });
    EXPECT_EQ(busy_frames, 0);
    EXPECT_EQ(g_wmap_land_effect_01_step, 6u);
    EXPECT_EQ(g_wmap_particle_shade, 0) << "the ring dimmed out";
    EXPECT_EQ(g_wmap_particle_velocity_min, 12);
    EXPECT_EQ(g_wmap_particle_first_motion, 128);
}

// Sequences with an immediate first step draw in the frame the timeline starts them; the plain
// ones (5, the ring, and 6) one pass later at the earliest.
TEST_F(WmapLandEffectsTest, Effect01ImmediateSequencesDrawInTheirStartingFrame) {
    run_member(member(1));
    // Recorded calls carry absolute frame numbers, so the start is subtracted before comparing
    // with the schedule.
    const std::uint32_t start = timeline_start();
    struct Case {
        std::int32_t actor, texture, depth;
        std::int64_t first;
    };
    // The first frames 0, 9 and 64 are the schedule's entries for steps 1, 3 and 9.
    const Case cases[] = {{4, 12, 10, 0}, {5, 12, 10, 9}, {255, 13, 10, 64}};
    for (const Case& c : cases) {
        const auto drawn = calls(EffectCall::sprite, c.actor);
        ASSERT_FALSE(drawn.empty()) << c.actor;
        EXPECT_EQ(drawn.front().frame - start, c.first) << c.actor;
        EXPECT_EQ(drawn.front().b, c.texture) << c.actor;
        EXPECT_EQ(drawn.front().c, c.depth) << c.actor;
    }
    const auto flash = calls(EffectCall::model, 0);
    ASSERT_FALSE(flash.empty());
    EXPECT_EQ(flash.front().frame - start, 58u);
    EXPECT_EQ(flash.front().b, -1) << "the flash keeps its packets' page";
    EXPECT_EQ(flash.front().e, 128);
    // The ring's set-up brings the flash back to full strength once, early in its fade.
    EXPECT_EQ(std::count_if(flash.begin(), flash.end(), [](const EffectCall& c) { return c.e == 128; }), 2);
    // Only a lower bound is checked for the plain sequences, since their first draw may come later
    // than the start at 61 or 64.
    EXPECT_GE(calls(EffectCall::sprite, 6).front().frame - start, 61u);
    EXPECT_GE(calls(EffectCall::sprite, 254).front().frame - start, 64u);
    // 152 is 216 - 64, the span between the schedule's entries for steps 9 and 13.
    EXPECT_EQ(calls(EffectCall::sprite, 254).size(), 152u);
    for (const EffectCall& c : sprites(6, 26)) EXPECT_EQ(c.c, 31);
}

TEST_F(WmapLandEffectsTest, Effect01SparksSpawnOneAFrameWhileTheIntensityAllows) {
    struct Case {
        int live;
        std::int32_t intensity;
        int spawned;
    };
    // Live sparks are counted before the spawn: none when all 24 are out or they exceed the intensity.
    const Case cases[] = {{0, 24, 1}, {23, 24, 1}, {24, 24, 0}, {10, 9, 0}, {10, 10, 1}};
    // With 10 live sparks, intensity 9 blocks the spawn, while intensity 10 still allows it and
    // leaves 11 live.
    for (const Case& c : cases) {
        // Clears the sparks of the previous case, so that the live count is exactly the one set up
        // next.
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        for (int k = 0; k < c.live; ++k) {
            wmap_motion(k).state = 1;
            // Long enough that none expires during the single update, so the total can change only
            // by the spawn.
            wmap_motion(k).lifetime = 30;
        }
        g_wmap_particle_intensity = c.intensity;
        effect_calls().clear();
        wmap_land_effect_01_update_particles(&g_wmap_sprite_actors[204], &g_wmap_actor_animations[204], 24);
        int live = 0;
        for (int k = 0; k < 24; ++k) live += wmap_motion(k).state != 0;
        EXPECT_EQ(live, c.live + c.spawned) << c.live << " " << c.intensity;
        EXPECT_EQ(effect_calls().size(), static_cast<std::size_t>(c.live)) << "a new spark is drawn next frame";
    }
    // A spark starts at radius 10000 with shade 129, rising by 1 to 5, living 24 or 25 frames.
    std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
    g_wmap_particle_intensity = 24;
    // One spark is spawned per call, so slot k is filled by call k and then updated 23 - k times.
    // The lifetime of 24 or 25 keeps even slot 0 alive through its 23 updates, which is why all 24
    // can be checked together.
    for (int frame = 0; frame < 24; ++frame)
        wmap_land_effect_01_update_particles(&g_wmap_sprite_actors[204], &g_wmap_actor_animations[204], 24);
    for (int k = 0; k < 24; ++k) {
        const WmapMotion& m = wmap_motion(k);
        ASSERT_EQ(m.state, 1) << k;
        EXPECT_GE(m.velocity, 1);
        EXPECT_LE(m.velocity, 5);
        // The radius grows by 1000 an update: slot 23, just spawned, is at 10000, and slot 0 has
        // reached 33000.
        EXPECT_EQ(m.radius, 10000 + 1000 * (23 - k)) << k;
        // Adding the age back gives the lifetime at spawning, which must be at least 24.
        EXPECT_GE(m.lifetime + (23 - k), 24);
        EXPECT_EQ(g_wmap_sprite_actors[204 + k].shade, 129);
        EXPECT_EQ(g_wmap_sprite_actors[204 + k].sequence, 1);
    }
}

TEST_F(WmapLandEffectsTest, Effect01RingSpreadsToItsLimitWhileTurning) {
    fill_land_effect_tables(1);
    // The ring adds to this rotation every frame, so it must start from zero for the total checked
    // below.
    g_wmap_effect_model_a_rotation = SVECTOR{};
    // The call with 1 only restarts the sequence and draws nothing; the first call with 0 does the
    // work. The rotation below confirms it: one frame here and 30 in the loop make 31 turns.
    wmap_land_effect_01_run_sequence_5(1);
    wmap_land_effect_01_run_sequence_5(0);  // the set-up and the first frame
    ASSERT_EQ(g_wmap_land_effect_01_ring_motions, &wmap_motion(10));
    EXPECT_EQ(g_wmap_effect_flash_fade_a, 128);
    for (int frame = 1; frame < 31; ++frame) wmap_land_effect_01_draw_ring();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(wmap_motion(10 + i).radius, 900000) << i;
        EXPECT_EQ(wmap_motion(10 + i).z, i % 2 == 1 ? 30 : 0);
        // The sprites keep the angles they were dealt. The turning is held in the shared model
        // rotation, which reaches -80 * 31 = -2480.
        EXPECT_EQ(wmap_motion(10 + i).angle, 204 * i);
        // Three animation blocks, 8192 apart, are dealt in turn, so sprite 4 gets block 1 again.
        EXPECT_EQ(g_wmap_actor_animations[6 + i].data, g_wmap_animation_bank_1 + (i % 3) * 8192);
    }
    EXPECT_EQ(g_wmap_effect_model_a_rotation.vz, -80 * 31);
    // The draw copies this shared shade to the ring's actors as both shade and target; the first
    // and last, 6 and 25, are sampled.
    g_wmap_particle_shade = 40;
    wmap_land_effect_01_draw_ring();
    EXPECT_EQ(wmap_motion(10).radius, 900000) << "the ring stops growing";
    EXPECT_EQ(g_wmap_sprite_actors[6].shade, 40);
    EXPECT_EQ(g_wmap_sprite_actors[25].target_shade, 40);
}

// The spiral copies each head into its trail from its second frame on, every 2 frames, into trail
// indices head + 1 to head + 14 in turn.
TEST_F(WmapLandEffectsTest, Effect02TrailsStartInTheSpiralsSecondFrameAndWrapTheirCounter) {
    fill_land_effect_tables(2);
    wmap_land_effect_02_run_sequence_5(1);
    wmap_land_effect_02_run_sequence_5(0);
    EXPECT_EQ(wmap_motion(21).state, 0) << "no copy in the set-up frame";
    EXPECT_EQ(g_wmap_particle_lifetime_min, 4096) << "the heads' angles were dealt from it";
    // The second of four heads, a quarter of 4096 round at 1024, plus 96.
    EXPECT_EQ(wmap_motion(35).angle, 1024 + 96);
    wmap_land_effect_02_run_sequence_5(0);
    // Heads are 15 slots apart: the head itself and the 14 trail slots after it.
    for (int head : {20, 35, 50, 65}) {
        EXPECT_EQ(wmap_motion(head + 1).state, 1) << head;
        EXPECT_EQ(wmap_motion(head + 1).radius, wmap_motion(head).radius);
        // A copy's shade step is four times its head's, and its target is 1, so the trail fades
        // out behind the head.
        EXPECT_EQ(g_wmap_sprite_actors[head + 1].shade_step, 8);
        EXPECT_EQ(g_wmap_sprite_actors[head + 1].target_shade, 1);
        EXPECT_EQ(g_wmap_sprite_actors[head].shade_step, 2);
    }
    // This global holds the offset of the next trail slot here: slot 1 has just been filled, so it
    // reads 2.
    EXPECT_EQ(g_wmap_particle_velocity_min, 2) << "the counter";
    // Copies into slots 2 .. 14 come on calls 4, 6, .. 28; call 30 wraps back to slot 1.
    for (int call = 3; call <= 28; ++call) wmap_land_effect_02_run_sequence_5(0);
    EXPECT_EQ(g_wmap_particle_velocity_min, 1) << "wrapped from 14";
    EXPECT_EQ(wmap_motion(34).state, 1);
    // Slot 21 still holds the copy made on call 2, while the head has moved on; call 30 is the one
    // that replaces it.
    EXPECT_NE(wmap_motion(35 - 14).radius, wmap_motion(20).radius);
    wmap_land_effect_02_run_sequence_5(0);
    wmap_land_effect_02_run_sequence_5(0);
    EXPECT_EQ(wmap_motion(21).radius, wmap_motion(20).radius) << "the oldest copy overwritten by the newest";
    EXPECT_EQ(wmap_motion(36).radius, wmap_motion(35).radius);
    // 30 calls with 0 have each taken 3000 off, leaving 60000.
    EXPECT_EQ(wmap_motion(20).radius, 150000 - 30 * 3000);
    for (const EffectCall& c : sprites(20, 80)) {
        EXPECT_EQ(c.b, 8);
        EXPECT_EQ(c.c, 8);
    }
}

// Fountains 8 and 7 start together; each keeps its own record, motions and actors.
TEST_F(WmapLandEffectsTest, Effect03FountainsKeepTheirOwnRecords) {
    struct Snapshot {
        WmapParticleConfig records[4];
        int live[4];
    } at_100{};
    run_member_with(member(3), [&](std::int64_t frame) {
        // By frame 100 all four fountains are running, as the live counts below require. The
        // records are copied out here because their spawn intervals are overwritten by the end of
        // the run.
        if (frame != 100) return;
        for (int f = 0; f < 4; ++f) {
            std::memcpy(&at_100.records[f], reinterpret_cast<std::uint8_t*>(params_) + 40 * f,
                        sizeof(WmapParticleConfig));
            // Each fountain owns 50 motions: 20 to 69, 70 to 119, 120 to 169 and 170 to 219.
            for (int k = 0; k < 50; ++k) at_100.live[f] += wmap_motion(20 + 50 * f + k).state != 0;
        }
    });
    const std::int32_t intervals[] = {16, 4, 2, 2};
    for (int f = 0; f < 4; ++f) {
        const WmapParticleConfig& r = at_100.records[f];
        EXPECT_EQ(r.first_motion, 20 + 50 * f) << f;
        EXPECT_EQ(r.sequence, f) << f;
        EXPECT_EQ(r.spawn_interval, intervals[f]) << f;
        EXPECT_EQ(r.radius, 10000) << f << ": not taken by the next record";
        EXPECT_GT(at_100.live[f], 0) << f;
        EXPECT_LE(at_100.live[f], 50) << f;
    }
    // After the run each record's interval is -1, in place of the value seen at frame 100.
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(
            reinterpret_cast<WmapParticleConfig*>(reinterpret_cast<std::uint8_t*>(params_) + 40 * f)->spawn_interval,
            -1)
            << f;
    // Fountain 5's sparks (actors 24 on) come only after its start at frame 73.
    const std::uint32_t start = timeline_start();
    for (const EffectCall& c : sprites(24, 74)) EXPECT_GT(c.frame - start, 73u);
    const auto turning = calls(EffectCall::model, 1);
    ASSERT_EQ(turning.size(), 128u + 16u);
    EXPECT_EQ(turning.front().e, 1) << "drawn even before it brightens";
    // The strength goes from 1 on the first draw to 129 on draw 128, the first of the last 16.
    EXPECT_EQ(turning[128].e, 129);
}

TEST_F(WmapLandEffectsTest, Effect04CommitsTheLandBeforeItClearsTheBusyFlag) {
    // -1 means not seen yet, so each condition records only the first frame in which it holds.
    std::int64_t committed = -1, idle = -1, hidden = -1, shown = -1;
    run_member_with(member(4), [&](std::int64_t frame) {
        if (committed < 0 && g_wmap_cells[2][3].land_id == k_committed) committed = frame;
        if (idle < 0 && g_wmap_sequence_busy == 0) idle = frame;
        if (hidden < 0 && g_wmap_transition_mesh_hidden != 0) hidden = frame;
        // Requires the mesh to have been hidden first; otherwise its visible state at the start
        // would be recorded.
        if (hidden >= 0 && shown < 0 && g_wmap_transition_mesh_hidden == 0) shown = frame;
    });
    EXPECT_EQ(committed, 180);
    EXPECT_EQ(idle, 249);
    EXPECT_EQ(hidden, 57);
    // The mesh returns in the very frame the land is committed, 69 frames before the busy flag
    // clears.
    EXPECT_EQ(shown, 180);
    EXPECT_EQ(reinterpret_cast<const WmapTrailConfig*>(params_)->initial_angle, 4096);
    const auto twin = calls(EffectCall::model, 0);
    // The model is drawn twice a frame, for 84 frames and then 32 more, so index 2 * 84 is the
    // first draw of the second stretch.
    ASSERT_EQ(twin.size(), 2u * (84 + 32));
    EXPECT_EQ(twin.front().c, 16);
    EXPECT_EQ(twin[2 * 84].e, 129);
}

// A vortex sprite whose angle is exactly 0 comes to the front for that frame only.
TEST_F(WmapLandEffectsTest, Effect04VortexSpriteAtAngleZeroDrawsAtDepthZero) {
    fill_land_effect_tables(4);
    wmap_land_effect_04_run_sequence_9(1);
    wmap_land_effect_04_run_sequence_9(0);
    for (int i = 0; i < 30; ++i) {
        // Integer division spreads the sprites in height: sprite 1 is at 4 and sprite 29 at 135.
        EXPECT_EQ(wmap_motion(100 + i).z, 140 * i / 30);
        EXPECT_GE(wmap_motion(100 + i).velocity, 40);
        EXPECT_LT(wmap_motion(100 + i).velocity, 140);
    }
    EXPECT_EQ(wmap_motion(100).radius, 140 * -4096);
    wmap_motion(100).angle = 0;
    // The low half is 5. The first call draws at angle 0 and then turns to 5, so the second call
    // draws at the normal depth 4 and ends at 10. Adding the whole value would give a far larger
    // angle.
    wmap_motion(100).velocity = 0x10005;  // only the low half turns it
    wmap_motion(101).state = 0;           // drawn whatever its state
    effect_calls().clear();
    wmap_land_effect_04_run_sequence_9(0);
    wmap_land_effect_04_run_sequence_9(0);
    const auto first = calls(EffectCall::sprite, 100);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].c, 0);
    EXPECT_EQ(first[1].c, 4);
    EXPECT_EQ(wmap_motion(100).angle, 10);
    EXPECT_EQ(calls(EffectCall::sprite, 101).size(), 2u);
}

TEST_F(WmapLandEffectsTest, Effect05StandingModelsStandAt30000FromTheirFirstFrame) {
    fill_land_effect_tables(5);
    // The model takes its x from the camera, but its z must be 30000 and not the camera's 5000.
    g_wmap_camera_translation = {10, 20, 5000, 0};
    wmap_land_effect_05_run_sequence_5(1);
    wmap_land_effect_05_run_sequence_5(0);
    EXPECT_EQ(g_wmap_effect_model_d_position.vz, 30000) << "from 3000";
    EXPECT_EQ(g_wmap_effect_model_d_position.vx, 10);
    const auto d = calls(EffectCall::model, 3);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].e, 1);
    EXPECT_EQ(d[0].c, 12);
    // With the first frame this makes 81, and the rotation grows by 2 in each, reaching 162
    // through the hold and the fade-out alike.
    for (int frame = 0; frame < 80; ++frame) wmap_land_effect_05_run_sequence_5(0);
    EXPECT_EQ(g_wmap_effect_fade_d, 65 - 9) << "held at 65, then 9 frames of the fade-out";
    EXPECT_EQ(g_wmap_effect_model_d_rotation.vz, 2 * 81) << "turning on while it shows";
}

// The turning pair picks its models from the wave table every frame, its phases moving by 4 and 2.
TEST_F(WmapLandEffectsTest, Effect05TurningPairChoosesItsModelsFromTheWave) {
    fill_land_effect_tables(5);
    // The product wraps at 256, so the ramp repeats every 32 entries, and each 32 in value selects
    // the next model. A phase step of 4 reads 128, 160, 192, 224, 0 and gives models 4, 5, 6, 7,
    // 0; a step of 2 reads 128, 144, 160, 176, 192 and gives 4, 4, 5, 5, 6.
    for (int i = 0; i < 256; ++i) g_wmap_cosine_wave[i] = static_cast<std::uint8_t>(i * 8);
    wmap_land_effect_05_run_sequence_4(1);
    for (int frame = 0; frame < 5; ++frame) wmap_land_effect_05_run_sequence_4(0);
    // Both models are recorded under number 2 and alternate, so even entries belong to the first
    // and odd ones to the second.
    const auto pair = calls(EffectCall::model, 2);
    ASSERT_EQ(pair.size(), 10u);
    const std::int32_t first[] = {4, 5, 6, 7, 0}, second[] = {4, 4, 5, 5, 6};
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(pair[2 * frame].index, first[frame]) << frame;
        EXPECT_EQ(pair[2 * frame + 1].index, second[frame]) << frame;
        EXPECT_EQ(pair[2 * frame].blend, 4096);
        EXPECT_EQ(pair[2 * frame].e, 1 + frame);
    }
    // The two turn in opposite directions, the second twice as fast: -120 and 240 after five
    // frames.
    EXPECT_EQ(g_wmap_effect_model_e_rotation.vz, -24 * 5);
    EXPECT_EQ(g_wmap_effect_model_f_rotation.vz, 48 * 5);
}

}  // namespace
