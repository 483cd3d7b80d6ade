// Land effect 21: a timeline of 431 frames under a green tint; two fading models, two sprites that
// change their animation in stages and follow the comet, the comet's widening spiral leaving a
// trail of sprite copies, a ring of twelve particles, a particle stream and a sprite at the focused
// land.
#include "overlays/wmap/effects/wmap_land_effect_21.h"

#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_more_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Plays the effect in three layers of scripts. The top script waits for the focus and starts the
// timeline, the timeline's cues start the numbered sequences, and each sequence draws its own part
// frame by frame. The sequences overlap in time and meet in globals: the comet of sequence 5
// writes g_wmap_effect_sprite_position_a, and the staged sprites of sequences 1 and 6 are drawn
// there. The step that opens a phase sets its frame count and draws at once, and the step after it
// repeats the drawing while the count runs.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_21);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_21_timeline);
// Indexed by sequence number; slot 0 is empty so that the numbers in the function names can be
// used as they are.
const WmapScript k_sequence[9] = {{},
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_1),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_2),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_3),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_4),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_5),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_6),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_7),
                                  WMAP_EFFECT_SCRIPT(land_effect_21_sequence_8)};

// Timeline entries 1, 3, .., 13; entry 15 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_sound | wmap_cue_backdrop | wmap_cue_tint, 0x304010, 4, 34, {}, 8},
    {0, 0, 0, 0, {wmap_land_effect_21_run_sequence_3}, 4},
    {0, 0, 0, 0, {wmap_land_effect_21_run_sequence_1}, 52},
    {0, 0, 0, 0, {wmap_land_effect_21_run_sequence_6}, 56},
    {0, 0, 0, 0, {wmap_land_effect_21_run_sequence_5, wmap_land_effect_21_run_sequence_8}, 104},
    {0, 0, 0, 0, {wmap_land_effect_21_run_sequence_4}, 60},
    {0, 0, 0, 0, {wmap_land_effect_21_run_sequence_7, wmap_land_effect_21_run_sequence_2}, 139},
};

// The cues sit on the odd steps, so entry 1 gives row 0, entry 5 row 2 and entry 13 row 6, the
// last one. The entry must be odd and within 1 to 13. The waits in the rows add up to 423; one
// frame for each of the seven cue steps and one for the finish make the 431 of the timeline.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Staged sprites of sequences 1 and 6, drawn at sprite position a (the comet's while it flies):
// each stage switches the animation sequence without restarting it, the last fades the sprite
// out by 8 a frame.
struct Stage {
    std::int16_t sequence;  ///< -1: the fade-out
    // Length of the stage. Sequence 1 runs 20 + 32 + 140 + 16 = 208 frames, sequence 6 runs 16 +
    // 140 + 16 = 172.
    std::int32_t frames;
};
struct StagedSprite {
    WmapEffectSprite sprite;
    Stage stages[4];
};
// Indexed by sequence number as well, so only rows 1 and 6 hold a sprite. The number of stages
// used is not stored: it is fixed by the stage indices that the step functions pass, 1 to 3 for
// sequence 1 and 1 to 2 for sequence 6.
const StagedSprite k_staged[7] = {
    {}, {{4, 0, 0, 1, 129, 8, 15, 9}, {{0, 20}, {1, 32}, {2, 140}, {-1, 16}}}, {}, {}, {},
    {}, {{6, 0, 3, 1, 129, 2, 15, 2}, {{3, 16}, {4, 140}, {-1, 16}, {}}},
};

// Reads the position afresh on each call, which is what makes the sprite follow the comet without
// any link between the two sequences.
void staged_body(int n) {
    wmap_effect_sprite_body_at(k_sequence[n], k_staged[n].sprite, g_wmap_effect_sprite_position_a);
}
// Takes only the frame count from stage 0; the look of the sprite at the start comes from its
// sprite record.
void staged_setup(int n) {
    wmap_effect_start_sprite(k_staged[n].sprite);
    wmap_script_next(k_sequence[n], k_staged[n].stages[0].frames);
    staged_body(n);
}
// Opens stage 1 or later. It changes the live actor first and draws last, so the new animation or
// the fade already shows on the first frame of the stage.
void staged_next(int n, int stage) {
    const Stage& s = k_staged[n].stages[stage];
    WmapSpriteActor& actor = g_wmap_sprite_actors[k_staged[n].sprite.actor];
    if (s.sequence >= 0) {
        // previous_sequence is left alone, unlike in the comet's copies, which set it to -1.
        actor.sequence = s.sequence;
    } else {
        // The closing stage has 16 frames, and 16 steps of 8 take 128 off the shade.
        wmap_effect_fade_actors(k_staged[n].sprite.actor, 1, 0, 8);
    }
    wmap_script_next(k_sequence[n], s.frames);
    staged_body(n);
}

// Sequence 2: a sprite at the focused land.
constexpr WmapEffectSprite k_focus_sprite{5, 1, 0, 0, 128, 8, 24, 30};
// Matches the end of the timeline: the last cue waits 139 frames and takes one itself, so the
// sprite lasts until the finish.
constexpr std::int32_t k_focus_sprite_frames = 140;

// Sequences 3 and 4: the load buffer's and pack 1's models fading by 2 from 128, for 40 and 128
// frames.
const WmapFlashModel k_flashes[2] = {
    {&g_wmap_effect_model_a_rotation, &g_wmap_effect_fade_a, wmap_fading_model(nullptr), 2, 40},
    {&g_wmap_effect_model_b_rotation, &g_wmap_effect_fade_b, wmap_fading_model(&g_wmap_effect_model_pack_1), 2, 128},
};

// Sequence 5: the comet on motion, actor and slot 60 widens its spiral, leaving a copy of itself
// every other frame in the slots after it; the copy count and countdown live in the velocity pair
// of the particle settings. The comet and its newest copy are not drawn.
constexpr std::int32_t k_comet = 60, k_last_copy = 249, k_copy_interval = 2;
constexpr std::int32_t k_copy_texture = 8, k_copy_depth = 10;

// Views a shared motion slot in the trail layout. The comet and its copies use this view
// throughout, so radius, angle and screen position are found at the same place in every slot of
// the trail.
WmapTrailMotion& comet_motion(std::int32_t slot) { return reinterpret_cast<WmapTrailMotion&>(wmap_motion(slot)); }

void draw_copies(bool fading) {
    // The upper bound is exclusive, which is what leaves out the newest copy. With a count of 3,
    // slots 61 and 62 are drawn and 63 waits until the next copy exists. A count of 0 or 1 draws
    // nothing.
    for (std::int32_t slot = k_comet + 1; slot < k_comet + g_wmap_particle_velocity_min; ++slot) {
        WmapSpriteActor& actor = g_wmap_sprite_actors[slot];
        if (fading) {
            // Written again on every fading frame, which does no harm because both values are
            // constant. Until then a copy holds its shade, having taken over the comet's equal
            // shade and target.
            actor.target_shade = 0;
            actor.shade_step = 2;
        }
        wmap_effect_draw_particle(actor, g_wmap_actor_animations[slot], comet_motion(slot).screen_position,
                                  k_copy_texture, k_copy_depth);
    }
}

// One frame of flight: project, widen and turn, publish the position, leave a copy when the
// countdown ends, then draw the trail.
void comet_body(void) {
    WmapTrailMotion& comet = comet_motion(k_comet);
    // Projected before radius and angle move on, so the first frame, with radius 0, lies at the
    // centre of the spiral.
    const std::uint32_t at = wmap_effect_project_on_circle(comet.radius, comet.angle, 3, comet.z);
    comet.radius += 1500;
    // A turn is 4096 units, so 192 a frame needs a little over 21 frames for one turn, and 112
    // frames make five and a quarter. Wrapping at 16 bits keeps the direction, since 65536 is
    // sixteen whole turns.
    comet.angle = static_cast<std::int16_t>(comet.angle + 192);
    --g_wmap_particle_velocity_range;
    g_wmap_effect_sprite_position_a = at;
    // Must be stored before the copy below is made: a copy is drawn from this field alone and
    // stays at that point on the screen.
    comet.screen_position = at;
    if (g_wmap_particle_velocity_range == 0) {
        // The count goes up even when no slot is left. At copy 190 the slot would be 250, past the
        // last one, so nothing is written; the countdown then stays unset, runs negative and never
        // meets zero again, while the drawing loop still ends at slot 249.
        const std::int32_t copy = k_comet + ++g_wmap_particle_velocity_min;
        if (copy <= k_last_copy) {
            g_wmap_particle_velocity_range = k_copy_interval;
            // Motion, animation and actor are three parallel arrays, and all of them must be
            // copied under the same slot number for the copy to draw properly.
            comet_motion(copy) = comet;
            g_wmap_actor_animations[copy] = g_wmap_actor_animations[k_comet];
            g_wmap_sprite_actors[copy] = g_wmap_sprite_actors[k_comet];
            g_wmap_sprite_actors[copy].sequence = 0;
            // No animation has the number -1, so it differs from the sequence 0 just set, whatever
            // the comet's actor held.
            g_wmap_sprite_actors[copy].previous_sequence = -1;
        }
    }
    draw_copies(false);
    wmap_script_wait(k_sequence[5]);
}
// Used once the comet has stopped. No copy is added any more, so the same slots are drawn in each
// frame, first at a steady shade and then fading.
void trail_body(bool fading) {
    draw_copies(fading);
    wmap_script_wait(k_sequence[5]);
}

// Sequence 8: a ring of twelve placed at once, a twelfth of a turn apart, on the record 20 words in.
constexpr WmapFountainSpec k_ring{80, 12, 128, 1, 128, 0, -1, 1500, 20, 8, 1, 10, 20, 12, 2, 0, 127, 2, 0};
constexpr WmapPlacedParticles k_ring_particles{20, 12, 2, 1, 0, 127, 2, 10, 128};
constexpr std::int32_t k_ring_frames = 32;

// Sequence 7: a stream of 24 on the record 30 words in, actors 24 on with motions 20 on.
constexpr WmapFountainSpec k_stream{120, 24, 1, 1, 20, 30, 2, 1500, 20, 15, 5, 10000, 24, 24, 0, 0, 127, 2, 0};

}  // namespace

// The run functions are the way into each script. The cue rows and the top script hold them as
// function pointers, and the reset argument is handed to the script runner unchanged.
std::int32_t wmap_land_effect_21_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_21_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_21_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_21_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_21_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_21_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_21_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_21_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_21_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_21_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }

void wmap_land_effect_21_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_21_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_21_wait_idle_02(void) {
    // Goes straight into step 03 in the frame in which the script turns idle, so no frame is lost
    // between them.
    if (wmap_script_idle(k_top)) wmap_land_effect_21_step_03();
}
void wmap_land_effect_21_step_03(void) {
    // Gives the staged sprites a place before the comet exists. Sequence 1 starts 110 frames ahead
    // of sequence 5 and stays at the focused land for that time.
    g_wmap_effect_sprite_position_a = g_wmap_focus_screen_position;
    wmap_effect_start_timeline(k_top, wmap_land_effect_21_run_timeline, true);
}
void wmap_land_effect_21_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_21_end();
}
void wmap_land_effect_21_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_21_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_21_timeline_step_01(void) { cue(1); }
void wmap_land_effect_21_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_step_03(void) { cue(3); }
void wmap_land_effect_21_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_step_05(void) { cue(5); }
void wmap_land_effect_21_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_step_07(void) { cue(7); }
void wmap_land_effect_21_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_step_09(void) { cue(9); }
void wmap_land_effect_21_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_step_11(void) { cue(11); }
void wmap_land_effect_21_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_step_13(void) { cue(13); }
void wmap_land_effect_21_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_21_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_21_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_21_sequence_1_step_01(void) { staged_setup(1); }
void wmap_land_effect_21_sequence_1_step_02(void) { staged_body(1); }
void wmap_land_effect_21_sequence_1_step_03(void) { staged_next(1, 1); }
void wmap_land_effect_21_sequence_1_step_04(void) { staged_body(1); }
void wmap_land_effect_21_sequence_1_step_05(void) { staged_next(1, 2); }
void wmap_land_effect_21_sequence_1_step_06(void) { staged_body(1); }
void wmap_land_effect_21_sequence_1_step_07(void) { staged_next(1, 3); }
void wmap_land_effect_21_sequence_1_step_08(void) { staged_body(1); }
void wmap_land_effect_21_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_21_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_21_sequence_2_step_01(void) {
    wmap_effect_sprite_setup(k_sequence[2], k_focus_sprite, k_focus_sprite_frames);
}
void wmap_land_effect_21_sequence_2_step_02(void) { wmap_effect_sprite_body(k_sequence[2], k_focus_sprite); }
void wmap_land_effect_21_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_21_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_21_sequence_3_step_01(void) { wmap_effect_flash_start(k_sequence[3], k_flashes[0]); }
void wmap_land_effect_21_sequence_3_step_02(void) { wmap_effect_flash_body(k_sequence[3], k_flashes[0]); }
void wmap_land_effect_21_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_21_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_21_sequence_4_step_01(void) { wmap_effect_flash_start(k_sequence[4], k_flashes[1]); }
void wmap_land_effect_21_sequence_4_step_02(void) { wmap_effect_flash_body(k_sequence[4], k_flashes[1]); }
void wmap_land_effect_21_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_21_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// The comet's angle is left as an earlier effect left it.
void wmap_land_effect_21_sequence_5_step_01(void) {
    // Both counters must be set before comet_body runs, as it decrements the countdown first.
    // Starting at 2, the first copy is made on the second frame.
    g_wmap_particle_velocity_min = 0;
    g_wmap_particle_velocity_range = k_copy_interval;
    g_wmap_actor_animations[k_comet].data = wmap_animation_bank(2);
    WmapSpriteActor& actor = g_wmap_sprite_actors[k_comet];
    actor.shade_step = 8;
    wmap_effect_restart_actor(actor, 0);
    // Shade and target are equal, so there is nothing to fade until trail_body(true) sets the
    // target to 0.
    actor.target_shade = actor.shade = 129;
    WmapTrailMotion& comet = comet_motion(k_comet);
    comet.state = 1;
    comet.radius = 0;
    comet.z = 0;
    // At one copy every two frames, 112 frames leave about 56 copies, up to slot 116 or so, far
    // from the limit of 249.
    wmap_script_next(k_sequence[5], 112);
    comet_body();
}
void wmap_land_effect_21_sequence_5_step_02(void) { comet_body(); }
void wmap_land_effect_21_sequence_5_step_03(void) {
    wmap_script_next(k_sequence[5], 40);
    trail_body(false);
}
void wmap_land_effect_21_sequence_5_step_04(void) { trail_body(false); }
void wmap_land_effect_21_sequence_5_step_05(void) {
    // 64 frames at 2 a frame take 128 off the copies' shade of 129.
    wmap_script_next(k_sequence[5], 64);
    trail_body(true);
}
void wmap_land_effect_21_sequence_5_step_06(void) { trail_body(true); }
void wmap_land_effect_21_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_21_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_21_sequence_6_step_01(void) { staged_setup(6); }
void wmap_land_effect_21_sequence_6_step_02(void) { staged_body(6); }
void wmap_land_effect_21_sequence_6_step_03(void) { staged_next(6, 1); }
void wmap_land_effect_21_sequence_6_step_04(void) { staged_body(6); }
void wmap_land_effect_21_sequence_6_step_05(void) { staged_next(6, 2); }
void wmap_land_effect_21_sequence_6_step_06(void) { staged_body(6); }
void wmap_land_effect_21_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_21_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_21_sequence_7_step_01(void) { wmap_effect_fountain_setup(k_sequence[7], k_stream, 48); }
void wmap_land_effect_21_sequence_7_step_02(void) { wmap_effect_fountain_body(k_sequence[7], k_stream); }
// Opens the run-out of 32 frames after the 48 of the stream; the body goes on in the next step, so
// particles already in flight are still moved and drawn.
void wmap_land_effect_21_sequence_7_step_03(void) { wmap_effect_fountain_stop(k_sequence[7], k_stream, 32); }
void wmap_land_effect_21_sequence_7_step_04(void) { wmap_effect_fountain_body(k_sequence[7], k_stream); }
void wmap_land_effect_21_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_21_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_21_sequence_8_step_01(void) {
    // The record is written first because the body called below works from it. There is no stop
    // step as in sequence 7, since the particles are all placed here.
    wmap_effect_write_fountain(k_ring);
    // 341 is 4096 / 12 rounded down. The twelfth particle stands at 3751, so the gap back to the
    // first is 345 instead of 341, too little to notice.
    wmap_effect_place_particles(k_ring_particles, [](std::int32_t k) { return 341 * k; });
    wmap_script_next(k_sequence[8], k_ring_frames);
    wmap_effect_fountain_body(k_sequence[8], k_ring);
}
void wmap_land_effect_21_sequence_8_step_02(void) { wmap_effect_fountain_body(k_sequence[8], k_ring); }
void wmap_land_effect_21_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }
