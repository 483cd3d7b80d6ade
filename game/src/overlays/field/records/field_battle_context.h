#pragma once
// The running battle's context and its combatants' status records. The console record is 1,188
// bytes; natively its template, reward, action and combatant references are host pointers.
#include <cstdint>

struct FieldObjectState;

struct FieldStatusRecord {
    std::uint8_t side;
    std::uint8_t pad1[2];
    std::uint8_t race;
    std::uint32_t meta;
    std::uint8_t counter;
    std::uint8_t counter_reset;
    std::uint16_t status_flags;
    std::uint32_t modifier_flags;
    FieldObjectState* state;
    const void* templ;
    std::uint16_t power;
    std::uint8_t evasion;
    std::uint8_t pad1B;
    std::int16_t equipment_stats[4];
    std::uint8_t equipment_attributes[4];
    std::int16_t stats[4];
    std::int16_t base_stats[4];
    std::uint8_t immunity_flags;
    std::uint8_t weak_elements;
    std::uint8_t resist_elements;
    std::uint8_t pad3B;
    std::uint8_t element_attack[8];
    std::uint8_t element_defense[8];
    std::uint8_t companion_ability;
    std::uint8_t status_slots[3];
    std::uint16_t status_timers[12];
};
static_assert(sizeof(FieldStatusRecord) == 112, "native FieldStatusRecord");

struct FieldBattleContext {
    std::uint32_t state;
    const void* templates;
    void* rewards;
    std::uint8_t element_levels[8];
    std::uint32_t action_flags;
    const void* action;
    const void* descriptor;
    FieldObjectState* attacker;
    FieldObjectState* target;
    FieldStatusRecord records[11];
    std::uint16_t power;
    std::uint8_t power_flags;
    std::uint8_t pad4A3;
};
static_assert(sizeof(FieldBattleContext) == 1312, "native FieldBattleContext");
