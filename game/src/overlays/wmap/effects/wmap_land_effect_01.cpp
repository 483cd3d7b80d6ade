// Land effect 01: the top script locks input, focuses the cell and starts the timeline without
// waiting for it; the timeline starts eight sequences over 216 frames and commits the land. Six
// sequences run their first step in the call that starts them, so they draw in that frame.
#include "overlays/wmap/effects/wmap_land_effect_01.h"

#include <algorithm>

#include "core/game_random.h"
#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"
#include "ruze/gte.h"

namespace {

// Handles for the top script and the timeline. The functions below share one pattern: a step
// starts work and sets a count, and the entry after it waits on the same handle, so each step must
// pass the handle of its own script.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_01);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_01_timeline);
// Entry 0 stays empty so that the index equals the sequence number. The numbers are not the
// starting order: the cues start 2 first, then 1 with 3, then 4, then 5, and last 7, 8 and 6
// together.
const WmapScript k_sequence[9] = {{},
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_1),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_2),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_3),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_4),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_5),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_6),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_7),
                                  WMAP_EFFECT_SCRIPT(land_effect_01_sequence_8)};

// Timeline entries 1, 3, .., 11; entry 13 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_sound, 0x404040, 0, 15, {wmap_land_effect_01_run_sequence_2}, 8},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_01_run_sequence_1, wmap_land_effect_01_run_sequence_3}, 48},
    {0, 0, 0, 0, {wmap_land_effect_01_run_sequence_4}, 2},
    {0, 0, 0, 0, {wmap_land_effect_01_run_sequence_5}, 2},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_01_run_sequence_7, wmap_land_effect_01_run_sequence_8, wmap_land_effect_01_run_sequence_6},
     96},
    {wmap_cue_sound, 0, 0, 19, {}, 54},
};

// Entries are odd, so (entry - 1) / 2 maps 1 to index 0 and 11 to index 5, the last cue. The
// counts that close the cues add up to 210, and one more frame for each of the six cues gives the
// 216 of the timeline. By that sum the cues fall on frames 0, 9, 58, 61, 64 and 161.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// The sparks and the second burst share actors and slots 204 on.
constexpr std::int32_t k_spark_actor = 204, k_sparks = 24;
constexpr std::int32_t k_spark_texture = 13, k_spark_depth = 10;
// The stored radius is divided by 8 before projection, so a spark is first drawn at 1250 and moves
// out by 125 a frame.
constexpr std::int32_t k_spark_radius = 10000, k_spark_radial_step = 1000;
// The ring takes actors 6 to 25 and motions 10 to 29. Motions 10 to 23 also belong to the first
// swarm, so the ring may start only after sequence 1: entry 7 comes 52 frames after entry 3, and
// the swarm counts 48.
constexpr std::int32_t k_ring_actor = 6, k_ring_motion = 10, k_ring_size = 20;
constexpr std::int32_t k_ring_radius_limit = 900000, k_ring_texture = 13, k_ring_depth = 31;

// Actors 4, 254 and 255 keep the shade step that an earlier effect left in them.
constexpr WmapEffectSprite k_glint{4, 0, 1, 1, 241, wmap_keep_shade_step, 12, 10};
constexpr WmapEffectSprite k_cell_sprite{5, 0, 0, 128, 128, wmap_keep_shade_step, 12, 10};
constexpr WmapEffectSprite k_afterglow{254, 5, 0, 0, 128, wmap_keep_shade_step, 14, 10};
constexpr WmapEffectSprite k_closing{255, 4, 0, 129, 129, wmap_keep_shade_step, 13, 10};
/// The flash: the load buffer's model 0 with the palette and page its packets hold.
constexpr WmapEffectModel k_flash{nullptr, 4, -1, -1, 1};
// At 9 a frame a fade of 128 has 2 left after 14 steps. The sequence counts 32, which leaves room
// for the second fade that setup_ring causes.
constexpr std::int32_t k_flash_step = 9;
// The first motion is 128, so the burst uses motions 128 to 151. The ring still holds 10 to 29
// while the burst runs, and a base in that range would make the two overwrite each other.
constexpr WmapParticleSettings k_burst{24, 2, 2, 1500, 128, 13, 1, 0};

void spark_body(void) {
    wmap_land_effect_01_update_particles(&g_wmap_sprite_actors[k_spark_actor], &g_wmap_actor_animations[k_spark_actor],
                                         k_sparks);
    wmap_script_wait(k_sequence[1]);
}

// The sprite brightens by 2 a frame besides its own shade step.
void glint_body(void) {
    wmap_effect_draw_sprite(k_glint.actor, k_glint.texture, k_glint.depth);
    WmapSpriteActor& actor = g_wmap_sprite_actors[k_glint.actor];
    // Added after the draw, so it shows from the next frame. The dimming phase runs this line too,
    // where it works against the fade.
    actor.shade = static_cast<std::int16_t>(actor.shade + 2);
    wmap_script_wait(k_sequence[2]);
}

// The focus cell's centre projected anew each frame with the current transform.
void cell_sprite_body(void) {
    // The projection leaves its result in the GTE and the store below picks it up there. No other
    // projection may come between them, or the sprite lands on that other point.
    wmap_project_focus_cell();
    std::uint32_t at = 0;
    Ruze_GteStsxy(&at);
    wmap_effect_draw_particle(g_wmap_sprite_actors[k_cell_sprite.actor], g_wmap_actor_animations[k_cell_sprite.actor],
                              at, k_cell_sprite.texture, k_cell_sprite.depth);
    wmap_script_wait(k_sequence[3]);
}

void flash_body(void) {
    // The helper receives the script handle, so this body has no wait of its own.
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_b_rotation, k_flash, g_wmap_effect_flash_fade_a,
                                k_flash_step);
}

void ring_body(void) {
    wmap_land_effect_01_draw_ring();
    wmap_script_wait(k_sequence[5]);
}

void ring_fading_body(void) {
    // Lowered before the draw, because the draw copies this one value into all 20 ring actors. At
    // 4 a call, 128 is used up in 32 calls, the same as the count of the fading phase.
    wmap_effect_lower_fade(g_wmap_particle_shade, 4);
    ring_body();
}

void setup_ring(void) {
    // The ring is drawn through this pointer, and the draw only reports an error while it is null,
    // so it has to be set before the first ring_body.
    g_wmap_land_effect_01_ring_motions = &wmap_motion(k_ring_motion);
    g_wmap_effect_model_a_rotation = g_wmap_zero_rotation;
    g_wmap_effect_model_c_position = g_wmap_camera_translation;
    // Falls 3 frames into the flash's fade and brings it back to full strength once.
    g_wmap_effect_flash_fade_a = 128;
    for (std::int32_t i = 0; i < k_ring_size; ++i) {
        WmapMotion& m = g_wmap_land_effect_01_ring_motions[i];
        m.state = 1;
        // A full turn is 4096. Twenty sprites spaced by 204 reach 3876, so the gap that closes the
        // circle is 220.
        m.angle = static_cast<std::int16_t>(204 * i);
        // From radius 0 at 30000 a frame the limit of 900000 is reached after 30 frames, within
        // the 36 of the spreading phase.
        m.velocity = 30000;
        m.radius = 0;
        m.z = static_cast<std::int16_t>(i % 2 == 1 ? 30 : 0);
        // Neighbouring sprites use different data: offsets 0, 8192 and 16384, then 0 again at i =
        // 3.
        g_wmap_actor_animations[k_ring_actor + i].data = wmap_animation_bank(1) + (i % 3) * 8192;
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_ring_actor + i];
        wmap_effect_restart_actor(actor, static_cast<std::int16_t>(sov_native_rand() & 1));
        actor.shade = actor.target_shade = 128;
    }
    // The draw writes this value over the shades set in the loop, so a ring started again after a
    // fade would stay dark without this line.
    g_wmap_particle_shade = 128;
}

void burst_body(void) {
    wmap_update_default_particles_from_settings(&g_wmap_sprite_actors[k_spark_actor],
                                                &g_wmap_actor_animations[k_spark_actor], k_sparks, 129, 129, 16);
    wmap_script_wait(k_sequence[8]);
}

}  // namespace

std::int32_t wmap_land_effect_01_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_01_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_01_run_sequence_1(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[1], reset);
}
std::int32_t wmap_land_effect_01_run_sequence_2(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[2], reset);
}
std::int32_t wmap_land_effect_01_run_sequence_3(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[3], reset);
}
std::int32_t wmap_land_effect_01_run_sequence_4(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[4], reset);
}
// Sequences 5 and 6 do not use the immediate form. Switching sequence 5 to it would also move
// setup_ring, and with it the refill of the flash's fade, to an earlier call.
std::int32_t wmap_land_effect_01_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_01_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_01_run_sequence_7(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[7], reset);
}
std::int32_t wmap_land_effect_01_run_sequence_8(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[8], reset);
}

// The top script ends in the frame in which it starts the timeline: the busy flag stays clear.
void wmap_land_effect_01_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_01_step_01(void) { wmap_effect_start_focus(k_top, true); }
// Step 03 is called directly once the script is idle, so the timeline starts in the same call that
// sees the focus finished.
void wmap_land_effect_01_wait_idle_02(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_01_step_03();
}
void wmap_land_effect_01_step_03(void) {
    // Passing false leaves the script idle, so the wait called next passes at once and runs the
    // end step within this call.
    wmap_effect_start_timeline(k_top, wmap_land_effect_01_run_timeline, false);
    wmap_land_effect_01_wait_idle_04();
}
void wmap_land_effect_01_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_01_end();
}
void wmap_land_effect_01_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_01_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_01_timeline_step_01(void) { cue(1); }
void wmap_land_effect_01_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_01_timeline_step_03(void) { cue(3); }
void wmap_land_effect_01_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_01_timeline_step_05(void) { cue(5); }
void wmap_land_effect_01_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_01_timeline_step_07(void) { cue(7); }
void wmap_land_effect_01_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_01_timeline_step_09(void) { cue(9); }
void wmap_land_effect_01_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_01_timeline_step_11(void) { cue(11); }
void wmap_land_effect_01_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
// Entry 13 has no cue, and cue(13) would index past the table; the land is committed here instead.
void wmap_land_effect_01_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

// Sequence 1: the first spark swarm.
void wmap_land_effect_01_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_01_sequence_1_step_01(void) {
    // The update stops adding sparks only when more than this many are live. With 24 slots and a
    // value of 24 that does not happen, so the free slots alone limit the swarm.
    g_wmap_particle_intensity = k_sparks;
    // Clears states left in motions 0 to 23, which the update would otherwise draw as live sparks.
    wmap_effect_free_motions(0, k_sparks);
    wmap_effect_set_banks(k_spark_actor, k_sparks, 4);
    // The count is set before the body because the body ends by waiting on this same script.
    wmap_script_next(k_sequence[1], 48);
    spark_body();
}
void wmap_land_effect_01_sequence_1_step_02(void) { spark_body(); }
void wmap_land_effect_01_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

// Sequence 2: the sprite brightening at the focus point, then dimmed toward 1.
void wmap_land_effect_01_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_01_sequence_2_step_01(void) {
    wmap_effect_start_sprite(k_glint);
    wmap_script_next(k_sequence[2], 8);
    glint_body();
}
void wmap_land_effect_01_sequence_2_step_02(void) { glint_body(); }
void wmap_land_effect_01_sequence_2_step_03(void) {
    // Only the target changes here; the step stays the one actor 4 already had.
    wmap_effect_fade_actors(k_glint.actor, 1, 1, wmap_keep_shade_step);
    wmap_script_next(k_sequence[2], 16);
    glint_body();
}
void wmap_land_effect_01_sequence_2_step_04(void) { glint_body(); }
void wmap_land_effect_01_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

// Sequence 3: a sprite on the focus cell's centre.
void wmap_land_effect_01_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_01_sequence_3_step_01(void) {
    wmap_effect_start_sprite(k_cell_sprite);
    wmap_script_next(k_sequence[3], 50);
    cell_sprite_body();
}
void wmap_land_effect_01_sequence_3_step_02(void) { cell_sprite_body(); }
void wmap_land_effect_01_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

// Sequence 4: the flash model fading quickly.
void wmap_land_effect_01_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_01_sequence_4_step_01(void) {
    g_wmap_effect_model_b_rotation = g_wmap_zero_rotation;
    g_wmap_effect_flash_fade_a = 128;
    wmap_script_next(k_sequence[4], 32);
    flash_body();
}
void wmap_land_effect_01_sequence_4_step_02(void) { flash_body(); }
void wmap_land_effect_01_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

// Sequence 5: the ring spreading out, then dimming.
void wmap_land_effect_01_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_01_sequence_5_step_01(void) {
    // Must come before ring_body, which needs the pointer, the shade and the zeroed rotation.
    setup_ring();
    wmap_script_next(k_sequence[5], 36);
    ring_body();
}
void wmap_land_effect_01_sequence_5_step_02(void) { ring_body(); }
void wmap_land_effect_01_sequence_5_step_03(void) {
    wmap_script_next(k_sequence[5], 32);
    ring_fading_body();
}
void wmap_land_effect_01_sequence_5_step_04(void) { ring_fading_body(); }
void wmap_land_effect_01_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

// Sequence 6: the sprite held to the end.
void wmap_land_effect_01_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// Entry 9 starts this on frame 64 and 216 - 64 is 152, so the sprite lasts exactly to the finish.
// Changing the last two cue counts means changing this number as well.
void wmap_land_effect_01_sequence_6_step_01(void) { wmap_effect_sprite_setup(k_sequence[6], k_afterglow, 152); }
void wmap_land_effect_01_sequence_6_step_02(void) { wmap_effect_sprite_body(k_sequence[6], k_afterglow); }
void wmap_land_effect_01_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

// Sequence 7: a sprite shown, then faded out.
void wmap_land_effect_01_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_01_sequence_7_step_01(void) { wmap_effect_sprite_setup(k_sequence[7], k_closing, 64); }
void wmap_land_effect_01_sequence_7_step_02(void) { wmap_effect_sprite_body(k_sequence[7], k_closing); }
void wmap_land_effect_01_sequence_7_step_03(void) {
    wmap_effect_sprite_fade(k_sequence[7], k_closing, 0, wmap_keep_shade_step, 16);
}
void wmap_land_effect_01_sequence_7_step_04(void) { wmap_effect_sprite_body(k_sequence[7], k_closing); }
void wmap_land_effect_01_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

// Sequence 8: the second spark burst through the shared particle settings.
void wmap_land_effect_01_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_01_sequence_8_step_01(void) {
    g_wmap_particle_intensity = k_sparks;
    // Land effect 02 uses these two globals as trail counters, so they hold no dependable value on
    // entry and are set on each start.
    g_wmap_particle_velocity_min = 12;
    g_wmap_particle_velocity_range = 10;
    wmap_effect_set_particle_settings(k_burst);
    wmap_effect_free_motions(k_burst.first_motion, k_sparks);
    wmap_effect_set_banks(k_spark_actor, k_sparks, 4);
    wmap_script_next(k_sequence[8], 32);
    burst_body();
}
void wmap_land_effect_01_sequence_8_step_02(void) { burst_body(); }
// Only renews the count: the burst goes on unchanged, for 64 in total.
void wmap_land_effect_01_sequence_8_step_03(void) {
    wmap_script_next(k_sequence[8], 32);
    burst_body();
}
void wmap_land_effect_01_sequence_8_step_04(void) { burst_body(); }
void wmap_land_effect_01_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

// Moves and draws the live sparks, then starts at most one new one. Motion k belongs to actors[k],
// whatever actor the caller's pointer begins at. On the first call all motions are free, so
// nothing is drawn and the first spark appears one call later.
void wmap_land_effect_01_update_particles(WmapSpriteActor* actors, WmapAnimationSlot* slots, std::int32_t count) {
    if (actors == nullptr || slots == nullptr) return;
    // A negative count becomes 0, and then neither loop runs.
    count = std::clamp(count, 0, wmap_actor_count);
    std::int32_t live = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        WmapMotion& m = wmap_motion(k);
        if (m.state == 0) continue;
        ++live;
        // The radius is shifted as unsigned.
        const auto radius = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.radius) >> 3);
        const std::uint32_t at = wmap_effect_project_on_circle(radius, m.angle, 0, m.z);
        // Moved after the projection, so a new spark is drawn once at its starting place.
        m.z = static_cast<std::int16_t>(m.z + static_cast<std::int16_t>(m.velocity));
        m.radius += k_spark_radial_step;
        wmap_effect_draw_particle(actors[k], slots[k], at, k_spark_texture, k_spark_depth);
        // A lifetime of 24 gives 24 draws. The slot is free before the search below and can be
        // taken again in the same call.
        if (--m.lifetime == 0) m.state = 0;
    }
    if (g_wmap_particle_intensity < live) return;
    for (std::int32_t k = 0; k < count; ++k) {
        WmapMotion& m = wmap_motion(k);
        if (m.state != 0) continue;
        wmap_effect_restart_actor(actors[k], 1);
        actors[k].shade = actors[k].target_shade = 129;
        m.state = 1;
        m.angle = static_cast<std::int16_t>(sov_native_rand());
        m.radius = k_spark_radius;
        m.velocity = wmap_effect_random(5) + 1;
        // For a 15-bit random value the shift leaves 0 or 1, so a spark lives 24 or 25 frames.
        m.lifetime = static_cast<std::int16_t>((sov_native_rand() >> 14) + 24);
        m.z = 0;
        // Returning after one birth spreads the swarm out over the frames instead of filling all
        // slots at once.
        return;
    }
}

void wmap_land_effect_01_draw_ring(void) {
    WmapMotion* ring = g_wmap_land_effect_01_ring_motions;
    // Leaves before PushMatrix, so the matrix stack stays balanced.
    if (ring == nullptr) return wmap_report_error();
    PushMatrix();
    wmap_set_camera_model_transform(&g_wmap_effect_model_c_position, &g_wmap_effect_model_a_rotation);
    // Turned after the transform is set, so the first frame shows the ring unrotated. At 80 of
    // 4096 a frame, a full turn takes a little over 51 frames.
    g_wmap_effect_model_a_rotation.vz = static_cast<short>(g_wmap_effect_model_a_rotation.vz - 80);
    for (std::int32_t i = 0; i < k_ring_size; ++i) {
        WmapMotion& m = ring[i];
        const std::uint32_t at = wmap_effect_project_on_circle(m.radius, m.angle, 6, m.z);
        // The first draw has radius 0, with all sprites at the centre. From the limit on, the ring
        // keeps its size and only turns.
        m.radius = std::min(m.radius + m.velocity, k_ring_radius_limit);
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_ring_actor + i];
        actor.shade = actor.target_shade = static_cast<std::int16_t>(g_wmap_particle_shade);
        wmap_effect_draw_particle(actor, g_wmap_actor_animations[k_ring_actor + i], at, k_ring_texture, k_ring_depth);
    }
    PopMatrix();
}
