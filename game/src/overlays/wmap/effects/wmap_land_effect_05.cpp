// Land effect 05: a timeline of 338 frames; five sprites circling the focus point, a turning pair
// of animated models, three standing models brightening and turning, fading models, sprites and
// falling sparks, with the transition mesh hidden from frame 43 to frame 197.
#include "overlays/wmap/effects/wmap_land_effect_05.h"

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Plays a land's effect as nested scripts driven by wmap_run_script. The top script starts the
// focus step, waits until it is idle, then starts the timeline and waits again before it ends. The
// timeline alternates cues with waits, and its cues name the run functions of sequences that
// overlap in time. A sequence sets up its state and draws once in its first step, then repeats a
// body that draws, updates and calls wmap_script_wait until the phase is over. State lives in
// globals, so sequences that overlap need separate rotations, fades and actor slots.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_05);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_05_timeline);
// Entry 0 is an empty placeholder that makes the index equal the sequence number. The shared
// bodies rely on this: standing_body(6) waits on k_sequence[6].
const WmapScript k_sequence[11] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_05_sequence_10)};

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 37, {}, 8},
    {0, 0, 0, 0, {wmap_land_effect_05_run_sequence_3}, 30},
    {wmap_cue_tint | wmap_cue_backdrop | wmap_cue_hide_overlay,
     0x501040,
     4,
     0,
     {wmap_land_effect_05_run_sequence_8, wmap_land_effect_05_run_sequence_1},
     2},
    {wmap_cue_hide_mesh, 0, 0, 0, {}, 22},
    {0, 0, 0, 0, {wmap_land_effect_05_run_sequence_4, wmap_land_effect_05_run_sequence_5}, 4},
    {0, 0, 0, 0, {wmap_land_effect_05_run_sequence_6}, 2},
    {0, 0, 0, 0, {wmap_land_effect_05_run_sequence_7}, 2},
    {0, 0, 0, 0, {wmap_land_effect_05_run_sequence_10}, 116},
    {0, 0, 0, 0, {wmap_land_effect_05_run_sequence_9, wmap_land_effect_05_run_sequence_2}, 2},
    {wmap_cue_show_mesh | wmap_cue_tint, 0x403060, 0, 0, {}, 140},
};

// Odd entries map to consecutive cues: 1 gives index 0, 3 gives 1 and 19 gives 9. Entry 21 would
// index past the ten cues, so its handler does not come through here. The last value of a cue is
// its wait, and the cue itself takes one frame more: waits of 8, 30 and 2 plus three cue frames
// put the mesh hiding of entry 7 at frame 43.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The first value is the actor slot, as in setup_ring. Slots 4 and 5 stay clear of the ring's 200
// to 204, which sequence 3 is still using when this sprite starts.
constexpr WmapEffectSprite k_glow{4, 0, 0, 1, 129, 8, 15, 6};
constexpr WmapEffectSprite k_last{5, 1, 0, 0, 128, 8, 24, 10};

// Sequence 3: five sprites on a circle of fixed radius, turning by 80 a frame.
constexpr std::int32_t k_ring = 200, k_ring_size = 5;
// Neighbouring angles are 0x333 = 819 apart, a fifth of 4096 rounded down, which spaces the five
// sprites evenly on a turn of 4096 units. A different k_ring_size needs a new table with a new
// spacing.
constexpr std::uint16_t k_ring_angles[k_ring_size] = {0x7FD8, 0x830B, 0x863E, 0x8971, 0x8CA4};

// Sequence 4: pack 2's animation frames, chosen each frame from the wave table.
constexpr WmapEffectModel k_pair{&g_wmap_effect_model_pack_2, 20, 53, 30720, 4096};

/// A standing model: where it stands, how it turns and which fade it keeps.
struct Standing {
    // This and the next two fields point at globals, so a body can change the state through a
    // const Standing. The three table entries share none of these globals, because sequences 5, 6
    // and 7 are cued only a few frames apart and run together.
    SVECTOR* rotation;
    VECTOR* position;
    std::int32_t* fade;
    WmapEffectModel model;
    // Handed to the draw call on each drawn frame. The sign sets the direction, so the second
    // model (-3) turns against the other two (2 and 4).
    std::int16_t turn;
    // The height written at setup, before the first standing_body call adjusts it.
    std::int32_t start_z;
};
constexpr std::int32_t k_standing_z = 30000, k_standing_fall = 1500, k_standing_peak = 65;
// Ordered by sequence: entries 0, 1 and 2 belong to sequences 5, 6 and 7, and the helpers below
// index with n - 5.
const Standing k_standing[3] = {
    {&g_wmap_effect_model_d_rotation,
     &g_wmap_effect_model_d_position,
     &g_wmap_effect_fade_d,
     {&g_wmap_effect_model_pack_3, 12, 53, 30784, 1},
     2,
     3000},
    {&g_wmap_effect_model_g_rotation,
     &g_wmap_effect_model_g_position,
     &g_wmap_aux_effect_fade_c,
     {&g_wmap_effect_model_pack_4, 12, 53, 30784, 1},
     -3,
     k_standing_z},
    {&g_wmap_effect_model_h_rotation,
     &g_wmap_effect_model_h_position,
     &g_wmap_aux_effect_fade_a,
     {&g_wmap_effect_model_pack_5, 12, 53, 30784, 1},
     4,
     k_standing_z},
};

constexpr WmapFallingSpec k_falling{2, 1, 1, 100, 200, 1, -1, -2, -2, 0, 15, -175, 350, -175, 350, 50, 1, 129, 2, 0};

void ring_body(void) {
    // The end is passed as one past the last sprite, 205 for slots 200 to 204. The 15 and 6 repeat
    // the last two values that setup_ring gives to wmap_effect_start_sprite, so change them
    // together.
    wmap_update_spiral_particles(k_ring, k_ring + k_ring_size, 15, 0, 6);
    wmap_script_wait(k_sequence[3]);
}

void setup_ring(void) {
    g_wmap_particle_intensity = k_ring_size;
    // Sprite actor and motion share one index, so slot 202 is both the third sprite and the record
    // that moves it.
    for (std::int32_t i = 0; i < k_ring_size; ++i) {
        wmap_effect_start_sprite({static_cast<std::int16_t>(k_ring + i), 2, 0, 2, 63, 2, 15, 6});
        WmapMotion& m = wmap_motion(k_ring + i);
        m.state = 1;
        // Four of the five angles exceed 32767 and wrap to negative values, for example 0x830B =
        // 33547 becomes -31989. The difference of 65536 is sixteen whole turns of 4096, so the
        // direction stays the same.
        m.angle = static_cast<std::int16_t>(k_ring_angles[i]);
        m.velocity = 0;
        m.radius = 340000;
        // Far above the 180 + 16 frames of the sequence's two phases, so the phase timers end the
        // ring and not the lifetime.
        m.lifetime = 9999;
        m.z = 0;
        // With 4096 units to a turn, 80 a frame takes about 51 frames for one round.
        m.angular_velocity = 80;
    }
}

// The wave table's byte read as signed, lifted to 0 .. 255: one of pack 2's eight models.
std::int32_t wave_model(std::int32_t phase) {
    // The mask keeps the index inside 0 to 255 for any phase. A byte of -128 gives model 0, a byte
    // of 0 gives 128 >> 5 = 4, and 127 gives 255 >> 5 = 7, so the result stays within the eight
    // models.
    return (static_cast<std::int8_t>(g_wmap_cosine_wave[phase & 255]) + 128) >> 5;
}

// Draws both models first and updates afterwards, so the first frame shows phase 0 and fade 1 as
// set by step 1. Both use the live camera translation and the same fade; they differ in rotation,
// wave phase and turn, -24 against 48, so the second spins the other way at twice the speed.
void pair_body(bool rising) {
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_e_rotation, k_pair,
                                   wave_model(g_wmap_effect_wave_phase), g_wmap_effect_fade_f, -24);
    // g_wmap_effect_fade_e serves here as the second model's wave phase and not as a brightness;
    // the brightness of both models is g_wmap_effect_fade_f.
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_f_rotation, k_pair,
                                   wave_model(g_wmap_effect_fade_e), g_wmap_effect_fade_f, 48);
    PopMatrix();
    // Steps of 4 and 2 wrap at 256, so the first model runs through the wave in 64 frames and the
    // second in 128. The two therefore drift apart in animation although both start at 0.
    g_wmap_effect_wave_phase = (g_wmap_effect_wave_phase + 4) & 255;
    g_wmap_effect_fade_e = (g_wmap_effect_fade_e + 2) & 255;
    if (rising) {
        // From 1, a rise of 1 a frame reaches only about 97 in the 96-frame phase, so the limit of
        // 128 is not met. The fall of 4 a frame then needs about 25 of its 32 frames.
        wmap_effect_raise_fade(g_wmap_effect_fade_f, 1, 128);
    } else {
        wmap_effect_lower_fade(g_wmap_effect_fade_f, 4);
    }
    wmap_script_wait(k_sequence[4]);
}

void setup_standing(const Standing& s) {
    *s.rotation = g_wmap_zero_rotation;
    *s.position = g_wmap_camera_translation;
    // Must follow the copy above, which would otherwise overwrite the height. The position is
    // copied once here, so later camera movement does not shift the standing model, unlike the
    // pair of sequence 4.
    s.position->vz = s.start_z;
    *s.fade = 1;
}

// First phase: the model sinks to z 30000 (at once, from any height below 31500) and brightens.
void standing_body(int n) {
    // Valid for n from 5 to 7 only; the same n selects the script to wait on at the end.
    const Standing& s = k_standing[n - 5];
    // A height of 33000 would go to 31500 and then to 30000. The start heights in the table, 3000
    // and 30000, both give 30000 on the first call, so the models are drawn at that height from
    // their first frame.
    s.position->vz =
        s.position->vz - k_standing_fall >= k_standing_z + 1 ? s.position->vz - k_standing_fall : k_standing_z;
    PushMatrix();
    wmap_effect_draw_turning_model(s.position, *s.rotation, s.model, 0, *s.fade, s.turn);
    // Going from 1 to 65 takes 64 calls, which fits into the first phase of 72 frames as well as
    // that of 124, so the brightness levels off before the fall begins.
    wmap_effect_raise_fade(*s.fade, 1, k_standing_peak);
    PopMatrix();
    wmap_script_wait(k_sequence[n]);
}

// Second phase: drawn and turned only while its fade lasts.
void standing_fading_body(int n) {
    const Standing& s = k_standing[n - 5];
    // Only a lower limit: a model that is still above 30000 keeps its height, since this phase no
    // longer sinks it.
    if (s.position->vz < k_standing_z) s.position->vz = k_standing_z;
    PushMatrix();
    // The test comes before the lowering, so a fade of 1 is still drawn once and then reaches
    // zero.
    if (*s.fade != 0) {
        wmap_effect_draw_turning_model(s.position, *s.rotation, s.model, 0, *s.fade, s.turn);
        wmap_effect_lower_fade(*s.fade, 1);
    } else {
        wmap_set_model_transform(s.position, s.rotation);
    }
    PopMatrix();
    wmap_script_wait(k_sequence[n]);
}

void standing_setup(int n, std::int32_t timer) {
    // Setup has to run before standing_body, which reads position, rotation and fade on this same
    // frame. wmap_script_next sits between them because the body ends in wmap_script_wait, which
    // has to work on the new phase's timer.
    setup_standing(k_standing[n - 5]);
    wmap_script_next(k_sequence[n], timer);
    standing_body(n);
}

void standing_second_phase(int n) {
    // The position, rotation and fade carry over from the first phase; nothing is set up again, so
    // the model fades from wherever it stopped.
    wmap_script_next(k_sequence[n], 64);
    standing_fading_body(n);
}

}  // namespace

std::int32_t wmap_land_effect_05_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_05_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// The sequences each need a plain function of this shape because the cue table stores function
// pointers and cannot name a script object. The index must match the number in the function name.
std::int32_t wmap_land_effect_05_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_05_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_05_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_05_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_05_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_05_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_05_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_05_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_05_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_05_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }

void wmap_land_effect_05_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_05_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_05_wait_idle_02(void) {
    // The next step is called directly, so it runs in the same frame in which the script is found
    // idle.
    if (wmap_script_idle(k_top)) wmap_land_effect_05_step_03();
}
void wmap_land_effect_05_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_05_run_timeline, true); }
void wmap_land_effect_05_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_05_end();
}
void wmap_land_effect_05_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_05_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Steps with odd numbers pass their own number to cue; the even ones between them only let the
// cue's wait run down.
void wmap_land_effect_05_timeline_step_01(void) { cue(1); }
void wmap_land_effect_05_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_03(void) { cue(3); }
void wmap_land_effect_05_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_05(void) { cue(5); }
void wmap_land_effect_05_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_07(void) { cue(7); }
void wmap_land_effect_05_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_09(void) { cue(9); }
void wmap_land_effect_05_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_11(void) { cue(11); }
void wmap_land_effect_05_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_13(void) { cue(13); }
void wmap_land_effect_05_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_15(void) { cue(15); }
void wmap_land_effect_05_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_17(void) { cue(17); }
void wmap_land_effect_05_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_05_timeline_step_19(void) { cue(19); }
void wmap_land_effect_05_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// Ends differently from the sequences, which finish with wmap_script_advance. The last waits are
// chosen to fit sequence 2: 2 + 140 plus two cue frames equals its 144 frames.
void wmap_land_effect_05_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_05_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_05_sequence_1_step_01(void) { wmap_effect_sprite_setup(k_sequence[1], k_glow, 150); }
void wmap_land_effect_05_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_glow); }
void wmap_land_effect_05_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_05_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_05_sequence_2_step_01(void) { wmap_effect_sprite_setup(k_sequence[2], k_last, 144); }
void wmap_land_effect_05_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_last); }
void wmap_land_effect_05_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_05_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_05_sequence_3_step_01(void) {
    // Creates sprites and motions before ring_body moves them on this frame. Step 2 must not
    // repeat it, or the ring would jump back to its starting angles.
    setup_ring();
    wmap_script_next(k_sequence[3], 180);
    ring_body();
}
void wmap_land_effect_05_sequence_3_step_02(void) { ring_body(); }
void wmap_land_effect_05_sequence_3_step_03(void) {
    // Called once on entering the phase; step 4 then only keeps the ring turning for the remaining
    // frames of the 16.
    wmap_effect_fade_actors(k_ring, k_ring_size, 0, 8);
    wmap_script_next(k_sequence[3], 16);
    ring_body();
}
void wmap_land_effect_05_sequence_3_step_04(void) { ring_body(); }
void wmap_land_effect_05_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_05_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_05_sequence_4_step_01(void) {
    // A starting fade of 1 goes with the draw-then-raise order of pair_body. All five globals need
    // resetting because they keep whatever value was last written to them.
    g_wmap_effect_fade_f = 1;
    g_wmap_effect_wave_phase = 0;
    g_wmap_effect_fade_e = 0;
    g_wmap_effect_model_e_rotation = SVECTOR{};
    g_wmap_effect_model_f_rotation = SVECTOR{};
    wmap_script_next(k_sequence[4], 96);
    pair_body(true);
}
void wmap_land_effect_05_sequence_4_step_02(void) { pair_body(true); }
void wmap_land_effect_05_sequence_4_step_03(void) {
    // Sets the new timer only; the fade continues from the value that the rising phase left.
    wmap_script_next(k_sequence[4], 32);
    pair_body(false);
}
void wmap_land_effect_05_sequence_4_step_04(void) { pair_body(false); }
void wmap_land_effect_05_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_05_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// Sequence 5 holds its first phase for 72 frames against 124 for sequences 6 and 7, so it fades
// out about 50 frames before them.
void wmap_land_effect_05_sequence_5_step_01(void) { standing_setup(5, 72); }
void wmap_land_effect_05_sequence_5_step_02(void) { standing_body(5); }
void wmap_land_effect_05_sequence_5_step_03(void) { standing_second_phase(5); }
void wmap_land_effect_05_sequence_5_step_04(void) { standing_fading_body(5); }
void wmap_land_effect_05_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_05_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_05_sequence_6_step_01(void) { standing_setup(6, 124); }
void wmap_land_effect_05_sequence_6_step_02(void) { standing_body(6); }
void wmap_land_effect_05_sequence_6_step_03(void) { standing_second_phase(6); }
void wmap_land_effect_05_sequence_6_step_04(void) { standing_fading_body(6); }
void wmap_land_effect_05_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_05_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_05_sequence_7_step_01(void) { standing_setup(7, 124); }
void wmap_land_effect_05_sequence_7_step_02(void) { standing_body(7); }
void wmap_land_effect_05_sequence_7_step_03(void) { standing_second_phase(7); }
void wmap_land_effect_05_sequence_7_step_04(void) { standing_fading_body(7); }
void wmap_land_effect_05_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_05_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_05_sequence_8_step_01(void) {
    // A step of 2 over 64 frames covers 128 units of fade. Step 2 has to repeat the same rotation,
    // model, fade and step value, since no shared spec ties the two handlers together.
    wmap_effect_model_fade_start(k_sequence[8], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_05_sequence_8_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[8], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_05_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_05_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_05_sequence_9_step_01(void) {
    // Uses rotation b and fade b, apart from the a pair of sequence 8, so neither sequence can
    // disturb the other's state.
    wmap_effect_model_fade_start(k_sequence[9], g_wmap_effect_model_b_rotation,
                                 wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2, 64);
}
void wmap_land_effect_05_sequence_9_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[9], g_wmap_effect_model_b_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_05_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_05_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
// One spec is handed to setup, phase, stop and the repeated body, so a change to k_falling affects
// the whole 16 + 64 + 64 frames.
void wmap_land_effect_05_sequence_10_step_01(void) { wmap_effect_falling_setup(k_sequence[10], k_falling, 16); }
void wmap_land_effect_05_sequence_10_step_02(void) { wmap_effect_falling_body(k_sequence[10], k_falling); }
void wmap_land_effect_05_sequence_10_step_03(void) { wmap_effect_falling_phase(k_sequence[10], k_falling, 64); }
void wmap_land_effect_05_sequence_10_step_04(void) { wmap_effect_falling_body(k_sequence[10], k_falling); }
void wmap_land_effect_05_sequence_10_step_05(void) { wmap_effect_falling_stop(k_sequence[10], k_falling, 64); }
void wmap_land_effect_05_sequence_10_step_06(void) { wmap_effect_falling_body(k_sequence[10], k_falling); }
void wmap_land_effect_05_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }
