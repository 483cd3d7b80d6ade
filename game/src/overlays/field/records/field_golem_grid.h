#pragma once
// The golems' logic blocks: the shared block list, the 6 by 6 grid of the golem being edited in
// the workshop (fit, placement, removal, owners, markers and the availability list), the grid of
// the golem in the party, and how that golem picks a cell in a field battle and hands its block to
// the event scripts. The scripts' checked forms are declared with the script commands.
#include <cstdint>

#include "overlays/field/records/saved_game_records.h"

/// One cell of a block's shape in one rotation, in cells from the block's place.
struct GolemShapePoint {
    std::int8_t x, y;
    std::int16_t glyph_id;
};
struct GolemShapeRotation {
    GolemShapePoint origin;
    GolemShapePoint parts[4];
};
struct GolemShape {
    std::uint8_t count, reserved, grid_width, grid_height;
    std::int16_t origin_x, origin_y;
    GolemShapeRotation rotations[4];
};
static_assert(sizeof(GolemShape) == 88);

/// What the block rules say of one block: whether the edited golem can take it, and its palette.
struct GolemLogicBlockStatus {
    std::uint16_t is_unavailable;
    std::uint16_t clut;
};
static_assert(sizeof(GolemLogicBlockStatus) == 4);

constexpr int golem_shape_count = 11;
constexpr int golem_grid_marker_words = 60;
constexpr int GOLEM_GRID_SIDE = 6;
constexpr int GOLEM_GRID_CELLS = 36;
/// A cell's `owner` and `edge` when there is none.
constexpr std::uint8_t GOLEM_GRID_NONE = 99;
constexpr int GOLEM_BLOCK_IDS = 64;

// Rule tables of the field image, zero until it is read from the disc.
/// The block shapes the workshop and the block rules read, and the copy the party's grid reads.
extern std::uint8_t g_golem_shape_table[golem_shape_count * sizeof(GolemShape)];
extern std::uint8_t g_field_golem_stamp_shapes[golem_shape_count * sizeof(GolemShape)];
/// Logic class by block id; 0 fits every golem.
extern std::uint32_t g_golem_logic_block_class[GOLEM_BLOCK_IDS];
/// Icon palette by block id in the low half of each word; the table stops short of the last ids.
extern std::uint8_t g_golem_logic_block_icons[SOV_JP ? 236 : 232];

/// A golem's logic layout as the byte the rules compare: class low, grid bound high.
constexpr std::uint8_t golem_layout_byte(GolemLogicLayout layout) {
    return static_cast<std::uint8_t>(layout.logic_class | layout.grid_bound << 4);
}

/// Shape `shape` of the field's shape table; nullptr for one outside the table.
const GolemShape* golem_shape(std::int32_t shape);

/// Appends a free, unplaced block made by rule `block_id`; the caller keeps the list below 40.
void golem_logic_block_append(std::int32_t block_id, std::int32_t level, std::int32_t shape);
/// 1 when every part of `block` turned `rotation` lies inside the edited golem's grid at (x, y).
std::int32_t golem_logic_block_fits_grid(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y);
/// 1 when every part's cell is empty and the block's class suits the edited golem.
std::int32_t golem_can_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y);
/// Places `block` for the edited golem and marks its cells.
void golem_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y);
/// Takes `block` off the grid; it keeps its golem and place.
void golem_remove_logic_block(std::int32_t block);
/// Gives every cell to the edited golem's last placed block on it; that golem's grid side.
std::int32_t golem_rebuild_grid_owners(void);
/// Marker 30 + c is 79 where cells c and c + 6 belong to two different blocks; the others 0.
void golem_build_grid_markers(std::int32_t* markers);
/// One status per block of the list; the number of blocks.
std::int32_t golem_fill_logic_block_status(GolemLogicBlockStatus* results);

/// Rebuilds the cells, block ids, levels and edges of the golem in the party.
void field_golem_rebuild_current_grid(void);
/// The grid column the party's golem aims at for actor `actor_id`, drawn around its distance.
std::int32_t field_select_distance_bucket(std::int32_t actor_id);
/// Chooses the cell the golem acts from (100: it fails) into owner 2's local variable.
void field_golem_select_logic_cell_unchecked(std::int32_t actor_id);
/// Hands cell `cell_index`'s block id, level and edge to the scripts (129, 0, 100 when it fails).
void field_golem_publish_logic_cell_unchecked(std::int32_t cell_index);
