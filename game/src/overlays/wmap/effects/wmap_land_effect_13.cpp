// Land effect 13: a timeline of 206 frames under a grey tint; sprites pulse at the focus with a
// brightness each sequence writes itself, a spray of up to 24 sprites bursts out, a model drops
// toward the camera spinning and fades, and five small sprites light up around the focus.
#include "overlays/wmap/effects/wmap_land_effect_13.h"

#include "core/game_random.h"
#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// The top script brings in the focus and starts the timeline, whose cues start twelve sequences.
// Nine of those are pulses that differ just by their row in k_pulses; sequences 2, 3 and 12 have
// code or data of their own.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_13);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_13_timeline);
const WmapScript k_sequence[13] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_9),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_10),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_11),
    WMAP_EFFECT_SCRIPT(land_effect_13_sequence_12)};

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint, 0x404040, 0, 0, {}, 2},
    {wmap_cue_sound, 0, 0, 16, {wmap_land_effect_13_run_sequence_1}, 8},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_13_run_sequence_2}, 36},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_4, wmap_land_effect_13_run_sequence_3}, 32},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_12}, 14},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_10}, 4},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_11}, 38},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_5}, 1},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_6, wmap_land_effect_13_run_sequence_7}, 1},
    {0, 0, 0, 0, {wmap_land_effect_13_run_sequence_8, wmap_land_effect_13_run_sequence_9}, 59},
};

// Maps the odd cue entries onto the ten rows: entry 7 gives index 3, which starts sequences 4 and
// 3, and entry 19 gives 9, the last row. Entry 21 would run past the table, which is why it is the
// finish and not a cue. Entries 15, 17 and 19 wait just 1 frame between them, so the five small
// sprites of sequences 5 to 9 light up in quick succession.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// ---- Pulsed sprites: the brightness is the sequence's own fade value, written into the actor.

struct Pulse {
    // The actor index picks both the sprite actor and its animation, so pulses that overlap in
    // time need different ones.
    std::int16_t actor, bank, sequence;
    // Rise and fall are changes per call, while the two frame counts set how long each phase
    // lasts. They need not match: sequence 5 rises by 24 for 12 frames, enough for 288, so the cap
    // of 129 ends the climb early. Sequence 9 rises by 8 for 12 frames, about 96, and never gets
    // near its cap.
    std::int32_t rise, cap, rise_frames, fall, fall_frames;
    std::int16_t texture, depth, dx, dy;
    // Points to the global that carries the brightness from one frame to the next. Each filled row
    // has its own, because overlapping pulses sharing one would push each other's brightness. Rows
    // 0, 2 and 3 leave it null, so the pulse functions must not be called with those numbers.
    std::int32_t* fade;
};

// Sequence 11 holds its brightness through its last 16 frames.
const Pulse k_pulses[12] = {
    {},
    {4, 0, 0, 8, 129, 8, 2, 32, 15, 4, 0, 0, &g_wmap_effect_wave_phase},
    {}, {},
    {6, 0, 2, 4, 129, 40, 8, 32, 15, 11, 0, 0, &g_wmap_effect_fade_e},
    {7, 1, 0, 24, 129, 12, 4, 36, 4, 11, 0, 0, &g_wmap_effect_fade_a},
    {16, 1, 1, 8, 129, 24, 8, 40, 4, 11, -6, 12, &g_wmap_effect_fade_b},
    {17, 1, 1, 8, 129, 24, 8, 32, 4, 11, 16, 0, &g_wmap_aux_effect_fade_a},
    {18, 1, 1, 8, 129, 32, 8, 32, 4, 11, 24, 4, &g_wmap_aux_effect_fade_b},
    {19, 1, 1, 8, 129, 12, 8, 40, 4, 11, -24, -10, &g_wmap_land_effect_13_sequence_9_shade},
    {9, 2, 0, 32, 129, 16, 16, 16, 16, 11, 0, 0, &g_wmap_effect_fade_c},
    {10, 2, 1, 8, 128, 89, 0, 16, 16, 11, 0, 0, &g_wmap_effect_fade_d},
};

