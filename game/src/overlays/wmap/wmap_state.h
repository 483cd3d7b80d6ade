#pragma once
// The world map's state at the start of a visit and after a placement or event, and the per-cell
// view of the grid.
#include <cstdint>

/// The start of a visit.
void wmap_init_state(void);
/// The plain interactive state after a placement or an event.
void wmap_reset_after_transition(void);
/// Recomputes all 36 grid cells.
void wmap_refresh_cells(void);
void wmap_init_actor_display_states(void);
void wmap_init_spirit_animation(void);
void wmap_map_display_stub_1(void);
std::int32_t wmap_map_display_stub_2(void);
void wmap_map_display_stub_3(void);
void wmap_land_preview_stub(void);
