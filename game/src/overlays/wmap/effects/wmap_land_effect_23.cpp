// Land effect 23: the placement scene of land 23 over a timeline of 712 frames, after which the
// world map closes into the land. Fountains under the effect camera, a camera shake, flash models,
// two model loops, moving sprites and falling particles; land 16 stays animated until frame 157.
#include "overlays/wmap/effects/wmap_land_effect_23.h"

#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scene_steps.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// The top script starts the timeline, waits for it and leaves the scene; the timeline's cues start
// the numbered sequences. Runners and steps meet in these script objects, so a step that names
// another sequence's script would move that sequence instead of its own.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_23);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_23_timeline);
// Slot 0 stays empty so that a sequence's number is its index, as in k_sequence[14] for sequence
// 14. The steps below use literal numbers, so inserting or reordering a script here would shift
// them onto the wrong one.
const WmapScript k_sequence[15] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_13),
                                   WMAP_EFFECT_SCRIPT(land_effect_23_sequence_14)};

// The second value works out as 0x117, or 279: the low byte is still land 23, with bit 8 set above
// it. The first goes to the scene start, the second is written as the focus land at timeline entry
// 33.
constexpr std::int32_t k_animated_land = 16, k_new_land = 23 | 0x100;

// Timeline entries 1, 3, .., 31 (entries 11 and 33 have work of their own); entry 35 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_hide_overlay | wmap_cue_sound,
     0x701040,
     8,
     41,
     {},
     24},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_14}, 24},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_5}, 101},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_23_run_sequence_10, wmap_land_effect_23_run_sequence_6, wmap_land_effect_23_run_sequence_2},
     2},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_1}, 1},
    {0, 0, 0, 0, {}, 45},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_7}, 28},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_3}, 2},
    {wmap_cue_hide_mesh | wmap_cue_backdrop | wmap_cue_tint, 0x201010, 1, 0, {}, 48},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_11}, 80},
    {wmap_cue_tint | wmap_cue_backdrop, 0x302050, 3, 0, {wmap_land_effect_23_run_sequence_13}, 8},
    {wmap_cue_tint, 0x252035, 0, 0, {}, 56},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_12}, 34},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_9, wmap_land_effect_23_run_sequence_8}, 72},
    {0, 0, 0, 0, {wmap_land_effect_23_run_sequence_4}, 2},
    {wmap_cue_show_mesh | wmap_cue_tint | wmap_cue_backdrop, 0x602050, 7, 0, {}, 117},
    {0, 0, 0, 0, {}, 50},
};

// Odd entries map to table rows: 1 gives row 0, 11 row 5 and 33 row 16, the last. An even number
// would quietly repeat the entry before it, and 35 would read past the end. The last number of a
// row is its wait, and the row lasts one frame longer. The 17 waits add up to 694; 17 more frames
// and the finishing one make 712. Rows 0 to 4 wait 152 frames, and with 5 more entry 11 begins at
// frame 157.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sequence 1: a sprite held at the focus point.
constexpr WmapEffectSprite k_held{5, 0, 0, 129, 129, 8, 23, 8};
// Entry 9 starts this sequence about frame 155, so 518 frames hold the sprite until about frame
// 673, inside the timeline's last wait, which runs from 660 to the finish at 711. Shade and target
// are both 129, so there is no fade-in, and the sequence has no fade-out phase either.
constexpr std::int32_t k_held_frames = 518;

// Flash models of sequences 2, 3 and 4.
const WmapFlashModel k_flashes[3] = {
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, wmap_fading_model(nullptr), 4, 32},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, wmap_fading_model(&g_wmap_effect_model_pack_1), 1, 128},
    {&g_wmap_effect_model_c_rotation, &g_wmap_effect_fade_c, wmap_fading_model(&g_wmap_effect_model_pack_1), 2, 64},
};

// Fountains of sequences 5, 6 and 10 on settings 0, 1 and 2 under the effect camera.
struct Fountain {
    // The same spec goes to set-up, body and stop. Its fifth number equals the second frame count
    // in all three rows, 32, 64 and 32, so the two are a pair to change together.
    WmapFountainSpec spec;
    // The first count is the length of the running phase, given to the set-up, and the second the
    // length of the phase after the stop. Sequence 6 is the longest: 450 and 64 frames from about
    // frame 152 reach about frame 666.
    std::int32_t frames[2];
};
const Fountain k_fountains[3] = {
    {{0, wmap_keep_value, 1, 0, 32, 0, 4, 800, 180, 8, 1, 75000, 180, 20, 1, 255, 1, 8, 0}, {80, 32}},
    {{40, wmap_keep_value, 0, 0, 64, 0, 5, 600, 30, 8, 2, 10000, 30, 90, 1, 255, 1, 4, 0}, {450, 64}},
    {{80, wmap_keep_value, 1, 4, 32, 0, 4, 1, 130, 8, 0, 18000, 130, 48, 1, 255, 1, 8, 0}, {192, 32}},
};
// Numbers other than 5 and 6 fall through to the row of sequence 10, so a wrong number is not
// caught here. The result refers to the constant table, so calling this repeatedly within one step
// costs no copy.
const Fountain& fountain(int n) { return k_fountains[n == 5 ? 0 : n == 6 ? 1 : 2]; }

// Model loops of sequences 7 (pack 4) and 8 (pack 3).
struct Loop {
    // Sequence 8 works on the b rotation and fade of flash sequence 3, and sequence 7 on the c
    // rotation of flash sequence 4. The timeline keeps them apart: 3 is over about frame 360 and 8
    // starts at 466; 7 is over about frame 535 and 4 starts at 539. Lengthening sequence 7 by more
    // than a few frames would put two sequences on one rotation at once.
    WmapModelLoop loop;
    // The first count covers the rise and the time the loop is held, the second the fall. For
    // sequence 7 that is 300 and 32 frames, for sequence 8 it is 60 and 16.
    std::int32_t frames[2];
};
const Loop k_loops[2] = {
    {{{&g_wmap_effect_model_pack_4, 10, 54, 0x7900, 0x1001, 0, 15},
      &g_wmap_effect_model_c_rotation,
      &g_wmap_aux_effect_fade_c,
      &g_wmap_particle_velocity_min,
      1,
      0,
      20,
      2,
      129,
      4},
     {300, 32}},
    {{{&g_wmap_effect_model_pack_3, 4, 53, 0x7800, 0x1001, 0, 10},
      &g_wmap_effect_model_b_rotation,
      &g_wmap_effect_fade_b,
      &g_wmap_particle_velocity_range,
      1,
      0,
      56,
      8,
      129,
      8},
     {60, 16}},
};

// Moving sprites of sequences 9, 11 and 12, and the shade step of their fade-out phase.
struct Mover {
    // Each row has a position word and a shared particle word of its own, because the three
    // sequences can overlap: 12 is still running when 9 starts at frame 466. Giving two rows the
    // same word would make one sprite drive the other. For the same reason these words differ from
    // those used by the model loops and the shake.
    WmapMovingSprite moving;
    // The first count has to leave room for the shade to reach its target. Sequence 9 goes from 1
    // to 129 by 4, which takes 32 of its 156 frames; sequence 11 from 0 to 127 by 1, 127 of 142;
    // sequence 12 from 1 to 129 by 4, 32 of 48. A shorter count would begin the fade-out from a
    // sprite that is not yet at full shade.
    std::int32_t frames[2];
    // Step times fade-out frames is 128 in all rows: 2 by 64, then 4 by 32 twice. That is the
    // whole span between the dark and full shades, so halving the step without doubling the frames
    // would end the sequence with the sprite half lit.
    std::int16_t fade_step;
};
const Mover k_movers[3] = {
    {{{6, 4, 0, 1, 129, 4, 23, 2}, &g_wmap_effect_sprite_position_c, &g_wmap_particle_lifetime_range, 640, 16, 1599},
     {156, 64},
     2},
    {{{7, 3, 0, 0, 127, 1, 8, 2}, &g_wmap_effect_sprite_position_a, &g_wmap_particle_spawn_interval, 1920, -16, 801},
     {142, 32},
     4},
    {{{8, 3, 1, 1, 129, 4, 8, 2}, &g_wmap_effect_sprite_position_b, &g_wmap_particle_radial_step, 800, 8, 2559},
     {48, 32},
     4},
};
// Sequence 9 takes row 0, 11 row 1 and 12 row 2. Number 10 is a fountain but would land on row 0
// too, and numbers outside 9 to 12 would index outside the table.
const Mover& mover(int n) { return k_movers[n == 9 ? 0 : n - 10]; }

// Sequence 13: 60 falling particles of group 1, eight at once.
constexpr WmapFallingSpec k_falling{2, 0, 1, 180, 240, 1, -1, -1, -4, 0, 11, -250, 250, -220, 140, 1, 129, 1, 8, 1};
// The three lengths belong to the start, the second phase and the run-out after the stop. Together
// they make 120 frames, so a start at entry 21, about frame 365, ends about frame 485.
constexpr std::int32_t k_falling_count = 8, k_falling_frames[3] = {16, 40, 64};

// Sequence 14: the shake, its amplitude in the particle first motion.
const WmapShakeSpec k_shake{&g_wmap_particle_first_motion, 140, 64};

}  // namespace

// The reset argument and the result pass straight through to and from wmap_run_script. The
// sequence runners further down are also the function pointers held in the cue table, so their
// signature has to stay as the table expects.
std::int32_t wmap_land_effect_23_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_23_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_23_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_23_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_23_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_23_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_23_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_23_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_23_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_23_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_23_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_23_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_23_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_23_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_effect_23_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }
std::int32_t wmap_land_effect_23_run_sequence_14(std::int32_t reset) { return wmap_run_script(k_sequence[14], reset); }

void wmap_land_effect_23_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_23_step_01(void) {
    wmap_effect_scene_start(k_top, k_animated_land, wmap_land_effect_23_run_timeline);
}
void wmap_land_effect_23_wait_idle(void) { wmap_effect_scene_wait(k_top); }
void wmap_land_effect_23_step_03(void) { wmap_effect_scene_exit(k_top); }

void wmap_land_effect_23_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_23_timeline_step_01(void) { cue(1); }
// A cue step acts in a single frame, and the wait step after it uses up the count that the cue
// set. This is why a row lasts its wait plus one: entry 9, with a wait of 1, takes 2 frames.
void wmap_land_effect_23_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_03(void) { cue(3); }
void wmap_land_effect_23_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_05(void) { cue(5); }
void wmap_land_effect_23_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_07(void) { cue(7); }
void wmap_land_effect_23_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_09(void) { cue(9); }
void wmap_land_effect_23_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_11(void) {
    // The cue row of entry 11 holds nothing but a wait of 45, so the work of this entry is in
    // these two writes. The -1 ends the forced animation of land 16 that the scene began with.
    g_wmap_land_display_limit = 0;
    g_wmap_forced_animated_land_id = -1;
    cue(11);
}
void wmap_land_effect_23_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_13(void) { cue(13); }
void wmap_land_effect_23_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_15(void) { cue(15); }
void wmap_land_effect_23_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_17(void) { cue(17); }
void wmap_land_effect_23_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_19(void) { cue(19); }
void wmap_land_effect_23_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_21(void) { cue(21); }
void wmap_land_effect_23_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_23(void) { cue(23); }
void wmap_land_effect_23_timeline_wait_24(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_25(void) { cue(25); }
void wmap_land_effect_23_timeline_wait_26(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_27(void) { cue(27); }
void wmap_land_effect_23_timeline_wait_28(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_29(void) { cue(29); }
void wmap_land_effect_23_timeline_wait_30(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_31(void) { cue(31); }
void wmap_land_effect_23_timeline_wait_32(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_step_33(void) {
    cue(33);
    // The focus land changes at about frame 660, while the last wait of 50 frames is still to
    // come, so the value is in place well before the timeline finishes and the top script leaves
    // the scene.
    wmap_effect_write_focus_land(k_new_land);
}
void wmap_land_effect_23_timeline_wait_34(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_23_timeline_finish(void) {
    // Clearing the busy flag stops no sequence, so the sequences have to be over by now through
    // their own counts. Sequence 9 is the tightest of those with plain frame counts: it starts at
    // 466 and lasts 156 and 64 frames, to about 686, against the finish at 711.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

void wmap_land_effect_23_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_23_sequence_1_step_01(void) { wmap_effect_sprite_setup(k_sequence[1], k_held, k_held_frames); }
void wmap_land_effect_23_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_held); }
void wmap_land_effect_23_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_23_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// Sequences 2, 3 and 4 use flash rows 0, 1 and 2, the sequence number less 2. The closing pairs of
// the rows, 4 and 32, 1 and 128, 2 and 64, each multiply to 128, so a change to one number needs
// the matching change in the other.
void wmap_land_effect_23_sequence_2_step_01(void) { wmap_effect_flash_start(k_sequence[2], k_flashes[0]); }
void wmap_land_effect_23_sequence_2_step_02(void) { wmap_effect_flash_body(k_sequence[2], k_flashes[0]); }
void wmap_land_effect_23_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_23_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_23_sequence_3_step_01(void) { wmap_effect_flash_start(k_sequence[3], k_flashes[1]); }
void wmap_land_effect_23_sequence_3_step_02(void) { wmap_effect_flash_body(k_sequence[3], k_flashes[1]); }
void wmap_land_effect_23_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_23_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_23_sequence_4_step_01(void) { wmap_effect_flash_start(k_sequence[4], k_flashes[2]); }
void wmap_land_effect_23_sequence_4_step_02(void) { wmap_effect_flash_body(k_sequence[4], k_flashes[2]); }
void wmap_land_effect_23_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_23_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_23_sequence_5_step_01(void) {
    // Set-up, body, stop and body again is the pattern of all three fountain sequences. The set-up
    // receives the length of the running phase and the stop the length of the run-out, here 80 and
    // 32 frames.
    wmap_effect_camera_fountain_setup(k_sequence[5], fountain(5).spec, fountain(5).frames[0]);
}
void wmap_land_effect_23_sequence_5_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[5], fountain(5).spec); }
void wmap_land_effect_23_sequence_5_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[5], fountain(5).spec, fountain(5).frames[1]);
}
// The body keeps running after the stop, so the fountain dies down over the second count. Going
// from the stop straight to the end would cut it off at once.
void wmap_land_effect_23_sequence_5_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[5], fountain(5).spec); }
void wmap_land_effect_23_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_23_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_23_sequence_6_step_01(void) {
    wmap_effect_camera_fountain_setup(k_sequence[6], fountain(6).spec, fountain(6).frames[0]);
}
void wmap_land_effect_23_sequence_6_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[6], fountain(6).spec); }
void wmap_land_effect_23_sequence_6_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[6], fountain(6).spec, fountain(6).frames[1]);
}
void wmap_land_effect_23_sequence_6_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[6], fountain(6).spec); }
void wmap_land_effect_23_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_23_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_23_sequence_7_step_01(void) {
    wmap_effect_model_loop_start(k_sequence[7], k_loops[0].loop, k_loops[0].frames[0]);
}
// One body serves both phases. Its last argument is true until wmap_effect_model_loop_fall has run
// and false afterwards, so it must change together with the order of the steps.
void wmap_land_effect_23_sequence_7_step_02(void) { wmap_effect_model_loop_body(k_sequence[7], k_loops[0].loop, true); }
void wmap_land_effect_23_sequence_7_step_03(void) {
    wmap_effect_model_loop_fall(k_sequence[7], k_loops[0].loop, k_loops[0].frames[1]);
}
void wmap_land_effect_23_sequence_7_step_04(void) {
    wmap_effect_model_loop_body(k_sequence[7], k_loops[0].loop, false);
}
void wmap_land_effect_23_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_23_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_23_sequence_8_step_01(void) {
    // Started by the same cue as sequence 9, about frame 466, this loop is over after 60 and 16
    // frames, about frame 542, while the sprite of sequence 9 goes on.
    wmap_effect_model_loop_start(k_sequence[8], k_loops[1].loop, k_loops[1].frames[0]);
}
void wmap_land_effect_23_sequence_8_step_02(void) { wmap_effect_model_loop_body(k_sequence[8], k_loops[1].loop, true); }
void wmap_land_effect_23_sequence_8_step_03(void) {
    wmap_effect_model_loop_fall(k_sequence[8], k_loops[1].loop, k_loops[1].frames[1]);
}
void wmap_land_effect_23_sequence_8_step_04(void) {
    wmap_effect_model_loop_body(k_sequence[8], k_loops[1].loop, false);
}
void wmap_land_effect_23_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_23_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_23_sequence_9_step_01(void) {
    wmap_effect_moving_sprite_setup(k_sequence[9], mover(9).moving, mover(9).frames[0]);
}
void wmap_land_effect_23_sequence_9_step_02(void) { wmap_effect_moving_sprite_body(k_sequence[9], mover(9).moving); }
void wmap_land_effect_23_sequence_9_step_03(void) {
    // The fade needs both values from one row, the step of 2 and the 64 frames, since it is their
    // product that brings the shade down. The position keeps being updated by the body in the next
    // step.
    wmap_effect_moving_sprite_fade(k_sequence[9], mover(9).moving, mover(9).fade_step, mover(9).frames[1]);
}
void wmap_land_effect_23_sequence_9_step_04(void) { wmap_effect_moving_sprite_body(k_sequence[9], mover(9).moving); }
void wmap_land_effect_23_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_23_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_23_sequence_10_step_01(void) {
    wmap_effect_camera_fountain_setup(k_sequence[10], fountain(10).spec, fountain(10).frames[0]);
}
void wmap_land_effect_23_sequence_10_step_02(void) {
    wmap_effect_camera_fountain_body(k_sequence[10], fountain(10).spec);
}
void wmap_land_effect_23_sequence_10_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[10], fountain(10).spec, fountain(10).frames[1]);
}
void wmap_land_effect_23_sequence_10_step_04(void) {
    wmap_effect_camera_fountain_body(k_sequence[10], fountain(10).spec);
}
void wmap_land_effect_23_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_23_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_23_sequence_11_step_01(void) {
    // The accumulator starts at 1920 and goes down by 16 to a bound of 801, which is 70 steps. The
    // first phase has 142 frames, so the sprite comes to rest before its fade begins.
    wmap_effect_moving_sprite_setup(k_sequence[11], mover(11).moving, mover(11).frames[0]);
}
void wmap_land_effect_23_sequence_11_step_02(void) { wmap_effect_moving_sprite_body(k_sequence[11], mover(11).moving); }
void wmap_land_effect_23_sequence_11_step_03(void) {
    wmap_effect_moving_sprite_fade(k_sequence[11], mover(11).moving, mover(11).fade_step, mover(11).frames[1]);
}
void wmap_land_effect_23_sequence_11_step_04(void) { wmap_effect_moving_sprite_body(k_sequence[11], mover(11).moving); }
void wmap_land_effect_23_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_23_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_23_sequence_12_step_01(void) {
    // From 800 to the bound of 2559 by 8 would take 220 steps, but the sequence lasts 48 and 32
    // frames. The sprite is therefore still moving when it has faded out, and the bound plays no
    // part at these lengths.
    wmap_effect_moving_sprite_setup(k_sequence[12], mover(12).moving, mover(12).frames[0]);
}
void wmap_land_effect_23_sequence_12_step_02(void) { wmap_effect_moving_sprite_body(k_sequence[12], mover(12).moving); }
void wmap_land_effect_23_sequence_12_step_03(void) {
    wmap_effect_moving_sprite_fade(k_sequence[12], mover(12).moving, mover(12).fade_step, mover(12).frames[1]);
}
void wmap_land_effect_23_sequence_12_step_04(void) { wmap_effect_moving_sprite_body(k_sequence[12], mover(12).moving); }
void wmap_land_effect_23_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_effect_23_sequence_13_reset(void) { wmap_script_reset(k_sequence[13]); }
void wmap_land_effect_23_sequence_13_step_01(void) {
    // Eight is the count handed over for one release, out of a pool of 60 particles. The later
    // steps pass the same spec, which is how they find the group that was started here.
    wmap_effect_falling_start(k_sequence[13], k_falling, k_falling_frames[0], k_falling_count, nullptr);
}
void wmap_land_effect_23_sequence_13_step_02(void) { wmap_effect_falling_body(k_sequence[13], k_falling); }
void wmap_land_effect_23_sequence_13_step_03(void) {
    wmap_effect_falling_phase(k_sequence[13], k_falling, k_falling_frames[1]);
}
void wmap_land_effect_23_sequence_13_step_04(void) { wmap_effect_falling_body(k_sequence[13], k_falling); }
void wmap_land_effect_23_sequence_13_step_05(void) {
    wmap_effect_falling_stop(k_sequence[13], k_falling, k_falling_frames[2]);
}
void wmap_land_effect_23_sequence_13_step_06(void) { wmap_effect_falling_body(k_sequence[13], k_falling); }
void wmap_land_effect_23_sequence_13_end(void) { wmap_script_advance(k_sequence[13]); }

void wmap_land_effect_23_sequence_14_reset(void) { wmap_script_reset(k_sequence[14]); }
// The shake goes through start, rise, settle and fall with the one spec, whose amplitude lives in
// a shared particle word. No other sequence of this effect may use that word while the shake
// lasts.
void wmap_land_effect_23_sequence_14_step_01(void) { wmap_effect_shake_start(k_sequence[14], k_shake); }
void wmap_land_effect_23_sequence_14_step_02(void) { wmap_effect_shake_rise(k_sequence[14], k_shake); }
void wmap_land_effect_23_sequence_14_step_03(void) { wmap_effect_shake_settle(k_sequence[14], k_shake); }
void wmap_land_effect_23_sequence_14_step_04(void) { wmap_effect_shake_fall(k_sequence[14], k_shake); }
// The last step goes through wmap_effect_shake_end, unlike sequences 1 to 13, which end with a
// plain wmap_script_advance.
void wmap_land_effect_23_sequence_14_step_05(void) { wmap_effect_shake_end(k_sequence[14]); }
