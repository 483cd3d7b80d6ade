#pragma once
// More steps the land effects repeat, beside wmap_effect_steps.h: sprites drawn at a point of their
// own, models drawn relative to the map camera, particles placed before a particle system runs
// them, and the effect registers those steps share.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_globals.h"

extern std::int32_t g_wmap_effect_flash_fade_b;
extern std::int32_t g_wmap_effect_model_frame;
/// A packed screen position (x low, y high) a sprite is drawn at instead of the focus point.
extern std::uint32_t g_wmap_effect_sprite_position_b;

/// Animates the sprite, draws it at `position` and counts the phase down.
void wmap_effect_sprite_body_at(const WmapScript& script, const WmapEffectSprite& sprite, std::uint32_t position);
/// The packed screen position `dy` rows above or below the focus point.
std::uint32_t wmap_effect_focus_offset(std::int32_t dy);

/// Draws model 0 of the model's pack at `position` under `rotation`, relative to the map camera's
/// rotation and never the effect camera's, with colour scale `fade`.
void wmap_effect_draw_camera_model(VECTOR* position, SVECTOR* rotation, const WmapEffectModel& model,
                                   std::int32_t fade);

/// Particles placed at once on a circle for a particle system that spawns none: motions `first` on
/// with their actors and slots.
struct WmapPlacedParticles {
    std::int32_t first, count, bank, sequence;
    std::int16_t target_shade, shade, shade_step;
    std::int32_t radius, lifetime;
};
/// Places the particles at the angle `angle(k)` returns for particle k.
template <typename Angle>
void wmap_effect_place_particles(const WmapPlacedParticles& p, Angle angle) {
    for (std::int32_t k = 0; k < p.count; ++k) {
        const std::int32_t i = p.first + k;
        wmap_effect_start_sprite({static_cast<std::int16_t>(i), static_cast<std::int16_t>(p.bank),
                                  static_cast<std::int16_t>(p.sequence), p.shade, p.target_shade, p.shade_step, 0, 0});
        WmapMotion& m = wmap_motion(i);
        m.state = 1;
        m.angle = static_cast<std::int16_t>(angle(k));
        m.lifetime = static_cast<std::int16_t>(p.lifetime);
        m.z = 0;
        m.velocity = 0;
        m.radius = p.radius;
    }
}

// ---- Particle fountains under the effect camera
/// wmap_effect_fountain_setup, _body and _stop with the effect camera's transform loaded first.
void wmap_effect_camera_fountain_setup(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer);
void wmap_effect_camera_fountain_body(const WmapScript& script, const WmapFountainSpec& spec);
void wmap_effect_camera_fountain_stop(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer);

// ---- Trail heads
/// Trail heads `first`, `first` + `stride`, .. (`heads` of them) with the sprite's look, leaving at
/// the record's initial angle and a quarter turn apart, `radius` out; the record's initial angle
/// is left past the last head.
void wmap_effect_start_trail_heads(WmapTrailConfig& record, std::int32_t first, std::int32_t heads,
                                   std::int32_t stride, const WmapEffectSprite& look, std::int32_t radius);
/// The heads stop and leave no more copies, fading toward 0 by `shade_step`.
void wmap_effect_stop_trail_heads(WmapTrailConfig& record, std::int32_t first, std::int32_t heads,
                                  std::int32_t stride, std::int16_t shade_step);
