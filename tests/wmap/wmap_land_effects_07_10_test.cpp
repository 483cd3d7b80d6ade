// Land effects 07 to 10 on step tables filled from the entry order, the real sequence runtime, land
// focus and particle primitives, with the recording renderer: each timeline's schedule, the land
// commit and what the effect leaves behind, then each member's own routines and effect 10's sparks.
#include <algorithm>
#include <cstring>
#include <vector>

#include "libgpu.h"
#include "overlays/wmap/effects/wmap_effect_layer_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_07.h"
#include "overlays/wmap/effects/wmap_land_effect_08.h"
#include "overlays/wmap/effects/wmap_land_effect_09.h"
#include "overlays/wmap/effects/wmap_land_effect_10.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_07_10.h"
#include "wmap_render_fixtures.h"

namespace {

using namespace wmap_test;

const LandEffectMember k_members[] = {
    {7,
     wmap_land_effect_07_run,
     &g_wmap_land_effect_07_step,
     &g_wmap_land_effect_07_timeline_step,
     {{1, 0}, {3, 9}, {5, 18}, {7, 39}, {9, 60}, {11, 81}, {13, 122}, {15, 124}, {17, 143}, {19, 160}, {21, 260}},
     0x803030,
     4},
    {8,
     wmap_land_effect_08_run,
     &g_wmap_land_effect_08_step,
     &g_wmap_land_effect_08_timeline_step,
     {{1, 0},
      {3, 21},
      {5, 42},
      {7, 45},
      {9, 66},
      {11, 87},
      {13, 128},
      {15, 149},
      {17, 152},
      {19, 155},
      {21, 252},
      {23, 305}},
     0x562056,
     8},
    {9,
     wmap_land_effect_09_run,
     &g_wmap_land_effect_09_step,
     &g_wmap_land_effect_09_timeline_step,
     {{1, 0}, {3, 41}, {5, 43}, {7, 79}, {9, 88}, {11, 139}, {13, 142}, {15, 314}},
     0x808080,
     16},
    {10,
     wmap_land_effect_10_run,
     &g_wmap_land_effect_10_step,
     &g_wmap_land_effect_10_timeline_step,
     {{1, 0}, {3, 33}, {5, 36}, {7, 77}, {9, 86}, {11, 147}, {13, 198}, {15, 239}, {17, 242}, {19, 403}, {21, 430}},
     0x808080,
     15},
};

class WmapLandEffects0710Test : public WmapLandEffectTest {
protected:
    WmapLandEffects0710Test() : WmapLandEffectTest(fill_land_effect_07_10_tables) {}
    WmapParticleConfig& record(std::int32_t offset) { return *wmap_effect_particle_config(offset); }
    int live(std::int32_t first, std::int32_t end) const {
        int n = 0;
        for (std::int32_t i = first; i < end; ++i) n += wmap_motion(i).state != 0;
        return n;
    }
};

TEST_F(WmapLandEffects0710Test, TimelinesKeepTheirScheduleCommitTheLandAndLeaveTheirState) {
    for_each_member(k_members, [this](const LandEffectMember& m) {
        run_to_finish(m);
        EXPECT_EQ(g_wmap_event_active, 1);
        EXPECT_EQ(g_wmap_transition_mesh_hidden, 0);
        EXPECT_EQ(g_wmap_input_locked, 0);
    });
}

// The top script frees its slot on the call after the one that saw the busy flag clear.
TEST_F(WmapLandEffects0710Test, TopScriptEndsTheFrameAfterTheTimelineFinishes) {
    std::int64_t top_gone = -1;
    fill_land_effect_07_10_tables(7);
    after_frame_ = [&] {
        if (top_gone < 0 && timeline_runs_.count(21) != 0 && g_wmap_land_effect_07_step > 5)
            top_gone = static_cast<std::int64_t>(g_wmap_frame_count) - timeline_start();
    };
    run_effect(wmap_land_effect_07_run, &g_wmap_land_effect_07_timeline_step);
    EXPECT_EQ(top_gone, 261) << "the top script runs after the timeline in slot order";
    EXPECT_EQ(g_wmap_land_effect_07_step, 6u);
}

TEST_F(WmapLandEffects0710Test, WaveModelStaysWithinThePacksEightModels) {
    for (int i = 0; i < 256; ++i) g_wmap_cosine_wave[i] = static_cast<std::uint8_t>(i);
    std::int32_t low = 8, high = -1;
    for (int phase = 0; phase < 256; ++phase) {
        const std::int32_t model = wmap_effect_wave_model(phase);
        low = std::min(low, model);
        high = std::max(high, model);
    }
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 7);
    EXPECT_EQ(wmap_effect_wave_model(0x80), 0) << "-128 is the lowest";
    EXPECT_EQ(wmap_effect_wave_model(0x7F), 7);
    EXPECT_EQ(wmap_effect_wave_model(0), 4);
}

