// Operations the effect and event scripts call from their steps: model transforms relative to the
// map camera, colour scaling, the shared particle settings, land cells and the focus projection.
#include "overlays/wmap/effects/wmap_effect_services.h"

#include <iterator>

#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap_host.h"

namespace {

// The shift binds before the or, giving 0x6900A4, the same packed point wmap_effect_scene_start
// sets.
constexpr std::uint32_t k_focus_reset_position = 164u | 105u << 16;

// Rotation and translation are loaded together so that later vertex transforms never pair one
// matrix's rotation with another's translation.
void load_matrix(MATRIX* matrix) {
    SetRotMatrix(matrix);
    SetTransMatrix(matrix);
}

// A scale of 128 leaves a channel unchanged, and 64 halves it: 0x80 becomes 0x40. The result is
// masked, not clamped, so 200 at scale 256 gives 400, stored as 144.
std::uint32_t scale_channel(std::uint32_t color, int shift, std::int32_t scale) {
    const auto product = static_cast<std::int32_t>(((color >> shift) & 0xFF) * static_cast<std::uint32_t>(scale));
    return (static_cast<std::uint32_t>(product >> 7) & 0xFF) << shift;
}

}  // namespace

// Callers need not know which camera is active; one global flag switches every model placed
// through here.
void wmap_set_model_transform(VECTOR* translation, SVECTOR* rotation) {
    if (g_wmap_models_use_effect_camera != 0) {
        wmap_set_effect_model_transform(translation, rotation);
    } else {
        wmap_set_camera_model_transform(translation, rotation);
    }
}

// The translation goes into the camera matrix and the model matrix has the zero translation, so
// the model turns about its own origin. Composition writes back into the model matrix, and the
// final load leaves that result current for drawing.
void wmap_set_camera_model_transform(VECTOR* translation, SVECTOR* rotation) {
    MATRIX camera{};
    RotMatrix(&g_wmap_camera_rotation, &camera);
    TransMatrix(&camera, translation);
    load_matrix(&camera);
    MATRIX model{};
    RotMatrix(rotation, &model);
    TransMatrix(&model, &g_wmap_zero_translation);
    sov_native_wmap_CompMatrix(&camera, &model, &model);
    load_matrix(&model);
}

// Also replaces the loaded translation, so a model transform set earlier does not survive this
// call.
void wmap_set_map_rotation(SVECTOR* rotation) {
    MATRIX matrix{};
    RotMatrix(rotation, &matrix);
    TransMatrix(&matrix, &g_wmap_zero_translation);
    load_matrix(&matrix);
}

std::uint32_t wmap_scale_color(std::uint32_t color, std::int32_t scale) {
    // -1 means no scaling and must be caught before the arithmetic, where it would turn a channel
    // of 128 into 255.
    if (scale == -1) return color;
    // The top byte is carried over unscaled: 0x2C808080 at scale 64 becomes 0x2C404040.
    return (color & 0xFF000000u) | scale_channel(color, 0, scale) | scale_channel(color, 8, scale) |
           scale_channel(color, 16, scale);
}

void wmap_update_particles_from_settings(WmapSpriteActor* actors, WmapAnimationSlot* animations, std::int32_t count,
                                         std::int32_t peak_shade, std::int32_t initial_shade,
                                         std::int32_t shade_step, std::int32_t mode) {
    std::int32_t* config = g_wmap_effect_params;
    if (config == nullptr) return wmap_report_error();
    // The order must match words 1 to 10 of WmapParticleConfig, because the loop below copies by
    // position.
    const std::int32_t settings[] = {g_wmap_particle_velocity_min,    g_wmap_particle_velocity_range,
                                     g_wmap_particle_lifetime_min,    g_wmap_particle_lifetime_range,
                                     g_wmap_particle_spawn_interval,  g_wmap_particle_radial_step,
                                     g_wmap_particle_first_motion,    g_wmap_particle_texture_index,
                                     g_wmap_particle_sequence,        g_wmap_particle_radius};
    // Word 0 is left as it was. The copy overwrites the start of the shared parameter area on each
    // call, so a configuration read at byte offset 0 changes with it.
    for (std::size_t i = 0; i < std::size(settings); ++i) config[1 + i] = settings[i];
    wmap_update_particle_system(actors, animations, count, peak_shade, initial_shade, shade_step, mode, config);
}

void wmap_update_default_particles_from_settings(WmapSpriteActor* actors, WmapAnimationSlot* animations,
                                                 std::int32_t count, std::int32_t peak_shade,
                                                 std::int32_t initial_shade, std::int32_t shade_step) {
    wmap_update_particles_from_settings(actors, animations, count, peak_shade, initial_shade, shade_step, 0);
}

// Rows of y are scanned outermost, so with duplicate ids the lowest y wins, then the lowest x.
// row_out receives the first cell index and column_out the second; on a miss both keep their old
// values and the result is 0.
std::int32_t wmap_find_land_cell(std::int32_t land_id, std::int32_t* row_out, std::int32_t* column_out) {
    for (std::int32_t y = 0; y < wmap_grid_size; ++y) {
        for (std::int32_t x = 0; x < wmap_grid_size; ++x) {
            if (g_wmap_cells[x][y].land_id != land_id) continue;
            *row_out = x;
            *column_out = y;
            return 1;
        }
    }
    return 0;
}

void wmap_reset_focus_screen_position(void) { g_wmap_focus_screen_position = k_focus_reset_position; }

// Fixes the last three arguments at 0, 0 and -1; a caller needing other values has to use
// wmap_draw_model directly.
void wmap_draw_model_default(const void* pack, std::int32_t model, std::int32_t ot_index, std::int32_t tpage,
                             std::int32_t clut, std::int32_t blend_mode, std::int32_t color_scale) {
    wmap_draw_model(pack, model, ot_index, tpage, clut, blend_mode, color_scale, 0, 0, -1);
}
