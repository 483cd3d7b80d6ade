// The logic-block list and grids on a fixture shape table: fit, placement, removal, owners,
// markers, the availability list, the party golem's grid, and the battle's cell choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "field_golem_party_fixture.h"
#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

// These numbers are also the places in the fixture's shape table, so a block's `shape` field reads
// back as one of them. `k_empty` has no parts.
enum Shape { k_empty, k_dot, k_bar, k_square };
constexpr int k_class_a = 1;
constexpr int k_class_b = 2;

// Sets up golem 1 with class A and a grid bound of 6. Block id 10 belongs to its class and id 11
// to a foreign one; the tests use id 1 as a class-0 block, which golem 1 may take as well.
class FieldGolemGridTest : public FieldGolemPartyTest {
protected:
    void SetUp() override {
        FieldGolemPartyTest::SetUp();
        set_shape(k_empty, shape_of({}));
        set_shape(k_dot, shape_of({{0, 0}}));
        set_shape(k_bar, shape_of({{0, 0}, {1, 0}}));
        set_shape(k_square, shape_of({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
        set_golem(1, k_class_a, 6, 0);
        g_golem_logic_block_class[10] = k_class_a;
        g_golem_logic_block_class[11] = k_class_b;
        std::uint16_t clut = 0x7C81;
        // An icon entry is four bytes long and starts with its palette word, so this gives id 10 a
        // palette that the status tests can recognise.
        std::memcpy(g_golem_logic_block_icons + 4 * 10, &clut, 2);
    }
    /// Places block `b` after asking the workshop's two questions; whether both allowed it.
    static bool try_place(int b, int rotation, int x, int y) {
        if (golem_logic_block_fits_grid(b, rotation, x, y) == 0 || golem_can_place_logic_block(b, rotation, x, y) == 0)
            return false;
        golem_place_logic_block(b, rotation, x, y);
        return true;
    }
};

TEST_F(FieldGolemGridTest, AppendKeepsTheOldPositionBitsAndMakesAFreeBlock) {
    // The list is empty, so the append below takes slot 0 and meets these old values. Position and
    // rotation survive it, but `placed` must fall back to 0.
    game().logic_blocks[0].grid_x = -3;
    game().logic_blocks[0].rotation = 2;
    game().logic_blocks[0].placed = 1;
    const int b = add_block(63, k_square, 15);
    const LogicBlock& block = game().logic_blocks[b];
    EXPECT_EQ(block.id, 63u);
    EXPECT_EQ(block.level, 15u);
    EXPECT_EQ(block.shape, static_cast<std::uint32_t>(k_square));
    // `logic_type` names the golem that holds the block; 3 stands for a free one.
    EXPECT_EQ(block.logic_type, 3u);
    EXPECT_EQ(block.placed, 0u);
    EXPECT_EQ(block.grid_x, -3);
    EXPECT_EQ(block.rotation, 2u);
    // A full list is not written past.
    game().logic_block_count = 40;
    golem_logic_block_append(1, 1, 1);
    EXPECT_EQ(game().logic_block_count, 40);
    EXPECT_EQ(diagnostic()[0], 0x8001);
}

// A bar covers its cell and the one to the right, or the one below after one turn: at (4, 5) it
// ends in column 5, at (5, 5) it would need column or row 6. A square at (2, 2) reaches the dot at
// (3, 3), while one at (1, 1) ends at (2, 2). With bound 4, column 4 fails only the first
// question, since the second does not look at the bound.
TEST_F(FieldGolemGridTest, PlacementCases) {
    struct Case {
        const char* what;
        int bound;
        int existing_x, existing_y;  ///< a dot of the same golem already there, -1 none
        int id, shape, rotation, x, y;
        bool fits, can_place;
    };
    const Case cases[] = {
        {"a class-0 bar inside", 6, -1, -1, 1, k_bar, 0, 4, 5, true, true},
        {"a bar past the right edge", 6, -1, -1, 1, k_bar, 0, 5, 5, false, false},
        {"a turned bar past the bottom", 6, -1, -1, 1, k_bar, 1, 5, 5, false, false},
        {"a bar left of the grid", 6, -1, -1, 1, k_bar, 0, -1, 0, false, false},
        {"grid bound 4 stops at column 4", 4, -1, -1, 1, k_dot, 0, 4, 0, false, true},
        {"grid bound 4 takes column 3", 4, -1, -1, 1, k_dot, 0, 3, 3, true, true},
        {"over a placed block", 6, 3, 3, 1, k_square, 0, 2, 2, true, false},
        {"next to a placed block", 6, 3, 3, 1, k_square, 0, 1, 1, true, true},
        {"the golem's own class", 6, -1, -1, 10, k_dot, 0, 0, 0, true, true},
        {"a foreign class", 6, -1, -1, 11, k_dot, 0, 0, 0, true, false},
        {"a part-less shape anywhere", 6, -1, -1, 1, k_empty, 0, 14, -9, true, true},
    };
    for (const Case& c : cases) {
        game().logic_block_count = 0;
        // Emptying the list does not free the cells, so the owners are cleared too; otherwise the
        // dot of an earlier row would block a later one.
        for (GolemGridCell& cell : game().golem_grid) cell.owner = GOLEM_GRID_NONE;
        game().golem_records[1].logic_layout.grid_bound = static_cast<std::uint8_t>(c.bound);
        if (c.existing_x >= 0) {
            const int dot = add_block(1, k_dot);
            golem_place_logic_block(dot, 0, c.existing_x, c.existing_y);
        }
        const int b = add_block(c.id, c.shape);
        EXPECT_EQ(golem_logic_block_fits_grid(b, c.rotation, c.x, c.y), c.fits ? 1 : 0) << c.what;
        EXPECT_EQ(golem_can_place_logic_block(b, c.rotation, c.x, c.y), c.can_place ? 1 : 0) << c.what;
    }
}

// The bound is the upper four bits of the layout byte, so bound 7 makes the byte at least 7 x 16 =
// 112. Column 6 is still refused, although it lies below 7.
TEST_F(FieldGolemGridTest, AWideLayoutByteUsesTheWholeGrid) {
    // A golem whose layout byte reaches 96 has the whole 6 by 6 grid whatever its bound says.
    game().golem_records[1].logic_layout.grid_bound = 7;
    const int b = add_block(1, k_dot);
    EXPECT_EQ(golem_logic_block_fits_grid(b, 0, 5, 5), 1);
    EXPECT_EQ(golem_logic_block_fits_grid(b, 0, 6, 0), 0);
}

// With no parts there is no cell to claim, yet the record still takes the golem, the rotation and
// the position. `placed` can therefore be 1 while no cell names the block.
TEST_F(FieldGolemGridTest, APartLessShapeIsMarkedPlacedWithoutTouchingACell) {
    const int b = add_block(1, k_empty);
    ASSERT_TRUE(try_place(b, 3, 2, 4));
    const LogicBlock& block = game().logic_blocks[b];
    EXPECT_EQ(block.placed, 1u);
    EXPECT_EQ(block.logic_type, 1u);
    EXPECT_EQ(block.rotation, 3u);
    EXPECT_EQ(block.grid_x, 2);
    EXPECT_EQ(block.grid_y, 4);
    for (const GolemGridCell& cell : game().golem_grid) EXPECT_EQ(cell.owner, GOLEM_GRID_NONE);
}

// The square at (2, 3) reaches (3, 4). Removal frees its cells and clears `placed`, but golem and
// position stay in the record, so only `placed` tells whether a block lies on the grid. Since it
// still belongs to golem 1, the status list goes on offering it to that golem.
TEST_F(FieldGolemGridTest, RemovingKeepsTheBlocksGolemAndPlaceAndItStaysAvailable) {
    const int keep = add_block(1, k_dot);
    const int b = add_block(10, k_square);
    ASSERT_TRUE(try_place(keep, 0, 0, 0));
    ASSERT_TRUE(try_place(b, 0, 2, 3));
    EXPECT_EQ(owner(3, 4), b);
    golem_remove_logic_block(b);
    const LogicBlock& block = game().logic_blocks[b];
    EXPECT_EQ(block.placed, 0u);
    EXPECT_EQ(block.logic_type, 1u);
    EXPECT_EQ(block.grid_x, 2);
    EXPECT_EQ(block.grid_y, 3);
    EXPECT_EQ(owner(2, 3), GOLEM_GRID_NONE);
    EXPECT_EQ(owner(3, 4), GOLEM_GRID_NONE);
    EXPECT_EQ(owner(0, 0), keep) << "other blocks keep their cells";
    GolemLogicBlockStatus status[40]{};
    ASSERT_EQ(golem_fill_logic_block_status(status), 2);
    EXPECT_EQ(status[b].is_unavailable, 0);
    EXPECT_EQ(status[b].clut, 0x7C81);
}

TEST_F(FieldGolemGridTest, TheOwnerRebuildGivesASharedCellToTheLaterBlockOfThisGolemOnly) {
    const int first = add_block(1, k_square);
    const int second = add_block(1, k_bar);
    const int other_golem = add_block(1, k_dot);
    const int unplaced = add_block(1, k_dot);
    // The records are written directly because the overlap at (1, 1) could not come from the
    // placement questions. The fields are golem, id, level, shape, placed, rotation, x and y, then
    // one left at 0.
    LogicBlock* blocks = game().logic_blocks;
    blocks[first] = LogicBlock{1, 1, 0, k_square, 1, 0, 0, 0, 0};
    blocks[second] = LogicBlock{1, 1, 0, k_bar, 1, 0, 1, 1, 0};
    blocks[other_golem] = LogicBlock{2, 1, 0, k_dot, 1, 0, 4, 4, 0};
    blocks[unplaced] = LogicBlock{1, 1, 0, k_dot, 0, 0, 5, 5, 0};
    // A block saved off the grid covers nothing there.
    const int off_grid = add_block(1, k_bar);
    // The bar's second part falls on (6, 0). Taken unchecked as x + 6y, that is index 6, the cell
    // (0, 1), so the check below that `first` still owns (0, 1) also proves that the part was
    // dropped.
    blocks[off_grid] = LogicBlock{1, 1, 0, k_bar, 1, 0, 5, 0, 0};
    // Cell 20 is (2, 3), which no block covers: the rebuild has to clear an old owner, not just
    // write new ones.
    game().golem_grid[20].owner = 7;
    EXPECT_EQ(golem_rebuild_grid_owners(), 6);
    EXPECT_EQ(owner(0, 0), first);
    EXPECT_EQ(owner(1, 0), first);
    EXPECT_EQ(owner(0, 1), first);
    EXPECT_EQ(owner(1, 1), second) << "the later entry wins the cell both cover";
    EXPECT_EQ(owner(2, 1), second);
    EXPECT_EQ(owner(2, 0), GOLEM_GRID_NONE);
    EXPECT_EQ(owner(4, 4), GOLEM_GRID_NONE) << "another golem's block";
    EXPECT_EQ(owner(5, 5), GOLEM_GRID_NONE) << "a block taken off";
    EXPECT_EQ(owner(5, 0), off_grid) << "the part on the grid";
    EXPECT_EQ(game().golem_grid[20].owner, GOLEM_GRID_NONE);
}

// The upper bar covers (0, 2) and (1, 2), the lower one (1, 3) and (2, 3), so they meet only in
// column 1. The upper cell there is 1 + 6 x 2 = 13 and its marker 30 + 13 = 43. Five rows have a
// row beneath them, which gives upper cells 0 to 29 and markers 30 to 59.
TEST_F(FieldGolemGridTest, MarkersLieOnlyAtThirtyPlusTheUpperCell) {
    const int top = add_block(1, k_bar);
    const int bottom = add_block(1, k_bar);
    ASSERT_TRUE(try_place(top, 0, 0, 2));
    ASSERT_TRUE(try_place(bottom, 0, 1, 3));
    std::int32_t markers[60];
    // No marker has the value -5, so the check over all 60 entries also shows that the unused ones
    // are written as 0.
    std::fill(std::begin(markers), std::end(markers), -5);
    golem_build_grid_markers(markers);
    for (int m = 0; m < 60; ++m) {
        // Cell (1, 2) = 13 sits over (1, 3), a different block; (0, 2) over nothing; (2, 3) under nothing.
        EXPECT_EQ(markers[m], m == 30 + 13 ? 79 : 0) << "marker " << m;
    }
}

TEST_F(FieldGolemGridTest, TheStatusListShowsWhatThisGolemMayTake) {
    const int free_block = add_block(1, k_dot);
    const int own_class = add_block(10, k_dot);
    const int foreign_class = add_block(11, k_dot);
    const int other_golem = add_block(10, k_dot);
    // This block has the right class but is held by golem 2, which alone makes it unavailable to
    // golem 1.
    game().logic_blocks[other_golem].logic_type = 2;
    const int past_icons = add_block(63, k_dot);
    GolemLogicBlockStatus status[40];
    // The fill of 7 is neither answer of the availability flag, so entry 5 shows whether the
    // function wrote past the five blocks.
    std::fill(std::begin(status), std::end(status), GolemLogicBlockStatus{7, 7});
    ASSERT_EQ(golem_fill_logic_block_status(status), 5);
    EXPECT_EQ(status[free_block].is_unavailable, 0);
    EXPECT_EQ(status[own_class].clut, 0x7C81);
    EXPECT_EQ(status[foreign_class].is_unavailable, 1);
    EXPECT_EQ(status[foreign_class].clut, 15);
    EXPECT_EQ(status[other_golem].is_unavailable, 1);
    EXPECT_EQ(status[past_icons].is_unavailable, 0);
    EXPECT_EQ(status[past_icons].clut, 0) << "ids past the icon table have no palette";
    EXPECT_EQ(status[5].is_unavailable, 7) << "nothing past the list";

    game().logic_block_count = 0;
    EXPECT_EQ(golem_fill_logic_block_status(status), 0);
}

// Counts and indices from a save are limited before use: the function reads 40 entries for a count
// of 200, and a block index outside the list gets the answer 0 or changes nothing.
TEST_F(FieldGolemGridTest, ImportedSavesAreCheckedBeforeTheyIndex) {
    // A list count past 40 reads 40; a bad workshop slot edits no golem; a bad block index does nothing.
    game().logic_block_count = 200;
    GolemLogicBlockStatus status[40];
    EXPECT_EQ(golem_fill_logic_block_status(status), 40);
    EXPECT_EQ(diagnostic()[0], 0x8001);

    game().logic_block_count = 1;
    game().logic_blocks[0] = LogicBlock{3, 1, 0, 14, 0, 0, 0, 0, 0};  // shape 14 is past the table
    EXPECT_EQ(golem_logic_block_fits_grid(0, 0, 0, 0), 0);
    // Placing is tried without asking first, so the function itself must refuse the shape; the
    // loop checks that no cell was claimed.
    golem_place_logic_block(0, 0, 0, 0);
    for (const GolemGridCell& cell : game().golem_grid) EXPECT_EQ(cell.owner, GOLEM_GRID_NONE);
    EXPECT_EQ(golem_logic_block_fits_grid(5, 0, 0, 0), 0);
    golem_remove_logic_block(-1);

    // Local 0 is the workshop's slot, and the slot's entry in `golem_order` names the golem. Here
    // the slot is out of range, further down the slot is good but the entry is not. Both give the
    // bound 4 instead of golem 1's 6.
    g_field_runtime->locals[0] = 9;
    EXPECT_EQ(golem_rebuild_grid_owners(), 4);
    game().golem_order[0] = 200;
    g_field_runtime->locals[0] = 0;
    EXPECT_EQ(golem_rebuild_grid_owners(), 4);
    EXPECT_EQ(diagnostic()[0], 0x8001);
}

// Cells count x + 6y: the bar covers 0 and 1, the dot at (1, 1) is cell 7, and the block at (3, 3)
// is 21. That last one belongs to golem 2, so golem 1's grid leaves it out. `detail` carries the
// level.
TEST_F(FieldGolemGridTest, ThePartyGolemsGridCarriesIdsLevelsAndEdges) {
    const int top = add_block(12, k_bar, 5);
    const int bottom = add_block(13, k_dot, 9);
    const int workshop_only = add_block(14, k_dot, 1);
    LogicBlock* blocks = game().logic_blocks;
    blocks[top] = LogicBlock{1, 12, 5, k_bar, 1, 0, 0, 0, 0};
    blocks[bottom] = LogicBlock{1, 13, 9, k_dot, 1, 0, 1, 1, 0};
    blocks[workshop_only] = LogicBlock{2, 14, 1, k_dot, 1, 0, 3, 3, 0};
    // An old id in a cell that no block covers, to show that the rebuild clears before it fills.
    game().golem_grid[30].block_id = 44;
    game().joined_golem = 1;
    field_golem_rebuild_current_grid();
    const GolemGridCell* grid = game().golem_grid;
    EXPECT_EQ(grid[0].block_id, 12);
    EXPECT_EQ(grid[1].detail, 5);
    EXPECT_EQ(grid[7].block_id, 13);
    EXPECT_EQ(grid[7].detail, 9);
    EXPECT_EQ(grid[21].block_id, 0);
    EXPECT_EQ(grid[30].block_id, 0);
    // An upper cell's `edge` names the cell below it when a different block lies there: 1 + 6 = 7.
    // Cell 0 has nothing beneath it, and the lower cell 7 gets no edge of its own.
    EXPECT_EQ(grid[1].edge, 7);
    EXPECT_EQ(grid[0].edge, GOLEM_GRID_NONE);
    EXPECT_EQ(grid[7].edge, GOLEM_GRID_NONE);

    // Without a golem in the party only the ids and levels are cleared.
    game().joined_golem = 3;
    field_golem_rebuild_current_grid();
    EXPECT_EQ(grid[0].block_id, 0);
    EXPECT_EQ(grid[0].owner, top);
    EXPECT_EQ(grid[1].edge, 7);
}

// Each weight is a third of the one before, rounded down. The running sums are 1024, 1365, 1478
// and 1515, and the first sum greater than the draw gives the column: 1364 is still column 1, 1365
// already column 2.
TEST_F(FieldGolemGridTest, AtItsOwnXTheGolemsFourColumnsWeigh1024_341_113_37) {
    golem_party::world().actor_x = {{2, 5000}, {7, 5000}};
    struct Case {
        std::int32_t draw;  ///< total 1515 times the random number / 32767
        std::int32_t column;
    };
    const Case cases[] = {{0, 0}, {1023, 0}, {1024, 1}, {1364, 1}, {1365, 2}, {1477, 2}, {1478, 3}, {1514, 3}};
    for (const Case& c : cases) {
        std::int32_t r = 0;
        while (1515 * r / 32767 < c.draw) ++r;
        next_random(r);
        EXPECT_EQ(field_select_distance_bucket(7), c.column) << "draw " << c.draw;
    }
    // The highest number exceeds no running sum: the golem's own column.
    next_random(32767);
    EXPECT_EQ(field_select_distance_bucket(7), 0);
}

// The weight depends on the number of columns from the centre: 1024, 341, 113, 37, 12, 4. With
// centre 4 of six columns that makes 12, 37, 113, 341, 1024 and 341, whose running sums are the
// ones given below.
TEST_F(FieldGolemGridTest, TheDistancePicksTheCentreColumnAndAWideGolemHasMoreColumns) {
    game().joined_golem = 1;
    game().golem_records[1].logic_layout.grid_bound = 6;
    // 150 steps of 256 units over 6 columns of 25: 100 steps is column 4.
    golem_party::world().actor_x = {{2, 0}, {7, -100 * 256}};
    // Column 4 of six: running weights 12, 49, 162, 503, 1527, 1868.
    next_random(0);
    EXPECT_EQ(field_select_distance_bucket(7), 0);
    // This number scales to 999, between 503 and 1527, and so picks column 4.
    next_random(32767 * 1000 / 1868);
    EXPECT_EQ(field_select_distance_bucket(7), 4);
    // Far beyond the last step the golem's column is the last: running weights 4, 16, 53, 166, 507, 1531.
    golem_party::world().actor_x[7] = 1 << 30;
    // Rounding makes this a draw of 505, below 507 and so column 4. The 508 further down becomes
    // 507, which is no longer below that sum and gives column 5.
    next_random(32767 * 506 / 1531);
    EXPECT_EQ(field_select_distance_bucket(7), 4);
    next_random(32767 * 508 / 1531);
    EXPECT_EQ(field_select_distance_bucket(7), 5);
}

// Adds a battle in which character 2 carries the golem's instrument and object 7 is the one whose
// distance counts. The layout byte, the failure rate, the gauge and both positions decide the
// cell, and each test changes only some of them.
class FieldGolemBattleTest : public FieldGolemGridTest {
protected:
    void SetUp() override {
        FieldGolemGridTest::SetUp();
        FieldItemDerived& source = game().characters[2].instruments[0].derived;
        source.bytes[0] = 0x61;  // class 1, grid bound 6
        source.bytes[2] = 0;     // failure rate
        g_field_battle = &g_field_battle_context;
        FieldStatusRecord& record = g_field_battle_context.records[2];
        record.meta = 2 | FIELD_STATUS_ACTIVE;
        record.state = &g_field_object_states[2];
        golem_party::world().actor_x = {{2, 0}, {7, 0}};
        for (int c = 0; c < GOLEM_GRID_CELLS; ++c) {
            // An id one above the cell's number lets a published id tell which cell it came from:
            // cell 8 holds id 9.
            game().golem_grid[c].block_id = static_cast<std::uint8_t>(c + 1);
            game().golem_grid[c].detail = 3;
            game().golem_grid[c].edge = GOLEM_GRID_NONE;
        }
    }
    static std::int32_t cell(void) { return var(2, 0xD028); }
    // The three values handed to the script: block id, level, and the edge. When no block is
    // handed out they are 129 and 0, with 99 for no cell or 100 for a failed roll in the third
    // place.
    static std::vector<std::int32_t> published(void) { return {var(2, 0xD030), var(2, 0xD038), var(2, 0xD040)}; }
};

TEST_F(FieldGolemBattleTest, TheRowComesFromTheGaugeAndTheColumnFromTheDistance) {
    // The gauge picks the row as a share of the bound: 6 x 128 / 256 = 3. At distance 0 a draw of
    // 0 gives column 0, hence cell 18.
    g_field_object_states[2].technique_gauge = 128;
    next_random(0, 1);  // after the failure roll, the column's draw
    field_golem_select_logic_cell(7);
    EXPECT_EQ(cell(), 0 + 6 * 3);
    golem_party::world().actor_x[7] = 1 << 30;
    // Far away the golem stands in the last of four columns, and 32766 scales to draw 1514 of
    // 1515, which is column 3: cell 3 + 18 = 21.
    next_random(32766, 1);
    field_golem_select_logic_cell(7);
    EXPECT_EQ(cell(), 3 + 6 * 3);
    // A full gauge or a layout byte outside 64..111 names no cell.
    g_field_object_states[2].technique_gauge = 256;
    field_golem_select_logic_cell(7);
    EXPECT_EQ(cell(), 99);
    g_field_object_states[2].technique_gauge = 0;
    game().characters[2].instruments[0].derived.bytes[0] = 0x71;
    field_golem_select_logic_cell(7);
    EXPECT_EQ(cell(), 99);
    g_field_battle = nullptr;
    // The layout byte is made valid again and the gauge is already back at 0, so the absent battle
    // context is the only reason left for 99.
    game().characters[2].instruments[0].derived.bytes[0] = 0x61;
    field_golem_select_logic_cell(7);
    EXPECT_EQ(cell(), 99);
}

// 0x31 is 49, below the 64 that the checked selection asks for. This entry point reports it, with
// the bound 3 as the second value, and then still picks a cell. Rows stay six cells wide whatever
// the bound, so row 2 starts at cell 12.
TEST_F(FieldGolemBattleTest, ASmallLayoutIsReportedAndTheSelectionGoesOn) {
    game().characters[2].instruments[0].derived.bytes[0] = 0x31;
    g_field_object_states[2].technique_gauge = 255;
    next_random(0, 1);
    field_golem_select_logic_cell_unchecked(7);
    EXPECT_EQ(diagnostic()[0], 116);
    EXPECT_EQ(diagnostic()[1], 3);
    // Bound 3: the column is 0, the row 3 x 255 / 256 = 2.
    EXPECT_EQ(cell(), 12);
}

TEST_F(FieldGolemBattleTest, AFailureRateOf100FailsEverySelectAndPublish) {
    game().characters[2].instruments[0].derived.bytes[2] = 100;
    // No random number is fixed here, so the result must hold for whatever is drawn. The published
    // cells 0 to 19 all hold blocks, and still none is handed out.
    for (int i = 0; i < 20; ++i) {
        field_golem_select_logic_cell(7);
        EXPECT_EQ(cell(), 100);
        field_golem_publish_logic_cell(i);
        EXPECT_EQ(published(), (std::vector<std::int32_t>{129, 0, 100}));
    }
}

TEST_F(FieldGolemBattleTest, PublishHandsTheCellsBlockOrNothingPastTheGrid) {
    // 14 is 8 + 6, the cell under cell 8, as the rebuild would store it.
    game().golem_grid[8].edge = 14;
    field_golem_publish_logic_cell(8);
    EXPECT_EQ(published(), (std::vector<std::int32_t>{9, 3, 14}));
    // The grid has 36 cells, so 36 is the first number past it and -1 the nearest one before it.
    field_golem_publish_logic_cell(36);
    EXPECT_EQ(published(), (std::vector<std::int32_t>{129, 0, 99}));
    field_golem_publish_logic_cell(-1);
    EXPECT_EQ(published(), (std::vector<std::int32_t>{129, 0, 99}));
    // A failure rate of 30 fails the numbers below 30% of the range.
    game().characters[2].instruments[0].derived.bytes[2] = 30;
    // 32768 x 30 / 100 is 9830 in whole numbers. 9829 is just under 30% and fails, 9831 just over
    // it and passes.
    next_random(32768 * 30 / 100 - 1);
    field_golem_publish_logic_cell(8);
    EXPECT_EQ(published()[2], 100);
    next_random(32768 * 30 / 100 + 1);
    field_golem_publish_logic_cell(8);
    EXPECT_EQ(published(), (std::vector<std::int32_t>{9, 3, 14}));
}

}  // namespace
