#pragma once
// The step scheme of the world map's effect scripts: a script is a step table, a step index and a
// frame timer; run functions step it once a frame, and each entry is one of a few kinds (one-shot,
// set-up with body, body, wait, idle wait, end, timeline finish). The actions the members' steps
// share are here too.
#include <cstddef>
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_records.h"

/// One script's globals and the index of its last entry.
struct WmapScript {
    WmapSequenceStep* steps;
    std::uint32_t* step;
    std::int32_t* timer;
    std::uint32_t last;
};

/// A particle configuration of the effect parameter area (eleven words).
struct WmapParticleConfig {
    std::int32_t unused_00;
    std::int32_t velocity_min, velocity_range;
    std::int32_t lifetime_min, lifetime_range;
    std::int32_t spawn_interval;  ///< -1: no spawning
    std::int32_t radial_step;
    std::int32_t first_motion;
    std::int32_t texture_index;
    std::int32_t sequence;
    std::int32_t radius;
};
static_assert(sizeof(WmapParticleConfig) == 44);

/// Reset 1 puts the script on entry 1 with timer 1; reset 0 runs the entry at the index, or
/// returns 0 once the index is past the last entry.
std::int32_t wmap_run_script(const WmapScript& script, std::int32_t reset);
/// As wmap_run_script, but the reset call also runs entry 1.
std::int32_t wmap_run_script_immediate(const WmapScript& script, std::int32_t reset);

// Entry kinds.
void wmap_script_reset(const WmapScript& script);
/// Sets the timer of the phase that follows and advances.
void wmap_script_next(const WmapScript& script, std::int32_t timer);
/// Counts the timer down; advances when it reaches 0 (the end of a wait or of a body's phase).
void wmap_script_wait(const WmapScript& script);
/// Advances when the busy flag is clear; true when it did (the caller then runs the next entry).
bool wmap_script_idle(const WmapScript& script);
/// Advances by one entry (an end entry thus passes the last one, and the next call ends the script).
void wmap_script_advance(const WmapScript& script);
/// Clears the busy flag, writes the selected artifact | 0x100 into the focus cell and advances.
void wmap_script_finish_land(const WmapScript& script);

// Actions of the steps.
/// Animates actor `actor` and draws it at the focus point.
void wmap_effect_draw_sprite(std::int32_t actor, std::int32_t texture, std::int32_t depth);
/// The particle configuration at `byte_offset` of the effect parameter area; null without one.
WmapParticleConfig* wmap_effect_particle_config(std::int32_t byte_offset);

// Effect resources and shared settings the steps name.
constexpr std::size_t wmap_animation_bank_bytes = 8192;
// Banks 1 to 5 follow bank 0 in its block.
inline constexpr std::uint8_t* g_wmap_animation_bank_1 = g_wmap_animation_bank_0 + 1 * wmap_animation_bank_bytes;
inline constexpr std::uint8_t* g_wmap_animation_bank_2 = g_wmap_animation_bank_0 + 2 * wmap_animation_bank_bytes;
inline constexpr std::uint8_t* g_wmap_animation_bank_3 = g_wmap_animation_bank_0 + 3 * wmap_animation_bank_bytes;
inline constexpr std::uint8_t* g_wmap_animation_bank_4 = g_wmap_animation_bank_0 + 4 * wmap_animation_bank_bytes;
inline constexpr std::uint8_t* g_wmap_animation_bank_5 = g_wmap_animation_bank_0 + 5 * wmap_animation_bank_bytes;
extern std::uint8_t* g_wmap_effect_model_pack_1;
extern std::uint8_t* g_wmap_effect_model_pack_2;
extern SVECTOR g_wmap_zero_rotation;
extern SVECTOR g_wmap_effect_model_a_rotation;
extern SVECTOR g_wmap_effect_model_b_rotation;
extern SVECTOR g_wmap_effect_model_d_rotation;
extern SVECTOR g_wmap_effect_model_e_rotation;
extern SVECTOR g_wmap_effect_model_f_rotation;
extern SVECTOR g_wmap_effect_model_g_rotation;
extern SVECTOR g_wmap_effect_model_h_rotation;
extern VECTOR g_wmap_effect_model_g_position;
extern VECTOR g_wmap_effect_model_h_position;
extern std::int32_t g_wmap_effect_fade_a;
extern std::int32_t g_wmap_effect_fade_b;
extern std::int32_t g_wmap_effect_fade_c;
extern std::int32_t g_wmap_effect_fade_d;
/// Also the second wave phase of the turning pairs.
extern std::int32_t g_wmap_effect_fade_e;
extern std::int32_t g_wmap_effect_fade_f;
extern std::int32_t g_wmap_effect_flash_fade_a;
extern std::int32_t g_wmap_aux_effect_fade_a;
extern std::int32_t g_wmap_aux_effect_fade_c;
extern std::int32_t g_wmap_effect_wave_phase;
/// A wave of 256 signed bytes (the rest of the block is not read by the effects).
extern std::uint8_t g_wmap_cosine_wave[512];
extern std::int32_t g_wmap_particle_shade;
extern std::int32_t g_wmap_particle_arc_apex_lifetime;
extern std::int32_t g_wmap_particle_arc_peak;
extern std::int32_t g_wmap_particle_arc_divisor;
extern std::int32_t g_wmap_particle_arc_base;
extern std::int32_t g_wmap_falling_spawn_counts[4];
extern std::int32_t g_wmap_falling_spawn_timers[4];

// Particle primitives of the effect kit.
/// Falling particles `first` .. `end` - 1 of one spawn group.
void wmap_update_falling_particles(std::int32_t first, std::int32_t end, std::int32_t spawn_interval,
                                   std::int32_t scale_override, std::int32_t velocity_min, std::int32_t velocity_range,
                                   std::int32_t initial_z, std::int32_t frame, std::int32_t x_min, std::int32_t x_range,
                                   std::int32_t y_min, std::int32_t y_range, std::int32_t fade_z,
                                   std::int32_t initial_scale_target, std::int32_t initial_scale,
                                   std::int32_t scale_step, std::int32_t group);
