// The effect scripts' step scheme and the actions their steps share.
#include "overlays/wmap/effects/wmap_effect_scripts.h"

#include "overlays/wmap/effects/wmap_effect_steps.h"
#include "overlays/wmap/render/wmap_sprite_actors.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_land_images.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

// Or-ed into the artifact number to form the cell's land id: artifact 5 is stored as 0x105.
constexpr std::int32_t k_placed_land = 0x100;

}  // namespace

// A reset runs no entry; entry 1 waits for the next call with reset 0.
std::int32_t wmap_run_script(const WmapScript& script, std::int32_t reset) {
    if (reset != 0) {
        wmap_script_reset(script);
        return 1;
    }
    return wmap_run_step_entry(script.steps, *script.step, script.last);
}

// The entry's own result is dropped on reset, so the caller gets 1 even if entry 1 already moved
// past the last one.
std::int32_t wmap_run_script_immediate(const WmapScript& script, std::int32_t reset) {
    if (reset == 0) return wmap_run_script(script, 0);
    wmap_script_reset(script);
    wmap_run_step_entry(script.steps, *script.step, script.last);
    return 1;
}

// Timer 1 lets a wait in entry 1 elapse on its first call.
void wmap_script_reset(const WmapScript& script) {
    *script.step = 1;
    *script.timer = 1;
}

void wmap_script_next(const WmapScript& script, std::int32_t timer) {
    *script.timer = timer;
    ++*script.step;
}

// The test is for exactly 0, so the timer must be at least 1 on entry; a timer of 3 advances on
// the third call.
void wmap_script_wait(const WmapScript& script) {
    if (--*script.timer == 0) ++*script.step;
}

// The busy flag is one global shared by the scripts, not a state of this script.
bool wmap_script_idle(const WmapScript& script) {
    if (g_wmap_sequence_busy != 0) return false;
    ++*script.step;
    return true;
}

void wmap_script_advance(const WmapScript& script) { ++*script.step; }

// Clearing the flag releases top scripts waiting on it, such as wmap_effect_scene_wait.
void wmap_script_finish_land(const WmapScript& script) {
    g_wmap_sequence_busy = 0;
    wmap_effect_commit_land();
    ++*script.step;
}

void wmap_effect_commit_land(void) { wmap_effect_write_focus_land(g_wmap_selected_artifact | k_placed_land); }

// The focus cell comes from the cursor and the land events; one outside the grid is skipped.
void wmap_effect_write_focus_land(std::int32_t land_id) {
    const std::int32_t x = g_wmap_focus_cell_x, y = g_wmap_focus_cell_y;
    // Both coordinates are checked before the cell array is indexed, x first; a failed check
    // reports an error and writes nothing.
    if (x >= 0 && x < wmap_grid_size && y >= 0 && y < wmap_grid_size) {
        g_wmap_cells[x][y].land_id = land_id;
    } else {
        wmap_report_error();
    }
}

// The same index selects the actor and its animation slot, so it must be valid in both arrays.
void wmap_effect_draw_sprite(std::int32_t actor, std::int32_t texture, std::int32_t depth) {
    wmap_step_actor_animation(&g_wmap_sprite_actors[actor], &g_wmap_actor_animations[actor]);
    wmap_draw_actor_sprite(&g_wmap_sprite_actors[actor], g_wmap_focus_screen_position, texture, depth, 0);
}

WmapParticleConfig* wmap_effect_particle_config(std::int32_t byte_offset) {
    // Tested before the offset is added, since null plus an offset would no longer compare equal
    // to null for the caller.
    if (g_wmap_effect_params == nullptr) return nullptr;
    return reinterpret_cast<WmapParticleConfig*>(reinterpret_cast<std::uint8_t*>(g_wmap_effect_params) + byte_offset);
}
