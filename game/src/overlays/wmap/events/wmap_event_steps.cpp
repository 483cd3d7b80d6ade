// Steps the world map's event scripts share.
#include "overlays/wmap/events/wmap_event_steps.h"

#include "overlays/wmap/effects/wmap_effect_services.h"
#include "overlays/wmap/events/wmap_vehicle.h"
#include "overlays/wmap/render/wmap_map_view.h"
#include "overlays/wmap/wmap_globals.h"
#include "overlays/wmap/wmap_sequences.h"

namespace {

/// View units per cell; the view's corner stands one cell before the centred cell.
constexpr std::int32_t k_cell_scroll = 48;

}  // namespace

// The step index is read at the moment of the call, so a caller that has just advanced runs the
// new entry.
void wmap_script_run_current(const WmapScript& script) { wmap_run_step_entry(script.steps, *script.step, script.last); }

void wmap_script_advance_and_run(const WmapScript& script) {
    wmap_script_advance(script);
    wmap_script_run_current(script);
}

// The distance left is the wanted corner less the present one: for cell 10 with the view at 300 it
// is 480 - 300 - 48 = 132. It is overwritten, not added to, so a second call retargets a scroll
// under way.
void wmap_scroll_view_to_cell(std::int32_t x, std::int32_t y) {
    g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    g_wmap_scroll_remaining_x = k_cell_scroll * x - g_wmap_view.x - k_cell_scroll;
    g_wmap_scroll_remaining_y = k_cell_scroll * y - g_wmap_view.y - k_cell_scroll;
}

// The caller must have filled g_wmap_saved_view before it scrolled away.
void wmap_scroll_view_back(void) {
    g_wmap_view_scroll_mode = WMAP_SCROLL_SCRIPTED;
    g_wmap_scroll_remaining_x = g_wmap_saved_view.x - g_wmap_view.x;
    g_wmap_scroll_remaining_y = g_wmap_saved_view.y - g_wmap_view.y;
}

bool wmap_view_scrolling(void) { return g_wmap_view_scroll_mode == WMAP_SCROLL_SCRIPTED; }

void wmap_vehicle_cell_to_land(std::int32_t land_id) {
    wmap_find_land_cell(land_id, &g_wmap_vehicle_cell_x, &g_wmap_vehicle_cell_y);
}
