#pragma once
// The steps the land effects repeat, driven by parameter rows: the top script's focus and timeline
// starts, the timeline's cues, sprites at the focus point, model bodies (fading, turning), falling
// particles and particle fountains. A member keeps its rows and its own routines; its step
// functions hand the rows to these.
#include <cstdint>
#include <iterator>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/wmap_records.h"

/// The script of one member's step globals, its last entry taken from the table's length:
/// WMAP_EFFECT_SCRIPT(land_effect_01_sequence_3).
#define WMAP_EFFECT_SCRIPT(stem)                                              \
    WmapScript {                                                              \
        g_wmap_##stem##_steps, &g_wmap_##stem##_step, &g_wmap_##stem##_timer, \
            static_cast<std::uint32_t>(std::size(g_wmap_##stem##_steps) - 1)  \
    }

// ---- Top scripts
/// Entry 1: starts the land focus and sets the busy flag; `lock_input` first locks the map's input.
void wmap_effect_start_focus(const WmapScript& top, bool lock_input);
/// Entry 3: starts the member's timeline; `busy` sets the busy flag, else it is left as it is.
void wmap_effect_start_timeline(const WmapScript& top, WmapSequenceCallback timeline, bool busy);

// ---- Timeline cues
enum : std::uint32_t {
    wmap_cue_event = 1u << 0,         ///< the map's event flag
    wmap_cue_hide_overlay = 1u << 1,  ///< the placement overlay hidden
    wmap_cue_tint = 1u << 2,          ///< a map tint to `tint`
    wmap_cue_backdrop = 1u << 3,      ///< the backdrop's target level `backdrop`
    wmap_cue_sound = 1u << 4,         ///< sound `sound` at the centre pan
    wmap_cue_hide_mesh = 1u << 5,     ///< the transition mesh hidden
    wmap_cue_show_mesh = 1u << 6,     ///< the transition mesh shown again
    wmap_cue_commit_land = 1u << 7,   ///< the land written into its cell, the busy flag left set
};

/// One timed step of a timeline: what it sets, the scripts it starts and the wait after it.
struct WmapEffectCue {
    std::uint32_t actions;
    std::uint32_t tint;
    std::int32_t backdrop;
    std::int32_t sound;
    WmapSequenceCallback starts[4];  ///< started in this order; a null entry ends the list
    std::int32_t timer;
};

/// Sets the cue's flags, tint and backdrop, plays its sound, starts its scripts in order, commits
/// the land when it says so, and sets the timer of the wait that follows.
void wmap_effect_cue(const WmapScript& timeline, const WmapEffectCue& cue);
/// Writes the selected artifact | 0x100 into the focus cell.
void wmap_effect_commit_land(void);
/// Writes `land_id` into the focus cell.
void wmap_effect_write_focus_land(std::int32_t land_id);

// ---- Actors and their sprites
/// A shade step that a start or fade leaves as the actor holds it.
constexpr std::int16_t wmap_keep_shade_step = INT16_MIN;

/// An actor that a sequence plays at the focus point: the animation bank and sequence it starts,
/// its shades, and the texture entry and depth it is drawn with.
struct WmapEffectSprite {
    std::int16_t actor;
    std::int16_t bank;
    std::int16_t sequence;
    std::int16_t shade, target_shade, shade_step;
    std::int16_t texture, depth;
};

/// Animation bank `bank` of the effect's six.
std::uint8_t* wmap_animation_bank(std::int32_t bank);
/// Slots `first` .. `first` + `count` - 1 play bank `bank`.
void wmap_effect_set_banks(std::int32_t first, std::int32_t count, std::int32_t bank);
/// Motions `first` .. `first` + `count` - 1 are freed.
void wmap_effect_free_motions(std::int32_t first, std::int32_t count);
/// The actor restarts `sequence` with resource 0 and the full scale.
void wmap_effect_restart_actor(WmapSpriteActor& actor, std::int16_t sequence);
void wmap_effect_start_sprite(const WmapEffectSprite& sprite);
/// A set-up step with body: starts the sprite, sets the phase's timer and runs the body.
void wmap_effect_sprite_setup(const WmapScript& script, const WmapEffectSprite& sprite, std::int32_t timer);
/// Animates the sprite, draws it at the focus point and counts the phase down.
void wmap_effect_sprite_body(const WmapScript& script, const WmapEffectSprite& sprite);
/// Fades the sprite toward `target_shade`, sets the phase's timer and runs the body.
void wmap_effect_sprite_fade(const WmapScript& script, const WmapEffectSprite& sprite, std::int16_t target_shade,
                             std::int16_t shade_step, std::int32_t timer);
/// Actors `first` .. `first` + `count` - 1 fade toward `target_shade` by `shade_step`.
void wmap_effect_fade_actors(std::int32_t first, std::int32_t count, std::int16_t target_shade,
                             std::int16_t shade_step);

// ---- Models
/// How a model body draws: the pack (the address of a pack pointer, null for the pack at the start
/// of the load buffer) and a byte offset into it, depth, texture page, palette and blend mode, and
/// the screen rows the turning and fading models are drawn lower by.
struct WmapEffectModel {
    std::uint8_t* const* pack;
    std::int32_t depth, tpage, clut, blend;
    std::int32_t pack_offset = 0;
    std::int32_t y_offset = 0;
    std::int32_t x_offset = 0;  ///< the screen columns the turning and fading models are moved right by
};
/// The look of the fading models: depth 4, page 53, palette 30720, blend 1.
constexpr WmapEffectModel wmap_fading_model(std::uint8_t* const* pack) { return {pack, 4, 53, 30720, 1}; }
const std::uint8_t* wmap_effect_model_pack(const WmapEffectModel& model);

/// Model fade set-up: the rotation at zero and the fade at 128.
void wmap_effect_model_fade_setup(SVECTOR& rotation, std::int32_t& fade);
/// Draws model 0 faded by `fade` under the rotation with no translation, moved by the model's screen
/// offsets, then lowers the fade by `step`; nothing is drawn at fade 0.
void wmap_effect_model_fade(const SVECTOR& rotation, const WmapEffectModel& model, std::int32_t& fade,
                            std::int32_t step);
/// The model fade's set-up step: the set-up, the phase's timer and the first body.
void wmap_effect_model_fade_start(const WmapScript& script, SVECTOR& rotation, const WmapEffectModel& model,
                                  std::int32_t& fade, std::int32_t step, std::int32_t timer);
/// The model fade as a sequence body: the fade, then the phase counted down.
void wmap_effect_model_fade_body(const WmapScript& script, const SVECTOR& rotation, const WmapEffectModel& model,
                                 std::int32_t& fade, std::int32_t step);
/// Draws model `index` at `position` under `rotation` relative to the map camera with colour scale
/// `fade`, then turns the rotation's z by `turn` (wrapping in 16 bits).
void wmap_effect_draw_turning_model(VECTOR* position, SVECTOR& rotation, const WmapEffectModel& model,
                                    std::int32_t index, std::int32_t fade, std::int16_t turn);
/// fade = min(fade + step, limit).
void wmap_effect_raise_fade(std::int32_t& fade, std::int32_t step, std::int32_t limit);
/// fade = max(fade - step, 0).
void wmap_effect_lower_fade(std::int32_t& fade, std::int32_t step);

// ---- Falling particles
/// A sequence of falling particles: the slots it sets up (bank and sequence), the group timer's
/// first value, and the arguments of wmap_update_falling_particles.
struct WmapFallingSpec {
    std::int32_t bank, sequence, first_timer;
    std::int32_t first, end, spawn_interval, scale_override, velocity_min, velocity_range, initial_z, frame;
    std::int32_t x_min, x_range, y_min, y_range, fade_z, initial_scale_target, initial_scale, scale_step, group;
};
/// Switches the group on, frees and prepares its slots, sets the phase's timer and runs the body.
void wmap_effect_falling_setup(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer);
void wmap_effect_falling_body(const WmapScript& script, const WmapFallingSpec& spec);
/// A later phase: its timer, then the body.
void wmap_effect_falling_phase(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer);
/// The last phase: the group stops spawning, its timer, then the body.
void wmap_effect_falling_stop(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer);

// ---- Particle fountains
/// An intensity that the set-up leaves as it is.
constexpr std::int32_t wmap_keep_value = INT32_MIN;

/// A particle fountain: its configuration record in the parameter area and the values written
/// there, the particle intensity, its actors and slots, and how the particle system runs it.
struct WmapFountainSpec {
    std::int32_t config_offset;
    std::int32_t intensity;
    std::int32_t velocity_min, velocity_range, lifetime_min, lifetime_range, spawn_interval, radial_step;
    std::int32_t first_motion, texture_index, sequence, radius;
    std::int32_t first_actor, count, bank;
    std::int32_t peak_shade, initial_shade, shade_step, mode;
};
/// Sets the intensity and writes the record from `velocity_min` on.
void wmap_effect_write_fountain(const WmapFountainSpec& spec);
/// Sets the intensity, writes the record (from `velocity_min` on), frees the motions, sets the
/// slots' bank, sets the phase's timer and runs the body; an intensity of wmap_keep_value is not
/// written.
void wmap_effect_fountain_setup(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer);
void wmap_effect_fountain_body(const WmapScript& script, const WmapFountainSpec& spec);
/// The record spawns no more; the phase's timer, then the body.
void wmap_effect_fountain_stop(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer);

// ---- The shared particle settings
/// The separate particle settings globals that wmap_update_particles_from_settings copies, from
/// the lifetime on (the velocity pair doubles as counters in some effects and is set apart).
struct WmapParticleSettings {
    std::int32_t lifetime_min, lifetime_range, spawn_interval, radial_step, first_motion, texture_index, sequence,
        radius;
};
void wmap_effect_set_particle_settings(const WmapParticleSettings& settings);
