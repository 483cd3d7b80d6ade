// Land effect 30: a timeline of 240 frames under a blue tint; sprites at the focused land, two flash
// models, two rings of particles that fly out leaving trails, falling particles and two flat radial
// bursts.
#include "overlays/wmap/effects/wmap_land_effect_30.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_camera_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Plays one land effect as nested scripts: a top script focuses the land and starts a timeline,
// and the timeline's cues start fourteen sequences that can overlap in time. Tables indexed by
// sequence number hold the settings, and small helpers for sprites, flashes, bursts and rings turn
// a table row into a setup step and a per-frame body. The exported functions at the end are thin
// steps that pick a helper and a row. Sequences share global motions, actors and particle
// settings, so their number ranges and the order of the cues decide what may run together. Burst
// and ring setups must come before their bodies, because they reset the counters and motions that
// the bodies advance.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_30);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_30_timeline);
// Slot 0 is an empty filler so that the index equals the sequence number; the sprite, flash, burst
// and ring tables below are padded the same way.
const WmapScript k_sequence[15] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_11),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_12),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_13),
                                   WMAP_EFFECT_SCRIPT(land_effect_30_sequence_14)};

// Timeline entries 1, 3, .., 21; entry 23 finishes and writes the land.
const WmapEffectCue k_cues[] = {
    {wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound,
     0x122840,
     4,
     30,
     {wmap_land_effect_30_run_sequence_1, wmap_land_effect_30_run_sequence_3},
     8},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_6}, 4},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_30_run_sequence_7}, 4},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_8}, 4},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_9}, 36},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_30_run_sequence_4, wmap_land_effect_30_run_sequence_12, wmap_land_effect_30_run_sequence_14},
     56},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_13}, 10},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_10}, 16},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_2}, 48},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_5}, 2},
    {0, 0, 0, 0, {wmap_land_effect_30_run_sequence_11}, 40},
};

// Maps an odd timeline entry to its cue: entry 1 gives index 0, entry 11 gives (11 - 1) / 2 = 5,
// entry 21 gives 10, the last one. Entry 23 would index past the table, so the finish step must
// not come through here. A cue added to the table needs its own step and wait pair in the
// timeline.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sequences 1, 2 and 5 to 9: actor, bank, sequence, shade, target, step, texture, depth; the first
// phase's frames; the fade-out's frames (sequences 6 to 9, at the same shade step).
constexpr WmapEffectSprite k_sprites[10] = {
    {},
    {4, 0, 0, 0, 128, 8, 19, 20},
    {5, 2, 0, 128, 128, 8, 24, 51},
    {},
    {},
    {6, 2, 1, 128, 128, 8, 24, 34},
    {7, 1, 0, 1, 129, 2, 8, 10},
    {8, 5, 0, 1, 129, 8, 8, 10},
    {9, 5, 1, 1, 129, 8, 8, 10},
    {10, 5, 2, 1, 129, 8, 8, 10},
};
// Indexed by sequence number; the zeros at 3 and 4 belong to the flashes, which carry their own
// frame counts. Sequences 7, 8 and 9 start one cue after another, and their timers shrink by 4
// each time (32, 28, 24), matching the 4 that closes the cues of 7 and 8. Change these timers and
// cues together to keep the stagger.
constexpr std::int32_t k_sprite_timers[10] = {0, 60, 93, 0, 0, 44, 48, 32, 28, 24};
constexpr std::int32_t k_fade_out_frames = 8;

// Valid for 1, 2 and 5 to 9 only, since the other rows are empty. Each of those rows has its own
// actor, 4 to 10, so the sprites can be on screen together without overwriting one another; ring
// 14 begins at 15, just above them.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
// Starts the second phase with a target shade of 0 and the row's own step. That step is 2 for
// sequence 6 but 8 for sequences 7 to 9, so over the same 8 frames sequence 6 dims more slowly.
void sprite_fade(int n) {
    wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], 0, k_sprites[n].shade_step, k_fade_out_frames);
}

// Sequences 3 and 4 flash on model a: the load buffer's model by 5 for 20 frames, pack 1's by 2 for 64.
const WmapFlashSpec k_flashes[5] = {
    {}, {}, {},
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, nullptr, 5, 20},
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, &g_wmap_effect_model_pack_1, 2, 64},
};

// Both flash rows point at the same rotation and fade globals, so sequences 3 and 4 must not run
// at the same time. The cues keep them apart: 3 starts with the first cue and runs 20 frames, 4
// starts with the sixth.
void flash_setup(int n) { wmap_effect_flash_setup(k_sequence[n], k_flashes[n]); }
void flash_body(int n) { wmap_effect_flash_body(k_sequence[n], k_flashes[n]); }

// Sequences 10 and 11: flat radial bursts whose live limit grows on odd frames and falls every fourth.
struct Burst {
    // The motions run from first up to but not including end, as the setup's count of end - first
    // shows: 19 to 69 is 50 motions, 84 to 92 is 8.
    std::int32_t first, end, frame, depth, velocity_base, velocity_divisor, lifetime_base, sequence;
    // Length of the phase in which the live limit grows, then of the phase in which limit and
    // shade fall.
    std::int32_t rising_timer, fading_timer;
};
// Burst 10's motions 19 to 68 lie inside ring 14's range of 15 to 74, and the burst's setup frees
// them. The ring therefore has to be over before sequence 10 starts, which is why the cue order
// and waits between them matter.
constexpr Burst k_bursts[12] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {19, 69, 19, 32, 4048, 4, 32, 1, 50, 32}, {84, 92, 19, 32, 4096, 32, 8, 2, 2, 24},
};
constexpr std::int32_t k_burst_bank = 4, k_burst_shade = 127;

void run_burst(const Burst& b) {
    wmap_update_flat_radial_burst(b.first, b.end, b.frame, b.depth, b.velocity_base, b.velocity_divisor,
                                  b.lifetime_base, b.sequence);
}
// Advances the shared live limit and shade first and then updates the burst, so a change takes
// effect in the same frame. Both bursts use the same two globals, so setting up one also resets
// the values the other would be using.
void burst_body(int n, bool rising) {
    const bool odd = (g_wmap_frame_count & 1) != 0;
    if (rising) {
        // One more particle every second frame: over burst 10's 50 rising frames the limit climbs
        // by about 25.
        if (odd) ++g_wmap_particle_intensity;
    } else {
        // The shade loses 1 per fading frame and stops at 0. From 127, burst 10's 32 fading frames
        // bring it to about 95, so the burst ends by losing particles and not by going dark.
        if (g_wmap_particle_shade > 0) --g_wmap_particle_shade;
        // The limit drops a quarter as fast as the shade, about 8 over 32 frames. The test uses
        // the global frame count and not the sequence's own age, so the first drop comes 0 to 3
        // frames into the phase.
        if (g_wmap_frame_count % 4 == 0) {
            if (g_wmap_particle_intensity > 0) --g_wmap_particle_intensity;
        } else if (g_wmap_particle_intensity < 0) {
            // Other code can write this shared limit too, so a negative value is brought back to 0
            // on the frames that do not decrement.
            g_wmap_particle_intensity = 0;
        }
    }
    run_burst(k_bursts[n]);
    wmap_script_wait(k_sequence[n]);
}
// Resets the shared limit and shade, clears the burst's motions, and plays the first frame in the
// same call, so no frame passes without an update.
void burst_setup(int n) {
    const Burst& b = k_bursts[n];
    g_wmap_particle_intensity = 0;
    g_wmap_particle_shade = k_burst_shade;
    wmap_effect_free_motions(b.first, b.end - b.first);
    wmap_effect_set_banks(b.first, b.end - b.first, k_burst_bank);
    // The rising timer is set before the wait at the end, so that wait already belongs to the new
    // phase.
    wmap_script_next(k_sequence[n], b.rising_timer);
    // The setup frame counts as a rising frame: on an odd frame the limit goes from 0 to 1, just
    // as the body would have done.
    if ((g_wmap_frame_count & 1) != 0) g_wmap_particle_intensity = 1;
    run_burst(b);
    wmap_script_wait(k_sequence[n]);
}

// Sequences 12 and 14: 12 heads 5 apart from H flying out by 5000 a frame along an arc (mode 3),
// each leaving its state in the four numbers after it, one every second frame.
constexpr std::int32_t k_heads = 12, k_head_stride = 5, k_ring_count = 60, k_ring_frames = 60;
// 341 is 4096 / 12 rounded down, so twelve heads span 4092 units. The trail copies must stay a
// power of two, because the counter is masked with copies - 1, and one less than the head stride;
// heads times stride must equal the ring count (12 * 5 = 60).
constexpr std::int32_t k_head_spacing = 341, k_head_speed = 5000, k_trail_copies = 4;
constexpr std::int32_t k_ring_texture = 19;

// One ring's settings; turn is added to each head's angle every frame, so 0 gives straight paths
// and 128 makes the heads swirl.
struct Ring {
    std::int32_t first, bank, first_angle;
    std::int16_t turn;
    bool random_sequence;
    /// The particle block at this byte offset (-1: block 0, filled from the shared settings).
    std::int32_t block;
};
// Rings 12 and 14 are started by the same cue, so they need separate motions (120 to 179 and 15 to
// 74) and separate counters. Ring 12 keeps its counters in the shared settings, ring 14 in the
// block at offset 120.
constexpr Ring k_rings[15] = {
    {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {120, 3, 0, 0, true, -1}, {}, {15, 4, 256, 128, false, 120},
};

/// The ring's angle accumulator and trail counter: shared settings words or words of its block.
std::int32_t* ring_accumulator(const Ring& r) {
    // The settings word is borrowed: while a ring is set up it holds the next head's angle, not a
    // minimum lifetime. The result is null when the ring's block cannot be found.
    if (r.block < 0) return &g_wmap_particle_lifetime_min;
    WmapParticleConfig* c = wmap_effect_particle_config(r.block);
    return c != nullptr ? &c->lifetime_min : nullptr;
}
std::int32_t* ring_trail_counter(const Ring& r) {
    // Borrowed in the same way: this word holds which of the four trail copies is written next,
    // and it must survive from frame to frame while the ring runs.
    if (r.block < 0) return &g_wmap_particle_radius;
    WmapParticleConfig* c = wmap_effect_particle_config(r.block);
    return c != nullptr ? &c->radius : nullptr;
}

// One frame of a ring: update the particles, move the heads, then on even frames store a trail
// copy. Because the update comes first, the call made from the setup sees the heads still at
// radius 0.
void ring_body(int n) {
    const Ring& r = k_rings[n];
    WmapSpriteActor* actors = &g_wmap_sprite_actors[r.first];
    WmapAnimationSlot* slots = &g_wmap_actor_animations[r.first];
    if (r.block < 0) {
        wmap_update_particles_from_settings(actors, slots, k_ring_count, 128, 128, 8, 3);
    } else if (WmapParticleConfig* c = wmap_effect_particle_config(r.block)) {
        wmap_update_particle_system(actors, slots, k_ring_count, 128, 128, 8, 3, &c->unused_00);
    }
    // Only the heads, every fifth motion, are moved here. The copies between them keep the radius
    // and angle they were given, and so stay behind as a trail. Lifetime stops at 0 and does not
    // go negative.
    for (std::int32_t k = 0; k < k_heads; ++k) {
        WmapMotion& head = wmap_motion(r.first + k_head_stride * k);
        if (head.lifetime != 0) --head.lifetime;
        head.radius += k_head_speed;
        // The sum is cut back to 16 bits. It has room: ring 14's last head starts at 256 + 11 *
        // 341 = 4007, and 60 turns of 128 take it to 11687.
        head.angle = static_cast<std::int16_t>(head.angle + r.turn);
    }
    std::int32_t* trail = ring_trail_counter(r);
    if ((g_wmap_frame_count & 1) == 0 && trail != nullptr) {
        // The mask keeps the copy index in 0 to 3 whatever the shared word holds, so a copy can
        // never land on the next head. Head 120 writes 121, 122, 123, 124 and then 121 again, so
        // each copy is replaced after 8 frames.
        const std::int32_t c = *trail & (k_trail_copies - 1);
        for (std::int32_t k = 0; k < k_heads; ++k) {
            const std::int32_t head = r.first + k_head_stride * k, copy = head + 1 + c;
            // Motion, actor and animation slot share one number and must be copied together, or
            // the copy would show one state at the place of another.
            wmap_motion(copy) = wmap_motion(head);
            g_wmap_sprite_actors[copy] = g_wmap_sprite_actors[head];
            g_wmap_actor_animations[copy] = g_wmap_actor_animations[head];
            // The copy keeps the head's current shade but now aims for 0, so it fades while the
            // head goes on brightening.
            g_wmap_sprite_actors[copy].target_shade = 0;
        }
        *trail = (c + 1) % k_trail_copies;
    }
    wmap_script_wait(k_sequence[n]);
}

// Clears all 60 motions, starts the 12 heads at the centre and runs the first frame. The copies
// stay free until the body fills them, one per head every second frame.
void ring_setup(int n) {
    const Ring& r = k_rings[n];
    std::int32_t* angle = ring_accumulator(r);
    std::int32_t* trail = ring_trail_counter(r);
    // A missing block is reported before anything is changed; the script is not moved on and no
    // motion is freed.
    if (angle == nullptr || trail == nullptr) return wmap_report_error();
    wmap_effect_free_motions(r.first, k_ring_count);
    wmap_effect_set_banks(r.first, k_ring_count, r.bank);
    *angle = r.first_angle;
    for (std::int32_t k = 0; k < k_heads; ++k) {
        const std::int32_t head = r.first + k_head_stride * k;
        // Ring 12 picks sequence 0, 1 or 2 for each head. Ring 14 takes 0 without calling the
        // generator, so it uses up no random numbers.
        const auto sequence = static_cast<std::int16_t>(r.random_sequence ? sov_native_rand() % 3 : 0);
        // The shade starts at 8 and rises by 2 towards 129; 60 such steps reach 128, so a head is
        // brightest at the end of its flight.
        wmap_effect_start_sprite({static_cast<std::int16_t>(head), static_cast<std::int16_t>(r.bank), sequence, 8, 129,
                                  2, 0, 0});
        WmapMotion& m = wmap_motion(head);
        m.state = 1;
        m.radius = 0;
        m.lifetime = k_ring_frames;
        m.z = 0;
        // Head k gets first_angle + 341 * k: in ring 14 head 2 starts at 256 + 682 = 938.
        m.angle = static_cast<std::int16_t>(*angle);
        *angle += k_head_spacing;
    }
    // These arc settings are global even for a ring with its own block. Both rings write the same
    // values, so the order of their setups does not matter; giving one ring a different arc would
    // change the other as well. The apex lifetime equals the lifetime the heads start with.
    g_wmap_particle_arc_apex_lifetime = k_ring_frames;
    g_wmap_particle_arc_peak = 4;
    g_wmap_particle_arc_divisor = 5000;
    if (r.block < 0) {
        g_wmap_particle_first_motion = r.first;
        g_wmap_particle_texture_index = k_ring_texture;
        g_wmap_particle_sequence = 0;
        g_wmap_particle_spawn_interval = -1;
    } else if (WmapParticleConfig* c = wmap_effect_particle_config(r.block)) {
        c->first_motion = r.first;
        c->texture_index = k_ring_texture;
        c->sequence = 0;
        c->spawn_interval = -1;
    }
    *trail = 0;
    // Set before the body runs, because the body ends with a wait on this script.
    wmap_script_next(k_sequence[n], k_ring_frames);
    ring_body(n);
}

// Sequence 13: 40 particles of group 0 falling from 360.
constexpr WmapFallingSpec k_falling{3,   3,   2,   200, 240, 2,   -1, 18, 4, 360, 19, -50, 100, -50,
                                    100, 180, 129, 129, 8,   0};

}  // namespace

// The runners only pass reset on to their script. Those for sequences 1 to 14 are the function
// pointers in the cue table, where each appears exactly once.
std::int32_t wmap_land_effect_30_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_30_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_30_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_30_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_30_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_30_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_30_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_30_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_30_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_30_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_30_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_30_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_30_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }
std::int32_t wmap_land_effect_30_run_sequence_12(std::int32_t reset) { return wmap_run_script(k_sequence[12], reset); }
std::int32_t wmap_land_effect_30_run_sequence_13(std::int32_t reset) { return wmap_run_script(k_sequence[13], reset); }
std::int32_t wmap_land_effect_30_run_sequence_14(std::int32_t reset) { return wmap_run_script(k_sequence[14], reset); }

void wmap_land_effect_30_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_30_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_30_wait_idle_02(void) {
    // Calls the next step directly, so the timeline starts in the very call that finds the script
    // idle.
    if (wmap_script_idle(k_top)) wmap_land_effect_30_step_03();
}
void wmap_land_effect_30_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_30_run_timeline, true); }
void wmap_land_effect_30_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_30_end();
}
void wmap_land_effect_30_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_30_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Odd entries fire a cue and even entries wait on the timeline script, so the numbers passed to
// cue must match the step names.
void wmap_land_effect_30_timeline_step_01(void) { cue(1); }
void wmap_land_effect_30_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_03(void) { cue(3); }
void wmap_land_effect_30_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_05(void) { cue(5); }
void wmap_land_effect_30_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_07(void) { cue(7); }
void wmap_land_effect_30_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_09(void) { cue(9); }
void wmap_land_effect_30_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_11(void) { cue(11); }
void wmap_land_effect_30_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_13(void) { cue(13); }
void wmap_land_effect_30_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_15(void) { cue(15); }
void wmap_land_effect_30_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_17(void) { cue(17); }
void wmap_land_effect_30_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_19(void) { cue(19); }
void wmap_land_effect_30_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_step_21(void) { cue(21); }
void wmap_land_effect_30_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_30_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_30_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_30_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_30_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_30_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_30_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_30_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_30_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_30_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_30_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_30_sequence_3_step_01(void) { flash_setup(3); }
void wmap_land_effect_30_sequence_3_step_02(void) { flash_body(3); }
void wmap_land_effect_30_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_30_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_30_sequence_4_step_01(void) { flash_setup(4); }
void wmap_land_effect_30_sequence_4_step_02(void) { flash_body(4); }
void wmap_land_effect_30_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_30_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_30_sequence_5_step_01(void) { sprite_setup(5); }
void wmap_land_effect_30_sequence_5_step_02(void) { sprite_body(5); }
void wmap_land_effect_30_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_30_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_30_sequence_6_step_01(void) { sprite_setup(6); }
void wmap_land_effect_30_sequence_6_step_02(void) { sprite_body(6); }
// Sequences 6 to 9 have this extra fade phase; the body then runs again on the same row. Sequences
// 1, 2 and 5 go from their body straight to the end.
void wmap_land_effect_30_sequence_6_step_03(void) { sprite_fade(6); }
void wmap_land_effect_30_sequence_6_step_04(void) { sprite_body(6); }
void wmap_land_effect_30_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_30_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_30_sequence_7_step_01(void) { sprite_setup(7); }
void wmap_land_effect_30_sequence_7_step_02(void) { sprite_body(7); }
void wmap_land_effect_30_sequence_7_step_03(void) { sprite_fade(7); }
void wmap_land_effect_30_sequence_7_step_04(void) { sprite_body(7); }
void wmap_land_effect_30_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_30_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_30_sequence_8_step_01(void) { sprite_setup(8); }
void wmap_land_effect_30_sequence_8_step_02(void) { sprite_body(8); }
void wmap_land_effect_30_sequence_8_step_03(void) { sprite_fade(8); }
void wmap_land_effect_30_sequence_8_step_04(void) { sprite_body(8); }
void wmap_land_effect_30_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_30_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_30_sequence_9_step_01(void) { sprite_setup(9); }
void wmap_land_effect_30_sequence_9_step_02(void) { sprite_body(9); }
void wmap_land_effect_30_sequence_9_step_03(void) { sprite_fade(9); }
void wmap_land_effect_30_sequence_9_step_04(void) { sprite_body(9); }
void wmap_land_effect_30_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_30_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_30_sequence_10_step_01(void) { burst_setup(10); }
void wmap_land_effect_30_sequence_10_step_02(void) { burst_body(10, true); }
// Switches to the fading timer and plays the first fading frame in the same call, so the burst has
// no gap between its phases.
void wmap_land_effect_30_sequence_10_step_03(void) {
    wmap_script_next(k_sequence[10], k_bursts[10].fading_timer);
    burst_body(10, false);
}
void wmap_land_effect_30_sequence_10_step_04(void) { burst_body(10, false); }
void wmap_land_effect_30_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_30_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_30_sequence_11_step_01(void) { burst_setup(11); }
void wmap_land_effect_30_sequence_11_step_02(void) { burst_body(11, true); }
// Burst 11 rises for only 2 frames, so its limit stays at 1 or 2 unless other code changes it, and
// the 24 fading frames take up nearly all of its run.
void wmap_land_effect_30_sequence_11_step_03(void) {
    wmap_script_next(k_sequence[11], k_bursts[11].fading_timer);
    burst_body(11, false);
}
void wmap_land_effect_30_sequence_11_step_04(void) { burst_body(11, false); }
void wmap_land_effect_30_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }

void wmap_land_effect_30_sequence_12_reset(void) { wmap_script_reset(k_sequence[12]); }
void wmap_land_effect_30_sequence_12_step_01(void) { ring_setup(12); }
void wmap_land_effect_30_sequence_12_step_02(void) { ring_body(12); }
void wmap_land_effect_30_sequence_12_end(void) { wmap_script_advance(k_sequence[12]); }

void wmap_land_effect_30_sequence_13_reset(void) { wmap_script_reset(k_sequence[13]); }
// The three phases carry 16, 24 and 24, given here and not in the spec; each is opened by its own
// call and then continued by the same body.
void wmap_land_effect_30_sequence_13_step_01(void) { wmap_effect_falling_setup(k_sequence[13], k_falling, 16); }
void wmap_land_effect_30_sequence_13_step_02(void) { wmap_effect_falling_body(k_sequence[13], k_falling); }
void wmap_land_effect_30_sequence_13_step_03(void) { wmap_effect_falling_phase(k_sequence[13], k_falling, 24); }
void wmap_land_effect_30_sequence_13_step_04(void) { wmap_effect_falling_body(k_sequence[13], k_falling); }
void wmap_land_effect_30_sequence_13_step_05(void) { wmap_effect_falling_stop(k_sequence[13], k_falling, 24); }
void wmap_land_effect_30_sequence_13_step_06(void) { wmap_effect_falling_body(k_sequence[13], k_falling); }
void wmap_land_effect_30_sequence_13_end(void) { wmap_script_advance(k_sequence[13]); }

void wmap_land_effect_30_sequence_14_reset(void) { wmap_script_reset(k_sequence[14]); }
void wmap_land_effect_30_sequence_14_step_01(void) { ring_setup(14); }
void wmap_land_effect_30_sequence_14_step_02(void) { ring_body(14); }
void wmap_land_effect_30_sequence_14_end(void) { wmap_script_advance(k_sequence[14]); }
