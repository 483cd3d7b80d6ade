// The damage rule of the battle actions: attack and defence from stats and equipment, the element
// modifiers, the status-slot multipliers and the on-hit statuses.
#include <algorithm>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/field_edition_numbers.h"
#include "overlays/field/runtime/field_battle_private.h"
#include "overlays/field/script/field_script.h"

using namespace field_battle_detail;

namespace {

// Trace number under which field_apply_damage records attacker key, target key and damage, while
// the trace variable is set.
constexpr std::int32_t k_damage_trace = 0x8002;
constexpr std::int32_t k_no_armour_animation = 49;
constexpr std::uint32_t k_no_defence_flag = 1u << 1;
constexpr std::int32_t k_defend_a = 10, k_defend_b = 11;
// Status slot values: on the target, 11 stops damage altogether and 8 resists the whole element
// mask; on the attacker, 10 heals from damage of action kinds 0 and 1.
constexpr std::int32_t k_shielded = 11, k_drains = 10, k_all_resisted = 8;

/// The balance base of the attack and defence scales.
std::uint32_t balance_base(void) { return field_japanese_numbers() ? 20u : 50u; }

std::int32_t slots(const FieldStatusRecord* record, std::int32_t value) { return field_count_status_slots(record, value); }

std::int32_t key_of(const FieldStatusRecord* record) { return record != nullptr ? field_status_id(*record) : -1; }

/// The descriptor's power, with the Japanese balance's own powers for techniques. The Japanese disc
/// holds its own powers.
std::int32_t descriptor_power(const FieldActionDescriptor& d) {
    const std::int32_t power = d.power;
#if SOV_JP
    return power;
#else
    // The replacement power is looked up by the descriptor's place in the loaded bank, so without
    // a bank the descriptor's own power stands.
    if (!sov_japanese_balance() || g_field_action_bank == nullptr) return power;
    const auto* bank = reinterpret_cast<const std::uint8_t*>(g_field_action_bank);
    const auto* at = reinterpret_cast<const std::uint8_t*>(battle().descriptor);
    const std::ptrdiff_t first = g_field_action_bank->table_offsets[1], last = g_field_action_bank->table_offsets[2];
    // Table 1 ends where table 2 starts, and only descriptors inside it count as techniques.
    // Entries are 8 bytes apart, so a descriptor 24 bytes past the start has index 3.
    if (at < bank + first || at >= bank + last) return power;
    return sov_japanese_balance_technique_power(static_cast<std::int32_t>((at - (bank + first)) / 8), power);
#endif
}

// Each step truncates, so the factor can't be folded into one power of 3/2: 5 becomes 7, then 10,
// while 5 * 9 / 4 would give 11. Zero times leaves the value as it is.
std::int32_t three_halves(std::int32_t value, std::int32_t times) {
    for (std::int32_t i = 0; i < times; ++i) value = value * 3 / 2;
    return value;
}
std::int32_t halved(std::int32_t value, std::int32_t times) {
    for (std::int32_t i = 0; i < times; ++i) value /= 2;
    return value;
}

}  // namespace

// The action's power grows with the stat against the balance base, and a stat of 0 gives the power
// unchanged. With power 40 and stat 25, base 50 gives 75 * 40 / 50 = 60 and base 20 gives 90.
// Multiplying before dividing keeps the fraction until the end.
std::uint32_t field_compute_attack(std::int32_t stat_index, std::uint32_t* out) {
    const std::uint32_t base = balance_base();
    const std::uint32_t stat = static_cast<std::uint32_t>(field_get_status_stat(attacker(), stat_index));
    const std::uint32_t value = (stat + base) * battle().power / base;
    if (out != nullptr) *out = value;
    return value;
}

// Besides the value, this sets the guarded mark that field_apply_damage reads later, so it has to
// run before the damage is taken. Armour is a factor and not a term: with armour 0 the defence is
// 0 whatever the stat.
std::uint32_t field_compute_defense(std::int32_t stat_index, std::uint32_t* out) {
    FieldStatusRecord* t = target();
    FieldActionDescriptor d;
    std::uint32_t armour = 0;
    if (t != nullptr && bound_descriptor(&d)) {
        const std::int32_t slot = field_action_defense_slot(d);
        const std::int32_t animation = field_get_actor_animation(field_status_id(*t));
        const bool unarmoured = t->state != nullptr && (t->state->flags & k_no_defence_flag) != 0;
        // Tested ahead of the defend animations, so a target with the no-defence flag neither
        // gains its attributes nor is marked guarded.
        if (unarmoured || animation == k_no_armour_animation) {
            armour = 0;
        } else if (animation == k_defend_a || animation == k_defend_b) {
            battle().action_flags |= FIELD_ACTION_GUARDED;
            armour = static_cast<std::uint32_t>(t->equipment_stats[slot]) + t->equipment_attributes[slot];
        } else {
            armour = t->equipment_stats[slot];
        }
    }
    const std::uint32_t base = balance_base();
    const std::uint32_t value = (static_cast<std::uint32_t>(field_get_status_stat(t, stat_index)) + base) * armour / base;
    if (out != nullptr) *out = value;
    return value;
}

// Scales the attack in place, weakness first and resistance second; an element in both sets goes
// through both steps. The elements of the action's power flags join the caller's mask, so a mask
// of 0 can still have an effect.
void field_apply_element_modifiers(std::int32_t mask, std::uint32_t* attack) {
    const FieldStatusRecord* a = attacker();
    const FieldStatusRecord* t = target();
    if (a == nullptr || t == nullptr || attack == nullptr) return;
    mask |= battle().power_flags;
    if (const std::uint32_t weak = t->weak_elements & static_cast<std::uint32_t>(mask); weak != 0) {
        // The result is attack * (sum + 5) / 4, or sum + 4 with the Japanese numbers. Attack 100
        // with a sum of 3 becomes 200; with a sum of 0 it becomes 125, or stays 100 in the
        // Japanese form.
        std::uint32_t sum = 0;
        for (int i = 0; i < 8; ++i)
            if ((weak & (1u << i)) != 0) sum += a->element_attack[i];
        *attack = *attack * (sum + (field_japanese_numbers() ? 4u : 5u)) >> 2;
    }
    const std::uint32_t resisted = slots(t, k_all_resisted) > 0 ? static_cast<std::uint32_t>(mask) & 0xFF
                                                                   : t->resist_elements & static_cast<std::uint32_t>(mask);
    if (resisted != 0) {
        // The resistances only choose a step: a sum below 9 halves the attack, 9 or more quarters
        // it.
        std::uint32_t sum = 0;
        for (int i = 0; i < 8; ++i)
            if ((resisted & (1u << i)) != 0) sum += t->element_defense[g_field_element_resist_slots[i] & 7];
        *attack >>= sum >= 9 ? 2 : 1;
    }
    // The combined mask is stored even when no element matched. Key 0 is left out.
    if (field_status_id(*t) != 0) field_set_script_var(field_status_id(*t), FIELD_VAR_LAST_ELEMENTS, mask);
}

std::int32_t field_apply_damage(std::uint32_t attack, std::uint32_t defense) {
    FieldStatusRecord* a = attacker();
    FieldStatusRecord* t = target();
    FieldActionDescriptor d;
    if (a == nullptr || t == nullptr || !bound_descriptor(&d) || slots(t, k_shielded) > 0) return 0;
    // This power multiplies the reduced attack below; battle().power has already gone into the
    // attack itself.
    const std::int32_t power = descriptor_power(d);
    if (power == 0) return 0;
    const bool guarded = (battle().action_flags & FIELD_ACTION_GUARDED) != 0;
    std::uint32_t v;
    // Attack 100 against defence 60 leaves 100 - 30 = 70; attack 60 against defence 100 leaves 30
    // * 30 / 50 = 18. At equal values both forms give about half the attack, so there is no jump
    // between them. A guarded hit takes the subtracting form even when defence is higher, and can
    // fall to 0.
    if (defense < attack || guarded) {
        const std::int32_t left = static_cast<std::int32_t>(attack - defense / 2);
        v = left > 0 ? static_cast<std::uint32_t>(left) : 0;
    } else {
        // Sixteen bits keep the square inside 32 bits. The divisor is at least 1 because defence 0
        // or 1 would otherwise divide by zero.
        const std::uint32_t half = (attack / 2) & 0xFFFF;
        v = half * half / std::max<std::uint32_t>(defense / 2, 1);
    }
    const std::uint32_t bonus = record_kind(*a) == 4 ? 4u * static_cast<std::uint32_t>(field_get_script_var(2, FIELD_VAR_KIND4_BONUS)) : 0;
    const std::uint32_t scale = static_cast<std::uint32_t>(battle().action != nullptr ? battle().action->damage_scale : 1);
    // The sixteenth is taken before the scale, so its fraction is lost first: power 10 and a value
    // of 70 give 700 >> 4 = 43, and scale 3 makes 129.
    std::int32_t damage = field_apply_status_multipliers(static_cast<std::int32_t>((((power + bonus) * v) >> 4) * scale));
    const std::int32_t kind = field_action_kind(d);
    // The quarter is taken before the attacker's doubling and before the minimum of 1, so neither
    // raises the healing.
    if (slots(a, k_drains) > 0 && (kind == 0 || kind == 1)) field_heal_status(a->state, static_cast<std::uint32_t>(damage / 4));
    damage = field_apply_attacker_double(damage);
    const std::int32_t dealt = guarded ? damage : (damage < 2 ? 1 : damage);
    const std::int32_t a_key = field_status_id(*a), t_key = field_status_id(*t);
    if (field_get_script_var(0, FIELD_VAR_TRACE_DAMAGE) != 0) record_game_diagnostic(k_damage_trace, a_key, t_key, dealt);
    // Keys 0 to 2 are the party. An unhurt target keeps its HP and its effect 6, yet the caller
    // still gets the full figure.
    if ((field_get_script_var(0, FIELD_VAR_MONSTERS_UNHURT) != 0 && t_key > 2) ||
        (field_get_script_var(0, FIELD_VAR_PARTY_UNHURT) != 0 && t_key < 3))
        return dealt;
    field_clear_status_effect(t, 6);
    field_damage_status(t->state, dealt);
    return dealt;
}

// Slot values come in groups, each offset by a defence slot, action kind or race. Attacker slots
// raise by half and target slots halve, once per matching slot, truncating at each step. Damage
// 100 with one attacker kind slot and one target race slot goes to 150 and then 75.
std::int32_t field_apply_status_multipliers(std::int32_t damage) {
    const FieldStatusRecord* a = attacker();
    const FieldStatusRecord* t = target();
    FieldActionDescriptor d;
    if (a == nullptr || t == nullptr || !bound_descriptor(&d)) return damage;
    const std::int32_t kind = field_action_kind(d);
    damage = three_halves(damage, slots(a, 64 + field_action_defense_slot(d)));
    damage = three_halves(damage, slots(a, 56 + kind));
    damage = halved(damage, slots(t, 48 + kind));
    damage = three_halves(damage, slots(a, 16 + t->race));
    return halved(damage, slots(t, 32 + a->race));
}

// Bit 0 can be set on a record by mode 2 of field_action_damage_modify, and then doubles what that
// record deals.
std::int32_t field_apply_attacker_double(std::int32_t damage) {
    const FieldStatusRecord* a = attacker();
    return a != nullptr && (a->modifier_flags & 1u) != 0 ? damage * 2 : damage;
}

void field_apply_on_hit_statuses(void) {
    FieldStatusRecord* a = attacker();
    FieldStatusRecord* t = target();
    if (a == nullptr || t == nullptr || bound_kind() == 2) return;
    for (std::int32_t i = 0; i < 16; ++i) {
        // Only the presence of a slot counts here; two slots with the same status still make one
        // attempt.
        if (slots(a, 80 + i) == 0) continue;
        field_apply_status_effect(a, t, 0, i, g_field_on_hit_statuses[2 * i], g_field_on_hit_statuses[2 * i + 1] * 16);
    }
}
