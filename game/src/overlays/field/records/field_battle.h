#pragma once
// The battle context's set-up, the base monster level and the status record lookups that the
// battle rules share. `field_battle_setup` is declared with the field's steps, the record lookup and
// the boss test with what event scripts call.
#include <cstdint>

#include "overlays/field/records/field_battle_context.h"

// Rule tables of the field image, zero until it is read from the disc.
/// Base monster level by rank 0-63.
extern std::uint8_t g_field_monster_level_by_rank[64];
/// Status flags that equipment gives, by the item's `effect_index`.
extern std::uint16_t g_field_equipment_status_flags[256];

// Battle variables of the event scripts (owner 0).
constexpr std::int32_t FIELD_VAR_PARTY_FIGHTERS = 0x4280;
constexpr std::int32_t FIELD_VAR_MONSTER_FIGHTERS = 0x4284;
constexpr std::int32_t FIELD_VAR_WATCHED_RECORD = 0x428C;
constexpr std::int32_t FIELD_VAR_DIFFICULTY = 0x2938;
constexpr std::int32_t FIELD_VAR_RANK_FROM_LANDS = 0x52F0;
constexpr std::int32_t FIELD_VAR_LOWEST_MONSTER_LEVEL = 0x52E0;
constexpr std::int32_t FIELD_VAR_HIGHEST_MONSTER_LEVEL = 0x52E8;
/// Owner 2's variable that receives the joined pet's companion flags.
constexpr std::int32_t FIELD_VAR_PET_COMPANION_FLAGS = 0xF020;

/// A battle is set up and not stopped.
bool field_battle_running(void);
/// The base monster level 0-99 from the difficulty and the current land's distance, or the count
/// of placed lands when `use_land_count` is non-zero (or the scripts force it).
std::int32_t field_compute_base_monster_level(std::int32_t use_land_count);
/// The first of records 3-10 not in use, or null.
FieldStatusRecord* field_find_free_status_record(void);
/// The companion's record (id 2) when it has an actor state; null otherwise and outside a battle.
FieldStatusRecord* companion_status(void);
/// `status_flags` = the flags of the equipment effects of party slot `id`'s weapon and armour.
void field_rebuild_equipment_status_flags(FieldStatusRecord* record);
/// Current stat `stat_index`, 0 read as 1; 1 for an index above 7.
std::int32_t field_get_status_stat(const FieldStatusRecord* record, std::int32_t stat_index);
/// 1 when the next random byte is below stat 7.
std::int32_t field_roll_last_stat(const FieldStatusRecord* record);
/// How many of the record's three status slots hold `status`.
std::int32_t field_count_status_slots(const FieldStatusRecord* record, std::int32_t status);
/// Counts a revived fighter back into the running battle's party or monster count.
void field_count_revived_record(std::int32_t key);
