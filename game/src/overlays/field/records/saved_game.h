#pragma once
// The live saved game's binding and checked readings of its index, count and level fields. A save
// imported from a memory-card image can hold any byte, so the rules read these fields through the
// checks: a value out of range records diagnostic 0x8001 with the caller's code and the stored value.
#include <cstdint>

#include "overlays/field/records/saved_game_layout.h"

/// What a checked index reading answers for "none".
constexpr std::int32_t SAVED_GAME_NONE = -1;
constexpr std::int32_t SAVED_GAME_MAX_LEVEL = 99;

/// Points `g_saved_game_ctx` at the live saved game.
void field_bind_saved_game_context(void);

/// Golem record (0-2) of the golem in the party; none for 3, and for other values after the diagnostic.
std::int32_t saved_game_joined_golem(const SavedGameLayout& game, std::int32_t code);
/// Golem record (0-2) in workshop slot `slot` (0-2); none for an empty slot (3), and for bad values
/// or slots after the diagnostic.
std::int32_t saved_game_golem_order(const SavedGameLayout& game, std::int32_t slot, std::int32_t code);
/// Pet slot (0-4) of the pet in the party; none after the diagnostic otherwise.
std::int32_t saved_game_joined_pet(const SavedGameLayout& game, std::int32_t code);
/// A land's cell byte (x in bits 0-3, z in bits 4-7, both 0-5); none for a land not on the map (0xFF),
/// and after the diagnostic for a cell off the 6 by 6 grid.
std::int32_t saved_game_land_cell(const FieldLandRecord& land, std::int32_t code);
/// Entries of `logic_blocks` in use; a stored count above 40 reads 40 after the diagnostic.
std::int32_t saved_game_logic_block_count(const SavedGameLayout& game, std::int32_t code);
/// A party member's or pet's level; a stored level above 99 reads 99 after the diagnostic.
std::int32_t saved_game_level(const FieldProgress& progress, std::int32_t code);
