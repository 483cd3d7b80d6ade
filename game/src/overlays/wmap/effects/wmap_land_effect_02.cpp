// Land effect 02: a timeline of 268 frames under a blue tint; sprites at the focus point, four
// sparks leaping out along arcs, a fading model, four heads spiralling in with trails of fading
// copies, and sparks falling over a wide area.
#include "overlays/wmap/effects/wmap_land_effect_02.h"

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_02);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_02_timeline);
// Index 0 is a filler so that the index equals the sequence number. The cues start the sequences
// in the order 2, 3, 5, 4, then 6 with 1.
const WmapScript k_sequence[7] = {{},
                                  WMAP_EFFECT_SCRIPT(land_effect_02_sequence_1),
                                  WMAP_EFFECT_SCRIPT(land_effect_02_sequence_2),
                                  WMAP_EFFECT_SCRIPT(land_effect_02_sequence_3),
                                  WMAP_EFFECT_SCRIPT(land_effect_02_sequence_4),
                                  WMAP_EFFECT_SCRIPT(land_effect_02_sequence_5),
                                  WMAP_EFFECT_SCRIPT(land_effect_02_sequence_6)};

// Timeline entries 1, 3, .., 9; entry 11 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound,
     0x102045,
     4,
     28,
     {wmap_land_effect_02_run_sequence_2},
     24},
    {0, 0, 0, 0, {wmap_land_effect_02_run_sequence_3}, 80},
    {0, 0, 0, 0, {wmap_land_effect_02_run_sequence_5}, 30},
    {wmap_cue_hide_overlay | wmap_cue_backdrop | wmap_cue_tint,
     0x203050,
     8,
     0,
     {wmap_land_effect_02_run_sequence_4},
     2},
    {0, 0, 0, 0, {wmap_land_effect_02_run_sequence_6, wmap_land_effect_02_run_sequence_1}, 127},
};

// Entry 1 gives index 0 and entry 9 gives index 4, the last cue. The closing counts add up to 263,
// and one more frame for each of the five cues gives 268. The cues therefore fall on frames 0, 25,
// 106, 137 and 140.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Actors 4 and 5 get shade steps 0 and 4 here. Land effect 01 starts sprites on the same two
// actors and keeps the step it finds, so these values can carry over into it.
constexpr WmapEffectSprite k_halo{4, 1, 0, 128, 128, 0, 15, 30};
constexpr WmapEffectSprite k_glint{5, 0, 0, 1, 129, 4, 8, 1};

// Sequence 3: four sparks flying out along arcs (mode 2 of the particle system).
constexpr std::int32_t k_arc_actor = 14, k_arc_motion = 10, k_arcs = 4;
// The arcs use motions 10 to 13 and actors 14 to 17, clear of the spiral's 20 to 79. The two
// sequences overlap for some frames, so the ranges must stay apart.
constexpr WmapParticleSettings k_arc_settings{80, 2, -1, 2000, k_arc_motion, 8, 1, 0};

// Sequence 5: heads at 20, 35, 50 and 65, each owning the 14 trail indices after it. The shared
// velocity settings serve as the trail counter and countdown.
constexpr std::int32_t k_first_head = 20, k_trail_stride = 15, k_heads = 4, k_trail_slots = 14;
// One past the last index: 20 + 4 * 15 is 80. The stride of 15 is a head and its 14 trail slots,
// and the two constants have to change together.
constexpr std::int32_t k_trail_end = k_first_head + k_heads * k_trail_stride;
constexpr std::int32_t k_trail_texture = 8, k_trail_depth = 8;
// These are references to the shared settings, not copies. Whatever writes the particle velocities
// while the spiral runs also changes its trail timing, and setup_spiral has to set both before the
// first update.
std::int32_t& g_trail_counter = g_wmap_particle_velocity_min;
std::int32_t& g_trail_countdown = g_wmap_particle_velocity_range;
/// The heads' angles are dealt from this setting, which is left a turn further on.
std::int32_t& g_head_angle = g_wmap_particle_lifetime_min;

// All steps of sequence 6 pass this one spec, so setup, drawing and stopping work from the same
// values.
constexpr WmapFallingSpec k_falling{0, 2, 2, 100, 200, 2, -1, 5, 5, 350, 8, -200, 400, -250, 500, 50, 129, 129, 8, 0};

void arc_body(void) {
    wmap_update_particles_from_settings(&g_wmap_sprite_actors[k_arc_actor], &g_wmap_actor_animations[k_arc_actor],
                                        k_arcs, 1, g_wmap_effect_fade_b, 8, 2);
    wmap_script_wait(k_sequence[3]);
}

void setup_arcs(void) {
    // Equals the number of sparks that the loop below starts at once.
    g_wmap_particle_intensity = k_arcs;
    g_wmap_effect_fade_b = 127;
    wmap_effect_set_particle_settings(k_arc_settings);
    g_wmap_particle_arc_apex_lifetime = 40;
    g_wmap_particle_arc_peak = 80;
    g_wmap_particle_arc_divisor = 20;
    g_wmap_particle_arc_base = 1;
    for (std::int32_t i = 0; i < k_arcs; ++i) {
        WmapMotion& m = wmap_motion(k_arc_motion + i);
        m.state = 1;
        // Quarter turns: the four sparks leave at 0, 1024, 2048 and 3072 of 4096.
        m.angle = static_cast<std::int16_t>(1024 * i);
        m.velocity = 0;
        m.radius = 0;
        // The same as the counts of the first two phases, 60 and 20, before the fade; the apex
        // value of 40 is half of it.
        m.lifetime = 80;
        m.z = 0;
        g_wmap_actor_animations[k_arc_actor + i].data = wmap_animation_bank(0);
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_arc_actor + i];
        wmap_effect_restart_actor(actor, 1);
        actor.shade = actor.target_shade = 129;
        // Shade and target are both 129, so this step changes nothing yet; the fade in step 05
        // passes its own step of 8.
        actor.shade_step = 4;
    }
}

void setup_spiral(void) {
    g_trail_counter = 1;
    // The update counts down before it tests, so the first call makes no copy and the second one
    // does.
    g_trail_countdown = 2;
    // Frees heads and trails, 60 motions, so that no old trail slot is drawn. It has to run before
    // the loop, which marks the heads as live.
    wmap_effect_free_motions(k_first_head, k_trail_end - k_first_head);
    g_head_angle = 0;
    for (std::int32_t h = k_first_head; h < k_trail_end; h += k_trail_stride) {
        wmap_effect_start_sprite({static_cast<std::int16_t>(h), 0, 0, 129, 1, 2, k_trail_texture, k_trail_depth});
        WmapMotion& m = wmap_motion(h);
        m.state = 1;
        m.angle = static_cast<std::int16_t>(g_head_angle);
        // At 3000 less a frame, 150000 would last 50 frames. The sequence counts 32 and stops near
        // 54000, so the radius stays positive for the unsigned shift in update_spiral.
        m.radius = 150000;
        m.z = 0;
        g_head_angle += 1024;
    }
}

// Each frame: the heads turn inward and keep their screen points; every 2 frames each head is
// copied whole into its next trail index, and the copies fade out by 8.
void update_spiral(void) {
    // The same motion table seen through a layout with a stored screen point. setup_spiral fills
    // the heads through wmap_motion, so state, angle, radius and z must lie at the same place in
    // both types.
    auto* motions = reinterpret_cast<WmapTrailMotion*>(g_wmap_actor_motions);
    const bool copy = --g_trail_countdown == 0;
    // A counter from the image outside 1 .. 14 would copy past the head's own trail.
    const std::int32_t slot = g_trail_counter < 1 || g_trail_counter > k_trail_slots ? 1 : g_trail_counter;
    for (std::int32_t h = k_first_head; h < k_trail_end; h += k_trail_stride) {
        WmapTrailMotion& head = motions[h];
        const auto radius = static_cast<std::int32_t>(static_cast<std::uint32_t>(head.radius) >> 3);
        // The point is stored rather than drawn at once. A copy takes it along and is drawn there
        // until it fades, which is what leaves the trail behind the moving head.
        head.screen_position = wmap_effect_project_on_circle(radius, head.angle, 0, head.z);
        head.radius -= 3000;
        // In 32 frames this adds up to 3072, three quarters of a turn.
        head.angle = static_cast<std::int16_t>(head.angle + 96);
        if (!copy) continue;
        // Actor, motion and animation are all copied, so the copy starts with the head's current
        // shade and picture and is live at once.
        g_wmap_sprite_actors[h + slot] = g_wmap_sprite_actors[h];
        motions[h + slot] = head;
        g_wmap_actor_animations[h + slot] = g_wmap_actor_animations[h];
        // Set on the copy only; the head keeps its own slower step of 2. From 129 a copy is down
        // to 1 after 16 steps, well before its slot comes round again after 14 copies, or 28
        // frames.
        g_wmap_sprite_actors[h + slot].shade_step = 8;
        g_wmap_sprite_actors[h + slot].target_shade = 1;
    }
    // Advanced after the loop so that all four heads write the same slot number in one frame.
    // After slot 14 the next copy goes to slot 1.
    if (copy) {
        g_trail_countdown = 2;
        g_trail_counter = slot == k_trail_slots ? 1 : slot + 1;
    }
    // Heads and copies are drawn alike here, from their stored points. New copies are already in
    // place, so they are drawn in the frame that makes them.
    for (std::int32_t i = k_first_head; i < k_trail_end; ++i) {
        WmapTrailMotion& m = motions[i];
        if (m.state == 0) continue;
        wmap_effect_draw_particle(g_wmap_sprite_actors[i], g_wmap_actor_animations[i], m.screen_position,
                                  k_trail_texture, k_trail_depth);
        // Frees a faded slot after its last draw, so later frames skip it until a new copy fills
        // it. The heads fall by 2 a frame from 129 and are still near 65 when the sequence ends.
        if (g_wmap_sprite_actors[i].shade <= 4) m.state = 0;
    }
}

void spiral_body(void) {
    update_spiral();
    wmap_script_wait(k_sequence[5]);
}

}  // namespace

std::int32_t wmap_land_effect_02_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_02_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// Unlike six of the sequences in land effect 01, none of these uses the immediate form of the
// runner.
std::int32_t wmap_land_effect_02_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_02_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_02_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_02_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_02_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_02_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }

void wmap_land_effect_02_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_02_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_02_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_02_step_03();
}
// With true the top script waits for the timeline. The next wait is therefore left to later calls,
// where land effect 01 passes false and calls it directly.
void wmap_land_effect_02_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_02_run_timeline, true); }
void wmap_land_effect_02_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_02_end();
}
void wmap_land_effect_02_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_02_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_02_timeline_step_01(void) { cue(1); }
void wmap_land_effect_02_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_02_timeline_step_03(void) { cue(3); }
void wmap_land_effect_02_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_02_timeline_step_05(void) { cue(5); }
void wmap_land_effect_02_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_02_timeline_step_07(void) { cue(7); }
void wmap_land_effect_02_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_02_timeline_step_09(void) { cue(9); }
void wmap_land_effect_02_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
// Stands in for entry 11, which has no cue in the table.
void wmap_land_effect_02_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_02_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Starts on frame 140, with 128 frames left, so a count of 130 holds the sprite until the finish.
void wmap_land_effect_02_sequence_1_step_01(void) { wmap_effect_sprite_setup(k_sequence[1], k_halo, 130); }
void wmap_land_effect_02_sequence_1_step_02(void) { wmap_effect_sprite_body(k_sequence[1], k_halo); }
void wmap_land_effect_02_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_02_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// Runs from frame 0 for 142, which carries it just past the start of sequence 1's sprite on frame
// 140.
void wmap_land_effect_02_sequence_2_step_01(void) { wmap_effect_sprite_setup(k_sequence[2], k_glint, 142); }
void wmap_land_effect_02_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_glint); }
void wmap_land_effect_02_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_02_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_02_sequence_3_step_01(void) {
    // The motions and settings must be ready before arc_body, which updates and draws in this same
    // step.
    setup_arcs();
    wmap_script_next(k_sequence[3], 60);
    arc_body();
}
void wmap_land_effect_02_sequence_3_step_02(void) { arc_body(); }
void wmap_land_effect_02_sequence_3_step_03(void) {
    wmap_script_next(k_sequence[3], 20);
    arc_body();
}
void wmap_land_effect_02_sequence_3_step_04(void) { arc_body(); }
void wmap_land_effect_02_sequence_3_step_05(void) {
    // At 8 a frame, 16 frames bring 129 down to 1, so the count below fits the fade.
    wmap_effect_fade_actors(k_arc_actor, k_arcs, 0, 8);
    wmap_script_next(k_sequence[3], 16);
    arc_body();
}
void wmap_land_effect_02_sequence_3_step_06(void) { arc_body(); }
void wmap_land_effect_02_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

// Model d's rotation with fade a: the load buffer's model fading out.
void wmap_land_effect_02_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_02_sequence_4_step_01(void) {
    // Taking off 2 a frame for 64 frames lowers the fade by 128. The next step passes the same
    // rotation, fade and step; they have to match for the fade to run on evenly.
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_d_rotation, wmap_fading_model(nullptr),
                                 g_wmap_effect_fade_a, 2, 64);
}
void wmap_land_effect_02_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_d_rotation, wmap_fading_model(nullptr),
                                g_wmap_effect_fade_a, 2);
}
void wmap_land_effect_02_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_02_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_02_sequence_5_step_01(void) {
    // Resets the counters and the heads, so it must come before spiral_body, which already runs an
    // update in this step.
    setup_spiral();
    wmap_script_next(k_sequence[5], 32);
    spiral_body();
}
void wmap_land_effect_02_sequence_5_step_02(void) { spiral_body(); }
void wmap_land_effect_02_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_02_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// The three phases count 16, 64 and 64, or 144 in total, while 128 frames are left after entry 9,
// so the timeline reaches its finish before the last count is used up.
void wmap_land_effect_02_sequence_6_step_01(void) { wmap_effect_falling_setup(k_sequence[6], k_falling, 16); }
void wmap_land_effect_02_sequence_6_step_02(void) { wmap_effect_falling_body(k_sequence[6], k_falling); }
void wmap_land_effect_02_sequence_6_step_03(void) { wmap_effect_falling_phase(k_sequence[6], k_falling, 64); }
void wmap_land_effect_02_sequence_6_step_04(void) { wmap_effect_falling_body(k_sequence[6], k_falling); }
void wmap_land_effect_02_sequence_6_step_05(void) { wmap_effect_falling_stop(k_sequence[6], k_falling, 64); }
void wmap_land_effect_02_sequence_6_step_06(void) { wmap_effect_falling_body(k_sequence[6], k_falling); }
void wmap_land_effect_02_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }
