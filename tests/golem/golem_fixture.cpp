/*
 * Backs the golem workshop tests with a GOLEM image built in memory and fake block rules that
 * answer from one shared Rules object. Tests change that object and the saved game's logic blocks,
 * and the golem_ functions at the end read them when the workshop calls. SetUp resets the rules
 * before it loads the image, so shapes and blocks are put after it and before open.
 */
#include "golem/golem_fixture.h"

#include <cstring>

#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/golem/golem_globals.h"

namespace golem_test {

Rules& rules(void) {
    static Rules r;
    return r;
}

namespace {

// Parts are offsets from (x, y): on side 5 a part at (2, 0) fits at x 2, cell 4, but not at x 3,
// cell 5. The mask wraps the turn, so 4 reads turn 0. Overlap with other blocks is not checked,
// and a shape outside the table fits nowhere.
bool inside(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    const GolemShape* shape = golem_shape(static_cast<std::int32_t>(g_saved_game_ctx->logic_blocks[block].shape));
    if (shape == nullptr) return false;
    for (int p = 0; p < shape->count; ++p) {
        const GolemShapePoint& part = shape->rotations[rotation & 3].parts[p];
        const int cx = x + part.x, cy = y + part.y;
        if (cx < 0 || cy < 0 || cx >= rules().side || cy >= rules().side) return false;
    }
    return true;
}

}  // namespace

void GolemTest::SetUp() {
    MenuScreenTest::SetUp();
    rules() = Rules{};
    load_golem();
}

void GolemTest::load_golem(std::uint32_t id_word) {
    golem_ = TestUnitImage(sov_unit_golem);
    std::memcpy(golem_.bytes.data(), &id_word, 4);
    // A TIM of 8 x 2 halfwords, no palette.
    const std::uint32_t head[5] = {0x10, 0x2, 12 + 32, 0, 8 | (2u << 16)};
    for (int i = 0; i < 5; ++i) golem_.put32("g_golem_ui_image", 4 * i, head[i]);
    // The five header words fill bytes 0 to 19, so the pixels start at 20.
    golem_.put16("g_golem_ui_image", 20, 0xABCD);
    sov_unit_load(&sov_unit_golem, golem_.bytes.data(), golem_.bytes.data());
}

void GolemTest::put_block(int i, int shape, int id, int logic_type, int clut) {
    LogicBlock& b = g_saved_game_ctx->logic_blocks[i];
    b = LogicBlock{};
    b.shape = static_cast<std::uint32_t>(shape);
    b.id = static_cast<std::uint32_t>(id);
    b.logic_type = static_cast<std::uint32_t>(logic_type);
    // The count only grows: putting block 4 alone makes it 5, so rows 0 to 3 count too.
    rules().blocks = std::max(rules().blocks, i + 1);
    g_golem_block_status[i] = GolemLogicBlockStatus{0, static_cast<std::uint16_t>(clut)};
}

void GolemTest::open(std::int32_t restore) {
    // The status the fake fills is the one the test put.
    GolemLogicBlockStatus keep[golem_block_capacity];
    std::memcpy(keep, g_golem_block_status, sizeof keep);
    golem_initialize_state(nullptr, restore);
    std::memcpy(g_golem_block_status, keep, sizeof keep);
}

void press(std::uint32_t word) {
    g_pad_input = word;
    golem_handle_input();
}

}  // namespace golem_test

// The field's block rules, faked over the fixture.
const GolemShape* golem_shape(std::int32_t shape) {
    using golem_test::rules;
    return shape >= 0 && shape < rules().shape_count ? &rules().shapes[shape] : nullptr;
}
std::int32_t golem_rebuild_grid_owners(void) { return golem_test::rules().side; }
std::int32_t golem_fill_logic_block_status(GolemLogicBlockStatus*) { return golem_test::rules().blocks; }
std::int32_t golem_logic_block_fits_grid(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    return golem_test::inside(block, rotation, x, y) ? 1 : 0;
}
std::int32_t golem_can_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    // A refusal matches the block's place, not the cells it covers: with (2, 2) refused, a block
    // at (1, 2) may still cover that cell.
    return golem_test::inside(block, rotation, x, y) && golem_test::rules().refused.count({x, y}) == 0 ? 1 : 0;
}
void golem_place_logic_block(std::int32_t block, std::int32_t rotation, std::int32_t x, std::int32_t y) {
    LogicBlock& b = g_saved_game_ctx->logic_blocks[block];
    b.placed = 1;
    b.rotation = static_cast<std::uint32_t>(rotation);
    b.grid_x = x;
    b.grid_y = y;
    // Placing gives the block to the golem being edited; removing clears only the placed flag and
    // leaves this owner.
    b.logic_type = static_cast<std::uint32_t>(g_golem_active_logic_type);
}
void golem_remove_logic_block(std::int32_t block) { g_saved_game_ctx->logic_blocks[block].placed = 0; }
void golem_build_grid_markers(std::int32_t* markers) {
    std::memcpy(markers, golem_test::rules().markers, sizeof golem_test::rules().markers);
}
