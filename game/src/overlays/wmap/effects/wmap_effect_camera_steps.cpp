// Steps around the effect camera: its move, the backdrop colours, offset models, box blocks and the
// plain finish.
#include "overlays/wmap/effects/wmap_effect_camera_steps.h"

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_models.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"

// Sets the effect camera's aim and the backdrop's target colours, draws shifted models, and fills
// box-particle blocks from a plain spec. The aim lives in four shared globals, and starting a move
// also installs the callback that runs it. Flashes have no logic of their own: setup and body pass
// their spec on to the model-fade steps, setup adding the timer. Scripts that have nothing left to
// write end through the finish step, which releases the shared busy flag.
extern SVECTOR g_wmap_effect_camera_rotation_step;
extern SVECTOR g_wmap_effect_camera_rotation_target;
extern VECTOR g_wmap_effect_camera_translation_step;
extern VECTOR g_wmap_effect_camera_translation_target;

void wmap_effect_aim_camera(const WmapCameraMove& move) {
    g_wmap_effect_camera_rotation_step = move.rotation_step;
    g_wmap_effect_camera_translation_step = move.translation_step;
    g_wmap_effect_camera_rotation_target = move.rotation_target;
    g_wmap_effect_camera_translation_target = move.translation_target;
}

void wmap_effect_start_camera_move(const WmapCameraMove& move) {
    // The callback's first call happens inside this install, so aiming before it would already
    // move the camera by the new steps in that call.
    wmap_install_callback(wmap_run_effect_camera_move);
    wmap_effect_aim_camera(move);
}

void wmap_effect_set_backdrop_colors(WmapColor3 upper, WmapColor3 lower) {
    g_wmap_backdrop_target_color_0 = upper;
    g_wmap_backdrop_target_color_1 = upper;
    g_wmap_backdrop_target_color_2 = lower;
    g_wmap_backdrop_target_color_3 = lower;
}

void wmap_effect_draw_offset_model(const WmapEffectModel& model, std::int32_t index, std::int32_t fade,
                                   std::int32_t x_offset, std::int32_t y_offset) {
    const std::uint8_t* pack = wmap_effect_model_pack(model);
    // Without a pack the error is reported and nothing is drawn.
    if (pack == nullptr) return wmap_report_error();
    wmap_draw_model(pack, index, model.depth, model.tpage, model.clut, model.blend, fade, x_offset, y_offset, -1);
}

void wmap_effect_flash_setup(const WmapScript& script, const WmapFlashSpec& f) {
    // The rotation and fade pointers are dereferenced here and must be set; only the pack may be
    // null.
    wmap_effect_model_fade_start(script, *f.rotation, wmap_fading_model(f.pack), *f.fade, f.step, f.timer);
}

void wmap_effect_flash_body(const WmapScript& script, const WmapFlashSpec& f) {
    wmap_effect_model_fade_body(script, *f.rotation, wmap_fading_model(f.pack), *f.fade, f.step);
}

WmapBoxParticleConfig* wmap_effect_box(std::int32_t word) {
    // The parameter area is addressed in bytes, so word 30 becomes offset 120.
    return reinterpret_cast<WmapBoxParticleConfig*>(wmap_effect_particle_config(word * 4));
}

WmapBoxParticleConfig* wmap_effect_write_box(std::int32_t word, const WmapBoxSpec& spec) {
    WmapBoxParticleConfig* box = wmap_effect_box(word);
    if (box == nullptr) return nullptr;
    box->count = spec.count;
    box->first = spec.first;
    // The cast keeps the low 16 bits: a minimum of -100 is stored as 0xFF9C, and a value that
    // needs more than 16 bits loses its upper part.
    box->x_min = static_cast<std::uint16_t>(spec.x_min);
    box->x_range = spec.x_range;
    box->y_min = static_cast<std::uint16_t>(spec.y_min);
    box->y_range = spec.y_range;
    box->z_min = static_cast<std::uint16_t>(spec.z_min);
    box->z_range = spec.z_range;
    box->target_shade = static_cast<std::uint16_t>(spec.target_shade);
    box->shade = static_cast<std::uint16_t>(spec.shade);
    box->shade_step = static_cast<std::uint16_t>(spec.shade_step);
    box->depth = spec.depth;
    box->texture_index = spec.texture_index;
    box->sequence = static_cast<std::uint16_t>(spec.sequence);
    return box;
}

void wmap_script_finish(const WmapScript& script) {
    // An event's top script waits in wmap_event_top_wait_idle until this flag is zero, so a
    // timeline that ended without clearing it would hold the event there.
    g_wmap_sequence_busy = 0;
    wmap_script_advance(script);
}
