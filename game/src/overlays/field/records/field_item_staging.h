#pragma once
// The staged item's level tracks, slot chain and last pass. Item scripts and the item generation
// work on `g_field_item_staging`; the calls the script commands use are declared with them
// (field_script_commands.h), the generation steps with the item creation.
#include <cstdint>

#include "overlays/field/runtime/field_runtime_context.h"

/// Pairs (minimum, maximum) of stat modifier indices that a stat's bounds nibble selects; zero
/// until the field image is read from the disc.
extern std::uint8_t g_field_stat_modifier_limits[16];

/// Offset of the slot-value script table in the item tables: per value four script offsets.
constexpr std::uint32_t FIELD_ITEM_SLOT_SCRIPTS = 0x984;
constexpr std::uint32_t FIELD_ITEM_SLOT_SCRIPT_VALUES = 160;

// Bytes of the console record that the native declaration groups as words: per level track its
// cost and level, per stat its modifier (bits 0-3) and bounds (bits 4-7) nibbles, and its base.
constexpr int FIELD_STAGING_LEVELS = 12;
constexpr int FIELD_STAGING_STATS = 32;
constexpr int FIELD_STAGING_BASE_STATS = 80;
inline std::uint8_t* field_staging_bytes(FieldItemStaging& s) { return reinterpret_cast<std::uint8_t*>(&s); }
inline std::uint8_t& field_staging_cost(FieldItemStaging& s, int track) {
    return field_staging_bytes(s)[FIELD_STAGING_LEVELS + 2 * track];
}
inline std::uint8_t& field_staging_level(FieldItemStaging& s, int track) {
    return field_staging_bytes(s)[FIELD_STAGING_LEVELS + 2 * track + 1];
}
inline std::uint8_t& field_staging_stat(FieldItemStaging& s, int stat) {
    return field_staging_bytes(s)[FIELD_STAGING_STATS + stat];
}
inline std::uint8_t& field_staging_base_stat(FieldItemStaging& s, int stat) {
    return field_staging_bytes(s)[FIELD_STAGING_BASE_STATS + stat];
}

/// Shifts the slot chain from `slot` toward slot 5: -1 when `slot` is free afterwards (or may be
/// written over), 0 when its value stays. The chain ends at slot 5: a value there stays.
std::int32_t field_shift_slot_chain(std::int32_t slot);
