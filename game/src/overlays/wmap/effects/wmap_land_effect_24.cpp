// Land effect 24: a timeline of 632 frames under red and violet tints; sprites at the focused land,
// one leaving a trail of afterimages, three model flashes, two particle fountains and falling
// particles under a turning, rising effect camera, two model cycles and a climbing sprite.
#include "overlays/wmap/effects/wmap_land_effect_24.h"

#include <cstring>

#include "overlays/wmap/effects/wmap_effect_camera_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_24);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_24_timeline);
// Slot 0 is a blank that lets sequence numbers serve as indices. The sprite, flash and cycle
// tables below are padded in the same way, so one number picks both a script and its data.
const WmapScript k_sequence[16] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_13),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_14),
                                   WMAP_EFFECT_SCRIPT(land_effect_24_sequence_15)};

// At entry 7 the wine colour is given for both backdrop colours, making it uniform; at entry 15
// the second becomes black.
constexpr WmapColor3 k_wine{56, 0, 24};
constexpr WmapColor3 k_black{0, 0, 0};

// Timeline entries 1, 3, .., 23; entry 25 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 53, {}, 4},
    {wmap_cue_tint | wmap_cue_backdrop, 0x605060, 10, 0, {wmap_land_effect_24_run_sequence_4}, 18},
    {wmap_cue_hide_overlay | wmap_cue_backdrop, 0, 5, 0, {}, 14},
    {wmap_cue_hide_mesh | wmap_cue_tint | wmap_cue_backdrop,
     0x701040,
     0,
     0,
     {wmap_land_effect_24_run_sequence_7, wmap_land_effect_24_run_sequence_2, wmap_land_effect_24_run_sequence_1,
      wmap_land_effect_24_run_sequence_3},
     8},
    {0, 0, 0, 0, {wmap_land_effect_24_run_sequence_10}, 4},
    {0, 0, 0, 0, {wmap_land_effect_24_run_sequence_13}, 92},
    {0, 0, 0, 0, {wmap_land_effect_24_run_sequence_15}, 30},
    {wmap_cue_backdrop, 0, 0, 0, {}, 112},  // sequence 12 starts before the camera move
    {0, 0, 0, 0, {wmap_land_effect_24_run_sequence_14}, 90},
    {wmap_cue_backdrop | wmap_cue_show_mesh | wmap_cue_tint,
     0x703080,
     7,
     0,
     {wmap_land_effect_24_run_sequence_8, wmap_land_effect_24_run_sequence_5, wmap_land_effect_24_run_sequence_6},
     4},
    {0, 0, 0, 0, {wmap_land_effect_24_run_sequence_11}, 183},
    {wmap_cue_tint | wmap_cue_backdrop | wmap_cue_commit_land, 0x808080, 16, 0, {wmap_land_effect_24_run_sequence_9},
     60},
};

// Entry 1 gives row 0 and entry 23 row 11, the last; 25 would read past the end. The 12 waits add
// up to 619, each row lasts one frame more than its wait, and the finish adds another, which makes
// 632. By the same count entry 7 falls on frame 39, entry 15 on 177, entry 19 on 381 and entry 23
// on 570.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The camera turns by 5 and rises by 2 a frame, for 50 frames.
constexpr WmapCameraMove k_camera_rise{{5, 0, 0, 0}, {0, 2, 0, 0}, {250, 0, 0, 0}, {0, 100, 0, 0}};

// Sequences 1 to 6: actor, bank, sequence, shade, target, step, texture, depth; the first phase's
// frames; the fade-out's step and frames (sequences 1 to 4).
constexpr WmapEffectSprite k_sprites[7] = {
    {},
    {4, 1, 0, 1, 129, 4, 11, 2},
    {5, 1, 1, 1, 129, 8, 11, 2},
    {6, 1, 2, 129, 129, 8, 11, 2},
    {7, 1, 3, 1, 129, 8, 11, 2},
    {5, 0, 0, 0, 128, 8, 31, 12},
    {9, 0, 1, 1, 129, 8, 45, 30},
};
// These counts line up with the timeline. Sequence 4 starts at frame 5 and sequences 1 to 3 at 39,
// so 170 and 136 frames bring all four to their fade-out together, about frame 175. Sequence 6
// starts at 381 and its 189 frames end at 570, when entry 23 commits the land. Moving a cue means
// adjusting these as well.
constexpr std::int32_t k_sprite_timers[7] = {0, 136, 136, 136, 170, 220, 189};
// Each step times its frame count below is 128, as in 8 by 16 or 2 by 64, which takes a shade of
// 129 down to 1. Sequence 3 thus fades four times as slowly as the other three.
constexpr std::int16_t k_fade_steps[5] = {0, 8, 8, 2, 8};
constexpr std::int32_t k_fade_timers[5] = {0, 16, 16, 64, 16};

// The number may be 1 to 6 here and in sprite_body. It selects the script, the sprite and the
// frame count together.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
// The fade tables stop at sequence 4, so 5 and 6 must not be passed; those sequences have no fade
// phase. The 0 is the shade the sprite fades towards.
void sprite_fade(int n) { wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], 0, k_fade_steps[n], k_fade_timers[n]); }

// Sequence 4's afterimages: actors 174 to 188, made over the first 30 frames.
constexpr std::int32_t k_trail_actor = 7, k_first_copy = 174, k_copies = 15, k_trail_frames = 30;
// A copy taken at the full shade of 129 is drawn 26 times before it drops to 0 or below, since 25
// steps of 5 leave 4. With a copy every second frame that keeps 13 slots busy, within the 15
// available.
constexpr std::int16_t k_copy_fade = 5;

// Draws the sprite itself first and then its afterimages while the trail lasts. It stands in for
// sprite_body in the first phase of sequence 4, so it has to do the script's wait itself.
void trail_body(void) {
    wmap_effect_draw_sprite(k_trail_actor, k_sprites[4].texture, k_sprites[4].depth);
    // The shared word counts the frames of the trail down.
    if (g_wmap_particle_texture_index > 0) wmap_land_effect_24_update_focus_sprites();
    // The count starts at 30 and the test comes before the decrement, so the trail is updated in
    // exactly 30 frames. The decrement goes on below zero for the rest of the 170 frames, which
    // the test for more than 0 tolerates. Nothing else may use this word until the phase is over.
    --g_wmap_particle_texture_index;
    wmap_script_wait(k_sequence[4]);
}

// Sequences 7 to 9: rotation, fade, look and fall of the model flashes.
const WmapFlashSpec k_flashes[10] = {
    {}, {}, {}, {}, {}, {}, {},
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, nullptr, 2, 64},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, &g_wmap_effect_model_pack_1, 1, 128},
    {&g_wmap_effect_model_c_rotation, &g_wmap_effect_fade_c, &g_wmap_effect_model_pack_2, 8, 16},
};

// Only 7, 8 and 9 have filled rows. In each of them the two closing numbers multiply to 128, 2 by
// 64, 1 by 128 and 8 by 16, so they have to be changed as a pair.
void flash_setup(int n) { wmap_effect_flash_setup(k_sequence[n], k_flashes[n]); }
void flash_body(int n) { wmap_effect_flash_body(k_sequence[n], k_flashes[n]); }

// Sequences 10 and 11: fountains on particle settings 0 and 1 under the effect camera.
constexpr WmapFountainSpec k_fountain_10{0,  wmap_keep_value, 0, 0, 128, 0, 3, 900, 20, 8, 1, 8000, 20, 60, 2, 255,
                                         1, 2,               0};
// The fifth number of each fountain, 128 above and 64 here, is also the frame count that its
// sequence passes to the stop. Both places need the same change.
constexpr WmapFountainSpec k_fountain_11{40, wmap_keep_value, 1, 4, 64, 0, 3, -450, 80, 8, 2, 25000, 80, 30, 2, 255,
                                         1,  4,               0};

// Sequence 12: 36 particles of group 2, sequence 2 on even and 3 on odd numbers, 12 at the start.
constexpr WmapFallingSpec k_falling{0,   2, 2,    120, 156, 2, -1, -3, -8, 0, 31, -180, 400, -160,
                                    400, 0, 128, 0,   8,   2};
// A third of the 36 particles. The count is written to the group's spawn counter when sequence 12
// starts.
constexpr std::int32_t k_falling_burst = 12;

// Sequences 13 and 14: eight-model cycles of packs 3 and 4.
struct Cycle {
    // Points to a shared particle word borrowed as the animation counter, in sixteenths of a
    // model. The two cycles use different words, so neither disturbs the other.
    std::int32_t* counter;
    std::int32_t* fade;
    // The fade value at the first drawn frame, since the body draws before it raises the fade: 1
    // for sequence 13 and 0 for 14.
    std::int32_t first_fade;
    WmapEffectModel model;
    std::int32_t x_offset, y_offset;
    // The rise must fit into the rising timer: sequence 13 goes from 1 to 129 by 8 in 16 of 90
    // frames, sequence 14 from 0 to 128 by 2 in 64 of 88. On the way down the step times the timer
    // is 128 for both, 4 by 32 and 16 by 8, so the model has faded out when the sequence ends.
    std::int32_t rise, limit, counter_step, rising_timer, fall, falling_timer;
};
const Cycle k_cycles[15] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    {&g_wmap_particle_lifetime_min, &g_wmap_effect_fade_d, 1, {&g_wmap_effect_model_pack_3, 10, 53, 0x7800, 1}, 0, 0, 8,
     129, 16, 90, 4, 32},
    {&g_wmap_particle_lifetime_range, &g_wmap_aux_effect_fade_c, 0, {&g_wmap_effect_model_pack_4, 176, 53, 0x7800, 1},
     4, -68, 2, 128, 24, 88, 16, 8},
};
// Added to the rotation in each frame of sequence 14. At 4096 units to a full turn this is about
// 3.5 degrees, so the 88 and 8 frames come to a little under one turn.
constexpr std::int16_t k_cycle_spin = 40;

// One frame of a cycle: set the transform, draw, then move fade, counter and spin on for the next
// frame. As drawing comes first, the starting values are seen once before they change. Number 13
// is drawn under the effect camera, and another number under the rotation that sequence 14 spins.
void cycle_body(int n, bool rising) {
    const Cycle& c = k_cycles[n];
    if (n == 13) {
        wmap_set_effect_camera_transform();
    } else {
        wmap_set_map_rotation(&g_wmap_effect_model_g_rotation);
    }
    // The shift drops the sixteenths and the mask wraps the model number to 0 to 7, so the counter
    // can grow without a reset. A step of 16 shows the next model each frame. A step of 24 gives
    // counters 0, 24, 48, 72, 96 and 120, hence models 0, 1, 3, 4, 6 and 7, skipping some.
    wmap_effect_draw_offset_model(c.model, (*c.counter >> 4) & 7, *c.fade, c.x_offset, c.y_offset);
    if (rising) {
        wmap_effect_raise_fade(*c.fade, c.rise, c.limit);
    } else {
        wmap_effect_lower_fade(*c.fade, c.fall);
    }
    *c.counter += c.counter_step;
    SVECTOR& spin = g_wmap_effect_model_g_rotation;
    if (n == 14) spin.vz = static_cast<short>(spin.vz + k_cycle_spin);
    wmap_script_wait(k_sequence[n]);
}
// Prepares counter and fade, then runs the first body in the same frame, so the cycle is visible
// at once. The script moves to the next step before the body, whose wait then counts on the new
// timer.
void cycle_setup(int n) {
    const Cycle& c = k_cycles[n];
    *c.counter = 0;
    *c.fade = c.first_fade;
    // Without this the spin would begin from whatever angle the shared rotation last held.
    // Sequence 13 leaves the rotation alone.
    if (n == 14) g_wmap_effect_model_g_rotation = g_wmap_zero_rotation;
    wmap_script_next(k_sequence[n], c.rising_timer);
    cycle_body(n, true);
}
// Keeps counter, fade and spin as they are, so the animation runs on without a jump and just the
// direction of the fade changes.
void cycle_fall(int n) {
    wmap_script_next(k_sequence[n], k_cycles[n].falling_timer);
    cycle_body(n, false);
}

// Sequence 15: actor 10 climbs from row 120 to row 50, 1 row a frame, on the accumulator in 1/16 rows.
constexpr WmapEffectSprite k_climber{10, 2, 0, 1, 129, 4, 8, 20};
// The climb takes 70 steps: 816 still passes the test for 801 or more and becomes 800, which does
// not, so the value rests at 800, exactly row 50. At a floor of 800 the test would pass once more
// and the sprite would end on row 49.
constexpr std::int32_t k_climb_start = 1920, k_climb_step = 16, k_climb_floor = 801;

// Draws at the stored position and then computes the next one, so the first frame shows the sprite
// at the focus point and row 120 applies from the second frame on.
void climber_body(void) {
    wmap_effect_sprite_body_at(k_sequence[15], k_climber, g_wmap_effect_sprite_position_a);
    std::int32_t& a = g_wmap_particle_spawn_interval;
    const auto row = static_cast<std::uint16_t>(a / 16);
    // The position packs two halves into one word: the low 16 bits stay as copied from the focus
    // position, and the row replaces the high 16. The row is made unsigned first so that the shift
    // cannot spill a sign.
    g_wmap_effect_sprite_position_a = (g_wmap_effect_sprite_position_a & 0xFFFFu) | std::uint32_t{row} << 16;
    if (a >= k_climb_floor) a -= k_climb_step;
}

}  // namespace

// Draws and fades the live afterimages, then on even frames adds a new one in the first free slot.
// In a slot, resource_index 0 means live, and another value, here -1, means free. New copies come
// after the drawing loop, so they first appear at the next call. Copies are drawn at the present
// focus position; what lags behind is the animation frame and the shade, not the place.
void wmap_land_effect_24_update_focus_sprites(void) {
    for (std::int32_t k = k_first_copy; k < k_first_copy + k_copies; ++k) {
        WmapSpriteActor& copy = g_wmap_sprite_actors[k];
        if (copy.resource_index != 0) continue;
        wmap_draw_actor_sprite(&copy, g_wmap_focus_screen_position, k_sprites[4].texture, k_sprites[4].depth, 0);
        copy.shade = static_cast<std::int16_t>(copy.shade - k_copy_fade);
        // Frees the slot before the loop below looks for one, so a copy that fades out in this
        // call can be replaced in the same call.
        if (copy.shade <= 0) copy.resource_index = -1;
    }
    // With the frame count going up by one a call, the 30 calls of the trail give 15 new copies.
    // That is the number of slots, so a free one can be found even if none had been released.
    if ((g_wmap_frame_count & 1) != 0) return;
    for (std::int32_t k = k_first_copy; k < k_first_copy + k_copies; ++k) {
        if (g_wmap_sprite_actors[k].resource_index == 0) continue;
        // The copy takes over resource_index as well, so it counts as live as long as actor 7's
        // own index is 0. Actor and animation have to be copied together for the afterimage to
        // keep the frame the sprite was showing.
        g_wmap_sprite_actors[k] = g_wmap_sprite_actors[k_trail_actor];
        g_wmap_actor_animations[k] = g_wmap_actor_animations[k_trail_actor];
        // Replaces the copied target of 129, so that an afterimage does not inherit the sprite's
        // climb to full shade.
        g_wmap_sprite_actors[k].target_shade = 0;
        // One copy per call. Without the return every free slot would be filled with the same
        // image at once.
        return;
    }
}

std::int32_t wmap_land_effect_24_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_24_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_24_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_24_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_24_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_24_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_24_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_24_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_24_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_24_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_24_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_24_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_24_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_24_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_effect_24_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }
std::int32_t wmap_land_effect_24_run_sequence_14(std::int32_t reset) { return wmap_run_script(k_sequence[14], reset); }
std::int32_t wmap_land_effect_24_run_sequence_15(std::int32_t reset) { return wmap_run_script(k_sequence[15], reset); }

void wmap_land_effect_24_step_00(void) { wmap_script_reset(k_top); }
void wmap_land_effect_24_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_24_step_02(void) {
    // Calls the next step directly once the script is idle, so the timeline starts in this very
    // frame. Step 04 hands over to step 05 in the same way.
    if (wmap_script_idle(k_top)) wmap_land_effect_24_step_03();
}
void wmap_land_effect_24_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_24_run_timeline, true); }
void wmap_land_effect_24_step_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_24_step_05();
}
void wmap_land_effect_24_step_05(void) { wmap_script_advance(k_top); }

void wmap_land_effect_24_timeline_step_00(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_24_timeline_step_01(void) {
    cue(1);
    // The camera move of entry 15 runs on while this flag is set and ends when it finds 0, so the
    // flag has to be up before that entry. Entry 19 takes it down again.
    g_wmap_effect_camera_move_active = 1;
}
void wmap_land_effect_24_timeline_step_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_03(void) { cue(3); }
void wmap_land_effect_24_timeline_step_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_05(void) { cue(5); }
void wmap_land_effect_24_timeline_step_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_07(void) {
    cue(7);
    // The cue of entry 7 carries the backdrop flag too, so the wine colours are set after it in
    // order to be what remains. Entry 15 keeps the same order.
    wmap_effect_set_backdrop_colors(k_wine, k_wine);
}
void wmap_land_effect_24_timeline_step_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_09(void) { cue(9); }
void wmap_land_effect_24_timeline_step_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_11(void) { cue(11); }
void wmap_land_effect_24_timeline_step_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_13(void) { cue(13); }
void wmap_land_effect_24_timeline_step_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_15(void) {
    // Sequence 12 is missing from the cue table because it has to be started ahead of the camera
    // move, while a cue would start it afterwards.
    wmap_start_sequence(wmap_land_effect_24_run_sequence_12);
    // The turn of 250 at 5 a frame and the rise of 100 at 2 a frame both take 50 frames and stop
    // together. The camera then holds until entry 19, some 204 frames after this start.
    wmap_effect_start_camera_move(k_camera_rise);
    cue(15);
    wmap_effect_set_backdrop_colors(k_wine, k_black);
}
void wmap_land_effect_24_timeline_step_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_17(void) { cue(17); }
void wmap_land_effect_24_timeline_step_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_19(void) {
    cue(19);
    // The camera move clears its offsets and ends at its next call.
    g_wmap_effect_camera_move_active = 0;
}
void wmap_land_effect_24_timeline_step_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_21(void) { cue(21); }
void wmap_land_effect_24_timeline_step_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_24_timeline_step_23(void) { cue(23); }
void wmap_land_effect_24_timeline_step_24(void) { wmap_script_wait(k_timeline); }
// By their frame counts the sequences are over before this point. Sequence 5 lasts longest, from
// 381 for 220 frames to about 601, against the finish at frame 631.
void wmap_land_effect_24_timeline_finish(void) { wmap_script_finish(k_timeline); }

void wmap_land_effect_24_sequence_1_step_00(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_24_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_24_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_24_sequence_1_step_03(void) { sprite_fade(1); }
void wmap_land_effect_24_sequence_1_step_04(void) { sprite_body(1); }
void wmap_land_effect_24_sequence_1_step_05(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_24_sequence_2_step_00(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_24_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_24_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_24_sequence_2_step_03(void) { sprite_fade(2); }
void wmap_land_effect_24_sequence_2_step_04(void) { sprite_body(2); }
void wmap_land_effect_24_sequence_2_step_05(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_24_sequence_3_step_00(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_24_sequence_3_step_01(void) { sprite_setup(3); }
void wmap_land_effect_24_sequence_3_step_02(void) { sprite_body(3); }
void wmap_land_effect_24_sequence_3_step_03(void) { sprite_fade(3); }
void wmap_land_effect_24_sequence_3_step_04(void) { sprite_body(3); }
void wmap_land_effect_24_sequence_3_step_05(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_24_sequence_4_step_00(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_24_sequence_4_step_01(void) {
    wmap_effect_start_sprite(k_sprites[4]);
    g_wmap_particle_texture_index = k_trail_frames;
    // Marks all 15 slots free, since they may hold leftovers; an old index of 0 would be drawn as
    // an afterimage. This must come before trail_body, which already updates the trail in this
    // first frame.
    for (std::int32_t k = k_first_copy; k < k_first_copy + k_copies; ++k) g_wmap_sprite_actors[k].resource_index = -1;
    wmap_script_next(k_sequence[4], k_sprite_timers[4]);
    trail_body();
}
void wmap_land_effect_24_sequence_4_step_02(void) { trail_body(); }
// The trail body goes on for the whole 170 frames, although the afterimages stop after 30. From
// the fade-out on, the plain sprite body takes over.
void wmap_land_effect_24_sequence_4_step_03(void) { sprite_fade(4); }
void wmap_land_effect_24_sequence_4_step_04(void) { sprite_body(4); }
void wmap_land_effect_24_sequence_4_step_05(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_24_sequence_5_step_00(void) { wmap_script_reset(k_sequence[5]); }
// Reuses actor 5 of sequence 2, which is finished about frame 191, long before this start at 381.
// The sequence has no fade-out and goes from full shade straight to its end.
void wmap_land_effect_24_sequence_5_step_01(void) { sprite_setup(5); }
void wmap_land_effect_24_sequence_5_step_02(void) { sprite_body(5); }
void wmap_land_effect_24_sequence_5_step_03(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_24_sequence_6_step_00(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_24_sequence_6_step_01(void) { sprite_setup(6); }
void wmap_land_effect_24_sequence_6_step_02(void) { sprite_body(6); }
void wmap_land_effect_24_sequence_6_step_03(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_24_sequence_7_step_00(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_24_sequence_7_step_01(void) { flash_setup(7); }
void wmap_land_effect_24_sequence_7_step_02(void) { flash_body(7); }
void wmap_land_effect_24_sequence_7_step_03(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_24_sequence_8_step_00(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_24_sequence_8_step_01(void) { flash_setup(8); }
void wmap_land_effect_24_sequence_8_step_02(void) { flash_body(8); }
void wmap_land_effect_24_sequence_8_step_03(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_24_sequence_9_step_00(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_24_sequence_9_step_01(void) { flash_setup(9); }
void wmap_land_effect_24_sequence_9_step_02(void) { flash_body(9); }
void wmap_land_effect_24_sequence_9_step_03(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_24_sequence_10_step_00(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_24_sequence_10_step_01(void) {
    // Starting about frame 48, 180 running frames and 128 after the stop take this fountain to
    // about frame 356, so it plays on through the camera move of entry 15.
    wmap_effect_camera_fountain_setup(k_sequence[10], k_fountain_10, 180);
}
void wmap_land_effect_24_sequence_10_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[10], k_fountain_10); }
void wmap_land_effect_24_sequence_10_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[10], k_fountain_10, 128);
}
void wmap_land_effect_24_sequence_10_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[10], k_fountain_10); }
void wmap_land_effect_24_sequence_10_step_05(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_24_sequence_11_step_00(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_24_sequence_11_step_01(void) {
    wmap_effect_camera_fountain_setup(k_sequence[11], k_fountain_11, 90);
}
void wmap_land_effect_24_sequence_11_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[11], k_fountain_11); }
void wmap_land_effect_24_sequence_11_step_03(void) {
    wmap_effect_camera_fountain_stop(k_sequence[11], k_fountain_11, 64);
}
void wmap_land_effect_24_sequence_11_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[11], k_fountain_11); }
void wmap_land_effect_24_sequence_11_step_05(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_24_sequence_12_step_00(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_24_sequence_12_step_01(void) {
    // The group's count, the particles and the timer are all set before the first phase call,
    // which already works on this group.
    g_wmap_falling_spawn_counts[k_falling.group] = k_falling_burst;
    // The range is half open, 120 to 155, which keeps it clear of the afterimage slots from 174
    // up.
    for (std::int32_t i = k_falling.first; i < k_falling.end; ++i) {
        wmap_motion(i).state = 0;
        g_wmap_actor_animations[i].data = wmap_animation_bank(k_falling.bank);
        // The lowest bit of the index picks the animation: particle 120 gets sequence 2, 121 gets
        // 3, and so on, 18 of each.
        wmap_effect_restart_actor(g_wmap_sprite_actors[i], static_cast<std::int16_t>(2 + (i & 1)));
    }
    g_wmap_falling_spawn_timers[k_falling.group] = k_falling.first_timer;
    wmap_effect_falling_phase(k_sequence[12], k_falling, 16);
}
void wmap_land_effect_24_sequence_12_step_02(void) { wmap_effect_falling_body(k_sequence[12], k_falling); }
void wmap_land_effect_24_sequence_12_step_03(void) { wmap_effect_falling_phase(k_sequence[12], k_falling, 18); }
void wmap_land_effect_24_sequence_12_step_04(void) { wmap_effect_falling_body(k_sequence[12], k_falling); }
// The phases of 16, 18 and 100 frames add up to 134, so after a start at frame 177 the last
// particles have until about frame 311.
void wmap_land_effect_24_sequence_12_step_05(void) { wmap_effect_falling_stop(k_sequence[12], k_falling, 100); }
void wmap_land_effect_24_sequence_12_step_06(void) { wmap_effect_falling_body(k_sequence[12], k_falling); }
void wmap_land_effect_24_sequence_12_step_07(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_effect_24_sequence_13_step_00(void) { wmap_script_reset(k_sequence[13]); }
void wmap_land_effect_24_sequence_13_step_01(void) { cycle_setup(13); }
void wmap_land_effect_24_sequence_13_step_02(void) { cycle_body(13, true); }
void wmap_land_effect_24_sequence_13_step_03(void) { cycle_fall(13); }
void wmap_land_effect_24_sequence_13_step_04(void) { cycle_body(13, false); }
void wmap_land_effect_24_sequence_13_step_05(void) { wmap_script_advance(k_sequence[13]); }

void wmap_land_effect_24_sequence_14_step_00(void) { wmap_script_reset(k_sequence[14]); }
void wmap_land_effect_24_sequence_14_step_01(void) { cycle_setup(14); }
void wmap_land_effect_24_sequence_14_step_02(void) { cycle_body(14, true); }
void wmap_land_effect_24_sequence_14_step_03(void) { cycle_fall(14); }
void wmap_land_effect_24_sequence_14_step_04(void) { cycle_body(14, false); }
void wmap_land_effect_24_sequence_14_step_05(void) { wmap_script_advance(k_sequence[14]); }

void wmap_land_effect_24_sequence_15_step_00(void) { wmap_script_reset(k_sequence[15]); }
void wmap_land_effect_24_sequence_15_step_01(void) {
    wmap_effect_start_sprite(k_climber);
    g_wmap_particle_spawn_interval = k_climb_start;
    // Supplies the column that the climb keeps; the row half is overwritten by climber_body after
    // the first draw.
    g_wmap_effect_sprite_position_a = g_wmap_focus_screen_position;
    // The climb needs about 70 of these 225 frames, and for the rest the sprite stands at row 50.
    wmap_script_next(k_sequence[15], 225);
    climber_body();
}
void wmap_land_effect_24_sequence_15_step_02(void) { climber_body(); }
void wmap_land_effect_24_sequence_15_step_03(void) {
    // A step of 8 over the 16 frames set below is 128, enough to take the shade from 129 to 1. The
    // body is called in this frame too, so the sprite is drawn without a gap.
    wmap_effect_fade_actors(k_climber.actor, 1, 0, 8);
    wmap_script_next(k_sequence[15], 16);
    climber_body();
}
void wmap_land_effect_24_sequence_15_step_04(void) { climber_body(); }
void wmap_land_effect_24_sequence_15_step_05(void) { wmap_script_advance(k_sequence[15]); }
