// Falling groups with their own spawn count and per-particle sequences, the focus cell's screen
// point, sprites that move up or down the screen from the focus point, and flash models.
#include "overlays/wmap/effects/wmap_effect_more_steps.h"

#include "overlays/wmap/effects/wmap_effect_primitives.h"
#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "ruze/gte.h"

// Starts falling groups, moves single sprites along the screen's rows and forwards flash models to
// the model fade steps. The start and setup functions write their state into shared words, arm the
// phase's timer and end in a body that later frames call again. A moving sprite's state lives
// behind the pointers in its spec, so a later fade phase carries on from where the setup phase
// left it.
void wmap_effect_falling_start(const WmapScript& script, const WmapFallingSpec& spec, std::int32_t timer,
                               std::int32_t spawn_count, WmapParticleSequence sequence) {
    // An empty range (first equal to end) is accepted and still sets the group's count and timer.
    if (spec.group < 0 || spec.group >= 4 || spec.first < 0 || spec.first > spec.end || spec.end > wmap_actor_count)
        return wmap_report_error();
    // wmap_update_falling_particles takes this as the size of the first burst; 0 keeps the group
    // from spawning.
    g_wmap_falling_spawn_counts[spec.group] = spawn_count;
    for (std::int32_t i = spec.first; i < spec.end; ++i) {
        wmap_motion(i).state = 0;
        g_wmap_actor_animations[i].data = wmap_animation_bank(spec.bank);
        const std::int16_t s = sequence != nullptr ? sequence(i) : static_cast<std::int16_t>(spec.sequence);
        wmap_effect_restart_actor(g_wmap_sprite_actors[i], s);
    }
    // The update counts this down before testing it, so a value of 1 spawns in the first update.
    g_wmap_falling_spawn_timers[spec.group] = spec.first_timer;
    wmap_script_next(script, timer);
    wmap_effect_falling_body(script, spec);
}

std::uint32_t wmap_effect_focus_point(void) {
    wmap_project_focus_cell();
    std::uint32_t at = 0;
    // Reads the screen register the projection has just filled, so no other projection may come
    // between the two calls.
    Ruze_GteStsxy(&at);
    return at;
}

void wmap_effect_moving_sprite_setup(const WmapScript& script, const WmapMovingSprite& moving, std::int32_t timer) {
    wmap_effect_start_sprite(moving.sprite);
    *moving.accumulator = moving.start;
    wmap_script_next(script, timer);
    *moving.position = g_wmap_focus_screen_position;
    wmap_effect_moving_sprite_body(script, moving);
}

void wmap_effect_moving_sprite_body(const WmapScript& script, const WmapMovingSprite& moving) {
    const std::int32_t actor = moving.sprite.actor;
    wmap_effect_draw_particle(g_wmap_sprite_actors[actor], g_wmap_actor_animations[actor], *moving.position,
                              moving.sprite.texture, moving.sprite.depth);
    // The new row shows from the next frame on; x stays as it was. An accumulator of 1600 gives
    // row 100, and -32 gives -2, kept as 0xFFFE in the high half.
    const auto row = static_cast<std::uint16_t>(*moving.accumulator / 16);
    *moving.position = (*moving.position & 0xFFFFu) | static_cast<std::uint32_t>(row) << 16;
    // Tested before the step is added, so the accumulator can end up to one step past the bound:
    // from 0 by 30 with bound 100 it stops at 120.
    const bool within = moving.step > 0 ? *moving.accumulator <= moving.bound : *moving.accumulator >= moving.bound;
    if (within) *moving.accumulator += moving.step;
    wmap_script_wait(script);
}

void wmap_effect_moving_sprite_fade(const WmapScript& script, const WmapMovingSprite& moving, std::int16_t shade_step,
                                    std::int32_t timer) {
    // Set once on entering the phase; the accumulator and position are not reset, so the movement
    // continues during the fade.
    wmap_effect_fade_actors(moving.sprite.actor, 1, 0, shade_step);
    wmap_script_next(script, timer);
    wmap_effect_moving_sprite_body(script, moving);
}

void wmap_effect_flash_start(const WmapScript& script, const WmapFlashModel& flash) {
    wmap_effect_model_fade_start(script, *flash.rotation, flash.model, *flash.fade, flash.step, flash.frames);
}

void wmap_effect_flash_body(const WmapScript& script, const WmapFlashModel& flash) {
    wmap_effect_model_fade_body(script, *flash.rotation, flash.model, *flash.fade, flash.step);
}
