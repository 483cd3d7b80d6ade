// Land effect 27: a timeline of 429 frames; five particle groups under the effect camera, two flash
// models, a turning column of three frame-animated models and sprites at the focused land.
#include "overlays/wmap/effects/wmap_land_effect_27.h"

#include "overlays/wmap/effects/wmap_effect_camera_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// The top script only handles the focus and the start of the timeline. All drawing happens in the
// numbered sequences that the timeline's cues start, several of which run at the same time on
// shared global words.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_27);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_27_timeline);
// Slot 0 is empty so that the index is the sequence number. The sprite, flash, group and timer
// tables below follow the same numbering and must be kept in step with it.
const WmapScript k_sequence[13] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_27_sequence_12)};

// Timeline entries 1, 3, .., 21; entry 23 finishes and writes the land.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 46, {}, 4},
    {0, 0, 0, 0, {wmap_land_effect_27_run_sequence_6}, 15},
    {0, 0, 0, 0, {wmap_land_effect_27_run_sequence_9}, 12},
    {wmap_cue_tint | wmap_cue_backdrop, 0x651035, 4, 0, {wmap_land_effect_27_run_sequence_3}, 2},
    {wmap_cue_hide_mesh, 0, 0, 0, {}, 20},
    {0, 0, 0, 0, {wmap_land_effect_27_run_sequence_8, wmap_land_effect_27_run_sequence_5}, 40},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_27_run_sequence_7, wmap_land_effect_27_run_sequence_1}, 30},
    {0, 0, 0, 0, {wmap_land_effect_27_run_sequence_12}, 56},
    {0, 0, 0, 0, {wmap_land_effect_27_run_sequence_4}, 2},
    {wmap_cue_show_mesh, 0, 0, 0, {wmap_land_effect_27_run_sequence_2}, 64},
    {0, 0, 0, 0, {wmap_land_effect_27_run_sequence_11, wmap_land_effect_27_run_sequence_10}, 172},
};

// Turns an odd entry into a table index: 1 gives 0, 11 gives 5 and 21 gives 10, the last cue. Even
// entries belong to the wait steps and must not be passed in.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sequences 1, 2, 7 and 12: actor, bank, sequence, shade, target, step, texture, depth.
constexpr WmapEffectSprite k_sprites[13] = {
    {},
    {4, 1, 1, 1, 129, 8, 21, 2},
    {5, 0, 1, 0, 128, 2, 18, 5},
    {}, {}, {}, {},
    {6, 1, 0, 1, 129, 4, 21, 5},
    {}, {}, {}, {},
    {8, 0, 0, 1, 129, 2, 30, 3},
};
// Indexed like the sprite table: 36, 238, 128 and 90 belong to sequences 1, 2, 7 and 12. Each
// timer leaves room for its shade to reach its target: sequence 1 goes from 1 to 129 by 8 in 16
// steps, and sequence 12 goes by 2 in 64 of its 90.
constexpr std::int32_t k_sprite_timers[13] = {0, 36, 238, 0, 0, 0, 0, 128, 0, 0, 0, 0, 90};

// Valid for n = 1, 2, 7 and 12. The other rows are empty and have a timer of 0.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// Sequences 3 and 4: the flash models fall by 4 over 32 frames.
const WmapFlashSpec k_flashes[5] = {
    {}, {}, {},
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, nullptr, 4, 32},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, &g_wmap_effect_model_pack_1, 4, 32},
};

