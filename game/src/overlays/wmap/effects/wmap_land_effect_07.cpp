// Land effect 07: a timeline of 261 frames; two flash models, two cycling model layers at the focus,
// a row of sprite pairs around the placed land, a ring burst of sparks and a short fountain.
#include "overlays/wmap/effects/wmap_land_effect_07.h"

#include "overlays/wmap/effects/wmap_effect_layer_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

// Plays a land's effect as a top script, a timeline and overlapping sequences, all advanced
// through wmap_run_script. After the focus step has gone idle the timeline starts, and its cues
// launch sequences by their run functions. Helpers indexed by sequence number set up sprites or
// sprite pairs and redraw them each frame, while the fountain and burst keep particle settings in
// globals. Phase changes call wmap_script_next before the body, because the body ends by waiting
// on the current phase. Actor and motion ranges are kept apart so that running sequences do not
// reuse each other's slots.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_07);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_07_timeline);
// The empty first entry lines the index up with the sequence number, which sprite_body(n) and
// pair_body(n) use for both their data and their script.
const WmapScript k_sequence[12] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_9),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_10),
    WMAP_EFFECT_SCRIPT(land_effect_07_sequence_11)};

// Timeline entries 1, 3, .., 19; entry 21 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop | wmap_cue_sound,
     0x803030,
     4,
     29,
     {wmap_land_effect_07_run_sequence_2, wmap_land_effect_07_run_sequence_1},
     8},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_4}, 8},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_6}, 20},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_07_run_sequence_7}, 20},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_8}, 20},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_9}, 40},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_3}, 1},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_5}, 18},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_11}, 16},
    {0, 0, 0, 0, {wmap_land_effect_07_run_sequence_10}, 99},
};

// Turns an odd timeline entry into a cue index, so 13 gives 6, the cue of sequence 3. The division
// rounds down: an even number would silently replay the cue before it, for example 4 would give
// index 1 again.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sequence 1: the load buffer pack's eight models, cycled by the wave table.
constexpr WmapLayerPair k_layers{{nullptr, 4, 0x35, 0x7800, 0}, true, 20, 48, 8, 4, 1, 128, 2};

// Sequences 4 and 5: one sprite each at the focus point.
constexpr WmapEffectSprite k_sprites[6] = {
    {}, {}, {}, {}, {4, 0, 0, 0, 128, 8, 19, 2}, {5, 2, 0, 0, 128, 8, 23, 112},
};
// Parallel to k_sprites: entries 4 and 5 hold the frame counts for sequences 4 and 5. The 136 of
// sequence 5 equals the waits left from its cue, 18 + 16 + 99, plus three cue frames.
constexpr std::int32_t k_sprite_frames[6] = {0, 0, 0, 0, 112, 136};

/// Sequences 6 to 9: two actors of bank 1 playing sequences 2 and 3 at one point off the focus.
struct SpritePair {
    // The actor is the first of two neighbouring slots, so entries must lie two apart: 6, 8, 10
    // and 12 occupy 6 to 13. dx and dy are signed screen offsets.
    std::int16_t actor, dx, dy;
    // Each pair is cued after a wait of 20 and runs 20 frames less than the one before, so the
    // four pairs vanish at nearly the same time. Keep that relation when changing a wait in
    // k_cues.
    std::int32_t frames;
};
constexpr SpritePair k_pairs[10] = {
    {}, {}, {}, {}, {}, {}, {6, -10, -10, 104}, {8, 2, -28, 84}, {10, 20, -15, 64}, {12, 8, -22, 44},
};
constexpr std::int16_t k_pair_texture = 19, k_pair_depth = 1;

// Sequence 10: the fountain of motions 100 to 111 drawn by actors 104 to 115.
constexpr std::int32_t k_fountain = 104, k_fountain_size = 12, k_fountain_motion = 100;
// 20000 plus a random amount below 16000 (the particle system's packed radius).
constexpr std::int32_t k_fountain_radius = static_cast<std::int32_t>(0x938801F4u);

// Sequence 11: the flat ring burst of actors 204 to 209.
constexpr std::int32_t k_burst = 204, k_burst_end = 210;

// Only 4 and 5 are meaningful for n; lower numbers reach the empty padding entries with a frame
// count of 0.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// x and y are added to the focus point's halves separately, each in 16 bits.
std::uint32_t offset_from_focus(std::int16_t dx, std::int16_t dy) {
    // The low half is x and the high half is y. With a focus x of 5 and dx of -10 the result is
    // 0xFFFB, which is -5 in 16 bits, and y stays untouched. Adding a packed offset in one step
    // would let a carry or borrow leak from x into y.
    const auto x = static_cast<std::uint16_t>((g_wmap_focus_screen_position & 0xFFFF) + dx);
    const auto y = static_cast<std::uint16_t>((g_wmap_focus_screen_position >> 16) + dy);
    // y is widened before the shift because a 16-bit value would be promoted to a signed int, and
    // a high bit would be shifted into its sign. The shift binds tighter than the OR.
    return x | static_cast<std::uint32_t>(y) << 16;
}

void pair_body(int n) {
    const SpritePair& p = k_pairs[n];
    // Worked out anew each frame from the focus global, so the pair follows the focus if that
    // position changes while the sequence runs.
    const std::uint32_t at = offset_from_focus(p.dx, p.dy);
    // Covers the actor and its neighbour. Actor and animation arrays are indexed alike, and both
    // sprites are drawn at the same point, so they overlay each other.
    for (std::int32_t a = p.actor; a < p.actor + 2; ++a)
        wmap_effect_draw_particle(g_wmap_sprite_actors[a], g_wmap_actor_animations[a], at, k_pair_texture,
                                  k_pair_depth);
    wmap_script_wait(k_sequence[n]);
}

void pair_setup(int n) {
    const SpritePair& p = k_pairs[n];
    // The two calls differ only in slot and in animation sequence, 2 and 3. Texture and depth come
    // from the same constants that pair_body draws with, which keeps setup and drawing in
    // agreement.
    wmap_effect_start_sprite({p.actor, 1, 2, 1, 129, 8, k_pair_texture, k_pair_depth});
    wmap_effect_start_sprite({static_cast<std::int16_t>(p.actor + 1), 1, 3, 1, 129, 8, k_pair_texture, k_pair_depth});
    // Starts the timer before pair_body, whose closing wait belongs to the new phase; the pair is
    // thus visible from the setup frame on.
    wmap_script_next(k_sequence[n], p.frames);
    pair_body(n);
}

void fountain_update(void) {
    // Passes twelve consecutive actors with their matching animations. The motions are not named
    // here; their first index, 100, was stored by wmap_effect_set_particle_settings in step 1. The
    // wave value goes in twice, so both arguments stay equal.
    wmap_update_default_particles_from_settings(&g_wmap_sprite_actors[k_fountain], &g_wmap_actor_animations[k_fountain],
                                                k_fountain_size, g_wmap_effect_wave_phase, g_wmap_effect_wave_phase,
                                                0);
}

void fountain_body(void) {
    fountain_update();
    wmap_script_wait(k_sequence[10]);
}

// The last phase spawns nothing; the live particles move only while the wave value is non-zero.
void fountain_ending_body(void) {
    // The wait below runs either way, so the sequence still ends on time when the update is
    // skipped. Sequence 10 writes this shared value only once, as 127, so a zero can come only
    // from another writer.
    if (g_wmap_effect_wave_phase != 0) fountain_update();
    wmap_script_wait(k_sequence[10]);
}

// The arguments are the same in both phases; what changes between them are the globals for
// intensity and shade that the callers adjust beforehand.
void burst(void) { wmap_update_flat_radial_burst(k_burst, k_burst_end, 19, 32, 1616, 8, 96, 0); }

void burst_body(void) {
    // Adds one on odd frames only, which makes 16 steps over the 32 frames of the phase. The
    // change comes before burst, so it counts for the same frame.
    if (g_wmap_frame_count & 1) ++g_wmap_particle_intensity;
    burst();
    wmap_script_wait(k_sequence[11]);
}

void burst_dimming_body(void) {
    // From 127, a drop of 2 a frame uses the whole 64-frame phase: 63 drops leave 1, and the last
    // one brings the shade to its end.
    wmap_effect_lower_fade(g_wmap_particle_shade, 2);
    // One step every fourth frame gives up to 16 steps in 64 frames. The test for a positive value
    // keeps the count from going below zero.
    if ((g_wmap_frame_count & 3) == 0 && g_wmap_particle_intensity > 0) --g_wmap_particle_intensity;
    burst();
    wmap_script_wait(k_sequence[11]);
}

}  // namespace

std::int32_t wmap_land_effect_07_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_07_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// These wrappers give each script the signature that the cue table and wmap_effect_start_timeline
// expect. The reset argument and the return value pass straight through.
std::int32_t wmap_land_effect_07_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_07_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_07_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_07_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_07_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_07_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_07_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_07_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_07_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_07_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }
std::int32_t wmap_land_effect_07_run_sequence_11(std::int32_t reset) { return wmap_run_script(k_sequence[11], reset); }

void wmap_land_effect_07_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_07_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_07_wait_idle_02(void) {
    // Calls step 3 itself once the script is idle, so the timeline begins without an extra frame
    // in between.
    if (wmap_script_idle(k_top)) wmap_land_effect_07_step_03();
}
void wmap_land_effect_07_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_07_run_timeline, true); }
void wmap_land_effect_07_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_07_end();
}
void wmap_land_effect_07_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_07_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_07_timeline_step_01(void) { cue(1); }
void wmap_land_effect_07_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_03(void) { cue(3); }
void wmap_land_effect_07_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_05(void) { cue(5); }
void wmap_land_effect_07_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_07(void) { cue(7); }
void wmap_land_effect_07_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_09(void) { cue(9); }
void wmap_land_effect_07_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_11(void) { cue(11); }
void wmap_land_effect_07_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_13(void) { cue(13); }
void wmap_land_effect_07_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_15(void) { cue(15); }
void wmap_land_effect_07_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_17(void) { cue(17); }
void wmap_land_effect_07_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_07_timeline_step_19(void) { cue(19); }
void wmap_land_effect_07_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
// Takes the place of a cue for entry 21, because k_cues ends with entry 19.
void wmap_land_effect_07_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_07_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Sequence 1 is cued first and lasts 128 + 64 = 192 frames, so it is still running when most of
// the other sequences begin.
void wmap_land_effect_07_sequence_1_step_01(void) { wmap_effect_layer_pair_setup(k_sequence[1], k_layers, 128); }
// The flag separates the two phases that share this body: true before the fall has started, false
// in step 4 after it.
void wmap_land_effect_07_sequence_1_step_02(void) { wmap_effect_layer_pair_body(k_sequence[1], k_layers, true); }
void wmap_land_effect_07_sequence_1_step_03(void) { wmap_effect_layer_pair_fall(k_sequence[1], k_layers, 64); }
void wmap_land_effect_07_sequence_1_step_04(void) { wmap_effect_layer_pair_body(k_sequence[1], k_layers, false); }
void wmap_land_effect_07_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_07_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_07_sequence_2_step_01(void) {
    // A step of 8 over 16 frames covers 128 units of fade, which makes this a short flash. The
    // same five settings have to appear in step 2.
    wmap_effect_model_fade_start(k_sequence[2], g_wmap_effect_model_a_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                 g_wmap_effect_fade_a, 8, 16);
}
void wmap_land_effect_07_sequence_2_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[2], g_wmap_effect_model_a_rotation, wmap_fading_model(&g_wmap_effect_model_pack_1),
                                g_wmap_effect_fade_a, 8);
}
void wmap_land_effect_07_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_07_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_07_sequence_3_step_01(void) {
    // Same timing as sequence 2 but with its own rotation, model pack and fade, and cued much
    // later in the timeline.
    wmap_effect_model_fade_start(k_sequence[3], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_2),
                                 g_wmap_effect_fade_b, 8, 16);
}
void wmap_land_effect_07_sequence_3_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[3], g_wmap_effect_model_b_rotation, wmap_fading_model(&g_wmap_effect_model_pack_2),
                                g_wmap_effect_fade_b, 8);
}
void wmap_land_effect_07_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_07_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_07_sequence_4_step_01(void) { sprite_setup(4); }
void wmap_land_effect_07_sequence_4_step_02(void) { sprite_body(4); }
void wmap_land_effect_07_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_07_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_07_sequence_5_step_01(void) { sprite_setup(5); }
void wmap_land_effect_07_sequence_5_step_02(void) { sprite_body(5); }
void wmap_land_effect_07_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_07_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
// The number is both the index into k_pairs and the script to advance, so sequences 6 to 9 differ
// only in their table entry.
void wmap_land_effect_07_sequence_6_step_01(void) { pair_setup(6); }
void wmap_land_effect_07_sequence_6_step_02(void) { pair_body(6); }
void wmap_land_effect_07_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_07_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_07_sequence_7_step_01(void) { pair_setup(7); }
void wmap_land_effect_07_sequence_7_step_02(void) { pair_body(7); }
void wmap_land_effect_07_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_07_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_07_sequence_8_step_01(void) { pair_setup(8); }
void wmap_land_effect_07_sequence_8_step_02(void) { pair_body(8); }
void wmap_land_effect_07_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_07_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_07_sequence_9_step_01(void) { pair_setup(9); }
void wmap_land_effect_07_sequence_9_step_02(void) { pair_body(9); }
void wmap_land_effect_07_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_07_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_07_sequence_10_step_01(void) {
    // The velocity globals are written directly because they are not part of the settings passed
    // in the next call. All of this must be in place before fountain_body runs its first update
    // below.
    g_wmap_particle_velocity_min = 4;
    g_wmap_particle_velocity_range = 4;
    wmap_effect_set_particle_settings({16, 0, 2, 1500, k_fountain_motion, 19, 1, k_fountain_radius});
    // This count is shared with the burst. Sequence 11 is cued 16 frames earlier and is still in
    // its 32-frame rising phase, so its increments carry on from the 12 written here.
    g_wmap_particle_intensity = 12;
    g_wmap_effect_wave_phase = 127;
    // Clears motions 100 to 111, while the next line sets the bank of actors 104 to 115. The two
    // ranges are offset by four, so an actor and its motion do not share an index as they do in
    // the burst.
    wmap_effect_free_motions(k_fountain_motion, k_fountain_size);
    wmap_effect_set_banks(k_fountain, k_fountain_size, 1);
    wmap_script_next(k_sequence[10], 24);
    fountain_body();
}
void wmap_land_effect_07_sequence_10_step_02(void) { fountain_body(); }
void wmap_land_effect_07_sequence_10_step_03(void) {
    // Turns spawning off before the ending phase starts; sparks that are already in flight get
    // another 48 frames to finish.
    g_wmap_particle_spawn_interval = -1;
    wmap_script_next(k_sequence[10], 48);
    // Uses the ending body from the first frame of the phase, so the check of the wave value
    // applies at once.
    fountain_ending_body();
}
void wmap_land_effect_07_sequence_10_step_04(void) { fountain_ending_body(); }
void wmap_land_effect_07_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_07_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_07_sequence_11_step_01(void) {
    // Starts from zero because burst_body adds to the count before it draws; leftovers from an
    // earlier user of the global would make the burst begin too strong.
    g_wmap_particle_intensity = 0;
    // Stays at 127 during the rising phase and is lowered only by burst_dimming_body.
    g_wmap_particle_shade = 127;
    // Both calls derive the size from the range, 210 - 204 = 6, so the motions freed and the banks
    // set match the slots that burst updates.
    wmap_effect_free_motions(k_burst, k_burst_end - k_burst);
    wmap_effect_set_banks(k_burst, k_burst_end - k_burst, 1);
    wmap_script_next(k_sequence[11], 32);
    burst_body();
}
void wmap_land_effect_07_sequence_11_step_02(void) { burst_body(); }
void wmap_land_effect_07_sequence_11_step_03(void) {
    // Intensity and shade are deliberately not set again here: the dimming continues from the
    // values the rising phase reached.
    wmap_script_next(k_sequence[11], 64);
    burst_dimming_body();
}
void wmap_land_effect_07_sequence_11_step_04(void) { burst_dimming_body(); }
void wmap_land_effect_07_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }
