#pragma once
// What the world map's event scripts share: running the entry a script now stands on, and the
// scripted scrolls to a cell and back to the saved view.
#include <cstdint>

#include "overlays/wmap/effects/wmap_effect_scripts.h"

/// Runs the entry the script now stands on, as its next frame would (nothing past the last).
void wmap_script_run_current(const WmapScript& script);
/// Advances and runs the next entry at once.
void wmap_script_advance_and_run(const WmapScript& script);

/// Scrolls the view so the cell is centred (scripted scroll).
void wmap_scroll_view_to_cell(std::int32_t x, std::int32_t y);
/// Scrolls the view back to the saved view.
void wmap_scroll_view_back(void);
/// True while a scripted scroll runs.
bool wmap_view_scrolling(void);
/// The vehicle cell becomes the land's cell (kept when the land is not on the map).
void wmap_vehicle_cell_to_land(std::int32_t land_id);
