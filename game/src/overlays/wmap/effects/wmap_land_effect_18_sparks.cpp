// Land effect 18's spark pool: 30 sparks on motions 0 to 29 with actors and slots 6 to 35, flying
// out from the projection origin at random angles.
#include "core/game_random.h"
#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/effects/wmap_land_effect_18.h"
#include "overlays/wmap/render/wmap_screen_layers.h"
#include "overlays/wmap/wmap_globals.h"

namespace {

constexpr std::int32_t k_sparks = 30, k_first_actor = 6;
constexpr std::int32_t k_texture = 9, k_depth = 31;

}  // namespace

// The live count n takes in the sparks moved this pass (one that expires is still counted); free
// sparks spawn while n is within the intensity, so one spawns even at intensity 0 when none lives.
void wmap_land_effect_18_update_sparks(void) {
    std::int32_t n = 0;
    for (std::int32_t j = 0; j < k_sparks; ++j) {
        WmapMotion& m = wmap_motion(j);
        if (m.state == 0) continue;
        const std::uint32_t at = wmap_effect_project_on_circle(m.radius, m.angle, 6, 0);
        m.radius += m.velocity;
        WmapSpriteActor& actor = g_wmap_sprite_actors[k_first_actor + j];
        actor.target_shade = actor.shade = static_cast<std::int16_t>(g_wmap_particle_shade);
        wmap_effect_draw_particle(actor, g_wmap_actor_animations[k_first_actor + j], at, k_texture, k_depth);
        if (--m.lifetime == 0) m.state = 0;
        ++n;
    }
    for (std::int32_t j = 0; j < k_sparks; ++j) {
        WmapMotion& m = wmap_motion(j);
        if (m.state != 0) continue;
        if (g_wmap_particle_intensity < n) return;
        wmap_effect_restart_actor(g_wmap_sprite_actors[k_first_actor + j], 0);
        m.state = 1;
        m.angle = static_cast<std::int16_t>(sov_native_rand() >> 3);
        m.radius = 0;
        m.velocity = sov_native_rand() / 2 + 4096;
        m.lifetime = static_cast<std::int16_t>((sov_native_rand() & 0x3C) + 75);
        ++n;
    }
}
