#pragma once
// The land layout, the cell-to-land lookup, the placement rules with their spirit influence, the
// spirit sprite tables and the pending land events kept as saved flag bits.
#include <cstdint>

struct SavedGameLayout;

/// The saved game the world map reads and writes: the one the image names, or the game's own when
/// the image names none or a place too small to hold one.
SavedGameLayout& wmap_saved_game(void);

/// Reads the layout of the saved world-map cell and rebuilds the lookup; the layout selection.
std::int32_t wmap_load_land_layout(void);
/// Writes the lookup entry of every placed record (other entries are left as they are).
void wmap_rebuild_land_lookup(void);
/// The record placed at the cell; 255 for none or off the grid.
std::int32_t wmap_get_land_at_cell(std::int32_t column, std::int32_t row);
/// 1 when the cell holds a land other than record 33's.
std::int32_t wmap_is_other_land_cell(std::int32_t x, std::int32_t y);
std::int32_t wmap_is_land_cleared(std::int32_t record);
/// 1 when the record's artifact is obtained and its land not placed.
std::int32_t wmap_is_artifact_unplaced(std::int32_t record);
/// 1 when the record's land may be placed at the cell.
std::int32_t wmap_can_place_land(std::int32_t x, std::int32_t y, std::int32_t record);
/// Places the land (the rule was tested first) and writes every record's new levels.
void wmap_place_land(std::int32_t x, std::int32_t y, std::int32_t record);
/// The levels of a land put at (x, y), into the 64 x 8 array `spirits`.
void wmap_apply_land_influence(std::int32_t record, std::int32_t x, std::int32_t y, std::int32_t* spirits);
/// Moves each level of `neighbour` by the influence of `record` minus 3, within 0..6.
void wmap_adjust_neighbor_spirits(std::int32_t record, std::int32_t neighbour, std::int32_t* spirits);
void wmap_add_artifact_influence(std::int32_t record, std::int32_t neighbour, std::int32_t* spirits);
/// Adds each saved level of `record` minus 3 to the eight sums.
void wmap_add_saved_land_influence(std::int32_t record, std::int32_t other, std::int32_t ignored, std::int32_t* sums);
/// The tier of the placed-land count (0..9): picks the loading and tier pictures.
std::int32_t wmap_get_land_count_tier(void);
std::int32_t wmap_get_remaining_land_count(void);
/// The cell the party starts from; the hero's type.
std::int32_t wmap_get_starting_cell(std::int32_t* x, std::int32_t* y);
/// The saved weekday.
std::int32_t wmap_get_day(void);
/// The next pending land event, -1 after the last.
std::int32_t wmap_next_land_event(void);
std::int32_t wmap_has_growth_blocking_event(void);
std::int32_t wmap_has_persistent_land_event(void);
/// Brings the value into [minimum, maximum] by whole periods.
std::int32_t wmap_wrap_index(std::int32_t value, std::int32_t minimum, std::int32_t maximum);

/// The sprite showing a change from level `row` to level `column`; 0 when either is negative.
std::int32_t wmap_get_spirit_sprite(std::int32_t row, std::int32_t column);
void wmap_get_artifact_spirit_sprites(std::int32_t record, std::int32_t* out);
void wmap_get_cell_spirit_sprites(std::int32_t column, std::int32_t row, std::int32_t* out);
/// The sprites of cell (x, y) were `record` put at the proposed cell.
void wmap_get_proposed_spirit_sprites(std::int32_t x, std::int32_t y, std::int32_t record, std::int32_t proposed_x,
                                      std::int32_t proposed_y, std::int32_t* out);

void wmap_land_layout_stub_1(void);
void wmap_land_layout_stub_2(void);
void wmap_land_layout_stub_3(void);
void wmap_land_layout_stub_4(void);
void wmap_land_layout_stub_5(void);