// Sequences 6 and 8 to 11: particle groups on blocks at words 30, 0, 10, 20 and 40.
constexpr WmapFountainSpec k_groups[12] = {
    {}, {}, {}, {}, {}, {},
    {120, 40, 1, 4, 32, 0, 2, 0, 140, 8, 3, 500, 144, 40, 2, 255, 1, 8, 0},
    {},
    {0, wmap_keep_value, 1, 4, 32, 0, 2, 0, 20, 8, 0, 12000, 20, 40, 2, 255, 1, 8, 0},
    {40, wmap_keep_value, 0, 0, 128, 0, 2, 100, 60, 8, 1, 1500, 60, 24, 2, 255, 1, 2, 0},
    {80, wmap_keep_value, 1, 1, 32, 0, 1, 1000, 100, 8, 2, 28000, 100, 20, 2, 255, 1, 8, 0},
    {160, wmap_keep_value, 1, 4, 32, 0, 1, 1000, 180, 21, 2, 500, 180, 20, 1, 255, 1, 8, 0},
};
// The first number is the timer passed to the setup and the second the one passed to the stop.
// Sequence 9 has the longest tail, 56 and then 128.
constexpr std::int32_t k_group_timers[12][2] = {{}, {}, {}, {}, {}, {}, {80, 32}, {}, {80, 32}, {56, 128}, {20, 32},
                                                {20, 32}};

// Starts a group from the spec row of the same number. The leading number of a row is four times
// the word given in the note above the table: 120 for word 30, 160 for word 40.
void group_setup(int n) { wmap_effect_camera_fountain_setup(k_sequence[n], k_groups[n], k_group_timers[n][0]); }
// Used both before and after the stop, so particles already on their way are still updated and
// drawn while the group runs out.
void group_body(int n) { wmap_effect_camera_fountain_body(k_sequence[n], k_groups[n]); }
// Switches the group to its second timer. It takes the same spec as the setup, so both work on the
// same block.
void group_stop(int n) { wmap_effect_camera_fountain_stop(k_sequence[n], k_groups[n], k_group_timers[n][1]); }

// Sequence 5: packs 2, 3 and 4 stacked 30 rows apart, turning about z, on the six-frame table.
constexpr std::int32_t k_column_frames = 6;
// Added to the rotation on each call. With 4096 units to a full turn, 340 is about 30 degrees, one
// turn in just over 12 calls, while 10 is less than one degree.
constexpr std::int16_t k_turn_b = 10, k_turn_c = 340;

// One frame of sequence 5: draws the three layers, then advances the rotations, the fade and the
// frame index for the next call. The flag only chooses whether the fade goes up or down, so both
// phases share the same motion without a jump between them.
void column_body(bool rising) {
    struct Layer {
        // Pointer to the pack variable, so the pack itself is read only when the layer is drawn.
        std::uint8_t* const* pack;
        SVECTOR* rotation;
        // Vertical shift of the layer, going down by 30 from one to the next: -10, -40, -70.
        std::int32_t y_offset;
    };
    // Packs 2 and 4 share one rotation and so turn together at the fast rate, while pack 3 between
    // them turns slowly on its own. Sequence 4's flash uses the same rotation word as pack 3.
    const Layer layers[] = {{&g_wmap_effect_model_pack_2, &g_wmap_effect_model_c_rotation, -10},
                            {&g_wmap_effect_model_pack_3, &g_wmap_effect_model_b_rotation, -40},
                            {&g_wmap_effect_model_pack_4, &g_wmap_effect_model_c_rotation, -70}};
    // The shared word is the column's frame index, 0 to 5.
    std::int32_t& frame = g_wmap_particle_velocity_min;
    PushMatrix();
    for (const Layer& layer : layers) {
        // Set again for each layer because the rotations differ. The camera translation is read on
        // every frame, so the column keeps its place relative to the camera.
        wmap_set_model_transform(&g_wmap_camera_translation, layer.rotation);
        // All three layers use the same entry of the frame table, which keeps their animation in
        // step. The index must be within 0 to 5 here.
        wmap_effect_draw_offset_model({layer.pack, 10, 54, 0x78C0, 0x1001}, g_wmap_land_effect_27_model_frames[frame],
                                      g_wmap_effect_fade_c, 0, layer.y_offset);
    }
    PopMatrix();
    // Advanced after the loop, so both layers on the shared rotation are drawn at the same angle.
    // The cast may wrap, which does not change the direction, as 65536 is a whole number of
    // 4096-unit turns.
    g_wmap_effect_model_b_rotation.vz = static_cast<short>(g_wmap_effect_model_b_rotation.vz + k_turn_b);
    g_wmap_effect_model_c_rotation.vz = static_cast<short>(g_wmap_effect_model_c_rotation.vz + k_turn_c);
    if (rising) {
        // From 1 at 2 a call, 64 calls reach the limit of 129. The rest of the timer of 96 holds
        // that strength.
        wmap_effect_raise_fade(g_wmap_effect_fade_c, 2, 129);
    } else {
        // 32 calls of 4 take 129 down to 1, matching the timer of the falling phase.
        wmap_effect_lower_fade(g_wmap_effect_fade_c, 4);
    }
    // The index runs 0 to 5 and returns to 0. The test is for equality, so a starting value above
    // 5 would never wrap; the setup step has to store 0 first.
    if (++frame == k_column_frames) frame = 0;
    wmap_script_wait(k_sequence[5]);
}

}  // namespace

