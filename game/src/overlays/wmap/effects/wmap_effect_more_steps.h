#pragma once
// More steps the land effects repeat, beside wmap_effect_steps.h and wmap_effect_extra_steps.h:
// falling groups that start with a spawn count of their own and per-particle sequences, and the
// focus cell's screen point projected with the loaded transform.
#include <cstdint>

#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"

/// A packed screen position (x low, y high) that sprites are drawn at instead of the focus point,
/// beside g_wmap_effect_sprite_position_b.
extern std::uint32_t g_wmap_effect_sprite_position_a;

/// The animation sequence particle `particle` (its actor's number) of a falling group starts.
using WmapParticleSequence = std::int16_t (*)(std::int32_t particle);

/// Sets the group's spawn count, frees and prepares its slots (each restarting the sequence
/// `sequence` gives it, or the spec's with none), sets the group timer, the phase's timer and runs
/// the body.
void wmap_effect_falling_start(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer,
                               std::int32_t spawn_count, WmapParticleSequence sequence);

/// The focus cell's packed screen point under the transform loaded now.
std::uint32_t wmap_effect_focus_point(void);
