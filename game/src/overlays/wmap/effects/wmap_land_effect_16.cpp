// Land effect 16: a timeline of 433 frames under a violet tint; four spiralling sprite heads with
// fading trails, two fading models, a turning flipbook of eight models, a particle burst under the
// effect camera and animated sprites at the focused land.
#include "overlays/wmap/effects/wmap_land_effect_16.h"

#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Plays one land effect as nested scripts: the top script brings up the focus, then runs a
// timeline whose odd entries fire cues and whose even entries wait. The cues start eleven
// sequences, one or two at a time, and these overlap. Each sequence prepares its state once and
// then repeats a body that draws and counts down its timer. Some sequences are timed against each
// other, so cue waits, sequence lengths and shade steps have to be changed together. They stay
// apart by using separate actor ranges and separate rotation and fade globals.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_16);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_16_timeline);
// Indexed by sequence number, with element 0 blank. The sprite tables below stop at index 10, so
// sequence 11 must not be passed to the sprite helpers.
const WmapScript k_sequence[12] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_16_sequence_11)};

// Timeline entries 1, 3, .., 21; entry 23 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop, 0x701040, 4, 0, {}, 30},
    {wmap_cue_sound, 0, 0, 39, {wmap_land_effect_16_run_sequence_1}, 16},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_6}, 2},
    {wmap_cue_hide_overlay, 0, 0, 0, {}, 40},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_4}, 4},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_9}, 20},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_10}, 30},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_2, wmap_land_effect_16_run_sequence_8}, 8},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_11}, 15},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_3}, 128},
    {0, 0, 0, 0, {wmap_land_effect_16_run_sequence_5, wmap_land_effect_16_run_sequence_7}, 128},
};

// Entry 1 gives cue 0 and entry 21 gives cue 10, the last one. Only odd entries up to 21 are
// valid; 23 would index past the table.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sprites of sequences 1, 2, 3, 7, 9 and 10: actor, bank, sequence, shade, target, step, texture, depth.
constexpr WmapEffectSprite k_sprites[11] = {
    {},
    {4, 1, 0, 1, 129, 16, 19, 2},
    {9, 1, 1, 1, 129, 2, 19, 2},
    {5, 0, 0, 0, 128, 1, 24, 8},
    {},
    {},
    {},
    {6, 0, 1, 128, 128, 1, 24, 8},
    {},
    {10, 2, 0, 1, 129, 4, 19, 2},
    {11, 2, 1, 1, 129, 32, 19, 2},
};
// Sequences 3 and 7 form a chain. The cue at entry 19 takes its own frame plus a wait of 128, so
// sequence 7 starts 129 frames after sequence 3, just as the latter runs out. By then 128 steps of
// 1 have brought the first sprite from 0 to 128, the shade at which the second one starts, with
// the same texture and depth.
constexpr std::int32_t k_sprite_timers[11] = {0, 64, 100, 129, 0, 0, 0, 129, 0, 60, 128};
// With a fade step of 2, 64 frames cover 128 levels of shade. Sequences 2 and 10 share this
// length, so a change to the step calls for a change here.
constexpr std::int32_t k_fade_out_frames = 64;

// Sequence 10's sprite hangs 56 rows above the focus point.
constexpr std::int32_t k_raised_sprite_dy = -56;

// Sequence 6: four heads at 20, 35, 50 and 65 spiralling out from radius 0 (the radius falls, so
// each shows opposite its starting angle), leaving copies that fade out by their shade.
constexpr std::int32_t k_first_head = 20, k_heads = 4, k_head_stride = 15, k_trail_count = 60;
// The actor number 0 is only a filler, as the head positions are passed to
// wmap_effect_start_trail_heads. Texture 19 and depth 10 appear again in the trail record and
// should match it, so that heads and copies look alike.
constexpr WmapEffectSprite k_head_look{0, 1, 0, 128, 128, 2, 19, 10};

// Sequence 8: an eight-model flipbook of pack 2 under the map camera.
constexpr WmapEffectModel k_flipbook{&g_wmap_effect_model_pack_2, 4, 53, 30720, 0x1001};

// Sequence 11: a burst of 40 on the record 30 words in, actors 204 on with motions 200 on.
constexpr WmapFountainSpec k_burst{120, 40, -1, -4, 32, 0, 2, 0, 200, 19, 2, 500, 204, 40, 1, 255, 1, 8, 0};

// Starts the sprite and sets the timer for the body entry; body and fade rely on the actor it
// starts.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
void sprite_fade(int n) { wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], 0, 2, k_fade_out_frames); }

// Does the work of sprite_body at a stored position, which sequence 10's first step must have
// written.
void raised_sprite_body(void) {
    wmap_effect_sprite_body_at(k_sequence[10], k_sprites[10], g_wmap_effect_sprite_position_b);
}

// Views particle record 0 as a trail record. The result can be null, and it is fetched again on
// each use instead of being kept between frames.
WmapTrailConfig* trail_record(void) { return reinterpret_cast<WmapTrailConfig*>(wmap_effect_particle_config(0)); }

// Covers all 60 slots from 20 to 79, that is four groups of 15 with the head in the first slot of
// each.
void trail_body(void) {
    wmap_update_particle_trails(k_first_head, k_trail_count, trail_record(), 1);
    wmap_script_wait(k_sequence[6]);
}

// Draws first and changes the frame and fade afterwards, so the values set by the first step are
// the ones shown in the first frame. The matrix is saved and restored around the draw so that the
// model's transform does not reach whatever is drawn next.
void flipbook_body(bool rising) {
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_c_rotation, k_flipbook,
                                   g_wmap_particle_velocity_range, g_wmap_effect_fade_c, 16);
    PopMatrix();
    // The flipbook frame lives in a particle setting, so nothing else may use that global during
    // sequence 8. The mask wraps 7 back to 0 and keeps the index within the eight models.
    g_wmap_particle_velocity_range = (g_wmap_particle_velocity_range + 1) & 7;
    if (rising) {
        // Adding 2 per frame from 0 gives 128 after 64 frames; the limit of 129 then holds the
        // brightness for the rest of the 100.
        wmap_effect_raise_fade(g_wmap_effect_fade_c, 2, 129);
    } else {
        wmap_effect_lower_fade(g_wmap_effect_fade_c, 2);
    }
    wmap_script_wait(k_sequence[8]);
}

}  // namespace

std::int32_t wmap_land_effect_16_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_16_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// The cue table stores the addresses of these runners, so the sequence runners must all keep the
// same signature.
std::int32_t wmap_land_effect_16_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_16_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_16_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_16_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_16_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_16_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_16_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_16_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_16_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_16_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_16_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }

void wmap_land_effect_16_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_16_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Goes on to the timeline step in the same call, so no frame is lost once the focus script is
// idle.
void wmap_land_effect_16_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_16_step_03();
}
void wmap_land_effect_16_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_16_run_timeline, true); }
void wmap_land_effect_16_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_16_end();
}
void wmap_land_effect_16_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_16_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_16_timeline_step_01(void) { cue(1); }
// The wait entries only count down the time that the cue before them has set; the lengths
// themselves are in k_cues.
void wmap_land_effect_16_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_03(void) { cue(3); }
void wmap_land_effect_16_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_05(void) { cue(5); }
void wmap_land_effect_16_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_07(void) { cue(7); }
void wmap_land_effect_16_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_09(void) { cue(9); }
void wmap_land_effect_16_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_11(void) { cue(11); }
void wmap_land_effect_16_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_13(void) { cue(13); }
void wmap_land_effect_16_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_15(void) { cue(15); }
void wmap_land_effect_16_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_17(void) { cue(17); }
void wmap_land_effect_16_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_step_19(void) { cue(19); }
void wmap_land_effect_16_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// The wait of 128 after this cue, together with the cue's own frame, gives sequence 7 its full 129
// frames before the timeline finishes.
void wmap_land_effect_16_timeline_step_21(void) { cue(21); }
void wmap_land_effect_16_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_16_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_16_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Shade 1 rises by 16 to 129 in 8 steps, and the sprite then holds for the rest of its 64 frames.
// There is no fade entry.
void wmap_land_effect_16_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_16_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_16_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_16_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// Starts on the same cue as sequence 8 and has the same lengths, 100 and 64 frames, with the same
// step of 2. Sprite and flipbook therefore brighten and fade together; change the two as a pair.
void wmap_land_effect_16_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_16_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_16_sequence_2_step_03(void) { sprite_fade(2); }
void wmap_land_effect_16_sequence_2_step_04(void) { sprite_body(2); }
void wmap_land_effect_16_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_16_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_16_sequence_3_step_01(void) { sprite_setup(3); }
void wmap_land_effect_16_sequence_3_step_02(void) { sprite_body(3); }
void wmap_land_effect_16_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_16_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// A fade step of 2 over 64 frames covers 128. The body step must be given the same rotation,
// model, fade variable and step as this one.
void wmap_land_effect_16_sequence_4_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_16_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_16_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_16_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// Works like sequence 4 but with its own model, rotation and fade variable, so neither can disturb
// the other.
void wmap_land_effect_16_sequence_5_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[5], g_wmap_effect_model_b_rotation,
                                 wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2, 64);
}
void wmap_land_effect_16_sequence_5_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[5], g_wmap_effect_model_b_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_16_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_16_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_16_sequence_6_step_01(void) {
    WmapTrailConfig* record = trail_record();
    // Without a record nothing is freed or started, and the function leaves before
    // wmap_script_next moves the script on.
    if (record == nullptr) return wmap_report_error();
    record->spawn_interval = 1;
    // Slot 0 of each group belongs to the head, so copies begin at slot 1.
    record->next_slot = 1;
    record->spawn_timer = 1;
    record->initial_angle = 0;
    record->radial_step = 1000;
    // With 4096 to a turn, 48 steps of 96 make 4608, a little more than one full turn before the
    // heads are stopped.
    record->angle_step = 96;
    record->shade_step = 8;
    record->target_shade = 255;
    record->depth = 10;
    record->texture_index = 19;
    g_wmap_effect_model_e_rotation = SVECTOR{};
    // Clears old motions from all 60 slots. This has to come before the heads are started, since
    // it covers their slots too and would free them again.
    wmap_effect_free_motions(k_first_head, k_trail_count);
    wmap_effect_start_trail_heads(*record, k_first_head, k_heads, k_head_stride, k_head_look, 0);
    wmap_script_next(k_sequence[6], 48);
    trail_body();
}
void wmap_land_effect_16_sequence_6_step_02(void) { trail_body(); }
// Stops the heads 16 frames before the end, which is the time a copy at shade 128 needs to fade
// out in steps of 8.
void wmap_land_effect_16_sequence_6_step_03(void) {
    // A null record only skips the stop; the timer is still set and the sequence still runs to its
    // end.
    if (WmapTrailConfig* record = trail_record()) {
        wmap_effect_stop_trail_heads(*record, k_first_head, k_heads, k_head_stride, 8);
    }
    wmap_script_next(k_sequence[6], 16);
    trail_body();
}
void wmap_land_effect_16_sequence_6_step_04(void) { trail_body(); }
void wmap_land_effect_16_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_16_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_16_sequence_7_step_01(void) { sprite_setup(7); }
void wmap_land_effect_16_sequence_7_step_02(void) { sprite_body(7); }
void wmap_land_effect_16_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_16_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// Rotation, fade and frame are all reset because these globals keep their last values from one run
// to the next.
void wmap_land_effect_16_sequence_8_step_01(void) {
    g_wmap_effect_model_c_rotation = SVECTOR{};
    g_wmap_effect_fade_c = 0;
    g_wmap_particle_velocity_range = 0;
    wmap_script_next(k_sequence[8], 100);
    flipbook_body(true);
}
void wmap_land_effect_16_sequence_8_step_02(void) { flipbook_body(true); }
// At 2 per frame, 64 frames take the fade down by 128, undoing the rise.
void wmap_land_effect_16_sequence_8_step_03(void) {
    wmap_script_next(k_sequence[8], 64);
    flipbook_body(false);
}
void wmap_land_effect_16_sequence_8_step_04(void) { flipbook_body(false); }
void wmap_land_effect_16_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_16_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
// Steps of 4 take the shade from 1 to 129 in 32 of the 60 frames.
void wmap_land_effect_16_sequence_9_step_01(void) { sprite_setup(9); }
void wmap_land_effect_16_sequence_9_step_02(void) { sprite_body(9); }
void wmap_land_effect_16_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_16_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// Spells out the start, timer and body instead of calling sprite_setup, because that helper has no
// way to pass a position.
void wmap_land_effect_16_sequence_10_step_01(void) {
    // Worked out once, before the first draw; later frames reuse the stored point and do not
    // follow the focus if it moves.
    g_wmap_effect_sprite_position_b = wmap_effect_focus_offset(k_raised_sprite_dy);
    wmap_effect_start_sprite(k_sprites[10]);
    wmap_script_next(k_sequence[10], k_sprite_timers[10]);
    raised_sprite_body();
}
void wmap_land_effect_16_sequence_10_step_02(void) { raised_sprite_body(); }
void wmap_land_effect_16_sequence_10_step_03(void) {
    // Fades one actor towards 0 in steps of 2, as sprite_fade does for sequence 2, while the
    // raised body keeps drawing it at the stored position.
    wmap_effect_fade_actors(k_sprites[10].actor, 1, 0, 2);
    wmap_script_next(k_sequence[10], k_fade_out_frames);
    raised_sprite_body();
}
void wmap_land_effect_16_sequence_10_step_04(void) { raised_sprite_body(); }
void wmap_land_effect_16_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_16_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
// Setup, body and stop all receive the same k_burst, so that they work on the same record, actors
// and motions. The burst runs for 80 frames.
void wmap_land_effect_16_sequence_11_step_01(void) { wmap_effect_camera_fountain_setup(k_sequence[11], k_burst, 80); }
void wmap_land_effect_16_sequence_11_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[11], k_burst); }
// Leaves 32 more frames after the stop, during which the body goes on updating the particles
// already in flight.
void wmap_land_effect_16_sequence_11_step_03(void) { wmap_effect_camera_fountain_stop(k_sequence[11], k_burst, 32); }
void wmap_land_effect_16_sequence_11_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[11], k_burst); }
void wmap_land_effect_16_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }
