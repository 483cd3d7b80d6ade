// Land effect 25: a timeline of 601 frames with the map's models under the effect camera; sprites at
// the focused land, model flashes, four spinning models, a fountain, two particle swirls, a box of
// still particles and falling particles while the camera turns, rises and snaps back.
#include "overlays/wmap/effects/wmap_land_effect_25.h"

#include "core/game_random.h"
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

// A WmapScript is the handle by which the shared helpers reach one script of this effect. The
// macro argument matches the stem of that script's function names below, so a renamed family needs
// its entry here renamed too.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_25);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_25_timeline);
// Entry 0 is empty so that the number of a sequence is also its index. The parameter tables below
// are padded in the same way, which lets a single n pick both the script and its data. An n that
// falls on a padded entry finds only zeros and null pointers.
const WmapScript k_sequence[19] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_13),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_14),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_15),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_16),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_17),
                                   WMAP_EFFECT_SCRIPT(land_effect_25_sequence_18)};

// Timeline entries 1, 3, .., 29; entry 31 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 47, {}, 2},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_1}, 16},
    {wmap_cue_hide_mesh | wmap_cue_backdrop | wmap_cue_tint | wmap_cue_hide_overlay,
     0x701020,
     1,
     0,
     {wmap_land_effect_25_run_sequence_15, wmap_land_effect_25_run_sequence_3},
     8},
    {0, 0, 0, 0, {}, 40},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_25_run_sequence_6, wmap_land_effect_25_run_sequence_7, wmap_land_effect_25_run_sequence_14},
     7},
    {wmap_cue_backdrop, 0, 0, 0, {}, 35},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_18, wmap_land_effect_25_run_sequence_8}, 32},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_12}, 32},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_13}, 94},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_4}, 1},
    {wmap_cue_backdrop,
     0,
     3,
     0,
     {wmap_land_effect_25_run_sequence_17, wmap_land_effect_25_run_sequence_11, wmap_land_effect_25_run_sequence_9},
     16},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_16}, 64},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_2}, 156},
    {0, 0, 0, 0, {wmap_land_effect_25_run_sequence_10}, 2},
    {wmap_cue_show_mesh | wmap_cue_backdrop | wmap_cue_tint | wmap_cue_commit_land,
     0x606070,
     15,
     0,
     {wmap_land_effect_25_run_sequence_5},
     80},
};

// Maps the odd timeline entries onto the table: entry 1 gives (1 - 1) / 2 = 0 and entry 29 gives
// 14, the last of the fifteen cues. An even entry would quietly pick the cue of the odd one before
// it, since 2 also gives 0, and 31 would read past the end.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The backdrop pair of timeline entry 11, passed in the order violet, black.
constexpr WmapColor3 k_violet{50, 0, 160};
constexpr WmapColor3 k_black{0, 0, 0};

// The camera turns by 5 and rises by 2 a frame to (250, 100); back at zero the steps equal those
// offsets, so a single call of the move returns it.
constexpr WmapCameraMove k_camera_rise{{5, 0, 0, 0}, {0, 2, 0, 0}, {250, 0, 0, 0}, {0, 100, 0, 0}};
// Fits only a finished rise, because its steps are the full 250 and 100. The rise needs 250 / 5 =
// 100 / 2 = 50 frames, and the cue timers of entries 7 to 17 add up to 40 + 7 + 35 + 32 + 32 + 94
// = 240, so it is long over at entry 19. Change the limits of the rise and these steps together.
constexpr WmapCameraMove k_camera_snap{{250, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

// Sequences 1, 2, 10, 11, 16 and 18: actor, bank, sequence, shade, target, step, texture, depth; the
// first phase's frames; the fade-out's step and frames (sequences 1, 11, 16 and 18).
constexpr WmapEffectSprite k_sprites[19] = {
    {},
    {4, 0, 3, 1, 129, 8, 16, 5},
    {5, 0, 0, 128, 128, 2, 16, 8},
    {}, {}, {}, {}, {}, {}, {},
    {7, 0, 2, 129, 129, 8, 16, 4},
    {6, 0, 1, 1, 129, 4, 16, 7},
    {}, {}, {}, {},
    {9, 2, 0, 1, 129, 4, 8, 5},
    {},
    {8, 1, 0, 1, 129, 4, 17, 4},
};
// The first phase has to be long enough for the fade-in. Sequence 1 climbs from 1 to 129 by 8,
// which takes 128 / 8 = 16 of its 128 frames; sequence 11 climbs by 4 and takes 32 of its 80.
// Sequences 2 and 10 start at their target shade and have nothing to climb.
constexpr std::int32_t k_sprite_timers[19] = {0, 128, 160, 0, 0, 0, 0, 0, 0, 0, 36, 80, 0, 0, 0, 0, 120, 0, 150};
// Step times frames is 128 for each sequence that fades, either 4 x 32 or 2 x 64, which brings a
// shade of 129 down to 1. A changed step needs a matching change in k_fade_timers. The zeros for
// sequences 2 and 10 are not read, as those two have no fade step.
constexpr std::int16_t k_fade_steps[19] = {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 4};
constexpr std::int32_t k_fade_timers[19] = {0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 0, 64, 0, 32};

// These three wrappers join a sequence number to its script and table rows. For one n the order is
// setup once, body while the first phase lasts, fade once, then body again until the end.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
void sprite_fade(int n) { wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], 0, k_fade_steps[n], k_fade_timers[n]); }

// Sequences 3 to 5: rotation, fade, pack and fall of the model flashes.
const WmapFlashSpec k_flashes[6] = {
    {}, {}, {},
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, nullptr, 2, 64},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, &g_wmap_effect_model_pack_1, 2, 64},
    {&g_wmap_effect_model_c_rotation, &g_wmap_effect_fade_c, &g_wmap_effect_model_pack_2, 4, 32},
};

// Each flash has its own rotation and fade globals, shared with no other flash or spinner here, so
// they can overlap in time. The falls of 2 over 64 frames and 4 over 32 both come to 128.
void flash_setup(int n) { wmap_effect_flash_setup(k_sequence[n], k_flashes[n]); }
void flash_body(int n) { wmap_effect_flash_body(k_sequence[n], k_flashes[n]); }

// Sequences 6 to 9: single models spinning at the camera's position, fading in to 129 and out to 1.
// Sequences 8 and 9 show a new model of a four- or eight-model loop each frame.
struct Spinner {
    // The shade given to the draw call. It lives in a global because it has to last from one frame
    // to the next.
    std::int32_t* fade;
    // Zeroed at setup; afterwards only vz changes.
    SVECTOR* rotation;
    WmapEffectModel model;
    std::int32_t* counter;  ///< null: model 0 throughout
    // One less than the length of the loop, which must be a power of two: 3 lets through models 0
    // to 3, and 7 lets through 0 to 7. It is not read when counter is null.
    std::int32_t model_mask;
    std::int32_t x_offset, y_offset;
    // Added to vz each frame, with the sign giving the direction. Sequences 6 and 7 start on the
    // same cue and turn against each other by 8 and -8.
    std::int16_t turn;
    // rising_timer covers the climb and the hold at the limit. fall times falling_timer is 128 in
    // all four spinners, 2 x 64 or 4 x 32, so a fade of 129 ends at 1.
    std::int32_t rising_timer, fall, falling_timer;
};
// Sequences 8 and 9 keep their model counters in g_wmap_particle_velocity_min and
// g_wmap_particle_velocity_range, so any other write to those globals while they run would make
// the model loop jump. No two spinners share a fade or a rotation, which matters for sequences 6
// and 7, started together by entry 9.
const Spinner k_spinners[10] = {
    {}, {}, {}, {}, {}, {},
    {&g_wmap_effect_fade_e, &g_wmap_effect_model_f_rotation, {&g_wmap_effect_model_pack_3, 7, 53, 0x7840, 0x1001},
     nullptr, 0, 0, 50, 8, 180, 2, 64},
    {&g_wmap_effect_fade_d, &g_wmap_effect_model_d_rotation, {&g_wmap_effect_model_pack_4, 7, 53, 0x7840, 1}, nullptr,
     0, 0, 30, -8, 174, 2, 64},
    {&g_wmap_aux_effect_fade_c, &g_wmap_effect_model_g_rotation, {&g_wmap_effect_model_pack_5, 7, 54, 0x7980, 0x1001},
     &g_wmap_particle_velocity_min, 3, 0, -10, 24, 132, 4, 32},
    {&g_wmap_aux_effect_fade_a, &g_wmap_effect_model_h_rotation, {&g_wmap_effect_model_pack_6, 10, 53, 0x7800, 0x1001},
     &g_wmap_particle_velocity_range, 7, -1, 7, 12, 132, 2, 64},
};
// From 1 in steps of 2 the fade needs 64 frames to reach 129. The shortest rising timer is 132, so
// each spinner holds its full shade for a while before it falls. The counter step is 16 because
// the body drops the low four bits, which makes one model a frame; a step of 8 would show each
// model twice.
constexpr std::int32_t k_spinner_rise = 2, k_spinner_limit = 129, k_spinner_counter_step = 16;

// Draws one frame and then prepares the next: fade, counter and rotation change only after the
// draw, so the first frame shows shade 1, model 0 and no turn. The rising flag chooses the
// direction of the fade and nothing else.
void spinner_body(int n, bool rising) {
    const Spinner& s = k_spinners[n];
    // Set before the draw and again each frame, since the rotation has changed since the last one
    // and the camera may have moved.
    wmap_set_model_transform(&g_wmap_camera_translation, s.rotation);
    // With a mask of 3, the counter values 0, 16, 32, 48 and 64 give models 0, 1, 2, 3 and 0
    // again.
    const std::int32_t model = s.counter != nullptr ? (*s.counter >> 4) & s.model_mask : 0;
    wmap_effect_draw_offset_model(s.model, model, *s.fade, s.x_offset, s.y_offset);
    if (s.counter != nullptr) *s.counter += k_spinner_counter_step;
    if (rising) {
        wmap_effect_raise_fade(*s.fade, k_spinner_rise, k_spinner_limit);
    } else {
        wmap_effect_lower_fade(*s.fade, s.fall);
    }
    // The sum is an int, hence the cast. The fastest spinner turns by 24 for about 132 + 32 = 164
    // frames, or 3936 in all, which is well within a short.
    s.rotation->vz = static_cast<short>(s.rotation->vz + s.turn);
    wmap_script_wait(k_sequence[n]);
}
// Unlike the later phases, this one starts from known values, so a replay does not inherit the
// fade, turn or model of the last run.
void spinner_setup(int n) {
    const Spinner& s = k_spinners[n];
    *s.fade = 1;
    *s.rotation = g_wmap_zero_rotation;
    // Sequences 6 and 7 have no counter, and without the test this would write through a null
    // pointer.
    if (s.counter != nullptr) *s.counter = 0;
    // The timer of the new phase goes in before the body, because the body ends with the wait on
    // that timer. Calling the body here also means the setup frame is drawn instead of being left
    // blank.
    wmap_script_next(k_sequence[n], s.rising_timer);
    spinner_body(n, true);
}
// Leaves rotation, counter and fade as they are, so the spin and the model loop run on without a
// jump and the fade falls from where the rise left it.
void spinner_fall(int n) {
    wmap_script_next(k_sequence[n], k_spinners[n].falling_timer);
    spinner_body(n, false);
}

// Sequences 12 and 13: swirls on particle settings 1 and 2 whose motions are placed at once (the
// settings spawn none); still for 32 frames (mode 6), then moving (mode 7).
struct Swirl {
    // The two specs differ only in their mode. The still one is written at setup; the moving one
    // is only handed to the body, so a change of phase is just a change of the spec passed.
    WmapFountainSpec still, moving;
    // The sprite sequence of the particles, 0 or 1, and not the number of the effect sequence, 12
    // or 13.
    std::int16_t sequence;
    // The bases and the range for the random start values that swirl_setup gives each particle.
    std::int32_t velocity_base, z_base, z_range;
    std::int32_t moving_timer;
};
// Used both in the spec and in each particle's motion, so that the two agree from the first frame.
constexpr std::int32_t k_swirl_radius = 102000;
// Builds both specs from one set of numbers at compile time. The first actor goes into two fields
// of the spec, and passing it once keeps them equal.
constexpr Swirl make_swirl(std::int32_t offset, std::int32_t velocity_min, std::int32_t lifetime_min,
                           std::int32_t radial_step, std::int32_t first, std::int32_t count, std::int16_t sequence,
                           std::int32_t velocity_base, std::int32_t z_base, std::int32_t z_range,
                           std::int32_t shade_step, std::int32_t moving_timer) {
    const WmapFountainSpec still{offset, wmap_keep_value, velocity_min, -2, lifetime_min, 32, -1, radial_step, first, 8,
                                 sequence, k_swirl_radius, first, count, 3, 1, 255, shade_step, 6};
    // A copy, so that a later change to the still spec reaches the moving one by itself.
    WmapFountainSpec moving = still;
    moving.mode = 7;
    return {still, moving, sequence, velocity_base, z_base, z_range, moving_timer};
}
// Sequence 12 owns actors 20 to 29 and sequence 13 actors 50 to 79. These ranges stay clear of
// each other and of the rest of this effect: sprites 4 to 9, falling particles 110 to 154,
// fountain 170 to 193 and box 200 to 239. Sequences overlap in time, so a new range must not cross
// any of them.
constexpr Swirl k_swirls[14] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
    make_swirl(40, 0, 220, -900, 20, 10, 0, 0, 220, 50, 2, 100),
    make_swirl(80, -1, 180, -1600, 50, 30, 1, -1, 180, 100, 4, 64),
};
// Equal to the cue timer of entry 15, which starts sequence 12. Entry 17 therefore brings in the
// second swirl at about the moment the first begins to move.
constexpr std::int32_t k_swirl_still_frames = 32;

// Places the full set of particles in one call, each with its own sprite and motion, and then
// draws the first still frame.
void swirl_setup(int n) {
    const Swirl& s = k_swirls[n];
    wmap_effect_write_fountain(s.still);
    const std::int32_t first = s.still.first_actor;
    for (std::int32_t i = first; i < first + s.still.count; ++i) {
        // The shade starts at 1 with a target of 255 but a step of 0, so the particle does not
        // brighten until swirl_move gives it a step.
        wmap_effect_start_sprite({static_cast<std::int16_t>(i), 3, s.sequence, 1, 255, 0, 0, 0});
        WmapMotion& m = wmap_motion(i);
        // Initialisers in one declaration run from left to right, which fixes the order of the
        // three draws. Written as arguments of a single call, their order would be up to the
        // compiler.
        const std::int32_t r1 = sov_native_rand(), r2 = sov_native_rand(), r3 = sov_native_rand();
        m.state = 1;
        // Keeps the low twelve bits, an angle from 0 to 4095.
        m.angle = static_cast<std::int16_t>(r1 & 0xFFF);
        // The product is zero or negative and the shift rounds down. For random numbers from 0 to
        // 32767, 1 to 16384 give -1, larger ones give -2, and only 0 gives 0. Sequence 13 adds a
        // base of -1, so its velocities are -1 to -3.
        m.velocity = ((-2 * r2) >> 15) + s.velocity_base;
        m.radius = k_swirl_radius;
        // For the same random range, sequence 12 gets 220 + 0 to 49, that is 220 to 269, and
        // sequence 13 gets 180 to 279. The upper end, base plus range, is not reached.
        m.z = static_cast<std::int16_t>(s.z_base + ((s.z_range * r3) >> 15));
    }
    wmap_script_next(k_sequence[n], k_swirl_still_frames);
    wmap_effect_fountain_body(k_sequence[n], s.still);
}
void swirl_move(int n) {
    const Swirl& s = k_swirls[n];
    // Starts the brightening that setup held back. At 2 a frame, the 100 frames of sequence 12
    // bring a shade of 1 to about 201; at 4 a frame, the 64 frames of sequence 13 are enough for
    // the full 255.
    for (std::int32_t i = s.still.first_actor; i < s.still.first_actor + s.still.count; ++i)
        g_wmap_sprite_actors[i].shade_step = static_cast<std::int16_t>(s.still.shade_step);
    wmap_script_next(k_sequence[n], s.moving_timer);
    wmap_effect_fountain_body(k_sequence[n], s.moving);
}

// Sequence 14: 40 still particles, one a frame, in the box at word 40 of the parameter area.
constexpr std::int32_t k_box_first = 200, k_box_count = 40, k_box_word = 40;

// The count comes before the first actor here, while the helpers for motions, banks and fades take
// the first actor and then the count. Both are plain integers, so a swap would compile and
// describe 200 particles from actor 40.
constexpr WmapBoxSpec k_box{k_box_count, k_box_first, -280, 560, -280, 560, 200, 80, 129, 1, 2, 40, 8, 2};

void box_body(void) {
    // The box is looked up again each frame instead of keeping a pointer, and a null result is
    // reported, not used.
    if (WmapBoxParticleConfig* box = wmap_effect_box(k_box_word)) {
        wmap_update_box_particles(box);
    } else {
        wmap_report_error();
    }
    // Outside the branch, so the timer of the sequence does not depend on whether the box was
    // found.
    wmap_script_wait(k_sequence[14]);
}

// Sequence 15: a fountain of 24 on particle setting 0 under the effect camera.
constexpr WmapFountainSpec k_fountain{0, wmap_keep_value, 1, 8, 64, 0, 1, 1500, 170, 8, 3, 13000, 170, 24, 3, 255,
                                      1, 4,               0};

// Sequence 17: 45 particles of group 1 falling from 360.
constexpr WmapFallingSpec k_falling{3,    1,   2,   110, 155, 2,   -1,  3, 2, 360, 8, -120, 240, -120,
                                    240, 100, 129, 129, 4,   1};

}  // namespace

// The runners pass the reset value straight through and return what wmap_run_script returns. They
// have to be real functions of one signature because the cue table and wmap_effect_start_timeline
// take them as pointers.
std::int32_t wmap_land_effect_25_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_25_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// The sequence runners are not called directly in this code; the cues in k_cues hand them over,
// and each of the eighteen appears there once.
std::int32_t wmap_land_effect_25_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_25_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_25_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_25_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_25_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_25_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_25_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_25_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_25_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_25_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_25_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_25_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_effect_25_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }
std::int32_t wmap_land_effect_25_run_sequence_14(std::int32_t reset) { return wmap_run_script(k_sequence[14], reset); }
std::int32_t wmap_land_effect_25_run_sequence_15(std::int32_t reset) { return wmap_run_script(k_sequence[15], reset); }
std::int32_t wmap_land_effect_25_run_sequence_16(std::int32_t reset) { return wmap_run_script(k_sequence[16], reset); }
std::int32_t wmap_land_effect_25_run_sequence_17(std::int32_t reset) { return wmap_run_script(k_sequence[17], reset); }
std::int32_t wmap_land_effect_25_run_sequence_18(std::int32_t reset) { return wmap_run_script(k_sequence[18], reset); }

void wmap_land_effect_25_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_25_step_01(void) {
    // Stays set through the focus and the whole timeline. It is cleared once the timeline is done,
    // as the models would otherwise remain under the effect camera.
    g_wmap_models_use_effect_camera = 1;
    wmap_effect_start_focus(k_top, false);
}
void wmap_land_effect_25_wait_idle_02(void) {
    // Calls the next step directly, so the timeline starts in the same call that finds the script
    // idle and no frame is lost in between.
    if (wmap_script_idle(k_top)) wmap_land_effect_25_step_03();
}
void wmap_land_effect_25_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_25_run_timeline, true); }
void wmap_land_effect_25_wait_idle_04(void) {
    // Past step_05 too: the plain model transform comes back once.
    if (g_wmap_sequence_busy != 0) return;
    g_wmap_models_use_effect_camera = 0;
    wmap_script_advance(k_top);
    wmap_script_advance(k_top);
}
// Repeats the clearing from wait_idle_04 with a single advance. Setting the flag to 0 twice
// changes nothing, so the result is the same by either way.
void wmap_land_effect_25_step_05(void) {
    g_wmap_models_use_effect_camera = 0;
    wmap_script_advance(k_top);
}

void wmap_land_effect_25_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Cue steps and waits alternate: an odd entry fires its cue, and the even entry after it lets the
// cue's timer run. Inserting a single entry would shift this pattern and break the index that
// cue() works out from the entry number.
void wmap_land_effect_25_timeline_step_01(void) { cue(1); }
void wmap_land_effect_25_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_03(void) { cue(3); }
void wmap_land_effect_25_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
// Hides the mesh until the cue of entry 29 shows it again. The two flags form a pair, and dropping
// the later one would leave the mesh hidden.
void wmap_land_effect_25_timeline_step_05(void) { cue(5); }
void wmap_land_effect_25_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_07(void) {
    // Set before the move starts, because the move ends at the first call that finds this flag at
    // 0. It stays set until entry 21.
    g_wmap_effect_camera_move_active = 1;
    wmap_effect_start_camera_move(k_camera_rise);
    cue(7);
}
void wmap_land_effect_25_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_09(void) { cue(9); }
void wmap_land_effect_25_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_11(void) {
    cue(11);
    // Comes after the cue, which has the backdrop flag too, so this colour pair is the one set
    // last.
    wmap_effect_set_backdrop_colors(k_violet, k_black);
}
void wmap_land_effect_25_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_13(void) { cue(13); }
void wmap_land_effect_25_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_15(void) { cue(15); }
void wmap_land_effect_25_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_17(void) { cue(17); }
void wmap_land_effect_25_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
// The cue has a timer of only 1, just enough for the single move that the snap needs while the
// active flag is still set.
void wmap_land_effect_25_timeline_step_19(void) {
    cue(19);
    wmap_effect_aim_camera(k_camera_snap);
}
void wmap_land_effect_25_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_21(void) {
    cue(21);
    // The camera move clears its offsets and ends at its next call.
    g_wmap_effect_camera_move_active = 0;
}
void wmap_land_effect_25_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_23(void) { cue(23); }
void wmap_land_effect_25_timeline_wait_24(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_25(void) { cue(25); }
void wmap_land_effect_25_timeline_wait_26(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_step_27(void) { cue(27); }
void wmap_land_effect_25_timeline_wait_28(void) { wmap_script_wait(k_timeline); }
// Its timer of 80 outlasts what starts late: sequence 5 runs for 32 frames and sequence 10 for 36.
// Sequence 2, started at entry 25, has 156 + 2 + 80 = 238 frames for its 160. Shortening this cue
// means checking those sums again.
void wmap_land_effect_25_timeline_step_29(void) { cue(29); }
void wmap_land_effect_25_timeline_wait_30(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_25_timeline_finish(void) { wmap_script_finish(k_timeline); }

void wmap_land_effect_25_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_25_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_25_sequence_1_step_02(void) { sprite_body(1); }
// The first phase of 128 frames is over here, and the 32 of the fade make about 160 in all.
void wmap_land_effect_25_sequence_1_step_03(void) { sprite_fade(1); }
void wmap_land_effect_25_sequence_1_step_04(void) { sprite_body(1); }
void wmap_land_effect_25_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_25_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// No fade follows: the sprite keeps its shade of 128 for 160 frames and the sequence then ends.
void wmap_land_effect_25_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_25_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_25_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_25_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_25_sequence_3_step_01(void) { flash_setup(3); }
void wmap_land_effect_25_sequence_3_step_02(void) { flash_body(3); }
void wmap_land_effect_25_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_25_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_25_sequence_4_step_01(void) { flash_setup(4); }
void wmap_land_effect_25_sequence_4_step_02(void) { flash_body(4); }
void wmap_land_effect_25_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_25_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// The fall of 4 makes this flash half as long as those of sequences 3 and 4.
void wmap_land_effect_25_sequence_5_step_01(void) { flash_setup(5); }
void wmap_land_effect_25_sequence_5_step_02(void) { flash_body(5); }
void wmap_land_effect_25_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_25_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// About 180 frames rising and holding, then 64 falling. Sequence 7 starts on the same cue but
// holds for 174, so it begins to fall six frames earlier.
void wmap_land_effect_25_sequence_6_step_01(void) { spinner_setup(6); }
void wmap_land_effect_25_sequence_6_step_02(void) { spinner_body(6, true); }
void wmap_land_effect_25_sequence_6_step_03(void) { spinner_fall(6); }
void wmap_land_effect_25_sequence_6_step_04(void) { spinner_body(6, false); }
void wmap_land_effect_25_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_25_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_25_sequence_7_step_01(void) { spinner_setup(7); }
void wmap_land_effect_25_sequence_7_step_02(void) { spinner_body(7, true); }
void wmap_land_effect_25_sequence_7_step_03(void) { spinner_fall(7); }
void wmap_land_effect_25_sequence_7_step_04(void) { spinner_body(7, false); }
void wmap_land_effect_25_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_25_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_25_sequence_8_step_01(void) { spinner_setup(8); }
void wmap_land_effect_25_sequence_8_step_02(void) { spinner_body(8, true); }
// Falls by 4 for 32 frames, twice as fast as the other three spinners.
void wmap_land_effect_25_sequence_8_step_03(void) { spinner_fall(8); }
void wmap_land_effect_25_sequence_8_step_04(void) { spinner_body(8, false); }
void wmap_land_effect_25_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_25_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_25_sequence_9_step_01(void) { spinner_setup(9); }
void wmap_land_effect_25_sequence_9_step_02(void) { spinner_body(9, true); }
void wmap_land_effect_25_sequence_9_step_03(void) { spinner_fall(9); }
void wmap_land_effect_25_sequence_9_step_04(void) { spinner_body(9, false); }
void wmap_land_effect_25_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_25_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// Like sequence 2 it has no fade, and starts at its target shade of 129 for 36 frames.
void wmap_land_effect_25_sequence_10_step_01(void) { sprite_setup(10); }
void wmap_land_effect_25_sequence_10_step_02(void) { sprite_body(10); }
void wmap_land_effect_25_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_25_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_25_sequence_11_step_01(void) { sprite_setup(11); }
void wmap_land_effect_25_sequence_11_step_02(void) { sprite_body(11); }
// Fades at half the speed of the climb: 4 a frame going up, 2 a frame coming down.
void wmap_land_effect_25_sequence_11_step_03(void) { sprite_fade(11); }
void wmap_land_effect_25_sequence_11_step_04(void) { sprite_body(11); }
void wmap_land_effect_25_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_25_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_25_sequence_12_step_01(void) { swirl_setup(12); }
// The spec passed has to match the phase: still in the first two steps, moving in the last two.
// Passing the moving one here would set the swirl going before its shade step is in place.
void wmap_land_effect_25_sequence_12_step_02(void) { wmap_effect_fountain_body(k_sequence[12], k_swirls[12].still); }
void wmap_land_effect_25_sequence_12_step_03(void) { swirl_move(12); }
void wmap_land_effect_25_sequence_12_step_04(void) { wmap_effect_fountain_body(k_sequence[12], k_swirls[12].moving); }
void wmap_land_effect_25_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_effect_25_sequence_13_reset(void) { wmap_script_reset(k_sequence[13]); }
void wmap_land_effect_25_sequence_13_step_01(void) { swirl_setup(13); }
void wmap_land_effect_25_sequence_13_step_02(void) { wmap_effect_fountain_body(k_sequence[13], k_swirls[13].still); }
// Moves for 64 frames against the 100 of sequence 12, with a larger radial step, -1600 against
// -900.
void wmap_land_effect_25_sequence_13_step_03(void) { swirl_move(13); }
void wmap_land_effect_25_sequence_13_step_04(void) { wmap_effect_fountain_body(k_sequence[13], k_swirls[13].moving); }
void wmap_land_effect_25_sequence_13_end(void) { wmap_script_advance(k_sequence[13]); }

void wmap_land_effect_25_sequence_14_reset(void) { wmap_script_reset(k_sequence[14]); }
void wmap_land_effect_25_sequence_14_step_01(void) {
    // The settings, the freed motions and the sprite banks must be ready before box_body at the
    // end of this step, which already updates the box. Freeing the motions also clears away what
    // an earlier user of actors 200 to 239 may have left.
    wmap_effect_write_box(k_box_word, k_box);
    wmap_effect_free_motions(k_box_first, k_box_count);
    wmap_effect_set_banks(k_box_first, k_box_count, 3);
    wmap_script_next(k_sequence[14], 160);
    box_body();
}
void wmap_land_effect_25_sequence_14_step_02(void) { box_body(); }
void wmap_land_effect_25_sequence_14_step_03(void) {
    // A step of 2 over the 64 frames below makes 128, the same total as the other fades. The box
    // goes on being updated meanwhile, so the particles fade in place instead of vanishing.
    wmap_effect_fade_actors(k_box_first, k_box_count, 0, 2);
    wmap_script_next(k_sequence[14], 64);
    box_body();
}
void wmap_land_effect_25_sequence_14_step_04(void) { box_body(); }
void wmap_land_effect_25_sequence_14_end(void) { wmap_script_advance(k_sequence[14]); }

void wmap_land_effect_25_sequence_15_reset(void) { wmap_script_reset(k_sequence[15]); }
void wmap_land_effect_25_sequence_15_step_01(void) {
    wmap_effect_camera_fountain_setup(k_sequence[15], k_fountain, 24);
}
void wmap_land_effect_25_sequence_15_step_02(void) { wmap_effect_camera_fountain_body(k_sequence[15], k_fountain); }
// The body still runs after the stop, since particles already in the air need their updates until
// they are gone.
void wmap_land_effect_25_sequence_15_step_03(void) { wmap_effect_camera_fountain_stop(k_sequence[15], k_fountain, 64); }
void wmap_land_effect_25_sequence_15_step_04(void) { wmap_effect_camera_fountain_body(k_sequence[15], k_fountain); }
void wmap_land_effect_25_sequence_15_end(void) { wmap_script_advance(k_sequence[15]); }

void wmap_land_effect_25_sequence_16_reset(void) { wmap_script_reset(k_sequence[16]); }
void wmap_land_effect_25_sequence_16_step_01(void) { sprite_setup(16); }
void wmap_land_effect_25_sequence_16_step_02(void) { sprite_body(16); }
// The slow fade of 2 over 64 frames, after a first phase of 120.
void wmap_land_effect_25_sequence_16_step_03(void) { sprite_fade(16); }
void wmap_land_effect_25_sequence_16_step_04(void) { sprite_body(16); }
void wmap_land_effect_25_sequence_16_end(void) { wmap_script_advance(k_sequence[16]); }

void wmap_land_effect_25_sequence_17_reset(void) { wmap_script_reset(k_sequence[17]); }
// Three phases of 16, 90 and 100 frames share one spec and one body. Only the calls that open a
// phase differ, and together they make about 206 frames, which fit in the 318 left on the cue
// timers from entry 21 on.
void wmap_land_effect_25_sequence_17_step_01(void) { wmap_effect_falling_setup(k_sequence[17], k_falling, 16); }
void wmap_land_effect_25_sequence_17_step_02(void) { wmap_effect_falling_body(k_sequence[17], k_falling); }
void wmap_land_effect_25_sequence_17_step_03(void) { wmap_effect_falling_phase(k_sequence[17], k_falling, 90); }
void wmap_land_effect_25_sequence_17_step_04(void) { wmap_effect_falling_body(k_sequence[17], k_falling); }
void wmap_land_effect_25_sequence_17_step_05(void) { wmap_effect_falling_stop(k_sequence[17], k_falling, 100); }
void wmap_land_effect_25_sequence_17_step_06(void) { wmap_effect_falling_body(k_sequence[17], k_falling); }
void wmap_land_effect_25_sequence_17_end(void) { wmap_script_advance(k_sequence[17]); }

void wmap_land_effect_25_sequence_18_reset(void) { wmap_script_reset(k_sequence[18]); }
void wmap_land_effect_25_sequence_18_step_01(void) { sprite_setup(18); }
void wmap_land_effect_25_sequence_18_step_02(void) { sprite_body(18); }
// The quick fade of 4 over 32 frames, as in sequence 1, after a first phase of 150.
void wmap_land_effect_25_sequence_18_step_03(void) { sprite_fade(18); }
void wmap_land_effect_25_sequence_18_step_04(void) { sprite_body(18); }
void wmap_land_effect_25_sequence_18_end(void) { wmap_script_advance(k_sequence[18]); }
