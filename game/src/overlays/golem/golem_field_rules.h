#pragma once
// The field's golem logic-block rules that the workshop asks: grid owners, block status, fit and
// placement, and the grid's marker words.
#include <cstdint>

struct GolemLogicBlockStatus;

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
constexpr int golem_shape_count = 11;
constexpr int golem_grid_marker_words = 60;

/// Shape `shape` of the field's shape table; nullptr for one outside the table.
const GolemShape* golem_shape(std::int32_t shape);

/// Rebuilds which golem owns which cells of the edited grid; the grid's side (4, 5 or 6).
std::int32_t golem_rebuild_grid_owners(void);
/// Fills one status per logic block; the number of blocks.
std::int32_t golem_fill_logic_block_status(GolemLogicBlockStatus* status);
/// Whether `block` turned `rotation` lies inside the grid at (x, y).
std::int32_t golem_logic_block_fits_grid(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y);
/// Whether `block` may be placed there (inside and overlapping nothing).
std::int32_t golem_can_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y);
void golem_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y);
/// Takes `block` off the grid.
void golem_remove_logic_block(std::int32_t block);
/// The 60 marker words between the grid's cells.
void golem_build_grid_markers(std::int32_t* markers);