// Effect 07's cycling layers: fade f rises from 1 to 128 and holds there, then falls to 0 and
// holds; the phases move by 8 and 4 and the layers turn by 20 and 48 a frame.
TEST_F(WmapLandEffects0710Test, Effect07CyclingLayersSaturateTheirFade) {
    fill_land_effect_07_10_tables(7);
    for (int i = 0; i < 256; ++i) g_wmap_cosine_wave[i] = static_cast<std::uint8_t>(i);
    g_wmap_effect_fade_f = 77;
    wmap_land_effect_07_run_sequence_1(1);
    std::vector<std::int32_t> fades;
    while (wmap_land_effect_07_run_sequence_1(0) != 0) {
        fades.push_back(g_wmap_effect_fade_f);
        if (fades.size() == 180) g_wmap_effect_fade_f = 5;  // near the floor before the fall ends
    }
    fades.pop_back();  // the end entry's call
    ASSERT_EQ(fades.size(), 192u);
    EXPECT_EQ(*std::max_element(fades.begin(), fades.end()), 128);
    EXPECT_EQ(fades[126], 128);
    EXPECT_EQ(fades[127], 128) << "held at the limit";
    EXPECT_EQ(fades[128], 126);
    EXPECT_EQ(fades[179], 128 - 2 * (179 - 127));
    EXPECT_EQ(fades[180], 3);
    EXPECT_EQ(fades[181], 1);
    EXPECT_EQ(fades[182], 0);
    EXPECT_EQ(fades.back(), 0) << "held at 0";
    const auto layers = calls(EffectCall::model, 0);
    ASSERT_EQ(layers.size(), 2u * 192);
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(layers[2 * k].index, wmap_effect_wave_model(8 * static_cast<std::int32_t>(k))) << k;
        EXPECT_EQ(layers[2 * k + 1].index, wmap_effect_wave_model(4 * static_cast<std::int32_t>(k))) << k;
        EXPECT_EQ(layers[2 * k].blend, 0);
        EXPECT_EQ(layers[2 * k].c, 4);
    }
    EXPECT_EQ(layers.front().e, 1) << "the first frame draws at fade 1";
    EXPECT_EQ(g_wmap_effect_model_e_rotation.vz, 20 * 192);
    EXPECT_EQ(g_wmap_effect_model_f_rotation.vz, static_cast<std::int16_t>(48 * 192));
}

// Effect 07's fountain spawns nothing in its last 48 frames and stands still while the wave is 0.
TEST_F(WmapLandEffects0710Test, Effect07FountainStopsSpawningAndFreezesAtWaveZero) {
    fill_land_effect_07_10_tables(7);
    wmap_land_effect_07_run_sequence_10(1);
    for (int frame = 0; frame < 24; ++frame) {
        ++g_wmap_frame_count;
        wmap_land_effect_07_run_sequence_10(0);
    }
    EXPECT_EQ(g_wmap_particle_intensity, 12);
    EXPECT_EQ(g_wmap_particle_radius, static_cast<std::int32_t>(0x938801F4u));
    const int spawned = live(100, 112);
    EXPECT_GT(spawned, 0);
    ++g_wmap_frame_count;
    wmap_land_effect_07_run_sequence_10(0);  // step_03: the last phase starts
    EXPECT_EQ(g_wmap_particle_spawn_interval, -1);
    g_wmap_effect_wave_phase = 0;
    std::vector<WmapMotion> before(&wmap_motion(100), &wmap_motion(112));
    effect_calls().clear();
    for (int frame = 0; frame < 10; ++frame) {
        ++g_wmap_frame_count;
        wmap_land_effect_07_run_sequence_10(0);
    }
    EXPECT_TRUE(sprites(104, 116).empty()) << "nothing drawn at wave 0";
    EXPECT_EQ(std::memcmp(before.data(), &wmap_motion(100), before.size() * sizeof(WmapMotion)), 0);
    g_wmap_effect_wave_phase = 64;
    for (int frame = 0; frame < 37; ++frame) {
        ++g_wmap_frame_count;
        wmap_land_effect_07_run_sequence_10(0);
    }
    EXPECT_LE(live(100, 112), spawned) << "no new particle";
    wmap_land_effect_07_run_sequence_10(0);  // the end entry
    EXPECT_EQ(wmap_land_effect_07_run_sequence_10(0), 0) << "48 frames in all";
}

// Effect 07's ring burst: the intensity rises on odd frame counts, then falls every fourth frame
// and stops at 0; the shade fades by 2 to 0.
TEST_F(WmapLandEffects0710Test, Effect07BurstIntensityNeverGoesBelowZero) {
    fill_land_effect_07_10_tables(7);
    g_wmap_frame_count = 1;
    wmap_land_effect_07_run_sequence_11(1);
    std::int32_t lowest = 1000;
    int over = 0;
    while (wmap_land_effect_07_run_sequence_11(0) != 0) {
        lowest = std::min(lowest, g_wmap_particle_intensity);
        over += live(204, 210) > std::max(g_wmap_particle_intensity, 6);
        ++g_wmap_frame_count;
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(over, 0);
    EXPECT_EQ(g_wmap_particle_intensity, 0) << "16 up, then 16 down and held";
    EXPECT_EQ(g_wmap_particle_shade, 0);
    for (const EffectCall& c : sprites(204, 210)) EXPECT_EQ(c.c, 32);
}

// Effect 07's sprite pairs: both actors at one point off the focus, each half moved in 16 bits.
TEST_F(WmapLandEffects0710Test, Effect07SpritePairsDrawBothActorsOffTheFocus) {
    fill_land_effect_07_10_tables(7);
    g_wmap_focus_screen_position = 0x00780005u;  // (5, 120)
    wmap_land_effect_07_run_sequence_6(1);
    wmap_land_effect_07_run_sequence_6(0);
    const auto drawn = sprites(6, 8);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].a, 6);
    EXPECT_EQ(drawn[1].a, 7);
    for (const EffectCall& c : drawn) {
        EXPECT_EQ(static_cast<std::uint32_t>(c.d), 0x006EFFFBu) << "x -5 wraps in its own half";
        EXPECT_EQ(c.b, 19);
        EXPECT_EQ(c.c, 1);
    }
    EXPECT_EQ(g_wmap_sprite_actors[7].sequence, 3);
    EXPECT_EQ(g_wmap_sprite_actors[6].sequence, 2);
    int frames = 1;
    while (wmap_land_effect_07_run_sequence_6(0) != 0) ++frames;
    EXPECT_EQ(frames, 104 + 1);
}

// Effect 08's column: every radius negative (the cosine's argument runs from 2048 down to 1059),
// heights 4 apart, speeds 40 to 119.
TEST_F(WmapLandEffects0710Test, Effect08ColumnRadiiAreNegative) {
    fill_land_effect_07_10_tables(8);
    wmap_land_effect_08_run_sequence_8(1);
    wmap_land_effect_08_run_sequence_8(0);
    for (int i = 0; i < 30; ++i) {
        const WmapMotion& m = wmap_motion(150 + i);
        EXPECT_LT(m.radius, 0) << i;
        EXPECT_EQ(m.radius, 120 * rcos(2048 - 1024 * i / 30)) << i;
        EXPECT_EQ(m.z, 4 * i);
        EXPECT_GE(m.velocity, 40);
        EXPECT_LT(m.velocity, 120);
        EXPECT_EQ(g_wmap_sprite_actors[150 + i].shade_step, 2);
    }
    EXPECT_EQ(sprites(150, 180).size(), 30u);
}

// Effect 08's rising sprites: at most eight live, none spawned after step_05, the live ones kept.
TEST_F(WmapLandEffects0710Test, Effect08RisingSpritesStayWithinEight) {
    fill_land_effect_07_10_tables(8);
    wmap_land_effect_08_run_sequence_6(1);
    int most = 0, spawned_after_stop = 0, frame = 0, last = -1;
    while (wmap_land_effect_08_run_sequence_6(0) != 0) {
        ++frame;
        ++g_wmap_frame_count;
        const int now = live(100, 108);
        most = std::max(most, now);
        if (g_wmap_falling_spawn_counts[0] == 0) {
            spawned_after_stop += last >= 0 && now > last;
            last = now;
        }
    }
    EXPECT_LE(most, 8);
    EXPECT_GT(most, 0);
    EXPECT_EQ(spawned_after_stop, 0);
    EXPECT_EQ(frame, 16 + 32 + 16 + 1);
}

// Effect 09's fountain spawns on even frame counts (interval -2) and on none after step_03 (-1).
TEST_F(WmapLandEffects0710Test, Effect09NegativeIntervalSpawnsOnEvenFrameCounts) {
    fill_land_effect_07_10_tables(9);
    g_wmap_frame_count = 3;
    wmap_land_effect_09_run_sequence_8(1);
    wmap_land_effect_09_run_sequence_8(0);
    EXPECT_EQ(record(120).spawn_interval, -2);
    EXPECT_EQ(live(20, 32), 0) << "odd count";
    g_wmap_frame_count = 4;
    wmap_land_effect_09_run_sequence_8(0);
    EXPECT_EQ(live(20, 32), 1) << "even count";
    g_wmap_frame_count = 5;
    wmap_land_effect_09_run_sequence_8(0);
    EXPECT_EQ(live(20, 32), 1);
    for (int frame = 0; frame < 62; ++frame) wmap_land_effect_09_run_sequence_8(0);
    EXPECT_EQ(record(120).spawn_interval, -1);
    std::memset(&wmap_motion(20), 0, 12 * sizeof(WmapMotion));
    for (std::uint32_t count : {6u, 8u, 10u}) {
        g_wmap_frame_count = count;
        wmap_land_effect_09_run_sequence_8(0);
    }
    EXPECT_EQ(live(20, 32), 0) << "-1 never spawns";
}

// Effect 09's ring: its game leaves the lifetime words to what an earlier effect wrote (zeros
// never expire); here each particle lives the 32 frames of the run-out, so the ring fills its
// twenty particles in its first 20 frames and is empty when its 20 + 32 frames end.
TEST_F(WmapLandEffects0710Test, Effect09RingRunsOutWithItsPhase) {
    fill_land_effect_07_10_tables(9);
    record(40).lifetime_min = 0;
    record(40).lifetime_range = 0;
    g_wmap_frame_count = 7;
    wmap_land_effect_09_run_sequence_9(1);
    std::vector<int> live_after;
    while (wmap_land_effect_09_run_sequence_9(0) != 0 && live_after.size() < 100) live_after.push_back(live(100, 120));
    EXPECT_EQ(record(40).lifetime_min, 32);
    EXPECT_EQ(record(40).lifetime_range, 0);
    EXPECT_EQ(record(40).radius, 18500);
    EXPECT_EQ(record(40).first_motion, 100);
    EXPECT_EQ(g_wmap_actor_animations[104].data, g_wmap_animation_bank_3);
    ASSERT_EQ(live_after.size(), 20u + 32u + 1u) << "the end entry takes a call of its own";
    EXPECT_EQ(live_after[19], 20) << "the full ring";
    EXPECT_GT(live_after[50], 0);
    EXPECT_EQ(live_after[51], 0) << "out with the phase's last frame";
}

// Effect 10's swirl: one sprite a frame, 24 in all, and the sequence ends on its first frame with
// none live.
TEST_F(WmapLandEffects0710Test, Effect10SwirlStartsTwentyFourAndEndsWhenEmpty) {
    fill_land_effect_07_10_tables(10);
    wmap_land_effect_10_run_sequence_10(1);
    std::vector<std::size_t> drawn;
    std::size_t seen = 0;
    while (wmap_land_effect_10_run_sequence_10(0) != 0) {
        drawn.push_back(sprites(60, 84).size() - seen);
        seen = sprites(60, 84).size();
        ASSERT_LT(drawn.size(), 200u);
    }
    drawn.pop_back();  // the end entry's call
    EXPECT_EQ(g_wmap_particle_velocity_min, 24);
    // The recording renderer leaves the shades alone, so each sprite lives its 42 frames to radius
    // 4999: the last, started in frame 24, is drawn up to frame 65.
    ASSERT_EQ(drawn.size(), 66u);
    for (std::size_t k = 0; k < 24; ++k) EXPECT_EQ(drawn[k], k + 1) << k;
    EXPECT_EQ(drawn.back(), 0u) << "the empty frame ends it";
    for (std::size_t k = 0; k + 1 < drawn.size(); ++k) EXPECT_GT(drawn[k], 0u) << k;
    EXPECT_LT(g_wmap_land_effect_10_sequence_10_timer, 65535 - 24);
    EXPECT_EQ(g_wmap_land_effect_10_sequence_10_step, 4u);
}

// A swirl sprite dims out before its radius runs down: it dies once drawn at shade 3 or less.
TEST_F(WmapLandEffects0710Test, Effect10SwirlSpriteDiesAtShadeThree) {
    fill_land_effect_07_10_tables(10);
    wmap_land_effect_10_run_sequence_10(1);
    wmap_land_effect_10_run_sequence_10(0);
    ASSERT_EQ(wmap_motion(60).state, 1);
    EXPECT_EQ(wmap_motion(60).radius, 150000 - 3500);
    g_wmap_sprite_actors[60].shade = 4;
    wmap_land_effect_10_run_sequence_10(0);
    EXPECT_EQ(wmap_motion(60).state, 1);
    g_wmap_sprite_actors[60].shade = 3;
    wmap_land_effect_10_run_sequence_10(0);
    EXPECT_EQ(wmap_motion(60).state, 0);
    EXPECT_EQ(calls(EffectCall::sprite, 60).size(), 3u) << "drawn in the frame it dies";
    EXPECT_EQ(wmap_motion(61).state, 1);
}

class WmapSparksTest : public WmapEffectTest {
protected:
    void SetUp() override {
        WmapEffectTest::SetUp();
        flat_camera();
        std::memset(particles_, 0x5A, sizeof particles_);
        for (int i = 100; i < 150; ++i) g_wmap_actor_animations[i].data = g_wmap_animation_bank_2;
    }
    void update(std::int32_t first = 100, std::int32_t end = 150) {
        wmap_land_effect_10_update_falling_sparks(first, end, particles_, &config_);
    }
    WmapSparkSlot& slot(int i) { return reinterpret_cast<WmapSparkSlot&>(wmap_motion(i)); }
    int live() const {
        int n = 0;
        for (int i = 100; i < 150; ++i) n += wmap_motion(i).state != 0;
        return n;
    }

    WmapSparkConfig config_{1, 2, -1000, 6000, 5000, 5, -100, 0, -300, 8, 19, 3};
    // The effect's fifty records and one past them that no spark may touch.
    WmapSparkParticle particles_[wmap_spark_count + 1];
};

TEST_F(WmapSparksTest, AtMostThreeStartOnASpawnFrameAndNoneWhenAllAreBusy) {
    update();
    EXPECT_EQ(live(), 3);
    for (int i = 100; i < 103; ++i) {
        const WmapSparkParticle& p = particles_[i - 100];
        EXPECT_EQ(p.position.vz, 5000 - 300) << "started, then moved once";
        EXPECT_GE(p.position.vx, -1000 - 100);
        EXPECT_LT(p.position.vx, 5000 - 100);
    }
    config_.period = 2;
    g_wmap_frame_count = 1;
    update();
    EXPECT_EQ(live(), 3) << "not a spawn frame";
    config_.period = 0;
    g_wmap_frame_count = 0;
    update();
    EXPECT_EQ(live(), 3) << "a period of 0 spawns nothing";
    config_.period = 1;
    for (int i = 100; i < 150; ++i) {
        slot(i).state = 2;
        slot(i).timer = 100;
    }
    update();
    EXPECT_EQ(live(), 50);
    for (int i = 100; i < 150; ++i) EXPECT_EQ(slot(i).timer, 99);
}

// Sparks fill the fifty records from `first` on, whatever range they are given.
TEST_F(WmapSparksTest, RecordsStayInsideTheFiftyRecordArray) {
    const WmapSparkParticle guard = particles_[wmap_spark_count];
    for (int frame = 0; frame < 30; ++frame) {
        ++g_wmap_frame_count;
        start_frame();
        update(100, 170);
    }
    EXPECT_EQ(std::memcmp(&guard, &particles_[wmap_spark_count], sizeof guard), 0);
    for (int i = 150; i < 170; ++i) EXPECT_EQ(wmap_motion(i).state, 0) << i;
    EXPECT_GT(live(), 40);
}

// A spark bursts on the frame its z goes below 0: its sprite fades over fade_frames frames, shade
// step 128 / fade_frames; with sprite_id -1 it vanishes, and fade_frames 0 frees it at once.
TEST_F(WmapSparksTest, BurstsFadeOrVanish) {
    struct Case {
        std::int32_t fade_frames, sprite_id;
        std::int16_t state_after_burst;
        int frames_drawn;
    };
    const Case cases[] = {{8, 19, 2, 9}, {3, 19, 2, 4}, {8, -1, 2, 0}, {0, 19, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fade_frames * 100 + c.sprite_id);
        std::memset(g_wmap_actor_motions, 0, sizeof g_wmap_actor_motions);
        effect_calls().clear();
        config_.fade_frames = c.fade_frames;
        config_.sprite_id = c.sprite_id;
        config_.period = 1000;
        g_wmap_frame_count = 1;
        slot(100).state = 1;
        particles_[0].position = {40, 48, 100, 0};
        particles_[0].velocity = {0, 0, -300, 0};
        update();
        EXPECT_EQ(slot(100).state, c.state_after_burst);
        if (c.state_after_burst == 2) {
            EXPECT_EQ(slot(100).timer, c.fade_frames);
            EXPECT_EQ(g_wmap_sprite_actors[100].shade_step, 128 / c.fade_frames);
            EXPECT_EQ(g_wmap_sprite_actors[100].sequence, 3);
            EXPECT_EQ(g_wmap_sprite_actors[100].shade, 129);
            EXPECT_EQ(g_wmap_sprite_actors[100].target_shade, 1);
        }
        int frames = 0;
        while (slot(100).state != 0 && frames < 50) {
            update();
            ++frames;
        }
        EXPECT_EQ(static_cast<int>(calls(EffectCall::sprite, 100).size()), c.frames_drawn);
        for (const EffectCall& s : calls(EffectCall::sprite, 100)) {
            EXPECT_EQ(s.b, 19);
            EXPECT_EQ(s.c, 2);
        }
    }
}

// The streak of a falling spark, as the frame holds it: a semi-transparent Gouraud line from the
// head (grey) to the tail (black), at the front of entry `ot_index`; coordinates divided by 16
// toward zero, positions moving in 16 bits.
TEST_F(WmapSparksTest, StreaksAreLineG2PacketsWithTruncatedCoordinates) {
    config_.period = 1000;
    g_wmap_frame_count = 1;
    slot(100).state = 1;
    particles_[0].position = {-31, 47, 32, 0};
    particles_[0].velocity = {32767, 0, 1, 0};
    g_wmap_packet_bytes = 100;
    update();
    const std::uint32_t head = wmap_effect_project(-1, 2, 2);
    // The tail is worked out in 32 bits and only then kept to 16.
    const std::uint32_t tail = wmap_effect_project(static_cast<std::int16_t>((-31 - 5 * 32767) / 16), 2, (32 - 5) / 16);
    ASSERT_NE(head, wmap_effect_project(-2, 2, 2)) << "the fixture tells truncation from flooring";
    const auto packets = entry_packets(*g_wmap_current_frame, 2);
    ASSERT_EQ(packets.size(), 1u);
    LINE_G2 expected{};
    expected.len = 4;
    expected.code = 0x52;
    expected.r0 = expected.g0 = expected.b0 = 128;
    expected.x0 = static_cast<short>(head & 0xFFFF), expected.y0 = static_cast<short>(head >> 16);
    expected.x1 = static_cast<short>(tail & 0xFFFF), expected.y1 = static_cast<short>(tail >> 16);
    const auto* line = reinterpret_cast<const LINE_G2*>(packets[0]);
    EXPECT_EQ(std::memcmp(&line->len, &expected.len, sizeof(LINE_G2) - offsetof(LINE_G2, len)), 0);
    EXPECT_EQ(g_wmap_packet_bytes, 120);
    EXPECT_EQ(particles_[0].position.vx, static_cast<short>(-31 + 32767)) << "16-bit wrap";
    EXPECT_EQ(particles_[0].position.vz, 33);
    // Past the frame's budget no line goes in, and the spark still falls and bursts.
    g_wmap_packet_bytes = 31990;
    particles_[0].position.vz = 0;
    particles_[0].velocity.vz = -1;
    update();
    EXPECT_EQ(entry_packets(*g_wmap_current_frame, 2).size(), 1u);
    EXPECT_EQ(slot(100).state, 2);
}

}  // namespace
