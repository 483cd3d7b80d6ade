#pragma once
// The value items of the content pages: the selected record and compare page, the party member's
// status, and the comparison of the equipment being tried on.
#include <cstdint>

#include "overlays/menu/menu_records.h"

struct FieldItemRecord;
struct FieldCharacterRecord;

/// The record an equipment slot compares against: its reference, else the bare-hands record.
const FieldItemRecord& menu_compare_old(int slot);
/// Whether equipment slot `slot` (0-3) changed in the compare.
bool menu_compare_changed(int slot);
/// Room of a composed item name.
constexpr int menu_item_name_room = 64;
/// A record's composed name into `out` (`menu_item_name_room` bytes): its material and the joiner,
/// unless it is the bare-hands record, then its type description.
void menu_compose_item_name(std::uint8_t* out, const FieldItemRecord& record);
/// A type-3 item (the selected inventory record and the compare page).
std::uint8_t* menu_draw_record_value(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item);
/// A type-4 item (the shown party member's values).
std::uint8_t* menu_draw_member_value(std::uint8_t* cursor, OT_TYPE* ot, const MenuContentItem& item);
/// A sign label (`value` >= 0 plus, else minus) as content text.
std::uint8_t* menu_draw_sign(std::uint8_t* cursor, OT_TYPE* ot, std::int32_t value, const MenuContentItem& item);
/// A number at an item's position with colour 1.
std::uint8_t* menu_draw_item_number(std::uint8_t* cursor, OT_TYPE* ot, std::int32_t value, const MenuContentItem& item,
                                    bool clamp = false);
/// The shown party member (`g_menu_char_slot`), null out of range.
FieldCharacterRecord* menu_shown_member(void);
