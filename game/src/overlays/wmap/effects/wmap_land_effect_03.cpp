// Land effect 03: a timeline of 291 frames under a warm tint; four particle fountains started one
// after another, each on its own configuration record, actors and motions, two sprites, a turning
// model and a fading model.
#include "overlays/wmap/effects/wmap_land_effect_03.h"

#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_03);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_03_timeline);
// Element 0 is an empty script that only pads the array, so that an index equals the sequence
// number in the function names. It has no steps and must not be run.
const WmapScript k_sequence[9] = {{},
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_1),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_2),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_3),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_4),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_5),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_6),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_7),
                                  WMAP_EFFECT_SCRIPT(land_effect_03_sequence_8)};

// Timeline entries 1, 3, .., 13; entry 15 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound, 0x802028, 4, 33, {}, 30},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_03_run_sequence_8, wmap_land_effect_03_run_sequence_7, wmap_land_effect_03_run_sequence_1},
     24},
    {0, 0, 0, 0, {wmap_land_effect_03_run_sequence_6}, 16},
    {0, 0, 0, 0, {wmap_land_effect_03_run_sequence_5}, 8},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_03_run_sequence_3}, 60},
    {0, 0, 0, 0, {wmap_land_effect_03_run_sequence_4}, 8},
    {0, 0, 0, 0, {wmap_land_effect_03_run_sequence_2}, 138},
};

// Maps the odd entry numbers 1 to 13 onto k_cues: entry 9 gives (9 - 1) / 2 = 4, the fifth cue.
// Nothing checks the range; an even number would silently pick the cue before it, and 15 would
// read past the table. A cue fills its last number plus one frame, so the cues start at frames 0,
// 31, 56, 73, 82, 143 and 152, and the finish falls at 152 + 138 + 1 = 291. Changing one wait
// moves every later cue.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The glow starts at frame 31 with a timer of 124 and the crest at frame 152, so the two can be on
// screen together for a few frames around 152 to 155 and need separate records.
constexpr WmapEffectSprite k_glow{4, 0, 0, 0, 128, 2, 19, 10};
constexpr WmapEffectSprite k_crest{5, 1, 0, 0, 128, 8, 26, 10};
// Holds the address of the pack's global, not its contents, so the record can be a compile-time
// constant and the pack filled later.
constexpr WmapEffectModel k_turning{&g_wmap_effect_model_pack_1, 4, 53, 30720, 1};

// Fountains of sequences 5 to 8 on the records at bytes 0, 40, 80 and 120: 50 sparks each, shade
// 127 toward 0 by 2.
constexpr WmapFountainSpec k_fountains[4] = {
    {0, 50, 4, 1, 20, 30, 16, 1500, 20, 19, 0, 10000, 24, 50, 2, 0, 127, 2, 0},
    {40, 50, 4, 1, 20, 30, 4, 1500, 70, 19, 1, 10000, 74, 50, 2, 0, 127, 2, 0},
    {80, 50, 2, 1, 20, 30, 2, 1500, 120, 19, 2, 10000, 124, 50, 2, 0, 127, 2, 0},
    {120, 50, 1, 1, 20, 30, 2, 1500, 170, 19, 3, 10000, 174, 50, 2, 0, 127, 2, 0},
};

// Takes sequence numbers 5 to 8 only; 5 gives element 0, and no check guards other values. The
// four records keep the fountains apart: the starts 20, 70, 120 and 170 lie 50 apart, exactly the
// spark count, as do 24, 74, 124 and 174. Raising the count without moving the starts would make
// neighbours overlap, and all four fountains do run at once from frame 73.
const WmapFountainSpec& fountain(int sequence) { return k_fountains[sequence - 5]; }

// One frame of sequence 3, shared by its four steps. It draws first and changes the fade
// afterwards, so a value set by a step is shown once before it moves.
void turning_body(bool rising) {
    // The push and the pop below must stay paired: the draw sets up its own matrix, and the pop
    // gives back the one that later drawing relies on.
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_e_rotation, k_turning, 0,
                                   g_wmap_effect_fade_c, 100);
    PopMatrix();
    if (rising) {
        // From the starting value 1, steps of 2 land exactly on 129 after 64 calls; the rest of
        // the 128-frame timer holds the model at full brightness.
        wmap_effect_raise_fade(g_wmap_effect_fade_c, 2, 129);
    } else {
        // Sixteen steps of 8 take off 128 of the 129 levels, which is why the fading part has a
        // timer of 16. Change the step and that timer together.
        wmap_effect_lower_fade(g_wmap_effect_fade_c, 8);
    }
    // The wait comes last and works on the timer that the step armed before calling this body, so
    // every step using the body has to leave a valid timer behind.
    wmap_script_wait(k_sequence[3]);
}

}  // namespace

// The run functions only bind a script to the shared runner. The cue table above names them before
// they are defined, so it depends on their declarations in the header.
std::int32_t wmap_land_effect_03_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_03_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_03_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_03_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_03_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_03_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_03_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_03_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_03_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_03_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }

void wmap_land_effect_03_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_03_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_03_wait_idle_02(void) {
    // Calls the next entry directly once the script is idle, so the timeline starts in the same
    // call that notices it instead of a frame later.
    if (wmap_script_idle(k_top)) wmap_land_effect_03_step_03();
}
// Hands the timeline to the helper as a function pointer; from then on the top script only waits
// for idle again.
void wmap_land_effect_03_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_03_run_timeline, true); }
void wmap_land_effect_03_wait_idle_04(void) {
    // As in entry 2, the follow-up runs at once, without a frame in between.
    if (wmap_script_idle(k_top)) wmap_land_effect_03_end();
}
void wmap_land_effect_03_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_03_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_03_timeline_step_01(void) { cue(1); }
// The wait entries are identical because the length lives in the timer set by the cue before them;
// timing is changed in k_cues, not here.
void wmap_land_effect_03_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_03_timeline_step_03(void) { cue(3); }
void wmap_land_effect_03_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_03_timeline_step_05(void) { cue(5); }
void wmap_land_effect_03_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_03_timeline_step_07(void) { cue(7); }
void wmap_land_effect_03_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_03_timeline_step_09(void) { cue(9); }
void wmap_land_effect_03_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_03_timeline_step_11(void) { cue(11); }
void wmap_land_effect_03_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_03_timeline_step_13(void) { cue(13); }
void wmap_land_effect_03_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
// No cue of this effect carries wmap_cue_commit_land, so dealing with the land is left to this
// last entry.
void wmap_land_effect_03_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_03_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_03_sequence_1_step_01(void) { wmap_effect_sprite_setup(k_sequence[1], k_glow, 124); }
void wmap_land_effect_03_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_glow); }
void wmap_land_effect_03_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_03_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// The longest tail of the effect: started at frame 152 with a timer of 140, against a last cue
// wait of 138. A longer crest needs a longer wait in that cue, or the timeline finishes well
// before it.
void wmap_land_effect_03_sequence_2_step_01(void) { wmap_effect_sprite_setup(k_sequence[2], k_crest, 140); }
void wmap_land_effect_03_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_crest); }
void wmap_land_effect_03_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

// Sequence 3: pack 1's model turning and brightening, then fading out; drawn even at fade 0.
void wmap_land_effect_03_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_03_sequence_3_step_01(void) {
    // Starts at 1 and not 0, so that the steps of 2 meet 129 without overshooting.
    g_wmap_effect_fade_c = 1;
    // The rotation is a shared global that keeps its last angle, so it is cleared for each playing
    // to begin from the same pose.
    g_wmap_effect_model_e_rotation = SVECTOR{};
    // The timer has to be armed before the body, whose closing wait uses it. Running the body here
    // as well means the model already appears in the setup frame.
    wmap_script_next(k_sequence[3], 128);
    turning_body(true);
}
void wmap_land_effect_03_sequence_3_step_02(void) { turning_body(true); }
void wmap_land_effect_03_sequence_3_step_03(void) {
    // Switches to the fading part and still draws in this same call, so the model does not blink
    // out for a frame at the change.
    wmap_script_next(k_sequence[3], 16);
    turning_body(false);
}
void wmap_land_effect_03_sequence_3_step_04(void) { turning_body(false); }
void wmap_land_effect_03_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_03_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_03_sequence_4_step_01(void) {
    // Step 2 times timer 64 makes 128 levels. The body below has to get the same rotation, model,
    // fade variable and step as this start.
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_03_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_03_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_03_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// Sequences 5 to 8 follow one pattern: set up with a timer of 144, run the body, stop with 32 more
// frames, run the body again. Each lasts about 176 frames, so this one goes from frame 73 to about
// 249.
void wmap_land_effect_03_sequence_5_step_01(void) { wmap_effect_fountain_setup(k_sequence[5], fountain(5), 144); }
void wmap_land_effect_03_sequence_5_step_02(void) { wmap_effect_fountain_body(k_sequence[5], fountain(5)); }
// Stopping is not the end of drawing: the 32 frames armed here let step_04 keep moving the sparks
// that are already out.
void wmap_land_effect_03_sequence_5_step_03(void) { wmap_effect_fountain_stop(k_sequence[5], fountain(5), 32); }
void wmap_land_effect_03_sequence_5_step_04(void) { wmap_effect_fountain_body(k_sequence[5], fountain(5)); }
void wmap_land_effect_03_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_03_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// Starts at frame 56, 17 frames before sequence 5, because the cues launch the fountains from the
// highest number down.
void wmap_land_effect_03_sequence_6_step_01(void) { wmap_effect_fountain_setup(k_sequence[6], fountain(6), 144); }
void wmap_land_effect_03_sequence_6_step_02(void) { wmap_effect_fountain_body(k_sequence[6], fountain(6)); }
void wmap_land_effect_03_sequence_6_step_03(void) { wmap_effect_fountain_stop(k_sequence[6], fountain(6), 32); }
void wmap_land_effect_03_sequence_6_step_04(void) { wmap_effect_fountain_body(k_sequence[6], fountain(6)); }
void wmap_land_effect_03_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_03_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
// Shares its cue with sequence 8, so both start at frame 31 and stop together; only their records
// differ.
void wmap_land_effect_03_sequence_7_step_01(void) { wmap_effect_fountain_setup(k_sequence[7], fountain(7), 144); }
void wmap_land_effect_03_sequence_7_step_02(void) { wmap_effect_fountain_body(k_sequence[7], fountain(7)); }
void wmap_land_effect_03_sequence_7_step_03(void) { wmap_effect_fountain_stop(k_sequence[7], fountain(7), 32); }
void wmap_land_effect_03_sequence_7_step_04(void) { wmap_effect_fountain_body(k_sequence[7], fountain(7)); }
void wmap_land_effect_03_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_03_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// The same record must go to setup, body and stop; passing another number here would drive a
// different fountain's block.
void wmap_land_effect_03_sequence_8_step_01(void) { wmap_effect_fountain_setup(k_sequence[8], fountain(8), 144); }
void wmap_land_effect_03_sequence_8_step_02(void) { wmap_effect_fountain_body(k_sequence[8], fountain(8)); }
void wmap_land_effect_03_sequence_8_step_03(void) { wmap_effect_fountain_stop(k_sequence[8], fountain(8), 32); }
void wmap_land_effect_03_sequence_8_step_04(void) { wmap_effect_fountain_body(k_sequence[8], fountain(8)); }
void wmap_land_effect_03_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }
