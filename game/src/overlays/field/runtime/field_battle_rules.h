#pragma once
// The battle rules of fights inside the field: an action binds its attacker's and target's status
// records and a descriptor, which a handler turns into damage, statuses and defeats.
#include <cstdint>

#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/records/field_battle_context.h"

/// One action of the bank or of a monster template: 8 little-endian bytes.
struct FieldActionDescriptor {
    std::uint8_t flags;            ///< bits 0-3 action kind, 4-5 target rule, 6-7 defence slot
    std::uint8_t intensity_shift;  ///< bits 0-2: shift of the technique gauge gain
    std::uint8_t power;
    std::uint8_t handler;  ///< slot 0-7 of g_field_action_handlers
    std::uint32_t params;  ///< read in the handler's form
};
static_assert(sizeof(FieldActionDescriptor) == 8, "FieldActionDescriptor is the console's record");

constexpr std::int32_t field_action_kind(const FieldActionDescriptor& d) { return d.flags & 15; }
constexpr std::int32_t field_action_target_rule(const FieldActionDescriptor& d) { return (d.flags >> 4) & 3; }
constexpr std::int32_t field_action_defense_slot(const FieldActionDescriptor& d) { return (d.flags >> 6) & 3; }

/// The bank's head: four offsets from its start to the weapon, technique, spell and ability tables.
struct FieldActionBank {
    std::int32_t table_offsets[4];
};
constexpr std::int32_t FIELD_ACTION_BANK_BYTES = 4648;
constexpr int FIELD_ACTION_HANDLERS = 8;

// Tables of the field image, zero until it is read from the disc.
/// Handler slots; each names one of the eight handlers below.
extern void* g_field_action_handlers[FIELD_ACTION_HANDLERS];
/// The `element_defense` entry that resists each element bit.
extern std::uint8_t g_field_element_resist_slots[8];
/// Per on-hit status: the chance threshold and the duration in 16-frame units.
extern std::uint8_t g_field_on_hit_statuses[32];
extern std::uint8_t g_field_default_action_bank[FIELD_ACTION_BANK_BYTES];

using FieldActionHandler = std::int32_t (*)(void);

/// `action_flags` of the battle context.
constexpr std::uint32_t FIELD_ACTION_GUARDED = 1u << 0;
constexpr std::uint32_t FIELD_ACTION_SIDE = 1u << 1;
constexpr std::uint32_t FIELD_ACTION_FOLLOW_UP = 1u << 2;

// Binding and resolution (field_battle_actions.cpp).
/// Binds the action's records; `resolve` non-zero also selects its descriptor.
void field_battle_bind_action(FieldBattleAction* action, std::int32_t resolve);
FieldActionDescriptor* field_select_action_descriptor(void);
/// The bound descriptor's handler result; 0 without one or for a handler number above 7.
std::int32_t field_run_action_handler(void);
/// -1 when the bound action may reach the bound target, else 0.
std::int32_t field_action_target_applies(void);
void field_battle_raise_attacker_intensity(void);
void field_battle_run_down_counters(std::int32_t n);
/// Event 12 with argument 3 on party records 0-2 (the cheer).
void field_battle_run_party_event(void);

// Damage (field_battle_damage.cpp).
std::uint32_t field_compute_attack(std::int32_t stat_index, std::uint32_t* out);
std::uint32_t field_compute_defense(std::int32_t stat_index, std::uint32_t* out);
void field_apply_element_modifiers(std::int32_t mask, std::uint32_t* attack);
/// Damage dealt to the bound target; 0 for no effect.
std::int32_t field_apply_damage(std::uint32_t attack, std::uint32_t defense);
std::int32_t field_apply_status_multipliers(std::int32_t damage);
std::int32_t field_apply_attacker_double(std::int32_t damage);
void field_apply_on_hit_statuses(void);

// The eight handlers (field_battle_handlers.cpp).
std::int32_t field_action_damage_status(void);
std::int32_t field_action_damage_drain(void);
std::int32_t field_action_damage_stat_change(void);
std::int32_t field_action_damage_from_hp(void);
std::int32_t field_action_damage_conditional(void);
std::int32_t field_action_damage_modify(void);
std::int32_t field_action_scale_target_hp(void);
std::int32_t field_action_none(void);

// Defeats and the battle's end (field_battle_defeat.cpp).
/// 0 the battle goes on, 1 the party side is out, 2 the monster side is out.
std::int32_t field_battle_handle_defeat(FieldStatusRecord* record);
/// Writes the result, stops the context and runs event 13 (1) of record 128.
void field_battle_finish(std::int32_t result);
void field_battle_defeat_record(std::int32_t key);
std::int32_t field_battle_side_defeated(const FieldStatusRecord* record);
void field_battle_set_watched_record(std::int32_t key);
/// Uses up the first equipped revive special (id 88) of the record's character.
void field_consume_revive_item(FieldStatusRecord* record);

// Battle variables of the event scripts (owner 0 unless named).
constexpr std::int32_t FIELD_VAR_BATTLE_RESULT = 0x4288;
constexpr std::int32_t FIELD_VAR_LAST_ELEMENTS = 0xD008;  ///< owner: the target's key
constexpr std::int32_t FIELD_VAR_KIND4_BONUS = 0xD038;    ///< owner 2
constexpr std::int32_t FIELD_VAR_MONSTERS_UNHURT = 0x0FFA;
constexpr std::int32_t FIELD_VAR_PARTY_UNHURT = 0x0FFB;
constexpr std::int32_t FIELD_VAR_TRACE_DAMAGE = 0x0FFC;
