/*
 * Turns the items of a menu slot group into a random result code, grades a group's slots by their
 * counters, and applies effect codes to pets once. Rolled entries and pet effects use codes
 * counted from 96, and the code less 96 selects the row in the ripeness or pet effect resource. A
 * new roll zeroes the slot's counters, which the grading later compares with the thresholds of the
 * rolled code. Slots and pets live in the saved game, while the tables come from scene resources
 * that may be absent.
 */
#include "overlays/field/records/field_menu_slots.h"

#include <algorithm>
#include <cstring>

#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/main_globals.h"
#include "overlays/field/records/field_party.h"
#include "overlays/field/records/field_scene_resource.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_diag_bad_slot = 0x13B;
constexpr std::int32_t k_diag_no_thresholds = 999;
constexpr int k_groups = 4;
constexpr int k_slots = 8;
constexpr int k_counters = 8;
constexpr std::uint32_t k_empty_entry = 255;
/// Result codes and pet effect codes run from 96 for 40 codes.
constexpr int k_first_code = 96;
constexpr int k_codes = 40;
constexpr int k_first_pick_item = 88;
constexpr int k_pick_items = 8;
// The slot effect resource: picks by item kind and 4-bit random number, then result codes by pick.
constexpr std::size_t k_picks = 4;
// The picks fill 8 x 16 = 128 bytes, so the result codes begin at byte 132.
constexpr std::size_t k_result_codes = k_picks + k_pick_items * 16;
// The ripeness resource: eight {low, high} thresholds, then eight threshold entries per result code.
constexpr std::size_t k_thresholds = 4;
constexpr std::size_t k_threshold_indexes = k_thresholds + 2 * 8;
// The pet effect resource: a row of 8 stat deltas, 4 total deltas and 4 (y, z) pairs per code.
constexpr std::size_t k_effect_rows = 4;
constexpr std::size_t k_effect_row_bytes = 8 + 4 + 8;
constexpr int k_set_flag_codes = 104;
constexpr int k_clear_flag_codes = 112;
constexpr std::uint8_t k_set_weapon = 240;
constexpr std::uint8_t k_set_armor = 241;

SavedGameLayout& game(void) { return g_saved_game.layout; }

/// Pick `column` of item kind `kind`; an item kind without picks gives none.
std::uint8_t pick(const FieldSceneResource& effects, std::uint32_t kind, int column) {
    // A kind below 88 wraps to a huge row, so the one comparison refuses both sides. Kind 90 in
    // column 5 reads byte 4 + 32 + 5 = 41.
    const std::uint32_t row = kind - k_first_pick_item;
    if (row >= k_pick_items) {
        record_game_diagnostic(k_bad_data, k_diag_bad_slot, static_cast<std::int32_t>(kind), 0);
        return 0;
    }
    const std::uint8_t* p = effects.at(k_picks + 16 * row + static_cast<std::size_t>(column), 1);
    return p != nullptr ? *p : 0;
}

int random_column(void) { return sov_native_rand() & 15; }

/// A growth accumulator moved by a delta byte: gain in the low nibble, loss in the high one.
std::uint8_t grown(std::uint8_t accumulator, std::uint8_t delta) {
    // Computed as int, so the sum cannot wrap before the clamp: delta 0x25 is +5 - 2, and an
    // accumulator of 14 stops at 15.
    return static_cast<std::uint8_t>(std::clamp(accumulator + (delta & 15) - (delta >> 4), 0, 15));
}

/// A total-growth accumulator moved by a delta byte. On the Japanese disc both nibbles are gains.
std::uint8_t grown_total(std::uint8_t accumulator, std::uint8_t delta) {
    if (!SOV_JP) return grown(accumulator, delta);
    return static_cast<std::uint8_t>(std::min(accumulator + (delta & 15) + (delta >> 4), 15));
}

// The code's range decides what the four pairs mean: 96-103 set flags, 104-111 clear them, and
// from 112 on they give equipment without a random draw. Growth is applied whatever the code.
void apply_effect_row(PetRecord& pet, std::int32_t code, const std::uint8_t* row) {
    for (int k = 0; k < 8; ++k) pet.stat_growth[k].accumulator = grown(pet.stat_growth[k].accumulator, row[k]);
    for (int k = 0; k < 4; ++k) pet.total_growth[k].accumulator = grown_total(pet.total_growth[k].accumulator, row[8 + k]);
    auto flags = static_cast<std::uint32_t>(pet.companion_flags);
    for (int pair = 0; pair < 4; ++pair) {
        const std::uint8_t y = row[12 + 2 * pair];
        const std::uint8_t z = row[13 + 2 * pair];
        if (code < k_set_flag_codes) {
            // Bits past the flags byte name nothing.
            if ((sov_native_rand() & 0xFF) < z && y < 8) flags |= 1u << y;
        } else if (code < k_clear_flag_codes) {
            // Clearing pairs name flag bits 0-7 as 8-15, so a `y` of 10 clears bit 2.
            const int bit = y - 8;
            // The chance is `z` in 256, so 0 never succeeds. The draw comes before the bit test,
            // so a pair that names no bit still uses up a random number.
            if ((sov_native_rand() & 0xFF) < z && bit >= 0 && bit < 8) flags &= ~(1u << bit);
        } else if (y == k_set_weapon) {
            pet.weapon_id = z;
        } else if (y == k_set_armor) {
            pet.armor_ids[0] = z;
        }
    }
    pet.companion_flags = static_cast<std::int32_t>(flags);
}

}  // namespace

// Picks are merged with OR, so the order of the items does not matter to a given set of picks. A
// kind without picks is reported and adds 0, and the roll goes on.
void field_roll_menu_slot_effect(std::int32_t group_index, std::int32_t slot_index) {
    if (group_index < 0 || group_index >= k_groups || slot_index < 0 || slot_index >= k_slots) {
        record_game_diagnostic(k_bad_data, k_diag_bad_slot, group_index, slot_index);
        return;
    }
    const FieldSceneResource effects = field_scene_resource(FIELD_RESOURCE_SLOT_EFFECTS);
    if (!effects.present()) return;
    FieldMenuSlotGroup& group = game().menu_slots[group_index];
    std::uint32_t v = pick(effects, group.items[0], random_column());
    const std::uint32_t item_count = group.flags.item_count;
    // A single item is picked from twice, with a new column for the second pick. With two or more,
    // each of the first four adds one pick.
    if (item_count == 1) {
        v |= pick(effects, group.items[0], random_column());
    } else {
        for (std::uint32_t k = 1; k < std::min<std::uint32_t>(item_count, 4); ++k) v |= pick(effects, group.items[k], random_column());
    }
    // The merged picks form the index: 3 and 8 give 11, which reads byte 132 + 11 = 143.
    const std::uint8_t* code = effects.at(k_result_codes + v, 1);
    const std::uint8_t c = code != nullptr ? *code : 0;
    FieldMenuSlot& slot = group.slots[slot_index];
    // The low six bits are the code and the top two the result type: 0x85 gives entry 96 + 5 = 101
    // and type 2.
    slot.entry.index = (c & 63u) + k_first_code;
    slot.entry.result_type = c >> 6;
    // Counts gathered for the previous entry must not ripen the new one.
    std::memset(slot.counters, 0, sizeof slot.counters);
}

void field_classify_menu_slots(std::int32_t group_index) {
    if (group_index < 0 || group_index >= k_groups) {
        record_game_diagnostic(k_bad_data, k_diag_bad_slot, group_index, 0);
        return;
    }
    const FieldSceneResource ripeness = field_scene_resource(FIELD_RESOURCE_RIPENESS);
    if (!ripeness.present()) {
        record_game_diagnostic(k_bad_data, k_diag_no_thresholds, group_index, 0);
        return;
    }
    for (FieldMenuSlot& slot : game().menu_slots[group_index].slots) {
        // An empty slot keeps the grade it had.
        if (slot.entry.index == k_empty_entry) continue;
        // Unsigned, so an entry below 96 wraps and fails the range check below.
        const std::uint32_t code = slot.entry.index - k_first_code;
        if (code >= k_codes) {
            record_game_diagnostic(k_bad_data, k_diag_bad_slot, static_cast<std::int32_t>(slot.entry.index), group_index);
            continue;
        }
        bool ripe = true, grown_enough = true, started = false;
        for (int k = 0; k < k_counters; ++k) {
            // Two lookups: the code and counter select an entry, and the entry selects a threshold
            // pair. Code row 5, counter 2 reads byte 20 + 40 + 2 = 62; an entry of 3 there leads
            // to the pair at 4 + 6 = 10.
            const std::uint8_t* entry = ripeness.at(k_threshold_indexes + k_counters * code + k, 1);
            const std::size_t threshold = k_thresholds + 2 * std::size_t{entry != nullptr ? *entry : 0u};
            const std::uint8_t* t = ripeness.at(threshold, 2);
            // A pair that cannot be read counts as 0, which any counter reaches.
            const std::uint8_t low = t != nullptr ? t[0] : 0;
            const std::uint8_t high = t != nullptr ? t[1] : 0;
            const std::uint8_t counter = slot.counters[k];
            // One counter short of its high threshold is enough to deny ripeness, and the low
            // threshold works the same way. `started` needs just one counter above 0.
            ripe = ripe && counter >= high;
            grown_enough = grown_enough && counter >= low;
            started = started || counter != 0;
        }
        // Untouched counters are unripe even where a threshold is 0.
        slot.handle = !started ? 0 : ripe ? 3 : grown_enough ? 2 : 1;
    }
}

void field_apply_pending_region_effects(void) {
    // Without the table the effects stay pending for a scene that has it.
    const FieldSceneResource effects = field_scene_resource(FIELD_RESOURCE_PET_EFFECTS);
    if (!effects.present()) return;
    for (PetRecord& pet : game().pets) {
        if (!field_pet_present(pet)) continue;
        for (int e = 0; e < 3; ++e) {
            const std::uint8_t code = pet.status.effects[e];
            // Bit `e` records that effect `e` was applied. It is read again for each effect,
            // because the previous pass may have added a bit.
            const std::uint32_t applied = pet.status.flags.applied_effects;
            if (code == k_empty_entry || (applied & (1u << e)) != 0) continue;
            // Marked before the code is checked, so a code outside 96-135 or without a row is also
            // done with and not tried again.
            pet.status.flags.applied_effects = applied | (1u << e);
            const int row_index = code - k_first_code;
            if (row_index < 0 || row_index >= k_codes) continue;
            if (const std::uint8_t* row = effects.at(k_effect_rows + k_effect_row_bytes * static_cast<std::size_t>(row_index), k_effect_row_bytes))
                apply_effect_row(pet, code, row);
        }
    }
}
