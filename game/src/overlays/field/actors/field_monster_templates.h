#pragma once
// Monster templates of the scene's battle resource, the monster level and the status records and
// object states that a battle or a spawned monster fills from them.
#include <cstdint>

#include "overlays/field/records/field_battle_context.h"

struct FieldObjectState;

/// A template's growth pair.
struct FieldGrowthPair {
    std::uint8_t base;
    std::uint8_t growth;
};

/// The first 84 bytes of a template as the battle resource stores them; its actions follow. Tables
/// of the disc's data are not aligned: read a template with `field_read_actor_template`.
struct FieldActorTemplate {
    std::uint8_t leading[21];  ///< the monster's name, read through the object state's label
    std::uint8_t raise_mask;
    std::uint8_t lower_mask;
    std::uint8_t spare;
    std::uint8_t id;
    std::uint8_t evasion;
    std::uint8_t race;
    std::uint8_t counter_reset;
    std::uint16_t hp_base;
    std::uint16_t hp_growth;  ///< 0xFFFF: stepped growth from stat pair 4
    std::uint16_t power_base;
    std::uint16_t power_growth;  ///< 1/16 per level
    FieldGrowthPair equipment_stats[4];  ///< growth 1/16 per level
    FieldGrowthPair stats[8];            ///< growth 1/4 per level
    std::uint8_t immunity_flags;
    std::uint8_t weak_elements;
    std::uint8_t resist_elements;
    std::uint8_t flags;  ///< bit 1 no label, bit 2 base level from the placed lands, bit 7 boss
    std::uint8_t drops[16];
    std::int32_t action_count;
};
static_assert(sizeof(FieldActorTemplate) == 84, "FieldActorTemplate is the disc's record");

/// The template (84 bytes and its actions, all inside the scene's battle resource) whose id byte is
/// `id`; null with the diagnostic (0x8001, 103) when none is, or when `table` is not the scene's.
const std::uint8_t* field_find_actor_template(const void* table, std::int32_t id);
FieldActorTemplate field_read_actor_template(const std::uint8_t* bytes);
/// The monster level 1-99 from the battle's element levels and the base monster level.
std::int32_t field_compute_monster_level(const std::uint8_t* templ);
/// Fills `record` and the monster's `state` from the template its state names.
void field_init_monster_record(std::int32_t actor_id, FieldStatusRecord* record, FieldObjectState* state);
/// Status records 3 and up for the actors of trigger group `group`; how many were filled.
std::int32_t field_build_group_monster_records(std::int32_t group);

/// Variables of the monster rules (owner 0).
constexpr std::int32_t FIELD_VAR_LEVEL_OVERRIDE = 0x2F78;
constexpr std::int32_t FIELD_VAR_ONE_HP_MONSTERS = 0x0FFE;
