#pragma once
// Forging, tempering and instrument making: the staging record is filled from the scene's
// equipment tables, shaped by the item scripts and written into an inventory record with a fresh
// key, a name and its derived values; and the sale value of items. The operations event scripts
// call are declared with the script commands.
#include <cstdint>

struct FieldItemRecord;
struct FieldItemStaging;
struct FieldItemTables;

// Scene resources by kind.
constexpr std::int32_t FIELD_RESOURCE_ITEM_TABLE = 4;
constexpr std::int32_t FIELD_RESOURCE_ITEM_TEMPLATES = 5;
constexpr std::int32_t FIELD_RESOURCE_ITEM_NAMES = 8;
constexpr std::int32_t FIELD_RESOURCE_ITEM_GRID = 15;
constexpr std::int32_t FIELD_RESOURCE_ITEM_VALUES = 17;

// The equipment generation resource (kind 4, 3,716 bytes): byte offsets of its tables.
constexpr int FIELD_ITEM_TABLE_BYTES = 3716;
constexpr int FIELD_ITEM_WEAPON_TYPES = 4;      ///< 16 entries of 12 bytes: u16 scripts[2], weights[4], factors[4]
constexpr int FIELD_ITEM_ARMOR_TYPES = 196;     ///< the same for armour
constexpr int FIELD_ITEM_TYPE_ENTRY = 12;
constexpr int FIELD_ITEM_MATERIALS = 388;       ///< 64 of 20: u16 script, u16 divisor, weights[4], multipliers[4], costs[8]
constexpr int FIELD_ITEM_MATERIAL_ENTRY = 20;
constexpr int FIELD_ITEM_SECONDARIES = 1668;    ///< 192 of 4 for item kinds 64 and up: s16 pool bonus, u16 script
constexpr int FIELD_ITEM_FIRST_SECONDARY = 64;
constexpr int FIELD_ITEM_SECONDARY_COUNT = 192;

// The instrument grid resource (kind 15).
constexpr int FIELD_ITEM_GRID = 4;                ///< 8 x 8 spell bytes
constexpr int FIELD_ITEM_GRID_PAIRS = 68;         ///< 64 materials x 4 types x 2 bytes
constexpr int FIELD_ITEM_GRID_SECONDARIES = 580;  ///< 192 u16 script offsets
constexpr int FIELD_ITEM_GRID_BYTES = 964;

// The item value resource (kind 17): u16 tables after a 4-byte head.
constexpr int FIELD_ITEM_TYPE_VALUES = 4;       ///< 64 by 16 x category + item type
constexpr int FIELD_ITEM_SUBTYPE_VALUES = 132;  ///< 64 by material
constexpr int FIELD_ITEM_SPECIAL_VALUES = 260;  ///< 255 by special property id

/// Result of crafting when every inventory record is in use.
constexpr std::int32_t FIELD_CRAFT_INVENTORY_FULL = 254;
constexpr std::int32_t FIELD_CRAFT_NOTHING = 255;
/// Event-script variable (owner 0) that receives the crafting result.
constexpr std::int32_t FIELD_VAR_CRAFT_RESULT = 0x7100;

/// The scene's equipment or instrument tables that the item scripts address.
extern FieldItemTables* g_field_item_tables;
/// The record the staging record is written into; null without a target.
extern FieldItemRecord* g_field_item_staging_record;

/// Runs the generation on the staging record and writes the result into its target.
void field_generate_staged_item(void);
/// Writes the staging record into its target record (a new item gets its key and name).
void field_write_staged_item(void);
/// Power, stat bytes, flags and attributes of a weapon record from the staging record.
void field_derive_weapon_values(FieldItemRecord* record);
/// The four defence values, flags and attributes of an armour record from the staging record.
void field_derive_armor_values(FieldItemRecord* record);
/// A key no present inventory record nor hero equipment record holds, with nibbles from `seed`.
void field_generate_item_key(std::uint32_t seed, FieldItemRecord* out);

// The field world's item generation steps, run on `g_field_item_staging`.
void field_run_item_script(std::int32_t offset);
void field_run_slot_scripts(void);
void field_apply_pending_levels(void);
void field_finish_staged_item(void);
