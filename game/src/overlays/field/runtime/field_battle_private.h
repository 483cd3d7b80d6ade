#pragma once
// What the battle rules' files share: the bound combatants and descriptor, read safely.
#include <cstdint>
#include <cstring>

#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/runtime/field_battle_rules.h"

namespace field_battle_detail {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_reaction_event = 12;
constexpr std::int32_t k_battle_event = 13;
constexpr std::int32_t k_scene_record = 128;

inline FieldBattleContext& battle(void) { return g_field_battle_context; }
inline FieldStatusRecord* attacker(void) { return g_field_battle_context.attacker; }
inline FieldStatusRecord* target(void) { return g_field_battle_context.target; }

/// The bound descriptor, copied out of its table (tables of the disc's data are not aligned).
inline bool bound_descriptor(FieldActionDescriptor* out) {
    if (g_field_battle_context.descriptor == nullptr) return false;
    std::memcpy(out, g_field_battle_context.descriptor, sizeof *out);
    return true;
}
/// The bound action's kind; -1 without a descriptor.
inline std::int32_t bound_kind(void) {
    FieldActionDescriptor d;
    return bound_descriptor(&d) ? field_action_kind(d) : -1;
}
inline std::uint32_t guard_flags(const FieldStatusRecord& record) { return record.meta >> 16; }
inline std::int32_t record_kind(const FieldStatusRecord& record) { return static_cast<std::int32_t>((record.meta >> 10) & 0x3F); }
inline bool hp_zero(const FieldStatusRecord& record) { return record.state == nullptr || record.state->current_hp == 0; }
inline std::int32_t action_id(void) {
    return g_field_battle_context.action != nullptr ? g_field_battle_context.action->action_id : 0;
}

}  // namespace field_battle_detail
