#pragma once
// The moving-sprite primitives the world map's effects are built from: a particle system with
// eight behaviours, raised and flat radial bursts, spirals, falling, bouncing, boxed and trailing
// particles, and the effect camera. Each runs once a frame over slots of the shared actor arrays.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/wmap_records.h"

/// A falling particle: the motion record read as a height and a ground point.
struct WmapFallingMotion {
    std::int16_t state;
    std::uint16_t unused_02;
    std::uint16_t step;  ///< low half of the velocity: the fall per frame
    std::uint16_t unused_06;
    std::uint8_t unused_08[6];
    std::uint16_t z, x, y;
};
static_assert(sizeof(WmapFallingMotion) == 20);

/// A trail head or copy: a circle motion that keeps its last packed screen position.
struct WmapTrailMotion {
    std::int16_t state, angle;
    std::int32_t velocity, radius;
    std::int16_t lifetime, z;
    std::uint32_t screen_position;
};
static_assert(sizeof(WmapTrailMotion) == 20);

struct WmapBoxParticleMotion {
    std::int16_t state;
    std::uint8_t unused_02[12];
    std::uint16_t y, x, z;
};
static_assert(sizeof(WmapBoxParticleMotion) == 20);

struct WmapTrailConfig {
    std::int32_t spawn_interval;  ///< -1: no copies
    std::int32_t next_slot;       ///< 1 to 14: the trail slot of the next copy
    std::int32_t spawn_timer;
    std::int32_t initial_angle;
    std::int32_t radial_step;
    std::uint16_t angle_step, unused_16;
    std::uint16_t shade_step, unused_1a;
    std::uint16_t target_shade, unused_1e;
    std::int32_t depth;
    std::int32_t texture_index;
};

struct WmapBoxParticleConfig {
    std::int32_t count, first;
    std::uint16_t x_min, unused_0a;
    std::int32_t x_range;
    std::uint16_t y_min, unused_12;
    std::int32_t y_range;
    std::uint16_t z_min, unused_1a;
    std::int32_t z_range;
    std::uint16_t target_shade, unused_22;
    std::uint16_t shade, unused_26;
    std::uint16_t shade_step, unused_2a;
    std::int32_t depth, texture_index;
    std::uint16_t sequence, unused_36;
};

struct WmapMovingPoint {
    SVECTOR position, velocity;
};

void wmap_update_radial_burst(WmapSpriteActor* actors, WmapAnimationSlot* animations, std::int32_t first,
                              std::int32_t end, std::int32_t scale, std::int32_t velocity_min,
                              std::int32_t velocity_range, std::int32_t lifetime_min, std::int32_t lifetime_range,
                              std::int32_t initial_z, std::int32_t frame, std::int32_t spawn_interval);
void wmap_update_flat_radial_burst(std::int32_t first, std::int32_t end, std::int32_t frame, std::int32_t depth,
                                   std::int32_t velocity_base, std::int32_t velocity_divisor,
                                   std::int32_t lifetime_base, std::int32_t sequence);
void wmap_update_spiral_particles(std::int32_t first, std::int32_t end, std::int32_t frame, std::int32_t z_step,
                                  std::int32_t depth);
void wmap_update_falling_particles(std::int32_t first, std::int32_t end, std::int32_t spawn_interval,
                                   std::int32_t scale_override, std::int32_t velocity_min, std::int32_t velocity_range,
                                   std::int32_t initial_z, std::int32_t frame, std::int32_t x_min, std::int32_t x_range,
                                   std::int32_t y_min, std::int32_t y_range, std::int32_t fade_z,
                                   std::int32_t initial_scale_target, std::int32_t initial_scale,
                                   std::int32_t scale_step, std::int32_t group);
/// Points first to end - 1 bounce inside the box that points[end] holds (minimum, maximum).
void wmap_update_bouncing_particles(std::int32_t first, std::int32_t end, WmapMovingPoint* point_data,
                                    std::int32_t frame, std::int32_t depth);
/// Spawns one still particle in the box and draws the live ones; the config's count.
std::int32_t wmap_update_box_particles(WmapBoxParticleConfig* config);
void wmap_update_particle_trails(std::int32_t first, std::int32_t count, WmapTrailConfig* config,
                                 std::int32_t expire_by_shade);
/// Per-frame callback swinging the effect camera toward its targets; ends once the move is cleared.
std::int32_t wmap_run_effect_camera_move(std::int32_t initialize);
void wmap_set_effect_camera_transform(void);

// Shared by the primitives.
/// (rand * range) >> 15 with the console's 32-bit product.
std::int32_t wmap_effect_random(std::int32_t range);
/// Projects an effect-local point with the loaded transform; the packed screen position.
std::uint32_t wmap_effect_project(std::int32_t x, std::int32_t y, std::int32_t z);
/// Projects the point at `radius` >> `shift` on the circle at `angle`, height z.
std::uint32_t wmap_effect_project_on_circle(std::int32_t radius, std::int16_t angle, int shift, std::int32_t z);
/// Steps the actor's animation and draws it at the screen position.
void wmap_effect_draw_particle(WmapSpriteActor& actor, WmapAnimationSlot& animation, std::uint32_t at,
                               std::int32_t texture, std::int32_t depth);
/// Clamps [first, end) to the 256 shared slots.
void wmap_effect_clamp_slots(std::int32_t& first, std::int32_t& end);
