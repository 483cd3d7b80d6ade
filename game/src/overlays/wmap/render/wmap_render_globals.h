#pragma once
// Globals of the world-map image that the sprite actors, the model renderer and the effect
// services read (their storage is generated from the image's table).
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/wmap_map_records.h"

constexpr int wmap_sprite_texture_count = 48;
constexpr int wmap_quad_scale_rows = 3;
constexpr int wmap_quad_scale_columns = 16;

extern WmapTextureInfo g_wmap_sprite_textures[wmap_sprite_texture_count];
extern WmapQuadScale g_wmap_land_quad_scales[wmap_quad_scale_rows][wmap_quad_scale_columns];
/// The effect's six consecutive 8 KiB animation banks, one block named by its first.
extern std::uint8_t g_wmap_animation_bank_0[6 * 8192];
extern std::int32_t g_wmap_models_use_effect_camera;
extern VECTOR g_wmap_zero_translation;

// The shared particle settings that effect steps set before running particles.
extern std::int32_t g_wmap_particle_velocity_min;
extern std::int32_t g_wmap_particle_velocity_range;
extern std::int32_t g_wmap_particle_lifetime_min;
extern std::int32_t g_wmap_particle_lifetime_range;
extern std::int32_t g_wmap_particle_spawn_interval;
extern std::int32_t g_wmap_particle_radial_step;
extern std::int32_t g_wmap_particle_first_motion;
extern std::int32_t g_wmap_particle_texture_index;
extern std::int32_t g_wmap_particle_sequence;
extern std::int32_t g_wmap_particle_radius;
