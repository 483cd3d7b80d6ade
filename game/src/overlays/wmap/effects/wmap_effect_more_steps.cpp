// Falling groups with their own spawn count and per-particle sequences, and the focus cell's
// screen point.
#include "overlays/wmap/effects/wmap_effect_more_steps.h"

#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "ruze/gte.h"

void wmap_effect_falling_start(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer,
                               std::int32_t spawn_count, WmapParticleSequence sequence) {
    if (spec.group < 0 || spec.group >= 4 || spec.first < 0 || spec.first > spec.end || spec.end > wmap_actor_count)
        return wmap_report_error();
    g_wmap_falling_spawn_counts[spec.group] = spawn_count;
    for (std::int32_t i = spec.first; i < spec.end; ++i) {
        wmap_motion(i).state = 0;
        g_wmap_actor_animations[i].data = wmap_animation_bank(spec.bank);
        const std::int16_t s = sequence != nullptr ? sequence(i) : static_cast<std::int16_t>(spec.sequence);
        wmap_effect_restart_actor(g_wmap_sprite_actors[i], s);
    }
    g_wmap_falling_spawn_timers[spec.group] = spec.first_timer;
    wmap_script_next(script, timer);
    wmap_effect_falling_body(script, spec);
}

std::uint32_t wmap_effect_focus_point(void) {
    wmap_project_focus_cell();
    std::uint32_t at = 0;
    Ruze_GteStsxy(&at);
    return at;
}
