// Land effect 08: a timeline of 306 frames; a spiral column of thirty orbiting sprites, flash
// models, two counter-rotating model layers, sprites rising around the focus and a fountain.
#include "overlays/wmap/effects/wmap_land_effect_08.h"

#include "overlays/wmap/effects/wmap_effect_layer_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Plays a land effect as small scripts that run side by side. The top script starts the focus,
// waits until idle, starts the timeline and waits again. The timeline alternates cues with waits:
// an odd entry hands a row of k_cues to the shared cue helper, which can start a sequence, and the
// even entry after it waits before the next cue. A sequence sets up its sprites or models, repeats
// a body that draws them, in many cases fades them out, and then advances. Several sequences
// outlast the wait after their cue, so they overlap and need actor slots of their own.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_08);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_08_timeline);
// Slot 0 stays empty so that the index equals the sequence number; the sprite tables below are
// indexed the same way and also leave 0 blank.
const WmapScript k_sequence[11] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_9),
    WMAP_EFFECT_SCRIPT(land_effect_08_sequence_10)};

// Timeline entries 1, 3, .., 21; entry 23 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound,
     0x701040,
     9,
     42,
     {wmap_land_effect_08_run_sequence_7},
     20},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_8}, 20},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_3}, 2},
    {wmap_cue_tint | wmap_cue_hide_mesh | wmap_cue_backdrop | wmap_cue_hide_overlay,
     0x561030,
     4,
     0,
     {wmap_land_effect_08_run_sequence_1},
     20},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_5}, 20},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_6}, 40},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_9}, 20},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_4}, 2},
    {wmap_cue_backdrop | wmap_cue_tint | wmap_cue_show_mesh, 0x562056, 8, 0, {}, 2},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_2}, 96},
    {0, 0, 0, 0, {wmap_land_effect_08_run_sequence_10}, 52},
};

// Entries are odd, so (entry - 1) / 2 gives the row: 1 gives 0, 7 gives 3 and 21 gives 10, the
// last of eleven. The index is not checked, so 23 must not be passed. The eleven waits add up to
// 294; one frame more for each cue and one for the finish make 306.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sequences 1, 2, 7 and 10: one sprite each at the focus point (7 and 10 share actor 6).
constexpr WmapEffectSprite k_sprites[11] = {
    {},
    {4, 0, 2, 129, 129, 8, 15, 2},
    {5, 1, 0, 128, 128, 8, 23, 8},
    {}, {}, {}, {},
    {6, 2, 1, 1, 129, 8, 8, 2},
    {}, {},
    {6, 0, 3, 129, 129, 1, 15, 2},
};
// Frames for the first stretch of a sprite sequence; zeros stand where a sequence has no sprite.
// The 150 of sequence 2 equals the waits of the last two cues, 96 + 52, plus one frame for each.
// Sequence 7 is done after 40 + 16 frames and sequence 10 starts after 242 frames of waits, so the
// actor they share is free again by then.
constexpr std::int32_t k_sprite_frames[11] = {0, 96, 150, 0, 0, 0, 0, 40, 0, 0, 36};

// Sequence 5: model 0 of pack 2 twice, turning against each other.
constexpr WmapLayerPair k_layers{{&g_wmap_effect_model_pack_2, 16, 0x36, 0x7880, 1}, false, 32, 12, 0, 0, 2, 64, 4};

// The rising sprites go through the falling helpers, so the upward movement comes from the numbers
// in this spec and not from separate code.
constexpr WmapFallingSpec k_rising{2, 0, 4, 100, 108, 4, -1, -1, -4, 0, 8, -110, 240, -110, 240, 1, 127, 1, 4, 0};

// Sequence 8: thirty sprites in a column, each on its own circle.
constexpr WmapVortexSpec k_column{150, 30, {0, 0, 1, 1, 129, 2, 15, 4}, 120, 120, 80};

// Sequence 9 spawns for 20 frames at an interval of 2, which gives ten spawns, the particle count
// in this spec. The 20 is passed separately, so change the two together.
constexpr WmapFountainSpec k_fountain{40, 10, 1, 4, 512, 2, 2, 96, 200, 15, 0, 12000, 204, 10, 0, 0, 127, 2, 0};

// n is a sequence number and picks the script, the sprite and the frame count together. Only 1, 2,
// 7 and 10 have a filled row; another n up to 10 would pass an empty sprite and zero frames.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
// A step of 8 over 16 frames covers 128, nearly the whole of the 129 found in the sprite rows. The
// caller chooses where the fade stops.
void sprite_fade(int n, std::int16_t target) { wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], target, 8, 16); }

// Draws the column and then lets the script count one frame. The setup and fade steps call it too,
// so the column is also drawn in the frames in which they run.
void column_body(void) {
    wmap_effect_vortex_draw(k_column);
    wmap_script_wait(k_sequence[8]);
}

}  // namespace

// reset is passed on unread and the runner's result is handed back unchanged, here and in the
// functions below. Cue rows hold the sequence runners by address, so their signature has to stay
// the same.
std::int32_t wmap_land_effect_08_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_08_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_08_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_08_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_08_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_08_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_08_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_08_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_08_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_08_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_08_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_08_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }

void wmap_land_effect_08_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_08_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Does nothing while the script is busy. Once it is idle, step 03 is called directly, so the
// timeline starts in this same call and not on the next run.
void wmap_land_effect_08_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_08_step_03();
}
void wmap_land_effect_08_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_08_run_timeline, true); }
void wmap_land_effect_08_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_08_end();
}
void wmap_land_effect_08_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_08_timeline_reset(void) { wmap_script_reset(k_timeline); }
// The number is this entry's own place in the timeline, not a row of k_cues; keep the two equal if
// entries are moved.
void wmap_land_effect_08_timeline_step_01(void) { cue(1); }
void wmap_land_effect_08_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_03(void) { cue(3); }
void wmap_land_effect_08_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_05(void) { cue(5); }
void wmap_land_effect_08_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
// Cue 7 hides the mesh while sequence 1 starts. Cue 17 shows it again after 20 + 20 + 40 + 20 + 2
// = 102 frames of waits, so neither cue can be dropped alone.
void wmap_land_effect_08_timeline_step_07(void) { cue(7); }
void wmap_land_effect_08_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_09(void) { cue(9); }
void wmap_land_effect_08_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_11(void) { cue(11); }
void wmap_land_effect_08_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_13(void) { cue(13); }
void wmap_land_effect_08_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_15(void) { cue(15); }
void wmap_land_effect_08_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
// Starts no sequence: it restores the mesh and sets a new tint and backdrop. Its wait is only 2,
// so sequence 2 follows almost at once.
void wmap_land_effect_08_timeline_step_17(void) { cue(17); }
void wmap_land_effect_08_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_19(void) { cue(19); }
void wmap_land_effect_08_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_08_timeline_step_21(void) { cue(21); }
void wmap_land_effect_08_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
// Ends with the land finish call, not with the plain advance that closes the sequences and the top
// script.
void wmap_land_effect_08_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_08_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// The full sprite pattern: 96 frames from the setup, a body that draws until they run out, a fade
// of 16 frames, and the same body again to draw the fade, 112 frames in all.
void wmap_land_effect_08_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_08_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_08_sequence_1_step_03(void) { sprite_fade(1, 0); }
void wmap_land_effect_08_sequence_1_step_04(void) { sprite_body(1); }
void wmap_land_effect_08_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_08_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_08_sequence_2_step_01(void) { sprite_setup(2); }
// No fade follows: the sprite is drawn until its time is up and the sequence then ends.
void wmap_land_effect_08_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_08_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_08_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
// Start and body get the same rotation, fade state, model lookup and rate of 2, because the body
// carries on what the start set up; change both calls together. At that rate 64 frames make 128.
void wmap_land_effect_08_sequence_3_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[3], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_08_sequence_3_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[3], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_08_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_08_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// Works on pack 1 with the b rotation and fade, so its state is separate from the a set of
// sequence 3. A rate of 1 for 128 frames covers the same 128 as sequence 3 does in half the time.
void wmap_land_effect_08_sequence_4_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                 g_wmap_effect_fade_b, 1, 128);
}
void wmap_land_effect_08_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                g_wmap_effect_fade_b, 1);
}
void wmap_land_effect_08_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_08_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// The layers get 64 frames here and 32 in the fall. These counts are passed beside the spec, so
// editing k_layers does not change them.
void wmap_land_effect_08_sequence_5_step_01(void) { wmap_effect_layer_pair_setup(k_sequence[5], k_layers, 64); }
void wmap_land_effect_08_sequence_5_step_02(void) { wmap_effect_layer_pair_body(k_sequence[5], k_layers, true); }
void wmap_land_effect_08_sequence_5_step_03(void) { wmap_effect_layer_pair_fall(k_sequence[5], k_layers, 32); }
// The flag is true before the fall and false after it, which is the one difference between the two
// body calls.
void wmap_land_effect_08_sequence_5_step_04(void) { wmap_effect_layer_pair_body(k_sequence[5], k_layers, false); }
void wmap_land_effect_08_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_08_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_08_sequence_6_step_01(void) { wmap_effect_falling_setup(k_sequence[6], k_rising, 16); }
void wmap_land_effect_08_sequence_6_step_02(void) { wmap_effect_falling_body(k_sequence[6], k_rising); }
// The middle of three stages of 16, 32 and 16 frames. The body call is the same in all three, so a
// change of behaviour has to come from the state that the phase and stop calls leave behind.
void wmap_land_effect_08_sequence_6_step_03(void) { wmap_effect_falling_phase(k_sequence[6], k_rising, 32); }
void wmap_land_effect_08_sequence_6_step_04(void) { wmap_effect_falling_body(k_sequence[6], k_rising); }
void wmap_land_effect_08_sequence_6_step_05(void) { wmap_effect_falling_stop(k_sequence[6], k_rising, 16); }
void wmap_land_effect_08_sequence_6_step_06(void) { wmap_effect_falling_body(k_sequence[6], k_rising); }
void wmap_land_effect_08_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_08_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_08_sequence_7_step_01(void) { sprite_setup(7); }
void wmap_land_effect_08_sequence_7_step_02(void) { sprite_body(7); }
void wmap_land_effect_08_sequence_7_step_03(void) { sprite_fade(7, 2); }
void wmap_land_effect_08_sequence_7_step_04(void) { sprite_body(7); }
void wmap_land_effect_08_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_08_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// The order matters: the vortex is set up before it is first drawn, and the 64 frames are set
// before column_body, whose wait counts against them.
void wmap_land_effect_08_sequence_8_step_01(void) {
    wmap_effect_vortex_setup(k_column);
    wmap_script_next(k_sequence[8], 64);
    column_body();
}
void wmap_land_effect_08_sequence_8_step_02(void) { column_body(); }
// Fades slots 150 to 179. A step of 4 over 32 frames makes 128, so a shorter time needs a larger
// step. The body keeps the sprites circling meanwhile.
void wmap_land_effect_08_sequence_8_step_03(void) {
    wmap_effect_fade_actors(k_column.first, k_column.count, 0, 4);
    wmap_script_next(k_sequence[8], 32);
    column_body();
}
void wmap_land_effect_08_sequence_8_step_04(void) { column_body(); }
void wmap_land_effect_08_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_08_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_08_sequence_9_step_01(void) { wmap_effect_fountain_setup(k_sequence[9], k_fountain, 20); }
void wmap_land_effect_08_sequence_9_step_02(void) { wmap_effect_fountain_body(k_sequence[9], k_fountain); }
// Gives the fountain 64 more frames, during which the body call of the next step goes on
// unchanged.
void wmap_land_effect_08_sequence_9_step_03(void) { wmap_effect_fountain_stop(k_sequence[9], k_fountain, 64); }
void wmap_land_effect_08_sequence_9_step_04(void) { wmap_effect_fountain_body(k_sequence[9], k_fountain); }
void wmap_land_effect_08_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_08_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_08_sequence_10_step_01(void) { sprite_setup(10); }
void wmap_land_effect_08_sequence_10_step_02(void) { sprite_body(10); }
void wmap_land_effect_08_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }
