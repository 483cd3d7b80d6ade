#pragma once
// More steps the land effects repeat, beside wmap_effect_steps.h and wmap_effect_extra_steps.h:
// falling groups that start with a spawn count of their own and per-particle sequences, the focus
// cell's screen point projected with the loaded transform, sprites that move up or down the screen
// from the focus point, and flash models.
#include <cstdint>

#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"

/// Packed screen positions (x low, y high) that sprites are drawn at instead of the focus point,
/// beside g_wmap_effect_sprite_position_b.
extern std::uint32_t g_wmap_effect_sprite_position_a;
extern std::uint32_t g_wmap_effect_sprite_position_c;

/// The animation sequence particle `particle` (its actor's number) of a falling group starts.
using WmapParticleSequence = std::int16_t (*)(std::int32_t particle);

/// Sets the group's spawn count, frees and prepares its slots (each restarting the sequence
/// `sequence` gives it, or the group settings' own sequence when it is null), sets the group timer,
/// the phase's timer and runs the body.
void wmap_effect_falling_start(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer,
                               std::int32_t spawn_count, WmapParticleSequence sequence);

/// The focus cell's packed screen point under the transform loaded now.
std::uint32_t wmap_effect_focus_point(void);

/// A sprite that starts at the focus point and moves up or down the screen: its row is an
/// accumulator / 16, the accumulator moving by `step` a frame while it is within `bound`
/// (at most the bound when rising, at least it when falling).
struct WmapMovingSprite {
    WmapEffectSprite sprite;
    std::uint32_t* position;
    std::int32_t* accumulator;  ///< a shared word the effect borrows
    std::int32_t start, step, bound;
};
/// Starts the sprite, the accumulator and the position at the focus point; the phase's timer,
/// then the body.
void wmap_effect_moving_sprite_setup(const WmapScript& script, const WmapMovingSprite& moving, std::int32_t timer);
/// Draws the sprite at its position, then moves the position's row and the accumulator.
void wmap_effect_moving_sprite_body(const WmapScript& script, const WmapMovingSprite& moving);
/// The sprite fades out by `shade_step`; the phase's timer, then the body.
void wmap_effect_moving_sprite_fade(const WmapScript& script, const WmapMovingSprite& moving, std::int16_t shade_step,
                                    std::int32_t timer);

/// A flash model: model 0 of the model's pack under `rotation` with no translation, its fade
/// starting at 128 and falling by `step` a frame, for `frames` frames; nothing is drawn at fade 0.
struct WmapFlashModel {
    SVECTOR* rotation;
    std::int32_t* fade;
    WmapEffectModel model;
    std::int32_t step, frames;
};
void wmap_effect_flash_start(const WmapScript& script, const WmapFlashModel& flash);
void wmap_effect_flash_body(const WmapScript& script, const WmapFlashModel& flash);
