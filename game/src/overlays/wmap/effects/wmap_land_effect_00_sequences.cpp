// Land effect 00's nine sequences: sprites at the focus point (1, 2, 3, 9), fading models (4, 5),
// a rising and turning model (6), falling particles (7) and particles flying outward (8). Each
// set-up step runs its body in the same call; each body ends its phase when the timer runs out.
#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/effects/wmap_land_effect_00.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"

namespace {

// Each sequence is a small script of its own with a reset, one or more timed phases and an end.
// The timeline starts them at different times and several overlap, so they keep apart by using
// different actors, slots, motions, and model rotation and fade globals. Most steps only pair a
// script with a constant row and a length; the rising model of sequence 6 has its own bodies here.
// Entry 0 of the table is empty so that the index equals the sequence number.
const WmapScript k_sequence[10] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_00_sequence_9)};

constexpr std::int32_t k_sprite_texture = 19, k_sprite_depth = 20;
constexpr std::int32_t k_held_texture = 20, k_held_depth = 31;
constexpr std::int32_t k_glow_texture = 8, k_glow_depth = 30;
/// Land effect 00 keeps its particle configuration at byte 120 of the parameter area.
constexpr std::int32_t k_particle_config = 120;
constexpr int k_first_falling = 100, k_end_falling = 124;
// Motions 20 to 44 and actors 24 to 48 belong to the outward particles. The sprites use actors 4,
// 5, 8 and 9 and the falling slots begin at 100, so keep these ranges apart when changing a count.
constexpr int k_first_particle_motion = 20, k_first_particle_actor = 24, k_particles = 25;
/// The rising model's depth divisor is kept in the particle setting, as the effect's source does.
std::int32_t& g_rise_divisor = g_wmap_particle_velocity_min;

// The sprites at the focus point of sequences 1, 2, 3 and 9.
constexpr WmapEffectSprite k_glint{4, 1, 0, 129, 129, 0, k_sprite_texture, k_sprite_depth};
// Uses the same bank as k_glint but sequence 1 of it. Shade and target are both 129 with step 0,
// so it stays steady until its fade phase sets a new target.
constexpr WmapEffectSprite k_second{8, 1, 1, 129, 129, 0, k_sprite_texture, k_sprite_depth};
// Comes in from shade 0 to 128 by 8, which takes 16 steps of its 157-count phase.
constexpr WmapEffectSprite k_held{5, 0, 0, 0, 128, 8, k_held_texture, k_held_depth};
// Brightens from 1 to 129 by 2, which takes 64 steps, so it has settled well before its 136-count
// phase ends.
constexpr WmapEffectSprite k_glow{9, 3, 0, 1, 129, 2, k_glow_texture, k_glow_depth};

// Sequence 6: the load buffer's model turning above the focus, its heights scaled by the divisor.
void draw_rising_model(void) {
    wmap_set_model_transform(&g_wmap_camera_translation, &g_wmap_effect_model_d_rotation);
    // The divisor is kept in sixteenths: 512 gives 32 and the lowest value, 16, gives 1. The model
    // is drawn 5 screen rows lower.
    wmap_draw_model(g_wmap_load_buffer, 0, 10, 183, 31296, 4097, g_wmap_effect_fade_d, 0, 5, g_rise_divisor / 16);
}

void turn_rising_model(void) {
    // A full turn is 4096 units in libgte, so 220 is about 19 degrees and the model goes round
    // once in under 19 draws. The cast wraps the angle in 16 bits.
    g_wmap_effect_model_d_rotation.vz = static_cast<short>(g_wmap_effect_model_d_rotation.vz + 220);
}

void rise_body(void) {
    PushMatrix();
    draw_rising_model();
    g_rise_divisor -= 128;
    // The divisor goes 512, 384, 256, 128 and then stays at 16, so the draws use 32, 24, 16, 8 and
    // from the fifth on 1. The floor of 16 keeps the division by 16 in draw_rising_model from
    // giving 0.
    if (g_rise_divisor <= 15) g_rise_divisor = 16;
    // From 1 in steps of 2 the fade reaches 129 after 64 calls, just inside the 66 counts of this
    // phase.
    g_wmap_effect_fade_d = g_wmap_effect_fade_d + 2 < 129 ? g_wmap_effect_fade_d + 2 : 129;
    PopMatrix();
    turn_rising_model();
    wmap_script_wait(k_sequence[6]);
}

void rise_fade_body(void) {
    // At fade 0 the model is neither drawn nor turned, but the wait below still runs so that the
    // phase can end. The divisor is not changed here and stays where rise_body left it.
    if (g_wmap_effect_fade_d != 0) {
        PushMatrix();
        draw_rising_model();
        // Testing for more than 4 before subtracting keeps the fade from going below 0: 5 becomes
        // 1, and 1 becomes 0.
        g_wmap_effect_fade_d = g_wmap_effect_fade_d > 4 ? g_wmap_effect_fade_d - 4 : 0;
        PopMatrix();
        turn_rising_model();
    }
    wmap_script_wait(k_sequence[6]);
}

// In field order: bank 2, sequence 0 and a first timer of 4, then the slots and a spawn interval
// of 4. Both x and y start at -160 with a range of 320, so the area is centred on 0. The last
// value puts the row in group 0, whose spawn count falling_stop clears.
constexpr WmapFallingSpec k_falling{
    2,   0, 4, k_first_falling, k_end_falling, 4, -1, -3, -4, 0, k_sprite_texture, -160, 320, -160, 320, 50, 1,
    129, 4, 0};
// The particle count also serves as the intensity. The lifetime is 72 with a range of 0, and the
// spawn interval is 4. Bank 2 is shared with the falling particles, but this row plays sequence 1
// of it.
constexpr WmapFountainSpec k_outward{
    k_particle_config,      k_particles, 4, 4, 72,  0, 4, 1500, k_first_particle_motion, k_sprite_texture, 1, 10000,
    k_first_particle_actor, k_particles, 2, 0, 127, 2, 0};

}  // namespace

std::int32_t wmap_land_effect_00_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_00_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_00_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_00_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_00_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_00_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_00_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_00_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_00_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }

void wmap_land_effect_00_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_00_sequence_1_step_01(void) { wmap_effect_sprite_setup(k_sequence[1], k_glint, 48); }
void wmap_land_effect_00_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_glint); }
void wmap_land_effect_00_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_00_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_00_sequence_2_step_01(void) { wmap_effect_sprite_setup(k_sequence[2], k_second, 96); }
void wmap_land_effect_00_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_second); }
// The length and the step belong together: 32 counts at 4 take off 128, nearly the whole of the
// sprite's shade of 129.
void wmap_land_effect_00_sequence_2_step_03(void) { wmap_effect_sprite_fade(k_sequence[2], k_second, 0, 4, 32); }
void wmap_land_effect_00_sequence_2_step_04(void) { wmap_effect_sprite_body(k_sequence[2], k_second); }
void wmap_land_effect_00_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_00_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_00_sequence_3_step_01(void) { wmap_effect_sprite_setup(k_sequence[3], k_held, 157); }
void wmap_land_effect_00_sequence_3_step_02(void) { wmap_effect_sprite_body(k_sequence[3], k_held); }
void wmap_land_effect_00_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_00_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_00_sequence_4_step_01(void) {
    wmap_effect_model_fade_setup(g_wmap_effect_model_a_rotation, g_wmap_effect_fade_a);
    // The 32 counts match the fade of 128 lowered by 4 in the body. The direct call to step 02
    // below makes the first of those draws in this same call.
    wmap_script_next(k_sequence[4], 32);
    wmap_land_effect_00_sequence_4_step_02();
}
void wmap_land_effect_00_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_a_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_a, 4);
}
void wmap_land_effect_00_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_00_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_00_sequence_5_step_01(void) {
    wmap_effect_model_fade_setup(g_wmap_effect_model_b_rotation, g_wmap_effect_fade_b);
    // Half the fade step of sequence 4 needs twice the time: 128 / 2 = 64 draws. It has its own
    // rotation, fade and pack, so it does not depend on sequence 4 having ended.
    wmap_script_next(k_sequence[5], 64);
    wmap_land_effect_00_sequence_5_step_02();
}
void wmap_land_effect_00_sequence_5_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[5], g_wmap_effect_model_b_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_2), g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_00_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_00_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_00_sequence_6_step_01(void) {
    g_wmap_effect_fade_d = 1;
    g_wmap_effect_model_d_rotation = g_wmap_zero_rotation;
    // This is the shared velocity setting under another name, so nothing else may write that
    // setting while sequence 6 runs. Sequence 8 overlaps it but puts its velocities into the
    // record at k_particle_config.
    g_rise_divisor = 512;
    wmap_script_next(k_sequence[6], 66);
    rise_body();
}
void wmap_land_effect_00_sequence_6_step_02(void) { rise_body(); }
void wmap_land_effect_00_sequence_6_step_03(void) {
    // The fade and the divisor are not set again, so the model leaves from the state that the
    // rising phase reached.
    wmap_script_next(k_sequence[6], 32);
    rise_fade_body();
}
void wmap_land_effect_00_sequence_6_step_04(void) { rise_fade_body(); }
void wmap_land_effect_00_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_00_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_00_sequence_7_step_01(void) { wmap_effect_falling_setup(k_sequence[7], k_falling, 16); }
void wmap_land_effect_00_sequence_7_step_02(void) { wmap_effect_falling_body(k_sequence[7], k_falling); }
// Only the timer is new; the same row keeps running, so the particles spawn on through this phase.
// The three phases add up to 16 + 96 + 64 = 176 counts.
void wmap_land_effect_00_sequence_7_step_03(void) { wmap_effect_falling_phase(k_sequence[7], k_falling, 96); }
void wmap_land_effect_00_sequence_7_step_04(void) { wmap_effect_falling_body(k_sequence[7], k_falling); }
void wmap_land_effect_00_sequence_7_step_05(void) { wmap_effect_falling_stop(k_sequence[7], k_falling, 64); }
void wmap_land_effect_00_sequence_7_step_06(void) { wmap_effect_falling_body(k_sequence[7], k_falling); }
void wmap_land_effect_00_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_00_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_00_sequence_8_step_01(void) { wmap_effect_fountain_setup(k_sequence[8], k_outward, 100); }
void wmap_land_effect_00_sequence_8_step_02(void) { wmap_effect_fountain_body(k_sequence[8], k_outward); }
// The last 32 counts run without new particles, after 100 counts of spawning.
void wmap_land_effect_00_sequence_8_step_03(void) { wmap_effect_fountain_stop(k_sequence[8], k_outward, 32); }
void wmap_land_effect_00_sequence_8_step_04(void) { wmap_effect_fountain_body(k_sequence[8], k_outward); }
void wmap_land_effect_00_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_00_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_00_sequence_9_step_01(void) { wmap_effect_sprite_setup(k_sequence[9], k_glow, 136); }
void wmap_land_effect_00_sequence_9_step_02(void) { wmap_effect_sprite_body(k_sequence[9], k_glow); }
// Replaces the target of 129 with 0 and the step of 2 with 4, so the glow goes out twice as fast
// as it came in.
void wmap_land_effect_00_sequence_9_step_03(void) { wmap_effect_sprite_fade(k_sequence[9], k_glow, 0, 4, 32); }
void wmap_land_effect_00_sequence_9_step_04(void) { wmap_effect_sprite_body(k_sequence[9], k_glow); }
void wmap_land_effect_00_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }
