#pragma once
// A party member's equipment: equipping with the type conflicts between pieces, the values the
// pieces give the character (power, equipment totals, stat modifiers) and the party member's refresh.
#include <cstdint>

#include "overlays/field/records/saved_game_records.h"

/// Slots 0 weapon, 1-3 armour, 4-7 instruments.
constexpr int FIELD_EQUIPMENT_SLOTS = 8;
constexpr int FIELD_STAT_COUNT = 8;
/// The ceiling of a stat word's 9-bit base.
constexpr int FIELD_STAT_BASE_MAX = 396;

// Rule tables of the field image, zero until it is read from the disc.
/// Conflict mask by weapon item type and by armour item type.
extern std::uint8_t g_field_weapon_type_conflicts[64];
extern std::uint8_t g_field_armor_type_conflicts[64];
/// The stat modifier a record's stat nibble selects.
extern std::int8_t g_field_stat_modifier_values[16];

/// Equipment slot `slot` (0-7) of the character; the weapon and armour records run on into the instruments.
FieldItemRecord& field_equipment_slot(FieldCharacterRecord& character, int slot);
const FieldItemRecord& field_equipment_slot(const FieldCharacterRecord& character, int slot);
/// A record is present when its name is not empty.
constexpr bool field_item_present(const FieldItemRecord& item) { return item.name[0] != 0; }

/// Swaps inventory record `item` into slot `slot_index`; -1 after the swap, 0 when the slot or a
/// type conflict refuses it (nothing moves then).
std::int32_t field_equip_item(FieldCharacterRecord* character, std::int32_t slot_index, FieldItemRecord* item);
/// Recomputes power, the equipment totals and every stat's effective value (base / 4).
void field_refresh_equipment_stats(FieldCharacterRecord* character);
/// Refreshes party slot `index` and writes its actor state: full HP, status effects cleared.
void field_refresh_party_member(std::int32_t index);
/// Stat `stat_index` as battles use it: effective base plus the modifiers of weapon and armour, 1-99.
std::int32_t field_get_equipped_stat(const FieldCharacterRecord* character, std::int32_t stat_index);
/// Adds the item's eight stat modifiers to the character's effective stat values, kept within 0-99.
void field_add_item_stat_modifiers(const FieldItemRecord* item, FieldCharacterRecord* character);
