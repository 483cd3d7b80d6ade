#pragma once
// Routes across the world-map grid, the days that travel passes, and leaving the map for a land.
#include <cstdint>

/// Cells a traveller's route holds at most.
constexpr int wmap_route_capacity = 32;

/// By saved flag bit: the land whose scene and music a redirected entry takes, and the land that
/// becomes the current land.
extern std::uint8_t g_wmap_flag_event_lands[64];
extern std::uint8_t g_wmap_flag_event_current_lands[64];

/// Fills `out_x` and `out_y` (32 entries each) with the cells from the start to the destination;
/// the number of cells written. A destination no chain of lands reaches gives the start alone.
std::int32_t wmap_build_route(std::int32_t start_x, std::int32_t start_y, std::int32_t end_x, std::int32_t end_y,
                              std::int32_t* out_x, std::int32_t* out_y);
/// One day of growth on a travel day.
void wmap_update_travel_growth(void);
/// Marks the placed, obtained and cleared lands in the encyclopedia.
void wmap_unlock_land_encyclopedia_entries(void);
