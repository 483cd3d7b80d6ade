// The eight action handlers that the field image's handler slots name, each reading the bound
// descriptor's parameters in its own form.
#include <algorithm>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/runtime/field_battle_private.h"

using namespace field_battle_detail;

namespace {

constexpr std::int32_t k_conditional_trace = 0x8003;

struct Bound {
    FieldActionDescriptor d;
    FieldStatusRecord* a;
    FieldStatusRecord* t;
};

// On false the descriptor may be unset, so each handler returns before using it.
bool bound(Bound* out) {
    out->a = attacker();
    out->t = target();
    return out->a != nullptr && out->t != nullptr && bound_descriptor(&out->d);
}

// The count has to stay below 32, since shifting by the full width is undefined. For example,
// bits(0x1234, 4, 4) is 3.
std::uint32_t bits(std::uint32_t params, int first, int count) { return (params >> first) & ((1u << count) - 1); }
std::int32_t attack_stat(const Bound& b) { return static_cast<std::int32_t>(bits(b.d.params, 0, 4)); }
std::int32_t defense_stat(const Bound& b) { return static_cast<std::int32_t>(bits(b.d.params, 4, 4)); }
std::int32_t element_mask(const Bound& b) { return static_cast<std::int32_t>(bits(b.d.params, 8, 8)); }

/// An element action that misses the target's weaknesses.
bool not_weak(const Bound& b) {
    // Only kind 2 can answer true; for other kinds the extra effects don't depend on weakness.
    return (b.t->weak_elements & element_mask(b)) == 0 && field_action_kind(b.d) == 2;
}

/// The roll form's factor: base plus a random part below the spread.
std::uint32_t roll(const Bound& b) {
    // A spread of 0 is raised to 1, which avoids a remainder by zero and gives exactly the base.
    // Base 12 with spread 8 gives 12 to 19.
    const std::int32_t spread = std::max<std::int32_t>(static_cast<std::int32_t>(bits(b.d.params, 24, 8)), 1);
    return static_cast<std::uint32_t>(sov_native_rand() % spread + static_cast<std::int32_t>(bits(b.d.params, 16, 8)));
}

/// Attack, defence, element modifiers with `mask` and the damage.
std::int32_t strike(std::int32_t mask, const Bound& b, std::uint32_t attack) {
    // Defence is computed first because it sets the guarded mark that field_apply_damage tests.
    std::uint32_t defense = field_compute_defense(defense_stat(b), nullptr);
    field_apply_element_modifiers(mask, &attack);
    return field_apply_damage(attack, defense);
}

// The first amount runs from 16 to 256 in steps of 16, the second from 0 to 4080.
void put_status(const Bound& b) {
    field_apply_status_effect(b.a, b.t, 0, static_cast<std::int32_t>(bits(b.d.params, 20, 4)),
                              static_cast<std::int32_t>(bits(b.d.params, 16, 4) * 16 + 16),
                              static_cast<std::int32_t>(bits(b.d.params, 24, 8) * 16));
}

}  // namespace

std::int32_t field_action_damage_status(void) {
    Bound b;
    if (!bound(&b)) return 0;
    const std::int32_t damage = strike(element_mask(b), b, field_compute_attack(attack_stat(b), nullptr));
    // The extra effects depend on weakness and not on the damage, so they are tried even after a
    // hit of 0.
    if (!not_weak(b)) {
        put_status(b);
        field_apply_on_hit_statuses();
    }
    return damage;
}

std::int32_t field_action_damage_drain(void) {
    Bound b;
    if (!bound(&b)) return 0;
    const std::int32_t damage = strike(0, b, field_compute_attack(attack_stat(b), nullptr));
    // Tested after the strike, so an attacker without HP isn't brought back by the drain.
    if (hp_zero(*b.a)) return 0;
    if (!not_weak(b)) {
        // The factor counts in 128ths: damage 100 with a roll of 64 heals 50.
        field_heal_status(b.a->state, static_cast<std::uint32_t>(damage) * roll(b) >> 7);
        field_apply_on_hit_statuses();
    }
    return damage;
}

std::int32_t field_action_damage_stat_change(void) {
    Bound b;
    if (!bound(&b)) return 0;
    const std::int32_t damage = strike(element_mask(b), b, field_compute_attack(attack_stat(b), nullptr));
    if (!not_weak(b)) {
        const std::uint32_t p = b.d.params;
        // Bits 16 to 23 describe the attacker's change and bits 24 to 31 the target's, each with
        // its stat in the upper four bits.
        field_scale_status_stat(b.a, static_cast<std::int32_t>(bits(p, 20, 4)), static_cast<std::int32_t>(bits(p, 16, 4)), -1);
        field_scale_status_stat(b.t, static_cast<std::int32_t>(bits(p, 28, 4)), static_cast<std::int32_t>(bits(p, 24, 4)), -1);
        field_apply_on_hit_statuses();
    }
    return damage;
}

std::int32_t field_action_damage_from_hp(void) {
    Bound b;
    if (!bound(&b)) return 0;
    const std::uint32_t hp = b.a->state != nullptr ? b.a->state->current_hp : 0;
    // The factor counts in sixteenths of the attacker's current HP: 320 HP with a roll of 8 gives
    // attack 160. No stat enters, and defence is passed as 0 without being computed, so this
    // handler doesn't mark the target guarded.
    std::uint32_t attack = roll(b) * hp >> 4;
    field_apply_element_modifiers(0, &attack);
    const std::int32_t damage = field_apply_damage(attack, 0);
    field_apply_on_hit_statuses();
    return damage;
}

std::int32_t field_action_damage_conditional(void) {
    Bound b;
    if (!bound(&b)) return 0;
    const std::int32_t match = static_cast<std::int32_t>(bits(b.d.params, 8, 4));
    const std::int32_t race = b.t->race;
    std::uint32_t attack = field_compute_attack(attack_stat(b), nullptr);
    std::int32_t damage;
    if (match == race) {
        record_game_diagnostic(k_conditional_trace, race, race, 1);
        // Doubling comes before defence is taken off, so the gain can exceed double: against
        // defence 40, attack 50 leaves 30 but 100 leaves 80.
        if (bits(b.d.params, 12, 4) == 1) attack *= 2;
        damage = strike(0, b, attack);
        put_status(b);
    } else {
        record_game_diagnostic(k_conditional_trace, match, race, 0);
        damage = strike(0, b, attack);
    }
    field_apply_on_hit_statuses();
    return damage;
}

// Bits 8 to 15 choose what changes on the target and the upper 16 bits hold the value. The change
// follows the strike, so it only affects later actions. Flags and weaknesses are added to those
// already there.
std::int32_t field_action_damage_modify(void) {
    Bound b;
    if (!bound(&b)) return 0;
    const std::int32_t damage = strike(0, b, field_compute_attack(attack_stat(b), nullptr));
    field_apply_on_hit_statuses();
    const std::uint32_t value = bits(b.d.params, 16, 16);
    switch (bits(b.d.params, 8, 8)) {
    case 0:
        if (b.t->state != nullptr) b.t->state->technique_gauge = 0;
        break;
    case 1: b.t->modifier_flags |= value << 16; break;
    case 2: b.t->modifier_flags |= value; break;
    case 3: b.t->weak_elements |= static_cast<std::uint8_t>(value); break;
    default: break;
    }
    return damage;
}

std::int32_t field_action_scale_target_hp(void) {
    Bound b;
    if (!bound(&b) || b.t->state == nullptr) return 0;
    const std::uint32_t hp = roll(b) * b.t->state->current_hp >> 4;
    // The factor counts in sixteenths, so 200 HP with a roll of 8 becomes 100. The floor of 1
    // keeps this action from felling the target.
    b.t->state->current_hp = std::max<std::uint32_t>(hp, 1);
    return 1;
}

std::int32_t field_action_none(void) { return 0; }
