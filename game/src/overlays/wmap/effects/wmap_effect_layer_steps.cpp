// Turning model layers and sprite vortices, driven by a member's parameter row.
#include "overlays/wmap/effects/wmap_effect_layer_steps.h"

#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/render/wmap_render_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_globals.h"
#include "ruze/gte.h"

// Draws pairs of turning model layers and stacked rings of sprites, taking its numbers from a
// parameter row. A layer pair's setup and fall steps arm the phase's timer and then run the shared
// body, which draws, advances the phases and the fade, and waits. Both layers share one fade,
// while rotations and phases are separate global words. The vortex setup fills the motions that
// the vortex draw later reads and turns.
std::int32_t wmap_effect_wave_model(std::int32_t phase) {
    // Byte -128 gives model 0, 0 gives 128 >> 5 = 4 and 127 gives 255 >> 5 = 7; the mask wraps a
    // phase outside 0 .. 255 back into the table.
    return (static_cast<std::int8_t>(g_wmap_cosine_wave[phase & 255]) + 128) >> 5;
}

void wmap_effect_layer_pair_setup(const WmapScript& script, const WmapLayerPair& pair, std::int32_t timer) {
    g_wmap_effect_fade_f = 1;
    if (pair.cycling) {
        g_wmap_effect_wave_phase = 0;
        g_wmap_effect_fade_e = 0;
    }
    g_wmap_effect_model_e_rotation = SVECTOR{};
    g_wmap_effect_model_f_rotation = SVECTOR{};
    // The timer has to be set before the body, whose closing wait counts it down.
    wmap_script_next(script, timer);
    wmap_effect_layer_pair_body(script, pair, true);
}

void wmap_effect_layer_pair_body(const WmapScript& script, const WmapLayerPair& pair, bool rising) {
    PushMatrix();
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_e_rotation, pair.model,
                                   pair.cycling ? wmap_effect_wave_model(g_wmap_effect_wave_phase) : 0,
                                   g_wmap_effect_fade_f, pair.turn_e);
    wmap_effect_draw_turning_model(&g_wmap_camera_translation, g_wmap_effect_model_f_rotation, pair.model,
                                   pair.cycling ? wmap_effect_wave_model(g_wmap_effect_fade_e) : 0,
                                   g_wmap_effect_fade_f, pair.turn_f);
    PopMatrix();
    if (pair.cycling) {
        // Stepped after drawing, so the first frame shows phase 0; the mask also wraps negative
        // steps, as 1 - 3 becomes 254.
        g_wmap_effect_wave_phase = (g_wmap_effect_wave_phase + pair.phase_step) & 255;
        g_wmap_effect_fade_e = (g_wmap_effect_fade_e + pair.second_phase_step) & 255;
    }
    if (rising) {
        wmap_effect_raise_fade(g_wmap_effect_fade_f, pair.rise, pair.limit);
    } else {
        wmap_effect_lower_fade(g_wmap_effect_fade_f, pair.fall);
    }
    wmap_script_wait(script);
}

void wmap_effect_layer_pair_fall(const WmapScript& script, const WmapLayerPair& pair, std::int32_t timer) {
    wmap_script_next(script, timer);
    wmap_effect_layer_pair_body(script, pair, false);
}

void wmap_effect_vortex_setup(const WmapVortexSpec& vortex) {
    if (vortex.first < 0 || vortex.count <= 0 || vortex.first + vortex.count > wmap_actor_count)
        return wmap_report_error();
    for (std::int32_t i = 0; i < vortex.count; ++i) {
        WmapEffectSprite sprite = vortex.sprite;
        sprite.actor = static_cast<std::int16_t>(vortex.first + i);
        wmap_effect_start_sprite(sprite);
        WmapMotion& m = wmap_motion(vortex.first + i);
        m.angle = static_cast<std::int16_t>(sov_native_rand() & 4095);
        // Multiplied before dividing: with height 400 and count 8, sprite 3 sits at 150 and the
        // last one at 350, short of the full height.
        m.z = static_cast<std::int16_t>(vortex.height * i / vortex.count);
        // The ring is widest at i = 0, where rcos(2048) is -4096, and narrows toward rcos(1024) =
        // 0. With radius 10 the first sprite gets -40960, which the draw's shift of 6 turns into
        // 10 units.
        m.radius = vortex.radius * rcos(2048 - 1024 * i / vortex.count);
        m.velocity = 40 + wmap_effect_random(vortex.speed_range);
    }
}

void wmap_effect_vortex_draw(const WmapVortexSpec& vortex) {
    if (vortex.first < 0 || vortex.count <= 0 || vortex.first + vortex.count > wmap_actor_count)
        return wmap_report_error();
    for (std::int32_t i = vortex.first; i < vortex.first + vortex.count; ++i) {
        WmapMotion& m = wmap_motion(i);
        const std::uint32_t at = wmap_effect_project_on_circle(m.radius, m.angle, 6, m.z);
        wmap_effect_draw_particle(g_wmap_sprite_actors[i], g_wmap_actor_animations[i], at, vortex.sprite.texture,
                                  m.angle == 0 ? 0 : vortex.sprite.depth);
        m.angle = static_cast<std::int16_t>((m.angle + static_cast<std::int16_t>(m.velocity)) & 4095);
    }
}
