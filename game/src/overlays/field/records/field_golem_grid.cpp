/*
 * Keeps the shared block list and the 6 by 6 grid in the saved game in step while the workshop
 * edits one golem, the one in the slot held in the first menu local. A block's shape, rotation and
 * place are turned into up to four cells, and the fit test, placement and stamping work on those.
 * The block records hold the lasting state: the cells' `owner` bytes are list indices that can be
 * rebuilt from them. A caller asks for the fit, then whether the block can be placed, and then
 * places it, as placement tests neither.
 */
#include "overlays/field/records/field_golem_grid.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/records/field_golem_grid_private.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_bad_block = 0x138;
constexpr std::int32_t k_diag_bad_shape = 0x139;
constexpr std::int32_t k_default_grid_bound = 4;
/// From this logic layout byte on the golem's grid bound is its own; below, the whole grid.
constexpr std::uint8_t k_full_grid_layout = 96;
constexpr std::int32_t k_marker_between_blocks = 79;
constexpr std::uint16_t k_unavailable_clut = 15;

SavedGameLayout& game(void) { return g_saved_game.layout; }

/// The record index of the golem being edited, the one in the workshop slot held in the menu
/// locals; none (after the diagnostic for a bad slot or entry) otherwise.
std::int32_t edited_record(void) {
    return saved_game_golem_order(game(), g_field_runtime->locals[0], k_diag_bad_block);
}

GolemRecord* golem_at(std::int32_t record) { return record >= 0 ? &game().golem_records[record] : nullptr; }

// No golem maps to the value a free block carries in `logic_type`, so with nothing edited the free
// blocks are the ones that match.
std::uint32_t logic_type_of(std::int32_t record) {
    return record >= 0 ? static_cast<std::uint32_t>(record) : SAVED_GAME_NO_GOLEM;
}

/// Block `index` of the list in use; null (after the diagnostic) for one outside it.
LogicBlock* listed_block(std::int32_t index) {
    if (index >= 0 && index < saved_game_logic_block_count(game(), k_diag_bad_block)) return &game().logic_blocks[index];
    record_game_diagnostic(k_bad_data, k_diag_bad_block, index, 0);
    return nullptr;
}

bool on_grid(std::int32_t x, std::int32_t y) { return x >= 0 && x < GOLEM_GRID_SIDE && y >= 0 && y < GOLEM_GRID_SIDE; }

// An id past the table counts as class 0, which `class_suits` accepts even without a golem.
std::uint32_t block_class(std::uint32_t id) { return id < GOLEM_BLOCK_IDS ? g_golem_logic_block_class[id] : 0; }

bool class_suits(std::uint32_t id, const GolemRecord* golem) {
    const std::uint32_t c = block_class(id);
    return c == 0 || (golem != nullptr && c == golem->logic_layout.logic_class);
}

// The palette is the low half of the id's four-byte word. With a table of 232 bytes the last id
// that has an entry is 57, as 58 * 4 = 232; ids 58 to 63 give 0.
std::uint16_t icon_clut(std::uint32_t id) {
    // The disc's table ends before the highest ids; those have no palette of their own.
    if ((id + 1) * 4 > sizeof g_golem_logic_block_icons) return 0;
    std::uint16_t clut;
    std::memcpy(&clut, g_golem_logic_block_icons + 4 * id, sizeof clut);
    return clut;
}

}  // namespace

// The table is raw bytes read in place, 88 to a shape. Callers must handle null, because the four
// bits kept of a block's shape can still hold 11 to 15.
const GolemShape* golem_shape_in(const std::uint8_t* table, std::int32_t shape) {
    if (shape < 0 || shape >= golem_shape_count) return nullptr;
    return reinterpret_cast<const GolemShape*>(table) + shape;
}

const GolemShape* golem_shape(std::int32_t shape) { return golem_shape_in(g_golem_shape_table, shape); }

// Adds each part's offset to the block's place. `out.count` is cleared first, so a failed call
// leaves no cells to walk.
bool golem_block_cells(const std::uint8_t* shapes, const LogicBlock& block, std::int32_t rotation, std::int32_t x,
                       std::int32_t y, GolemBlockCells& out) {
    out.count = 0;
    const GolemShape* shape = golem_shape_in(shapes, static_cast<std::int32_t>(block.shape));
    if (shape == nullptr) {
        record_game_diagnostic(k_bad_data, k_diag_bad_shape, static_cast<std::int32_t>(block.shape), 0);
        return false;
    }
    // The count is table data, so it is held to the four parts that a rotation and
    // `GolemBlockCells` have room for.
    const int count = std::min<int>(shape->count, 4);
    for (int p = 0; p < count; ++p) {
        // The mask wraps the rotation: 5 picks rotation 1 and -1 picks 3.
        const GolemShapePoint& part = shape->rotations[rotation & 3].parts[p];
        out.x[p] = x + part.x;
        out.y[p] = y + part.y;
    }
    out.count = count;
    return true;
}

// New blocks go to the end of the list, so the indices the grid already stores as owners stay
// valid.
void golem_logic_block_append(std::int32_t block_id, std::int32_t level, std::int32_t shape) {
    const std::int32_t count = game().logic_block_count;
    if (count >= SAVED_GAME_LOGIC_BLOCKS) {
        record_game_diagnostic(k_bad_data, k_diag_bad_block, count, 0);
        return;
    }
    LogicBlock& block = game().logic_blocks[count];
    // The id keeps six bits, the level and shape four each; a level of 16 would be stored as 0.
    block.id = static_cast<std::uint32_t>(block_id) & 63;
    block.level = static_cast<std::uint32_t>(level) & 15;
    block.shape = static_cast<std::uint32_t>(shape) & 15;
    // Stamping skips an unplaced block, so the rotation and place left in the record do not matter
    // until placement writes them.
    block.logic_type = SAVED_GAME_NO_GOLEM;
    block.placed = 0;
    game().logic_block_count = static_cast<std::uint8_t>(count + 1);
}

std::int32_t golem_logic_block_fits_grid(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    const LogicBlock* b = listed_block(block);
    GolemBlockCells cells;
    if (b == nullptr || !golem_block_cells(g_golem_shape_table, *b, rotation, x, y, cells)) return 0;
    // Without a golem nothing with parts fits.
    const GolemRecord* golem = golem_at(edited_record());
    const std::uint8_t layout = golem != nullptr ? golem_layout_byte(golem->logic_layout) : 0;
    // The bound is the high nibble: bound 5 with class 2 makes 0x52, or 82, so the limit is 5 and
    // coordinates 0 to 4 fit. Bound 6 makes 96 or more and gets the full side.
    const std::int32_t limit = layout < k_full_grid_layout ? layout >> 4 : GOLEM_GRID_SIDE;
    for (int p = 0; p < cells.count; ++p)
        if (cells.x[p] < 0 || cells.x[p] >= limit || cells.y[p] < 0 || cells.y[p] >= limit) return 0;
    return 1;
}

// An owned cell refuses the block even if the owner is that same block, so moving a block means
// removing it first. The golem's own grid bound is left to the fit test.
std::int32_t golem_can_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    const LogicBlock* b = listed_block(block);
    GolemBlockCells cells;
    if (b == nullptr || !golem_block_cells(g_golem_shape_table, *b, rotation, x, y, cells)) return 0;
    for (int p = 0; p < cells.count; ++p) {
        // A cell off the grid is one the fit test would have refused.
        if (!on_grid(cells.x[p], cells.y[p])) return 0;
        // Cells run row by row: (2, 3) is cell 2 + 6 * 3 = 20.
        if (game().golem_grid[cells.x[p] + GOLEM_GRID_SIDE * cells.y[p]].owner != GOLEM_GRID_NONE) return 0;
    }
    return class_suits(b->id, golem_at(edited_record())) ? 1 : 0;
}

// The record takes the rotation, golem and place because `golem_rebuild_grid_owners` later
// recreates the owners from it. Cells that another block holds are taken over without a test.
void golem_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    LogicBlock* b = listed_block(block);
    if (b == nullptr) return;
    b->rotation = static_cast<std::uint32_t>(rotation) & 3;
    b->logic_type = logic_type_of(edited_record()) & 3;
    b->grid_x = x;
    b->grid_y = y;
    b->placed = 1;
    GolemBlockCells cells;
    if (!golem_block_cells(g_golem_shape_table, *b, rotation, x, y, cells)) return;
    for (int p = 0; p < cells.count; ++p)
        if (on_grid(cells.x[p], cells.y[p]))
            game().golem_grid[cells.x[p] + GOLEM_GRID_SIDE * cells.y[p]].owner = static_cast<std::uint8_t>(block);
}

// Clearing by owner needs neither shape nor place, and spares a cell that another block has since
// taken over.
void golem_remove_logic_block(std::int32_t block) {
    LogicBlock* b = listed_block(block);
    if (b == nullptr) return;
    b->placed = 0;
    for (GolemGridCell& cell : game().golem_grid)
        if (cell.owner == block) cell.owner = GOLEM_GRID_NONE;
}

// Works from the stored rotation and place and does not clear the grid first. Where two blocks
// overlap, the later one in the list wins.
void golem_stamp_blocks(const std::uint8_t* shapes, std::uint32_t logic_type, bool with_details) {
    const std::int32_t count = saved_game_logic_block_count(game(), k_diag_bad_block);
    for (std::int32_t i = 0; i < count; ++i) {
        const LogicBlock& b = game().logic_blocks[i];
        if (b.placed == 0 || b.logic_type != logic_type) continue;
        GolemBlockCells cells;
        if (!golem_block_cells(shapes, b, static_cast<std::int32_t>(b.rotation), b.grid_x, b.grid_y, cells)) continue;
        for (int p = 0; p < cells.count; ++p) {
            if (!on_grid(cells.x[p], cells.y[p])) continue;
            GolemGridCell& cell = game().golem_grid[cells.x[p] + GOLEM_GRID_SIDE * cells.y[p]];
            cell.owner = static_cast<std::uint8_t>(i);
            if (!with_details) continue;
            cell.block_id = static_cast<std::uint8_t>(b.id);
            cell.detail = static_cast<std::uint8_t>(b.level);
        }
    }
}

// `cell` must be below 30, since the cell one row down is read too. An empty cell on either side
// makes no boundary.
bool golem_cells_split(std::int32_t cell) {
    const std::uint8_t above = game().golem_grid[cell].owner;
    const std::uint8_t below = game().golem_grid[cell + GOLEM_GRID_SIDE].owner;
    return above != GOLEM_GRID_NONE && below != GOLEM_GRID_NONE && above != below;
}

// The owners are cleared before the golem is looked up, so without one the grid ends up empty and
// the side is given as 4.
std::int32_t golem_rebuild_grid_owners(void) {
    for (GolemGridCell& cell : game().golem_grid) cell.owner = GOLEM_GRID_NONE;
    const std::int32_t record = edited_record();
    if (record < 0) return k_default_grid_bound;
    golem_stamp_blocks(g_golem_shape_table, logic_type_of(record), false);
    return golem_at(record)->logic_layout.grid_bound;
}

// `markers` needs room for 60 words: c runs from 0 to 29 and lands on 30 to 59. The owners must be
// up to date before this is called.
void golem_build_grid_markers(std::int32_t* markers) {
    std::fill(markers, markers + golem_grid_marker_words, 0);
    for (std::int32_t c = 0; c < GOLEM_GRID_CELLS - GOLEM_GRID_SIDE; ++c)
        if (golem_cells_split(c)) markers[30 + c] = k_marker_between_blocks;
}

// `results` needs room for one entry per listed block.
std::int32_t golem_fill_logic_block_status(GolemLogicBlockStatus* results) {
    const std::int32_t count = saved_game_logic_block_count(game(), k_diag_bad_block);
    const std::int32_t record = edited_record();
    const GolemRecord* golem = golem_at(record);
    const std::uint32_t logic_type = logic_type_of(record);
    for (std::int32_t i = 0; i < count; ++i) {
        const LogicBlock& b = game().logic_blocks[i];
        // A block is on offer when it is free or already this golem's, even if it lies on the
        // grid. Removal keeps the golem in the record, so a removed block still counts as taken
        // for the others.
        const bool ours = b.logic_type == SAVED_GAME_NO_GOLEM || b.logic_type == logic_type;
        if (ours && class_suits(b.id, golem))
            results[i] = GolemLogicBlockStatus{0, icon_clut(b.id)};
        else
            results[i] = GolemLogicBlockStatus{1, k_unavailable_clut};
    }
    return count;
}
