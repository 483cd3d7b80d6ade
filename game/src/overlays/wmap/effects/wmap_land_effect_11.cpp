// Land effect 11: a timeline of 300 frames; a seventy-particle fountain and sprites at the focus,
// two flashes, a tint, two counter-rotating model layers glowing for three seconds, a ten-particle
// fountain and two long sprites that outlast the timeline by a few frames.
#include "overlays/wmap/effects/wmap_land_effect_11.h"

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Each handle stands for one script. A run function and all entries of a script must use the same
// handle, or an entry would advance another script's step and timer.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_11);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_11_timeline);
// Slot 0 is left empty so that the index equals the sequence number, here and in the two sprite
// tables.
const WmapScript k_sequence[10] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_11_sequence_9)};

// Timeline entries 1, 3, .., 11; entry 13 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 32, {wmap_land_effect_11_run_sequence_3}, 8},
    {0, 0, 0, 0, {wmap_land_effect_11_run_sequence_4}, 30},
    {wmap_cue_tint | wmap_cue_backdrop, 0x801045, 4, 0,
     {wmap_land_effect_11_run_sequence_6, wmap_land_effect_11_run_sequence_1}, 2},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_11_run_sequence_8}, 60},
    {0, 0, 0, 0, {wmap_land_effect_11_run_sequence_7, wmap_land_effect_11_run_sequence_5}, 2},
    {0, 0, 0, 0, {wmap_land_effect_11_run_sequence_2, wmap_land_effect_11_run_sequence_9}, 191},
};

// Maps the odd timeline entries 1 to 11 to rows 0 to 5: entry 7 gives (7 - 1) / 2 = 3, the row
// that starts sequence 8. Entry 13 would index past the table, so it must not come through here.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sequences 1, 2, 4 and 9 play one sprite each at the focus.
constexpr WmapEffectSprite k_sprites[10] = {{},
    {4, 0, 3, 0, 128, 8, 13, 30}, {5, 1, 0, 1, 129, 2, 24, 10}, {}, {6, 0, 2, 1, 129, 2, 13, 3}, {}, {}, {}, {},
    {8, 1, 1, 129, 129, 2, 24, 9}};
// Indexed by sequence number like `k_sprites`; the zeros belong to sequences that play no sprite.
// A new sprite sequence needs a row in both tables.
constexpr std::int32_t k_sprite_frames[10] = {0, 64, 192, 0, 98, 0, 0, 0, 0, 191};

// Setup, body and stop of sequence 3 must all receive this same spec, since each call is given it
// afresh.
constexpr WmapFountainSpec k_fountain{0, wmap_keep_value, 2, 8, 64, 2, 2, 400, 20, 13, 1, 1000, 24, 70, 0,
                                      0, 127, 2, 0};
// Sequence 5 starts after waits of 8 + 30 + 2 + 60 = 100 frames, while sequence 3, with phases of
// 141 and 64, is still running. Both fountains are therefore live at once, and their specs have to
// be changed with each other in mind.
constexpr WmapFountainSpec k_small_fountain{40, wmap_keep_value, 1, 6, 144, 2, 3, 96, 100, 13, 0, 12000, 104, 10, 0,
                                            0, 127, 2, 0};

// Sequence 8: two layers from packs 2 and 3, turning against each other under fade c.
const WmapEffectModel k_layer_e{&g_wmap_effect_model_pack_2, 4, 0x36, 0x7900, 1};
// Differs from layer e only in its model pack, so the two layers match in every other drawing
// value.
const WmapEffectModel k_layer_f{&g_wmap_effect_model_pack_3, 4, 0x36, 0x7900, 1};
// Fade c starts at 1 and rises by 2 a frame, so it needs 64 frames to get here: 1 + 64 * 2 = 129.
// The rest of the 128-frame rising phase holds the full glow.
constexpr std::int32_t k_layer_limit = 129;

// Valid for 1, 2, 4 and 9 only, the sequences with a filled row. It hands over the frame count,
// which `sprite_body` doesn't take, so it has to run first.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// One frame of sequence 8, shared by its four steps. Both layers are drawn before the fade
// changes, so they show the same brightness, and the opposite signs of 24 and -16 turn them
// against each other at different speeds. The matrix push and pop must stay paired, so that the
// layers' transforms don't leak into whatever is drawn next.
void layers_body(bool rising) {
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_e_rotation, k_layer_e, 0,
                                   g_wmap_effect_fade_c, 24);
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_f_rotation, k_layer_f, 0,
                                   g_wmap_effect_fade_c, -16);
    PopMatrix();
    if (rising) {
        wmap_effect_raise_fade(g_wmap_effect_fade_c, 2, k_layer_limit);
    } else {
        wmap_effect_lower_fade(g_wmap_effect_fade_c, 2);
    }
    // Counts this frame against the current phase. Steps that open a phase must call
    // `wmap_script_next` before this function, so that the new count is the one used.
    wmap_script_wait(k_sequence[8]);
}

}  // namespace

// The cue table and `wmap_effect_start_timeline` take plain functions with just a reset argument,
// so each script needs a small wrapper that binds its handle.
std::int32_t wmap_land_effect_11_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_11_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_11_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_11_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_11_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_11_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_11_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_11_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_11_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_11_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_11_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }

void wmap_land_effect_11_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_11_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Once idle, this runs the next step directly instead of waiting for another frame, so the
// timeline starts without a gap.
void wmap_land_effect_11_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_11_step_03();
}
// Hands the timeline's run function over to be started; from then on the top script only waits for
// idle in entry 4.
void wmap_land_effect_11_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_11_run_timeline, true); }
// Ends in the same frame in which the script turns idle, like the wait in entry 2.
void wmap_land_effect_11_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_11_end();
}
void wmap_land_effect_11_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_11_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Odd entries fire a cue and even ones wait out the count given by that cue's row. The number
// passed is the entry's own position in the timeline, so inserting an entry shifts all later
// numbers and rows.
void wmap_land_effect_11_timeline_step_01(void) { cue(1); }
void wmap_land_effect_11_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_11_timeline_step_03(void) { cue(3); }
void wmap_land_effect_11_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_11_timeline_step_05(void) { cue(5); }
void wmap_land_effect_11_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
// Reached after waits of 8 + 30 + 2 = 40 frames. Its layers run for 128 + 64 frames, so they
// overlap the model flash of sequence 7, which starts 60 frames later.
void wmap_land_effect_11_timeline_step_07(void) { cue(7); }
void wmap_land_effect_11_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_11_timeline_step_09(void) { cue(9); }
void wmap_land_effect_11_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
// The last row starts sequences 2 and 9 and waits 191 frames, close to the 192 and 191 frames of
// their sprites.
void wmap_land_effect_11_timeline_step_11(void) { cue(11); }
void wmap_land_effect_11_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
// Ends the timeline by a different call from the plain advance of the sequences. Sequences keep
// their own step and timer, so one started by the last cue can still be running now.
void wmap_land_effect_11_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_11_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_11_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_11_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_11_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_11_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_11_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_11_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_11_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_11_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
// Opens the 141-frame phase; step 2 then repeats the body until it is over.
void wmap_land_effect_11_sequence_3_step_01(void) { wmap_effect_fountain_setup(k_sequence[3], k_fountain, 141); }
void wmap_land_effect_11_sequence_3_step_02(void) { wmap_effect_fountain_body(k_sequence[3], k_fountain); }
// Begins a second phase of 64 frames. Step 4 runs the same body as step 2, so the fountain is
// still updated after the stop instead of vanishing at once.
void wmap_land_effect_11_sequence_3_step_03(void) { wmap_effect_fountain_stop(k_sequence[3], k_fountain, 64); }
void wmap_land_effect_11_sequence_3_step_04(void) { wmap_effect_fountain_body(k_sequence[3], k_fountain); }
void wmap_land_effect_11_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_11_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_11_sequence_4_step_01(void) { sprite_setup(4); }
void wmap_land_effect_11_sequence_4_step_02(void) { sprite_body(4); }
void wmap_land_effect_11_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_11_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// The same four-step pattern as sequence 3 with shorter phases: 41 frames, then 32 after the stop.
void wmap_land_effect_11_sequence_5_step_01(void) { wmap_effect_fountain_setup(k_sequence[5], k_small_fountain, 41); }
void wmap_land_effect_11_sequence_5_step_02(void) { wmap_effect_fountain_body(k_sequence[5], k_small_fountain); }
void wmap_land_effect_11_sequence_5_step_03(void) { wmap_effect_fountain_stop(k_sequence[5], k_small_fountain, 32); }
void wmap_land_effect_11_sequence_5_step_04(void) { wmap_effect_fountain_body(k_sequence[5], k_small_fountain); }
void wmap_land_effect_11_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_11_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// Start and body must be given the same rotation, model, fade and rate of 5. This flash keeps its
// state in rotation a and fade a, so it can run beside sequence 8, which starts 2 frames of
// waiting later and uses fade c.
void wmap_land_effect_11_sequence_6_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[6], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 5, 40);
}
void wmap_land_effect_11_sequence_6_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[6], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 5);
}
void wmap_land_effect_11_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_11_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
// Uses its own rotation b and fade b because the layers of sequence 8 are still being drawn. The
// rate of 2 must match the one in step 2.
void wmap_land_effect_11_sequence_7_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[7], g_wmap_effect_model_b_rotation,
                                 wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2, 64);
}
void wmap_land_effect_11_sequence_7_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[7], g_wmap_effect_model_b_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_11_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_11_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// Fade and rotations are globals that keep their values from an earlier run, so they are set again
// here. The phase is opened before the body, which makes this frame both drawn and counted. The
// fade then goes 1, 3, 5 and so on up to the limit.
void wmap_land_effect_11_sequence_8_step_01(void) {
    g_wmap_effect_fade_c = 1;
    g_wmap_effect_model_e_rotation = SVECTOR{};
    g_wmap_effect_model_f_rotation = SVECTOR{};
    wmap_script_next(k_sequence[8], 128);
    layers_body(true);
}
void wmap_land_effect_11_sequence_8_step_02(void) { layers_body(true); }
// Opens the falling phase. The first frame is still drawn at 129, as the fade drops after drawing;
// 64 frames at 2 each take off 128 and bring it back to 1.
void wmap_land_effect_11_sequence_8_step_03(void) {
    wmap_script_next(k_sequence[8], 64);
    layers_body(false);
}
void wmap_land_effect_11_sequence_8_step_04(void) { layers_body(false); }
void wmap_land_effect_11_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_11_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
// Unlike the other sprite sequences, this one has a second phase, so its sprite fades out instead
// of ending with the first count.
void wmap_land_effect_11_sequence_9_step_01(void) { sprite_setup(9); }
void wmap_land_effect_11_sequence_9_step_02(void) { sprite_body(9); }
// Adds a fade of 8 frames after the 191 of the first phase. The timeline's last wait is also 191,
// so this tail is what carries the sprite past the timeline's end.
void wmap_land_effect_11_sequence_9_step_03(void) { wmap_effect_sprite_fade(k_sequence[9], k_sprites[9], 0, 16, 8); }
void wmap_land_effect_11_sequence_9_step_04(void) { sprite_body(9); }
void wmap_land_effect_11_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }
