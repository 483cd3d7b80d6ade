// Lookups and small readings of the battle context's status records.
#include "core/game_diagnostic.h"
#include "core/game_random.h"
#include "main/main_globals.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
constexpr std::int32_t k_no_status_record = 104;
constexpr std::int32_t k_companion_id = 2;

// Goes by the id byte alone and takes the first match. The active bit isn't tested, so a zeroed,
// unused record answers to id 0; callers that need a live fighter must check the bit themselves.
FieldStatusRecord* record_with_id(std::int32_t id) {
    for (FieldStatusRecord& record : g_field_battle_context.records)
        if (field_status_id(record) == id) return &record;
    return nullptr;
}

}  // namespace

bool field_battle_running(void) { return g_field_battle != nullptr && (g_field_battle->state & FIELD_BATTLE_STOPPED) == 0; }

FieldStatusRecord* field_find_status_record(std::int32_t record_id) {
    if (FieldStatusRecord* record = record_with_id(record_id)) return record;
    record_game_diagnostic(k_bad_data, k_no_status_record, record_id, 0);
    return nullptr;
}

// Party records are passed over, so a monster never lands in one. The record isn't marked as
// taken: until the caller sets its active bit, the next call returns the same one. Null means all
// the monster records are active.
FieldStatusRecord* field_find_free_status_record(void) {
    for (int r = FIELD_BATTLE_FIRST_MONSTER; r < FIELD_BATTLE_RECORDS; ++r)
        if (!field_status_active(g_field_battle_context.records[r])) return &g_field_battle_context.records[r];
    return nullptr;
}

// Searches directly rather than through field_find_status_record, so a missing companion gives a
// quiet null and no diagnostic.
FieldStatusRecord* companion_status(void) {
    if (g_field_battle == nullptr) return nullptr;
    FieldStatusRecord* record = record_with_id(k_companion_id);
    return record != nullptr && record->state != nullptr ? record : nullptr;
}

// Starts from zero and replaces the whole word, so flags of an item no longer worn disappear.
// Records with ids past the party slots are left as they were.
void field_rebuild_equipment_status_flags(FieldStatusRecord* record) {
    if (record == nullptr) return;
    const std::int32_t slot = field_status_id(*record);
    if (slot >= SAVED_GAME_PARTY_SLOTS) return;
    std::uint16_t flags = 0;
    for (const FieldItemRecord& item : g_saved_game.layout.characters[slot].equipment) {
        if (!field_item_present(item)) continue;
        // Item generation writes indices below 256; a larger one from an edited save gives no flags.
        if (item.effect_index < sizeof g_field_equipment_status_flags / sizeof g_field_equipment_status_flags[0])
            flags |= g_field_equipment_status_flags[item.effect_index];
    }
    record->status_flags = flags;
}

// The floor of 1 also covers a null record and a bad index, so callers can multiply or divide by
// the result.
std::int32_t field_get_status_stat(const FieldStatusRecord* record, std::int32_t stat_index) {
    if (record == nullptr || stat_index < 0 || stat_index >= FIELD_STATUS_STATS) return 1;
    return record->stats[stat_index] != 0 ? record->stats[stat_index] : 1;
}

// A stat of 64 succeeds on 64 of 256 rolls, and a stat of 0 still on one because of the floor.
std::int32_t field_roll_last_stat(const FieldStatusRecord* record) {
    return (sov_native_rand() & 0xFF) < field_get_status_stat(record, FIELD_STATUS_STATS - 1) ? 1 : 0;
}

std::int32_t field_count_status_slots(const FieldStatusRecord* record, std::int32_t status) {
    if (record == nullptr) return 0;
    std::int32_t count = 0;
    for (const std::uint8_t slot : record->status_slots) count += slot == status ? 1 : 0;
    return count;
}

// The ally bit, not the slot, chooses the count: in a duel, party slots 1 and 2 lack that bit and
// so add to the monsters' variable.
void field_count_revived_record(std::int32_t key) {
    if (!field_battle_running()) return;
    const FieldStatusRecord* record = field_find_status_record(key);
    if (record == nullptr) return;
    const std::int32_t variable = field_status_ally(*record) ? FIELD_VAR_PARTY_FIGHTERS : FIELD_VAR_MONSTER_FIGHTERS;
    field_set_script_var(0, variable, field_get_script_var(0, variable) + 1);
}
