#pragma once
// Steps the land effects repeat around the effect camera: the camera move's start and aim, the
// backdrop's target colours that go with it, models drawn with a screen offset, box-particle blocks,
// and the plain timeline finish of the members that write the land in an earlier step.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/wmap_globals.h"

extern std::int32_t g_wmap_effect_camera_move_active;
extern VECTOR g_wmap_effect_model_a_position;
extern std::int32_t g_wmap_aux_effect_fade_b;
/// A packed screen position (x low, y high) a sprite is moved through.
extern std::uint32_t g_wmap_effect_sprite_position_a;

/// Where the effect camera moves: the offsets step toward the targets by the steps each frame.
struct WmapCameraMove {
    SVECTOR rotation_step;
    VECTOR translation_step;
    SVECTOR rotation_target;
    VECTOR translation_target;
};
/// Sets the camera move's steps and targets.
void wmap_effect_aim_camera(const WmapCameraMove& move);
/// Installs the camera move's per-frame callback (its first call runs at once, on the old aim) and
/// then aims it.
void wmap_effect_start_camera_move(const WmapCameraMove& move);

/// Backdrop target colours 0 and 1 become `upper`, 2 and 3 `lower`.
void wmap_effect_set_backdrop_colors(WmapColor3 upper, WmapColor3 lower);

/// Draws model `index` of the model's pack under the loaded transform, shifted on screen by
/// (`x_offset`, `y_offset`), with colour scale `fade` and the depth as it is.
void wmap_effect_draw_offset_model(const WmapEffectModel& model, std::int32_t index, std::int32_t fade,
                                   std::int32_t x_offset, std::int32_t y_offset);

/// The values a box-particle block takes; the minimums are stored in its 16-bit fields.
struct WmapBoxSpec {
    std::int32_t count, first, x_min, x_range, y_min, y_range, z_min, z_range;
    std::int32_t target_shade, shade, shade_step, depth, texture_index, sequence;
};
/// Writes the box-particle block at word `word` of the effect parameter area (the halves beside its
/// 16-bit fields are left as they are); null without a parameter area.
WmapBoxParticleConfig* wmap_effect_write_box(std::int32_t word, const WmapBoxSpec& box);
/// The box-particle block at word `word`; null without a parameter area.
WmapBoxParticleConfig* wmap_effect_box(std::int32_t word);

/// A model flash of the fading look (wmap_fading_model): the rotation and fade it runs on, its pack
/// (null: the load buffer's), the fall per frame and its frames.
struct WmapFlashSpec {
    SVECTOR* rotation;
    std::int32_t* fade;
    std::uint8_t* const* pack;
    std::int32_t step, timer;
};
/// The flash's set-up step: rotation at zero, fade at 128, its timer, then the first body.
void wmap_effect_flash_setup(const WmapScript& script, const WmapFlashSpec& flash);
void wmap_effect_flash_body(const WmapScript& script, const WmapFlashSpec& flash);

/// Clears the busy flag and advances (the land was written by an earlier step).
void wmap_script_finish(const WmapScript& script);
