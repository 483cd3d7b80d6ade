// Land effect 32: a timeline of 284 frames under a dim tint; sprites at the focus point, three
// spinning models that approach from depth, two flash models, a spark fountain and a rising and
// falling burst, then the focused cell takes the placed land. Sequences 1 to 9 take their first
// step in the frame that starts them.
#include "overlays/wmap/effects/wmap_land_effect_32.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"
#include "overlays/wmap/wmap_visit_globals.h"

// Declared by hand, so the type must agree with the definition by care alone; a linker does not
// compare the types of variables. Sequence 10 sets it before its first update.
extern std::int32_t g_wmap_particle_fall_range;

namespace {

// The top script starts the focus step, waits until idle, starts the timeline, waits until idle
// again and then advances past its end. The timeline in turn starts the ten sequences.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_32);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_32_timeline);
// Entry 0 is left empty so that the index is the sequence number: k_sequence[7] is sequence 7. The
// shared bodies below rely on this when they take n.
const WmapScript k_sequence[11] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_32_sequence_10)};

// The three colour bytes are equal, 0x20 or 32 each, so the tint is a neutral grey whatever the
// channel order.
constexpr std::uint32_t k_tint = 0x202020;
constexpr std::int32_t k_sound = 26, k_pan_centre = 128;

// Timeline entries 3, 5, .., 13: the sequences each starts and the wait after it.
const WmapEffectCue k_cues[] = {
    {0, 0, 0, 0, {wmap_land_effect_32_run_sequence_3}, 4},
    {0, 0, 0, 0, {wmap_land_effect_32_run_sequence_4}, 4},
    {0, 0, 0, 0, {wmap_land_effect_32_run_sequence_5}, 15},
    {0, 0, 0, 0, {wmap_land_effect_32_run_sequence_2}, 48},
    {0, 0, 0, 0, {wmap_land_effect_32_run_sequence_6, wmap_land_effect_32_run_sequence_9}, 66},
    {0, 0, 0, 0, {wmap_land_effect_32_run_sequence_10}, 131},
};

// Takes the step's own number, which must be odd and from 3 to 13, since the even entries are
// waits. For example cue(9) reads k_cues[(9 - 3) / 2], which is k_cues[3]: sequence 2 and a wait
// of 48.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 3) / 2]); }

// Sprites of sequences 1, 8 and 9 at the focus point.
constexpr std::int16_t k_sprite_depth = 11;
// The 1, 129 and 16 are the same start, limit and rise that the spinning models use, so eight
// rises reach the limit: 1 + 8 * 16 = 129.
constexpr WmapEffectSprite k_fading_sprite{5, 0, 2, 1, 129, 16, 19, k_sprite_depth};
// The two equal values and the 0 after them leave nothing to fade, here and in the third sprite.
constexpr WmapEffectSprite k_second_sprite{6, 0, 3, 129, 129, 0, 19, k_sprite_depth};
constexpr WmapEffectSprite k_third_sprite{4, 1, 0, 128, 128, 0, 20, k_sprite_depth};

// Sequences 3, 4 and 5: model 0 of packs 3, 4 and 5 approach the camera's depth from 42000 to
// 40000, fade in by 16 to 129, spin about z, then fade out by 2 over their last 64 frames.
struct SpinningModel {
    VECTOR* position;
    SVECTOR* rotation;
    std::int32_t* fade;
    // A pointer to the global pack pointer. The table is built before the pack has to be loaded,
    // and the pack's address is looked up later through the global.
    std::uint8_t* const* pack;
    std::int16_t spin;
    std::int32_t first_frames;
};
// The first-phase lengths 66, 62 and 58 fall by 4, just like the 4-frame waits between the starts
// in k_cues. The later a model starts, the shorter its first phase, so the three fade-outs begin
// close together. Change the waits and these numbers as a set. The middle spin has the opposite
// sign, so that model turns against the other two.
const SpinningModel k_spinning[3] = {
    {&g_wmap_effect_model_d_position, &g_wmap_effect_model_d_rotation, &g_wmap_effect_fade_e,
     &g_wmap_effect_model_pack_3, 2, 66},
    {&g_wmap_effect_model_g_position, &g_wmap_effect_model_g_rotation, &g_wmap_effect_fade_a,
     &g_wmap_effect_model_pack_4, -3, 62},
    {&g_wmap_effect_model_h_position, &g_wmap_effect_model_h_rotation, &g_wmap_effect_fade_b,
     &g_wmap_effect_model_pack_5, 4, 58},
};
constexpr std::int32_t k_spin_far = 42000, k_spin_near = 40000, k_spin_approach = 1500, k_spin_fade_frames = 64;
constexpr std::int32_t k_spin_rise = 16, k_spin_limit = 129, k_spin_fall = 2;

// Valid for n from 3 to 5 only, as n - 3 indexes the three entries without a check.
const SpinningModel& spinning(int n) { return k_spinning[n - 3]; }

// One frame of a spinning model: move, draw at the current fade, then change the fade for the next
// frame. The wait at the end uses the script of sequence n, so n selects both the model and the
// timer.
void spinning_body(int n, bool rising) {
    const SpinningModel& s = spinning(n);
    // Saves the current matrix, so the model's transform does not leak into what is drawn later.
    // Both branches below reach the PopMatrix; an early return between them would leave the matrix
    // stack unbalanced.
    PushMatrix();
    // Steps nearer and clamps at the near depth. From 42000 the first call gives 40500; the second
    // would give 39000, so it stops at 40000 and stays there.
    s.position->vz = s.position->vz - k_spin_approach > k_spin_near ? s.position->vz - k_spin_approach : k_spin_near;
    // While rising, the model is drawn whatever its fade. While falling, a fade of 0 ends the
    // drawing, although the sequence still waits out its frames.
    if (rising || *s.fade != 0) {
        wmap_effect_draw_turning_model(s.position, *s.rotation, {s.pack, 12, 53, 30720, 1}, 0, *s.fade, s.spin);
        if (rising) {
            wmap_effect_raise_fade(*s.fade, k_spin_rise, k_spin_limit);
        } else {
            // The fall starts from 129, so 64 steps of 2 bring it to 1 by the end of the phase,
            // which is nearly invisible.
            wmap_effect_lower_fade(*s.fade, k_spin_fall);
        }
    } else {
        wmap_set_model_transform(s.position, s.rotation);
    }
    PopMatrix();
    wmap_script_wait(k_sequence[n]);
}

// Runs once as the first step, then draws at once through the shared body, so the frame that sets
// the model up also shows it.
void spinning_setup(int n) {
    const SpinningModel& s = spinning(n);
    *s.rotation = g_wmap_zero_rotation;
    *s.position = g_wmap_camera_translation;
    // Only the depth differs from the camera translation; x and y stay those of the camera. The
    // body moves the model before drawing it, so it is first seen at 40500 and not at 42000.
    s.position->vz = k_spin_far;
    *s.fade = 1;
    // The wait for the coming phase is set before the body runs, because the body ends in
    // wmap_script_wait. With the order reversed, that call would work on the previous wait.
    wmap_script_next(k_sequence[n], s.first_frames);
    spinning_body(n, true);
}

// Changes phase and draws in the same frame, so there is no gap between the last rising frame and
// the first falling one.
void spinning_fade(int n) {
    wmap_script_next(k_sequence[n], k_spin_fade_frames);
    spinning_body(n, false);
}

// Sequence 7: pack 1's model rushes from depth 45000 towards the camera, to 8000 at the nearest,
// fading from 128 by 6.
constexpr std::int32_t k_rush_far = 45000, k_rush_near = 8000, k_rush_step = 2000, k_rush_fall = 6;
// Shared by sequences 6 and 7, so a change alters the length of both flashes.
constexpr std::int32_t k_flash_frames = 40;

// One frame of the rush. Position and rotation are set even after the fade has run out; only the
// drawing stops.
void rush_body(void) {
    VECTOR& position = g_wmap_effect_model_b_position;
    // From 45000, eighteen steps of 2000 reach 9000; the nineteenth would give 7000 and is held at
    // 8000.
    position.vz = position.vz - k_rush_step > k_rush_near ? position.vz - k_rush_step : k_rush_near;
    wmap_set_camera_model_transform(&position, &g_wmap_effect_model_b_rotation);
    if (g_wmap_effect_fade_d != 0) {
        // The fade is lowered whether or not the pack is there, so with a null pack the error is
        // reported only in frames where the model would have been drawn, and the sequence still
        // ends on time.
        if (g_wmap_effect_model_pack_1 != nullptr) {
            wmap_draw_model_default(g_wmap_effect_model_pack_1, 0, 12, 53, 30720, 1, g_wmap_effect_fade_d);
        } else {
            wmap_report_error();
        }
        // 128 is not a multiple of 6: after 21 steps 2 is left. The test for 0 above therefore
        // needs this helper to stop at 0 and not go below it. The model is gone after 22 draws,
        // well inside the 40 frames.
        wmap_effect_lower_fade(g_wmap_effect_fade_d, k_rush_fall);
    }
    wmap_script_wait(k_sequence[7]);
}

// Sequence 6: the base model flashes under model c's rotation, fading from 128 by 5; the rotation
// stays loaded for the steps after it.
constexpr std::int32_t k_base_flash_fall = 5;

void base_flash_body(void) {
    // Outside the fade test on purpose of the rule above: the rotation must be loaded in each
    // frame of the sequence, also in those where nothing is drawn.
    wmap_set_map_rotation(&g_wmap_effect_model_c_rotation);
    if (g_wmap_effect_fade_c != 0) {
        wmap_draw_model_default(g_wmap_load_buffer, 0, 4, 53, 30720, 1, g_wmap_effect_fade_c);
        // After 25 steps of 5 from 128 there is 3 left, so the twenty-sixth ends the flash and the
        // remaining frames only set the rotation.
        wmap_effect_lower_fade(g_wmap_effect_fade_c, k_base_flash_fall);
    }
    wmap_script_wait(k_sequence[6]);
}

// Sequence 2: a fountain of 24 sparks (actors and slots 104 to 127, motions 100 to 123) at the
// spark shade, which fades by 8 once the fountain stops.
constexpr std::int32_t k_sparks = 24, k_spark_actor = 104, k_spark_motion = 100, k_spark_fall = 8;
// The fifth number is the first motion. Motion and actor numbers differ by 4, so spark k uses
// actor 104 + k and motion 100 + k.
constexpr WmapParticleSettings k_spark_settings{20, 2, 2, 1500, k_spark_motion, 19, 0, 1000};

// Passes the first actor and the first animation slot with a count, so both arrays must reach
// index 127. g_wmap_effect_wave_phase serves as the spark shade here, despite its name, and is
// given twice.
void fountain_update(void) {
    wmap_update_default_particles_from_settings(&g_wmap_sprite_actors[k_spark_actor],
                                                &g_wmap_actor_animations[k_spark_actor], k_sparks,
                                                g_wmap_effect_wave_phase, g_wmap_effect_wave_phase, 0);
}

// Used by both fading steps. The sparks are updated before the shade drops, and once it is 0 they
// are no longer updated while the wait runs on.
void fountain_fading_body(void) {
    if (g_wmap_effect_wave_phase != 0) {
        fountain_update();
        wmap_effect_lower_fade(g_wmap_effect_wave_phase, k_spark_fall);
    }
    wmap_script_wait(k_sequence[2]);
}

// Sequence 10: a burst of 40 particles (actors and slots 204 to 243, motions 200 to 239) placed at
// once at random angles, rising and falling, then fading by 8.
constexpr std::int32_t k_burst = 40, k_burst_actor = 204, k_burst_motion = 200, k_burst_fall = 8;
// Motions start at 200 and actors at 204, clear of the fountain's 100 to 123 and 104 to 127, so
// neither particle set can touch the other's entries.
constexpr WmapParticleSettings k_burst_settings{60, 2, -1, 8000, k_burst_motion, 19, 1, 200};
constexpr std::int32_t k_burst_radius = 200, k_burst_lifetime = 60;
constexpr std::int16_t k_burst_z = 50;

// peak is passed straight on to the particle update: 0 while the burst runs, 1 while it fades.
void burst_update(std::int32_t peak) {
    wmap_update_particles_from_settings(&g_wmap_sprite_actors[k_burst_actor], &g_wmap_actor_animations[k_burst_actor],
                                        k_burst, peak, g_wmap_aux_effect_fade_c, 8, 1);
}

void burst_fading_body(void) {
    if (g_wmap_aux_effect_fade_c != 0) {
        burst_update(1);
        wmap_effect_lower_fade(g_wmap_aux_effect_fade_c, k_burst_fall);
    }
    wmap_script_wait(k_sequence[10]);
}

}  // namespace

// The top script, the timeline and sequence 10 go through wmap_run_script; the other sequences use
// the immediate form, which gives them their first step without a frame's delay.
std::int32_t wmap_land_effect_32_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_32_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_32_run_sequence_1(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[1], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_2(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[2], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_3(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[3], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_4(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[4], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_5(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[5], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_6(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[6], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_7(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[7], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_8(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[8], reset);
}
std::int32_t wmap_land_effect_32_run_sequence_9(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[9], reset);
}
// The exception among the sequences: it uses the plain runner, so it does not take its first step
// in the starting frame.
std::int32_t wmap_land_effect_32_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }

void wmap_land_effect_32_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_32_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Polled until the top script is idle, then calls the next step directly, so the timeline starts
// in the same frame and not one later.
void wmap_land_effect_32_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_32_step_03();
}
void wmap_land_effect_32_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_32_run_timeline, true); }
// Same pattern at the end: the top script ends only after what the timeline started has gone idle.
void wmap_land_effect_32_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_32_end();
}
void wmap_land_effect_32_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_32_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Sets up the scene and starts the two sprites and the rush together. The first cue follows after
// a wait of 8.
void wmap_land_effect_32_timeline_step_01(void) {
    g_wmap_event_active = 1;
    wmap_start_map_tint(k_tint);
    wmap_play_sound(k_sound, k_pan_centre);
    wmap_start_sequence(wmap_land_effect_32_run_sequence_1);
    g_wmap_placement_overlay_hidden = 1;
    wmap_start_sequence(wmap_land_effect_32_run_sequence_8);
    wmap_start_sequence(wmap_land_effect_32_run_sequence_7);
    wmap_script_next(k_timeline, 8);
}
void wmap_land_effect_32_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_32_timeline_step_03(void) { cue(3); }
void wmap_land_effect_32_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_32_timeline_step_05(void) { cue(5); }
void wmap_land_effect_32_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_32_timeline_step_07(void) { cue(7); }
void wmap_land_effect_32_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_32_timeline_step_09(void) { cue(9); }
void wmap_land_effect_32_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_32_timeline_step_11(void) { cue(11); }
void wmap_land_effect_32_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_32_timeline_step_13(void) { cue(13); }
void wmap_land_effect_32_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
// Reached after the last wait of 131, which is longer than the 90 + 16 = 106 frames of the burst,
// so the burst is over before the land is finished.
void wmap_land_effect_32_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

// Sequence 1: fades in over 16 frames, holds 8, fades out over 16.
void wmap_land_effect_32_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_32_sequence_1_step_01(void) { wmap_effect_sprite_setup(k_sequence[1], k_fading_sprite, 16); }
void wmap_land_effect_32_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_fading_sprite); }
// The sprite has already reached its limit of 129, so the same body that faded it in now only
// holds it for 8 frames.
void wmap_land_effect_32_sequence_1_step_03(void) {
    wmap_script_next(k_sequence[1], 8);
    wmap_effect_sprite_body(k_sequence[1], k_fading_sprite);
}
void wmap_land_effect_32_sequence_1_step_04(void) { wmap_effect_sprite_body(k_sequence[1], k_fading_sprite); }
void wmap_land_effect_32_sequence_1_step_05(void) {
    wmap_effect_sprite_fade(k_sequence[1], k_fading_sprite, 1, wmap_keep_shade_step, 16);
}
void wmap_land_effect_32_sequence_1_step_06(void) { wmap_effect_sprite_body(k_sequence[1], k_fading_sprite); }
void wmap_land_effect_32_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_32_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// Fills the particle globals first, then frees the motions, and only then makes the first update,
// which reads them. g_wmap_particle_intensity receives the number of sparks.
void wmap_land_effect_32_sequence_2_step_01(void) {
    g_wmap_particle_intensity = k_sparks;
    // Odd on purpose of no rule but easy to trace: fifteen steps of 8 leave 7 and the sixteenth
    // ends at 0, which fits the 16 fading frames of step 3.
    g_wmap_effect_wave_phase = 127;
    g_wmap_particle_velocity_min = 1;
    g_wmap_particle_velocity_range = 10;
    wmap_effect_set_particle_settings(k_spark_settings);
    wmap_effect_free_motions(k_spark_motion, k_sparks);
    wmap_effect_set_banks(k_spark_actor, k_sparks, 0);
    wmap_script_next(k_sequence[2], 40);
    wmap_land_effect_32_sequence_2_step_02();
}
void wmap_land_effect_32_sequence_2_step_02(void) {
    fountain_update();
    wmap_script_wait(k_sequence[2]);
}
// Switches from the steady update to the fading one; the 16 here must cover the steps needed to
// bring the shade from 127 to 0.
void wmap_land_effect_32_sequence_2_step_03(void) {
    wmap_script_next(k_sequence[2], 16);
    fountain_fading_body();
}
void wmap_land_effect_32_sequence_2_step_04(void) { fountain_fading_body(); }
void wmap_land_effect_32_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_32_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_32_sequence_3_step_01(void) { spinning_setup(3); }
void wmap_land_effect_32_sequence_3_step_02(void) { spinning_body(3, true); }
void wmap_land_effect_32_sequence_3_step_03(void) { spinning_fade(3); }
void wmap_land_effect_32_sequence_3_step_04(void) { spinning_body(3, false); }
void wmap_land_effect_32_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_32_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_32_sequence_4_step_01(void) { spinning_setup(4); }
void wmap_land_effect_32_sequence_4_step_02(void) { spinning_body(4, true); }
void wmap_land_effect_32_sequence_4_step_03(void) { spinning_fade(4); }
void wmap_land_effect_32_sequence_4_step_04(void) { spinning_body(4, false); }
void wmap_land_effect_32_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_32_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_32_sequence_5_step_01(void) { spinning_setup(5); }
void wmap_land_effect_32_sequence_5_step_02(void) { spinning_body(5, true); }
void wmap_land_effect_32_sequence_5_step_03(void) { spinning_fade(5); }
void wmap_land_effect_32_sequence_5_step_04(void) { spinning_body(5, false); }
void wmap_land_effect_32_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_32_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// The rotation and fade are set before the first draw, as base_flash_body reads both at once.
void wmap_land_effect_32_sequence_6_step_01(void) {
    wmap_effect_model_fade_setup(g_wmap_effect_model_c_rotation, g_wmap_effect_fade_c);
    wmap_script_next(k_sequence[6], k_flash_frames);
    base_flash_body();
}
void wmap_land_effect_32_sequence_6_step_02(void) { base_flash_body(); }
void wmap_land_effect_32_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_32_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_32_sequence_7_step_01(void) {
    g_wmap_effect_model_b_position = g_wmap_camera_translation;
    // Must come after the copy above, which would otherwise replace the far depth with the
    // camera's own. The first draw is then at 43000.
    g_wmap_effect_model_b_position.vz = k_rush_far;
    wmap_effect_model_fade_setup(g_wmap_effect_model_b_rotation, g_wmap_effect_fade_d);
    wmap_script_next(k_sequence[7], k_flash_frames);
    rush_body();
}
void wmap_land_effect_32_sequence_7_step_02(void) { rush_body(); }
void wmap_land_effect_32_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_32_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// The 77 frames nearly fill the 8 + 4 + 4 + 15 + 48 = 79 frames of waiting before sequence 9
// starts, so the third sprite takes over about when this one ends.
void wmap_land_effect_32_sequence_8_step_01(void) { wmap_effect_sprite_setup(k_sequence[8], k_second_sprite, 77); }
void wmap_land_effect_32_sequence_8_step_02(void) { wmap_effect_sprite_body(k_sequence[8], k_second_sprite); }
void wmap_land_effect_32_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_32_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
// The 200 frames cover the 66 + 131 = 197 frames of waiting that are left in the timeline.
void wmap_land_effect_32_sequence_9_step_01(void) { wmap_effect_sprite_setup(k_sequence[9], k_third_sprite, 200); }
void wmap_land_effect_32_sequence_9_step_02(void) { wmap_effect_sprite_body(k_sequence[9], k_third_sprite); }
void wmap_land_effect_32_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_32_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// Sets the shared particle globals, starts the 40 actors and then fills their motions, all before
// the first update at the end. Unlike the fountain, which only frees its motions, the burst gives
// each one its starting values here.
void wmap_land_effect_32_sequence_10_step_01(void) {
    g_wmap_particle_intensity = k_burst;
    g_wmap_aux_effect_fade_c = 256;
    g_wmap_particle_velocity_min = 48;
    g_wmap_particle_velocity_range = 10;
    wmap_effect_set_particle_settings(k_burst_settings);
    g_wmap_particle_arc_apex_lifetime = 54;
    g_wmap_particle_arc_peak = 1;
    g_wmap_particle_arc_divisor = 30;
    g_wmap_particle_arc_base = 1;
    g_wmap_particle_fall_range = 3;
    wmap_effect_set_banks(k_burst_actor, k_burst, 0);
    // The actors are started after their banks are set, one for each motion of the next loop:
    // actor 204 + k goes with motion 200 + k.
    for (std::int32_t k = 0; k < k_burst; ++k) {
        wmap_effect_start_sprite({static_cast<std::int16_t>(k_burst_actor + k), 0, 1, 128, 128, 0, 0, 0});
    }
    for (std::int32_t k = 0; k < k_burst; ++k) {
        WmapMotion& m = wmap_motion(k_burst_motion + k);
        m.state = 1;
        // The mask keeps the low 12 bits, so the angle is from 0 to 4095, one full turn, and fits
        // in 16 bits. A random value of 5000 becomes 904.
        m.angle = static_cast<std::int16_t>(sov_native_rand() & 0xFFF);
        m.velocity = 0;
        m.radius = k_burst_radius;
        // The lifetime of 60 is shorter than the 90 frames of the main phase, and it equals the
        // first number of k_burst_settings.
        m.lifetime = k_burst_lifetime;
        m.z = k_burst_z;
    }
    wmap_script_next(k_sequence[10], 90);
    wmap_land_effect_32_sequence_10_step_02();
}
void wmap_land_effect_32_sequence_10_step_02(void) {
    burst_update(0);
    wmap_script_wait(k_sequence[10]);
}
// Sets the fading phase and lowers the fade in the same frame, after the update has used the old
// value: the first fading update still sees 256.
void wmap_land_effect_32_sequence_10_step_03(void) {
    wmap_script_next(k_sequence[10], 16);
    burst_fading_body();
}
void wmap_land_effect_32_sequence_10_step_04(void) { burst_fading_body(); }
void wmap_land_effect_32_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }
