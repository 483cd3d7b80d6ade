#pragma once
// What the menu operations share: the script locals by byte offset, the workshop results, the
// saved game, checked record indexes and the text macros they publish names in.
#include <cstddef>
#include <cstdint>

#include "overlays/field/records/saved_game_layout.h"

namespace field_menu {

/// Diagnostic status of a bad menu operation or a bad index inside one.
constexpr std::int32_t BAD_OP = 0x8002;

// The script locals: byte, half and word n at byte offset n of the runtime context, whose first
// 32 bytes are the locals. Offsets past them reach the context's next words as on the console
// (the pet list keeps its fourth and fifth pet index there).
std::int32_t byte(int n);
std::int32_t half(int n);  ///< signed
std::int32_t word(int n);
void set_byte(int n, std::int32_t value);
void set_half(int n, std::int32_t value);
void set_word(int n, std::int32_t value);

SavedGameLayout& game(void);
/// The workshop screen's result count, 0 to 16.
std::int32_t result_count(void);
/// The workshop screen's first result.
std::int32_t first_result(void);

/// Inventory record `index` (0-99); null after diagnostic (0x8002, `code`, index, 0) otherwise.
FieldItemRecord* inventory(std::int32_t index, std::int32_t code);
/// Number of inventory records whose name is empty.
std::int32_t free_inventory_count(void);
/// Publishes `text` whole as text macro `slot`.
void publish(std::int32_t slot, const std::uint8_t* text);
/// The text of scene resource `kind` at the offset held in the u16 at `entry` (both counted from
/// byte 4); null when either lies outside the resource.
const std::uint8_t* scene_text(std::int32_t kind, std::size_t entry);
/// An item's row number: its `item_type` after the rows of the categories before it.
std::int32_t item_row(const FieldItemRecord& item);
/// The name of item id `id` (0-254; empty otherwise).
const std::uint8_t* item_name(std::int32_t id);

}  // namespace field_menu
