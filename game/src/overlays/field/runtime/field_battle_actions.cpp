// Binding an action to its combatants, choosing its descriptor and resolving it: guards, answers,
// the handler, the technique gauge, the stagger counters, the reaction events and a defeat.
#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "core/game_random.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_battle_private.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script_calls.h"

using namespace field_battle_detail;

namespace {

/// Not a code of the scripts or data: it names a blow handed over without its action.
constexpr std::int32_t k_null_action = 106;
constexpr std::int32_t k_ability_without_action = 102;
constexpr std::int32_t k_monster_action_missing = 105;
// These kinds pick the source of an action in `field_select_action_descriptor`: 3 and 4 use the
// party actions, 5 the monster's template, and other kinds the character's equipment.
constexpr std::int32_t k_kind_party_first = 3, k_kind_party_last = 4, k_kind_monster = 5;
/// Monster action ids that a template may lack without it being a fault.
constexpr std::int32_t k_optional_action_a = 23, k_optional_action_b = 24;
constexpr std::int32_t k_weapon_table = 0, k_technique_table = 1, k_spell_table = 2, k_ability_table = 3;
constexpr std::int32_t k_techniques_per_type = 24, k_spells_per_spirit = 14;
constexpr std::int32_t k_answer_animation = 144;
constexpr std::int32_t k_defend_a = 10, k_defend_b = 11, k_dodge_animation = 59, k_parry_animation = 34;
constexpr std::uint16_t k_answers_while_defending = 1u << 4;

struct AbilityEntry {
    std::uint8_t command;
    std::int8_t entry;  ///< -1: no action
};
// Command 55 is listed so that it yields no action quietly; a command missing from the list yields
// none either, but is recorded as bad data.
constexpr AbilityEntry k_abilities[] = {
    {50, 0}, {51, 16}, {52, 15}, {54, 1}, {55, -1}, {62, 2}, {67, 3}, {69, 4}, {79, 14},
};
constexpr std::uint8_t k_ability_cheer = 51, k_ability_spin = 52;

std::int32_t read_s32(const std::uint8_t* at) {
    std::int32_t value;
    // Copying the bytes lets the value be read at an address that is not aligned for a 32-bit
    // load.
    std::memcpy(&value, at, sizeof value);
    return value;
}

/// Entry `index` of bank table `table`; null when it does not lie whole inside the bank.
FieldActionDescriptor* bank_entry(std::int32_t table, std::int64_t index) {
    auto* bank = reinterpret_cast<std::uint8_t*>(g_field_action_bank);
    if (bank == nullptr || index < 0) return nullptr;
    // The bank opens with one 32-bit offset per table, and entries are 8 bytes long. With an
    // offset of 400, entry 27 starts at 400 + 216 = 616 and must end by 624 inside the bank. The
    // sums are 64-bit, so a large index cannot wrap past the test.
    const std::int64_t offset = read_s32(bank + 4 * table);
    const std::int64_t at = offset + 8 * index;
    if (offset < 0 || at + 8 > FIELD_ACTION_BANK_BYTES) return nullptr;
    return reinterpret_cast<FieldActionDescriptor*>(bank + at);
}

FieldActionDescriptor* monster_action(const FieldStatusRecord& record, std::int32_t id) {
    const auto* templ = static_cast<const std::uint8_t*>(record.templ);
    if (templ != nullptr && id >= 0) {
        // The template keeps its action count at byte 80 and the 8-byte descriptors from byte 84,
        // so id 3 is at byte 108.
        const std::int32_t count = read_s32(templ + 80);
        if (id < count) {
            // Binding may mark the descriptor in its template, as it marks the bank's.
            return reinterpret_cast<FieldActionDescriptor*>(const_cast<std::uint8_t*>(templ) + 84 + 8 * id);
        }
    }
    if (id != k_optional_action_a && id != k_optional_action_b)
        record_game_diagnostic(k_bad_data, k_monster_action_missing, battle().action->attacker_id, id);
    return nullptr;
}

FieldActionDescriptor* ability_action(FieldStatusRecord& record, std::uint8_t command) {
    for (const AbilityEntry& a : k_abilities) {
        if (a.command != command) continue;
        // These two commands act while the descriptor is being chosen, before any handler runs, so
        // each selection repeats the effect. The counter lowered for 52 is the one
        // `field_battle_run_down_counters` later tests.
        if (command == k_ability_cheer) field_battle_run_party_event();
        if (command == k_ability_spin) --record.counter;
        return a.entry < 0 ? nullptr : bank_entry(k_ability_table, a.entry);
    }
    record_game_diagnostic(k_bad_data, k_ability_without_action, command, -1);
    return nullptr;
}

FieldActionDescriptor* character_action(FieldStatusRecord& record, std::int32_t id) {
    const std::int32_t slot = field_status_id(record);
    if (slot >= SAVED_GAME_PARTY_SLOTS) return nullptr;
    const FieldCharacterRecord& character = g_saved_game.layout.characters[slot];
    const FieldItemRecord& weapon = character.equipment[0];
    const std::uint8_t* derived = weapon.derived.bytes;
    // The weapon's flags replace the zero set by the caller and hold for every id below except a
    // skill played from an instrument, which clears them again.
    battle().power_flags = weapon.status_flags;
    const std::int32_t param = battle().action->param;
    switch (id) {
    case 0:
    case 1: return ability_action(record, character.info.actions.commands[id]);
    // The action's own parameter steps on from the weapon's first entry; the other weapon entries
    // ignore it.
    case 2: return bank_entry(k_weapon_table, derived[2] + static_cast<std::int64_t>(param));
    case 3: return bank_entry(k_weapon_table, derived[3]);
    case 4:
    case 5:
    case 6:
    case 7: {
        const std::uint8_t skill = character.info.actions.skills[id - 4];
        // With the top bit clear, the skill counts within its weapon type's block of 24: type 2,
        // skill 5 is entry 53.
        if ((skill & 0x80) == 0) return bank_entry(k_technique_table, weapon.info.item_type * k_techniques_per_type + skill);
        // With the top bit set, the low seven bits pick an instrument, so 0x83 is instrument 3.
        // Its power then replaces the attacker's, and spirit 2 with spell 4 is entry 2 * 14 + 4 =
        // 32.
        const std::uint32_t held = skill & 0x7Fu;
        if (held >= sizeof character.instruments / sizeof character.instruments[0]) return nullptr;
        const FieldItemRecord& instrument = character.instruments[held];
        battle().power = instrument.derived.instrument.power;
        battle().power_flags = 0;
        return bank_entry(k_spell_table, instrument.derived.instrument.spirit * k_spells_per_spirit +
                                             instrument.derived.instrument.spell);
    }
    case 8:
    case 9:
    // Ids 8, 9 and 10 read derived bytes 4, 5 and 6.
    case 10: return bank_entry(k_weapon_table, derived[id - 4]);
    // Id 11 is ability entry 4. A negative id gives a negative index, which `bank_entry` turns
    // into null.
    default: return bank_entry(k_ability_table, id - 7);
    }
}

bool has(const FieldStatusRecord* record, std::int32_t value) { return field_count_status_slots(record, value) > 0; }

void react(std::int32_t key, std::int32_t argument) { field_run_actor_event(key, k_reaction_event, argument); }

/// The target answers the action with a follow-up of its own.
std::int32_t answer(void) {
    // The flag stays in the context until the next bind clears `action_flags`.
    battle().action_flags |= FIELD_ACTION_FOLLOW_UP;
    field_spawn_shared_animation_actor(battle().action->target_id, k_answer_animation);
    return 1;
}

bool target_parries(const FieldStatusRecord& target) {
    // Only record kinds 0 and 1 can parry, and only with a weapon of item type 6 or 7 in the first
    // equipment place.
    const std::int32_t kind = record_kind(target);
    if (kind != 0 && kind != 1) return false;
    const std::int32_t slot = field_status_id(target);
    if (slot >= SAVED_GAME_PARTY_SLOTS) return false;
    const std::uint32_t type = g_saved_game.layout.characters[slot].equipment[0].info.item_type;
    return type == 6 || type == 7;
}

/// Step 3 and 4 of a resolution: the target's guards and answers; -1 when the handler runs.
std::int32_t guard_or_answer(FieldStatusRecord& attacker, FieldStatusRecord& target, std::int32_t kind,
                             bool* answered) {
    // The guard bits are tried from the highest down and the first that fits decides, so a target
    // with both 0x8000 and 0x4000 gets the event and result 1. Returns from this group leave
    // `answered` false.
    const std::uint32_t guards = guard_flags(target);
    const std::int32_t target_key = battle().action->target_id;
    if ((guards & 0x8000) != 0) {
        react(target_key, 0);
        return 1;
    }
    if ((guards & 0x4000) != 0) return 2;
    // This guard works against kind 0 alone; for another kind the search goes on to the next bit.
    if ((guards & 0x2000) != 0 && kind == 0) {
        field_apply_status_effect(&target, &attacker, 3, 4, 256, 300);
        field_clear_status_effect(&target, 6);
        return 2;
    }
    if ((guards & 0x1000) != 0 && (kind == 2 || kind == 3)) {
        field_spawn_shared_animation_actor(target_key, k_answer_animation);
        return 2;
    }
    const std::int32_t animation = field_get_actor_animation(target_key);
    std::int32_t result = -1;
    switch (kind) {
    case 5:
        if (has(&target, 53)) result = answer();
        break;
    case 4:
        // The side flag is tested before the target's answers, so with it set no answer is given
        // to kind 4.
        if ((battle().action_flags & FIELD_ACTION_SIDE) != 0) result = 2;
        else if (((target.status_flags & k_answers_while_defending) != 0 && (animation == k_defend_a || animation == k_defend_b)) ||
                 has(&target, 52))
            result = answer();
        break;
    case 1:
        if (animation == k_dodge_animation) result = 2;
        else if (animation == k_parry_animation && target_parries(target)) result = 1;
        break;
    default: break;
    }
    *answered = result == 1;
    // A result of 1 at this point is an answer or a parry, and both count as answered. The 1
    // returned for guard 0x8000 does not, and that difference decides whether the attacker's low
    // modifier byte survives the resolution.
    return result;
}

void mark_felled(FieldStatusRecord& attacker, FieldStatusRecord& target) {
    // Only bits 24 to 29 are added. They remain only on a felled target, because both other ends
    // of `strike` clear the top byte.
    std::uint32_t& m = target.modifier_flags;
    if (has(&attacker, 3)) m |= 1u << 29;
    if (has(&attacker, 13)) m |= 1u << 25;
    if (has(&attacker, 9)) m |= 3u << 26;
    if (field_roll_last_stat(&attacker) != 0) m |= 1u << 27;
    if ((attacker.status_flags & (1u << 8)) != 0) m |= 1u << 28;
    if ((attacker.status_flags & (1u << 7)) != 0) m |= 1u << 24;
}

/// Steps 5 and 6: the handler and what its result sets off.
std::int32_t strike(FieldStatusRecord& attacker, FieldStatusRecord& target) {
    const FieldBattleAction& action = *battle().action;
    // Bits 8-15 are cleared before the handler runs, unless the attacker's state has flag 0x8000
    // or there is no state at all.
    if (attacker.state != nullptr && (attacker.state->flags & 0x8000u) == 0) attacker.modifier_flags &= ~0xFF00u;
    if (field_run_action_handler() == 0) {
        // Zero from the handler means the action had no effect: the target's counter is not
        // lowered, though both counters are still tested for having run out.
        field_battle_run_down_counters(0);
        react(action.target_id, 0);
        target.modifier_flags &= 0x00FFFFFFu;
        return 0;
    }
    // The gauge rises before the defeat test, so a felling blow earns as much as one the target
    // survives.
    field_battle_raise_attacker_intensity();
    if (!hp_zero(target)) {
        field_battle_run_down_counters(1);
        react(action.attacker_id, 4);
        react(action.target_id, 1);
        target.modifier_flags &= 0x00FFFFFFu;
        field_register_actor_hit(action.target_id, 0);
        return 0;
    }
    // A follow-up that fells its target sends the attacker no event 5.
    if ((battle().action_flags & FIELD_ACTION_FOLLOW_UP) == 0) react(action.attacker_id, 5);
    react(action.target_id, 2);
    // The marks go on before the defeat is handled, so they are already in the target's record
    // during that call.
    mark_felled(attacker, target);
    const std::int32_t outcome = field_battle_handle_defeat(&target);
    if (outcome != 0) field_battle_finish(outcome);
    return 0;
}

}  // namespace

// Everything else here reads the context filled in by this function. With `resolve` 0 only the
// combatants and the side flag are bound, and the descriptor is left null.
void field_battle_bind_action(FieldBattleAction* action, std::int32_t resolve) {
    FieldBattleContext& b = battle();
    b.action = action;
    if (action == nullptr) {
        // A null action returns before the combatants are looked up, so the context still holds
        // the earlier ones; callers have to test the action as well.
        record_game_diagnostic(k_bad_data, k_null_action, 0, 0);
        return;
    }
    b.attacker = field_find_status_record(action->attacker_id);
    b.target = field_find_status_record(action->target_id);
    b.action_flags = 0;
    if ((field_is_actor_in_front(action->attacker_id, action->target_id) & 1) != 0) b.action_flags |= FIELD_ACTION_SIDE;
    b.descriptor = nullptr;
    if (resolve == 0 || b.attacker == nullptr || b.target == nullptr) return;
    // The choice reads the attacker and action from the context, so both are bound first. It also
    // sets the power that is raised below.
    b.descriptor = field_select_action_descriptor();
    // Status 4 on the attacker strengthens only actions of kind 0 or 1.
    if (b.descriptor == nullptr || !has(b.attacker, 4)) return;
    FieldActionDescriptor d;
    bound_descriptor(&d);
    if (field_action_kind(d) > 1) return;
    // The table itself keeps the heavier slot until the field image is read again.
    reinterpret_cast<std::uint8_t*>(b.descriptor)[0] |= 0xC0;
    // Half is added with the fraction dropped: 100 becomes 150 and 101 becomes 151.
    b.power = static_cast<std::uint16_t>(b.power + b.power / 2);
}

FieldActionDescriptor* field_select_action_descriptor(void) {
    FieldBattleContext& b = battle();
    if (b.attacker == nullptr || b.action == nullptr) return nullptr;
    FieldStatusRecord& attacker = *b.attacker;
    // These are the defaults; the weapon or instrument branch of `character_action` may replace
    // them.
    b.power = attacker.power;
    b.power_flags = 0;
    const std::int32_t id = b.action->action_id;
    const std::int32_t kind = record_kind(attacker);
    if (kind == k_kind_party_first || kind == k_kind_party_last)
        return const_cast<FieldActionDescriptor*>(field_get_party_action(2, static_cast<std::uint16_t>(id)));
    if (kind == k_kind_monster) return monster_action(attacker, id);
    return character_action(attacker, id);
}

std::int32_t field_battle_resolve_action(FieldBattleAction* action) {
    // The result is 1 when nothing could be resolved, 0 once the handler stage has been reached,
    // and otherwise what the guard or answer gave. A stopped battle returns before binding, so the
    // context is untouched.
    if (g_field_battle == nullptr || (g_field_battle->state & FIELD_BATTLE_STOPPED) != 0) return 1;
    field_battle_bind_action(action, 1);
    FieldBattleContext& b = battle();
    if (action == nullptr || b.descriptor == nullptr || b.attacker == nullptr || b.target == nullptr) return 1;
    FieldStatusRecord& attacker = *b.attacker;
    bool answered = false;
    std::int32_t result = guard_or_answer(attacker, *b.target, bound_kind(), &answered);
    if (result < 0) result = strike(attacker, *b.target);
    // The low modifier byte lasts until the attacker's action is resolved; an answer or parry
    // keeps it for a later one.
    if (!(answered && result == 1)) attacker.modifier_flags &= ~0xFFu;
    return result;
}

std::int32_t field_battle_roll_evasion(FieldBattleAction* action) {
    // This binds without a descriptor, so the action must be bound again with `resolve` set before
    // its handler can run.
    field_battle_bind_action(action, 0);
    const FieldStatusRecord* attacker = battle().attacker;
    const FieldStatusRecord* target = battle().target;
    if (action == nullptr || attacker == nullptr || target == nullptr) return 0;
    // An evasion of 100 or more succeeds without drawing a random number.
    if (target->evasion >= 100) return -1;
    const std::int32_t roll = (sov_native_rand() & 0xFFFF) % 100;
    // The roll is 0 to 99, so the chance reads as a percentage: an attacker's stat of 60, evasion
    // 20 and a target's stat of 40 give 1200 / 40 = 30, and rolls 0 to 29 evade.
    const std::int32_t chance = field_get_status_stat(attacker, 0) * target->evasion / field_get_status_stat(target, 4);
    return chance > roll ? -1 : 0;
}

std::int32_t field_run_action_handler(void) {
    FieldActionDescriptor d;
    if (!bound_descriptor(&d)) return 0;
    if (d.handler >= FIELD_ACTION_HANDLERS) {
        record_game_diagnostic(k_bad_data, 101, d.handler, action_id());
        return 0;
    }
    void* slot = g_field_action_handlers[d.handler];
    // An empty slot (the field image not read) runs nothing, as a handler number past the table.
    if (slot == nullptr) {
        record_game_diagnostic(k_bad_data, 101, d.handler, action_id());
        return 0;
    }
    // The handler takes no arguments and finds its combatants through the context, so an action
    // must be bound first.
    return reinterpret_cast<FieldActionHandler>(slot)();
}

std::int32_t field_action_target_applies(void) {
    const FieldStatusRecord* attacker = battle().attacker;
    const FieldStatusRecord* target = battle().target;
    FieldActionDescriptor d;
    if (attacker == nullptr || target == nullptr || (guard_flags(*target) & 0x4000) != 0 || !bound_descriptor(&d))
        return 0;
    // A target rule of 2 or more accepts either side; lower rules need attacker and target on
    // opposite sides. As in the evasion roll, -1 means yes and 0 no.
    if (field_action_target_rule(d) >= 2) return -1;
    return field_status_ally(*attacker) != field_status_ally(*target) ? -1 : 0;
}

void field_battle_raise_attacker_intensity(void) {
    FieldStatusRecord* attacker = battle().attacker;
    FieldActionDescriptor d;
    if (attacker == nullptr || attacker->state == nullptr || !bound_descriptor(&d)) return;
    const std::int32_t key = field_status_id(*attacker);
    // Only keys 0 and 1 gain, and flag bit 9 of the state holds the gauge still.
    if (key > 1 || (attacker->state->flags & (1u << 9)) != 0) return;
    // The gain is 4, or 8 with status 7, doubled once per step of the shift: a shift of 3 gives 32
    // or 64.
    const std::uint32_t gain = (has(attacker, 7) ? 8u : 4u) << (d.intensity_shift & 7);
    const std::uint32_t gauge = attacker->state->technique_gauge + gain;
    // The gauge stops at 255 instead of wrapping: 240 + 32 = 272 is stored as 255.
    attacker->state->technique_gauge = static_cast<std::uint16_t>(gauge >= 256 ? 255 : gauge);
}

void field_battle_run_down_counters(std::int32_t n) {
    FieldStatusRecord* attacker = battle().attacker;
    FieldStatusRecord* target = battle().target;
    if (attacker == nullptr || target == nullptr) return;
    // The counter is a byte read as signed, so one lowered from 0 to 255 counts as -1 and has run
    // out. This test comes before the parameter test, so it also holds for actions whose parameter
    // is 0.
    if (static_cast<std::int8_t>(attacker->counter) <= 0) {
        attacker->counter = attacker->counter_reset;
        field_apply_status_effect(attacker, attacker, 3, 5, 256, 60);
    }
    if (battle().action == nullptr || battle().action->param == 0) return;
    // With n = 1 a counter of 1 reaches 0, is refilled from `counter_reset` and sets off the
    // effect; a counter of 3 just becomes 2.
    target->counter = static_cast<std::uint8_t>(target->counter - n);
    if (static_cast<std::int8_t>(target->counter) <= 0) {
        target->counter = target->counter_reset;
        field_apply_status_effect(target, target, 3, 5, 256, 180);
    }
}

void field_battle_run_party_event(void) {
    // Event 3 goes to every party key, including that of the member whose command set it off.
    for (std::int32_t key = 0; key < SAVED_GAME_PARTY_SLOTS; ++key) react(key, 3);
}
