#pragma once
// What the workshop's grid and the party golem's grid share: a block's cells from a shape table,
// stamping the placed blocks of one golem and the test for a boundary between two cells.
#include <cstdint>

#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/saved_game_records.h"

/// The cells a block covers, in grid coordinates (possibly off the grid).
struct GolemBlockCells {
    int count = 0;
    std::int32_t x[4]{};
    std::int32_t y[4]{};
};

/// Shape `shape` of a table of 11 shapes; null outside it.
const GolemShape* golem_shape_in(const std::uint8_t* table, std::int32_t shape);
/// The cells of `block` turned `rotation` with its origin at (x, y); false (after the diagnostic)
/// for a shape outside the table.
bool golem_block_cells(const std::uint8_t* shapes, const LogicBlock& block, std::int32_t rotation, std::int32_t x,
                       std::int32_t y, GolemBlockCells& out);
/// Gives each on-grid cell of every placed block of golem `logic_type` to that block, in list
/// order; with `with_details` also the block's id and level.
void golem_stamp_blocks(const std::uint8_t* shapes, std::uint32_t logic_type, bool with_details);
/// Cells `cell` and `cell` + 6 both belong to blocks, and to different ones.
bool golem_cells_split(std::int32_t cell);