std::int32_t wmap_land_effect_27_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_27_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// The sequences use the same runner as the top script and the timeline, not the immediate one that
// land effect 26 uses for its sequences.
std::int32_t wmap_land_effect_27_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_27_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_27_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_27_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_27_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_27_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_27_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_27_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_27_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_27_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_27_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_27_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }

void wmap_land_effect_27_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_27_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_27_wait_idle_02(void) {
    // Starts the timeline in the same call that finds the script idle, without waiting for another
    // one.
    if (wmap_script_idle(k_top)) wmap_land_effect_27_step_03();
}
void wmap_land_effect_27_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_27_run_timeline, true); }
void wmap_land_effect_27_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_27_end();
}
void wmap_land_effect_27_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_27_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Cue 1 starts no sequence; the first one comes with entry 3.
void wmap_land_effect_27_timeline_step_01(void) { cue(1); }
void wmap_land_effect_27_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_03(void) { cue(3); }
void wmap_land_effect_27_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_05(void) { cue(5); }
void wmap_land_effect_27_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_07(void) { cue(7); }
void wmap_land_effect_27_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
// Cue 9 only carries a flag and a delay. It lies between the start of sequence 3 and the pair of
// sequences 8 and 5.
void wmap_land_effect_27_timeline_step_09(void) { cue(9); }
void wmap_land_effect_27_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_11(void) { cue(11); }
void wmap_land_effect_27_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_13(void) { cue(13); }
void wmap_land_effect_27_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_15(void) { cue(15); }
void wmap_land_effect_27_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_17(void) { cue(17); }
void wmap_land_effect_27_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_19(void) { cue(19); }
void wmap_land_effect_27_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_27_timeline_step_21(void) { cue(21); }
void wmap_land_effect_27_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
// Reached only after the wait that follows cue 21, the longest in the table, which gives the last
// two sequences time to run.
void wmap_land_effect_27_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_27_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_27_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_27_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_27_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_27_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_27_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_27_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_27_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_27_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
// Sequences 3 and 4 run the same flash code on different specs. Each has its own fade word, and
// sequence 3's spec has a null pack where sequence 4's names pack 1.
void wmap_land_effect_27_sequence_3_step_01(void) { wmap_effect_flash_setup(k_sequence[3], k_flashes[3]); }
void wmap_land_effect_27_sequence_3_step_02(void) { wmap_effect_flash_body(k_sequence[3], k_flashes[3]); }
void wmap_land_effect_27_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_27_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_27_sequence_4_step_01(void) { wmap_effect_flash_setup(k_sequence[4], k_flashes[4]); }
void wmap_land_effect_27_sequence_4_step_02(void) { wmap_effect_flash_body(k_sequence[4], k_flashes[4]); }
void wmap_land_effect_27_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_27_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_27_sequence_5_step_01(void) {
    // Starts at 1 and is raised after each draw, so the column appears almost dark and brightens
    // from there.
    g_wmap_effect_fade_c = 1;
    g_wmap_effect_model_c_rotation = g_wmap_zero_rotation;
    // Frame index of the column. It has to be set before the first body call, which uses it to
    // index the frame table.
    g_wmap_particle_velocity_min = 0;
    // Precedes the body, whose closing wait is then made on the step just entered.
    wmap_script_next(k_sequence[5], 96);
    column_body(true);
}
void wmap_land_effect_27_sequence_5_step_02(void) { column_body(true); }
// Starts the falling phase. The rotations and the frame index are left alone, so the column goes
// on turning and animating without a break while it fades.
void wmap_land_effect_27_sequence_5_step_03(void) {
    wmap_script_next(k_sequence[5], 32);
    column_body(false);
}
void wmap_land_effect_27_sequence_5_step_04(void) { column_body(false); }
void wmap_land_effect_27_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_27_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_27_sequence_6_step_01(void) { group_setup(6); }
void wmap_land_effect_27_sequence_6_step_02(void) { group_body(6); }
// The stop replaces one body call and step 04 then resumes the same body. Sequences 8 to 11 follow
// this pattern too.
void wmap_land_effect_27_sequence_6_step_03(void) { group_stop(6); }
void wmap_land_effect_27_sequence_6_step_04(void) { group_body(6); }
void wmap_land_effect_27_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_27_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_27_sequence_7_step_01(void) { sprite_setup(7); }
void wmap_land_effect_27_sequence_7_step_02(void) { sprite_body(7); }
// Gives the sprite a second phase, with a step of 4 and a timer of 128. Sequences 1, 2 and 12 have
// no such step and end straight after their body.
void wmap_land_effect_27_sequence_7_step_03(void) { wmap_effect_sprite_fade(k_sequence[7], k_sprites[7], 0, 4, 128); }
void wmap_land_effect_27_sequence_7_step_04(void) { sprite_body(7); }
void wmap_land_effect_27_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_27_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_27_sequence_8_step_01(void) { group_setup(8); }
void wmap_land_effect_27_sequence_8_step_02(void) { group_body(8); }
void wmap_land_effect_27_sequence_8_step_03(void) { group_stop(8); }
void wmap_land_effect_27_sequence_8_step_04(void) { group_body(8); }
void wmap_land_effect_27_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_27_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_27_sequence_9_step_01(void) { group_setup(9); }
void wmap_land_effect_27_sequence_9_step_02(void) { group_body(9); }
void wmap_land_effect_27_sequence_9_step_03(void) { group_stop(9); }
void wmap_land_effect_27_sequence_9_step_04(void) { group_body(9); }
void wmap_land_effect_27_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_27_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_27_sequence_10_step_01(void) { group_setup(10); }
void wmap_land_effect_27_sequence_10_step_02(void) { group_body(10); }
void wmap_land_effect_27_sequence_10_step_03(void) { group_stop(10); }
void wmap_land_effect_27_sequence_10_step_04(void) { group_body(10); }
void wmap_land_effect_27_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_27_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_27_sequence_11_step_01(void) { group_setup(11); }
void wmap_land_effect_27_sequence_11_step_02(void) { group_body(11); }
void wmap_land_effect_27_sequence_11_step_03(void) { group_stop(11); }
void wmap_land_effect_27_sequence_11_step_04(void) { group_body(11); }
void wmap_land_effect_27_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_27_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_27_sequence_12_step_01(void) { sprite_setup(12); }
// Repeated until the timer of 90 set by the setup has run out. The shade needs 64 of those frames
// to reach its target and then stays there.
void wmap_land_effect_27_sequence_12_step_02(void) { sprite_body(12); }
void wmap_land_effect_27_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }
