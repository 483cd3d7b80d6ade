/*
 * Turns the monster templates of the scene's battle resource into the status records and object
 * states that a battle works on. `field_build_group_monster_records` picks a trigger group's
 * actors, and `field_init_monster_record` finds the template named by each one's state, settles
 * the level and derives the values from base and growth pairs. Records and labels keep pointers
 * into the resource's bytes, so the resource must stay in place while they are used. The battle
 * context's element levels and template table have to be set beforehand, as level and lookup read
 * them.
 */
#include "overlays/field/actors/field_monster_templates.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_resource.h"
#include "overlays/field/records/field_experience.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_no_object_state = 100;
constexpr std::int32_t k_no_template = 103;
constexpr std::int32_t k_monster_kind = 5;
constexpr std::uint8_t k_side_monster = 64;
constexpr std::uint8_t k_no_label = 1u << 1;
constexpr std::uint8_t k_base_from_lands = 1u << 2;
constexpr std::uint8_t k_boss = 1u << 7;
constexpr std::uint16_t k_stepped_hp = 0xFFFF;
constexpr std::uint32_t k_hp_value = 0x00FFFFFFu;
constexpr std::uint32_t k_hud_level = 0x7Fu << 1;
constexpr std::int32_t k_highest_level = 99;
constexpr std::int32_t k_element_start = 8, k_element_lowest = 4, k_element_highest = 10;

// The second byte of `group` names the template: 0x0512 gives 5.
std::int32_t template_index(const FieldObjectState& state) { return (state.group >> 8) & 0xFF; }

/// Whole templates only: the 84 bytes and every action they count.
bool fits(const std::uint8_t* templ, const std::uint8_t* end) {
    // The size test comes first because reading the action count copies all 84 bytes.
    if (end - templ < static_cast<std::ptrdiff_t>(sizeof(FieldActorTemplate))) return false;
    // A negative count is taken as 0. With 3 actions of 8 bytes a template needs 84 + 24 = 108
    // bytes; the 64-bit product keeps a huge count from wrapping into a small size.
    const std::int64_t actions = std::max<std::int32_t>(field_read_actor_template(templ).action_count, 0);
    return end - templ >= static_cast<std::int64_t>(sizeof(FieldActorTemplate)) + 8 * actions;
}

std::uint32_t monster_hp(const FieldActorTemplate& t, std::int32_t level) {
    std::uint32_t hp = t.hp_base;
    if (t.hp_growth == k_stepped_hp) {
        const FieldGrowthPair& pair = t.stats[4];
        // The first step is made whatever the level. With base 10 and growth 6, levels 1 to 3 pass
        // increases of 11, 13 and 14.
        for (std::int32_t i = 1; i == 1 || i <= level; ++i)
            hp = static_cast<std::uint32_t>(field_add_stat_increase(static_cast<std::int32_t>(hp), ((i * pair.growth) >> 2) + pair.base, 1));
    } else {
        hp = static_cast<std::uint32_t>(level) * t.hp_growth + t.hp_base;
    }
    const std::int32_t difficulty = field_get_script_var(0, FIELD_VAR_DIFFICULTY);
    if (difficulty == 2) hp *= 3;
    else if (difficulty == 1) hp *= 2;
    // Comes after the difficulty factor so that the one-HP switch really leaves 1, and a monster
    // never starts with 0 HP.
    if (field_get_script_var(0, FIELD_VAR_ONE_HP_MONSTERS) != 0 || hp == 0) hp = 1;
    return hp;
}

void fill_state(FieldObjectState& state, const std::uint8_t* bytes, const FieldActorTemplate& t, std::int32_t level,
                const FieldStatusRecord& record) {
    // The level takes bits 1 to 7; the other bits of `hud` are kept.
    state.hud = (state.hud & ~k_hud_level) | ((static_cast<std::uint32_t>(level) & 127) << 1);
    state.label.templ = (t.flags & k_no_label) != 0 ? nullptr : bytes;
    const std::uint32_t hp = monster_hp(t, level);
    state.maximum_hp = hp;
    state.current_hp = hp;
    // Only the low 24 bits hold HP here, with the top bit marking a boss; `maximum_hp` and
    // `current_hp` keep the full value.
    state.hp_display = ((t.flags & k_boss) != 0 ? 0x80000000u : 0) | (hp & k_hp_value);
    // Doubled and capped to a byte's range: 100 gives 200, 127 gives 254, and 128 or more gives
    // 255.
    state.effect_footprint_strength = static_cast<std::uint16_t>(record.stats[3] >= 128 ? 255 : record.stats[3] * 2);
}

}  // namespace

FieldActorTemplate field_read_actor_template(const std::uint8_t* bytes) {
    FieldActorTemplate t;
    std::memcpy(&t, bytes, sizeof t);
    return t;
}

const std::uint8_t* field_find_actor_template(const void* table, std::int32_t id) {
    const FieldBattleResource resource = field_battle_resource();
    // Only the current resource's own table is searched, since the bounds in `resource.end` apply
    // to no other; a null or outdated table ends in the diagnostic.
    if (table != nullptr && table == resource.templates) {
        for (std::uint32_t i = 0; i < resource.template_count; ++i) {
            const std::uint8_t* templ = field_battle_template(resource, i);
            // Only the low byte of `id` counts. The first match that fits wins; one running past
            // the end is passed over and the search goes on.
            if (templ != nullptr && templ[FIELD_TEMPLATE_ID] == static_cast<std::uint8_t>(id) && fits(templ, resource.end))
                return templ;
        }
    }
    record_game_diagnostic(k_bad_data, k_no_template, id & 0xFF, -1);
    return nullptr;
}

std::int32_t field_compute_monster_level(const std::uint8_t* templ) {
    const FieldActorTemplate t = field_read_actor_template(templ);
    // The value is a factor in eighths, from 4 (half the base level) to 10 (one and a quarter).
    // With a raising element at 3, a lowering one at 5 and base level 20: 8 + 3 - 5 = 6, 6 * 20 =
    // 120, level 15. An element in both masks cancels out.
    std::int32_t value = k_element_start;
    for (int k = 0; k < 8; ++k) {
        const std::int32_t level = g_field_battle_context.element_levels[k];
        if ((t.raise_mask & (1u << k)) != 0) value += level;
        if ((t.lower_mask & (1u << k)) != 0) value -= level;
    }
    value = std::clamp(value, k_element_lowest, k_element_highest);
    const std::int32_t p = value * field_compute_base_monster_level(t.flags & k_base_from_lands);
    // Products below 8 would shift down to level 0, so everything under 16 gives 1.
    return p < 16 ? 1 : std::min(p >> 3, k_highest_level);
}

void field_init_monster_record(std::int32_t actor_id, FieldStatusRecord* record, FieldObjectState* state) {
    if (record == nullptr || state == nullptr) return;
    const std::uint8_t* bytes = field_find_actor_template(g_field_battle_context.templates, template_index(*state));
    // Without a template, record and state both stay as they were and nothing is returned to say
    // so; callers that count must check first.
    if (bytes == nullptr) return;
    const FieldActorTemplate t = field_read_actor_template(bytes);
    record->meta = (static_cast<std::uint32_t>(actor_id) & 0xFF) | FIELD_STATUS_ACTIVE | (static_cast<std::uint32_t>(k_monster_kind) << 10);
    record->side = k_side_monster;
    record->state = state;
    record->templ = bytes;
    record->race = t.race;
    record->counter = record->counter_reset = t.counter_reset;
    record->status_flags = 0;
    record->modifier_flags = 0;
    std::int32_t level = field_compute_monster_level(bytes);
    // A forced level replaces the computed one after its clamp, so the 1 to 99 range does not bind
    // it.
    if (const std::int32_t forced = field_get_script_var(0, FIELD_VAR_LEVEL_OVERRIDE); forced != 0) level = forced;
    // The shift applies to the growth part only: level 20 with growth 24 gives 480 >> 4 = 30, and
    // base 10 makes 40.
    record->power = static_cast<std::uint16_t>(((level * t.power_growth) >> 4) + t.power_base);
    record->evasion = t.evasion;
    for (int k = 0; k < 4; ++k) {
        const FieldGrowthPair& pair = t.equipment_stats[k];
        record->equipment_stats[k] = static_cast<std::uint16_t>(((level * pair.growth) >> 4) + pair.base);
        record->equipment_attributes[k] = 0;
    }
    for (int k = 0; k < FIELD_STATUS_STATS; ++k) {
        record->element_attack[k] = record->element_defense[k] = 5;
        const FieldGrowthPair& pair = t.stats[k];
        // Quarter steps here: level 20 with growth 3 gives 60 >> 2 = 15, plus base 12 is 27. Base
        // and current stats start equal.
        record->stats[k] = record->base_stats[k] = static_cast<std::uint8_t>(pair.base + ((level * pair.growth) >> 2));
    }
    record->immunity_flags = t.immunity_flags;
    record->weak_elements = t.weak_elements;
    record->resist_elements = t.resist_elements;
    // Last, because the footprint strength is taken from the record's `stats[3]` filled above.
    fill_state(*state, bytes, t, level, *record);
}

std::int32_t field_build_group_monster_records(std::int32_t group) {
    std::int32_t count = 0;
    // The runtime's count is capped to the size of the actor array before it bounds the loop.
    const std::uint32_t actors = std::min<std::uint32_t>(field_runtime_actor_count(), FIELD_RUNTIME_RECORDS);
    constexpr std::int32_t room = FIELD_BATTLE_RECORDS - FIELD_BATTLE_FIRST_MONSTER;
    for (std::uint32_t i = FIELD_BATTLE_FIRST_MONSTER; i < actors && count < room; ++i) {
        const FieldActorRecord& actor = g_field_runtime->actors[i];
        // The masked flag bits are compared unshifted, so `group` has to come in that same form.
        if (static_cast<std::int32_t>(actor.flags & FIELD_RECORD_TRIGGER_GROUP) != group) continue;
        FieldObjectState* state = field_find_object_state(actor.id);
        if (state == nullptr) {
            record_game_diagnostic(k_bad_data, k_no_object_state, group, actor.id);
            continue;
        }
        // Looked up here as well because `field_init_monster_record` gives no result; otherwise an
        // unfilled record would be counted.
        if (field_find_actor_template(g_field_battle_context.templates, template_index(*state)) == nullptr) continue;
        // Indexed by `count`, not by actor, so the records stay without gaps: if the second of
        // three matching actors has no state, the other two take the first two monster records.
        field_init_monster_record(actor.id, &g_field_battle_context.records[FIELD_BATTLE_FIRST_MONSTER + count], state);
        ++count;
    }
    return count;
}
