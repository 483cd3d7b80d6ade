#pragma once
// The card kit's listing of one slot: this game's saves and PocketStation files recognised by name,
// ordered by number, ranked by serial (their age), the full-card test and the commit of a row.
#include <cstdint>

#include "common/card_kit.h"

/// Resets the cursor and lists the slot's first file into its row 0: 1 when there is one, else 0.
std::int32_t card_menu_begin_entry_scan(CardKit& kit, std::int32_t slot);
/// Serial and number of every row of the current slot; returns the largest number (0 when none).
std::int32_t parse_entry_fields(CardKit& kit);
/// Orders the current slot's rows: saves by number, PocketStation files, the new-save row, the rest.
void card_sort_entries_by_type(CardKit& kit);
/// Parses, orders and ranks the rows, sets the next serial and the new-save row's number; returns
/// the row of the newest save (0 when none).
std::int32_t card_rank_entries(CardKit& kit);
/// Forgets the ranks (count 40, ranks -1).
void card_reset_entry_ranks(CardKit& kit);
/// 1 when a row of the current slot is a save or PocketStation file of this game, else 0.
std::int32_t card_has_known_entry_type(const CardKit& kit);
/// 1 when the current slot's files use more than 13 blocks (no room for a 2-block save), else 0.
std::int32_t card_entry_blocks_reach_limit(const CardKit& kit);
/// Erases the slot's save and PocketStation placeholder files; failures are ignored.
void card_erase_placeholder_files(const CardKit& kit);
/// Acts on the row under the cursor: no rows, the new-save row, or reading the chosen file's header.
void card_menu_commit_selected_entry(CardKit& kit);
