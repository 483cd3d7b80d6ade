// Land effect 15: a timeline of 248 frames under a red tint; a flash and sprites at the focus,
// eight sprites flying out in a ring along arcs, nine models popping up around the focus, a spark
// burst and two last sprites.
#include "overlays/wmap/effects/wmap_land_effect_15.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// Plays one land effect as nested scripts. The top script brings up the focus, waits, then runs
// the timeline, whose odd entries fire cues that start sequence runners and whose even entries
// wait. A sequence sets its state up in its first step, and from then on a body draws a frame and
// counts down the timer of the current entry. Sprite sequences go through table-driven helpers,
// while the models, the ring and the sparks keep their state in global particle settings and
// motion slots. Sequences overlap in time, so moving a cue or changing a length can bring two
// users of one global together.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(land_effect_15);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(land_effect_15_timeline);
// Element 0 stays blank so that the index equals the sequence number. The sprite, frame and fade
// tables below are indexed the same way.
const WmapScript k_sequence[11] = {{},
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_1),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_2),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_3),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_4),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_5),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_6),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_7),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_8),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_9),
    WMAP_EFFECT_SCRIPT(land_effect_15_sequence_10)};

// Timeline entries 1, 3, .., 15; entry 17 finishes.
const WmapEffectCue k_cues[] = {
    {wmap_cue_event | wmap_cue_tint | wmap_cue_backdrop, 0x503030, 4, 0, {}, 16},
    {wmap_cue_hide_mesh | wmap_cue_sound, 0, 0, 27, {wmap_land_effect_15_run_sequence_4}, 8},
    {0, 0, 0, 0, {wmap_land_effect_15_run_sequence_6, wmap_land_effect_15_run_sequence_3}, 4},
    {0, 0, 0, 0, {wmap_land_effect_15_run_sequence_7, wmap_land_effect_15_run_sequence_8}, 4},
    {wmap_cue_hide_overlay, 0, 0, 0, {}, 70},
    {0, 0, 0, 0, {wmap_land_effect_15_run_sequence_10}, 12},
    {0, 0, 0, 0, {wmap_land_effect_15_run_sequence_1, wmap_land_effect_15_run_sequence_9}, 36},
    {0, 0, 0, 0, {wmap_land_effect_15_run_sequence_5, wmap_land_effect_15_run_sequence_2}, 89},
};

// Turns an odd timeline entry into a cue index: entry 1 gives 0 and entry 15 gives 7, the last
// cue. Integer division would send entry 2 to cue 0 again, and entry 17 would read past the table,
// so only the odd step entries may call this.
void cue(int entry) { wmap_effect_cue(k_timeline, k_cues[(entry - 1) / 2]); }

// Sprites of sequences 2, 3, 6, 8 and 10: frames at full shade, then frames fading out.
constexpr WmapEffectSprite k_sprites[11] = {{}, {},
    {4, 1, 0, 128, 128, 0, 22, 34}, {6, 0, 0, 128, 128, 2, 21, 11}, {}, {}, {8, 0, 1, 128, 128, 0, 21, 5}, {},
    {9, 0, 3, 128, 128, 0, 21, 11}, {}, {54, 0, 4, 1, 129, 8, 21, 40}};
// Sequence 2 takes 90 frames: the frame of its cue at entry 15 plus the 89 that cue waits. A
// larger value here needs a longer wait in the last cue, or entry 17 finishes the effect while the
// sprite is still running.
constexpr std::int32_t k_sprite_frames[11] = {0, 0, 90, 86, 0, 0, 16, 0, 80, 0, 64};
// Sequence 2 has 0 because it goes from its body straight to its end. At 8 per frame a shade of
// 128 needs 128 / 8 = 16 frames to reach 0, which is the value used by sequences 6, 8 and 10.
constexpr std::int32_t k_fade_frames[11] = {0, 0, 0, 64, 0, 0, 16, 0, 16, 0, 16};

// Has to run before the body or the fade of the same sequence, since both work on the actor that
// is started here.
void sprite_setup(int n) { wmap_effect_sprite_setup(k_sequence[n], k_sprites[n], k_sprite_frames[n]); }
void sprite_body(int n) { wmap_effect_sprite_body(k_sequence[n], k_sprites[n]); }
void sprite_fade(int n) { wmap_effect_sprite_fade(k_sequence[n], k_sprites[n], 0, 8, k_fade_frames[n]); }

// ---- Sequence 1: the scattered models, their depth divisor and colour in the particle settings.

std::int32_t& model_divisor() { return g_wmap_particle_velocity_min; }
// Returned by reference so that callers can assign the global or lower it in place. Sequence 1
// writes both borrowed settings in its first step, so it does not depend on what an earlier
// sequence left there; nothing else may write them while it runs.
std::int32_t& model_colour() { return g_wmap_particle_velocity_range; }

// One model of the group. The table holds the address of a global pack pointer, not its value, so
// it can be constant while the pack is looked up at each draw.
struct ScatteredModel {
    std::uint8_t* const* pack;  ///< null: the pack at the start of the load buffer
    std::int32_t depth, x, y;
};
// Depth falls as y grows: y 65 has depth 31, y 40 has 32, and so on to y -50 with 39. The nine
// depths are all different, so the stacking order does not hang on the order of the rows. A row
// that is moved in y should get a depth that fits its new place.
const ScatteredModel k_scattered[9] = {
    {nullptr, 36, 70, -5},
    {&g_wmap_effect_model_pack_1, 38, 100, -25},
    {&g_wmap_effect_model_pack_2, 34, 80, 30},
    {nullptr, 32, 20, 40},
    {&g_wmap_effect_model_pack_1, 31, 50, 65},
    {&g_wmap_effect_model_pack_2, 33, -40, 35},
    {nullptr, 37, -40, -20},
    {&g_wmap_effect_model_pack_1, 35, -68, 10},
    {&g_wmap_effect_model_pack_2, 39, -5, -50},
};

// Flags that are ORed into the colour value. The colour starts at 128 and moves in steps of 8, so
// neither bit 16 nor bit 0 collides with it: 0x10000 | 128 gives 0x10080, and 1 | 120 gives 121.
constexpr std::int32_t k_colour_scale = 0x10000, k_own_colours = 1;

// Draws before it waits, so the frame in which an entry's timer runs out still shows the models.
void models_body(const WmapScript& script, std::int32_t color_mask) {
    wmap_land_effect_15_draw_models(color_mask);
    wmap_script_wait(script);
}

// What shrinks is the divisor, by 1 per call. The floor of 1 keeps it from reaching 0: from 2 the
// test 1 > 1 fails and the result is 1, and from 1 it stays 1.
void models_shrink(void) {
    model_divisor() = model_divisor() - 1 > 1 ? model_divisor() - 1 : 1;
    models_body(k_sequence[1], k_colour_scale);
}

// The colour is lowered before the draw, so the first fading frame already shows 120 and not 128.
void models_fade(void) {
    wmap_effect_lower_fade(model_colour(), 8);
    models_body(k_sequence[1], k_own_colours);
}

// ---- Sequence 7: eight sprites flying out in a ring along arcs (no spawning).

constexpr std::int32_t k_arc_actor = 204, k_arc_motion = 200, k_arc_count = 8;

// Sprite k of the ring pairs actor 204 + k with motion 200 + k. The actor base is passed here and
// the motion base travels in the particle settings, so the two ranges must be moved separately.
void arcs_body(void) {
    wmap_update_particles_from_settings(&g_wmap_sprite_actors[k_arc_actor], &g_wmap_actor_animations[k_arc_actor],
                                        k_arc_count, 1, g_wmap_effect_fade_b, 8, 2);
    wmap_script_wait(k_sequence[7]);
}

// Fills the eight motions in advance, which is why the ring needs no spawning. Must run before the
// first arcs_body call.
void setup_arcs(void) {
    // Sequence 9 uses this global too and sets it to 0 at entry 13. That is 89 frames after
    // sequence 7 starts, later than the 80 frames of life given to the motions below.
    g_wmap_particle_intensity = k_arc_count;
    g_wmap_effect_fade_b = 127;
    wmap_effect_set_particle_settings({80, 2, -1, 1100, k_arc_motion, 21, 2, 0});
    // Half of the starting lifetime of 80, which puts the top of the arc midway through the
    // flight. Change both together.
    g_wmap_particle_arc_apex_lifetime = 40;
    g_wmap_particle_arc_peak = 80;
    g_wmap_particle_arc_divisor = 10;
    g_wmap_particle_arc_base = 80;
    for (std::int32_t k = 0; k < k_arc_count; ++k) {
        // The shade passes 128 on its way down, so the sprite brightens and then darkens.
        wmap_effect_start_sprite({static_cast<std::int16_t>(k_arc_actor + k), 0, 2, 255, 0, 3, 21, 0});
        WmapMotion& m = wmap_motion(k_arc_motion + k);
        // A state other than 0 marks the motion as in use.
        m.state = 1;
        // Eight steps of 512 make 4096, one full turn, so the sprites start evenly spaced at 0,
        // 512, up to 3584.
        m.angle = static_cast<std::int16_t>(512 * k);
        m.velocity = 0;
        m.radius = 0;
        m.lifetime = 80;
        m.z = 0;
    }
}

// ---- Sequence 9: the spark burst, motions 0-7 driving actors and slots 104-111.

constexpr std::int32_t k_spark_actor = 104, k_spark_count = 8;

// Raises the spark limit on odd frames only, so 32 consecutive frames add 16 to it.
void sparks_rise_body(void) {
    if ((g_wmap_frame_count & 1) != 0) ++g_wmap_particle_intensity;
    wmap_land_effect_15_update_sparks();
    wmap_script_wait(k_sequence[9]);
}

// Dims the sparks by 1 per frame and lowers their limit on every fourth frame. Over 64 frames the
// limit loses 16, as much as the rise added, while sparks already flying live out their time.
void sparks_fall_body(void) {
    wmap_effect_lower_fade(g_wmap_particle_shade, 1);
    if ((g_wmap_frame_count & 3) == 0) wmap_effect_lower_fade(g_wmap_particle_intensity, 1);
    wmap_land_effect_15_update_sparks();
    wmap_script_wait(k_sequence[9]);
}

}  // namespace

// A pack pointer that is still null is reported and only that model is skipped; the rest of the
// group is drawn. The colour and divisor are common to all nine, so they change together.
void wmap_land_effect_15_draw_models(std::int32_t color_mask) {
    for (const ScatteredModel& model : k_scattered) {
        const std::uint8_t* pack = model.pack != nullptr ? *model.pack : g_wmap_load_buffer;
        if (pack == nullptr) {
            wmap_report_error();
            continue;
        }
        wmap_draw_model(pack, 0, model.depth, 0x35, 0x7800, 1, color_mask | model_colour(), model.x, model.y,
                        model_divisor());
    }
}

// Moves and draws the live sparks first and refills free slots afterwards, so a new spark is first
// drawn on the next call. The caller sets the limit and the shade before calling.
void wmap_land_effect_15_update_sparks(void) {
    std::int32_t live = 0;
    for (std::int32_t j = 0; j < k_spark_count; ++j) {
        WmapMotion& m = wmap_motion(j);
        if (m.state == 0) continue;
        // Counted before the lifetime check, so a spark that expires in this call still takes up a
        // place when the refill loop compares against the limit.
        ++live;
        // The position is taken before the radius grows, so a new spark is first drawn at radius
        // 0.
        const std::uint32_t at = wmap_effect_project_on_circle(m.radius, m.angle, 6, 0);
        // Adding as unsigned makes an overflow wrap, where signed addition would be undefined.
        m.radius = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.radius) + static_cast<std::uint32_t>(m.velocity));
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_spark_actor + j];
        // Shade and target are set to the same value, which leaves the actor no fade of its own;
        // the global shade alone decides the brightness.
        actor.shade = actor.target_shade = static_cast<std::int16_t>(g_wmap_particle_shade);
        wmap_effect_draw_particle(actor, g_wmap_actor_animations[k_spark_actor + j], at, 13, 32);
        // A lifetime of 32 gives 32 drawn frames before the slot is freed. The value must start
        // above 0, because only an exact 0 ends the spark.
        if (--m.lifetime == 0) m.state = 0;
    }
    // Because the test is <=, the loop fills up to one more than the limit: limit 0 still keeps
    // one spark alive, and limit 7 already fills all eight slots. Above that the slot count is
    // what holds it back.
    for (std::int32_t j = 0; j < k_spark_count && live <= g_wmap_particle_intensity; ++j) {
        WmapMotion& m = wmap_motion(j);
        if (m.state != 0) continue;
        ++live;
        wmap_effect_restart_actor(g_wmap_sprite_actors[k_spark_actor + j], 0);
        m.state = 1;
        // Angle, velocity and lifetime take their random numbers in separate statements, so the
        // order of the draws is fixed. With numbers from 0 to 32767 the shift gives 0 to 4095, one
        // full turn.
        m.angle = static_cast<std::int16_t>(sov_native_rand() >> 3);
        m.radius = 0;
        m.velocity = 4096 + sov_native_rand() / 2;
        // The mask keeps multiples of 4 from 0 to 60, so lifetimes run from 32 to 92.
        m.lifetime = static_cast<std::int16_t>(32 + (sov_native_rand() & 0x3C));
    }
}

std::int32_t wmap_land_effect_15_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_land_effect_15_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_land_effect_15_run_sequence_1(std::int32_t reset) { return wmap_run_script(k_sequence[1], reset); }
std::int32_t wmap_land_effect_15_run_sequence_2(std::int32_t reset) { return wmap_run_script(k_sequence[2], reset); }
// Sequences 3, 4, 5 and 8 use the immediate runner and the others do not. The choice does not
// follow from the kind of content: 3 and 6 are both sprite sequences with the same steps.
std::int32_t wmap_land_effect_15_run_sequence_3(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[3], reset); }
std::int32_t wmap_land_effect_15_run_sequence_4(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[4], reset); }
std::int32_t wmap_land_effect_15_run_sequence_5(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[5], reset); }
std::int32_t wmap_land_effect_15_run_sequence_6(std::int32_t reset) { return wmap_run_script(k_sequence[6], reset); }
std::int32_t wmap_land_effect_15_run_sequence_7(std::int32_t reset) { return wmap_run_script(k_sequence[7], reset); }
std::int32_t wmap_land_effect_15_run_sequence_8(std::int32_t reset) { return wmap_run_script_immediate(k_sequence[8], reset); }
std::int32_t wmap_land_effect_15_run_sequence_9(std::int32_t reset) { return wmap_run_script(k_sequence[9], reset); }
std::int32_t wmap_land_effect_15_run_sequence_10(std::int32_t reset) { return wmap_run_script(k_sequence[10], reset); }

void wmap_land_effect_15_reset(void) { wmap_script_reset(k_top); }
void wmap_land_effect_15_step_01(void) { wmap_effect_start_focus(k_top, false); }
void wmap_land_effect_15_wait_idle_02(void) {
    // Calls the next step directly, so the timeline is started in the same call that finds the
    // focus script idle.
    if (wmap_script_idle(k_top)) wmap_land_effect_15_step_03();
}
void wmap_land_effect_15_step_03(void) { wmap_effect_start_timeline(k_top, wmap_land_effect_15_run_timeline, true); }
void wmap_land_effect_15_wait_idle_04(void) {
    if (wmap_script_idle(k_top)) wmap_land_effect_15_end();
}
void wmap_land_effect_15_end(void) { wmap_script_advance(k_top); }

void wmap_land_effect_15_timeline_reset(void) { wmap_script_reset(k_timeline); }
void wmap_land_effect_15_timeline_step_01(void) { cue(1); }
void wmap_land_effect_15_timeline_wait_02(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_03(void) { cue(3); }
void wmap_land_effect_15_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_05(void) { cue(5); }
void wmap_land_effect_15_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_07(void) { cue(7); }
void wmap_land_effect_15_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_09(void) { cue(9); }
void wmap_land_effect_15_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_11(void) { cue(11); }
void wmap_land_effect_15_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_13(void) { cue(13); }
void wmap_land_effect_15_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_step_15(void) { cue(15); }
void wmap_land_effect_15_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_land_effect_15_timeline_finish(void) { wmap_script_finish_land(k_timeline); }

void wmap_land_effect_15_sequence_1_reset(void) { wmap_script_reset(k_sequence[1]); }
// The timer is set before the body runs, so the wait inside the body already counts against the
// new entry and this frame is drawn as well. The other sequences start their entries in the same
// order.
void wmap_land_effect_15_sequence_1_step_01(void) {
    model_divisor() = 16;
    model_colour() = 128;
    wmap_script_next(k_sequence[1], 8);
    models_body(k_sequence[1], k_colour_scale);
}
void wmap_land_effect_15_sequence_1_step_02(void) { models_body(k_sequence[1], k_colour_scale); }
// The divisor goes from 16 to 1 in the first 15 of these 40 frames and then rests at 1.
void wmap_land_effect_15_sequence_1_step_03(void) {
    wmap_script_next(k_sequence[1], 40);
    models_shrink();
}
void wmap_land_effect_15_sequence_1_step_04(void) { models_shrink(); }
void wmap_land_effect_15_sequence_1_step_05(void) {
    wmap_script_next(k_sequence[1], 8);
    models_fade();
}
void wmap_land_effect_15_sequence_1_step_06(void) { models_fade(); }
void wmap_land_effect_15_sequence_1_end(void) { wmap_script_advance(k_sequence[1]); }

void wmap_land_effect_15_sequence_2_reset(void) { wmap_script_reset(k_sequence[2]); }
void wmap_land_effect_15_sequence_2_step_01(void) { sprite_setup(2); }
void wmap_land_effect_15_sequence_2_step_02(void) { sprite_body(2); }
void wmap_land_effect_15_sequence_2_end(void) { wmap_script_advance(k_sequence[2]); }

void wmap_land_effect_15_sequence_3_reset(void) { wmap_script_reset(k_sequence[3]); }
void wmap_land_effect_15_sequence_3_step_01(void) { sprite_setup(3); }
void wmap_land_effect_15_sequence_3_step_02(void) { sprite_body(3); }
void wmap_land_effect_15_sequence_3_step_03(void) { sprite_fade(3); }
void wmap_land_effect_15_sequence_3_step_04(void) { sprite_body(3); }
void wmap_land_effect_15_sequence_3_end(void) { wmap_script_advance(k_sequence[3]); }

void wmap_land_effect_15_sequence_4_reset(void) { wmap_script_reset(k_sequence[4]); }
// A step of 4 over 32 frames covers a range of 128. The rotation, pack, fade variable and step
// must be the same here and in the body step.
void wmap_land_effect_15_sequence_4_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[4], g_wmap_effect_model_c_rotation, wmap_fading_model(&g_wmap_effect_model_pack_3), g_wmap_effect_fade_e, 4, 32);
}
void wmap_land_effect_15_sequence_4_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[4], g_wmap_effect_model_c_rotation, wmap_fading_model(&g_wmap_effect_model_pack_3), g_wmap_effect_fade_e, 4);
}
void wmap_land_effect_15_sequence_4_end(void) { wmap_script_advance(k_sequence[4]); }

void wmap_land_effect_15_sequence_5_reset(void) { wmap_script_reset(k_sequence[5]); }
// Uses its own rotation, pack and fade variable, apart from those of sequence 4 and from fade_b,
// which the ring of sequence 7 uses.
void wmap_land_effect_15_sequence_5_step_01(void) {
    wmap_effect_model_fade_start(k_sequence[5], g_wmap_effect_model_d_rotation, wmap_fading_model(&g_wmap_effect_model_pack_4), g_wmap_effect_fade_a, 4, 32);
}
void wmap_land_effect_15_sequence_5_step_02(void) {
    wmap_effect_model_fade_body(k_sequence[5], g_wmap_effect_model_d_rotation, wmap_fading_model(&g_wmap_effect_model_pack_4), g_wmap_effect_fade_a, 4);
}
void wmap_land_effect_15_sequence_5_end(void) { wmap_script_advance(k_sequence[5]); }

void wmap_land_effect_15_sequence_6_reset(void) { wmap_script_reset(k_sequence[6]); }
void wmap_land_effect_15_sequence_6_step_01(void) { sprite_setup(6); }
void wmap_land_effect_15_sequence_6_step_02(void) { sprite_body(6); }
void wmap_land_effect_15_sequence_6_step_03(void) { sprite_fade(6); }
void wmap_land_effect_15_sequence_6_step_04(void) { sprite_body(6); }
void wmap_land_effect_15_sequence_6_end(void) { wmap_script_advance(k_sequence[6]); }

void wmap_land_effect_15_sequence_7_reset(void) { wmap_script_reset(k_sequence[7]); }
void wmap_land_effect_15_sequence_7_step_01(void) {
    setup_arcs();
    wmap_script_next(k_sequence[7], 120);
    arcs_body();
}
void wmap_land_effect_15_sequence_7_step_02(void) { arcs_body(); }
void wmap_land_effect_15_sequence_7_step_03(void) {
    wmap_script_next(k_sequence[7], 20);
    arcs_body();
}
void wmap_land_effect_15_sequence_7_step_04(void) { arcs_body(); }
void wmap_land_effect_15_sequence_7_end(void) { wmap_script_advance(k_sequence[7]); }

void wmap_land_effect_15_sequence_8_reset(void) { wmap_script_reset(k_sequence[8]); }
void wmap_land_effect_15_sequence_8_step_01(void) { sprite_setup(8); }
void wmap_land_effect_15_sequence_8_step_02(void) { sprite_body(8); }
void wmap_land_effect_15_sequence_8_step_03(void) { sprite_fade(8); }
void wmap_land_effect_15_sequence_8_step_04(void) { sprite_body(8); }
void wmap_land_effect_15_sequence_8_end(void) { wmap_script_advance(k_sequence[8]); }

void wmap_land_effect_15_sequence_9_reset(void) { wmap_script_reset(k_sequence[9]); }
// Limit and shade start afresh here because the globals may still hold values from sequence 7 or
// an earlier effect.
void wmap_land_effect_15_sequence_9_step_01(void) {
    g_wmap_particle_intensity = 0;
    g_wmap_particle_shade = 127;
    // Stale states in motions 0 to 7 would be counted as live sparks and drawn, so they are freed
    // before the first update.
    wmap_effect_free_motions(0, k_spark_count);
    wmap_effect_set_banks(k_spark_actor, k_spark_count, 2);
    wmap_script_next(k_sequence[9], 32);
    sparks_rise_body();
}
void wmap_land_effect_15_sequence_9_step_02(void) { sparks_rise_body(); }
void wmap_land_effect_15_sequence_9_step_03(void) {
    wmap_script_next(k_sequence[9], 64);
    sparks_fall_body();
}
void wmap_land_effect_15_sequence_9_step_04(void) { sparks_fall_body(); }
void wmap_land_effect_15_sequence_9_end(void) { wmap_script_advance(k_sequence[9]); }

void wmap_land_effect_15_sequence_10_reset(void) { wmap_script_reset(k_sequence[10]); }
void wmap_land_effect_15_sequence_10_step_01(void) { sprite_setup(10); }
void wmap_land_effect_15_sequence_10_step_02(void) { sprite_body(10); }
void wmap_land_effect_15_sequence_10_step_03(void) { sprite_fade(10); }
void wmap_land_effect_15_sequence_10_step_04(void) { sprite_body(10); }
void wmap_land_effect_15_sequence_10_end(void) { wmap_script_advance(k_sequence[10]); }
