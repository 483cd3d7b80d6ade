// Land effects 24 to 27, 30 and 31 on step tables filled from the entry order, the real sequence runtime, land
// focus, camera move and particle primitives, with the recording renderer: each timeline's schedule,
// the top script's counters and the land commit, then each member's own steps and routines.
#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_land_effect_24.h"
#include "overlays/wmap/effects/wmap_land_effect_25.h"
#include "overlays/wmap/effects/wmap_land_effect_26.h"
#include "overlays/wmap/effects/wmap_land_effect_27.h"
#include "overlays/wmap/effects/wmap_land_effect_30.h"
#include "overlays/wmap/effects/wmap_land_effect_31.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "wmap_effect_harness.h"
#include "wmap_effect_tables_24_31.h"

extern SVECTOR g_wmap_effect_camera_rotation_offset;
extern VECTOR g_wmap_effect_camera_translation_offset;
extern std::int32_t g_wmap_effect_flash_fade_a;
extern std::int32_t g_wmap_aux_effect_fade_b;
extern POLY_G4 g_wmap_backdrop_gradient_template;

namespace {

using namespace wmap_test;

/// The timeline entry that writes the land.
struct Member : LandEffectMember {
    std::uint32_t commit_entry;
};

const Member k_members[] = {
    {{24, wmap_land_effect_24_run, &g_wmap_land_effect_24_step, &g_wmap_land_effect_24_timeline_step,
      {{1, 0}, {3, 5}, {5, 24}, {7, 39}, {9, 48}, {11, 53}, {13, 146}, {15, 177}, {17, 290}, {19, 381}, {21, 386},
       {23, 570}, {25, 631}},
      0x808080, 16},
     23},
    {{25, wmap_land_effect_25_run, &g_wmap_land_effect_25_step, &g_wmap_land_effect_25_timeline_step,
      {{1, 0}, {3, 3}, {5, 20}, {7, 29}, {9, 70}, {11, 78}, {13, 114}, {15, 147}, {17, 180}, {19, 275}, {21, 277},
       {23, 294}, {25, 359}, {27, 516}, {29, 519}, {31, 600}},
      0x606070, 15},
     29},
    {{26, wmap_land_effect_26_run, &g_wmap_land_effect_26_step, &g_wmap_land_effect_26_timeline_step,
      {{1, 0}, {3, 3}, {5, 8}, {7, 17}, {9, 26}, {11, 47}, {13, 60}, {15, 73}, {17, 90}, {19, 263}},
      0x804020, 16},
     19},
    {{27, wmap_land_effect_27_run, &g_wmap_land_effect_27_step, &g_wmap_land_effect_27_timeline_step,
      {{1, 0}, {3, 5}, {5, 21}, {7, 34}, {9, 37}, {11, 58}, {13, 99}, {15, 130}, {17, 187}, {19, 190}, {21, 255},
       {23, 428}},
      0x651035, 4},
     23},
    {{30, wmap_land_effect_30_run, &g_wmap_land_effect_30_step, &g_wmap_land_effect_30_timeline_step,
      {{1, 0}, {3, 9}, {5, 14}, {7, 19}, {9, 24}, {11, 61}, {13, 118}, {15, 129}, {17, 146}, {19, 195}, {21, 198},
       {23, 239}},
      0x122840, 4},
     23},
    {{31, wmap_land_effect_31_run, &g_wmap_land_effect_31_step, &g_wmap_land_effect_31_timeline_step,
      {{1, 0}, {3, 16}, {5, 32}, {7, 55}, {9, 67}, {11, 108}, {13, 119}, {15, 124}, {17, 140}, {19, 197}, {21, 213},
       {23, 224}, {25, 245}, {27, 276}, {29, 437}, {31, 445}, {33, 466}, {35, 507}, {37, 538}, {39, 627}, {41, 656},
       {43, 777}},
      0x808080, 16},
     39},
};

const Member& member(int number) { return member_of(k_members, number); }

class WmapLandEffects24To31Test : public WmapLandEffectTest {
protected:
    WmapLandEffects24To31Test() : WmapLandEffectTest(fill_land_effect_24_31_tables) {}
    void SetUp() override {
        WmapLandEffectTest::SetUp();
        g_wmap_effect_model_pack_6 = g_wmap_load_buffer + 0x6000;
        g_wmap_effect_camera_rotation_offset = {};
        g_wmap_effect_camera_translation_offset = {};
        g_wmap_models_use_effect_camera = 0;
    }
    void TearDown() override {
        g_wmap_effect_model_pack_6 = nullptr;
        WmapLandEffectTest::TearDown();
    }
    std::int64_t from_start(const EffectCall& c) const { return std::int64_t{c.frame} - timeline_start(); }
};

TEST_F(WmapLandEffects24To31Test, TimelinesKeepTheirScheduleAndCommitTheLand) {
    for_each_member(k_members, [this](const Member& m) {
        std::int64_t committed_at = -1;
        after_frame_ = [&] {
            if (committed_at < 0 && g_wmap_cells[2][3].land_id == k_committed)
                committed_at = std::int64_t{g_wmap_frame_count} - timeline_start();
        };
        run_to_finish(m);
        EXPECT_EQ(committed_at, timeline_frame(m.commit_entry)) << "the selected artifact, not the land's own id";
        EXPECT_EQ(g_wmap_event_active, 1) << "set by the effect or the land focus";
        EXPECT_EQ(top_counters_, (std::vector<std::uint32_t>{1, 2, 4, 6}))
            << "entries 3 and 5 are run inline or passed";
        for (std::int32_t active : g_wmap_callback_active) EXPECT_EQ(active, 0) << "the camera move ended";
    });
}

// The top's idle wait starts the timeline itself: entry 3 is never reached through the table and the
// timeline's first entry runs once.
TEST_F(WmapLandEffects24To31Test, Effect24StartsItsTimelineOnce) {
    fill_land_effect_24_31_tables(24);
    trace_entry<wmap_land_effect_24_step_03>(g_wmap_land_effect_24_steps, 3);
    trace_entry<wmap_land_effect_24_step_05>(g_wmap_land_effect_24_steps, 5);
    trace_entry<wmap_land_effect_24_timeline_step_01>(g_wmap_land_effect_24_timeline_steps, 1);
    run_effect(wmap_land_effect_24_run, &g_wmap_land_effect_24_timeline_step);
    EXPECT_TRUE(runs<wmap_land_effect_24_step_03>().empty());
    EXPECT_TRUE(runs<wmap_land_effect_24_step_05>().empty());
    EXPECT_EQ(runs<wmap_land_effect_24_timeline_step_01>().size(), 1u);
}

// Copies of actor 7 into 174 to 188: one on each even frame into the first free actor, each losing 5
// of its shade a frame after it is drawn and freed once that is not above 0.
TEST_F(WmapLandEffects24To31Test, Effect24AfterimagesAreMadeOnEvenFramesAndFreedAtShadeZero) {
    for (int k = 174; k < 189; ++k) g_wmap_sprite_actors[k].resource_index = -1;
    g_wmap_sprite_actors[7] = WmapSpriteActor{};
    g_wmap_sprite_actors[7].shade = 12;
    g_wmap_sprite_actors[7].target_shade = 129;
    const auto step = [](std::uint32_t frame) {
        g_wmap_frame_count = frame;
        effect_calls().clear();
        wmap_land_effect_24_update_focus_sprites();
        std::vector<std::pair<int, int>> drawn;
        for (const EffectCall& c : effect_calls()) drawn.emplace_back(c.a, c.e);
        return drawn;
    };
    using Drawn = std::vector<std::pair<int, int>>;
    EXPECT_EQ(step(1), Drawn{}) << "odd: no copy";
    EXPECT_EQ(g_wmap_sprite_actors[174].resource_index, -1);
    EXPECT_EQ(step(2), Drawn{}) << "the copy is drawn from the next call on";
    EXPECT_EQ(g_wmap_sprite_actors[174].resource_index, 0);
    EXPECT_EQ(g_wmap_sprite_actors[174].target_shade, 0);
    EXPECT_EQ(g_wmap_sprite_actors[175].resource_index, -1);
    EXPECT_EQ(step(3), (Drawn{{174, 12}}));
    EXPECT_EQ(step(4), (Drawn{{174, 7}}));
    EXPECT_EQ(g_wmap_sprite_actors[175].resource_index, 0);
    EXPECT_EQ(step(5), (Drawn{{174, 2}, {175, 12}}));
    EXPECT_EQ(g_wmap_sprite_actors[174].resource_index, -1) << "2 - 5 is not above 0";
    EXPECT_EQ(step(6), (Drawn{{175, 7}}));
    EXPECT_EQ(g_wmap_sprite_actors[174].resource_index, 0) << "the freed actor takes the next copy";
    EXPECT_EQ(g_wmap_sprite_actors[176].resource_index, -1);
    EXPECT_EQ(step(7), (Drawn{{174, 12}, {175, 2}}));

    // A bright sprite fills all 15 actors and no more.
    g_wmap_sprite_actors[7].shade = 1000;
    for (int k = 174; k < 189; ++k) g_wmap_sprite_actors[k].resource_index = -1;
    for (std::uint32_t frame = 10; frame < 50; frame += 2) step(frame);
    EXPECT_EQ(step(51).size(), 15u);
}

// In the effect the trail runs over sequence 4's first 30 frames only: at most 15 copies, none made
// on an odd frame, none drawn afterwards.
TEST_F(WmapLandEffects24To31Test, Effect24TrailFollowsSequence4ForThirtyFrames) {
    std::set<std::int64_t> copy_frames;
    run_member(member(24));
    const auto head = calls(EffectCall::sprite, 7);
    ASSERT_EQ(head.size(), 186u) << "170 frames, then 16 fading";
    const auto copies = sprites(174, 189);
    ASSERT_FALSE(copies.empty());
    for (const EffectCall& c : copies) {
        EXPECT_GT(c.frame, head.front().frame);
        EXPECT_LT(c.frame, head.front().frame + 30);
        EXPECT_EQ(c.b, 11);
        EXPECT_EQ(c.c, 2);
    }
    EXPECT_LT(g_wmap_particle_texture_index, 0) << "the counter runs on below 0";
}

// Sequences 7 to 9 flash the load buffer's model and packs 1 and 2 down by 2, 1 and 8; the fountain
// of sequence 11 keeps its negative radial step and goes on drawing after it stops spawning.
TEST_F(WmapLandEffects24To31Test, Effect24FlashesAndFountains) {
    std::vector<std::int32_t> fountain_11;
    run_member_with(member(24), [&](std::int64_t frame) {
        if (frame == 387) fountain_11.assign(params_ + 10, params_ + 21);
    });
    const struct {
        std::int32_t pack, count, first, step;
    } flashes[] = {{0, 64, 128, 2}, {1, 128, 128, 1}, {2, 16, 128, 8}};
    for (const auto& f : flashes) {
        SCOPED_TRACE(f.pack);
        const auto drawn = models(f.pack);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(f.count));
        for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_EQ(drawn[k].e, f.first - f.step * static_cast<int>(k));
        EXPECT_EQ(drawn.front().c, 4);
        EXPECT_EQ(drawn.front().b, 53);
    }
    EXPECT_EQ(from_start(models(2).front()), 571) << "sequence 9 starts at 570";
    ASSERT_EQ(fountain_11.size(), 11u);
    EXPECT_EQ(fountain_11[0], 8000) << "setting 0's radius shares the word and is kept";
    EXPECT_EQ(fountain_11[6], -450);
    EXPECT_EQ(fountain_11[5], 3);
    EXPECT_EQ(params_[15], -1) << "spawning stopped";
    bool drawn_after_stop = false;
    for (const EffectCall& c : sprites(80, 110)) drawn_after_stop |= from_start(c) > 387 + 90;
    EXPECT_TRUE(drawn_after_stop) << "living particles go on after the stop";
    EXPECT_TRUE(sprites(110, 120).empty());
}

// Sequence 13 shows pack 3's models 0 to 7 in turn, its fade rising by 8 to 129 and ending at 1;
// sequence 14 steps through pack 4 at one and a half models a frame, from 0 up to 128 and back to 0.
TEST_F(WmapLandEffects24To31Test, Effect24ModelCyclesCapAndEndTheirFades) {
    run_member(member(24));
    const auto cycle_13 = models(3);
    ASSERT_EQ(cycle_13.size(), 122u);
    for (std::size_t k = 0; k < cycle_13.size(); ++k) EXPECT_EQ(cycle_13[k].index, static_cast<int>(k % 8)) << k;
    EXPECT_EQ(cycle_13[0].e, 1);
    EXPECT_EQ(cycle_13[1].e, 9);
    EXPECT_EQ(cycle_13[89].e, 129);
    EXPECT_EQ(cycle_13[0].c, 10);
    EXPECT_EQ(g_wmap_effect_fade_d, 1);
    const auto cycle_14 = models(4);
    ASSERT_EQ(cycle_14.size(), 96u);
    for (std::size_t k = 0; k < cycle_14.size(); ++k)
        EXPECT_EQ(cycle_14[k].index, static_cast<int>((24 * k >> 4) & 7)) << k;
    EXPECT_EQ(cycle_14[0].e, 0);
    EXPECT_EQ(cycle_14[87].e, 128);
    EXPECT_EQ(cycle_14[88].e, 128);
    EXPECT_EQ(cycle_14[0].c, 176);
    EXPECT_EQ(g_wmap_aux_effect_fade_c, 0);
    EXPECT_EQ(g_wmap_effect_model_g_rotation.vz, 96 * 40);
}

// Sequence 15's sprite is drawn first at the focus point, then climbs a row a frame from 120 to 50.
TEST_F(WmapLandEffects24To31Test, Effect24SpriteClimbsFromRow120To50) {
    run_member(member(24));
    const auto climber = calls(EffectCall::sprite, 10);
    ASSERT_EQ(climber.size(), 241u);
    const auto row = [](const EffectCall& c) {
        return static_cast<std::int16_t>(static_cast<std::uint32_t>(c.d) >> 16);
    };
    EXPECT_EQ(row(climber[1]), 120);
    EXPECT_EQ(row(climber[2]), 119);
    EXPECT_EQ(row(climber[71]), 50);
    EXPECT_EQ(row(climber.back()), 50);
    for (const EffectCall& c : climber) EXPECT_EQ(c.d & 0xFFFF, climber[0].d & 0xFFFF) << "the focus x";
    EXPECT_EQ(climber[0].b, 8);
    EXPECT_EQ(climber[0].c, 20);
}

// The camera turns by 5 and rises by 2 a frame from entry 15 until it holds (250, 100); entry 19 ends
// the move, which puts the offsets back to zero.
TEST_F(WmapLandEffects24To31Test, Effect24CameraTurnsAndRisesThenReturns) {
    std::map<std::int64_t, std::pair<int, int>> offsets;
    run_member_with(member(24), [&](std::int64_t frame) {
        offsets[frame] = {g_wmap_effect_camera_rotation_offset.vx, g_wmap_effect_camera_translation_offset.vy};
    });
    EXPECT_EQ(offsets[177], std::make_pair(0, 0)) << "the callback's first call comes before the aim";
    EXPECT_EQ(offsets[178], std::make_pair(5, 2));
    EXPECT_EQ(offsets[200], std::make_pair(5 * 23, 2 * 23));
    EXPECT_EQ(offsets[300], std::make_pair(250, 100));
    EXPECT_EQ(offsets[381], std::make_pair(250, 100));
    EXPECT_EQ(offsets[382], std::make_pair(0, 0));
}

// The models use the effect camera from the top's first step to its last, which clears the flag once
// (entry 5, which would clear it again, is passed over).
TEST_F(WmapLandEffects24To31Test, Effect25ModelsUseTheEffectCameraForItsWholeRun) {
    fill_land_effect_24_31_tables(25);
    trace_entry<wmap_land_effect_25_step_03>(g_wmap_land_effect_25_steps, 3);
    trace_entry<wmap_land_effect_25_step_05>(g_wmap_land_effect_25_steps, 5);
    std::vector<std::int32_t> flags;
    after_frame_ = [&] {
        if (flags.empty() || flags.back() != g_wmap_models_use_effect_camera)
            flags.push_back(g_wmap_models_use_effect_camera);
    };
    run_effect(wmap_land_effect_25_run, &g_wmap_land_effect_25_timeline_step);
    EXPECT_EQ(flags, (std::vector<std::int32_t>{1, 0}));
    EXPECT_TRUE(runs<wmap_land_effect_25_step_03>().empty());
    EXPECT_TRUE(runs<wmap_land_effect_25_step_05>().empty());
    EXPECT_EQ(g_wmap_sequence_count, 0);
}

// Entry 19 aims at zero with steps as large as the offsets: one call of the move returns them, before
// entry 21 ends it.
TEST_F(WmapLandEffects24To31Test, Effect25CameraSnapsBackInOneCall) {
    std::map<std::int64_t, std::pair<int, int>> offsets;
    std::map<std::int64_t, int> callbacks;
    run_member_with(member(25), [&](std::int64_t frame) {
        offsets[frame] = {g_wmap_effect_camera_rotation_offset.vx, g_wmap_effect_camera_translation_offset.vy};
        int active = 0;
        for (std::int32_t a : g_wmap_callback_active) active += a != 0;
        callbacks[frame] = active;
    });
    EXPECT_EQ(offsets[274], std::make_pair(250, 100));
    EXPECT_EQ(offsets[275], std::make_pair(250, 100));
    EXPECT_EQ(offsets[276], std::make_pair(0, 0));
    EXPECT_EQ(callbacks[277], 1);
    EXPECT_EQ(callbacks[278], 0);
    EXPECT_EQ(g_wmap_backdrop_target_color_0.r, 50);
    EXPECT_EQ(g_wmap_backdrop_target_color_1.b, 160);
    EXPECT_EQ(g_wmap_backdrop_target_color_3.b, 0);
}

// Each particle range belongs to one sequence: no actor of a range is drawn before its sequence starts,
// and nothing is drawn outside the ranges and the six sprites.
TEST_F(WmapLandEffects24To31Test, Effect25ParticleRangesStayApart) {
    params_[42] = 0x12340000;
    params_[44] = 0x56780000;
    run_member(member(25));
    const struct {
        std::int32_t first, end;
        std::int64_t start;
    } ranges[] = {{4, 10, 3}, {20, 30, 147}, {50, 80, 180}, {110, 155, 277}, {170, 194, 20}, {200, 240, 70}};
    std::size_t inside = 0;
    for (const auto& r : ranges) {
        const auto drawn = sprites(r.first, r.end);
        EXPECT_FALSE(drawn.empty()) << r.first;
        for (const EffectCall& c : drawn) EXPECT_GE(from_start(c), r.start) << r.first;
        inside += drawn.size();
    }
    EXPECT_EQ(inside, sprites(0, 256).size());
    // The box's minimums are 16-bit fields: -280 in the low half, the high half left alone.
    EXPECT_EQ(static_cast<std::uint32_t>(params_[42]), 0x1234FEE8u);
    EXPECT_EQ(static_cast<std::uint32_t>(params_[44]), 0x5678FEE8u);
    std::set<std::int32_t> boxed;
    for (const EffectCall& c : sprites(200, 240)) boxed.insert(c.a);
    EXPECT_EQ(boxed.size(), 40u);
}

// The swirls' motions are laid at once with random angle, velocity and depth; their settings spawn
// nothing.
TEST_F(WmapLandEffects24To31Test, Effect25SwirlsArePlacedNotSpawned) {
    bool seen_12 = false, seen_13 = false;
    const auto check = [](int first, int count, int fastest, int slowest, int z_min, int z_max) {
        for (int i = first; i < first + count; ++i) {
            const WmapMotion& m = wmap_motion(i);
            EXPECT_EQ(m.state, 1) << i;
            EXPECT_EQ(m.radius, 102000) << i;
            EXPECT_GE(m.velocity, fastest) << i;
            EXPECT_LE(m.velocity, slowest) << i;
            EXPECT_GE(m.z, z_min) << i;
            EXPECT_LE(m.z, z_max) << i;
            EXPECT_LT(m.angle, 4096) << i;
            EXPECT_EQ(g_wmap_sprite_actors[i].shade_step, 0) << "still until the second phase";
        }
    };
    run_member_with(member(25), [&](std::int64_t) {
        if (!seen_12 && g_wmap_land_effect_25_sequence_12_step == 2) {
            seen_12 = true;
            check(20, 10, -2, 0, 220, 269);
            EXPECT_EQ(params_[15], -1);
        }
        if (!seen_13 && g_wmap_land_effect_25_sequence_13_step == 2) {
            seen_13 = true;
            check(50, 30, -3, -1, 180, 279);
            EXPECT_EQ(params_[25], -1);
        }
    });
    EXPECT_TRUE(seen_12 && seen_13);
    EXPECT_EQ(g_wmap_sprite_actors[20].shade_step, 2);
    EXPECT_EQ(g_wmap_sprite_actors[79].shade_step, 4);
}

// The spinning models rise to 129, not 128, and all four end at 1.
TEST_F(WmapLandEffects24To31Test, Effect25SpinningModelsEndAtOne) {
    run_member(member(25));
    for (std::int32_t pack : {3, 4, 5}) {
        const auto drawn = models(pack);
        ASSERT_FALSE(drawn.empty()) << pack;
        EXPECT_EQ(drawn.front().e, 1) << pack;
        std::int32_t top = 0;
        for (const EffectCall& c : drawn) top = std::max(top, c.e);
        EXPECT_EQ(top, 129) << pack;
    }
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(models(5)[k].index, static_cast<int>(k % 4));
    EXPECT_EQ(g_wmap_effect_fade_e, 1);
    EXPECT_EQ(g_wmap_effect_fade_d, 1);
    EXPECT_EQ(g_wmap_aux_effect_fade_c, 1);
    EXPECT_EQ(g_wmap_aux_effect_fade_a, 1);
    EXPECT_EQ(models(-1).size(), 196u) << "pack 6's eight-model loop";
}

// One sway record on a table of its own: the fall uses the low 16 bits of its speed, wraps to row 0
// in the frame it passes 3840, and the sway divides toward zero.
TEST_F(WmapLandEffects24To31Test, Effect26SwayParticleWrapsAndTruncatesTowardZero) {
    std::memset(g_wmap_cosine_wave, 0, sizeof g_wmap_cosine_wave);
    g_wmap_cosine_wave[5] = static_cast<std::uint8_t>(-100);
    auto& p = reinterpret_cast<WmapSwayParticle*>(g_wmap_actor_motions)[124];
    auto& q = reinterpret_cast<WmapSwayParticle*>(g_wmap_actor_motions)[125];
    p = WmapSwayParticle{1, 1600, 0x10000 + 20, 0, 32, 3830, 100, 4090};
    q = WmapSwayParticle{1, 0, 16, 0, 63, 100, 94, 0};
    g_wmap_effect_fade_d = 77;
    wmap_land_effect_26_update_sway_particles(124, 126, 13);
    const auto drawn = effect_calls();
    ASSERT_EQ(drawn.size(), 2u);
    WmapScreenPoint at{};
    at.packed = drawn[0].d;
    EXPECT_EQ(p.y, 0) << "3850 wraps";
    EXPECT_EQ(at.point.y, 0) << "drawn at row 0 the same frame";
    EXPECT_EQ(p.sway_phase, 94);
    EXPECT_EQ(at.point.x, (1600 - 200) / 16);
    at.packed = drawn[1].d;
    EXPECT_EQ(at.point.x, -24) << "(0 - 393) / 16 toward zero, not -25";
    EXPECT_EQ(at.point.y, 116 / 16);
    EXPECT_EQ(drawn[1].b, 13);
    EXPECT_EQ(drawn[1].c, 4);
    EXPECT_EQ(drawn[1].e, 77);
    effect_calls().clear();
    wmap_land_effect_26_update_sway_particles(126, 126, 13);
    wmap_land_effect_26_update_sway_particles(300, 400, 13);
    EXPECT_TRUE(effect_calls().empty());
}

// Sequence 11 lays its 46 records from the seeded generator, five values each, and draws every record
// from that frame on; with a flat wave a particle falls straight down at its speed.
TEST_F(WmapLandEffects24To31Test, Effect26SwayParticlesFallFromTheirSeededPlaces) {
    std::memset(g_wmap_cosine_wave, 0, sizeof g_wmap_cosine_wave);
    sov_native_srand(9);
    std::int32_t r[5];
    for (std::int32_t& v : r) v = sov_native_rand();
    sov_native_srand(9);
    fill_land_effect_24_31_tables(26);
    wmap_land_effect_26_run_sequence_11(1);
    const auto& p = reinterpret_cast<const WmapSwayParticle*>(g_wmap_actor_motions)[124];
    EXPECT_EQ(p.base_x, (r[0] * 155) >> 10);
    EXPECT_EQ(p.fall_speed, (r[2] >> 9) + 16);
    EXPECT_EQ(p.sway_amplitude, r[3] >> 9);
    EXPECT_EQ(p.sway_step, (r[4] >> 9) + 4);
    const std::int32_t y0 = (r[1] * 7) >> 6;
    std::vector<std::int32_t> rows;
    for (int frame = 0; frame < 3; ++frame) {
        if (frame > 0) {
            effect_calls().clear();
            wmap_land_effect_26_run_sequence_11(0);
        }
        ASSERT_EQ(sprites(124, 170).size(), 46u) << frame;
        WmapScreenPoint at{};
        at.packed = sprites(124, 125).front().d;
        EXPECT_EQ(at.point.x, p.base_x / 16);
        rows.push_back(at.point.y);
        for (int n = 124; n < 170; ++n) EXPECT_EQ(g_wmap_sprite_actors[n].sequence, n % 3);
    }
    const std::int32_t fall = (r[2] >> 9) + 16;
    // y0 + 3 * fall stays below 3841: no wrap in these frames.
    EXPECT_EQ(rows, (std::vector<std::int32_t>{(y0 + fall) / 16, (y0 + 2 * fall) / 16, (y0 + 3 * fall) / 16}));
    EXPECT_EQ(g_wmap_effect_fade_d, 1 + 3 * 8);
}

// Flash model a is drawn on all 48 frames: full strength on odd frames, half on even ones, ending
// at 32; the other sequences draw in the frame that starts them.
TEST_F(WmapLandEffects24To31Test, Effect26FlashesAndImmediateStarts) {
    run_member(member(26));
    const auto flash_a = models(0);
    ASSERT_EQ(flash_a.size(), 48u);
    for (std::size_t k = 0; k < flash_a.size(); ++k) {
        const std::int32_t fade = 128 - 2 * static_cast<std::int32_t>(k);
        EXPECT_EQ(flash_a[k].e, (flash_a[k].frame & 1) != 0 ? fade : fade / 2) << k;
    }
    EXPECT_EQ(g_wmap_effect_flash_fade_a, 32);
    EXPECT_EQ(from_start(flash_a.front()), 8);
    const auto flash_b = models(1);
    ASSERT_EQ(flash_b.size(), 16u);
    EXPECT_EQ(flash_b.back().e, 8);
    EXPECT_EQ(from_start(flash_b.front()), 3);
    EXPECT_EQ(from_start(calls(EffectCall::sprite, 6).front()), 0);
    EXPECT_EQ(from_start(models(2).front()), 90);
    EXPECT_EQ(models(2).size(), 16u);
    for (std::int32_t pack : {3, 4, 5}) {
        const auto approaching = models(pack);
        ASSERT_FALSE(approaching.empty()) << pack;
        for (const EffectCall& c : approaching) {
            EXPECT_EQ(c.e, 128) << pack;
            EXPECT_EQ(c.c, 12) << pack;
        }
    }
    EXPECT_EQ(models(3).size(), 42u);
    EXPECT_EQ(g_wmap_particle_intensity, 20);
    std::map<std::uint32_t, std::size_t> per_frame;
    for (const EffectCall& c : sprites(124, 170)) ++per_frame[c.frame];
    // 132 passes of the whole set; a pass in the same frame as the set-up (when the runtime reaches
    // the new slot later in that frame) doubles that frame.
    EXPECT_EQ(sprites(124, 170).size(), 46u * 132u);
    ASSERT_FALSE(per_frame.empty());
    EXPECT_EQ(std::int64_t{per_frame.begin()->first} - timeline_start(), 90);
    for (const auto& [frame, count] : per_frame) EXPECT_EQ(count % 46, 0u) << frame;
    EXPECT_EQ(per_frame.rbegin()->first - per_frame.begin()->first + 1, per_frame.size()) << "every frame";
}

// The column turns packs 2 to 4 through the six-entry frame table, fading in from 1 by 2 to 129 and out
// by 4: drawn at 1 on its first frame and 5 on its last, leaving 1.
TEST_F(WmapLandEffects24To31Test, Effect27ColumnRunsOnItsSixFrames) {
    const std::int32_t frames[6] = {10, 11, 12, 13, 14, 15};
    std::memcpy(g_wmap_land_effect_27_model_frames, frames, sizeof frames);
    run_member(member(27));
    for (std::int32_t pack : {2, 3, 4}) {
        SCOPED_TRACE(pack);
        const auto layer = models(pack);
        ASSERT_EQ(layer.size(), 128u);
        for (std::size_t k = 0; k < layer.size(); ++k) {
            EXPECT_EQ(layer[k].index, frames[k % 6]) << k;
            EXPECT_EQ(layer[k].b, 54);
            EXPECT_EQ(layer[k].c, 10);
            EXPECT_EQ(layer[k].blend, 0x1001);
        }
        EXPECT_EQ(layer.front().e, 1);
        EXPECT_EQ(layer[64].e, 129);
        EXPECT_EQ(layer[95].e, 129);
        EXPECT_EQ(layer.back().e, 5);
        EXPECT_EQ(from_start(layer.front()), 58);
    }
    EXPECT_EQ(g_wmap_effect_fade_c, 1);
    EXPECT_GE(g_wmap_particle_velocity_min, 0);
    EXPECT_LT(g_wmap_particle_velocity_min, 6);
    EXPECT_EQ(g_wmap_transition_mesh_hidden, 0);
}

// The flash models draw 128, 124, .. 4 on their 32 frames; the fade reaches 0 after the last draw.
TEST_F(WmapLandEffects24To31Test, Effect27FlashesFallByFour) {
    run_member(member(27));
    for (std::int32_t pack : {0, 1}) {
        SCOPED_TRACE(pack);
        const auto drawn = models(pack);
        ASSERT_EQ(drawn.size(), 32u);
        for (std::size_t k = 0; k < drawn.size(); ++k) EXPECT_EQ(drawn[k].e, 128 - 4 * static_cast<int>(k));
    }
    EXPECT_EQ(g_wmap_effect_fade_a, 0);
    EXPECT_EQ(g_wmap_effect_fade_b, 0);
    EXPECT_EQ(g_wmap_particle_intensity, 40);
    // Group 6 clears motions 140 to 179 and draws actors 144 to 183.
    EXPECT_FALSE(sprites(144, 184).empty());
    EXPECT_EQ(calls(EffectCall::sprite, 8).size(), 90u);
}

// The rings' heads leave a twelfth of a turn apart (sequence 14 a sixteenth further on and turning by
// 128 a frame), fly out by 5000 a frame and rise on the arc (60 - lifetime)^2 / 4.
TEST_F(WmapLandEffects24To31Test, Effect30RingHeadsSpreadAndRiseOnTheArc) {
    bool seen_12 = false, seen_14 = false, arc_checked = false;
    run_member_with(member(30), [&](std::int64_t) {
        if (!seen_12 && g_wmap_land_effect_30_sequence_12_step == 2) {
            seen_12 = true;
            for (int k = 0; k < 12; ++k) EXPECT_EQ(wmap_motion(120 + 5 * k).angle, 341 * k) << k;
        }
        if (!seen_14 && g_wmap_land_effect_30_sequence_14_step == 2) {
            seen_14 = true;
            for (int k = 0; k < 12; ++k) EXPECT_EQ(wmap_motion(15 + 5 * k).angle, 256 + 341 * k + 128) << k;
        }
        if (seen_12 && g_wmap_land_effect_30_sequence_12_step == 2) {
            for (int k = 0; k < 12; ++k) {
                const WmapMotion& head = wmap_motion(120 + 5 * k);
                const int age = 60 - (head.lifetime + 1);  // the arc was set before this frame's decrement
                EXPECT_EQ(head.z, age * age / 4) << k;
                EXPECT_EQ(head.radius, 5000 * (age + 1)) << k;
            }
            arc_checked = true;
        }
    });
    EXPECT_TRUE(seen_12 && seen_14 && arc_checked);
    EXPECT_EQ(wmap_motion(120 + 5 * 11).angle, 3751);
    EXPECT_EQ(params_[33], 256 + 12 * 341) << "sequence 14's angle accumulator";
    EXPECT_EQ(g_wmap_particle_lifetime_min, 12 * 341) << "sequence 12's";
}

// Every second frame each head's whole state is copied into the next of its four trail numbers, so
// each trail number is rewritten every 8 frames with the head's record, left to fade where it was.
TEST_F(WmapLandEffects24To31Test, Effect30TrailCopiesKeepTheHeadsStateEveryEightFrames) {
    std::map<int, std::vector<std::uint32_t>> rewrites;
    std::map<int, std::int32_t> last;
    run_member_with(member(30), [&](std::int64_t) {
        if (g_wmap_land_effect_30_sequence_12_step < 1 || g_wmap_land_effect_30_sequence_12_step > 2) return;
        const WmapMotion& head = wmap_motion(120);
        for (int c = 1; c <= 4; ++c) {
            const WmapMotion& copy = wmap_motion(120 + c);
            // The head's radius grows every frame: a new radius is a new copy (the particle system
            // still sets a copy's z once from its kept lifetime).
            if (copy.state == 0 || copy.radius == last[c]) continue;
            last[c] = copy.radius;
            rewrites[c].push_back(g_wmap_frame_count);
            EXPECT_EQ(std::memcmp(&copy, &head, sizeof copy), 0) << "the head's whole record, state and lifetime too";
            EXPECT_EQ(g_wmap_sprite_actors[120 + c].target_shade, 0);
            EXPECT_EQ(g_wmap_sprite_actors[120 + c].sequence, g_wmap_sprite_actors[120].sequence);
        }
    });
    ASSERT_EQ(rewrites.size(), 4u);
    for (const auto& [c, frames] : rewrites) {
        ASSERT_GE(frames.size(), 6u) << c;
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 8u) << c;
        EXPECT_EQ(frames.front() % 2, 0u);
    }
    EXPECT_EQ(rewrites[2].front() - rewrites[1].front(), 2u);
}

// The first flash model still shows at 33 on its last frame; the second, on the same fade, ends at 2.
TEST_F(WmapLandEffects24To31Test, Effect30FlashesShareModelA) {
    run_member(member(30));
    const auto first = models(0), second = models(1);
    ASSERT_EQ(first.size(), 20u);
    EXPECT_EQ(first.front().e, 128);
    EXPECT_EQ(first.back().e, 33);
    ASSERT_EQ(second.size(), 64u);
    EXPECT_EQ(second.back().e, 2);
    EXPECT_EQ(g_wmap_effect_fade_a, 0);
    EXPECT_EQ(calls(EffectCall::sprite, 5).size(), 93u);
    EXPECT_EQ(calls(EffectCall::sprite, 7).size(), 56u);
    EXPECT_FALSE(sprites(200, 240).empty());
    EXPECT_FALSE(sprites(19, 69).empty());
}

// The view mode is -1 from entry 17 to entry 37, the land is written 150 frames before the finish,
// and the backdrop gradient is copied back from its template at entry 41.
TEST_F(WmapLandEffects24To31Test, Effect31RestoresTheViewAndTheGradient) {
    std::memset(&g_wmap_backdrop_gradient_template, 0x5A, sizeof g_wmap_backdrop_gradient_template);
    std::memset(&g_wmap_backdrop_gradient, 0x11, sizeof g_wmap_backdrop_gradient);
    std::map<std::int64_t, std::int32_t> view;
    std::map<std::int64_t, std::pair<int, int>> camera;
    run_member_with(member(31), [&](std::int64_t frame) {
        view[frame] = g_wmap_view_mode;
        camera[frame] = {g_wmap_effect_camera_rotation_offset.vz, g_wmap_effect_camera_translation_offset.vx};
        EXPECT_LE(g_wmap_sprite_actors[6].scale_index, 15) << frame;
    });
    EXPECT_EQ(timeline_frame(43) - timeline_frame(39), 150);
    EXPECT_EQ(view[139], 0);
    EXPECT_EQ(view[140], -1);
    EXPECT_EQ(view[537], -1);
    EXPECT_EQ(view[538], 0);
    EXPECT_EQ(camera[213], std::make_pair(0, 0));
    EXPECT_EQ(camera[214], std::make_pair(-450, 620)) << "the whole swing in the move's first frame";
    EXPECT_EQ(camera[246], std::make_pair(-450, 615));
    EXPECT_EQ(camera[369], std::make_pair(-450, 0));
    EXPECT_EQ(camera[538], std::make_pair(-450, 0));
    EXPECT_EQ(camera[539], std::make_pair(0, 0));
    EXPECT_EQ(std::memcmp(&g_wmap_backdrop_gradient, &g_wmap_backdrop_gradient_template, sizeof(POLY_G4)), 0);
    EXPECT_EQ(g_wmap_screen_fade_mode, 2);
    EXPECT_EQ(g_wmap_transition_mesh_hidden, 0);
    EXPECT_EQ(g_wmap_backdrop_target_color_2.g, 0);
    EXPECT_EQ(g_wmap_particle_texture_index, 240) << "sequence 3's growth counter stops at 240";
    EXPECT_EQ(g_wmap_sprite_actors[6].scale_index, 15);
    // Box 20's minimums stay in their 16-bit halves; word 40 is later the radius of block 30.
    EXPECT_EQ(static_cast<std::uint32_t>(params_[42]) & 0xFFFF, 0xFECAu);
    EXPECT_EQ(static_cast<std::uint32_t>(params_[44]) & 0xFFFF, 0xFF9Cu);
    EXPECT_EQ(params_[40], 10000);
}

// Counters that run negative pick from the quotient truncated toward zero: sequence 11 runs its eight
// models backwards from 0, sequence 12 alternates 0 and 2 from full strength; sequence 11's one-frame
// fade-out drops 129 to 1 and its index 4 never runs.
TEST_F(WmapLandEffects24To31Test, Effect31NegativeCountersPickModelsTowardZero) {
    fill_land_effect_24_31_tables(31);
    trace_entry<wmap_land_effect_31_sequence_11_step_04>(g_wmap_land_effect_31_sequence_11_steps, 4);
    run_effect(wmap_land_effect_31_run, &g_wmap_land_effect_31_timeline_step);
    std::vector<EffectCall> backwards;
    for (const EffectCall& c : models(0))
        if (from_start(c) >= 445) backwards.push_back(c);
    ASSERT_EQ(backwards.size(), 183u);
    const int expected[] = {0, 7, 6, 5, 4, 3, 2, 1, 0, 7};
    for (std::size_t k = 0; k < std::size(expected); ++k) EXPECT_EQ(backwards[k].index, expected[k]) << k;
    EXPECT_EQ(backwards.back().e, 129);
    EXPECT_EQ(g_wmap_aux_effect_fade_b, 1);
    EXPECT_TRUE(runs<wmap_land_effect_31_sequence_11_step_04>().empty());
    const auto alternating = models(3);
    ASSERT_EQ(alternating.size(), 120u);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(alternating[k].index, k % 2 == 0 ? 0 : 2) << k;
    EXPECT_EQ(alternating.front().e, 129);
    for (const EffectCall& c : alternating) EXPECT_LE(c.e, 129);
    EXPECT_EQ(g_wmap_effect_fade_d, 1);
}

}  // namespace
