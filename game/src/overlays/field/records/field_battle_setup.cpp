// The battle set-up: the context, the party's status records and the base monster level, and the
// boss test over a trigger group's monsters.
#include <algorithm>
#include <cstring>

#if !SOV_JP
#include "field/japanese_balance.h"
#endif
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_battle_calls.h"
#include "overlays/field/records/field_battle_resource.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_battle_rules.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_bad_joined_pet = 117;
constexpr std::uint8_t k_party_race = 15;
constexpr std::uint8_t k_party_counter = 5;
constexpr std::uint8_t k_party_evasion = 25;
constexpr std::uint8_t k_side_party = 0x80;
constexpr std::uint8_t k_side_duel_hero = 0x40;
/// A weapon of this item type marks the ground harder.
constexpr std::uint32_t k_heavy_weapon_type = 7;
constexpr std::uint32_t k_panel_timer_bits = 0x7F000000u;
constexpr std::int32_t k_highest_rank = 63;
constexpr std::int32_t k_highest_level = 99;
constexpr std::uint8_t k_boss_flag = 0x80;

// Both the land and its saved level are bounded before they index a table; either one out of range
// counts as level 0.
std::uint8_t element_level(std::uint32_t land, int spirit) {
    if (land >= FIELD_LAND_RECORD_COUNT) return 0;
    const std::uint8_t level = g_saved_game.layout.lands[land].levels[spirit];
    return level < sizeof g_field_element_level_by_land_level ? g_field_element_level_by_land_level[level] : 0;
}

// Expects a zeroed record, because side is ORed in and element_defense is summed onto what is
// there, and expects the context's element levels to be filled already.
void set_up_party_record(FieldStatusRecord& record, int k, const FieldBattleContext& battle) {
    SavedGameLayout& game = g_saved_game.layout;
    const FieldCharacterRecord& member = game.characters[k];
    const FieldItemRecord& weapon = member.equipment[0];
    const bool duel = g_field_duel_mode != 0;
    record.side |= duel && k == 0 ? k_side_duel_hero : k_side_party;
    record.race = k_party_race;
    // In a duel only slot 0 is an ally; the other party slots are set up as opponents.
    const std::uint32_t ally = !duel || k == 0 ? FIELD_STATUS_ALLY : 0;
    // Slot 1 as an ally with kind type 5 packs to 0x001 + 0x100 + 0x200 + 0x1400 = 0x1701. The
    // guard flags in the upper half start clear.
    record.meta = static_cast<std::uint32_t>(k) | FIELD_STATUS_ACTIVE | ally | ((member.info.kind.type & 0x3Fu) << 10);
    record.counter = k_party_counter;
    record.counter_reset = k_party_counter;
    record.status_flags = 0;
    record.modifier_flags = 0;
    record.state = field_find_object_state(k);
    // The weapon's first armor value serves as its attack power. The weapon's values are therefore
    // left out of equipment_stats below, which sums slots 1-3 only, while its attributes do start
    // the attribute sums.
    record.power = weapon.derived.armor_values[0];
    record.evasion = k_party_evasion;
    for (int m = 0; m < 4; ++m) {
        std::uint32_t stat = 0, attribute = weapon.attributes[m];
        for (int s = 1; s < 4; ++s) {
            if (!field_item_present(member.equipment[s])) continue;
            stat += member.equipment[s].derived.armor_values[m];
            attribute += member.equipment[s].attributes[m];
        }
        record.equipment_stats[m] = static_cast<std::uint16_t>(stat);
        record.equipment_attributes[m] = static_cast<std::uint8_t>(attribute);
    }
    // Must come after meta is written, since the rebuild takes the party slot from the record's
    // id, and after the reset of status_flags, which it replaces.
    field_rebuild_equipment_status_flags(&record);
    for (int s = 0; s < FIELD_STATUS_STATS; ++s) {
        record.stats[s] = record.base_stats[s] = static_cast<std::uint8_t>(field_get_equipped_stat(&member, s));
        // Attack per element is the weapon's bonus plus the current land's level for that element;
        // defence further down comes from the armor alone.
        record.element_attack[s] = static_cast<std::uint8_t>(weapon.bonus_nibbles.get(s) + battle.element_levels[s]);
    }
    record.immunity_flags = record.weak_elements = record.resist_elements = 0;
    for (int a = 1; a < 4; ++a) {
        const FieldItemRecord& armor = member.equipment[a];
        if (!field_item_present(armor)) continue;
        for (int s = 0; s < FIELD_STATUS_STATS; ++s)
            record.element_defense[s] = static_cast<std::uint8_t>(record.element_defense[s] + armor.bonus_nibbles.get(s));
        record.immunity_flags |= armor.status_flags;
        record.resist_elements |= armor.element_flags;
    }
    record.templ = nullptr;
    record.companion_ability = member.companion_ability;
    if (FieldObjectState* state = record.state) {
        if (duel) {
            // Duel fighters start at full, tripled HP: 120 becomes 360 in the maximum, the current
            // value and the low 24 bits of the display word. The panel timer bits are cleared and
            // bit 31 is kept.
            const std::uint32_t hp = 3u * member.hp;
            state->maximum_hp = state->current_hp = hp;
            state->hp_display = (state->hp_display & ~(k_panel_timer_bits | 0x00FFFFFFu)) | hp;
        } else {
            // Only the maximum is refreshed, so HP lost before the battle stays lost.
            state->maximum_hp = member.hp;
        }
        const std::uint32_t heavy = weapon.info.item_type == k_heavy_weapon_type ? 128 : 0;
        // Twice stat 3, plus 128 for a heavy weapon, held to 255: a stat of 50 gives 228 with one,
        // while 80 would give 288 and is cut.
        state->effect_footprint_strength = static_cast<std::uint16_t>(std::min<std::uint32_t>(2u * record.stats[3] + heavy, 255));
    }
    if (member.info.kind.type == FIELD_CHARACTER_PET) {
        // The pet's saved flags are copied to a script variable; with no joined pet the variable
        // keeps its old value.
        const std::int32_t pet = saved_game_joined_pet(game, k_bad_joined_pet);
        if (pet != SAVED_GAME_NONE) field_set_script_var(2, FIELD_VAR_PET_COMPANION_FLAGS, game.pets[pet].companion_flags);
    }
}

}  // namespace

// Group 0 only scans the actor objects and leaves the context untouched. For other groups the
// order matters: the context is cleared first, then come the element levels, then the party
// records that read them, and last the monsters.
void field_battle_setup(std::int32_t group) {
    if (group == 0) {
        field_battle_scan_actor_objects();
        return;
    }
    g_field_action_bank = reinterpret_cast<FieldActionBank*>(g_field_default_action_bank);
    g_field_battle = &g_field_battle_context;
    FieldBattleContext& battle = g_field_battle_context;
    std::memset(&battle, 0, sizeof battle);
    // The low byte carries the base monster level. Masking it keeps FIELD_BATTLE_STOPPED clear, so
    // the battle counts as running.
    battle.state = static_cast<std::uint32_t>(field_compute_base_monster_level(0)) & 0xFF;
    for (int k = 0; k < FIELD_SPIRIT_COUNT; ++k) battle.element_levels[k] = element_level(g_current_land, k);
    const FieldBattleResource resource = field_battle_resource();
    battle.templates = resource.templates;
    battle.rewards = resource.rewards;
    field_set_script_var(0, FIELD_VAR_WATCHED_RECORD, -1);
    std::int32_t party = 0;
    for (int k = 0; k < SAVED_GAME_PARTY_SLOTS; ++k) {
        // An empty name marks an empty party slot. Its record stays zeroed and inactive, and later
        // members keep the record that matches their slot number.
        if (g_saved_game.layout.characters[k].name[0] == 0) continue;
        set_up_party_record(battle.records[k], k, battle);
        ++party;
    }
    const bool duel = g_field_duel_mode != 0;
    // A duel is one against one, whatever the party's size or the number of monster records built.
    field_set_script_var(0, FIELD_VAR_PARTY_FIGHTERS, duel ? 1 : party);
    const std::int32_t monsters = field_build_group_monster_records(group);
    field_set_script_var(0, FIELD_VAR_MONSTER_FIGHTERS, duel ? 1 : monsters);
}

// Turns progress into a rank, looks the rank up as a level, then applies the script's limits. By
// land count the rank grows by half: 13 lands on difficulty 1 give 33, then 33 + 16 = 49. By
// distance it doesn't: distance 5 on difficulty 1 gives 25.
std::int32_t field_compute_base_monster_level(std::int32_t use_land_count) {
    const std::int32_t difficulty = field_get_script_var(0, FIELD_VAR_DIFFICULTY);
    std::int32_t rank;
    if (use_land_count != 0 || (field_get_script_var(0, FIELD_VAR_RANK_FROM_LANDS) & 0x80) != 0) {
        rank = difficulty == 2 ? k_highest_rank : g_saved_game.layout.control.placed_land_count + (difficulty == 1 ? 20 : 0);
        rank += rank / 2;
    } else {
        rank = difficulty == 2 ? k_highest_rank : field_get_land_distance(g_current_land) + (difficulty == 1 ? 20 : 0);
    }
    // Keeps the table index in range; difficulty 2 by land count reaches 63 + 31 = 94 and comes
    // back to 63.
    rank = std::clamp(rank, 0, k_highest_rank);
#if SOV_JP
    std::uint32_t level = g_field_monster_level_by_rank[rank];
#else
    std::uint32_t level = sov_japanese_balance() ? static_cast<std::uint32_t>(sov_japanese_balance_level(rank))
                                                 : g_field_monster_level_by_rank[rank];
#endif
    const auto lowest = static_cast<std::uint32_t>(field_get_script_var(0, FIELD_VAR_LOWEST_MONSTER_LEVEL));
    const auto highest = static_cast<std::uint32_t>(field_get_script_var(0, FIELD_VAR_HIGHEST_MONSTER_LEVEL));
    // The lower limit is applied last, so it wins if the two cross: level 35 with highest 30 and
    // lowest 40 ends at 40. The cap of 99 holds over both.
    if (level >= highest) level = highest;
    if (level < lowest) level = lowest;
    return static_cast<std::int32_t>(std::min<std::uint32_t>(level, k_highest_level));
}

// Walks the actors past the party slots, takes those whose low flag nibble equals the group, and
// looks for a boss template matching each. Actors without an object state are skipped.
std::int32_t field_group_has_boss(std::int32_t group) {
    const FieldBattleResource resource = field_battle_resource();
    if (resource.base == nullptr) return 0;
    const std::uint32_t count = std::min<std::uint32_t>(field_runtime_actor_count(), FIELD_RUNTIME_RECORDS);
    for (std::uint32_t i = FIELD_BATTLE_FIRST_MONSTER; i < count; ++i) {
        const FieldActorRecord& actor = g_field_runtime->actors[i];
        if (static_cast<std::int32_t>(actor.flags & 0xF) != group) continue;
        const FieldObjectState* state = field_find_object_state(actor.id);
        if (state == nullptr) continue;
        // The template id is the second byte of the state's group word: 0x0512 gives 5. It is
        // compared with the id stored in each template, since an id is not a position in the
        // table.
        const std::uint32_t template_index = (static_cast<std::uint32_t>(state->group) >> 8) & 0xFF;
        for (std::uint32_t t = 0; t < resource.template_count; ++t) {
            const std::uint8_t* found = field_battle_template(resource, t);
            if (found != nullptr && found[FIELD_TEMPLATE_ID] == template_index && (found[FIELD_TEMPLATE_FLAGS] & k_boss_flag) != 0)
                return 1;
        }
    }
    return 0;
}
