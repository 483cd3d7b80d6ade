// More steps the land effects repeat: sprites at a point of their own and camera-relative models.
#include "overlays/wmap/effects/wmap_effect_extra_steps.h"

#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_land_images.h"

// Adds variants of the common effect steps: sprites at a given point, models placed relative to
// the map camera, fountains under the effect camera, and the heads of particle trails. The
// fountain wrappers load the camera transform on every call and then hand over to the plain
// fountain steps. Trail heads work on a record owned by the caller: starting them moves its
// initial angle on, and stopping them clears its movement and spawning.
void wmap_effect_sprite_body_at(const WmapScript& script, const WmapEffectSprite& sprite, std::uint32_t position) {
    wmap_step_actor_animation(&g_wmap_sprite_actors[sprite.actor], &g_wmap_actor_animations[sprite.actor]);
    wmap_draw_actor_sprite(&g_wmap_sprite_actors[sprite.actor], position, sprite.texture, sprite.depth, 0);
    wmap_script_wait(script);
}

std::uint32_t wmap_effect_focus_offset(std::int32_t dy) {
    const std::uint32_t x = g_wmap_focus_screen_position & 0xFFFFu;
    // The upper half is taken as signed, moved by `dy` and cut back to 16 bits, so a carry or
    // borrow cannot reach x. With 0x00700080 and -16 the result is 0x00600080.
    const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(g_wmap_focus_screen_position >> 16) + dy);
    return x | static_cast<std::uint32_t>(y) << 16;
}

void wmap_effect_draw_camera_model(VECTOR* position, SVECTOR* rotation, const WmapEffectModel& model,
                                   std::int32_t fade) {
    PushMatrix();
    wmap_set_camera_model_transform(position, rotation);
    if (const std::uint8_t* pack = wmap_effect_model_pack(model)) {
        wmap_draw_model_default(pack, 0, model.depth, model.tpage, model.clut, model.blend, fade);
    } else {
        // Reports without returning early, so that the PopMatrix below still balances the push and
        // the caller gets its transform back.
        wmap_report_error();
    }
    PopMatrix();
}

void wmap_effect_camera_fountain_setup(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer) {
    // The set-up's writes leave the GTE alone, so the transform can come before them.
    wmap_set_effect_camera_transform();
    wmap_effect_fountain_setup(script, spec, timer);
}

void wmap_effect_camera_fountain_body(const WmapScript& script, const WmapFountainSpec& spec) {
    wmap_set_effect_camera_transform();
    wmap_effect_fountain_body(script, spec);
}

void wmap_effect_camera_fountain_stop(const WmapScript& script, const WmapFountainSpec& spec, std::int32_t timer) {
    wmap_set_effect_camera_transform();
    wmap_effect_fountain_stop(script, spec, timer);
}

void wmap_effect_start_trail_heads(WmapTrailConfig& record, std::int32_t first, std::int32_t heads,
                                   std::int32_t stride, const WmapEffectSprite& look, std::int32_t radius) {
    for (std::int32_t k = 0; k < heads; ++k) {
        WmapEffectSprite head = look;
        // Heads lie `stride` actors apart: first 40 and stride 8 give 40, 48, 56.
        head.actor = static_cast<std::int16_t>(first + k * stride);
        wmap_effect_start_sprite(head);
        WmapMotion& m = wmap_motion(head.actor);
        m.state = 1;
        m.radius = radius;
        m.z = 0;
        // A full turn is 4096, so heads starting from 0 leave at 0, 1024, 2048 and 3072. Cutting
        // the growing angle to 16 bits keeps its direction, as 65536 is a whole number of turns.
        m.angle = static_cast<std::int16_t>(record.initial_angle);
        record.initial_angle += 1024;
    }
}

void wmap_effect_stop_trail_heads(WmapTrailConfig& record, std::int32_t first, std::int32_t heads,
                                  std::int32_t stride, std::int16_t shade_step) {
    // These writes go to the shared record, so they affect everything that runs on it, not just
    // the heads faded below.
    record.spawn_interval = -1;
    record.radial_step = 0;
    record.angle_step = 0;
    // Each head is faded by its own call with a count of 1, leaving the actors between them alone.
    // `first`, `heads` and `stride` must match the values used at the start.
    for (std::int32_t k = 0; k < heads; ++k) wmap_effect_fade_actors(first + k * stride, 1, 0, shade_step);
}
