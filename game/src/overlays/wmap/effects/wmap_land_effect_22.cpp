// Land effect 22: the land in the focused cell turns into land 16 over a timeline of 621 frames,
// then the world map closes into the land. Fountains, a camera shake, flash models, three model
// loops and sprites at the focus point; land 23 stays animated until frame 161.
#include "overlays/wmap/effects/wmap_land_effect_22.h"

#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scene_steps.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Turns one land into another through a top script, a timeline and fourteen sequences started by
// the timeline's cues. The scene helpers run the opening and the exit, while the cues hide the
// land's mesh, show it again and start flashes, sprites, fountains and model loops that overlap in
// time. The sequences keep their fades, rotations and counters in shared globals, so those running
// together must each use different ones. The new land is written to the map when the timeline
// finishes.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_22);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_22_timeline);
const WmapScript k_sequence[15] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_13),
                                   WMAP_EFFECT_SCRIPT(land_effect_22_sequence_14)};

// The first value goes to the scene start, the second is written into the focused cell at the
// finish. The second is 16 with bit 0x100 set, 272 in all, and must be passed whole.
constexpr std::int32_t k_animated_land = 23, k_new_land = 16 | 0x100;

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound, 0x601040, 8, 44, {}, 15},
    {0, 0, 0, 0, {wmap_land_effect_22_run_sequence_13}, 20},
    {0, 0, 0, 0, {wmap_land_effect_22_run_sequence_6, wmap_land_effect_22_run_sequence_12}, 120},
    {wmap_cue_hide_mesh | wmap_cue_tint | wmap_cue_backdrop, 0x351040, 3, 0, {wmap_land_effect_22_run_sequence_2}, 2},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_22_run_sequence_10, wmap_land_effect_22_run_sequence_7, wmap_land_effect_22_run_sequence_1},
     15},
    {0, 0, 0, 0, {wmap_land_effect_22_run_sequence_9}, 45},
    {0, 0, 0, 0, {wmap_land_effect_22_run_sequence_11}, 120},
    {wmap_cue_show_mesh | wmap_cue_tint | wmap_cue_backdrop,
     0x601550,
     8,
     0,
     {wmap_land_effect_22_run_sequence_3, wmap_land_effect_22_run_sequence_14},
     136},
    {0, 0, 0, 0, {wmap_land_effect_22_run_sequence_4, wmap_land_effect_22_run_sequence_5}, 5},
    {0, 0, 0, 0, {wmap_land_effect_22_run_sequence_8}, 132},
};

// Entry 9 gives row 4 and entry 19 row 9, the last; the entry must be odd and within 1 to 19. A
// cue step takes a frame besides its wait. Entry 9 therefore falls on frame 161, counted from 0:
// waits of 15 + 20 + 120 + 2 plus four cue steps. All ten waits come to 610, and ten cue steps and
// the finish make 621.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sprites of sequences 1, 5, 7 and 8 at the focus point, and the frames each shows.
constexpr WmapEffectSprite k_sprites[9] = {
    {},
    {5, 1, 0, 127, 127, 0, 22, 11},
    {},
    {},
    {},
    {6, 2, 0, 0, 128, 16, 22, 10},
    {},
    {7, 3, 1, 127, 127, 0, 8, 8},
    {8, 3, 0, 129, 0, 8, 8, 8},
};
// Runs parallel to k_sprites with the same index, the sequence number; a new sprite needs an entry
// in both. The zeros belong to sequences that draw no sprite through these helpers.
constexpr std::int32_t k_sprite_frames[9] = {0, 345, 0, 0, 0, 140, 0, 190, 16};

// Script, sprite record and length share one index, so the sequence number is all that a step has
// to pass.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// Flash models of sequences 2, 3 and 4, fading from 128 by 2 over 64 frames.
const WmapFlashModel k_flashes[3] = {
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, wmap_fading_model(nullptr), 2, 64},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, wmap_fading_model(&g_wmap_effect_model_pack_1), 2, 64},
    {&g_wmap_effect_model_c_rotation, &g_wmap_effect_fade_c, wmap_fading_model(&g_wmap_effect_model_pack_1), 2, 64},
};

// Sequence 6: the shake, its amplitude in the particle texture index.
const WmapShakeSpec k_shake{&g_wmap_particle_texture_index, 250, 64};

// Model loops of sequences 9, 10 and 11 (pack 4 by every sixteenth count, pack 3 twice).
const WmapModelLoop k_loops[3] = {
    {{&g_wmap_effect_model_pack_4, 10, 53, 0x7800, 0x1001, 0, 20},
     &g_wmap_effect_model_f_rotation,
     &g_wmap_effect_fade_e,
     &g_wmap_particle_velocity_range,
     16,
     4,
     56,
     2,
     129,
     2},
    {{&g_wmap_effect_model_pack_3, 4, 54, 0x78C0, 0x1001},
     &g_wmap_effect_model_g_rotation,
     &g_wmap_aux_effect_fade_c,
     &g_wmap_particle_first_motion,
     1,
     0,
     30,
     8,
     97,
     8},
    {{&g_wmap_effect_model_pack_3, 4, 54, 0x7900, 0x1001},
     &g_wmap_effect_model_d_rotation,
     &g_wmap_effect_fade_d,
     &g_wmap_particle_radial_step,
     1,
     0,
     20,
     2,
     97,
     4},
};
// Rising and falling frames of each loop. The rows follow k_loops, not the sequence numbers: row 0
// is sequence 9, row 1 sequence 10 and row 2 sequence 11. Sequence 10 starts on frame 161, 9 on
// 177 and 11 on 223, and all three are still running then, which is why no two rows of k_loops
// share a rotation, a fade or a counter.
constexpr std::int32_t k_loop_frames[3][2] = {{124, 64}, {96, 16}, {108, 32}};

// Sequence 10 draws nearer than the others: its depth divisor D / 16 starts at 0 (drawn as 1), D
// falls by 32 a frame to a floor of 16 while it rises; its falling phase stops drawing at fade 0.
std::int32_t& g_depth = g_wmap_particle_velocity_min;
// The floor of 16 is the smallest D that still gives a divisor of 1 after the division by 16.
constexpr std::int32_t k_depth_fall = 32, k_depth_floor = 16;

// Stands in for the shared loop body in sequence 10, because the depth divisor changes from frame
// to frame. It draws with the current values first and changes them afterwards, so the first frame
// shows the start values set by step 01.
void near_loop_body(bool rising) {
    const WmapModelLoop& loop = k_loops[1];
    // While rising, the model is drawn whatever the fade is. Once a falling fade has reached 0,
    // drawing, turning and counting all stop, but the wait at the end still runs, so the phase
    // keeps its full length.
    if (rising || *loop.fade != 0) {
        // Saves the transform that is loaded, because the next call replaces it. Sequence 12 may
        // run in the same frame and draws under whatever transform it finds, so the old one has to
        // come back.
        PushMatrix();
        wmap_set_model_transform(&g_wmap_camera_translation, loop.rotation);
        // The pack is looked up again in every frame. If there is none, only the drawing is
        // skipped: the matrix is still restored, and fade, depth and rotation go on as usual.
        if (const std::uint8_t* pack = wmap_effect_model_pack(loop.model)) {
            wmap_draw_model(pack, wmap_effect_loop_model(loop), loop.model.depth, loop.model.tpage, loop.model.clut,
                            loop.model.blend, *loop.fade, 0, 0, g_depth / 16);
        }
        // Stands outside the test for the pack, so that each push has its pop on both paths.
        PopMatrix();
        *loop.counter += loop.counter_step;
        if (rising) {
            wmap_effect_raise_fade(*loop.fade, loop.rise, loop.limit);
            g_depth -= k_depth_fall;
            // From 0 the first frame gives -32, which is lifted to 16; from then on 16 - 32 = -16
            // is lifted to 16 again. The divisor passed is thus 0 on the first frame and 1 on all
            // later ones. The falling phase leaves D as it is.
            if (g_depth <= 15) g_depth = k_depth_floor;
        } else {
            wmap_effect_lower_fade(*loop.fade, loop.fall);
        }
        // Turns about the z axis only; x and y keep the zero rotation set by step 01. The sum is
        // an int and is cut back to the 16 bits of the field.
        loop.rotation->vz = static_cast<short>(loop.rotation->vz + loop.turn);
    }
    // Called on every path, drawn or not, since this is what counts the phase down.
    wmap_script_wait(k_sequence[10]);
}

// Fountains of sequences 12, 13 and 14 on the records 10, 20 and 30 words in. The game's sequence
// 12 leaves its lifetime words to whatever an earlier effect wrote there (zeros never expire); here
// each particle lives the 64 frames of the run-out, so the last one spawned goes with the phase.
// Sequence 12 runs under whatever transform is loaded; 13 and 14 run under the effect camera.
constexpr WmapFountainSpec k_fountains[3] = {
    {40, 46, 0, 0, 64, 0, 6, 400, 20, 21, 0, 12000, 24, 46, 0, 1, 255, 4, 0},
    {80, wmap_keep_value, 1, 4, 32, 0, 2, 0, 100, 21, 2, 8000, 104, 40, 0, 255, 1, 8, 0},
    {120, wmap_keep_value, 1, 5, 32, 0, 8, 0, 140, 21, 1, 8000, 144, 10, 0, 255, 1, 8, 0},
};
// Spawning frames and run-out frames, with rows 0 to 2 for sequences 12 to 14. The run-out is as
// long as a particle's life, 64 frames in the first row and 32 in the others, so a particle
// spawned on the last spawning frame can finish. Change the lifetime in k_fountains and this
// column together.
constexpr std::int32_t k_fountain_frames[3][2] = {{276, 64}, {80, 32}, {80, 32}};

}  // namespace

// The cue rows above already name these functions, so they rely on the declarations in the header.
// Each passes its reset argument on to the script runner.
std::int32_t wmap_land_effect_22_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_22_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_22_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_22_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_22_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_22_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_22_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_22_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_22_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_22_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_22_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_22_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_22_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_22_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_effect_22_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }
std::int32_t wmap_land_effect_22_run_sequence_14(std::int32_t reset) { return wmap_run_script(k_sequence[14], reset); }

void wmap_land_effect_22_reset(void) { wmap_script_reset(k_top); }
// The timeline is handed over as a function pointer together with the land to animate; the helper
// starts both, and the wait and the exit below act on the same top script.
void wmap_land_effect_22_step_01(void) {
    wmap_effect_scene_start(k_top, k_animated_land, wmap_land_effect_22_run_timeline);
}
void wmap_land_effect_22_wait_idle(void) { wmap_effect_scene_wait(k_top); }
void wmap_land_effect_22_step_03(void) { wmap_effect_scene_exit(k_top); }

void wmap_land_effect_22_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_22_timeline_step_01(void) { cue(1); }
void wmap_land_effect_22_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_03(void) { cue(3); }
void wmap_land_effect_22_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_05(void) { cue(5); }
void wmap_land_effect_22_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_07(void) { cue(7); }
void wmap_land_effect_22_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
// The one cue step with work of its own. The mesh has been hidden since entry 7, three frames
// earlier, so the change of animation falls in the time when it is not shown.
void wmap_land_effect_22_timeline_step_09(void) {
    cue(9);
    g_wmap_land_display_limit = 0;
    // Ends the forced animation of land 23 given to the scene start; -1 is no land number.
    g_wmap_forced_animated_land_id = -1;
}
void wmap_land_effect_22_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_11(void) { cue(11); }
void wmap_land_effect_22_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_13(void) { cue(13); }
void wmap_land_effect_22_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
// Shows the mesh again on frame 344, 186 frames after entry 7 hid it, and returns to a tint close
// to the first one.
void wmap_land_effect_22_timeline_step_15(void) { cue(15); }
void wmap_land_effect_22_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_17(void) { cue(17); }
void wmap_land_effect_22_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_22_timeline_step_19(void) { cue(19); }
void wmap_land_effect_22_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// Runs on frame 620. Clearing the busy flag, writing the land and moving the script on all happen
// in this one frame, with the move last, so the script has not left the timeline before the cell
// holds its new land.
void wmap_land_effect_22_timeline_finish(void) {
    g_wmap_sequence_busy = 0;
    wmap_effect_write_focus_land(k_new_land);
    wmap_script_advance(k_timeline);
}

void wmap_land_effect_22_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Starts with entry 9 and lasts 345 frames, so it is on screen across the return of the mesh at
// entry 15.
void wmap_land_effect_22_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_22_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_22_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_22_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// Starts on the cue that hides the mesh. The 64 frames at 2 a frame take off exactly the 128 the
// fade starts from.
void wmap_land_effect_22_sequence_2_step_01(void) { wmap_effect_flash_start(k_sequence[2], k_flashes[0]); }
void wmap_land_effect_22_sequence_2_step_02(void) { wmap_effect_flash_body(k_sequence[2], k_flashes[0]); }
void wmap_land_effect_22_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_22_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_22_sequence_3_step_01(void) { wmap_effect_flash_start(k_sequence[3], k_flashes[1]); }
void wmap_land_effect_22_sequence_3_step_02(void) { wmap_effect_flash_body(k_sequence[3], k_flashes[1]); }
void wmap_land_effect_22_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_22_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// Uses the same model pack as sequence 3 but its own rotation and fade, so neither can disturb the
// other's state.
void wmap_land_effect_22_sequence_4_step_01(void) { wmap_effect_flash_start(k_sequence[4], k_flashes[2]); }
void wmap_land_effect_22_sequence_4_step_02(void) { wmap_effect_flash_body(k_sequence[4], k_flashes[2]); }
void wmap_land_effect_22_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_22_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// Starts on frame 481 and lasts 140 frames, which carries it to the finish on frame 620.
void wmap_land_effect_22_sequence_5_step_01(void) { sprite_setup(5); }
void wmap_land_effect_22_sequence_5_step_02(void) { sprite_body(5); }
void wmap_land_effect_22_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_22_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// The five steps hand the amplitude on through g_wmap_particle_texture_index, so nothing else may
// write that global while the shake runs. The order is fixed: start, rise, settle, fall, end.
void wmap_land_effect_22_sequence_6_step_01(void) { wmap_effect_shake_start(k_sequence[6], k_shake); }
void wmap_land_effect_22_sequence_6_step_02(void) { wmap_effect_shake_rise(k_sequence[6], k_shake); }
void wmap_land_effect_22_sequence_6_step_03(void) { wmap_effect_shake_settle(k_sequence[6], k_shake); }
void wmap_land_effect_22_sequence_6_step_04(void) { wmap_effect_shake_fall(k_sequence[6], k_shake); }
void wmap_land_effect_22_sequence_6_step_05(void) { wmap_effect_shake_end(k_sequence[6]); }

void wmap_land_effect_22_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_22_sequence_7_step_01(void) { sprite_setup(7); }
void wmap_land_effect_22_sequence_7_step_02(void) { sprite_body(7); }
void wmap_land_effect_22_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_22_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_22_sequence_8_step_01(void) { sprite_setup(8); }
void wmap_land_effect_22_sequence_8_step_02(void) { sprite_body(8); }
void wmap_land_effect_22_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_22_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_22_sequence_9_step_01(void) {
    // Rows of k_loops and k_loop_frames must be the same in all steps of a sequence, as the body
    // continues the fade, rotation and counter that this step prepared.
    wmap_effect_model_loop_start(k_sequence[9], k_loops[0], k_loop_frames[0][0]);
}
void wmap_land_effect_22_sequence_9_step_02(void) { wmap_effect_model_loop_body(k_sequence[9], k_loops[0], true); }
void wmap_land_effect_22_sequence_9_step_03(void) {
    // Opens the falling phase of 64 frames; the next step then calls the body with false instead
    // of true.
    wmap_effect_model_loop_fall(k_sequence[9], k_loops[0], k_loop_frames[0][1]);
}
void wmap_land_effect_22_sequence_9_step_04(void) { wmap_effect_model_loop_body(k_sequence[9], k_loops[0], false); }
void wmap_land_effect_22_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_22_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// Sets up by hand what the other two loops leave to wmap_effect_model_loop_start, because the
// depth has to be reset too. All four values are left over from earlier use and must be set before
// near_loop_body draws.
void wmap_land_effect_22_sequence_10_step_01(void) {
    *k_loops[1].fade = 1;
    *k_loops[1].rotation = g_wmap_zero_rotation;
    *k_loops[1].counter = 0;
    // Gives the first frame its divisor of 0; later frames settle at the floor.
    g_depth = 0;
    wmap_script_next(k_sequence[10], k_loop_frames[1][0]);
    near_loop_body(true);
}
void wmap_land_effect_22_sequence_10_step_02(void) { near_loop_body(true); }
void wmap_land_effect_22_sequence_10_step_03(void) {
    // Fade, rotation and depth are not reset here, so the fall continues from where the rise
    // ended.
    wmap_script_next(k_sequence[10], k_loop_frames[1][1]);
    near_loop_body(false);
}
void wmap_land_effect_22_sequence_10_step_04(void) { near_loop_body(false); }
void wmap_land_effect_22_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_22_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_22_sequence_11_step_01(void) {
    wmap_effect_model_loop_start(k_sequence[11], k_loops[2], k_loop_frames[2][0]);
}
// The shared body is enough here, although the model pack is the one sequence 10 draws. The two
// overlap, and their model records differ in one value, 0x78C0 against 0x7900.
void wmap_land_effect_22_sequence_11_step_02(void) { wmap_effect_model_loop_body(k_sequence[11], k_loops[2], true); }
void wmap_land_effect_22_sequence_11_step_03(void) {
    wmap_effect_model_loop_fall(k_sequence[11], k_loops[2], k_loop_frames[2][1]);
}
void wmap_land_effect_22_sequence_11_step_04(void) { wmap_effect_model_loop_body(k_sequence[11], k_loops[2], false); }
void wmap_land_effect_22_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_22_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_22_sequence_12_step_01(void) {
    // Spawns for 276 frames, from entry 5 until well after the mesh has come back, and shares that
    // time with the model loops. That is why near_loop_body has to restore the transform.
    wmap_effect_fountain_setup(k_sequence[12], k_fountains[0], k_fountain_frames[0][0]);
}
void wmap_land_effect_22_sequence_12_step_02(void) { wmap_effect_fountain_body(k_sequence[12], k_fountains[0]); }
void wmap_land_effect_22_sequence_12_step_03(void) {
    // Ends the spawning phase and keeps the body running for 64 more frames, so the last particles
    // fade away by age and are not cut off.
    wmap_effect_fountain_stop(k_sequence[12], k_fountains[0], k_fountain_frames[0][1]);
}
void wmap_land_effect_22_sequence_12_step_04(void) { wmap_effect_fountain_body(k_sequence[12], k_fountains[0]); }
void wmap_land_effect_22_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_effect_22_sequence_13_reset(void) { wmap_script_reset(k_sequence[13]); }
void wmap_land_effect_22_sequence_13_step_01(void) {
    // Setup, body and stop must all come from the camera variant: the record is the same kind as
    // in sequence 12, but these particles are placed under the effect camera.
    wmap_effect_camera_fountain_setup(k_sequence[13], k_fountains[1], k_fountain_frames[1][0]);
}
void wmap_land_effect_22_sequence_13_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[13], k_fountains[1]); }
void wmap_land_effect_22_sequence_13_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[13], k_fountains[1], k_fountain_frames[1][1]);
}
void wmap_land_effect_22_sequence_13_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[13], k_fountains[1]); }
void wmap_land_effect_22_sequence_13_end(void) { wmap_script_advance(k_sequence[13]); }

void wmap_land_effect_22_sequence_14_reset(void) { wmap_script_reset(k_sequence[14]); }
void wmap_land_effect_22_sequence_14_step_01(void) {
    // The same timing as sequence 13, 80 frames and 32 of run-out, on a record of its own 40 bytes
    // further on, so the two fountains keep separate settings.
    wmap_effect_camera_fountain_setup(k_sequence[14], k_fountains[2], k_fountain_frames[2][0]);
}
void wmap_land_effect_22_sequence_14_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[14], k_fountains[2]); }
void wmap_land_effect_22_sequence_14_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[14], k_fountains[2], k_fountain_frames[2][1]);
}
void wmap_land_effect_22_sequence_14_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[14], k_fountains[2]); }
void wmap_land_effect_22_sequence_14_end(void) { wmap_script_advance(k_sequence[14]); }
