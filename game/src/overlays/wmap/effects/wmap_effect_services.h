#pragma once
// Small operations that the world map's effect and event scripts call from their steps.
#include <cstdint>

#include "libgte.h"
#include "overlays/wmap/wmap_records.h"

/// Loads a model transform relative to the map camera, or to the effect camera while models use it.
void wmap_set_model_transform(VECTOR* translation, SVECTOR* rotation);
/// Loads the map camera's rotation with the translation, composed with the model's rotation.
void wmap_set_camera_model_transform(VECTOR* translation, SVECTOR* rotation);
/// Loads the rotation of the angles with zero translation.
void wmap_set_map_rotation(SVECTOR* rotation);
/// Each of r, g, b times scale / 128, wrapping in 8 bits; -1 leaves the colour as it is.
std::uint32_t wmap_scale_color(std::uint32_t color, std::int32_t scale);
/// Copies the shared particle settings into the effect's particle configuration and runs the
/// particle system in `mode`.
void wmap_update_particles_from_settings(WmapSpriteActor* actors, WmapAnimationSlot* animations, std::int32_t count,
                                         std::int32_t peak_shade, std::int32_t initial_shade,
                                         std::int32_t shade_step, std::int32_t mode);
void wmap_update_default_particles_from_settings(WmapSpriteActor* actors, WmapAnimationSlot* animations,
                                                 std::int32_t count, std::int32_t peak_shade,
                                                 std::int32_t initial_shade, std::int32_t shade_step);
/// The first cell (row y = 0 first) holding the land: 1 with its x and y written, else 0.
std::int32_t wmap_find_land_cell(std::int32_t land_id, std::int32_t* row_out, std::int32_t* column_out);
/// Projects the focus cell's map point; the caller reads the screen point from the engine.
void wmap_project_focus_cell(void);
void wmap_reset_focus_screen_position(void);
/// wmap_draw_model with no screen offset and z as it is.
void wmap_draw_model_default(const void* pack, std::int32_t model, std::int32_t ot_index, std::int32_t tpage,
                             std::int32_t clut, std::int32_t blend_mode, std::int32_t color_scale);

// Services of the effect scripts that these operations hand over to.
/// Loads a model transform relative to the effect camera.
void wmap_set_effect_model_transform(VECTOR* translation, SVECTOR* rotation);
/// Runs `count` particles of the configuration `params` (the shared particle system).
void wmap_update_particle_system(WmapSpriteActor* actors, WmapAnimationSlot* animations, std::int32_t count,
                                 std::int32_t peak_shade, std::int32_t initial_shade, std::int32_t shade_step,
                                 std::int32_t mode, std::int32_t* params);
