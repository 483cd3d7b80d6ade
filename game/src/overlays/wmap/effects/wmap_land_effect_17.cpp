// Land effect 17: a timeline of 333 frames under a blue tint; two rings of particles burst outward,
// two models fade out, eight sprites spiral inward, 24 sprites bounce inside a box, two sprites
// play at the focused land and two triples of particles fly outward.
#include "overlays/wmap/effects/wmap_land_effect_17.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Control runs through three levels. The top script starts the focus, then the timeline; the
// timeline alternates cue steps with timed waits; its cues start the sequences, which count their
// own timers and may overlap. They share particle and actor slots, fades and the load buffer, so a
// change of timing or slots in one sequence can reach another.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_17);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_17_timeline);
const WmapScript k_sequence[11] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_17_sequence_10)};

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_sound, 0, 0, 35, {wmap_land_effect_17_run_sequence_3}, 4},
    {wmap_cue_tint | wmap_cue_backdrop,
     0x103056,
     4,
     0,
     {wmap_land_effect_17_run_sequence_9, wmap_land_effect_17_run_sequence_8},
     8},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_1}, 2},
    {wmap_cue_hide_overlay, 0, 0, 0, {}, 12},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_7}, 2},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_10}, 50},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_4}, 2},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_2}, 122},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_5}, 16},
    {0, 0, 0, 0, {wmap_land_effect_17_run_sequence_6}, 104},
};

// Valid for the odd entries 1 to 19: entry 1 takes k_cues[0], 7 takes k_cues[3], 19 takes
// k_cues[9]. The even entries are the waits between them.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

constexpr WmapEffectSprite k_sprites[3] = {{}, {4, 0, 0, 128, 128, 0, 27, 30}, {5, 1, 0, 0, 128, 8, 26, 30}};
// Frames per sprite sequence, indexed by sequence number like k_sprites. Entry 15 starts sequence
// 2 at frame 87, and its 245 frames reach about to the timeline's finish at frame 332, so the two
// lengths belong together.
constexpr std::int32_t k_sprite_timers[3] = {0, 72, 245};

// Particles placed once and then run by the particle system with spawning off: the rings of
// sequences 9 and 8 at random angles, the triples of sequences 5 and 6 a third of a turn apart.
struct PlacedFountain {
    // The fountain and the placement repeat the same slots: in the first ring both hold 50 and 20.
    // Change both together, or the particles placed and the particles run no longer match.
    WmapFountainSpec fountain;
    WmapPlacedParticles placed;
    std::int32_t timer;
};
// Sequence 8, then 9. Their slots, 50 to 69 and 20 to 49, must stay apart because one cue starts
// both.
const PlacedFountain k_rings[2] = {
    {{40, 20, 64, 20, 128, 0, -1, 2000, 50, 8, 1, 10, 50, 20, 2, 0, 127, 2, 0}, {50, 20, 2, 1, 0, 127, 2, 10, 128}, 64},
    {{80, 30, 192, 16, 128, 0, -1, 4000, 20, 8, 2, 10, 20, 30, 2, 0, 127, 4, 0}, {20, 30, 2, 2, 0, 127, 4, 10, 128}, 64},
};
// Sequence 5, then 6. They reuse the rings' slots from 20 and from 50, which works because the
// rings last 64 frames from entry 3 and the first triple starts about frame 210.
const PlacedFountain k_triples[2] = {
    {{80, 3, 20, 20, 128, 0, -1, 1000, 20, 15, 1, 12000, 20, 3, 0, 0, 127, 2, 0},
     {20, 3, 0, 1, 0, 127, 2, 12000, 128},
     32},
    {{40, 3, 4, 4, 128, 0, -1, 100, 50, 15, 2, 12000, 50, 3, 0, 0, 127, 2, 0}, {50, 3, 0, 2, 0, 127, 2, 12000, 128}, 64},
};
// Takes 8 or 9, giving rows 0 and 1; triple() likewise takes 5 or 6.
const PlacedFountain& ring(int sequence) { return k_rings[sequence - 8]; }
const PlacedFountain& triple(int sequence) { return k_triples[sequence - 5]; }

// Common first step of sequences 5, 6, 8 and 9. The angle callback gets the particle's index
// within its group and returns an angle in units of 4096 to a turn.
template <typename Angle>
void placed_setup(const WmapScript& script, const PlacedFountain& p, Angle angle) {
    wmap_effect_write_fountain(p.fountain);
    wmap_effect_place_particles(p.placed, angle);
    // The timer is set before the body is called, because the body already plays the sequence's
    // first frame in this step.
    wmap_script_next(script, p.timer);
    wmap_effect_fountain_body(script, p.fountain);
}
void ring_setup(int n) {
    // The mask leaves 0 to 4095, one full turn; the index is ignored, so two particles can share
    // an angle.
    placed_setup(k_sequence[n], ring(n), [](std::int32_t) { return sov_native_rand() & 0xFFF; });
}
void triple_setup(int n) {
    // 4096 / 3 rounded down: the angles are 0, 1365 and 2730, with 1366 left for the last gap.
    placed_setup(k_sequence[n], triple(n), [](std::int32_t k) { return 1365 * k; });
}

// Sequence 7: eight sprites spiralling in from 7500 units (radius >> 6) by 62.5 a frame.
constexpr WmapPlacedParticles k_spiral{80, 8, 2, 2, 129, 1, 8, 480000, 9999};
// 4000 / 64 gives the 62.5 above. The centre would take 120 frames, but the sequence lasts 42 + 16
// = 58, so the sprites end about 3875 units out after 58 * 144 = 8352 angle units, just over two
// turns.
constexpr std::int32_t k_spiral_velocity = -4000, k_spiral_turn = 144;

void spiral_body(void) {
    wmap_update_spiral_particles(k_spiral.first, k_spiral.first + k_spiral.count, 8, 0, 28);
    wmap_script_wait(k_sequence[7]);
}

// Sequence 10: 24 sprites bouncing in a box; their points are kept in the load buffer from 0x8000.
constexpr std::int32_t k_bouncer = 100, k_bouncers = 24;
// Points 100 to 124 counted from here are in use. That memory must be left alone for the 176
// frames the sequence lasts.
constexpr std::size_t k_points_offset = 0x8000;

WmapMovingPoint* bounce_points(void) {
    return reinterpret_cast<WmapMovingPoint*>(g_wmap_load_buffer + k_points_offset);
}

void bounce_setup(void) {
    WmapMovingPoint* points = bounce_points();
    for (std::int32_t i = k_bouncer; i < k_bouncer + k_bouncers; ++i) {
        // The actor's number also picks its point, so actor 100 goes with points[100].
        SVECTOR& at = points[i].position;
        // The amounts subtracted here mirror the box position set below, so a draw of 0 on each
        // axis starts a sprite exactly on that corner.
        at.vx = static_cast<short>(wmap_effect_random(200) - 100);
        at.vy = static_cast<short>(wmap_effect_random(200) - 100);
        at.vz = static_cast<short>(wmap_effect_random(150) - 150);
        // (rand >> 9) - 20: -20 to 43, so the cloud drifts toward the box's far corner.
        SVECTOR& v = points[i].velocity;
        v.vx = static_cast<short>((sov_native_rand() >> 9) - 20);
        v.vy = static_cast<short>((sov_native_rand() >> 9) - 20);
        v.vz = static_cast<short>((sov_native_rand() >> 9) - 20);
        WmapSpriteActor& actor = g_wmap_sprite_actors[i];
        wmap_effect_restart_actor(actor, static_cast<std::int16_t>(wmap_effect_random(3)));
        // Written after the restart call, so these values stand whatever it leaves in the actor.
        // Going from shade 1 to 129 by 4 takes 32 frames.
        actor.shade_step = 4;
        actor.target_shade = 129;
        actor.shade = 1;
    }
    wmap_effect_set_banks(k_bouncer, k_bouncers, 2);
    // The slot after the last sprite, points[124], carries the box instead of a moving point, so
    // its velocity field is no speed. bounce_body passes no separate box pointer; its end index is
    // this same 124, and both follow k_bouncers.
    WmapMovingPoint& box = points[k_bouncer + k_bouncers];
    box.position = SVECTOR{-100, -100, -150, 0};
    box.velocity = SVECTOR{300, 300, 300, 0};
}

void bounce_body(void) {
    // Takes a first and an end index, while the bank and fade calls take a first and a count.
    wmap_update_bouncing_particles(k_bouncer, k_bouncer + k_bouncers, bounce_points(), 8, 10);
    wmap_script_wait(k_sequence[10]);
}

}  // namespace

std::int32_t wmap_land_effect_17_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_17_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_17_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_17_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_17_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_17_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_17_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_17_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_17_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_17_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_17_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_17_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }

void wmap_land_effect_17_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_17_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_17_wait_idle_02(void) {
    // Polled until idle; then the next step is called directly, which starts the timeline in the
    // same frame.
    if (wmap_script_idle(k_top)) wmap_land_effect_17_step_03();
}
void wmap_land_effect_17_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_17_run_timeline, true); }
void wmap_land_effect_17_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_17_end();
}
void wmap_land_effect_17_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_17_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_17_timeline_step_01(void) {
    // Keeps the top script in its last wait while the timeline plays. The timeline of land effect
    // 18 has no such line, and its top script ends early.
    g_wmap_sequence_busy = 1;
    cue(1);
}
void wmap_land_effect_17_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_03(void) { cue(3); }
void wmap_land_effect_17_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_05(void) { cue(5); }
void wmap_land_effect_17_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_07(void) { cue(7); }
void wmap_land_effect_17_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_09(void) { cue(9); }
void wmap_land_effect_17_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_11(void) { cue(11); }
void wmap_land_effect_17_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_13(void) { cue(13); }
void wmap_land_effect_17_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_15(void) { cue(15); }
void wmap_land_effect_17_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_17(void) { cue(17); }
void wmap_land_effect_17_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_17_timeline_step_19(void) { cue(19); }
void wmap_land_effect_17_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// The ten waits add up to 322 frames; the ten cue steps and this one make the 333.
void wmap_land_effect_17_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_17_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_17_sequence_1_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[1], k_sprites[1], k_sprite_timers[1]);
}
void wmap_land_effect_17_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_sprites[1]); }
void wmap_land_effect_17_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_17_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_17_sequence_2_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[2], k_sprites[2], k_sprite_timers[2]);
}
void wmap_land_effect_17_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_sprites[2]); }
void wmap_land_effect_17_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_17_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_17_sequence_3_step_01(void) {
    // A fade of 2 a frame over 64 frames takes off 128, so the timer runs out just as the model is
    // gone.
    wmap_effect_model_fade_start(k_sequence[3], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_17_sequence_3_step_02(void) {
    // Must name the same rotation, model, fade and step as the start call, since the fade's state
    // is in those globals.
    wmap_effect_model_fade_body(k_sequence[3], g_wmap_effect_model_a_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_17_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

// Sequence 4 runs 256 frames but its fade reaches 0 after 64, so only those draw.
void wmap_land_effect_17_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_17_sequence_4_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_b_rotation,
                                 wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2, 256);
}
void wmap_land_effect_17_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_b_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_17_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_17_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_17_sequence_5_step_01(void) { triple_setup(5); }
void wmap_land_effect_17_sequence_5_step_02(void) { wmap_effect_fountain_body(k_sequence[5], triple(5).fountain); }
void wmap_land_effect_17_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_17_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_17_sequence_6_step_01(void) { triple_setup(6); }
void wmap_land_effect_17_sequence_6_step_02(void) { wmap_effect_fountain_body(k_sequence[6], triple(6).fountain); }
void wmap_land_effect_17_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_17_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_17_sequence_7_step_01(void) {
    g_wmap_particle_intensity = 8;
    // 8 * 512 = 4096, so the eight sprites start evenly spread, 45 degrees apart.
    wmap_effect_place_particles(k_spiral, [](std::int32_t k) { return 512 * k; });
    for (std::int32_t k = 0; k < k_spiral.count; ++k) {
        // Motion slots 80 to 87 get their speeds after placement, so nothing placement writes
        // there can replace them.
        WmapMotion& m = wmap_motion(k_spiral.first + k);
        m.velocity = k_spiral_velocity;
        m.angular_velocity = k_spiral_turn;
    }
    // The 42 frames include this one, as spiral_body waits once right away.
    wmap_script_next(k_sequence[7], 42);
    spiral_body();
}
void wmap_land_effect_17_sequence_7_step_02(void) { spiral_body(); }
void wmap_land_effect_17_sequence_7_step_03(void) {
    // Called once on entering the phase; the sprites keep spiralling while they fade.
    wmap_effect_fade_actors(k_spiral.first, k_spiral.count, 0, 8);
    wmap_script_next(k_sequence[7], 16);
    spiral_body();
}
void wmap_land_effect_17_sequence_7_step_04(void) { spiral_body(); }
void wmap_land_effect_17_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_17_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_17_sequence_8_step_01(void) { ring_setup(8); }
void wmap_land_effect_17_sequence_8_step_02(void) { wmap_effect_fountain_body(k_sequence[8], ring(8).fountain); }
void wmap_land_effect_17_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_17_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_17_sequence_9_step_01(void) { ring_setup(9); }
void wmap_land_effect_17_sequence_9_step_02(void) { wmap_effect_fountain_body(k_sequence[9], ring(9).fountain); }
void wmap_land_effect_17_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_17_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_17_sequence_10_step_01(void) {
    bounce_setup();
    // With the 64 fading frames this makes 176. Started by entry 11 at frame 33, the sequence is
    // over by about frame 209.
    wmap_script_next(k_sequence[10], 112);
    bounce_body();
}
void wmap_land_effect_17_sequence_10_step_02(void) { bounce_body(); }
void wmap_land_effect_17_sequence_10_step_03(void) {
    wmap_effect_fade_actors(k_bouncer, k_bouncers, 1, 4);
    wmap_script_next(k_sequence[10], 64);
    bounce_body();
}
void wmap_land_effect_17_sequence_10_step_04(void) { bounce_body(); }
void wmap_land_effect_17_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }
