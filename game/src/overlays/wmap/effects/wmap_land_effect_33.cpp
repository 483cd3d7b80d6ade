// Land effect 33: land 33 takes the focus cell over a timeline of 492 frames, then the world map
// closes into the land. Sprites at the focus point, four particle bursts under the effect camera and
// two flashes of the model; at frame 400 the effect sounds fade to silence.
#include "overlays/wmap/effects/wmap_land_effect_33.h"

#include "main/audio/sound_calls.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_scene_steps.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_33);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_33_timeline);
// Element 0 is empty so that the index is the sequence number: k_sequence[6] is sequence 6.
// Element 0 has no entries and must not be run.
const WmapScript k_sequence[11] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_33_sequence_10)};

// Packed as two 16-bit halves with x low and y high: 0x00A4 is 164 and 0x0069 is 105. Swapping the
// halves would put the point at x 105, y 164.
constexpr std::uint32_t k_screen_centre = 0x6900A4;  // x 164, y 105
// 33 | 0x100 gives 0x121, or 289, so the value written to the cell is not the plain land number
// and does not compare equal to 33.
constexpr std::int32_t k_new_land = 33 | 0x100;
constexpr std::int32_t k_silence_ticks = 60;

// Timeline entries 1, 3, .., 19; entry 21 finishes. Entry 9 also stops drawing land 24 and entry 19
// writes land 33 into the cell and silences the effect sounds.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_hide_overlay | wmap_cue_sound, 0, 0, 54, {}, 15},
    {0, 0, 0, 0, {wmap_land_effect_33_run_sequence_9}, 35},
    {wmap_cue_tint | wmap_cue_backdrop, 0x703040, 10, 0, {wmap_land_effect_33_run_sequence_10}, 25},
    {0, 0, 0, 0, {wmap_land_effect_33_run_sequence_1, wmap_land_effect_33_run_sequence_7}, 32},
    {0, 0, 0, 0, {wmap_land_effect_33_run_sequence_3}, 54},
    {0, 0, 0, 0, {wmap_land_effect_33_run_sequence_6}, 69},
    {0, 0, 0, 0, {wmap_land_effect_33_run_sequence_2}, 18},
    {0, 0, 0, 0, {wmap_land_effect_33_run_sequence_8}, 43},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_33_run_sequence_5, wmap_land_effect_33_run_sequence_4, wmap_land_effect_33_run_sequence_10},
     100},
    {0, 0, 0, 0, {}, 90},
};

// Maps odd timeline entries to rows: entry 1 gives row 0, entry 9 gives (9 - 1) / 2 = 4, the row
// that starts sequence 3, and entry 19 gives row 9, the last. Even entries are waits and must not
// call this, since the division would round 4 down to row 1 and repeat entry 3. Entry 21 would
// read past the table. The ten waits add up to 481 frames; one frame each for the ten cue entries
// and the finish makes the 492 of the timeline.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sprites of sequences 1 to 5 at the focus point: the first phase's frames, then the fade-out's
// step and frames (one frame cuts sequences 1 to 4 off).
struct Sprite {
    WmapEffectSprite sprite;
    // Length of the first phase, tied to the cues. Sequence 2 holds for 62 frames plus a one-frame
    // cut, 63 in all; entries 13 and 15 wait 18 + 43 frames and take one each, also 63, so
    // sequences 4 and 5 take over at entry 17 just as sequence 2 ends.
    std::int32_t frames;
    // Step times frames is 128 in each filled row: 128 x 1 for sequences 1 to 4 and 2 x 64 for
    // sequence 5. Keep that product when changing the length of a fade; 32 frames would need a
    // step of 4.
    std::int16_t fade_step;
    std::int32_t fade_frames;
};
constexpr Sprite k_sprites[6] = {
    {},
    {{5, 5, 0, 0, 128, 4, 44, 8}, 160, 128, 1},
    {{6, 3, 0, 0, 128, 128, 44, 8}, 62, 128, 1},
    {{7, 2, 0, 1, 129, 128, 46, 12}, 188, 128, 1},
    {{8, 2, 1, 1, 129, 8, 46, 12}, 101, 128, 1},
    {{9, 2, 2, 0, 128, 4, 44, 8}, 102, 2, 64},
};

void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n].sprite, k_sprites[n].frames); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n].sprite); }
// Arms the second phase only; its frames come from the sprite_body entry that follows in the
// table.
void sprite_fade(int n) {
    wmap_effect_sprite_fade(k_sequence[n], k_sprites[n].sprite, 0, k_sprites[n].fade_step, k_sprites[n].fade_frames);
}

// Particle bursts of sequences 6 to 9 on configurations 0, 1, 2 and 4, under the effect camera; the
// second phase lasts the particles' lifetime.
constexpr WmapFountainSpec k_bursts[4] = {
    {0, wmap_keep_value, 0, 3, 32, 0, 2, 400, 20, 44, 3, 13000, 20, 50, 2, 255, 1, 8, 0},
    {40, wmap_keep_value, 1, 2, 128, 0, 1, 400, 80, 44, 4, 18000, 80, 40, 2, 255, 1, 2, 0},
    {80, wmap_keep_value, 0, 0, 128, 0, 3, 1000, 140, 19, 0, 13000, 140, 34, 4, 255, 1, 2, 0},
    {160, wmap_keep_value, 1, 3, 64, 0, 3, -450, 190, 44, 5, 28000, 190, 40, 2, 255, 1, 4, 0},
};
// First phase, then the phase after the stop. The second number repeats the fifth value of the
// same row in k_bursts (32, 128, 128, 64), so a changed lifetime has to be entered in both places,
// or the script would no longer end with its last particles. Sequence 8 has the least room: it
// needs 102 + 128 = 230 frames, and entry 15, which starts it, comes 236 frames before the finish.
constexpr std::int32_t k_burst_frames[4][2] = {{100, 32}, {40, 128}, {102, 128}, {120, 64}};

// Rows start at sequence 6, so burst(6) is row 0 and burst(9) is row 3; an n outside 6 to 9 reads
// beyond the table.
const WmapFountainSpec& burst(int n) { return k_bursts[n - 6]; }
void burst_setup(int n) { wmap_effect_camera_fountain_setup(k_sequence[n], burst(n), k_burst_frames[n - 6][0]); }
void burst_body(int n) { wmap_effect_camera_fountain_body(k_sequence[n], burst(n)); }
void burst_stop(int n) { wmap_effect_camera_fountain_stop(k_sequence[n], burst(n), k_burst_frames[n - 6][1]); }

// Sequence 10: the model in the load buffer flashes from 128 by 2 over 64 frames.
const WmapFlashModel k_flash{
    &g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, {nullptr, 4, 53, 0x7800, 1}, 2, 64};

}  // namespace

// Binds the script to a function with a single argument, the form wmap_start_sequence takes. The
// run functions below exist for the same reason, since a cue holds plain function pointers.
std::int32_t wmap_land_effect_33_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_33_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_33_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_33_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_33_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_33_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_33_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_33_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_33_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_33_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_33_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
// Started twice, by entries 5 and 17, with one script and so one position for both. The waits in
// between add up to 25 + 32 + 54 + 69 + 18 + 43 = 241 frames, far more than the 64 of the flash,
// so the first run is over in time.
std::int32_t wmap_land_effect_33_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }

void wmap_land_effect_33_step_00(void) { wmap_script_reset(k_top); }
void wmap_land_effect_33_step_01(void) {
    g_wmap_land_display_limit = 0;
    wmap_reset_focus_screen_position();
    // Written after the reset call so that this fixed point is the value that stands, and before
    // the timeline starts, because the sprites are placed at it.
    g_wmap_focus_screen_position = k_screen_centre;
    wmap_start_sequence(wmap_land_effect_33_run_timeline);
    // Raised here and lowered by the timeline's last entry, so it covers the whole timeline. The
    // sequences leave it alone, so a sequence that runs long does not hold it up.
    g_wmap_sequence_busy = 1;
    wmap_script_advance(k_top);
}
void wmap_land_effect_33_step_02(void) { wmap_effect_scene_wait(k_top); }
void wmap_land_effect_33_step_03(void) { wmap_effect_scene_exit(k_top); }

void wmap_land_effect_33_timeline_step_00(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_33_timeline_step_01(void) { cue(1); }
void wmap_land_effect_33_timeline_step_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_03(void) { cue(3); }
void wmap_land_effect_33_timeline_step_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_05(void) { cue(5); }
void wmap_land_effect_33_timeline_step_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_07(void) { cue(7); }
void wmap_land_effect_33_timeline_step_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_09(void) {
    // Comes at frame 111, after waits of 15 + 35 + 25 + 32 and four cue entries; -1 is no land
    // number, so no land is forced to animate from here on.
    g_wmap_forced_animated_land_id = -1;
    cue(9);
}
void wmap_land_effect_33_timeline_step_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_11(void) { cue(11); }
void wmap_land_effect_33_timeline_step_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_13(void) { cue(13); }
void wmap_land_effect_33_timeline_step_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_15(void) { cue(15); }
void wmap_land_effect_33_timeline_step_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_17(void) { cue(17); }
void wmap_land_effect_33_timeline_step_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_step_19(void) {
    // Comes at frame 400: the nine waits before it add up to 391 and the nine cue entries to 9
    // more, so changing an earlier wait moves both the land write and the sound fade. Sequence 5
    // starts its 64-frame fade 102 frames after entry 17, right after the cell changes at 101.
    wmap_effect_write_focus_land(k_new_land);
    sov_sound_fade_all_effects_volume(k_silence_ticks, 0);
    // This row starts nothing; it only sets the wait of 90 frames in which sequences 5 and 8 run
    // out.
    cue(19);
}
void wmap_land_effect_33_timeline_step_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_33_timeline_finish(void) {
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

void wmap_land_effect_33_sequence_1_step_00(void) { wmap_script_reset(k_sequence[1]); }
// The four entries from here are two phases: setup and body for 160 frames, then fade and body for
// one. The body is listed twice because the position in the table is what tells the phases apart.
void wmap_land_effect_33_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_33_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_33_sequence_1_step_03(void) { sprite_fade(1); }
void wmap_land_effect_33_sequence_1_step_04(void) { sprite_body(1); }
void wmap_land_effect_33_sequence_1_step_05(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_33_sequence_2_step_00(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_33_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_33_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_33_sequence_2_step_03(void) { sprite_fade(2); }
void wmap_land_effect_33_sequence_2_step_04(void) { sprite_body(2); }
void wmap_land_effect_33_sequence_2_step_05(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_33_sequence_3_step_00(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_33_sequence_3_step_01(void) { sprite_setup(3); }
void wmap_land_effect_33_sequence_3_step_02(void) { sprite_body(3); }
void wmap_land_effect_33_sequence_3_step_03(void) { sprite_fade(3); }
void wmap_land_effect_33_sequence_3_step_04(void) { sprite_body(3); }
void wmap_land_effect_33_sequence_3_step_05(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_33_sequence_4_step_00(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_33_sequence_4_step_01(void) { sprite_setup(4); }
void wmap_land_effect_33_sequence_4_step_02(void) { sprite_body(4); }
void wmap_land_effect_33_sequence_4_step_03(void) { sprite_fade(4); }
void wmap_land_effect_33_sequence_4_step_04(void) { sprite_body(4); }
void wmap_land_effect_33_sequence_4_step_05(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_33_sequence_5_step_00(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_33_sequence_5_step_01(void) { sprite_setup(5); }
void wmap_land_effect_33_sequence_5_step_02(void) { sprite_body(5); }
void wmap_land_effect_33_sequence_5_step_03(void) { sprite_fade(5); }
void wmap_land_effect_33_sequence_5_step_04(void) { sprite_body(5); }
void wmap_land_effect_33_sequence_5_step_05(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_33_sequence_6_step_00(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_33_sequence_6_step_01(void) { burst_setup(6); }
void wmap_land_effect_33_sequence_6_step_02(void) { burst_body(6); }
// Ends the first phase after its 100 frames; the body entry after it runs for 32 more, so that
// particles already in flight can finish.
void wmap_land_effect_33_sequence_6_step_03(void) { burst_stop(6); }
void wmap_land_effect_33_sequence_6_step_04(void) { burst_body(6); }
void wmap_land_effect_33_sequence_6_step_05(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_33_sequence_7_step_00(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_33_sequence_7_step_01(void) { burst_setup(7); }
void wmap_land_effect_33_sequence_7_step_02(void) { burst_body(7); }
void wmap_land_effect_33_sequence_7_step_03(void) { burst_stop(7); }
void wmap_land_effect_33_sequence_7_step_04(void) { burst_body(7); }
void wmap_land_effect_33_sequence_7_step_05(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_33_sequence_8_step_00(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_33_sequence_8_step_01(void) { burst_setup(8); }
void wmap_land_effect_33_sequence_8_step_02(void) { burst_body(8); }
void wmap_land_effect_33_sequence_8_step_03(void) { burst_stop(8); }
void wmap_land_effect_33_sequence_8_step_04(void) { burst_body(8); }
void wmap_land_effect_33_sequence_8_step_05(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_33_sequence_9_step_00(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_33_sequence_9_step_01(void) { burst_setup(9); }
void wmap_land_effect_33_sequence_9_step_02(void) { burst_body(9); }
void wmap_land_effect_33_sequence_9_step_03(void) { burst_stop(9); }
void wmap_land_effect_33_sequence_9_step_04(void) { burst_body(9); }
void wmap_land_effect_33_sequence_9_step_05(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_33_sequence_10_step_00(void) { wmap_script_reset(k_sequence[10]); }
// Falling by 2 over 64 frames uses up the 128 exactly as the phase ends. No separate fade entry is
// needed, which is why this script has four entries where the other sequences have six.
void wmap_land_effect_33_sequence_10_step_01(void) { wmap_effect_flash_start(k_sequence[10], k_flash); }
void wmap_land_effect_33_sequence_10_step_02(void) { wmap_effect_flash_body(k_sequence[10], k_flash); }
void wmap_land_effect_33_sequence_10_step_03(void) { wmap_script_advance(k_sequence[10]); }
