/*
 * Checks raw saved-game fields before other code uses them as indices, counts or levels. Bad
 * indices and cells become `SAVED_GAME_NONE`, while counts and levels too large are cut to their
 * maximum. The stored value is never corrected, so each further reading of a bad field records the
 * diagnostic again.
 */
#include "overlays/field/records/saved_game.h"

#include "common/script_shared_globals.h"
#include "core/game_diagnostic.h"
#include "main/main_globals.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr int k_map_cells = 6;

std::int32_t bad(std::int32_t code, std::int32_t value, std::int32_t index) {
    record_game_diagnostic(k_bad_data, code, value, index);
    return SAVED_GAME_NONE;
}

// Only 3 is a quiet "none"; a stored -1 gives the same result but records the diagnostic.
std::int32_t golem_index(std::int32_t value, std::int32_t code, std::int32_t index) {
    if (value >= 0 && value < SAVED_GAME_GOLEMS) return value;
    if (value == SAVED_GAME_NO_GOLEM) return SAVED_GAME_NONE;
    return bad(code, value, index);
}

}  // namespace

void field_bind_saved_game_context(void) { g_saved_game_ctx = &g_saved_game.layout; }

std::int32_t saved_game_joined_golem(const SavedGameLayout& game, std::int32_t code) {
    return golem_index(game.joined_golem, code, 0);
}

std::int32_t saved_game_golem_order(const SavedGameLayout& game, std::int32_t slot, std::int32_t code) {
    // The slot is checked before it indexes `golem_order`.
    if (slot < 0 || slot >= SAVED_GAME_GOLEMS) return bad(code, slot, slot);
    return golem_index(game.golem_order[slot], code, slot);
}

// Pets have no stored "none" value, so 5 or -1 is reported as bad data.
std::int32_t saved_game_joined_pet(const SavedGameLayout& game, std::int32_t code) {
    if (game.joined_pet >= 0 && game.joined_pet < SAVED_GAME_PETS) return game.joined_pet;
    return bad(code, game.joined_pet, 0);
}

std::int32_t saved_game_land_cell(const FieldLandRecord& land, std::int32_t code) {
    // This test must come first, since 0xFF would fail the grid check below and be reported. 0x35
    // passes as x 5, z 3; 0x60 fails with z 6.
    if (land.cell == FIELD_LAND_CELL_NONE) return SAVED_GAME_NONE;
    if ((land.cell & 0xF) >= k_map_cells || (land.cell >> 4) >= k_map_cells) return bad(code, land.cell, 0);
    return land.cell;
}

std::int32_t saved_game_logic_block_count(const SavedGameLayout& game, std::int32_t code) {
    if (game.logic_block_count <= SAVED_GAME_LOGIC_BLOCKS) return game.logic_block_count;
    record_game_diagnostic(k_bad_data, code, game.logic_block_count, 0);
    return SAVED_GAME_LOGIC_BLOCKS;
}

// There is no lower limit: level 0 passes unchanged, 120 reads as 99.
std::int32_t saved_game_level(const FieldProgress& progress, std::int32_t code) {
    const std::int32_t level = static_cast<std::int32_t>(progress.level);
    if (level <= SAVED_GAME_MAX_LEVEL) return level;
    record_game_diagnostic(k_bad_data, code, level, 0);
    return SAVED_GAME_MAX_LEVEL;
}
