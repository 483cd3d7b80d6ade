// Land event 00_a, the first story event on land 0: the view scrolls to the land, model layers
// spin in under a dark tint while sprites and a model flash and sparks fall, then the overlay fade
// darkens the screen and the world map exits directly. The timeline lasts 373 frames.
#include "overlays/wmap/effects/wmap_land_event_00_a.h"

#include "cd/cd_queue.h"
#include "overlays/wmap/effects/wmap_effect_event_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_scene_steps.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_event_00_a);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_event_00_a_timeline);
const WmapScript k_sequence[9] = {{},
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_1),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_2),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_3),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_4),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_5),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_6),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_7),
                                  WMAP_EFFECT_SCRIPT(land_event_00_a_sequence_8)};

constexpr std::int32_t k_land = 0;
constexpr std::uint32_t k_focus_point = 0x310094;  // x 148, y 49

// The event's resources: three images uploaded at once, then the animation bank and four model
// packs queued; pack 4's memory holds the sparks.
constexpr WmapEventRead k_reads[] = {{4635, wmap_event_bank_0}, {4636, 0}, {4637, 1}, {4638, 2}, {4639, 3}};
// A count of 3 from 4632 covers 4632 to 4634, and k_reads carries on at 4635 without a gap. The
// second number of a pack's read is one less than the pack's own number: pack 1 has 0 and pack 4
// has 3.
constexpr WmapEventLoad k_load{{0x2000, 0x9000, 0xC000, 0x10000}, 4632, 3, k_reads};

void load(void) {
    wmap_event_load(k_load);
    // Written after the load call, so it stands whatever the load does to this actor; -1 is no
    // valid index.
    g_wmap_sprite_actors[0].resource_index = -1;
}

void start_up(void) {
    // load only queues the bank and the packs, so the queue has to drain before the timeline
    // starts, or the layers could draw from models that have not arrived.
    cdrom_wait_queue_empty();
    g_wmap_focus_screen_position = k_focus_point;
    g_wmap_auxiliary_labels_hidden = 1;
    g_wmap_overlay_fade_depth = 4;
    // Target and level start out equal at 53, so the overlay is at rest until entry 3 moves the
    // target. From then on the timeline writes only the target, 113, 135 and finally 255, and
    // leaves the level alone.
    g_wmap_overlay_fade_target = 53;
    g_wmap_overlay_fade_level = 53;
}

// Every entry of the top script after the reset receives this record, so the land, the two hooks,
// the timeline and the kind of exit are decided here.
const WmapEventTop k_event{k_land, load, start_up, wmap_land_event_00_a_run_timeline, WMAP_EXIT_DIRECT};

// Timeline entries 3, 5, .., 17: the sequences each starts, the backdrop and tint it sets and the
// wait after it; entries 3, 7 and 19 also move the overlay fade.
const WmapEffectCue k_cues[] = {
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_6}, 90},
    {wmap_cue_tint | wmap_cue_backdrop,
     0x903065,
     13,
     0,
     {wmap_land_event_00_a_run_sequence_5, wmap_land_event_00_a_run_sequence_1},
     4},
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_1}, 15},
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_4, wmap_land_event_00_a_run_sequence_7}, 60},
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_2}, 4},
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_2, wmap_land_event_00_a_run_sequence_8}, 90},
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_3}, 4},
    {0, 0, 0, 0, {wmap_land_event_00_a_run_sequence_3}, 16},
};

// Rows begin at entry 3 because entry 1 is written out by hand: entry 3 is row 0, entry 9 is (9 -
// 3) / 2 = 3 and entry 17 is row 7, the last. Entry 1 would give -1 and entry 19 would give 8,
// both outside the table. The waits are 15 in entry 1, 283 in the rows and 64 in entry 19,
// together 362; one frame each for the ten step entries and the finish makes 373.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 3) / 2]); }

// Sprite flashes of sequences 1, 2 and 3 at the focus point, 16 frames each.
constexpr std::int32_t k_flash_frames = 16;
// Sequences 1, 2 and 3 are each started by two cues in a row with a wait of 4 frames between them,
// shorter than the 16 of a flash, so the second start comes while the first is still under way.
constexpr WmapEffectSprite k_sprites[4] = {
    {}, {4, 0, 0, 129, 1, 16, 42, 2}, {5, 0, 1, 129, 1, 4, 42, 2}, {6, 0, 2, 129, 1, 16, 42, 2}};

// Sequence 5: the model at the start of the load buffer flashes 128, 96, 64, 32.
const WmapFlashModel k_flash{
    &g_wmap_effect_model_d_rotation, &g_wmap_effect_fade_d, {nullptr, 4, 53, 0x7800, 1}, 32, 8};

// Model layers of sequences 6, 7 and 8, ten rows up, cycling the models of packs 1, 2 and 3.
const WmapModelLoop k_layers[3] = {
    {{&g_wmap_effect_model_pack_1, 10, 53, 0x7800, 1, 0, -10},
     &g_wmap_effect_model_f_rotation,
     &g_wmap_effect_fade_e,
     &g_wmap_particle_velocity_range,
     8,
     4,
     4,
     2,
     129,
     16},
    {{&g_wmap_effect_model_pack_2, 10, 53, 0x7840, 1, 0, -10},
     &g_wmap_effect_model_a_rotation,
     &g_wmap_effect_fade_a,
     &g_wmap_particle_lifetime_min,
     16,
     4,
     32,
     8,
     129,
     16},
    {{&g_wmap_effect_model_pack_3, 10, 54, 0x7880, 1, 0, -10},
     &g_wmap_effect_model_b_rotation,
     &g_wmap_effect_fade_b,
     &g_wmap_particle_lifetime_range,
     16,
     4,
     8,
     8,
     129,
     16,
     7},
};
// Frames until the fall, then frames of the fall. The first numbers match the cues so that all
// layers start falling together: sequence 7 starts 112 frames after sequence 6 (waits of 90 + 4 +
// 15 and three entries) and 345 - 112 = 233; sequence 8 starts 66 frames after sequence 7 (60 + 4
// and two entries) and 233 - 66 = 167. Changing a wait between entries 3 and 13 means working
// these out again.
constexpr std::int32_t k_layer_frames[3][2] = {{345, 8}, {233, 8}, {167, 8}};

// Row 0 is sequence 6, so n must be 6, 7 or 8. Each row points at three globals of its own, and
// the flash of sequence 5 uses others again, which lets the layers run side by side. The last of
// the three is a variable with a particle name, so code that uses it as a particle setting shares
// it with the layer.
const WmapModelLoop& layer(int n) { return k_layers[n - 6]; }
void layer_start(int n) { wmap_effect_model_loop_start(k_sequence[n], layer(n), k_layer_frames[n - 6][0]); }
void layer_fall(int n) { wmap_effect_model_loop_fall(k_sequence[n], layer(n), k_layer_frames[n - 6][1]); }

}  // namespace

std::int32_t wmap_land_event_00_a_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_event_00_a_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_event_00_a_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_event_00_a_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }

void wmap_land_event_00_a_reset(void) { wmap_script_reset(k_top); }
// The reads are queued in this entry and waited for in start_up, so they can proceed while the
// next entry waits for the scroll.
void wmap_land_event_00_a_step_01(void) { wmap_event_top_load(k_top, k_event); }
void wmap_land_event_00_a_step_02(void) { wmap_event_top_wait_scroll(k_top, k_event); }
void wmap_land_event_00_a_step_03(void) { wmap_event_top_start(k_top, k_event); }
void wmap_land_event_00_a_wait_idle(void) { wmap_event_top_wait_idle(k_top, k_event); }
void wmap_land_event_00_a_step_05(void) { wmap_event_top_exit(k_top, k_event); }

void wmap_land_event_00_a_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_event_00_a_timeline_step_01(void) {
    g_wmap_event_active = 1;
    wmap_play_sound(55, 128);
    // Four targets in two different pairs, where a cue row carries a single colour value; this
    // entry therefore sets them itself and bypasses cue.
    g_wmap_backdrop_target_color_0 = {50, 0, 160};
    g_wmap_backdrop_target_color_1 = {50, 0, 160};
    g_wmap_backdrop_target_color_2 = {0, 0, 0};
    g_wmap_backdrop_target_color_3 = {0, 0, 0};
    wmap_script_next(k_timeline, 15);
}
void wmap_land_event_00_a_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_03(void) {
    cue(3);
    g_wmap_overlay_fade_target = 113;
}
void wmap_land_event_00_a_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_05(void) { cue(5); }
void wmap_land_event_00_a_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_07(void) {
    cue(7);
    g_wmap_overlay_fade_target = 135;
}
void wmap_land_event_00_a_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_09(void) { cue(9); }
void wmap_land_event_00_a_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_11(void) { cue(11); }
void wmap_land_event_00_a_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_13(void) { cue(13); }
void wmap_land_event_00_a_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_15(void) { cue(15); }
void wmap_land_event_00_a_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_17(void) { cue(17); }
void wmap_land_event_00_a_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_step_19(void) {
    // The last target, with a wait of 64 frames for the level to climb before the timeline ends
    // and the world map exits. The three layers begin to fall about 54 frames into this wait, so a
    // shorter one would cut them off.
    g_wmap_overlay_fade_target = 255;
    wmap_script_next(k_timeline, 64);
}
void wmap_land_event_00_a_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_event_00_a_timeline_finish(void) {
    // The top script's idle wait stands before its exit, so clearing the flag in an earlier entry
    // could end the scene before the screen is dark.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

void wmap_land_event_00_a_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_event_00_a_sequence_1_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[1], k_sprites[1], k_flash_frames);
}
// The only timed phase: after its 16 frames the script goes straight to the end entry, with no
// fade in between. Sequences 2 and 3 work the same way.
void wmap_land_event_00_a_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_sprites[1]); }
void wmap_land_event_00_a_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_event_00_a_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_event_00_a_sequence_2_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[2], k_sprites[2], k_flash_frames);
}
void wmap_land_event_00_a_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_sprites[2]); }
void wmap_land_event_00_a_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_event_00_a_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_event_00_a_sequence_3_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[3], k_sprites[3], k_flash_frames);
}
void wmap_land_event_00_a_sequence_3_step_02(void) { wmap_effect_sprite_body(k_sequence[3], k_sprites[3]); }
void wmap_land_event_00_a_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_event_00_a_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// The first phase runs 225 frames and starts at entry 9 together with sequence 7; the stop in
// step_03 then sets a second one of 32.
void wmap_land_event_00_a_sequence_4_step_01(void) {
    wmap_effect_spark_shower_start(k_sequence[4], wmap_event_spark_shower, 225);
}
void wmap_land_event_00_a_sequence_4_step_02(void) {
    wmap_effect_spark_shower_body(k_sequence[4], wmap_event_spark_shower);
}
void wmap_land_event_00_a_sequence_4_step_03(void) {
    wmap_effect_spark_shower_stop(k_sequence[4], wmap_event_spark_shower, 32);
}
// Same call as step_02, repeated after the stop so that the sparks already falling still move and
// are drawn.
void wmap_land_event_00_a_sequence_4_step_04(void) {
    wmap_effect_spark_shower_body(k_sequence[4], wmap_event_spark_shower);
}
void wmap_land_event_00_a_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_event_00_a_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// The level drops by 32 a frame, so 128 / 32 = 4 steps use it up, half of the 8 frames of the
// phase.
void wmap_land_event_00_a_sequence_5_step_01(void) { wmap_effect_flash_start(k_sequence[5], k_flash); }
void wmap_land_event_00_a_sequence_5_step_02(void) { wmap_effect_flash_body(k_sequence[5], k_flash); }
void wmap_land_event_00_a_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_event_00_a_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_event_00_a_sequence_6_step_01(void) { layer_start(6); }
// True until the fall and false in step_04 during it. Both entries pass the same script and layer,
// so this flag is the only difference between the two calls.
void wmap_land_event_00_a_sequence_6_step_02(void) { wmap_effect_model_loop_body(k_sequence[6], layer(6), true); }
void wmap_land_event_00_a_sequence_6_step_03(void) { layer_fall(6); }
void wmap_land_event_00_a_sequence_6_step_04(void) { wmap_effect_model_loop_body(k_sequence[6], layer(6), false); }
void wmap_land_event_00_a_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_event_00_a_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_event_00_a_sequence_7_step_01(void) { layer_start(7); }
void wmap_land_event_00_a_sequence_7_step_02(void) { wmap_effect_model_loop_body(k_sequence[7], layer(7), true); }
void wmap_land_event_00_a_sequence_7_step_03(void) { layer_fall(7); }
void wmap_land_event_00_a_sequence_7_step_04(void) { wmap_effect_model_loop_body(k_sequence[7], layer(7), false); }
void wmap_land_event_00_a_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_event_00_a_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// The last layer to start, at entry 13, and so the one with the shortest hold, 167 frames.
void wmap_land_event_00_a_sequence_8_step_01(void) { layer_start(8); }
void wmap_land_event_00_a_sequence_8_step_02(void) { wmap_effect_model_loop_body(k_sequence[8], layer(8), true); }
void wmap_land_event_00_a_sequence_8_step_03(void) { layer_fall(8); }
void wmap_land_event_00_a_sequence_8_step_04(void) { wmap_effect_model_loop_body(k_sequence[8], layer(8), false); }
void wmap_land_event_00_a_sequence_8_step_05(void) { wmap_script_advance(k_sequence[8]); }
