#pragma once
// The cooperative runtime of the world map's scripts: 14 counted sequences, 8 per-frame
// callbacks, and the built-in land-entry and land-focus scripts.
#include <cstdint>

#include "overlays/wmap/wmap_records.h"

/// Frees every sequence and callback slot and numbers the sprite actors and animation slots.
void wmap_init_sequences(void);
/// Starts a sequence in the lowest free slot; dropped when all 14 are taken.
void wmap_start_sequence(WmapSequenceCallback callback);
void wmap_update_sequences(void);
/// Installs a per-frame callback in the lowest free slot; dropped when all 8 are taken.
void wmap_install_callback(WmapSequenceCallback callback);
void wmap_update_callbacks(void);
/// Draws one whole frame in which only the callbacks run.
void wmap_render_callback_frame(void);

/// Ends the script that stands on a null step entry (an image table holding an address of 0): the
/// busy flag is cleared, so no script waits on the ended one; the first such entry is noted.
void wmap_end_script_at_null_step(void);

/// Runs the entry at `step` of a table whose last entry is `last`, the index compared unsigned:
/// 1 after running it, 0 once the index is past `last`. A null entry ends the script: the index
/// moves past `last` and the result is 0.
template <typename Index>
std::int32_t wmap_run_step_entry(const WmapSequenceStep* steps, Index& step, std::uint32_t last) {
    if (static_cast<std::uint32_t>(step) > last) return 0;
    const WmapSequenceStep entry = steps[step];
    if (entry == nullptr) {
        step = static_cast<Index>(last + 1);
        wmap_end_script_at_null_step();
        return 0;
    }
    entry();
    return 1;
}

/// Runs a stepped script: reset sets step and timer 1; then the step at the index, 0 past `last`.
std::int32_t wmap_run_stepped_script(std::int32_t reset, const WmapSequenceStep* steps, std::int32_t last,
                                     std::int32_t& step, std::int32_t& timer);
/// A wait step: advances when the timer runs out.
void wmap_step_wait(std::int32_t& step, std::int32_t& timer);

std::int32_t wmap_run_land_entry(std::int32_t reset);
std::int32_t wmap_run_land_focus(std::int32_t reset);
void wmap_land_entry_reset(void);
void wmap_land_entry_start_focus(void);
void wmap_land_entry_wait(void);
void wmap_land_entry_finish(void);
void wmap_land_focus_reset(void);
void wmap_begin_cell_focus(void);
void wmap_land_focus_wait_2(void);
void wmap_land_focus_fade_out(void);
void wmap_land_focus_wait_4(void);
void wmap_land_focus_hold(void);
void wmap_land_focus_wait_6(void);
void wmap_land_focus_lock(void);
void wmap_land_focus_wait_8(void);
void wmap_project_focus_position(void);

// The land return: its table and globals come with the image; no code of the game starts it.
extern WmapSequenceStep g_wmap_land_return_steps[6];
extern std::uint32_t g_wmap_land_return_step;
extern std::int32_t g_wmap_land_return_timer;
void wmap_land_return_reset(void);
void wmap_land_return_start(void);
void wmap_land_return_wait_sequences(void);
void wmap_land_return_scroll_back(void);
void wmap_land_return_wait_scroll(void);
void wmap_land_return_finish(void);
/// Loads the map camera's rotation and translation into the geometry engine.
void wmap_load_map_camera(void);
/// The view's position projected with the map camera (screen x low, y high).
std::uint32_t wmap_project_view_position(void);
