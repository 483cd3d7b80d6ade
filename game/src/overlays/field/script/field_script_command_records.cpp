// The field commands on the saved game's items and the battle records: item creation and staging,
// the nearest or farthest battle record, and monsters spawned on script-only records; and the
// workshop results turned into items.
#include <cstring>

#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle_context.h"
#include "overlays/field/records/field_item_staging.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/field/script/field_script_ops.h"

namespace {

// Carries out script commands that create and temper items, change staged levels, pick a battle
// record by distance and bring a monster into battle. Item commands pass through a range check
// before the unchecked body touches the save, and both report through the command block, where the
// codes from 250 up mean failure. Tempering and creation spend one unit of stock from the saved
// counts. Workshop results follow the same pattern, but report a refusal through the script result
// variable.
constexpr std::uint16_t k_bad_argument = 255;
constexpr std::uint16_t k_out_of_range = 254;
constexpr std::uint16_t k_no_stock = 253;
constexpr std::uint16_t k_no_item = 251;
constexpr std::uint16_t k_no_record = 250;
// Mask of bits 1, 6 and 7: an info byte of 0x40 bars tempering, 0x01 does not.
constexpr std::uint8_t k_untemperable = 0xc2;
constexpr std::int32_t k_staging_levels = 16;

SavedGameLayout* game(void) { return g_field_game_state; }

// Points the shared staging pointer at the runtime context's own block. Both entry points call it
// first, because the check and the unchecked code read staging through that pointer; without a
// runtime the pointer keeps its former value.
void bind_staging(void) {
    if (g_field_runtime != nullptr) g_field_item_staging = &g_field_runtime->item_staging;
}

// A saved item slot that holds an item which may be tempered.
bool temperable(std::int32_t slot) {
    if (game() == nullptr || slot < 0 || slot >= SAVED_GAME_ITEMS) return false;
    const FieldItemRecord& item = game()->items[slot];
    // The info field is copied out as raw bytes, so the test below looks at the second byte in
    // memory.
    std::uint8_t info[4];
    std::memcpy(info, &item.info, sizeof info);
    return item.name[0] != 0 && (info[1] & k_untemperable) == 0;
}

// Returns 0 when the arguments may go on to the unchecked body, else the code to report.
// Operations not listed pass here; an unknown number is refused later by the body's default case.
std::uint16_t check(const FieldItemCommandParams* p) {
    const std::int32_t* a = p->args;
    switch (p->operation) {
    case 3:
    case 4: {
        // The null test has to come before the level lookup, which dereferences the staging
        // pointer.
        if (a[0] < 0 || a[0] > 7 || a[1] < 0 || g_field_item_staging == nullptr) return k_bad_argument;
        return field_staging_level(*g_field_item_staging, a[0]) < k_staging_levels ? 0 : k_bad_argument;
    }
    case 2:
        if (a[0] < 0 || a[0] > 99) return k_bad_argument;
        if (!temperable(a[0])) return k_no_item;
        // Tempering takes stock numbers 64 to 255, while creation in operation 1 uses 0 to 63 of
        // the same count array.
        return a[1] >= 64 && a[1] <= 255 ? 0 : k_out_of_range;
    case 1: return a[0] >= 0 && a[0] <= 1 && a[1] >= 0 && a[1] < 16 ? 0 : k_bad_argument;
    default: return 0;
    }
}

std::int32_t write_result(std::int32_t value) {
    field_write_script_var(field_script_owner(), FIELD_SCRIPT_RESULT, value);
    return value;
}

std::uint32_t distance_between(std::int32_t a, std::int32_t b) {
    Vec3i pa{}, pb{};
    field_get_actor_position(a, &pa);
    field_get_actor_position(b, &pb);
    return static_cast<std::uint32_t>(field_distance_xz(&pa, &pb));
}

}  // namespace

// On a refusal the block's result is the only thing written. Operations 0 and 3 to 6 leave the
// result untouched when they succeed, so a script must not read it as a success code for them.
void field_command_items(std::int32_t, FieldCommandParams* block) {
    auto* p = reinterpret_cast<FieldItemCommandParams*>(block);
    bind_staging();
    if (const std::uint16_t failure = check(p)) {
        p->result = failure;
        return;
    }
    // Caps the number of steps, so a request for 40 runs the loop 15 times.
    if ((p->operation == 3 || p->operation == 4) && p->args[1] >= k_staging_levels) p->args[1] = k_staging_levels - 1;
    field_command_items_unchecked(p);
}

void field_command_items_unchecked(FieldItemCommandParams* p) {
    std::int32_t* a = p->args;
    switch (p->operation) {
    case 0:
        if (g_field_item_staging) std::memset(g_field_item_staging, 0, sizeof *g_field_item_staging);
        return;
    case 1: {
        FieldItemRecord* record = field_find_free_inventory_record();
        if (record == nullptr || game() == nullptr) {
            p->result = k_no_record;
            return;
        }
        if (a[2] < 0 || a[2] > 63) {
            p->result = k_out_of_range;
            return;
        }
        // Stock is spent only after the free slot, the range and the count have passed, so a
        // refused creation costs nothing and the count cannot drop below 0.
        if (game()->item_counts[a[2]] == 0) {
            p->result = k_no_stock;
            return;
        }
        --game()->item_counts[a[2]];
        field_create_equipment_item(record, a[0], a[1], a[2]);
        // The result is the slot number in the saved item array, found by pointer difference; the
        // record must therefore lie in that array.
        p->result = static_cast<std::uint16_t>(record - game()->items);
        return;
    }
    case 2: {
        if (game() == nullptr || a[0] < 0 || a[0] >= SAVED_GAME_ITEMS || game()->items[a[0]].name[0] == 0) {
            p->result = k_no_item;
            return;
        }
        if (a[1] < 0 || a[1] > 255 || game()->item_counts[a[1]] == 0) {
            p->result = k_no_stock;
            return;
        }
        --game()->item_counts[a[1]];
        field_temper_item(&game()->items[a[0]], a[1]);
        p->result = static_cast<std::uint16_t>(a[0]);
        return;
    }
    case 3:
        // The step count is consumed in the parameter block itself, which holds 0 there
        // afterwards. A count of 0 or less changes nothing.
        for (; a[1] > 0; --a[1]) field_lower_staged_level(a[0]);
        return;
    case 4:
        for (; a[1] > 0; --a[1]) field_raise_staged_level(a[0]);
        return;
    case 5: field_script_set_flag(field_can_pay_staged_cost(a[0]) != 0); return;
    case 6: write_result(field_replace_slot_value(a[0], a[1], a[2])); return;
    default: p->result = k_bad_argument; return;
    }
}

// The answer replaces the actor field that named the source: 0 for an unknown query, 0xffff when
// there is no source record, else the handler's value. A null handler leaves the field as it was.
void field_command_query_records(std::int32_t, FieldCommandParams* block) {
    auto* p = reinterpret_cast<FieldRecordQueryParams*>(block);
    const std::int32_t actor = p->actor == 255 ? field_script_owner() : p->actor;
    FieldStatusRecord* source = field_find_status_record(actor);
    // The low 15 bits choose the query and the top bit is left for the handler: 0x8000 is query 0
    // with the other end of the list wanted.
    const std::uint32_t number = p->query & 0x7fffu;
    // Only query 0 has a handler; without a source nothing can be measured.
    if (number >= sizeof g_field_record_queries / sizeof g_field_record_queries[0]) {
        p->actor = 0;
        return;
    }
    const auto handler = reinterpret_cast<FieldRecordQuery>(g_field_record_queries[number]);
    if (handler == nullptr) return;
    p->actor = source == nullptr ? 0xffff : static_cast<std::uint16_t>(handler(p, source));
}

std::int32_t field_query_records_by_side(FieldRecordQueryParams* p, FieldStatusRecord* source) {
    if (g_field_battle == nullptr || source->state == nullptr) return 0xffff;
    FieldKeyedList list{};
    for (FieldStatusRecord& record : g_field_battle->records) {
        if ((record.side & static_cast<std::uint32_t>(p->side_mask)) == 0) continue;
        // Records without a state or with no maximum HP are treated as unoccupied and never become
        // candidates.
        if (record.state == nullptr || record.state->maximum_hp == 0) continue;
        const auto distance = static_cast<std::int32_t>(distance_between(record.state->key, source->state->key));
        list.pairs[list.count++] = {record.state->key, distance};
    }
    if (list.count == 0) return 0xffff;
    field_sort_keyed_list(&list);
    // After sorting, the top query bit picks the last pair and a clear bit the first. The empty
    // list was returned above, so both indexes exist.
    const FieldKeyedPair& pick = (p->query & 0x8000u) ? list.pairs[list.count - 1] : list.pairs[0];
    return pick.id & 0xffff;
}

void field_command_spawn_monster(std::int32_t, FieldCommandParams* block) {
    const auto* p = reinterpret_cast<const FieldSpawnParams*>(block);
    const std::int32_t actor = p->actor == 255 ? field_script_owner() : p->actor;
    const FieldActorRecord* record = actor != 0 ? field_find_actor_record(actor) : nullptr;
    if (record == nullptr || !(record->flags & FIELD_RECORD_SCRIPT_ONLY)) return;
    // The free record is claimed before the actor is moved, so a full battle leaves the actor's
    // position and group alone.
    FieldStatusRecord* status = field_find_free_status_record();
    if (status == nullptr) return;
    field_set_actor_position(actor, p->x, p->y, p->z);
    const std::uint32_t state = g_field_runtime != nullptr ? static_cast<std::uint32_t>(g_field_runtime->state) : 0;
    // The group is the top byte of the runtime state: 0x03000012 gives 3. The unsigned type keeps
    // the shift from spreading a sign bit.
    field_set_actor_group(actor, static_cast<std::int32_t>(state >> 24));
    std::memset(status, 0, sizeof *status);
    field_init_monster_record(actor, status, field_find_object_state(actor));
    // Scripts write 255 for "none", which the revive call receives as -1.
    const auto or_none = [](std::int32_t v) { return v == 255 ? -1 : v; };
    field_revive_actor(actor, or_none(p->animation), or_none(p->effect), or_none(p->sound));
}

void field_create_item_from_gosub(std::int32_t kind) {
    bind_staging();
    const std::int32_t count = g_gosub_result_count;
    const std::int32_t* v = g_gosub_result_values;
    // A count of 0 is accepted for whatever kind and goes straight to the unchecked code;
    // otherwise count and ranges must match the kind. The unsigned casts reject negatives with one
    // comparison, as -1 becomes 4294967295.
    bool fits = count == 0;
    if (!fits) switch (kind) {
        case 0:
        case 1: fits = count == 2 && static_cast<std::uint32_t>(v[0]) < 16 && static_cast<std::uint32_t>(v[1]) < 64; break;
        case 2:
            fits = count == 3 && static_cast<std::uint32_t>(v[0]) < 4 && static_cast<std::uint32_t>(v[1]) < 64 && v[2] >= 64 &&
                   v[2] <= 79;
            break;
        case 3: fits = count == 2 && v[0] >= 0 && v[0] < 100 && temperable(v[0]) && v[1] >= 64 && v[1] <= 255; break;
        default: break;
        }
    if (!fits) {
        // A refused result also resets the gosub state, then hands 255 to the script through its
        // result variable.
        g_field_gosub_state = 0;
        write_result(k_bad_argument);
        return;
    }
    field_create_item_from_gosub_unchecked(kind);
}
