// Land effect 04: a timeline of 249 frames under a dark red tint that hides the transition mesh
// from frame 57 to frame 180 and commits the land at frame 180, 69 frames before it clears the
// busy flag; sprites, heads spiralling in with trails, a twin turning model, fading models and a
// vortex of thirty sprites.
#include "overlays/wmap/effects/wmap_land_effect_04.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_layer_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"

namespace {

const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_04);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_04_timeline);
// Index equals sequence number, with the empty element 0 as padding that must not be run.
// Sequences 1 to 4 also use their number to index the sprite tables below.
const WmapScript k_sequence[10] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_04_sequence_9)};

// Timeline entries 1, 3, .., 17; entry 19 only clears the busy flag.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop, 0x701040, 4, 0, {}, 20},
    {wmap_cue_sound, 0, 0, 36, {wmap_land_effect_04_run_sequence_3}, 4},
    {0, 0, 0, 0, {wmap_land_effect_04_run_sequence_5}, 30},
    {wmap_cue_backdrop | wmap_cue_hide_mesh | wmap_cue_hide_overlay,
     0,
     2,
     0,
     {wmap_land_effect_04_run_sequence_7, wmap_land_effect_04_run_sequence_2},
     1},
    {0, 0, 0, 0, {wmap_land_effect_04_run_sequence_6}, 3},
    {0, 0, 0, 0, {wmap_land_effect_04_run_sequence_1}, 24},
    {0, 0, 0, 0, {wmap_land_effect_04_run_sequence_9}, 30},
    {0, 0, 0, 0, {wmap_land_effect_04_run_sequence_4}, 60},
    {wmap_cue_show_mesh | wmap_cue_commit_land, 0, 0, 0, {wmap_land_effect_04_run_sequence_8}, 68},
};

// Accepts the odd entries 1 to 17, giving cues 0 to 8, without a range check. Each cue fills its
// wait plus one frame, so they start at frames 0, 21, 26, 57, 59, 63, 88, 119 and 180. The mesh is
// hidden by the fourth, at 21 + 5 + 31 = 57, and shown again by the ninth, together with the
// commit; the finish comes at 180 + 68 + 1 = 249.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

constexpr WmapEffectSprite k_sprites[5] = {
    {},
    {4, 1, 0, 0, 128, 8, 11, 9},
    {6, 1, 1, 1, 129, 2, 11, 10},
    {7, 1, 2, 1, 129, 16, 11, 2},
    {5, 0, 0, 0, 128, 8, 28, 8},
};
// Runs parallel to k_sprites, so both arrays must keep the same order and length. The 61 of
// sequence 4 matches its cue, which fills 60 + 1 frames: begun at 119, the sprite is done about
// when the land is committed at 180.
constexpr std::int32_t k_sprite_timers[5] = {0, 124, 124, 40, 61};

// Sequence 5: the trail record at byte 0 of the parameter area, heads at 20, 35, 50 and 65.
constexpr std::int32_t k_first_head = 20, k_trail_stride = 15, k_trail_count = 60;
// Sequence 6: the load buffer's model drawn twice, turning both ways.
constexpr WmapEffectModel k_twin{nullptr, 16, 53, 30720, 1};
// Sequence 9: thirty sprites at 100 on.
constexpr std::int32_t k_vortex = 100, k_vortex_size = 30;
// Named apart because they fill the last two places of the sprite template inside the spec below.
constexpr std::int32_t k_vortex_texture = 8, k_vortex_depth = 4;
// The vortex takes places 100 to 129, clear of the trail block, which covers 20 to 79. Setup and
// drawing both read this one spec, so size and start cannot drift apart between them.
constexpr WmapVortexSpec k_vortex_spec{k_vortex, k_vortex_size, {0, 2, 2, 1, 129, 1, k_vortex_texture, k_vortex_depth},
                                       140, 140, 100};

// Views the raw bytes of the parameter area as a trail record. The result can be null and is
// looked up again on each call instead of being kept.
WmapTrailConfig* trail_record(void) { return reinterpret_cast<WmapTrailConfig*>(wmap_effect_particle_config(0)); }

// One number picks the script, the sprite and the timer, so n has to be 1 to 4. A value of 5 to 9
// would still be a valid script but would read past both sprite tables.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// Fills the record before any head exists, then starts four heads: 60 / 15 = 4, at 20, 35, 50 and
// 65. Each head owns its own place and the 14 after it, so the first block is 20 with its trail in
// 21 to 34.
void setup_trails(WmapTrailConfig& record) {
    record.spawn_interval = 2;
    // Place 0 of each block belongs to the head, so trail places begin at 1.
    record.next_slot = 1;
    // Equal to the interval, so the first trail sprite comes after a full interval and not at
    // once.
    record.spawn_timer = 2;
    record.initial_angle = 0;
    record.radial_step = 3500;
    record.angle_step = 96;
    record.shade_step = 4;
    record.target_shade = 0;
    record.depth = 10;
    record.texture_index = 8;
    // Has to come before the heads are started: the freed range 20 to 79 includes the heads' own
    // places, and the reverse order would release them again.
    wmap_effect_free_motions(k_first_head, k_trail_count);
    // The closing 8 and 10 of the template repeat texture_index and depth from the record, which
    // keeps heads and trails alike; change them in both places.
    wmap_effect_start_trail_heads(record, k_first_head, k_trail_count / k_trail_stride, k_trail_stride,
                                  {0, 2, 0, 129, 1, 4, 8, 10}, 150000);
}

// One frame of sequence 5, used by the setup step and by the step that follows it; updating and
// waiting stay together so neither step can leave one out.
void trail_body(void) {
    wmap_update_particle_trails(k_first_head, k_trail_count, trail_record(), 0);
    wmap_script_wait(k_sequence[5]);
}

// One frame of sequence 6. Both models are drawn before the shared fade moves, and it moves once
// per call, so the pair has equal brightness in every frame.
void twin_body(bool rising) {
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_e_rotation, k_twin, 0,
                                   g_wmap_effect_fade_f, 12);
    // Same model and fade as above but its own rotation and a rate of -4 against 12, so the two
    // drift apart by 16 per frame. With one shared rotation they would coincide.
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_f_rotation, k_twin, 0,
                                   g_wmap_effect_fade_f, -4);
    PopMatrix();
    if (rising) {
        // From 1, sixteen steps of 8 reach 129 exactly; the remainder of the 84-frame timer shows
        // the pair at full brightness.
        wmap_effect_raise_fade(g_wmap_effect_fade_f, 8, 129);
    } else {
        // Thirty-two steps of 4 take off 128 levels, matching the timer of 32 set for the fading
        // part.
        wmap_effect_lower_fade(g_wmap_effect_fade_f, 4);
    }
    wmap_script_wait(k_sequence[6]);
}

// Draws all thirty sprites and then waits; the fade-out needs no other body, since step_03 changes
// the actors themselves.
void vortex_body(void) {
    wmap_effect_vortex_draw(k_vortex_spec);
    wmap_script_wait(k_sequence[9]);
}

}  // namespace

std::int32_t wmap_land_effect_04_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_04_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_04_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_04_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
std::int32_t wmap_land_effect_04_run_sequence_3(std::int32_t reset) { return wmap_run_script(k_sequence[3], reset); }
std::int32_t wmap_land_effect_04_run_sequence_4(std::int32_t reset) { return wmap_run_script(k_sequence[4], reset); }
std::int32_t wmap_land_effect_04_run_sequence_5(std::int32_t reset) { return wmap_run_script(k_sequence[5], reset); }
std::int32_t wmap_land_effect_04_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_04_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_04_run_sequence_8(std::int32_t reset) { return wmap_run_script(k_sequence[8], reset); }
std::int32_t wmap_land_effect_04_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }

void wmap_land_effect_04_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_04_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_04_wait_idle_02(void) {
    // The direct call saves the frame that would pass if the next entry were left to the following
    // run.
    if (wmap_script_idle(k_top)) wmap_land_effect_04_step_03();
}
// The top script does not follow the 249 frames itself; it gives the timeline's run function to
// the helper and then waits to become idle.
void wmap_land_effect_04_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_04_run_timeline, true); }
void wmap_land_effect_04_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_04_end();
}
void wmap_land_effect_04_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_04_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_04_timeline_step_01(void) { cue(1); }
// All nine waits share this form; how long each lasts is set by the cue before it.
void wmap_land_effect_04_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_04_timeline_step_03(void) { cue(3); }
void wmap_land_effect_04_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_04_timeline_step_05(void) { cue(5); }
void wmap_land_effect_04_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
// Hides mesh and overlay while sequences 7 and 2 start. With a wait of only 1, sequence 6 follows
// two frames later, at 59.
void wmap_land_effect_04_timeline_step_07(void) { cue(7); }
void wmap_land_effect_04_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_04_timeline_step_09(void) { cue(9); }
void wmap_land_effect_04_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_04_timeline_step_11(void) { cue(11); }
void wmap_land_effect_04_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_04_timeline_step_13(void) { cue(13); }
void wmap_land_effect_04_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_04_timeline_step_15(void) { cue(15); }
void wmap_land_effect_04_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
// Commits the land and shows the mesh in the same cue, so the mesh comes back with the new land
// while sequence 8 and the end of the vortex still play over it.
void wmap_land_effect_04_timeline_step_17(void) { cue(17); }
void wmap_land_effect_04_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
// The land was committed by entry 17: the finish only clears the busy flag.
void wmap_land_effect_04_timeline_finish(void) {
    // The flag stays set for the 69 frames after the commit. Clearing it in entry 17 would declare
    // the sequence over while its last effects are still running.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

void wmap_land_effect_04_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// Starts at frame 63 and, with a timer of 124, runs to about 187, a little beyond the commit.
void wmap_land_effect_04_sequence_1_step_01(void) { sprite_setup(1); }
void wmap_land_effect_04_sequence_1_step_02(void) { sprite_body(1); }
void wmap_land_effect_04_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_04_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
// Timer 124 from frame 57 carries this sprite to about 181, so it covers nearly the whole time the
// mesh is hidden.
void wmap_land_effect_04_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_04_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_04_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_04_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
// The shortest of the four sprites: from frame 21 it lasts until about 61, just past the hiding of
// the mesh.
void wmap_land_effect_04_sequence_3_step_01(void) { sprite_setup(3); }
void wmap_land_effect_04_sequence_3_step_02(void) { sprite_body(3); }
void wmap_land_effect_04_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_04_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_04_sequence_4_step_01(void) { sprite_setup(4); }
void wmap_land_effect_04_sequence_4_step_02(void) { sprite_body(4); }
void wmap_land_effect_04_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_04_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_04_sequence_5_step_01(void) {
    // Only the setup depends on the record being there; a null one is reported, and the timer
    // below is armed in either case.
    if (WmapTrailConfig* record = trail_record()) {
        setup_trails(*record);
    } else {
        wmap_report_error();
    }
    // Frame 26 plus 40 ends the trails near 66, well before the vortex starts at 88.
    wmap_script_next(k_sequence[5], 40);
    trail_body();
}
void wmap_land_effect_04_sequence_5_step_02(void) { trail_body(); }
void wmap_land_effect_04_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_04_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_04_sequence_6_step_01(void) {
    // Fade f is used by this sequence alone here; the fading models keep a and b, so the
    // overlapping sequences 6, 7 and 8 do not disturb one another's brightness.
    g_wmap_effect_fade_f = 1;
    // Both angles are cleared together so that the two models start lined up and part from there.
    g_wmap_effect_model_e_rotation = SVECTOR{};
    g_wmap_effect_model_f_rotation = SVECTOR{};
    // 84 frames of rise and hold plus 32 of fading make 116; from frame 59 the twin is gone at
    // about 175, before the mesh returns at 180.
    wmap_script_next(k_sequence[6], 84);
    twin_body(true);
}
void wmap_land_effect_04_sequence_6_step_02(void) { twin_body(true); }
void wmap_land_effect_04_sequence_6_step_03(void) {
    // Arms the new timer first and then draws, so the change from rising to falling costs no frame
    // without the models.
    wmap_script_next(k_sequence[6], 32);
    twin_body(false);
}
void wmap_land_effect_04_sequence_6_step_04(void) { twin_body(false); }
void wmap_land_effect_04_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_04_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_04_sequence_7_step_01(void) {
    // Step 1 over 128 frames covers the same 128 levels as step 2 over 64 in sequence 8, only half
    // as fast.
    wmap_effect_model_fade_start(k_sequence[7], g_wmap_effect_model_a_rotation,
                                 wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_a, 1, 128);
}
void wmap_land_effect_04_sequence_7_step_02(void) {
    // Repeats the arguments of the start; a different step here would no longer fit the 128-frame
    // timer.
    wmap_effect_model_fade_body(k_sequence[7], g_wmap_effect_model_a_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_1), g_wmap_effect_fade_a, 1);
}
void wmap_land_effect_04_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_04_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_04_sequence_8_step_01(void) {
    // Uses rotation b and fade b because sequence 7, begun at 57 with 128 frames, lasts to about
    // 185 and overlaps this start at 180.
    wmap_effect_model_fade_start(k_sequence[8], g_wmap_effect_model_b_rotation,
                                 wmap_fading_model(&g_wmap_effect_model_pack_2), g_wmap_effect_fade_b, 2, 64);
}
void wmap_land_effect_04_sequence_8_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[8], g_wmap_effect_model_b_rotation,
                                wmap_fading_model(&g_wmap_effect_model_pack_2), g_wmap_effect_fade_b, 2);
}
void wmap_land_effect_04_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_04_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_04_sequence_9_step_01(void) {
    // Done once, before the first draw: the body only draws and relies on the thirty actors
    // prepared here.
    wmap_effect_vortex_setup(k_vortex_spec);
    wmap_script_next(k_sequence[9], 64);
    vortex_body();
}
void wmap_land_effect_04_sequence_9_step_02(void) { vortex_body(); }
void wmap_land_effect_04_sequence_9_step_03(void) {
    // Given once at the change, not per frame. Steps of 2 toward 0 over the 64 frames below cover
    // 128 levels; a shorter timer would cut the vortex off while still visible.
    wmap_effect_fade_actors(k_vortex, k_vortex_size, 0, 2);
    // The two timers of 64 carry the vortex from frame 88 to about 216, so it outlives the commit
    // at 180 but ends before the busy flag is cleared at 249.
    wmap_script_next(k_sequence[9], 64);
    vortex_body();
}
void wmap_land_effect_04_sequence_9_step_04(void) { vortex_body(); }
void wmap_land_effect_04_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }
