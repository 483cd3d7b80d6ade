// Land effect 18: a timeline of 372 frames; flash, twin, flickering, rushing and glow models, a
// spark pool, two sprites at the focused land, two particle bursts and a camera offset reset. Most
// sequences start at once, drawing their first frame inside the timeline step that starts them;
// the top script ends as soon as the timeline has started.
#include "overlays/wmap/effects/wmap_land_effect_18.h"

#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// The top script launches the timeline, whose cues start eleven sequences. Most sequences share
// one pattern: an odd step sets up a phase, sets its timer and runs the body once, and the even
// step after it repeats the body until the timer runs out. Their state is in globals, and some are
// shared: the particle intensity serves sequences 5, 9 and 10, which stay out of each other's way
// by their places in the timeline.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_18);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_18_timeline);
// Index 0 is left empty so that a sequence's number is its index.
const WmapScript k_sequence[12] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_18_sequence_11)};

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_hide_mesh | wmap_cue_backdrop | wmap_cue_tint, 0x262726, 8, 0, {}, 8},
    {wmap_cue_sound | wmap_cue_hide_overlay,
     0,
     0,
     18,
     {wmap_land_effect_18_run_sequence_11, wmap_land_effect_18_run_sequence_6},
     7},
    {0, 0, 0, 0, {wmap_land_effect_18_run_sequence_5}, 52},
    {0, 0, 0, 0, {wmap_land_effect_18_run_sequence_2}, 58},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_18_run_sequence_3, wmap_land_effect_18_run_sequence_1, wmap_land_effect_18_run_sequence_10},
     16},
    {0, 0, 0, 0, {wmap_land_effect_18_run_sequence_4, wmap_land_effect_18_run_sequence_8}, 24},
    {0, 0, 0, 0, {wmap_land_effect_18_run_sequence_7}, 2},
    {wmap_cue_tint, 0x808080, 0, 0, {}, 84},
    {wmap_cue_show_mesh | wmap_cue_backdrop, 0, 16, 0, {}, 40},
    {0, 0, 0, 0, {wmap_land_effect_18_run_sequence_9}, 70},
};

// Valid for the odd entries 1 to 19, which map to rows 0 to 9: entry 9 takes k_cues[4]. A cue that
// lists several sequences starts them in that order.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The models: a of pack 2 (sequence 1), the twins of pack 1 (sequence 2), and c, b and d of the
// packs 0x4000, 0x5000 and 0x6000 bytes into pack 2 (sequences 3, 4 and 11), drawn with their
// own pages and palettes.
constexpr WmapEffectModel k_model_a{&g_wmap_effect_model_pack_2, 36, 183, 0x7A40, 1};
constexpr WmapEffectModel k_twins{&g_wmap_effect_model_pack_1, 4, 183, 0x7A80, 0};
constexpr WmapEffectModel k_model_c{&g_wmap_effect_model_pack_2, 4, -1, -1, 1, 0x4000};
constexpr WmapEffectModel k_model_b{&g_wmap_effect_model_pack_2, 4, -1, -1, 1, 0x5000};
constexpr WmapEffectModel k_model_d{&g_wmap_effect_model_pack_2, 4, -1, -1, 1, 0x6000};
// Passed where a fade value otherwise goes. A fade that is counted down and drawn must therefore
// stop before -1, or the model would jump back to its own full colours.
constexpr std::int32_t k_own_colours = -1;

// Sequence 1: model a turns once in its own colours, then fades from 128 by 2 a frame.
void flash_a_first_body(void) {
    wmap_effect_draw_camera_model(&g_wmap_camera_translation, &g_wmap_effect_model_a_rotation, k_model_a,
                                  k_own_colours);
    // The angle is a short with 4096 units to a turn, so 320 is about 28 degrees. The sum is an
    // int and is cast back.
    g_wmap_effect_model_a_rotation.vz = static_cast<short>(g_wmap_effect_model_a_rotation.vz + 320);
    wmap_script_wait(k_sequence[1]);
}
void flash_a_fading_body(void) {
    // The wave phase variable serves as model a's fade here. It is drawn first and lowered
    // afterwards, so the frames show 128, 126 and so on down to 2, and at 0 the model is skipped.
    if (g_wmap_effect_wave_phase != 0) {
        wmap_effect_draw_camera_model(&g_wmap_camera_translation, &g_wmap_effect_model_a_rotation, k_model_a,
                                      g_wmap_effect_wave_phase);
        wmap_effect_lower_fade(g_wmap_effect_wave_phase, 2);
        g_wmap_effect_model_a_rotation.vz = static_cast<short>(g_wmap_effect_model_a_rotation.vz + 300);
    }
    wmap_script_wait(k_sequence[1]);
}

// Sequence 2: models e and f of pack 1, the same model index each, turning at 32 and 16 a frame.
constexpr std::int32_t k_last_twin_model = 7;
// Both twins share one fade and one model index and differ in their rotation, which the draw call
// advances by the last argument. The matrix is pushed and popped around them so that the caller's
// transform is unchanged afterwards.
void twins_draw(std::int32_t model) {
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_e_rotation, k_twins, model,
                                   g_wmap_effect_fade_f, 32);
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_f_rotation, k_twins, model,
                                   g_wmap_effect_fade_f, 16);
    PopMatrix();
}
void twins_rising_body(void) {
    twins_draw(0);
    // Raised after drawing, so the first frame draws at 0. Sixty frames by 2 give 120, which stays
    // under the limit of 128.
    wmap_effect_raise_fade(g_wmap_effect_fade_f, 2, 128);
    wmap_script_wait(k_sequence[2]);
}
void twins_stepping_body(void) {
    // Stepped before drawing: the phase shows models 1 to 7 in its first seven frames and stays on
    // 7 for the other two.
    if (g_wmap_effect_model_frame < k_last_twin_model) ++g_wmap_effect_model_frame;
    // The test keeps the fade at 1 or more: 5 becomes 1, and 4 is left as it is. From 120, the
    // nine frames of this phase bring it to 84.
    if (g_wmap_effect_fade_f >= 5) g_wmap_effect_fade_f -= 4;
    twins_draw(g_wmap_effect_model_frame);
    wmap_script_wait(k_sequence[2]);
}
void twins_holding_body(bool fading) {
    twins_draw(k_last_twin_model);
    // From 84 the fade needs 42 of the phase's 64 frames to reach 0.
    if (fading) wmap_effect_lower_fade(g_wmap_effect_fade_f, 2);
    wmap_script_wait(k_sequence[2]);
}

// Sequence 3: model c jumps through three depths, then flickers between two, lastly fading by 1 a
// frame with no floor.
constexpr std::int32_t k_depths[3] = {8000, 18000, 10000};
// The depth follows the global frame count, not the sequence's own, so which of the two comes
// first depends on when the sequence starts.
void flicker(void) { g_wmap_effect_model_c_position.vz = (g_wmap_frame_count & 1) != 0 ? 28000 : 18000; }
void model_c_draw(std::int32_t colour_scale) {
    wmap_effect_draw_camera_model(&g_wmap_effect_model_c_position, &g_wmap_effect_model_c_rotation, k_model_c,
                                  colour_scale);
}
void model_c_jumping_body(void) {
    // The stage is both index and stop: the first three frames use 8000, 18000 and 10000, then
    // stage 3 ends the reading and the fourth frame stays at 10000.
    if (g_wmap_land_effect_18_depth_stage <= 2) {
        g_wmap_effect_model_c_position.vz = k_depths[g_wmap_land_effect_18_depth_stage];
        ++g_wmap_land_effect_18_depth_stage;
    }
    model_c_draw(k_own_colours);
    wmap_script_wait(k_sequence[3]);
}
void model_c_flickering_body(void) {
    flicker();
    model_c_draw(k_own_colours);
    wmap_script_wait(k_sequence[3]);
}
void model_c_fading_body(void) {
    flicker();
    model_c_draw(g_wmap_land_effect_18_flash_2_fade);
    // Exactly 128 frames are run from a fade of 128, so the last one draws at 1 and leaves 0. The
    // start value and the timer must change together, because a longer run would pass -1, which is
    // k_own_colours.
    --g_wmap_land_effect_18_flash_2_fade;
    wmap_script_wait(k_sequence[3]);
}

// Sequence 4: model b rushes toward the viewer by 2400 a frame and restarts at the camera's depth,
// flashing at flash fade a each time; the flash fades by 9 a frame.
void model_b_rush(void) {
    VECTOR& position = g_wmap_effect_model_b_position;
    position.vz -= 2400;
    // Tested before drawing, so a step that gets too near is replaced by the restart depth. From
    // 10000 the depths go 7600, 5200, 2800, and the next, 400, starts the run again.
    if (position.vz < 1000) {
        position.vz = g_wmap_camera_translation.vz;
        // Fade a holds the strength of the next flash and fade b the flash now showing; only b is
        // used for drawing.
        g_wmap_effect_flash_fade_b = g_wmap_effect_flash_fade_a;
    }
    if (g_wmap_effect_flash_fade_b != 0) {
        wmap_effect_draw_camera_model(&position, &g_wmap_effect_model_b_rotation, k_model_b,
                                      g_wmap_effect_flash_fade_b);
    }
    // A flash of 128 is down to 2 after 14 frames and gone with the 15th; the model then moves on
    // unseen until its next restart.
    wmap_effect_lower_fade(g_wmap_effect_flash_fade_b, 9);
}
void model_b_body(bool dimming) {
    model_b_rush();
    // Comes after the rush, so a restart in this frame still flashes at the old strength. Over the
    // 32 dimming frames the strength goes from 128 to 96.
    if (dimming) wmap_effect_lower_fade(g_wmap_effect_flash_fade_a, 1);
    wmap_script_wait(k_sequence[4]);
}

// Sequence 5: the spark pool, its cap rising by 1 every other frame, then its shade falling by 1 a
// frame and its cap by 1 every fourth.
constexpr std::int32_t k_sparks = 30, k_first_spark_actor = 6, k_spark_bank = 1;
void sparks_rising_body(void) {
    // Any 12 frames in a row hold six odd frame counts, so the rising phase takes the cap from 0
    // to 6.
    if ((g_wmap_frame_count & 1) != 0) ++g_wmap_particle_intensity;
    wmap_land_effect_18_update_sparks();
    wmap_script_wait(k_sequence[5]);
}
void sparks_fading_body(void) {
    wmap_effect_lower_fade(g_wmap_particle_shade, 1);
    // One frame in four: the cap of 6 is used up within 24 of the 64 fading frames. The shade only
    // gets from 128 to 64 in that time, so it is the cap that ends the supply.
    if ((g_wmap_frame_count & 3) == 0) wmap_effect_lower_fade(g_wmap_particle_intensity, 1);
    wmap_land_effect_18_update_sparks();
    wmap_script_wait(k_sequence[5]);
}

// Sequences 6 and 7: sprites at the focused land, the first at the point its set-up projects, the
// second at the point projected each frame.
constexpr WmapEffectSprite k_sprite_6{4, 0, 0, 128, 128, wmap_keep_shade_step, 8, 46};
constexpr WmapEffectSprite k_sprite_7{5, 0, 1, 128, 128, wmap_keep_shade_step, 8, 46};
// Projects the focus point anew on each call, so the sprite stays on the land when the view moves.
void following_sprite_body(void) { wmap_effect_sprite_body_at(k_sequence[7], k_sprite_7, wmap_effect_focus_point()); }

// Sequences 9 and 10: bursts through the shared particle settings, drawn while their fade, falling
// by 4 a frame from 127, is positive.
struct SettingsBurst {
    // Points at the global that holds this burst's fade. The table is constant, but the fade
    // behind the pointer changes every frame, and the two bursts use different ones.
    std::int32_t* fade;
    std::int32_t intensity, velocity_min, velocity_range;
    WmapParticleSettings settings;
    std::int32_t first_actor, count, frames;
};
// Sequence 9, then 10. Their actors are 104 to 119 and 204 to 243.
const SettingsBurst k_bursts[2] = {
    {&g_wmap_effect_fade_b, 16, 3, 1, {56, 0, 1, 5000, 60, 17, 1, 0}, 104, 16, 32},
    {&g_wmap_effect_fade_d, 40, 6, 2, {32, 2, 1, 5000, 120, 17, 2, 0}, 204, 40, 48},
};
constexpr std::int32_t k_burst_fade = 127, k_burst_bank = 1;

void burst_body(int n) {
    const SettingsBurst& b = k_bursts[n - 9];
    // The fade goes 127, 123 and on to 3, then to -1, so it never equals 0 and the test has to be
    // for greater than 0. That gives 32 drawn frames: all of sequence 9, and the first 32 of the
    // 48 in sequence 10.
    if (*b.fade > 0) {
        // Actors and animations are taken from the same index, so each sprite keeps its own
        // animation.
        wmap_update_default_particles_from_settings(&g_wmap_sprite_actors[b.first_actor],
                                                    &g_wmap_actor_animations[b.first_actor], b.count, 0, *b.fade, 3);
    }
    *b.fade -= 4;
    wmap_script_wait(k_sequence[n]);
}
void burst_setup(int n) {
    const SettingsBurst& b = k_bursts[n - 9];
    // The settings, velocities and intensity are shared globals written once per burst and relied
    // on by the later frames. Two bursts at once would overwrite each other; sequence 10 starts at
    // frame 129 and lasts 48, and sequence 9 starts at frame 300.
    wmap_effect_set_particle_settings(b.settings);
    g_wmap_particle_velocity_min = b.velocity_min;
    g_wmap_particle_velocity_range = b.velocity_range;
    g_wmap_particle_intensity = b.intensity;
    *b.fade = k_burst_fade;
    // Frees the motion slots before the first update, so that no particle of an earlier effect is
    // carried into the burst.
    wmap_effect_free_motions(b.settings.first_motion, b.count);
    wmap_effect_set_banks(b.first_actor, b.count, k_burst_bank);
    wmap_script_next(k_sequence[n], b.frames);
    burst_body(n);
}

// Sequence 11: model d glows up by 10 a frame to 255 and down again.
void glow_body(bool rising) {
    // The fade starts at 0, so the first frame of the sequence draws nothing.
    if (g_wmap_effect_fade_e != 0) {
        wmap_effect_draw_camera_model(&g_wmap_effect_model_d_position, &g_wmap_effect_model_d_rotation, k_model_d,
                                      g_wmap_effect_fade_e);
    }
    if (rising) {
        // The rising phase lasts 12 frames, which brings the fade to 120; the limit of 255 would
        // matter only with a longer timer. Falling back takes 12 of the next 40 frames, and the
        // others draw nothing.
        wmap_effect_raise_fade(g_wmap_effect_fade_e, 10, 255);
    } else {
        wmap_effect_lower_fade(g_wmap_effect_fade_e, 10);
    }
    wmap_script_wait(k_sequence[11]);
}

}  // namespace

std::int32_t wmap_land_effect_18_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_18_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// The immediate runner plays the first step within the call, so this sequence's first frame
// belongs to the cue's own frame. Sequences 2 and 7 use the plain runner instead.
std::int32_t wmap_land_effect_18_run_sequence_1(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[1], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_18_run_sequence_3(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[3], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_4(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[4], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_5(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[5], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_6(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[6], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_18_run_sequence_8(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[8], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_9(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[9], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_10(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[10], reset);
}
std::int32_t wmap_land_effect_18_run_sequence_11(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[11], reset);
}

void wmap_land_effect_18_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_18_step_01(void) { wmap_effect_start_focus(k_top, true); }
void wmap_land_effect_18_wait_idle_02(void) {
    // Goes straight on into step 03, which starts the timeline and tests for idle again, all in
    // one frame.
    if (wmap_script_idle(k_top)) wmap_land_effect_18_step_03();
}
// Nothing sets the busy flag again, so the top script normally goes on past its end at once.
void wmap_land_effect_18_step_03(void) {
    wmap_effect_start_timeline(k_top, wmap_land_effect_18_run_timeline, false);
    wmap_land_effect_18_wait_idle_04();
}
void wmap_land_effect_18_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_18_end();
}
void wmap_land_effect_18_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_18_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_18_timeline_step_01(void) { cue(1); }
void wmap_land_effect_18_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_03(void) { cue(3); }
void wmap_land_effect_18_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_05(void) { cue(5); }
void wmap_land_effect_18_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_07(void) { cue(7); }
void wmap_land_effect_18_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
// Starts sequences 3, 1 and 10 at frame 129. By then the sparks of sequence 5, started at frame 17
// for 12 + 64 frames, are over, so sequence 10 is free to write the particle intensity.
void wmap_land_effect_18_timeline_step_09(void) { cue(9); }
void wmap_land_effect_18_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_11(void) { cue(11); }
void wmap_land_effect_18_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_13(void) { cue(13); }
void wmap_land_effect_18_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_15(void) { cue(15); }
void wmap_land_effect_18_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_17(void) { cue(17); }
void wmap_land_effect_18_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_18_timeline_step_19(void) { cue(19); }
void wmap_land_effect_18_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// The ten waits add up to 361 frames; the ten cue steps and this one make the 372.
void wmap_land_effect_18_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_18_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_18_sequence_1_step_01(void) {
    g_wmap_effect_wave_phase = 128;
    g_wmap_effect_model_a_rotation = g_wmap_zero_rotation;
    // A timer of 1 is used up by the body call that follows, so the model is seen for one frame
    // before the fade begins.
    wmap_script_next(k_sequence[1], 1);
    flash_a_first_body();
}
void wmap_land_effect_18_sequence_1_step_02(void) { flash_a_first_body(); }
void wmap_land_effect_18_sequence_1_step_03(void) {
    // 64 frames by 2 use up the 128 set in step 01.
    wmap_script_next(k_sequence[1], 64);
    flash_a_fading_body();
}
void wmap_land_effect_18_sequence_1_step_04(void) { flash_a_fading_body(); }
void wmap_land_effect_18_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_18_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_18_sequence_2_step_01(void) {
    // The fade and the model number carry on through all four phases, so they are set here and in
    // no later step.
    g_wmap_effect_fade_f = 0;
    g_wmap_effect_model_frame = 0;
    g_wmap_effect_model_e_rotation = SVECTOR{};
    g_wmap_effect_model_f_rotation = SVECTOR{};
    wmap_script_next(k_sequence[2], 60);
    twins_rising_body();
}
void wmap_land_effect_18_sequence_2_step_02(void) { twins_rising_body(); }
void wmap_land_effect_18_sequence_2_step_03(void) {
    wmap_script_next(k_sequence[2], 9);
    twins_stepping_body();
}
void wmap_land_effect_18_sequence_2_step_04(void) { twins_stepping_body(); }
void wmap_land_effect_18_sequence_2_step_05(void) {
    wmap_script_next(k_sequence[2], 48);
    twins_holding_body(false);
}
void wmap_land_effect_18_sequence_2_step_06(void) { twins_holding_body(false); }
void wmap_land_effect_18_sequence_2_step_07(void) {
    wmap_script_next(k_sequence[2], 64);
    twins_holding_body(true);
}
void wmap_land_effect_18_sequence_2_step_08(void) { twins_holding_body(true); }
void wmap_land_effect_18_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_18_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_18_sequence_3_step_01(void) {
    g_wmap_effect_model_c_rotation = g_wmap_zero_rotation;
    // Copies the camera's translation for x and y; the depth is replaced by the first body call
    // below.
    g_wmap_effect_model_c_position = g_wmap_camera_translation;
    g_wmap_land_effect_18_depth_stage = 0;
    g_wmap_land_effect_18_flash_2_fade = 128;
    wmap_script_next(k_sequence[3], 4);
    model_c_jumping_body();
}
void wmap_land_effect_18_sequence_3_step_02(void) { model_c_jumping_body(); }
void wmap_land_effect_18_sequence_3_step_03(void) {
    wmap_script_next(k_sequence[3], 32);
    model_c_flickering_body();
}
void wmap_land_effect_18_sequence_3_step_04(void) { model_c_flickering_body(); }
void wmap_land_effect_18_sequence_3_step_05(void) {
    wmap_script_next(k_sequence[3], 128);
    model_c_fading_body();
}
void wmap_land_effect_18_sequence_3_step_06(void) { model_c_fading_body(); }
void wmap_land_effect_18_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_18_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// The flash fade b is left as it is: until the model first restarts it draws with what it held.
void wmap_land_effect_18_sequence_4_step_01(void) {
    g_wmap_effect_model_b_rotation = g_wmap_zero_rotation;
    // The rush starts from the camera's depth, the same depth each restart returns to.
    g_wmap_effect_model_b_position = g_wmap_camera_translation;
    g_wmap_effect_flash_fade_a = 128;
    wmap_script_next(k_sequence[4], 1);
    model_b_body(false);
}
void wmap_land_effect_18_sequence_4_step_02(void) { model_b_body(false); }
void wmap_land_effect_18_sequence_4_step_03(void) {
    wmap_script_next(k_sequence[4], 32);
    model_b_body(true);
}
void wmap_land_effect_18_sequence_4_step_04(void) { model_b_body(true); }
void wmap_land_effect_18_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_18_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_18_sequence_5_step_01(void) {
    // The cap starts at 0 and grows with the body calls, so the sparks build up gradually.
    g_wmap_particle_intensity = 0;
    g_wmap_particle_shade = 128;
    // Clears the motions and sets the banks before the first update, which follows in this same
    // step.
    wmap_effect_free_motions(0, k_sparks);
    wmap_effect_set_banks(k_first_spark_actor, k_sparks, k_spark_bank);
    wmap_script_next(k_sequence[5], 12);
    sparks_rising_body();
}
void wmap_land_effect_18_sequence_5_step_02(void) { sparks_rising_body(); }
void wmap_land_effect_18_sequence_5_step_03(void) {
    wmap_script_next(k_sequence[5], 64);
    sparks_fading_body();
}
void wmap_land_effect_18_sequence_5_step_04(void) { sparks_fading_body(); }
void wmap_land_effect_18_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_18_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_18_sequence_6_step_01(void) {
    // Stored once, before the set-up that uses it. The later steps do not project again, so this
    // sprite stays at its first screen point, unlike the one of sequence 7.
    g_wmap_focus_screen_position = wmap_effect_focus_point();
    wmap_effect_sprite_setup(k_sequence[6], k_sprite_6, 64);
}
void wmap_land_effect_18_sequence_6_step_02(void) { wmap_effect_sprite_body(k_sequence[6], k_sprite_6); }
void wmap_land_effect_18_sequence_6_step_03(void) { wmap_effect_sprite_fade(k_sequence[6], k_sprite_6, 0, 2, 93); }
void wmap_land_effect_18_sequence_6_step_04(void) { wmap_effect_sprite_body(k_sequence[6], k_sprite_6); }
void wmap_land_effect_18_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_18_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_18_sequence_7_step_01(void) {
    wmap_effect_start_sprite(k_sprite_7);
    // Entry 13 is at frame 171 and the finish at frame 371, so 199 frames keep the sprite up for
    // the rest of the timeline.
    wmap_script_next(k_sequence[7], 199);
    following_sprite_body();
}
void wmap_land_effect_18_sequence_7_step_02(void) { following_sprite_body(); }
void wmap_land_effect_18_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_18_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
// This sequence draws nothing and only measures time. Its set-up steps do not wait themselves, so
// each phase takes its timer plus one frame: 61 + 128 = 189 frames before step 05.
void wmap_land_effect_18_sequence_8_step_01(void) { wmap_script_next(k_sequence[8], 60); }
void wmap_land_effect_18_sequence_8_step_02(void) { wmap_script_wait(k_sequence[8]); }
void wmap_land_effect_18_sequence_8_step_03(void) { wmap_script_next(k_sequence[8], 127); }
void wmap_land_effect_18_sequence_8_step_04(void) { wmap_script_wait(k_sequence[8]); }
void wmap_land_effect_18_sequence_8_step_05(void) {
    // Clears the roll about z alone; the x and y offsets are left as they are.
    g_wmap_effect_camera_rotation_offset.vz = 0;
    wmap_script_advance(k_sequence[8]);
}

void wmap_land_effect_18_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_18_sequence_9_step_01(void) { burst_setup(9); }
void wmap_land_effect_18_sequence_9_step_02(void) { burst_body(9); }
void wmap_land_effect_18_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_18_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_18_sequence_10_step_01(void) { burst_setup(10); }
void wmap_land_effect_18_sequence_10_step_02(void) { burst_body(10); }
void wmap_land_effect_18_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_18_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_18_sequence_11_step_01(void) {
    g_wmap_effect_model_d_rotation = g_wmap_zero_rotation;
    g_wmap_effect_model_d_position = g_wmap_camera_translation;
    // Comes after the copy, which would otherwise bring the camera's depth back; x and y still
    // follow the camera.
    g_wmap_effect_model_d_position.vz = 0;
    g_wmap_effect_fade_e = 0;
    wmap_script_next(k_sequence[11], 12);
    glow_body(true);
}
void wmap_land_effect_18_sequence_11_step_02(void) { glow_body(true); }
void wmap_land_effect_18_sequence_11_step_03(void) {
    // The fade is not set again here: falling starts from whatever the rising phase reached.
    wmap_script_next(k_sequence[11], 40);
    glow_body(false);
}
void wmap_land_effect_18_sequence_11_step_04(void) { glow_body(false); }
void wmap_land_effect_18_sequence_11_step_05(void) { wmap_script_advance(k_sequence[11]); }
