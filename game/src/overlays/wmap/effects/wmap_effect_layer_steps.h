#pragma once
// More steps the land effects repeat: a pair of model layers turning at the focus (cycling through
// a pack's models by the wave table, or holding model 0), and a vortex of sprites on circles.
#include <cstdint>

#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"

// ---- Turning model layers
/// Two layers drawn relative to the map camera under rotations e and f with colour scale fade f.
/// Cycling pairs pick each layer's model from the wave table at the wave phase and at the second
/// phase (`g_wmap_effect_fade_e`), which move by their steps modulo 256; others draw model 0.
struct WmapLayerPair {
    WmapEffectModel model;
    bool cycling;
    std::int16_t turn_e, turn_f;
    std::int32_t phase_step, second_phase_step;
    std::int32_t rise, limit, fall;
};
/// The wave table's byte at `phase` read as signed and lifted to 0 .. 255: one of eight models.
std::int32_t wmap_effect_wave_model(std::int32_t phase);
/// Fade f at 1, both rotations at zero (and both phases at 0 for a cycling pair); the phase's
/// timer, then the rising body.
void wmap_effect_layer_pair_setup(const WmapScript& script, const WmapLayerPair& pair, std::int32_t timer);
/// Draws both layers and turns them, then raises fade f to the limit or lowers it to 0, and counts
/// the phase down.
void wmap_effect_layer_pair_body(const WmapScript& script, const WmapLayerPair& pair, bool rising);
/// The falling phase: its timer, then the falling body.
void wmap_effect_layer_pair_fall(const WmapScript& script, const WmapLayerPair& pair, std::int32_t timer);

// ---- Sprite vortices
/// Sprites `first` .. `first` + `count` - 1 turning on circles of one row each: sprite i sits at
/// height `height` * i / count, at radius `radius` * rcos(2048 - 1024 * i / count) (negative), at a
/// random angle, turning by 40 plus a random amount below `speed_range` a frame.
struct WmapVortexSpec {
    std::int32_t first, count;
    WmapEffectSprite sprite;  ///< its actor is not read: every sprite of the vortex is set up alike
    std::int32_t height, radius, speed_range;
};
void wmap_effect_vortex_setup(const WmapVortexSpec& vortex);
/// Draws every sprite at its projected circle point, whatever its motion's state (one whose angle
/// is exactly 0 at depth 0), then turns it by the low half of its velocity modulo 4096.
void wmap_effect_vortex_draw(const WmapVortexSpec& vortex);
