/*
 * Moves equipment between the inventory and a character and derives the character's values from
 * what is worn. Equipping checks the slot and the conflict masks, swaps the two records and then
 * refreshes the character. The refresh sets each effective stat back to a quarter of its base, so
 * item modifiers have to be added after it. The battle stat is worked out separately from the base
 * and the worn pieces, and does not read the effective value.
 */
#include "overlays/field/records/field_equipment.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_edition_numbers.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr int k_weapon_slot = 0;
// Loops from here up to the first instrument slot cover the armour; started at the weapon slot,
// they cover weapon and armour.
constexpr int k_first_armor = 1;
constexpr int k_first_instrument = 4;
constexpr std::uint32_t k_hp_value = 0x00FFFFFFu;
/// An effective stat value as the status screens and battles read it.
constexpr int k_effective_max = 99;
/// The largest value the effective stat's 7-bit field holds.
constexpr int k_effective_field_max = 127;

// Two pieces conflict when their masks share a bit: 0b0110 and 0b0100 do, 0b0110 and 0b1000 do
// not. Instruments have no mask and so never conflict.
std::uint8_t conflict_mask(const FieldItemRecord& record) {
    switch (record.info.category) {
    case FIELD_ITEM_WEAPON: return g_field_weapon_type_conflicts[record.info.item_type];
    case FIELD_ITEM_ARMOR: return g_field_armor_type_conflicts[record.info.item_type];
    default: return 0;
    }
}

bool slot_takes(std::uint32_t category, int slot) {
    switch (category) {
    case FIELD_ITEM_WEAPON: return slot == k_weapon_slot;
    case FIELD_ITEM_ARMOR: return slot >= k_first_armor && slot < k_first_instrument;
    case FIELD_ITEM_INSTRUMENT: return slot >= k_first_instrument && slot < FIELD_EQUIPMENT_SLOTS;
    default: return false;
    }
}

}  // namespace

FieldItemRecord& field_equipment_slot(FieldCharacterRecord& character, int slot) {
    // Slot 5 is instruments[1]. The slot is not checked here, so callers pass 0-7.
    return slot < k_first_instrument ? character.equipment[slot] : character.instruments[slot - k_first_instrument];
}

const FieldItemRecord& field_equipment_slot(const FieldCharacterRecord& character, int slot) {
    return slot < k_first_instrument ? character.equipment[slot] : character.instruments[slot - k_first_instrument];
}

std::int32_t field_equip_item(FieldCharacterRecord* character, std::int32_t slot_index, FieldItemRecord* item) {
    if (character == nullptr || item == nullptr || slot_index < 0 || slot_index >= FIELD_EQUIPMENT_SLOTS) return 0;
    if (!slot_takes(item->info.category, slot_index)) return 0;
    std::uint8_t worn = 0;
    if (item->info.category == FIELD_ITEM_WEAPON) {
        // The weapon now held is left out, as it is the piece being replaced; the armour branch
        // leaves out its target slot for the same reason.
        for (int s = k_first_armor; s < k_first_instrument; ++s) worn |= conflict_mask(character->equipment[s]);
    } else if (item->info.category == FIELD_ITEM_ARMOR) {
        worn = conflict_mask(character->equipment[k_weapon_slot]);
        for (int s = k_first_armor; s < k_first_instrument; ++s)
            if (s != slot_index) worn |= conflict_mask(character->equipment[s]);
    }
    if ((worn & conflict_mask(*item)) != 0) return 0;
    FieldItemRecord& slot = field_equipment_slot(*character, slot_index);
    // The former piece, or the empty record, ends up in the caller's inventory entry, so neither
    // record is lost. All refusals come before this line.
    std::swap(slot, *item);
    field_refresh_equipment_stats(character);
    return -1;
}

void field_refresh_equipment_stats(FieldCharacterRecord* character) {
    if (character == nullptr) return;
    // Power is the first derived value of the weapon record, so a power written only to the
    // character is lost at the next refresh.
    character->power = character->equipment[k_weapon_slot].derived.armor_values[0];
    // Pets keep the totals they grew; the Japanese release sums the armour for every member.
    if (field_japanese_numbers() || character->info.kind.type != FIELD_CHARACTER_PET) {
        std::uint16_t totals[4] = {};
        for (int s = k_first_armor; s < k_first_instrument; ++s) {
            const FieldItemRecord& armor = character->equipment[s];
            // An empty slot may still hold old numbers, which must not count.
            if (!field_item_present(armor)) continue;
            for (int m = 0; m < 4; ++m) totals[m] = static_cast<std::uint16_t>(totals[m] + armor.derived.armor_values[m]);
        }
        std::memcpy(character->equipment_totals, totals, sizeof totals);
    }
    // Drops any modifiers added earlier: a base of 83 gives 20, whatever the effective value was.
    for (FieldStat& stat : character->stats) stat.effective = static_cast<std::uint16_t>(stat.base / 4);
}

void field_refresh_party_member(std::int32_t index) {
    if (index < 0 || index > 2) return;
    FieldCharacterRecord& member = g_saved_game.layout.characters[index];
    field_refresh_equipment_stats(&member);
    FieldObjectState* state = field_find_object_state(index);
    // Without an actor the saved record is still refreshed; only the live state is left alone.
    if (state == nullptr) return;
    // The maximum is held at 1 or more even when the record's HP is 0.
    state->maximum_hp = std::max<std::uint32_t>(member.hp, 1);
    state->current_hp = member.hp;
    // Replaces the low 24 bits and keeps the top byte: 0x05000032 with 300 HP becomes 0x0500012C.
    state->hp_display = (state->hp_display & ~k_hp_value) | member.hp;
    state->flags = 0;
}

std::int32_t field_get_equipped_stat(const FieldCharacterRecord* character, std::int32_t stat_index) {
    if (character == nullptr || stat_index < 0 || stat_index >= FIELD_STAT_COUNT) return 1;
    // Starts from the base, so modifiers already added to the effective value are not counted
    // twice. Instruments do not contribute.
    std::int32_t value = character->stats[stat_index].base / 4;
    for (int s = k_weapon_slot; s < k_first_instrument; ++s) {
        const FieldItemRecord& record = character->equipment[s];
        if (field_item_present(record)) value += g_field_stat_modifier_values[record.stat_nibbles.get(stat_index)];
    }
    // Clamped once, after the sum: 97 + 5 - 4 gives 98, where a clamp at each step would give 95.
    return std::clamp(value, 1, k_effective_max);
}

void field_add_item_stat_modifiers(const FieldItemRecord* item, FieldCharacterRecord* character) {
    if (item == nullptr || character == nullptr) return;
    for (int k = 0; k < FIELD_STAT_COUNT; ++k) {
        // Builds on the present effective value, so a second call with the same item adds its
        // modifiers again.
        FieldStat& stat = character->stats[k];
        // The console wrapped the sum within the 7-bit field, so a large penalty read as a high stat
        // and a large bonus as a low one: the sum holds at the field's ends instead.
        const int value = stat.effective + g_field_stat_modifier_values[item->stat_nibbles.get(k)];
        // The bounds here are 0 and 127, wider than the 1-99 of the battle stat.
        stat.effective = static_cast<std::uint16_t>(std::clamp(value, 0, k_effective_field_max));
    }
}
