// The step tables of the map events, the arrival event and the special travel and return, filled
// in their entry order: reset, then steps and waits in turn, then the end.
#include "wmap_event_tables.h"

#include "overlays/wmap/events/wmap_arrival_event.h"
#include "overlays/wmap/events/wmap_map_events.h"
#include "overlays/wmap/events/wmap_special_travel.h"
#include "wmap_effect_table_fill.h"

namespace wmap_test {

// Pairs nine global step tables with the functions that belong in them, one fill call for each
// table. In every list the number in a function's name is also its index: reset sits at 0, odd
// entries are steps, the even ones after them are their waits, and the end stands one past the
// last wait. An entry left out or swapped would shift the later ones away from their numbers. No
// two calls name the same table, so the order of the calls doesn't matter.
void fill_event_tables(void) {
    // Sixteen entries: reset at 0, seven pairs of step and wait at 1 to 14, and the end at 15.
    fill(g_wmap_arrival_event_steps, {wmap_arrival_event_reset, wmap_arrival_event_step_01, wmap_arrival_event_wait_02, wmap_arrival_event_step_03, wmap_arrival_event_wait_04, wmap_arrival_event_step_05, wmap_arrival_event_wait_06, wmap_arrival_event_step_07, wmap_arrival_event_wait_08, wmap_arrival_event_step_09, wmap_arrival_event_wait_10, wmap_arrival_event_step_11, wmap_arrival_event_wait_12, wmap_arrival_event_step_13, wmap_arrival_event_wait_14, wmap_arrival_event_end});
    // The shortest shape, shared with event 13: one step, its wait, and the end already at index
    // 3.
    fill(g_wmap_land_event_12_steps, {wmap_land_event_12_reset, wmap_land_event_12_step_01, wmap_land_event_12_wait_02, wmap_land_event_12_end});
    fill(g_wmap_land_event_13_steps, {wmap_land_event_13_reset, wmap_land_event_13_step_01, wmap_land_event_13_wait_02, wmap_land_event_13_end});
    // Events 15, 16 and 21 have the same sixteen-entry shape as the arrival event, but each list
    // names its own functions, so a line copied from one to another needs every name changed.
    fill(g_wmap_land_event_15_steps, {wmap_land_event_15_reset, wmap_land_event_15_step_01, wmap_land_event_15_wait_02, wmap_land_event_15_step_03, wmap_land_event_15_wait_04, wmap_land_event_15_step_05, wmap_land_event_15_wait_06, wmap_land_event_15_step_07, wmap_land_event_15_wait_08, wmap_land_event_15_step_09, wmap_land_event_15_wait_10, wmap_land_event_15_step_11, wmap_land_event_15_wait_12, wmap_land_event_15_step_13, wmap_land_event_15_wait_14, wmap_land_event_15_end});
    fill(g_wmap_land_event_16_steps, {wmap_land_event_16_reset, wmap_land_event_16_step_01, wmap_land_event_16_wait_02, wmap_land_event_16_step_03, wmap_land_event_16_wait_04, wmap_land_event_16_step_05, wmap_land_event_16_wait_06, wmap_land_event_16_step_07, wmap_land_event_16_wait_08, wmap_land_event_16_step_09, wmap_land_event_16_wait_10, wmap_land_event_16_step_11, wmap_land_event_16_wait_12, wmap_land_event_16_step_13, wmap_land_event_16_wait_14, wmap_land_event_16_end});
    fill(g_wmap_land_event_21_steps, {wmap_land_event_21_reset, wmap_land_event_21_step_01, wmap_land_event_21_wait_02, wmap_land_event_21_step_03, wmap_land_event_21_wait_04, wmap_land_event_21_step_05, wmap_land_event_21_wait_06, wmap_land_event_21_step_07, wmap_land_event_21_wait_08, wmap_land_event_21_step_09, wmap_land_event_21_wait_10, wmap_land_event_21_step_11, wmap_land_event_21_wait_12, wmap_land_event_21_step_13, wmap_land_event_21_wait_14, wmap_land_event_21_end});
    // Four pairs of step and wait here, which puts the end at index 9.
    fill(g_wmap_land_event_24_steps, {wmap_land_event_24_reset, wmap_land_event_24_step_01, wmap_land_event_24_wait_02, wmap_land_event_24_step_03, wmap_land_event_24_wait_04, wmap_land_event_24_step_05, wmap_land_event_24_wait_06, wmap_land_event_24_step_07, wmap_land_event_24_wait_08, wmap_land_event_24_end});
    // The longest table: nine pairs at 1 to 18 and the end at 19 make twenty entries.
    fill(g_wmap_special_travel_steps, {wmap_special_travel_reset, wmap_special_travel_step_01, wmap_special_travel_wait_02, wmap_special_travel_step_03, wmap_special_travel_wait_04, wmap_special_travel_step_05, wmap_special_travel_wait_06, wmap_special_travel_step_07, wmap_special_travel_wait_08, wmap_special_travel_step_09, wmap_special_travel_wait_10, wmap_special_travel_step_11, wmap_special_travel_wait_12, wmap_special_travel_step_13, wmap_special_travel_wait_14, wmap_special_travel_step_15, wmap_special_travel_wait_16, wmap_special_travel_step_17, wmap_special_travel_wait_18, wmap_special_travel_end});
    // The return has its own functions and fewer of them than the travel: six pairs, with the end
    // at 13.
    fill(g_wmap_special_return_steps, {wmap_special_return_reset, wmap_special_return_step_01, wmap_special_return_wait_02, wmap_special_return_step_03, wmap_special_return_wait_04, wmap_special_return_step_05, wmap_special_return_wait_06, wmap_special_return_step_07, wmap_special_return_wait_08, wmap_special_return_step_09, wmap_special_return_wait_10, wmap_special_return_step_11, wmap_special_return_wait_12, wmap_special_return_end});
}

}  // namespace wmap_test
