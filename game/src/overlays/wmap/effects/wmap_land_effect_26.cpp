// Land effect 26: a timeline of 264 frames under an orange tint; flash models, three approaching
// models, sprites at the focused land, a raised radial burst and 46 sway particles falling down the
// screen. Its sequences run their first step inside the call that starts them.
#include "overlays/wmap/effects/wmap_land_effect_26.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_camera_steps.h"
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Control passes through three levels of script. The top script starts the focus, waits for idle,
// starts the timeline and waits for idle again. The timeline's cues start the numbered sequences,
// and each sequence then draws itself step by step. The sequences overlap in time and share global
// words for fades, positions and motions, so a word given to one sequence must not be borrowed by
// another that may still be running.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_26);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_26_timeline);
// Slot 0 is left empty so that the index equals the sequence number used in the function names,
// the sprite tables and the approach table.
const WmapScript k_sequence[12] = {{},
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_1),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_2),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_3),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_4),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_5),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_6),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_7),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_8),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_9),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_10),
                                   WMAP_EFFECT_SCRIPT(land_effect_26_sequence_11)};

// Timeline entries 1, 3, .., 17; entry 19 finishes and writes the land.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_sound, 0x804020, 0, 25, {wmap_land_effect_26_run_sequence_8}, 2},
    {0, 0, 0, 0, {wmap_land_effect_26_run_sequence_2}, 4},
    {0, 0, 0, 0, {wmap_land_effect_26_run_sequence_1}, 8},
    {wmap_cue_hide_overlay, 0, 0, 0, {wmap_land_effect_26_run_sequence_7}, 8},
    {0, 0, 0, 0, {wmap_land_effect_26_run_sequence_9}, 20},
    {0, 0, 0, 0, {wmap_land_effect_26_run_sequence_4}, 12},
    {0, 0, 0, 0, {wmap_land_effect_26_run_sequence_5}, 12},
    {0, 0, 0, 0, {wmap_land_effect_26_run_sequence_6}, 16},
    {0,
     0,
     0,
     0,
     {wmap_land_effect_26_run_sequence_3, wmap_land_effect_26_run_sequence_11, wmap_land_effect_26_run_sequence_10},
     172},
};

// Maps an odd timeline entry to its table index: entry 1 gives 0 and entry 17 gives (17 - 1) / 2 =
// 8, the last cue. An even entry would round down and repeat the cue before it, and 19 would index
// past the table.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Flash models: the load buffer's (a) flickers at depth 1000, pack 1's (b) rushes in from 50000.
constexpr WmapEffectModel k_flash_a{nullptr, 4, -1, -1, 1};
// Stores the address of the pack variable, not the pack itself, because the pack pointer is not
// known when this constant is built.
constexpr WmapEffectModel k_flash_b{&g_wmap_effect_model_pack_1, 4, -1, -1, 1};
// Sequence 3 passes these fields to the draw call one by one instead of using the offset helper,
// so it takes no x or y offset.
constexpr WmapEffectModel k_flash_c{&g_wmap_effect_model_pack_2, 4, -1, -1, 1};
// Shared by sequences 1 and 2, which keeps the two flash models on the same offset.
constexpr std::int32_t k_flash_x = 5, k_flash_y = -20;

/// z = z - step while that stays above `nearest`, else `nearest`.
void approach(VECTOR& position, std::int32_t step, std::int32_t nearest) {
    // From 45000 with step 1500 and limit 40000, the calls give 43500, 42000, 40500 and then
    // 40000, since 39000 would pass the limit. A position that is already nearer than the limit is
    // pushed back out to it.
    position.vz = position.vz - step > nearest ? position.vz - step : nearest;
}

// One frame of sequence 1, run by the setup step as well as by the step after it. It moves, draws,
// fades and then waits, in that order.
void flash_a_body(void) {
    // The step is as large as the starting depth of 10000, so the first call already lands on 1000
    // and the starting depth is never drawn.
    approach(g_wmap_effect_model_a_position, 10000, 1000);
    PushMatrix();
    wmap_set_model_transform(&g_wmap_effect_model_a_position, &g_wmap_effect_model_a_rotation);
    // A reference, so lowering the fade below changes the global that the next frame reads.
    std::int32_t& fade = g_wmap_effect_flash_fade_a;
    // A fade of zero skips the drawing only. The matrix pop and the script wait below must still
    // run.
    if (fade != 0) {
        // Full strength on odd frames, half on even ones.
        const std::int32_t scale = (g_wmap_frame_count & 1) != 0 ? fade : fade / 2;
        wmap_effect_draw_offset_model(k_flash_a, 0, scale, k_flash_x, k_flash_y);
        // At 2 a call, 128 would need 64 calls to run out, which is more than the timer of 48, so
        // the model is still partly lit when the sequence ends.
        wmap_effect_lower_fade(fade, 2);
    }
    // Pairs with the push above on every path. An early return between the two would leave the
    // matrix stack one level too deep for whatever is drawn next.
    PopMatrix();
    wmap_script_wait(k_sequence[1]);
}

// One frame of sequence 2. The depth falls from 50000 by 2500 a call, to 47500 on the first draw
// and 10000 on the sixteenth; the limit of 100 would be reached on the twentieth.
void flash_b_body(void) {
    approach(g_wmap_effect_model_b_position, 2500, 100);
    PushMatrix();
    wmap_set_model_transform(&g_wmap_effect_model_b_position, &g_wmap_effect_model_b_rotation);
    if (g_wmap_effect_flash_fade_b != 0)
        wmap_effect_draw_offset_model(k_flash_b, 0, g_wmap_effect_flash_fade_b, k_flash_x, k_flash_y);
    PopMatrix();
    // Runs outside the zero check, so it is also called with a fade that has already run out. 128
    // at 8 a call takes 16 calls, the same as the timer set for this sequence.
    wmap_effect_lower_fade(g_wmap_effect_flash_fade_b, 8);
    wmap_script_wait(k_sequence[2]);
}

// One frame of sequence 3. Only the map rotation is set, with no position of its own, and the
// shared wave word serves as the fade strength.
void flash_c_body(void) {
    PushMatrix();
    wmap_set_map_rotation(&g_wmap_effect_model_c_rotation);
    std::int32_t& wave = g_wmap_effect_wave_phase;
    if (wave != 0) {
        const std::uint8_t* pack = wmap_effect_model_pack(k_flash_c);
        // The pack is looked up on each frame while the fade lasts. If it is absent the error is
        // reported, but the fade still drops, so the reports stop once it reaches zero.
        if (pack != nullptr) {
            wmap_draw_model_default(pack, 0, k_flash_c.depth, k_flash_c.tpage, k_flash_c.clut, k_flash_c.blend, wave);
        } else {
            wmap_report_error();
        }
        // 128 at 8 a call is used up after 16 calls. For the rest of its timer of 128 the sequence
        // only waits.
        wmap_effect_lower_fade(wave, 8);
    }
    PopMatrix();
    wmap_script_wait(k_sequence[3]);
}

// Sequences 4 to 6: models that close in from 45000 to 40000 at the camera's position at full
// strength.
struct Approach {
    // Pointer to the pack variable, so the pack is read when the model is drawn and not when this
    // table is built.
    std::uint8_t* const* pack;
    VECTOR* position;
    SVECTOR* rotation;
    std::int32_t* fade;
    // Drops by 12 from one sequence to the next (42, 30, 18), matching the 12 in the cues between
    // their starts, so the three models leave the screen close together.
    std::int32_t timer;
};
// Indexed by sequence number. Entries 0 to 3 hold null pointers, so only 4 to 6 may be passed to
// the approach functions. Each used entry has its own position, rotation and fade, because the
// three sequences are on screen together.
const Approach k_approaches[7] = {
    {},
    {},
    {},
    {},
    {&g_wmap_effect_model_pack_3, &g_wmap_effect_model_d_position, &g_wmap_effect_model_d_rotation,
     &g_wmap_effect_fade_e, 42},
    {&g_wmap_effect_model_pack_4, &g_wmap_effect_model_g_position, &g_wmap_effect_model_g_rotation,
     &g_wmap_effect_fade_a, 30},
    {&g_wmap_effect_model_pack_5, &g_wmap_effect_model_h_position, &g_wmap_effect_model_h_rotation,
     &g_wmap_effect_fade_b, 18},
};

// One frame of sequence n, from 4 to 6. The fade is read but never lowered here, so the model
// keeps the strength of 128 from its setup until the sequence ends.
void approach_body(int n) {
    const Approach& a = k_approaches[n];
    // The depth settles at 40000 on the fourth call and stays there for the remaining frames.
    approach(*a.position, 1500, 40000);
    PushMatrix();
    wmap_set_model_transform(a.position, a.rotation);
    if (*a.fade != 0) {
        const std::uint8_t* pack = *a.pack;
        // With a null pack the error is reported on each frame, since the fade never runs out,
        // while the sequence itself carries on to its end.
        if (pack != nullptr) {
            wmap_draw_model_default(pack, 0, 12, 53, 0x7800, 1, *a.fade);
        } else {
            wmap_report_error();
        }
    }
    PopMatrix();
    wmap_script_wait(k_sequence[n]);
}

// First step of sequences 4 to 6: fills in the state that the body reads, moves the script on and
// draws the first frame at once.
void approach_setup(int n) {
    const Approach& a = k_approaches[n];
    *a.rotation = g_wmap_zero_rotation;
    *a.position = g_wmap_camera_translation;
    // Must follow the copy of the camera translation, which would otherwise overwrite it. Only x
    // and y come from the camera, and they are taken once, so a later camera move does not shift
    // the model.
    a.position->vz = 45000;
    *a.fade = 128;
    // Comes before the body because the body ends with a wait on this same script, which should
    // apply to the new step and its timer.
    wmap_script_next(k_sequence[n], a.timer);
    approach_body(n);
}

// Sequences 7, 8 and 10: actor, bank, sequence, shade, target, step, texture, depth.
constexpr WmapEffectSprite k_sprites[11] = {
    {}, {}, {}, {}, {}, {}, {}, {4, 0, 0, 128, 128, 0, 11, 11}, {6, 0, 2, 144, 129, -1, 11, 4}, {},
    {5, 1, 0, 252, 128, 4, 18, 11},
};
// Runs parallel to the sprite table: 74, 20 and 175 belong to sequences 7, 8 and 10. Sequence 8
// changes its shade from 144 to 129 by 1, which takes 15 of its 20 frames.
constexpr std::int32_t k_sprite_timers[11] = {0, 0, 0, 0, 0, 0, 0, 74, 20, 0, 175};

// The sprite table, the timers and the scripts share one index, so n must be 7, 8 or 10; the other
// rows are empty.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_timers[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }

// Sequence 9: a burst of up to 20 on actors and slots 28 to 47 with motions 14 to 33.
constexpr std::int32_t k_burst_first = 14, k_burst_end = 34, k_burst_actor_base = 14;

// One frame of sequence 9. The actor and animation pointers are moved up by 14 while the index
// range stays that of the motions, so motion 14 goes with actor 28 and motion 33 with actor 47.
void burst_body(void) {
    wmap_update_radial_burst(&g_wmap_sprite_actors[k_burst_actor_base], &g_wmap_actor_animations[k_burst_actor_base],
                             k_burst_first, k_burst_end, g_wmap_effect_fade_c, 8182, 512, 48, 2, 800, 11, 4);
    wmap_script_wait(k_sequence[9]);
}

// Sequence 11: the 46 sway particles on motions, actors and slots 124 to 169.
constexpr std::int32_t k_sway_first = 124, k_sway_end = 170, k_sway_texture = 13;

// One frame of sequence 11. The end is exclusive: 170 - 124 = 46 particles.
void sway_body(void) {
    wmap_land_effect_26_update_sway_particles(k_sway_first, k_sway_end, k_sway_texture);
    wmap_script_wait(k_sequence[11]);
}

// Views the motion array as sway particles, which works because the header asserts that both
// records have the same size. The burst keeps its own motions, 14 to 33, in the same array, so the
// two ranges must stay apart.
WmapSwayParticle& sway_particle(std::int32_t n) { return reinterpret_cast<WmapSwayParticle*>(g_wmap_actor_motions)[n]; }

}  // namespace

void wmap_land_effect_26_update_sway_particles(std::int32_t start, std::int32_t end, std::int32_t depth) {
    // Done before the loop, because n goes on to index the motions, the actors and the animations.
    wmap_effect_clamp_slots(start, end);
    for (std::int32_t n = start; n < end; ++n) {
        WmapSwayParticle& p = sway_particle(n);
        // Positions are in sixteenths of a pixel, so a fall speed of 16 moves the particle down
        // one pixel per call.
        auto y = static_cast<std::int16_t>(p.y + static_cast<std::int16_t>(p.fall_speed));
        // 3840 is 240 pixels. A particle past that point restarts at the top and the excess is
        // dropped: 3830 + 20 = 3850 becomes 0, not 10.
        if (y >= 3841) y = 0;
        p.y = y;
        // The mask keeps the phase within 0 to 4095, so 4090 + 10 wraps to 4.
        p.sway_phase = static_cast<std::int16_t>((p.sway_phase + p.sway_step) & 0xFFF);
        // Dropping four bits turns the phase into an index from 0 to 255. The cast makes the table
        // byte signed, so the particle swings to both sides of its base column.
        const auto wave = static_cast<std::int8_t>(g_wmap_cosine_wave[p.sway_phase >> 4]);
        WmapScreenPoint at{};
        // The base column is never changed, so the sway cannot drift. With a base of 1600,
        // amplitude 63 and wave 127, the offset is 8001 / 16 = 500 and x becomes 2100 / 16 = 131
        // pixels.
        at.point.x = static_cast<std::int16_t>((p.base_x + p.sway_amplitude * wave / 16) / 16);
        at.point.y = static_cast<std::int16_t>(y / 16);
        WmapSpriteActor& actor = g_wmap_sprite_actors[n];
        // All particles take their brightness from one shared fade. Writing the target together
        // with the shade leaves no difference between the two.
        actor.target_shade = actor.shade = static_cast<std::int16_t>(g_wmap_effect_fade_d);
        wmap_step_actor_animation(&actor, &g_wmap_actor_animations[n]);
        // The packed word carries both coordinates in a single argument, x in the low half and y
        // in the high half.
        wmap_draw_actor_sprite(&actor, static_cast<std::uint32_t>(at.packed), depth, 4, 0);
    }
}

std::int32_t wmap_land_effect_26_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_26_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
// Sequences go through the immediate runner, unlike the top script and the timeline above. Their
// setup steps therefore end by drawing a frame, so the starting call is not left blank.
std::int32_t wmap_land_effect_26_run_sequence_1(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[1], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_2(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[2], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_3(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[3], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_4(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[4], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_5(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[5], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_6(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[6], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_7(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[7], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_8(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[8], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_9(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[9], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_10(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[10], reset);
}
std::int32_t wmap_land_effect_26_run_sequence_11(std::int32_t reset) {
    return wmap_run_script_immediate(k_sequence[11], reset);
}

void wmap_land_effect_26_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_26_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_26_wait_idle_02(void) {
    // Calls the next step directly, so the timeline is started in the same call that finds the
    // script idle.
    if (wmap_script_idle(k_top)) wmap_land_effect_26_step_03();
}
void wmap_land_effect_26_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_26_run_timeline, true); }
void wmap_land_effect_26_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_26_end();
}
void wmap_land_effect_26_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_26_timeline_reset(void) { wmap_script_reset(k_timeline); }
// Odd steps fire the cue with their own number and even steps wait, so the number in the name, the
// argument and the cue table must be changed together.
void wmap_land_effect_26_timeline_step_01(void) { cue(1); }
void wmap_land_effect_26_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_03(void) { cue(3); }
void wmap_land_effect_26_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_05(void) { cue(5); }
void wmap_land_effect_26_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_07(void) { cue(7); }
void wmap_land_effect_26_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_09(void) { cue(9); }
void wmap_land_effect_26_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_11(void) { cue(11); }
void wmap_land_effect_26_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_13(void) { cue(13); }
void wmap_land_effect_26_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_15(void) { cue(15); }
void wmap_land_effect_26_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_step_17(void) { cue(17); }
void wmap_land_effect_26_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_26_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_26_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
void wmap_land_effect_26_sequence_1_step_01(void) {
    g_wmap_effect_model_a_rotation = g_wmap_zero_rotation;
    g_wmap_effect_flash_fade_a = 128;
    // The body moves the model before drawing it, so this depth is only the starting point of the
    // approach.
    g_wmap_effect_model_a_position = VECTOR{0, 0, 10000, 0};
    wmap_script_next(k_sequence[1], 48);
    flash_a_body();
}
void wmap_land_effect_26_sequence_1_step_02(void) { flash_a_body(); }
void wmap_land_effect_26_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_26_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_26_sequence_2_step_01(void) {
    g_wmap_effect_model_b_rotation = g_wmap_zero_rotation;
    g_wmap_effect_flash_fade_b = 128;
    g_wmap_effect_model_b_position = VECTOR{0, 0, 50000, 0};
    wmap_script_next(k_sequence[2], 16);
    flash_b_body();
}
void wmap_land_effect_26_sequence_2_step_02(void) { flash_b_body(); }
void wmap_land_effect_26_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_26_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_26_sequence_3_step_01(void) {
    g_wmap_effect_model_c_rotation = g_wmap_zero_rotation;
    // The wave word is used as a fade that starts at 128.
    g_wmap_effect_wave_phase = 128;
    wmap_script_next(k_sequence[3], 128);
    flash_c_body();
}
void wmap_land_effect_26_sequence_3_step_02(void) { flash_c_body(); }
void wmap_land_effect_26_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_26_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
void wmap_land_effect_26_sequence_4_step_01(void) { approach_setup(4); }
void wmap_land_effect_26_sequence_4_step_02(void) { approach_body(4); }
void wmap_land_effect_26_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_26_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
void wmap_land_effect_26_sequence_5_step_01(void) { approach_setup(5); }
void wmap_land_effect_26_sequence_5_step_02(void) { approach_body(5); }
void wmap_land_effect_26_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_26_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_26_sequence_6_step_01(void) { approach_setup(6); }
void wmap_land_effect_26_sequence_6_step_02(void) { approach_body(6); }
void wmap_land_effect_26_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_26_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_26_sequence_7_step_01(void) { sprite_setup(7); }
void wmap_land_effect_26_sequence_7_step_02(void) { sprite_body(7); }
void wmap_land_effect_26_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_26_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_26_sequence_8_step_01(void) { sprite_setup(8); }
void wmap_land_effect_26_sequence_8_step_02(void) { sprite_body(8); }
// Starts the second phase. Step 04 goes back to the same body as step 02, so that body must stay
// free of anything that fits one phase only.
void wmap_land_effect_26_sequence_8_step_03(void) { wmap_effect_sprite_fade(k_sequence[8], k_sprites[8], 0, 8, 16); }
void wmap_land_effect_26_sequence_8_step_04(void) { sprite_body(8); }
void wmap_land_effect_26_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_26_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
void wmap_land_effect_26_sequence_9_step_01(void) {
    g_wmap_particle_intensity = 20;
    g_wmap_effect_fade_c = 255;
    // Takes a first motion and a count: 14 and 34 - 14 = 20.
    wmap_effect_free_motions(k_burst_first, k_burst_end - k_burst_first);
    // Counts in actors, not motions, hence the added base: 14 + 14 = 28 is the first of 20 actors.
    wmap_effect_set_banks(k_burst_actor_base + k_burst_first, k_burst_end - k_burst_first, 0);
    wmap_script_next(k_sequence[9], 32);
    burst_body();
}
void wmap_land_effect_26_sequence_9_step_02(void) { burst_body(); }
// Starts the fade-out. The burst is drawn before the fade drops, so this frame still shows the
// full 255; at 4 a call it takes 64 calls to use that up, the same as the timer.
void wmap_land_effect_26_sequence_9_step_03(void) {
    wmap_script_next(k_sequence[9], 64);
    burst_body();
    wmap_effect_lower_fade(g_wmap_effect_fade_c, 4);
}
void wmap_land_effect_26_sequence_9_step_04(void) {
    burst_body();
    wmap_effect_lower_fade(g_wmap_effect_fade_c, 4);
}
void wmap_land_effect_26_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_26_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_26_sequence_10_step_01(void) { sprite_setup(10); }
void wmap_land_effect_26_sequence_10_step_02(void) { sprite_body(10); }
void wmap_land_effect_26_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }

void wmap_land_effect_26_sequence_11_reset(void) { wmap_script_reset(k_sequence[11]); }
void wmap_land_effect_26_sequence_11_step_01(void) {
    // Must be set before the loop, which copies it into each actor's shade.
    g_wmap_effect_fade_d = 1;
    for (std::int32_t n = k_sway_first; n < k_sway_end; ++n) {
        WmapSwayParticle& p = sway_particle(n);
        // Five separate declarators fix the order of the random calls. Passing the calls as
        // arguments of one function would leave their order open.
        const std::int32_t r1 = sov_native_rand(), r2 = sov_native_rand(), r3 = sov_native_rand(),
                           r4 = sov_native_rand(), r5 = sov_native_rand();
        p.state = 1;
        // A random value of 32767 gives 4959, which is pixel 309 after the division by 16. In the
        // line below, the same value gives 3583, which is pixel 223.
        p.base_x = static_cast<std::int16_t>((r1 * 155) >> 10);
        p.y = static_cast<std::int16_t>((r2 * 7) >> 6);
        // The added 16 guarantees at least one pixel of fall per call; a random value of 32767
        // gives 63 + 16 = 79, nearly five pixels.
        p.fall_speed = (r3 >> 9) + 16;
        p.sway_amplitude = static_cast<std::int16_t>(r4 >> 9);
        p.sway_step = static_cast<std::int16_t>((r5 >> 9) + 4);
        // All particles start at the same phase and drift apart through their different sway
        // steps.
        p.sway_phase = 0;
        g_wmap_actor_animations[n].data = g_wmap_animation_bank_2;
        WmapSpriteActor& actor = g_wmap_sprite_actors[n];
        actor.scale_index = 15;
        actor.resource_index = 0;
        // Equals none of the sequence numbers 0 to 2 assigned below, so it cannot be mistaken for
        // the current one.
        actor.previous_sequence = -1;
        actor.shade_step = 0;
        actor.target_shade = actor.shade = static_cast<std::int16_t>(g_wmap_effect_fade_d);
        // Spreads three animations evenly over the particles: 124 gets 1, 125 gets 2, 126 gets 0.
        actor.sequence = static_cast<std::int16_t>(n % 3);
    }
    wmap_script_next(k_sequence[11], 16);
    sway_body();
    // Raised after drawing, so the first frame is drawn at 1. Sixteen raises of 8 reach exactly
    // 129, which matches the timer of 16.
    wmap_effect_raise_fade(g_wmap_effect_fade_d, 8, 129);
}
void wmap_land_effect_26_sequence_11_step_02(void) {
    sway_body();
    wmap_effect_raise_fade(g_wmap_effect_fade_d, 8, 129);
}
// Holds the full shade for a timer of 100 by calling the body without touching the fade.
void wmap_land_effect_26_sequence_11_step_03(void) {
    wmap_script_next(k_sequence[11], 100);
    sway_body();
}
void wmap_land_effect_26_sequence_11_step_04(void) { sway_body(); }
// Mirrors the fade-in: 16 calls of 8 bring 129 back down to 1.
void wmap_land_effect_26_sequence_11_step_05(void) {
    wmap_script_next(k_sequence[11], 16);
    sway_body();
    wmap_effect_lower_fade(g_wmap_effect_fade_d, 8);
}
void wmap_land_effect_26_sequence_11_step_06(void) {
    sway_body();
    wmap_effect_lower_fade(g_wmap_effect_fade_d, 8);
}
void wmap_land_effect_26_sequence_11_end(void) { wmap_script_advance(k_sequence[11]); }