// The focus is packed as x in the low 16 bits and y in the high 16. Each half is read as signed,
// moved, and cut back to 16 bits before repacking; without the cut a negative x would set the bits
// of y. For x = 10 and dx = -24 the sum is -14, stored as 0xFFF2, and y is untouched.
std::uint32_t focus_at(std::int32_t dx, std::int32_t dy) {
    const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(g_wmap_focus_screen_position & 0xFFFF) + dx);
    const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(g_wmap_focus_screen_position >> 16) + dy);
    return x | static_cast<std::uint32_t>(y) << 16;
}

// Writes the shade and its target together, so there is no gap between them and the brightness
// stays what the sequence's fade value says.
void set_brightness(WmapSpriteActor& actor, std::int32_t fade) {
    actor.shade = static_cast<std::int16_t>(fade);
    actor.target_shade = static_cast<std::int16_t>(fade);
}

// Moves the animation on by one step before drawing, so it should be called once per frame for
// each pulse.
void draw_pulse(const Pulse& p) {
    WmapSpriteActor& actor = g_wmap_sprite_actors[p.actor];
    wmap_step_actor_animation(&actor, &g_wmap_actor_animations[p.actor]);
    wmap_draw_actor_sprite(&actor, focus_at(p.dx, p.dy), p.texture, p.depth, 0);
}

// Sets the brightness, draws, and only then raises the fade, so the value raised in this call
// shows in the next one. The first call after pulse_setup therefore draws at 0.
void pulse_rise(int n) {
    const Pulse& p = k_pulses[n];
    set_brightness(g_wmap_sprite_actors[p.actor], *p.fade);
    draw_pulse(p);
    wmap_effect_raise_fade(*p.fade, p.rise, p.cap);
    wmap_script_wait(k_sequence[n]);
}

// Draws before writing the brightness, the reverse of pulse_rise, so the picture trails the fade
// value. Starting from a fade of 100 with a fall of 8, the first call draws what the last rise
// left in the actor, stores 100 and lowers the fade to 92; the second draws 100 and stores 92; the
// third draws 92.
void pulse_fall(int n) {
    const Pulse& p = k_pulses[n];
    draw_pulse(p);
    set_brightness(g_wmap_sprite_actors[p.actor], *p.fade);
    wmap_effect_lower_fade(*p.fade, p.fall);
    wmap_script_wait(k_sequence[n]);
}

// The bank is set before the restart so that the actor begins its sequence on the right animation
// data. The fade must be cleared because the global still holds whatever its last user left. The
// rise then runs at once, so the setup frame is already drawn.
void pulse_setup(int n) {
    const Pulse& p = k_pulses[n];
    g_wmap_actor_animations[p.actor].data = wmap_animation_bank(p.bank);
    wmap_effect_restart_actor(g_wmap_sprite_actors[p.actor], p.sequence);
    *p.fade = 0;
    wmap_script_next(k_sequence[n], p.rise_frames);
    pulse_rise(n);
}

// Leaves the fade value alone, so the fall begins from wherever the rise got to. For sequence 11
// the fall is 0, and this phase simply keeps the brightness for its 16 frames.
void pulse_fall_start(int n) {
    wmap_script_next(k_sequence[n], k_pulses[n].fall_frames);
    pulse_fall(n);
}

// ---- Sequence 2: one sprite at the focus.

constexpr WmapEffectSprite k_sprite{5, 0, 1, 128, 128, wmap_keep_shade_step, 15, 11};

// ---- Sequence 3: the spray, motions 0-23 driving actors and slots 204-227.

constexpr std::int32_t k_spray_size = 24, k_spray_actor = 204;

// Draws and moves the live sprites, then starts at most one new one. Because the start comes after
// the drawing loop, a new sprite first appears in the next frame.
void spray_frame(void) {
    std::int32_t live = 0;
    for (std::int32_t j = 0; j < k_spray_size; ++j) {
        WmapMotion& m = wmap_motion(j);
        // State 0 marks a free motion; it is neither drawn nor counted, and the second loop may
        // take it.
        if (m.state == 0) continue;
        ++live;
        // The position is worked out before z and the radius change, so a sprite's first picture
        // is at its starting radius of 10000. With a lifetime of 24 it is drawn 24 times, the last
        // at 33000.
        const std::uint32_t at = wmap_effect_project_on_circle(m.radius, m.angle, 3, m.z);
        m.z = static_cast<std::int16_t>(m.z + m.velocity);
        m.radius += 1000;
        wmap_effect_draw_particle(g_wmap_sprite_actors[k_spray_actor + j], g_wmap_actor_animations[k_spray_actor + j],
                                  at, 15, 7);
        // A motion that ends here was still counted as live in this frame, yet it is free for the
        // search below and can be reused at once.
        if (--m.lifetime == 0) m.state = 0;
    }
    // Step 01 sets the intensity to 24, and live cannot exceed 24, so with that value the test
    // never holds back a start; the number of free motions is then the limit. A lower intensity
    // would thin out the spray.
    if (g_wmap_particle_intensity < live) return;
    for (std::int32_t k = 0; k < k_spray_size; ++k) {
        WmapMotion& m = wmap_motion(k);
        if (m.state != 0) continue;
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_spray_actor + k];
        wmap_effect_restart_actor(actor, 3);
        // Set after the restart, so 129 stands whatever the restart leaves in these fields.
        actor.target_shade = actor.shade = 129;
        m.state = 1;
        m.angle = static_cast<std::int16_t>(sov_native_rand());
        m.radius = 10000;
        // The added 1 keeps a draw of zero from leaving the sprite without any change in z.
        m.velocity = 1 + wmap_effect_random(5);
        // If the random number has 15 bits, the shift leaves 0 or 1 and the lifetime is 24 or 25
        // frames. With one start per frame, that is about enough to keep all 24 motions busy.
        m.lifetime = static_cast<std::int16_t>(24 + (sov_native_rand() >> 14));
        m.z = 0;
        // Ends the search after one start, which spreads the burst over many frames; without it
        // every free motion would start together. If none is free, the loop runs out and nothing
        // is started.
        return;
    }
}

// This is the only caller of spray_frame, so sprites still alive when the sequence's 48 frames are
// over are no longer moved or drawn by it.
void spray_body(void) {
    spray_frame();
    wmap_script_wait(k_sequence[3]);
}

// ---- Sequence 12: the dropping model, its own colours first, then fading.

constexpr WmapEffectModel k_drop{nullptr, 36, 0xB7, 0x7A40, 1};

// Loads a rotation and translation made for this model alone, in place of the matrices in use. The
// push and pop around it give those back, so later drawing is not affected. The scale is -1 for
// the model's own colours, or the current fade value.
void draw_drop(std::int32_t colour_scale) {
    PushMatrix();
    MATRIX m{};
    RotMatrix(&g_wmap_effect_model_a_rotation, &m);
    TransMatrix(&m, &g_wmap_effect_model_d_position);
    SetRotMatrix(&m);
    SetTransMatrix(&m);
    const std::uint8_t* pack = wmap_effect_model_pack(k_drop);
    if (pack != nullptr) {
        wmap_draw_model_default(pack, 0, k_drop.depth, k_drop.tpage, k_drop.clut, k_drop.blend, colour_scale);
    } else {
        // A null pack is reported and nothing is drawn, but control still reaches PopMatrix;
        // returning early here would leave the matrix stack one level too deep.
        wmap_report_error();
    }
    PopMatrix();
}

// Draws first and moves afterwards, so the model is seen at z 50000, then 43000, then 36000. The
// fade value is raised here without being used for drawing: at 15 a call it reaches its limit of
// 128 in nine calls, ready for drop_fade_body to count down.
void drop_body(void) {
    draw_drop(-1);
    wmap_effect_raise_fade(g_wmap_aux_effect_fade_c, 15, 128);
    // A full turn is 4096, so 40 is about 3.5 degrees per frame. drop_fade_body adds the same
    // amount, which keeps the spin even when the fade begins.
    g_wmap_effect_model_a_rotation.vz = static_cast<short>(g_wmap_effect_model_a_rotation.vz + 40);
    g_wmap_effect_model_d_position.vz -= 7000;
    wmap_script_wait(k_sequence[12]);
}

// The position is no longer changed; the model just spins and darkens. From 128 at 4 a call, the
// fade reaches 0 after 32 calls, and the check then skips the drawing for the rest of the 96
// frames while the wait still runs to end the step.
void drop_fade_body(void) {
    if (g_wmap_aux_effect_fade_c != 0) {
        draw_drop(g_wmap_aux_effect_fade_c);
        wmap_effect_lower_fade(g_wmap_aux_effect_fade_c, 4);
        g_wmap_effect_model_a_rotation.vz = static_cast<short>(g_wmap_effect_model_a_rotation.vz + 40);
    }
    wmap_script_wait(k_sequence[12]);
}

}  // namespace

std::int32_t wmap_land_effect_13_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_13_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// Sequences 1 to 9 and 12 use the immediate runner, while 10 and 11 use the plain one like the top
// script and the timeline. The choice belongs to each sequence and should survive copying a line.
std::int32_t wmap_land_effect_13_run_sequence_1(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[1], reset); }
std::int32_t wmap_land_effect_13_run_sequence_2(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[2], reset); }
std::int32_t wmap_land_effect_13_run_sequence_3(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[3], reset); }
std::int32_t wmap_land_effect_13_run_sequence_4(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[4], reset); }
std::int32_t wmap_land_effect_13_run_sequence_5(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[5], reset); }
std::int32_t wmap_land_effect_13_run_sequence_6(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[6], reset); }
std::int32_t wmap_land_effect_13_run_sequence_7(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[7], reset); }
std::int32_t wmap_land_effect_13_run_sequence_8(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[8], reset); }
std::int32_t wmap_land_effect_13_run_sequence_9(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[9], reset); }
std::int32_t wmap_land_effect_13_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_13_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_13_run_sequence_12(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[12], reset); }

void wmap_land_effect_13_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_13_step_01(void) { wmap_effect_start_focus(k_top, false); }
// Goes straight on to step 03 in the frame in which the script is found idle, so no frame is lost
// before the timeline starts.
void wmap_land_effect_13_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_13_step_03();
}
void wmap_land_effect_13_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_13_run_timeline, true); }
void wmap_land_effect_13_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_13_end();
}
void wmap_land_effect_13_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_13_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_13_timeline_step_01(void) { cue(1); }
void wmap_land_effect_13_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_03(void) { cue(3); }
void wmap_land_effect_13_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_05(void) { cue(5); }
void wmap_land_effect_13_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_07(void) { cue(7); }
void wmap_land_effect_13_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_09(void) { cue(9); }
void wmap_land_effect_13_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_11(void) { cue(11); }
void wmap_land_effect_13_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_13(void) { cue(13); }
void wmap_land_effect_13_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_15(void) { cue(15); }
void wmap_land_effect_13_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_17(void) { cue(17); }
void wmap_land_effect_13_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_step_19(void) { cue(19); }
void wmap_land_effect_13_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_13_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_13_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Steps 01 to 04 form the pattern of every pulse sequence: set up and draw, rise, start the fall,
// fall. For this row, 8 a frame for 8 frames gives about 64, and 2 a frame for 32 frames takes 64
// away again.
void wmap_land_effect_13_sequence_1_step_01(void) { pulse_setup(1); }
void wmap_land_effect_13_sequence_1_step_02(void) { pulse_rise(1); }
void wmap_land_effect_13_sequence_1_step_03(void) { pulse_fall_start(1); }
void wmap_land_effect_13_sequence_1_step_04(void) { pulse_fall(1); }
void wmap_land_effect_13_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_13_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_13_sequence_2_step_01(void) { wmap_effect_sprite_setup(k_sequence[2], k_sprite, 54); }
void wmap_land_effect_13_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_sprite); }
void wmap_land_effect_13_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_13_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
// Frees all 24 motions first, since leftovers from another effect would otherwise be drawn as live
// sprites. The banks are set once for actors 204 to 227, and spray_frame then only restarts an
// actor when it reuses it.
void wmap_land_effect_13_sequence_3_step_01(void) {
    g_wmap_particle_intensity = k_spray_size;
    wmap_effect_free_motions(0, k_spray_size);
    wmap_effect_set_banks(k_spray_actor, k_spray_size, 0);
    wmap_script_next(k_sequence[3], 48);
    spray_body();
}
void wmap_land_effect_13_sequence_3_step_02(void) { spray_body(); }
void wmap_land_effect_13_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_13_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_13_sequence_4_step_01(void) { pulse_setup(4); }
void wmap_land_effect_13_sequence_4_step_02(void) { pulse_rise(4); }
void wmap_land_effect_13_sequence_4_step_03(void) { pulse_fall_start(4); }
void wmap_land_effect_13_sequence_4_step_04(void) { pulse_fall(4); }
void wmap_land_effect_13_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_13_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_13_sequence_5_step_01(void) { pulse_setup(5); }
void wmap_land_effect_13_sequence_5_step_02(void) { pulse_rise(5); }
void wmap_land_effect_13_sequence_5_step_03(void) { pulse_fall_start(5); }
void wmap_land_effect_13_sequence_5_step_04(void) { pulse_fall(5); }
void wmap_land_effect_13_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_13_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_13_sequence_6_step_01(void) { pulse_setup(6); }
void wmap_land_effect_13_sequence_6_step_02(void) { pulse_rise(6); }
void wmap_land_effect_13_sequence_6_step_03(void) { pulse_fall_start(6); }
void wmap_land_effect_13_sequence_6_step_04(void) { pulse_fall(6); }
void wmap_land_effect_13_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_13_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_13_sequence_7_step_01(void) { pulse_setup(7); }
void wmap_land_effect_13_sequence_7_step_02(void) { pulse_rise(7); }
void wmap_land_effect_13_sequence_7_step_03(void) { pulse_fall_start(7); }
void wmap_land_effect_13_sequence_7_step_04(void) { pulse_fall(7); }
void wmap_land_effect_13_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_13_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_13_sequence_8_step_01(void) { pulse_setup(8); }
void wmap_land_effect_13_sequence_8_step_02(void) { pulse_rise(8); }
void wmap_land_effect_13_sequence_8_step_03(void) { pulse_fall_start(8); }
void wmap_land_effect_13_sequence_8_step_04(void) { pulse_fall(8); }
void wmap_land_effect_13_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_13_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_13_sequence_9_step_01(void) { pulse_setup(9); }
void wmap_land_effect_13_sequence_9_step_02(void) { pulse_rise(9); }
void wmap_land_effect_13_sequence_9_step_03(void) { pulse_fall_start(9); }
void wmap_land_effect_13_sequence_9_step_04(void) { pulse_fall(9); }
void wmap_land_effect_13_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_13_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_13_sequence_10_step_01(void) { pulse_setup(10); }
void wmap_land_effect_13_sequence_10_step_02(void) { pulse_rise(10); }
void wmap_land_effect_13_sequence_10_step_03(void) { pulse_fall_start(10); }
void wmap_land_effect_13_sequence_10_step_04(void) { pulse_fall(10); }
void wmap_land_effect_13_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_13_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
// A rise of 8 reaches the cap of 128 after 16 calls, so for most of the 89 frames the sprite stays
// at full brightness.
void wmap_land_effect_13_sequence_11_step_01(void) { pulse_setup(11); }
void wmap_land_effect_13_sequence_11_step_02(void) { pulse_rise(11); }
void wmap_land_effect_13_sequence_11_step_03(void) { pulse_fall_start(11); }
void wmap_land_effect_13_sequence_11_step_04(void) { pulse_fall(11); }
void wmap_land_effect_13_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_13_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
// Everything that drop_body accumulates is reset here, because the globals outlast the effect and
// a second run would otherwise start from the old fade, spin and depth.
void wmap_land_effect_13_sequence_12_step_01(void) {
    g_wmap_aux_effect_fade_c = 0;
    g_wmap_effect_model_a_rotation = SVECTOR{};
    // The camera's translation is copied for its x and y, and z is then replaced; the order
    // matters, as the copy would overwrite a z set earlier.
    g_wmap_effect_model_d_position = g_wmap_camera_translation;
    g_wmap_effect_model_d_position.vz = 50000;
    wmap_script_next(k_sequence[12], 10);
    drop_body();
}
void wmap_land_effect_13_sequence_12_step_02(void) { drop_body(); }
// Needs the fade value raised during the drop: if it were still 0, drop_fade_body would draw
// nothing.
void wmap_land_effect_13_sequence_12_step_03(void) {
    wmap_script_next(k_sequence[12], 96);
    drop_fade_body();
}
void wmap_land_effect_13_sequence_12_step_04(void) { drop_fade_body(); }
void wmap_land_effect_13_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }
