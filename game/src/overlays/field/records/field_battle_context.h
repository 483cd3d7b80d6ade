#pragma once
// The running battle's context and its combatants' status records. The console record is 1,188
// bytes; natively its template, reward, action and combatant references are host pointers.
#include <cstdint>

struct FieldObjectState;
struct FieldBattleAction;
struct FieldActionDescriptor;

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
    std::uint16_t equipment_stats[4];
    std::uint8_t equipment_attributes[4];
    std::uint8_t stats[8];
    std::uint8_t base_stats[8];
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
    FieldBattleAction* action;
    FieldActionDescriptor* descriptor;  ///< in its table: the binding may change its defence slot
    FieldStatusRecord* attacker;
    FieldStatusRecord* target;
    FieldStatusRecord records[11];
    std::uint16_t power;
    std::uint8_t power_flags;
    std::uint8_t pad4A3;
};
static_assert(sizeof(FieldBattleContext) == 1312, "native FieldBattleContext");

constexpr int FIELD_BATTLE_RECORDS = 11;
constexpr int FIELD_BATTLE_FIRST_MONSTER = 3;
constexpr int FIELD_STATUS_STATS = 8;
constexpr int FIELD_STATUS_TIMERS = 12;
/// `state` bit 31: the battle is stopped and every per-frame operation skips the context.
constexpr std::uint32_t FIELD_BATTLE_STOPPED = 0x80000000u;

// The status record's `meta` word: id in bits 0-7, active bit 8, ally bit 9, kind in bits 10-15 and
// the guard flags in bits 16-31.
constexpr std::uint32_t FIELD_STATUS_ACTIVE = 1u << 8;
constexpr std::uint32_t FIELD_STATUS_ALLY = 1u << 9;
constexpr std::int32_t field_status_id(const FieldStatusRecord& record) { return record.meta & 0xFF; }
constexpr bool field_status_active(const FieldStatusRecord& record) { return (record.meta & FIELD_STATUS_ACTIVE) != 0; }
constexpr bool field_status_ally(const FieldStatusRecord& record) { return (record.meta & FIELD_STATUS_ALLY) != 0; }

/// The running battle's context, null outside a battle; it points at the one static context.
extern FieldBattleContext* g_field_battle;
extern FieldBattleContext g_field_battle_context;
