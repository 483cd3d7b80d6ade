#pragma once
// Steps of the land effects that play a scene and then close the world map into the land: the
// three-entry top script that ends in the map's exit, the camera shake, and model loops that cycle
// through four models of a pack while they turn and fade.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_scripts.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"

// ---- Scene top scripts (reset, step_01, wait_idle, step_03)
/// Entry 1: keeps `animated_land` animated, fixes the focus point at the screen's centre, starts
/// the timeline and sets the busy flag.
void wmap_effect_scene_start(const WmapScript& top, std::int32_t animated_land, WmapSequenceCallback timeline);
/// Entry 2: once the busy flag is clear, starts the exit with the fade overlay and passes entry 3,
/// so the script ends on its next update.
void wmap_effect_scene_wait(const WmapScript& top);
/// Entry 3: the exit alone, skipped by entry 2.
void wmap_effect_scene_exit(const WmapScript& top);

// ---- Camera shake
/// The effect camera and the drawn lands shake by random offsets of 0 to M / 16, M rising by 4 a
/// frame to 128 in the first phase and falling by 1 a frame in the second.
struct WmapShakeSpec {
    std::int32_t* amplitude;  ///< M, a shared word the effect borrows
    std::int32_t rise_frames, fall_frames;
};
/// Step 1: M = 0, the first phase's timer, then the rising body.
void wmap_effect_shake_start(const WmapScript& script, const WmapShakeSpec& shake);
void wmap_effect_shake_rise(const WmapScript& script, const WmapShakeSpec& shake);
/// Step 3: the second phase's timer, then the falling body.
void wmap_effect_shake_settle(const WmapScript& script, const WmapShakeSpec& shake);
/// Offsets, then M - 1; below 0 the offsets are cleared and the phase ends at once.
void wmap_effect_shake_fall(const WmapScript& script, const WmapShakeSpec& shake);
/// The offsets cleared; the script passes its last entry.
void wmap_effect_shake_end(const WmapScript& script);

// ---- Model loops
/// Model (J >> `frame_shift`) & mask of the model's pack relative to the map camera under R with
/// colour scale F; after each draw J moves by its step, R turns and F rises to its limit (first
/// phase) or falls to 0 (second phase).
struct WmapModelLoop {
    WmapEffectModel model;
    SVECTOR* rotation;
    std::int32_t* fade;
    std::int32_t* counter;  ///< J, a shared word the effect borrows
    std::int32_t counter_step, frame_shift;
    std::int16_t turn;
    std::int32_t rise, limit, fall;
    std::int32_t mask = 3;  ///< the models the loop cycles through, less one
};
/// The model of this frame of the loop.
std::int32_t wmap_effect_loop_model(const WmapModelLoop& loop);
/// F = 1, R at zero, J = 0; the first phase's timer, then the rising body.
void wmap_effect_model_loop_start(const WmapScript& script, const WmapModelLoop& loop, std::int32_t timer);
void wmap_effect_model_loop_body(const WmapScript& script, const WmapModelLoop& loop, bool rising);
/// The second phase's timer, then the falling body.
void wmap_effect_model_loop_fall(const WmapScript& script, const WmapModelLoop& loop, std::int32_t timer);
