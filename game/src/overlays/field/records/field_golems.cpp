/*
 * Turns the items picked for a golem into its saved record, and that record into the party's
 * character 2. Building reads item indices from the script results, adds up power, armour values,
 * bonuses and stats, and clamps the sums before storing them. Joining sets `joined_golem`, then
 * rebuilds the party's grid and fills the character. Committing an edit either swaps the joined
 * golem into a workshop slot, or saves its name, remembers it in the high nibble of `golem_count`
 * and takes it out of the party, from where a later join can recall it.
 */
#include "overlays/field/records/field_golems.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "main/main_globals.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_golem_grid.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_bad_golem = 0x13A;
constexpr int k_name_bytes = 21;
constexpr int k_results = sizeof g_gosub_result_values / sizeof g_gosub_result_values[0];
constexpr int k_tail_string = 10;
constexpr int k_head_strings = 11;
constexpr int k_golems_per_head = 50;
/// From this many golems built on, names have no number and every bonus nibble gains 2.
constexpr int k_veteran_golems = 200;
constexpr std::int32_t k_min_power = 10;
constexpr std::int32_t k_max_power = 200;
constexpr std::int32_t k_max_total = 99;
constexpr std::uint32_t k_max_bonus = 9;
constexpr std::int32_t k_base_stat = 20;
constexpr std::int32_t k_max_stat = 99;
constexpr std::int32_t k_min_hp = 50;
constexpr std::int32_t k_max_hp = 999;
/// The layout of a golem built from nothing: class 0, grid bound 4.
constexpr GolemLogicLayout k_empty_layout{0, 4};
constexpr std::uint8_t k_golem_level = 99;
constexpr std::uint8_t k_golem_type = 4;
// Local halves of the menu locals (`FieldMenuVars` golem view).
constexpr int k_local_slot_status = 6;
constexpr int k_local_joined_group = 26;

SavedGameLayout& game(void) { return g_saved_game.layout; }

// A group outside the saved records is reported and gives null, on which the callers return
// without changing anything.
GolemRecord* golem_record(std::int32_t group) {
    if (group >= 0 && group < SAVED_GAME_GOLEMS) return &game().golem_records[group];
    record_game_diagnostic(k_bad_data, k_diag_bad_golem, group, 0);
    return nullptr;
}

// `byte` is a byte offset into the locals, not the number of a half. Copying two bytes leaves the
// neighbouring half as it was.
void set_local_half(int byte, std::int32_t value) {
    const auto half = static_cast<std::int16_t>(value);
    std::memcpy(reinterpret_cast<std::uint8_t*>(g_field_runtime->locals) + byte, &half, sizeof half);
}

/// Appends golem name string `index` at `length`; bytes past the name field are dropped.
int append_name_string(std::uint8_t* name, int length, const FieldSceneResource& names, int index) {
    // A table of 16-bit offsets starts at byte 4, and the offsets count from byte 4 as well. A
    // string ends where the next one starts, so entry `index` + 1 is needed too: offsets 30 and 36
    // mean bytes 34 to 39.
    const std::size_t start = 4 + std::size_t{names.u16(4 + 2 * static_cast<std::size_t>(index))};
    const std::size_t end = 4 + std::size_t{names.u16(4 + 2 * static_cast<std::size_t>(index + 1))};
    for (std::size_t at = start; at < end && length < k_name_bytes; ++at) {
        const std::uint8_t* byte = names.at(at, 1);
        if (byte == nullptr) break;
        name[length++] = *byte;
    }
    return length;
}

// Strings 0 to 9 stand for the digits, 10 closes the number and those from 11 on are the heads,
// one per 50 golems. With 61 created the head is string 12 and the number 61 % 50 + 1 = 12, so
// strings 1, 2 and 10 follow.
void build_name(GolemRecord& golem) {
    const FieldSceneResource names = field_scene_resource(FIELD_RESOURCE_GOLEM_NAMES);
    const int created = game().golems_created;
    int length = append_name_string(golem.name, 0, names, k_head_strings + created / k_golems_per_head);
    if (created < k_veteran_golems) {
        const int number = created % k_golems_per_head + 1;
        if (number >= 10) length = append_name_string(golem.name, length, names, number / 10);
        length = append_name_string(golem.name, length, names, number % 10);
        length = append_name_string(golem.name, length, names, k_tail_string);
    }
    // A name that fills the whole field gets no closing zero, so readers must stop at 21 bytes.
    if (length < k_name_bytes) golem.name[length] = 0;
}

// The table has four bytes per item type and the class is the low nibble of the first. A type
// beyond the table gives class 0.
std::uint32_t weapon_class(const FieldItemRecord& weapon) {
    const std::size_t entry = 4 * std::size_t{weapon.info.item_type};
    return entry < sizeof g_field_golem_weapon_classes ? g_field_golem_weapon_classes[entry] & 15u : 0u;
}

/// Steps the empty list and a full build share: failure rate, the unused bytes and HP.
void finish_record(GolemRecord& golem) {
    // The rate is a percentage that falls as the grid grows: bounds 4, 5 and 6 give 35, 25 and 15.
    // The cap of 50 matters for bounds below 3.
    golem.failure_rate = static_cast<std::uint8_t>(std::min(75 - 10 * static_cast<int>(golem.logic_layout.grid_bound), 50));
    golem.unused_69 = 0;
    golem.unused_71 = 0;
    golem.palette = 0;
    // HP is two and a half times power plus equipment totals: power 80 and totals adding up to 60
    // give 350. Power, totals and grid bound must therefore be stored before this step runs.
    std::int32_t sum = golem.power;
    for (const std::uint16_t total : golem.equipment_totals) sum += total;
    golem.hp = static_cast<std::uint16_t>(std::clamp(sum * 5 / 2, k_min_hp, k_max_hp));
}

}  // namespace

// Overwrites the group's record in place. `golems_created` decides the name and the veteran bonus
// but is not advanced here.
void field_golem_build_group_record(std::int32_t group) {
    GolemRecord* golem = golem_record(group);
    if (golem == nullptr) return;
    const int count = std::clamp(g_gosub_result_count, 0, k_results);
    // With nothing picked, the name, power, totals, stats and bonuses keep their former values,
    // and HP is worked out again from that power and those totals.
    if (count == 0) {
        golem->armor_flags = golem->weapon_flags = golem->armor_flags2 = 0;
        golem->companion_ability = 1;
        std::memset(golem->unused_64, 0, sizeof golem->unused_64);
        golem->logic_layout = k_empty_layout;
        finish_record(*golem);
        return;
    }
    build_name(*golem);
    std::int32_t power = 0;
    std::int32_t totals[4]{};
    // Bonuses are summed in full words and capped when stored, as a nibble could not hold the sum
    // of several items.
    std::uint32_t weapon_bonus[8]{};
    std::uint32_t armor_bonus[8]{};
    std::int32_t stat_sums[FIELD_STAT_COUNT]{};
    std::uint8_t armor_flags = 0, weapon_flags = 0, element_flags = 0;
    std::uint32_t logic_class = 0;
    int armor_items = 0;
    for (int i = 0; i < count; ++i) {
        const std::int32_t index = g_gosub_result_values[i];
        // A bad index is reported and skipped; the other items still count.
        if (index < 0 || index >= SAVED_GAME_ITEMS) {
            record_game_diagnostic(k_bad_data, k_diag_bad_golem, index, i);
            continue;
        }
        const FieldItemRecord& item = game().items[index];
        // Stats gain from an item of whatever category. The nibble is an index into the modifier
        // table, not the amount itself.
        for (int k = 0; k < FIELD_STAT_COUNT; ++k) stat_sums[k] += g_field_stat_modifier_values[item.stat_nibbles.get(k)];
        if (item.info.category == FIELD_ITEM_WEAPON) {
            power += item.derived.weapon.power;
            for (int k = 0; k < 8; ++k) weapon_bonus[k] += item.bonus_nibbles.get(k);
            weapon_flags |= item.status_flags;
            // The flags of several weapons merge, but the class is that of the last weapon in the
            // list; without a weapon it stays 0.
            logic_class = weapon_class(item);
        } else if (item.info.category == FIELD_ITEM_ARMOR) {
            ++armor_items;
            for (int k = 0; k < 4; ++k) totals[k] += item.derived.armor_values[k];
            for (int k = 0; k < 8; ++k) armor_bonus[k] += item.bonus_nibbles.get(k);
            armor_flags |= item.status_flags;
            element_flags |= item.element_flags;
        }
    }
    const std::uint32_t veteran = game().golems_created >= k_veteran_golems ? 2 : 0;
    golem->power = static_cast<std::uint16_t>(std::clamp(power, k_min_power, k_max_power));
    for (int k = 0; k < 4; ++k) golem->equipment_totals[k] = static_cast<std::uint16_t>(std::clamp(totals[k], 0, k_max_total));
    for (int k = 0; k < 8; ++k) {
        // Sums of 5 and a veteran gain of 2 store 7, while 8 and 2 make 10 and store 9. The gain
        // also reaches nibbles that no item raised.
        golem->weapon_bonus.set(k, std::min(weapon_bonus[k] + veteran, k_max_bonus));
        golem->armor_bonus.set(k, std::min(armor_bonus[k] + veteran, k_max_bonus));
    }
    for (int k = 0; k < FIELD_STAT_COUNT; ++k) {
        golem->stats[k].base = 0;
        // A modifier sum of 4 gives 20 + 5 * 4 = 40, and 16 gives 100, held to 99. A negative sum
        // counts as 0, so no stat falls below 20.
        golem->stats[k].effective = static_cast<std::uint16_t>(std::min(k_base_stat + 5 * std::max(stat_sums[k], 0), k_max_stat));
    }
    golem->armor_flags = armor_flags;
    golem->weapon_flags = weapon_flags;
    golem->armor_flags2 = element_flags;
    golem->companion_ability = 1;
    std::memset(golem->unused_64, 0, sizeof golem->unused_64);
    golem->logic_layout.logic_class = static_cast<std::uint8_t>(logic_class);
    // Two armour items give 5 and exactly three give 6; any other number, be it none or four,
    // gives 4.
    golem->logic_layout.grid_bound = armor_items == 3 ? 6 : armor_items == 2 ? 5 : 4;
    finish_record(*golem);
}

// Writes the golem as a character with equipment made up from its record: slot 0 as weapon, slot 1
// as armour. Power, totals and flags go both to the character and to those two items, so a change
// to one copy must be made to the other.
void field_golem_build_companion(std::int32_t group, FieldCharacterRecord* record) {
    const GolemRecord* golem = golem_record(group);
    if (golem == nullptr || record == nullptr) return;
    std::memcpy(record->name, golem->name, k_name_bytes);
    record->info.kind.type = k_golem_type;
    auto* info = reinterpret_cast<std::uint8_t*>(&record->info);
    info[1] = golem->logic_layout.logic_class;
    std::memset(info + 2, 0, 5);
    record->progress.level = k_golem_level;
    record->progress.experience = 0;
    record->hp = golem->hp;
    record->power = golem->power;
    std::memcpy(record->equipment_totals, golem->equipment_totals, sizeof record->equipment_totals);
    std::memcpy(record->stats, golem->stats, sizeof record->stats);
    FieldItemRecord& weapon = record->equipment[0];
    FieldItemRecord& armor = record->equipment[1];
    weapon.name[0] = armor.name[0] = 1;
    record->equipment[2].name[0] = record->equipment[3].name[0] = 0;
    weapon.derived.weapon.power = golem->power;
    std::memcpy(armor.derived.armor_values, golem->equipment_totals, sizeof armor.derived.armor_values);
    record->status_immunities = armor.status_flags = golem->armor_flags;
    record->weapon_flags = weapon.status_flags = golem->weapon_flags;
    record->element_resistances = armor.element_flags = golem->armor_flags2;
    record->companion_ability = golem->companion_ability;
    std::memset(record->button_actions, 0, sizeof record->button_actions);
    weapon.bonus_nibbles = golem->weapon_bonus;
    armor.bonus_nibbles = golem->armor_bonus;
    // Battles read the grid bound and the failure rate from the first instrument.
    FieldItemDerived& source = record->instruments[0].derived;
    // Copies four adjacent record bytes in one go. The battle code reads byte 0 as the layout and
    // byte 2 as the failure rate, so the order of these fields in `GolemRecord` must not change.
    std::memcpy(source.bytes, &golem->logic_layout, 4);
    source.golem_source.palette = golem->palette;
}

void field_golem_select_logic_type(std::int32_t type) {
    std::int32_t joined = type;
    // Asking for no golem recalls the one remembered at the last commit: a `golem_count` of 0x23
    // gives golem 2. The remembered value may itself mean none.
    if (type == SAVED_GAME_NO_GOLEM) joined = game().golem_count >> 4;
    if (joined < 0 || joined > SAVED_GAME_NO_GOLEM) {
        record_game_diagnostic(k_bad_data, k_diag_bad_golem, joined, type);
        return;
    }
    // Must be set before the rebuild, which looks up the joined golem in the saved game to know
    // whose blocks to stamp.
    game().joined_golem = static_cast<std::int8_t>(joined);
    field_golem_rebuild_current_grid();
    // When no golem joins, the character record keeps its former contents.
    if (joined != SAVED_GAME_NO_GOLEM) field_golem_build_companion(joined, &game().characters[2]);
}

// The variant is read after the selection, which may have just rewritten the character. If the
// type is refused, the result comes from the record as it stood.
std::int32_t field_join_golem(std::int32_t logic_type) {
    field_golem_select_logic_type(logic_type);
    return game().characters[2].info.actions.variant + 65;
}

// Expects the joined golem to be in the workshop order when committing to a slot, which
// `field_golem_commit_group_edit` checks beforehand.
void field_golem_commit_group_edit_unchecked(std::int32_t command) {
    const std::int8_t joined = game().joined_golem;
    if (command == FIELD_GOLEM_COMMIT_TO_SLOT) {
        const std::int32_t slot = g_field_runtime->locals[0];
        if (slot < 0 || slot >= SAVED_GAME_GOLEMS) return;
        const auto j = static_cast<std::uint8_t>(joined);
        std::uint8_t* order = game().golem_order;
        // Place 0 is the fallback and is not compared, so a golem missing from the order would be
        // treated as standing there.
        const int p = order[2] == j ? 2 : order[1] == j ? 1 : 0;
        // The two places swap, so no golem is lost or doubled: order 0, 1, 2 with golem 1 joined
        // and slot 2 becomes 0, 2, 1.
        order[p] = order[slot];
        order[slot] = j;
        // Reports the golem that was moved out of the slot, or none when the joined golem already
        // stood there and the swap changed nothing.
        set_local_half(k_local_slot_status, order[p] == j ? SAVED_GAME_NO_GOLEM : order[p]);
        set_local_half(k_local_joined_group, j);
        return;
    }
    // A golem renamed while in the party keeps its new name.
    if (joined >= 0 && joined < SAVED_GAME_GOLEMS) {
        std::memcpy(game().golem_records[joined].name, game().characters[2].name, k_name_bytes);
        // The low nibble is kept and the high one replaced, which is where
        // `field_golem_select_logic_type` looks for the golem to recall.
        game().golem_count = static_cast<std::uint8_t>((game().golem_count & 0x0F) | (joined << 4));
    }
    // Runs even if the joined value was out of range, so the party ends up without a golem either
    // way.
    game().joined_golem = SAVED_GAME_NO_GOLEM;
}

// Does nothing unless a valid golem has joined, so a repeated commit that takes it out of the
// party has no further effect.
void field_golem_commit_group_edit(std::int32_t command) {
    const std::int8_t joined = game().joined_golem;
    if (joined < 0 || joined >= SAVED_GAME_GOLEMS) return;
    const std::uint8_t* order = game().golem_order;
    const auto j = static_cast<std::uint8_t>(joined);
    if (command == FIELD_GOLEM_COMMIT_TO_SLOT && order[0] != j && order[1] != j && order[2] != j) return;
    field_golem_commit_group_edit_unchecked(command);
}
