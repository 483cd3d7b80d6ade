// Special effect 35: the closing sequence of land event 27. It loads its own resources, scrolls to
// land 31, plays its sprites, flashing and spinning models, converging orbiters and emitters over
// 798 frames, and then asks the world map for its direct exit.
#include "overlays/wmap/effects/wmap_effect35.h"

#include "cd/cd_queue.h"
#include "core/game_random.h"
#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_resources.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_frame_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_visit_globals.h"

namespace {

// The names given to the macro match the prefixes of the step functions further down:
// effect35_drop_a goes with wmap_effect35_drop_a_reset, _start, _update and _end.
const WmapScript k_top = WMAP_EFFECT_SCRIPT(effect35);
const WmapScript k_timeline = WMAP_EFFECT_SCRIPT(effect35_timeline);
const WmapScript k_drop_a = WMAP_EFFECT_SCRIPT(effect35_drop_a);
const WmapScript k_drop_b = WMAP_EFFECT_SCRIPT(effect35_drop_b);
const WmapScript k_sprite_a = WMAP_EFFECT_SCRIPT(effect35_sprite_a);
const WmapScript k_sprite_b = WMAP_EFFECT_SCRIPT(effect35_sprite_b);
const WmapScript k_sprite_c = WMAP_EFFECT_SCRIPT(effect35_sprite_c);
const WmapScript k_spin_a = WMAP_EFFECT_SCRIPT(effect35_spin_a);
const WmapScript k_spin_b = WMAP_EFFECT_SCRIPT(effect35_spin_b);
const WmapScript k_emitter_a = WMAP_EFFECT_SCRIPT(effect35_emitter_a);
const WmapScript k_emitter_b = WMAP_EFFECT_SCRIPT(effect35_emitter_b);
// Slot 0 is an empty filler so that the index equals the orbiter's number, 1 to 7. k_cue_orbiters
// and k_orbiters are laid out in the same way, and the three have to stay in step.
const WmapScript k_orbiter[8] = {{},
    WMAP_EFFECT_SCRIPT(effect35_orbiter_1),
    WMAP_EFFECT_SCRIPT(effect35_orbiter_2),
    WMAP_EFFECT_SCRIPT(effect35_orbiter_3),
    WMAP_EFFECT_SCRIPT(effect35_orbiter_4),
    WMAP_EFFECT_SCRIPT(effect35_orbiter_5),
    WMAP_EFFECT_SCRIPT(effect35_orbiter_6),
    WMAP_EFFECT_SCRIPT(effect35_orbiter_7)};

constexpr std::int32_t k_special_land = 31;
constexpr std::int32_t k_effect_resources = 35;
// Size of one map cell in scroll units; it turns the land's cell position into a view position.
constexpr std::int32_t k_cell_scroll = 48;

// ---- The timeline's cues (entries 3, 5, .., 35 that are not waits)

const WmapEffectCue k_cue_sprite_a{wmap_cue_sound, 0, 0, 58, {wmap_effect35_run_sprite_a}, 20};
const WmapEffectCue k_cue_display_limit{0, 0, 0, 0, {}, 45};
const WmapEffectCue k_cue_drop_a{wmap_cue_backdrop | wmap_cue_tint, 0x801530, 3, 0, {wmap_effect35_run_drop_a}, 100};
const WmapEffectCue k_cue_orbiters[8] = {{},
    {0, 0, 0, 0, {wmap_effect35_run_orbiter_1}, 100},
    {0, 0, 0, 0, {wmap_effect35_run_orbiter_2}, 20},
    {0, 0, 0, 0, {wmap_effect35_run_orbiter_3}, 15},
    {0, 0, 0, 0, {wmap_effect35_run_orbiter_4}, 15},
    {0, 0, 0, 0, {wmap_effect35_run_orbiter_5}, 10},
    {0, 0, 0, 0, {wmap_effect35_run_orbiter_6}, 5},
    {wmap_cue_backdrop, 0, 0, 0, {wmap_effect35_run_orbiter_7}, 8}};
const WmapEffectCue k_cue_emitter_a{0, 0, 0, 0, {wmap_effect35_run_emitter_a}, 144};
const WmapEffectCue k_cue_flash{wmap_cue_backdrop, 0, 0, 0, {}, 8};
const WmapEffectCue k_cue_drop_b{wmap_cue_hide_mesh, 0, 0, 0, {wmap_effect35_run_drop_b}, 2};
const WmapEffectCue k_cue_emitter_b{0, 0, 0, 0, {wmap_effect35_run_emitter_b}, 13};
// Three sequences start from this one cue: sprite B, spin A and sprite C. The timers from here on
// are 24, 124 and 128, 276 together, and spin A with its 240 and 32 frames fits inside them.
const WmapEffectCue k_cue_finale{wmap_cue_backdrop, 0, 0, 0,
                                 {wmap_effect35_run_sprite_b, wmap_effect35_run_spin_a, wmap_effect35_run_sprite_c},
                                 24};
const WmapEffectCue k_cue_spin_b{0, 0, 0, 0, {wmap_effect35_run_spin_b}, 124};
const WmapEffectCue k_cue_overlay_fade{0, 0, 0, 0, {}, 128};

// Gives all four backdrop targets the same colour, so the backdrop heads for one flat colour and
// not a gradient.
void backdrop_colours(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const WmapColor3 colour{r, g, b};
    g_wmap_backdrop_target_color_0 = g_wmap_backdrop_target_color_1 = colour;
    g_wmap_backdrop_target_color_2 = g_wmap_backdrop_target_color_3 = colour;
}

// ---- Sprites at the focus: banks 1 and 2 lie 8192 and 16384 bytes into the effect's bank 0.

constexpr WmapEffectSprite k_look_a{5, 2, 0, 1, 129, 2, 8, 2};
constexpr WmapEffectSprite k_look_b{6, 1, 1, 1, 129, 128, 25, 7};
constexpr WmapEffectSprite k_look_c{7, 1, 0, 1, 129, 2, 25, 8};

// ---- Drops: a model fading with no rotation.

void drop_body(const WmapScript& script, std::uint8_t* const* pack, std::int32_t& fade, std::int32_t step) {
    wmap_effect_model_fade_body(script, g_wmap_zero_rotation, wmap_fading_model(pack), fade, step);
}

// ---- Spins: turning models stepping through their pack, their model picked by a counter.

struct Spin {
    const WmapScript& script;
    WmapEffectModel model;
    SVECTOR& rotation;
    std::int32_t& fade;
    std::int32_t& counter;
    // The mask is the number of models less one, so that number has to be a power of two: 3 for
    // four models, 7 for eight.
    std::int32_t models_mask, counter_step;
    std::int16_t turn;
    std::int32_t rise, limit, fall;
};
// Spin A keeps its frame counter in g_wmap_particle_velocity_range and spin B in
// g_wmap_particle_radial_step. Other code that writes these words while a spin runs would make its
// models jump.
const Spin k_spin_a_row{k_spin_a, {&g_wmap_effect_model_pack_2, 10, 53, 30720, 4097}, g_wmap_effect_model_c_rotation,
                        g_wmap_effect_fade_c, g_wmap_particle_velocity_range, 3, 8, 10, 2, 129, 4};
const Spin k_spin_b_row{k_spin_b, {&g_wmap_effect_model_pack_3, 10, 54, 30848, 4097}, g_wmap_effect_model_d_rotation,
                        g_wmap_effect_fade_d, g_wmap_particle_radial_step, 7, -16, 4, 2, 97, 8};

// Draws one frame of a spin, then changes fade and counter for the next one, so the values set by
// spin_start are the ones the first frame is drawn with.
void spin_body(const Spin& spin, bool rising) {
    // The draw works on the current matrix; the push and pop keep its changes from reaching
    // whatever is drawn next.
    PushMatrix();
    // A model is held for 16 counter units. Spin A adds 8 per frame, so 0 and 8 give model 0, 16
    // and 24 give model 1, and 64 is back at model 0. Spin B subtracts 16: the unsigned shift
    // turns -16 into 0x0FFFFFFF, whose low three bits are 7, and the next frame gives 6, so it
    // runs backwards one model per frame.
    const auto model = static_cast<std::int32_t>((static_cast<std::uint32_t>(spin.counter) >> 4) & spin.models_mask);
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, spin.rotation, spin.model, model, spin.fade, spin.turn);
    PopMatrix();
    if (rising) {
        wmap_effect_raise_fade(spin.fade, spin.rise, spin.limit);
    } else {
        wmap_effect_lower_fade(spin.fade, spin.fall);
    }
    spin.counter += spin.counter_step;
    wmap_script_wait(spin.script);
}

// Resets fade, rotation and counter, moves the script to its next step with `timer`, and draws at
// once, so the frame that starts the spin already shows it.
void spin_start(const Spin& spin, std::int32_t timer) {
    // With a rise of 2 per frame, spin A needs 64 steps from 1 to its limit of 129, and spin B 48
    // steps to 97.
    spin.fade = 1;
    spin.rotation = g_wmap_zero_rotation;
    spin.counter = 0;
    wmap_script_next(spin.script, timer);
    spin_body(spin, true);
}

// Changes direction and leaves the fade, rotation and counter as they are, so the model goes on
// turning from where it was.
void spin_fade_out(const Spin& spin, std::int32_t timer) {
    wmap_script_next(spin.script, timer);
    spin_body(spin, false);
}

// ---- Converging sprites: orbiters and emitter particles closing in on the point.

constexpr std::int32_t k_close_radius = 1401;
constexpr std::int32_t k_converge_depth = 8;

/// Draws sprite i at its circle point and moves it in: its hold, then its inward speed, then its
/// fade, then its end.
void converge(std::int32_t i, std::int32_t texture) {
    WmapMotion& m = wmap_motion(i);  // velocity: inward speed; lifetime: hold delay; z: height
    const auto radius = static_cast<std::uint32_t>(m.radius);
    // One is 4096 in rcos and 128 after the shift by 5, so the result is the radius divided by 32.
    // Radius 6500 at angle 0 gives 6500 * 128 = 832000, and 832000 >> 12 = 203. The product is
    // formed unsigned, where overflow is defined, and cast back so that the right shift keeps the
    // sign.
    const auto x = static_cast<std::int16_t>(static_cast<std::int32_t>(radius * static_cast<std::uint32_t>(rcos(m.angle) >> 5)) >> 12);
    const auto y = static_cast<std::int16_t>(static_cast<std::int32_t>(radius * static_cast<std::uint32_t>(rsin(m.angle) >> 5)) >> 12);
    const std::uint32_t at = wmap_effect_project(x, y, m.z);
    WmapSpriteActor& actor = g_wmap_sprite_actors[i];
    wmap_step_actor_animation(&actor, &g_wmap_actor_animations[i]);
    wmap_draw_actor_sprite(&actor, at, texture, k_converge_depth, 0);
    // The sprite has been drawn by now, so a change made here shows in the next frame. While the
    // hold lasts it stays at its starting radius, though its animation already steps.
    if (m.lifetime != 0) {
        --m.lifetime;
    } else if (m.radius >= k_close_radius) {
        // The last step may go below the limit. Orbiter 1 starts at 6500 with speed 100 and takes
        // 51 steps to reach 1400, where it stops.
        m.radius -= m.velocity;
    } else if (actor.shade >= 5) {
        // The radius stays where it is from here on. The sprite remains in place while its shade
        // heads for 0, and a shade below 5 counts as gone.
        actor.target_shade = 0;
    } else {
        // State 0 marks the slot as free, which lets the emitter use it for a new particle.
        m.state = 0;
    }
}

// The fixed settings of one orbiter. The index picks its sprite actor, animation and motion slot
// alike.
struct Orbiter {
    std::int16_t index, sequence, angle;
    std::int32_t radius;
    std::int16_t delay;
};
// A full turn is 4096, so the angle 512 is an eighth of a turn. The slots 8 to 10 and 14 to 17 lie
// outside those of the emitters, 20 to 49 and 120 to 219, so orbiters and particles don't
// overwrite each other.
constexpr Orbiter k_orbiters[8] = {{},
    {8, 0, 3000, 6500, 90}, {9, 1, 512, 10000, 61}, {10, 1, 2200, 10000, 61}, {14, 2, 80, 10000, 38},
    {15, 2, 1750, 5000, 38}, {16, 2, 2700, 10000, 38}, {17, 2, 800, 10000, 38}};
constexpr std::int32_t k_orbiter_texture = 22;
// Has to outlast the slowest orbiter. Those with a hold of 61 and a radius of 10000 need 61 + 86 =
// 147 frames to arrive, which leaves 44 for the fade.
constexpr std::int32_t k_orbiter_frames = 191;

void orbiter_body(int n) {
    converge(k_orbiters[n].index, k_orbiter_texture);
    wmap_script_wait(k_orbiter[n]);
}

// The motion's state is left as it is: an orbiter draws its sprite every frame of its phase.
void orbiter_start(int n) {
    const Orbiter& o = k_orbiters[n];
    // Orbiters take their animation data from bank 0, and the sequence number then selects the
    // animation within it.
    g_wmap_actor_animations[o.index].data = wmap_animation_bank(0);
    WmapSpriteActor& actor = g_wmap_sprite_actors[o.index];
    wmap_effect_restart_actor(actor, o.sequence);
    // Shade 0 with a target of 128 and a step of 16 lets the orbiter fade in while it is still
    // held at its starting radius.
    actor.shade = 0;
    actor.target_shade = 128;
    actor.shade_step = 16;
    WmapMotion& m = wmap_motion(o.index);
    m.velocity = 100;
    m.z = 0;
    m.angle = o.angle;
    m.radius = o.radius;
    m.lifetime = o.delay;
    // Moves the script on before the first draw, so that the wait inside orbiter_body counts
    // against the new step's timer.
    wmap_script_next(k_orbiter[n], k_orbiter_frames);
    orbiter_body(n);
}

// ---- Emitters

WmapEffectEmitter* emitter_record(std::int32_t byte_offset) {
    if (g_wmap_effect_params == nullptr) return nullptr;
    return reinterpret_cast<WmapEffectEmitter*>(reinterpret_cast<std::uint8_t*>(g_wmap_effect_params) + byte_offset);
}

// The settings are a template: emitter_start copies them into the parameter block, and the running
// emitter changes the copy and not this row.
struct EmitterRow {
    const WmapScript& script;
    std::int32_t byte_offset, bank;
    WmapEffectEmitter settings;
    std::int32_t frames, stopping_frames;
};
// Emitter A owns 30 slots and emitter B 100. The two ranges must not overlap, as starting an
// emitter frees the motions of its whole range.
const EmitterRow k_emitter_a_row{k_emitter_a, 0, 0, {20, 50, 16, 129, 1, 12000, 100, 100, 2, 1}, 144, 16};
const EmitterRow k_emitter_b_row{k_emitter_b, 40, 1, {120, 220, 16, 129, 1, 10000, 50, 50, 2, 1}, 240, 32};

void emitter_body(const EmitterRow& row) {
    WmapEffectEmitter* emitter = emitter_record(row.byte_offset);
    if (emitter != nullptr) {
        wmap_effect35_update_emitter(*emitter);
    } else {
        // A missing record is reported, but the script still waits below, so the sequence runs to
        // its end without particles.
        wmap_report_error();
    }
    wmap_script_wait(row.script);
}

void emitter_start(const EmitterRow& row) {
    const std::int32_t count = row.settings.end - row.settings.first;
    // The slots are freed before the first update, because a leftover state would be taken for a
    // live particle and would block the slot.
    wmap_effect_free_motions(row.settings.first, count);
    wmap_effect_set_banks(row.settings.first, count, row.bank);
    if (WmapEffectEmitter* emitter = emitter_record(row.byte_offset)) *emitter = row.settings;
    wmap_script_next(row.script, row.frames);
    emitter_body(row);
}

// Ends the supply of new particles but keeps updating for the stopping frames, so those already in
// flight go on moving and fading.
void emitter_stop(const EmitterRow& row) {
    if (WmapEffectEmitter* emitter = emitter_record(row.byte_offset)) emitter->spawning = 0;
    wmap_script_next(row.script, row.stopping_frames);
    emitter_body(row);
}

// Sets the two globals that ask the world map to leave by its direct exit.
void request_exit(void) {
    g_wmap_exit_frame = 1;
    g_wmap_exit_mode = WMAP_EXIT_DIRECT;
}

}  // namespace

void wmap_effect35_update_emitter(WmapEffectEmitter& emitter) {
    std::int32_t first = emitter.first, end = emitter.end;
    // Keeps the range within the existing slots before it is used as an index into motions and
    // actors.
    wmap_effect_clamp_slots(first, end);
    for (std::int32_t i = first; i < end; ++i)
        if (wmap_motion(i).state != 0) converge(i, i < 120 ? 22 : 25);
    // Stands after the drawing loop so that a stopped emitter still moves its live particles.
    if (emitter.spawning == 0) return;
    for (std::int32_t i = first; i < end; ++i) {
        WmapMotion& m = wmap_motion(i);
        // One particle at most is born per call, in the lowest free slot. If none ends early,
        // emitter A's 30 slots are full after 30 calls, and from then on a birth waits until a
        // slot is freed. The new particle is drawn from the next call on.
        if (m.state != 0) continue;
        m.state = 1;
        WmapSpriteActor& actor = g_wmap_sprite_actors[i];
        wmap_effect_restart_actor(actor, 2);
        actor.shade_step = static_cast<std::int16_t>(emitter.shade_step);
        actor.target_shade = static_cast<std::int16_t>(emitter.target_shade);
        actor.shade = static_cast<std::int16_t>(emitter.shade);
        m.radius = emitter.radius;
        // The mask gives an angle from 0 to 4095, anywhere on the full circle.
        m.angle = static_cast<std::int16_t>(sov_native_rand() & 4095);
        // Speeds differ between particles, so those born in a row spread out and don't close in as
        // one ring. At a speed of 100, a particle of emitter A takes 106 steps from 12000 to 1400.
        m.velocity = emitter.speed_min + wmap_effect_random(emitter.speed_range);
        m.z = 0;
        m.lifetime = static_cast<std::int16_t>(emitter.delay);
        return;
    }
}

// These runners tie a script to a plain function that takes just the reset flag, the form in which
// the cues and wmap_effect_start_timeline receive what they start.
std::int32_t wmap_effect35_run(std::int32_t reset) { return wmap_run_script(k_top, reset); }
std::int32_t wmap_effect35_run_timeline(std::int32_t reset) { return wmap_run_script(k_timeline, reset); }
std::int32_t wmap_effect35_run_drop_a(std::int32_t reset) { return wmap_run_script(k_drop_a, reset); }
std::int32_t wmap_effect35_run_drop_b(std::int32_t reset) { return wmap_run_script(k_drop_b, reset); }
std::int32_t wmap_effect35_run_sprite_a(std::int32_t reset) { return wmap_run_script(k_sprite_a, reset); }
std::int32_t wmap_effect35_run_sprite_b(std::int32_t reset) { return wmap_run_script(k_sprite_b, reset); }
std::int32_t wmap_effect35_run_sprite_c(std::int32_t reset) { return wmap_run_script(k_sprite_c, reset); }
std::int32_t wmap_effect35_run_spin_a(std::int32_t reset) { return wmap_run_script(k_spin_a, reset); }
std::int32_t wmap_effect35_run_spin_b(std::int32_t reset) { return wmap_run_script(k_spin_b, reset); }
std::int32_t wmap_effect35_run_orbiter_1(std::int32_t reset) { return wmap_run_script(k_orbiter[1], reset); }
std::int32_t wmap_effect35_run_orbiter_2(std::int32_t reset) { return wmap_run_script(k_orbiter[2], reset); }
std::int32_t wmap_effect35_run_orbiter_3(std::int32_t reset) { return wmap_run_script(k_orbiter[3], reset); }
std::int32_t wmap_effect35_run_orbiter_4(std::int32_t reset) { return wmap_run_script(k_orbiter[4], reset); }
std::int32_t wmap_effect35_run_orbiter_5(std::int32_t reset) { return wmap_run_script(k_orbiter[5], reset); }
std::int32_t wmap_effect35_run_orbiter_6(std::int32_t reset) { return wmap_run_script(k_orbiter[6], reset); }
std::int32_t wmap_effect35_run_orbiter_7(std::int32_t reset) { return wmap_run_script(k_orbiter[7], reset); }
std::int32_t wmap_effect35_run_emitter_a(std::int32_t reset) { return wmap_run_script(k_emitter_a, reset); }
std::int32_t wmap_effect35_run_emitter_b(std::int32_t reset) { return wmap_run_script(k_emitter_b, reset); }

// ---- Top script

void wmap_effect35_reset(void) { wmap_script_reset(k_top); }

// Loads the effect's data, uploads its three textures and starts the timeline, all within one
// step.
void wmap_effect35_load(void) {
    g_wmap_forced_animated_land_id = k_special_land;
    wmap_queue_effect_resources(k_effect_resources);
    // The texture buffers are filled through the queue, so the uploads below have to wait until it
    // is empty.
    cdrom_wait_queue_empty();
    wmap_upload_tim(g_wmap_effect_texture_buffer_0);
    wmap_upload_tim(g_wmap_effect_texture_buffer_1);
    wmap_upload_tim(g_wmap_effect_texture_buffer_2);
    wmap_reset_focus_screen_position();
    wmap_effect_start_timeline(k_top, wmap_effect35_run_timeline, true);
}

// Holds the top script until it is idle. The finish step is then called directly, so that no extra
// frame passes before the exit.
void wmap_effect35_wait_timeline(void) {
    if (!wmap_script_idle(k_top)) return;
    request_exit();
    wmap_effect35_finish();
}

void wmap_effect35_finish(void) {
    request_exit();
    wmap_script_advance(k_top);
}

// ---- Timeline

void wmap_effect35_timeline_reset(void) { wmap_script_reset(k_timeline); }

// Land 31 not on the map keeps the old cell, and the scroll follows from it.
void wmap_effect35_timeline_scroll_to_land(void) {
    g_wmap_event_active = 1;
    g_wmap_placement_overlay_hidden = 1;
    wmap_find_land_cell(k_special_land, &g_wmap_vehicle_cell_x, &g_wmap_vehicle_cell_y);
    g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    // Brings the view to one cell before the land on both axes. With the land in column 10 and the
    // view at 100, the remaining distance is 480 - 100 - 48 = 332; a negative value scrolls the
    // other way.
    g_wmap_scroll_remaining_x = g_wmap_vehicle_cell_x * k_cell_scroll - g_wmap_view.x - k_cell_scroll;
    g_wmap_scroll_remaining_y = g_wmap_vehicle_cell_y * k_cell_scroll - g_wmap_view.y - k_cell_scroll;
    wmap_script_advance(k_timeline);
}

// Waits until the scroll mode is no longer the scripted one, however long the scroll takes. The
// script is advanced first, so that the cue for sprite A, called in the same frame, acts on its
// own step.
void wmap_effect35_timeline_wait_scroll(void) {
    if (g_wmap_view_scroll_mode == WMAP_SCROLL_SCRIPTED) return;
    wmap_script_advance(k_timeline);
    wmap_effect35_timeline_start_sprite_a();
}

void wmap_effect35_timeline_start_sprite_a(void) { wmap_effect_cue(k_timeline, k_cue_sprite_a); }
void wmap_effect35_timeline_wait_04(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_step_05(void) {
    // The limit applies for the 45 frames of this cue; the step that starts drop A sets it back to
    // 0.
    g_wmap_land_display_limit = 1;
    wmap_effect_cue(k_timeline, k_cue_display_limit);
}
void wmap_effect35_timeline_wait_06(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_drop_a(void) {
    g_wmap_land_display_limit = 0;
    wmap_effect_cue(k_timeline, k_cue_drop_a);
}
void wmap_effect35_timeline_wait_08(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_1(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[1]); }
void wmap_effect35_timeline_wait_10(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_2(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[2]); }
void wmap_effect35_timeline_wait_12(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_3(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[3]); }
void wmap_effect35_timeline_wait_14(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_4(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[4]); }
void wmap_effect35_timeline_wait_16(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_5(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[5]); }
void wmap_effect35_timeline_wait_18(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_6(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[6]); }
void wmap_effect35_timeline_wait_20(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_orbiter_7(void) { wmap_effect_cue(k_timeline, k_cue_orbiters[7]); }
void wmap_effect35_timeline_wait_22(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_emitter_a(void) { wmap_effect_cue(k_timeline, k_cue_emitter_a); }
void wmap_effect35_timeline_wait_24(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_flash_backdrop(void) {
    backdrop_colours(200, 200, 200);
    wmap_effect_cue(k_timeline, k_cue_flash);
}
void wmap_effect35_timeline_wait_26(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_drop_b(void) {
    // Ends the forced animation of land 31 that wmap_effect35_load switched on, in the same step
    // that hides the mesh and changes to the effect camera.
    g_wmap_forced_animated_land_id = -1;
    g_wmap_view_mode = WMAP_VIEW_EFFECT_CAMERA;
    wmap_effect_cue(k_timeline, k_cue_drop_b);
}
void wmap_effect35_timeline_wait_28(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_emitter_b(void) { wmap_effect_cue(k_timeline, k_cue_emitter_b); }
void wmap_effect35_timeline_wait_30(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_finale(void) {
    // Replaces the light grey of the flash with a dark red tone for the closing part.
    backdrop_colours(64, 16, 32);
    wmap_effect_cue(k_timeline, k_cue_finale);
}
void wmap_effect35_timeline_wait_32(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_start_spin_b(void) { wmap_effect_cue(k_timeline, k_cue_spin_b); }
void wmap_effect35_timeline_wait_34(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_step_35(void) {
    // The overlay starts towards its target with the last cue, whose 128 frames give the fade its
    // time before the timeline finishes.
    g_wmap_overlay_fade_target = 254;
    wmap_effect_cue(k_timeline, k_cue_overlay_fade);
}
void wmap_effect35_timeline_wait_36(void) { wmap_script_wait(k_timeline); }
void wmap_effect35_timeline_finish(void) {
    // Cleared at the very end, after the last wait, so the sequence counts as busy for as long as
    // the timeline runs.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(k_timeline);
}

// ---- Sequences

void wmap_effect35_sprite_a_reset(void) { wmap_script_reset(k_sprite_a); }
// 502 is the 490 of the timers in front of the drop B cue plus one frame for each of those twelve
// cues, so sprite A begins to fade about when drop B starts. A change to one of those timers needs
// the same change here.
void wmap_effect35_sprite_a_start(void) { wmap_effect_sprite_setup(k_sprite_a, k_look_a, 502); }
void wmap_effect35_sprite_a_draw(void) { wmap_effect_sprite_body(k_sprite_a, k_look_a); }
// Step times frames is 128 in all three sprite fades: 8 * 16 here, 128 * 1 for sprite B, which
// goes out at once, and 4 * 32 for sprite C.
void wmap_effect35_sprite_a_fade(void) { wmap_effect_sprite_fade(k_sprite_a, k_look_a, 0, 8, 16); }
void wmap_effect35_sprite_a_draw_fading(void) { wmap_effect_sprite_body(k_sprite_a, k_look_a); }
void wmap_effect35_sprite_a_end(void) { wmap_script_advance(k_sprite_a); }

void wmap_effect35_sprite_b_reset(void) { wmap_script_reset(k_sprite_b); }
void wmap_effect35_sprite_b_start(void) { wmap_effect_sprite_setup(k_sprite_b, k_look_b, 280); }
void wmap_effect35_sprite_b_draw(void) { wmap_effect_sprite_body(k_sprite_b, k_look_b); }
void wmap_effect35_sprite_b_fade(void) { wmap_effect_sprite_fade(k_sprite_b, k_look_b, 0, 128, 1); }
void wmap_effect35_sprite_b_draw_fading(void) { wmap_effect_sprite_body(k_sprite_b, k_look_b); }
void wmap_effect35_sprite_b_end(void) { wmap_script_advance(k_sprite_b); }

void wmap_effect35_sprite_c_reset(void) { wmap_script_reset(k_sprite_c); }
void wmap_effect35_sprite_c_start(void) { wmap_effect_sprite_setup(k_sprite_c, k_look_c, 240); }
void wmap_effect35_sprite_c_draw(void) { wmap_effect_sprite_body(k_sprite_c, k_look_c); }
void wmap_effect35_sprite_c_fade(void) { wmap_effect_sprite_fade(k_sprite_c, k_look_c, 0, 4, 32); }
void wmap_effect35_sprite_c_draw_fading(void) { wmap_effect_sprite_body(k_sprite_c, k_look_c); }
void wmap_effect35_sprite_c_end(void) { wmap_script_advance(k_sprite_c); }

void wmap_effect35_drop_a_reset(void) { wmap_script_reset(k_drop_a); }
void wmap_effect35_drop_a_start(void) {
    // The fade of 128, the step of 4 and the 32 frames belong together, since 32 * 4 = 128. Drop B
    // covers the same 128 with a step of 1 in 128 frames.
    g_wmap_effect_fade_a = 128;
    wmap_script_next(k_drop_a, 32);
    drop_body(k_drop_a, &g_wmap_effect_model_pack_1, g_wmap_effect_fade_a, 4);
}
void wmap_effect35_drop_a_update(void) { drop_body(k_drop_a, &g_wmap_effect_model_pack_1, g_wmap_effect_fade_a, 4); }
void wmap_effect35_drop_a_end(void) { wmap_script_advance(k_drop_a); }

void wmap_effect35_drop_b_reset(void) { wmap_script_reset(k_drop_b); }
void wmap_effect35_drop_b_start(void) {
    g_wmap_effect_fade_b = 128;
    wmap_script_next(k_drop_b, 128);
    drop_body(k_drop_b, nullptr, g_wmap_effect_fade_b, 1);
}
void wmap_effect35_drop_b_update(void) { drop_body(k_drop_b, nullptr, g_wmap_effect_fade_b, 1); }
void wmap_effect35_drop_b_end(void) { wmap_script_advance(k_drop_b); }

void wmap_effect35_spin_a_reset(void) { wmap_script_reset(k_spin_a); }
// Spin A runs 240 frames and then fades for 32, the same lengths as sprite C, which starts with
// it, so the two leave the screen together.
void wmap_effect35_spin_a_start(void) { spin_start(k_spin_a_row, 240); }
void wmap_effect35_spin_a_fade_in(void) { spin_body(k_spin_a_row, true); }
void wmap_effect35_spin_a_start_fade_out(void) { spin_fade_out(k_spin_a_row, 32); }
void wmap_effect35_spin_a_fade_out(void) { spin_body(k_spin_a_row, false); }
void wmap_effect35_spin_a_end(void) { wmap_script_advance(k_spin_a); }

void wmap_effect35_spin_b_reset(void) { wmap_script_reset(k_spin_b); }
// 208 frames and 16 of fading make 224, which fits into the 124 and 128 that the timeline still
// has when spin B starts.
void wmap_effect35_spin_b_start(void) { spin_start(k_spin_b_row, 208); }
void wmap_effect35_spin_b_fade_in(void) { spin_body(k_spin_b_row, true); }
void wmap_effect35_spin_b_start_fade_out(void) { spin_fade_out(k_spin_b_row, 16); }
void wmap_effect35_spin_b_fade_out(void) { spin_body(k_spin_b_row, false); }
void wmap_effect35_spin_b_end(void) { wmap_script_advance(k_spin_b); }

void wmap_effect35_orbiter_1_reset(void) { wmap_script_reset(k_orbiter[1]); }
// The orbiter steps differ just in their number, which selects both the script and the settings
// row. Passing a wrong one would move another orbiter's script.
void wmap_effect35_orbiter_1_start(void) { orbiter_start(1); }
void wmap_effect35_orbiter_1_update(void) { orbiter_body(1); }
void wmap_effect35_orbiter_1_end(void) { wmap_script_advance(k_orbiter[1]); }

void wmap_effect35_orbiter_2_reset(void) { wmap_script_reset(k_orbiter[2]); }
void wmap_effect35_orbiter_2_start(void) { orbiter_start(2); }
void wmap_effect35_orbiter_2_update(void) { orbiter_body(2); }
void wmap_effect35_orbiter_2_end(void) { wmap_script_advance(k_orbiter[2]); }

void wmap_effect35_orbiter_3_reset(void) { wmap_script_reset(k_orbiter[3]); }
void wmap_effect35_orbiter_3_start(void) { orbiter_start(3); }
void wmap_effect35_orbiter_3_update(void) { orbiter_body(3); }
void wmap_effect35_orbiter_3_end(void) { wmap_script_advance(k_orbiter[3]); }

void wmap_effect35_orbiter_4_reset(void) { wmap_script_reset(k_orbiter[4]); }
void wmap_effect35_orbiter_4_start(void) { orbiter_start(4); }
void wmap_effect35_orbiter_4_update(void) { orbiter_body(4); }
void wmap_effect35_orbiter_4_end(void) { wmap_script_advance(k_orbiter[4]); }

void wmap_effect35_orbiter_5_reset(void) { wmap_script_reset(k_orbiter[5]); }
void wmap_effect35_orbiter_5_start(void) { orbiter_start(5); }
void wmap_effect35_orbiter_5_update(void) { orbiter_body(5); }
void wmap_effect35_orbiter_5_end(void) { wmap_script_advance(k_orbiter[5]); }

void wmap_effect35_orbiter_6_reset(void) { wmap_script_reset(k_orbiter[6]); }
void wmap_effect35_orbiter_6_start(void) { orbiter_start(6); }
void wmap_effect35_orbiter_6_update(void) { orbiter_body(6); }
void wmap_effect35_orbiter_6_end(void) { wmap_script_advance(k_orbiter[6]); }

void wmap_effect35_orbiter_7_reset(void) { wmap_script_reset(k_orbiter[7]); }
void wmap_effect35_orbiter_7_start(void) { orbiter_start(7); }
void wmap_effect35_orbiter_7_update(void) { orbiter_body(7); }
void wmap_effect35_orbiter_7_end(void) { wmap_script_advance(k_orbiter[7]); }

void wmap_effect35_emitter_a_reset(void) { wmap_script_reset(k_emitter_a); }
void wmap_effect35_emitter_a_start(void) { emitter_start(k_emitter_a_row); }
void wmap_effect35_emitter_a_update(void) { emitter_body(k_emitter_a_row); }
// Emitter A spawns for 144 frames, the length of its cue, and then has 16 more for the particles
// still in flight. Emitter B has 240 and 32.
void wmap_effect35_emitter_a_stop(void) { emitter_stop(k_emitter_a_row); }
void wmap_effect35_emitter_a_update_stopping(void) { emitter_body(k_emitter_a_row); }
void wmap_effect35_emitter_a_end(void) { wmap_script_advance(k_emitter_a); }

void wmap_effect35_emitter_b_reset(void) { wmap_script_reset(k_emitter_b); }
void wmap_effect35_emitter_b_start(void) { emitter_start(k_emitter_b_row); }
void wmap_effect35_emitter_b_update(void) { emitter_body(k_emitter_b_row); }
void wmap_effect35_emitter_b_stop(void) { emitter_stop(k_emitter_b_row); }
void wmap_effect35_emitter_b_update_stopping(void) { emitter_body(k_emitter_b_row); }
void wmap_effect35_emitter_b_end(void) { wmap_script_advance(k_emitter_b); }
