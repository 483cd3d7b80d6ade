#pragma once
// The ring menu's item rules and action windows: what a member may wear, the best gear and its
// staging for the compare window, the skill, equipment, compare and item windows, and the
// inventory lists' selection.
#include <cstdint>

#include "overlays/menu/menu_records.h"

struct FieldItemRecord;

// Equipment rules (menu_item_rules.cpp).
/// OR of the conflict bytes of the member's present equipment records but slot `excluded_slot` (0-3).
std::uint8_t menu_get_equipment_conflicts(std::int32_t excluded_slot);
/// The bag weapon worth more than the equipped one that the armour allows; null when none.
FieldItemRecord* menu_find_best_weapon(void);
/// The same for the armour slot `g_menu_active_subtype` (8-10).
FieldItemRecord* menu_find_best_armor(void);
/// Puts the best weapon or armour into its slot and notes the compare reference; 1 when staged.
std::int32_t menu_stage_best_weapon(void);
std::int32_t menu_stage_best_armor(void);
/// Empties the member's skill slots that hold techniques; 1 when any did.
std::int32_t menu_remove_technique_skills(void);
std::int32_t menu_item_differs_from_bare_hands(const FieldItemRecord* item_record);
void menu_swap_item_records(FieldItemRecord* first_item, FieldItemRecord* second_item);
/// Records in use from the front of the bag up to the first empty one.
std::int32_t menu_count_inventory_items(void);
/// The stat modifier of the record's stat nibble `index`; entry 0 for an index past 7.
std::int32_t menu_lookup_item_nibble(const FieldItemRecord* item, std::uint32_t index);
/// Whether the focused content item opens something (sets `g_menu_active_subtype` for a slot row).
std::int32_t menu_item_has_action(void);
/// A record's conflict byte: weapons from the weapon table, everything else from the armour table.
std::uint8_t menu_item_conflict_byte(const FieldItemRecord& record);
/// The shown member's skill or command byte of slot `g_menu_active_subtype` (1-6); null out of range.
std::uint8_t* menu_action_slot_byte(void);
/// An instrument in skill slot `slot_byte` (128-254) goes back to the bag; false (message 86
/// shown) when the bag is full.
bool menu_return_instrument(std::uint8_t* slot_byte);
/// Byte `slot` (0-3) of the compare flags.
void menu_set_compare_flag(int slot, bool changed);
/// Slot 0 becomes the compare window; slots 1 to `last_closed` close.
void menu_open_compare_window(int last_closed);

// Inventory lists (menu_inventory_list.cpp).
/// The next record in use of the active category `step` (+1 or -1) away, wrapping at the ends; its
/// index. After one pass without one nothing is selected and the index stays.
std::uint32_t menu_step_item_selection(std::int32_t step);

// Action windows (menu_action_windows.cpp).
std::uint8_t* menu_item_action_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                        MenuViewPos* view_origin, std::int32_t active);
std::uint8_t* menu_equipment_compare_callback(OT_TYPE* ot, ScrollListState* state, std::uint8_t* prim_buf,
                                              MenuViewPos* view_origin, std::int32_t active);

/// Labels of the list views by content index, read from the image (menu_image_tables.h).
extern std::uint8_t g_menu_list_page_label_ids[menu_node_count];
extern std::uint8_t g_menu_armor_page_label_ids[menu_node_count];
extern std::uint8_t g_menu_technique_page_label_ids[menu_node_count];
