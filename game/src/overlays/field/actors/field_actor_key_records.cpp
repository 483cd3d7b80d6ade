// The event records that key operations mark script-only or spawn as item records, and the
// nearest item an actor faces.
#include <cstdlib>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_keys.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

// Changes the runtime's event records by key, while the actor itself is reached through the key
// operations. A spawned item takes its enabled events and scripts from one template record, then
// receives its item number through an event. The nearest-item search selects records by the same
// two flags that freeing an item clears.
constexpr std::int32_t k_item_template_record = 4;
constexpr std::int32_t k_item_event = 7;
constexpr std::int32_t k_free_item = 255;
constexpr std::int32_t k_item_looker_key = 6;
constexpr std::uint32_t k_item_record = FIELD_RECORD_SPAWNED | FIELD_RECORD_ACTIVE;

}  // namespace

std::int32_t field_set_actor_record_script_only(std::int32_t key, std::int32_t flags) {
    FieldActorRecord* record = field_find_actor_record(key);
    // Without a record the event script is not stopped and the actor is not moved.
    if (record == nullptr) return 0;
    record->flags |= FIELD_RECORD_SCRIPT_ONLY;
    field_stop_actor_script(key, flags);
    if (flags & 2) field_set_actor_position(key, field_off_map_x, 0, 0);
    return 1;
}

void field_clear_actor_record_script_only(std::int32_t key) {
    FieldActorRecord* record = field_find_actor_record_or_default(key);
    if (record != nullptr) record->flags &= ~FIELD_RECORD_SCRIPT_ONLY;
    // Runs even when no record was found, unlike the marking function, which returns first.
    field_stop_actor_script(key, 0);
}

void field_spawn_item_record(std::int32_t key, std::int32_t item) {
    if (item == k_free_item) {
        FieldActorRecord* record = field_find_actor_record(key);
        // Freeing does not allocate a record, and it drops both bits so that the nearest-item
        // search passes this one over.
        if (record != nullptr) record->flags &= ~k_item_record;
        return;
    }
    FieldActorRecord* record = field_alloc_actor_record(key);
    if (record == nullptr || g_field_runtime == nullptr) {
        record_game_diagnostic(0x8001, 1, 1, 1);
        return;
    }
    const FieldActorRecord& templ = g_field_runtime->actors[k_item_template_record];
    record->flags |= FIELD_RECORD_SPAWNED;
    record->enabled_events = templ.enabled_events;
    for (int s = 0; s < 16; ++s) record->scripts[s] = templ.scripts[s];
    field_run_actor_event(key, k_item_event, item);
}

std::int32_t field_find_nearest_faced_item(void) {
    if (g_field_runtime == nullptr) return k_free_item;
    Vec3i looker{};
    if (field_get_actor_position(k_item_looker_key, &looker) != 0) return k_free_item;
    std::int32_t best_key = k_free_item;
    std::int64_t best = 0;
    for (int r = 3; r < FIELD_RUNTIME_RECORDS; ++r) {
        const FieldActorRecord& record = g_field_runtime->actors[r];
        if ((record.flags & k_item_record) != k_item_record) continue;
        if (field_actor_faces_actor(k_item_looker_key, record.id) != 1) continue;
        Vec3i at{};
        field_get_actor_position(record.id, &at);
        // Distance along x plus distance along z, with height ignored: offsets of 3 and -4 give 7.
        // The 64-bit operands keep far-apart coordinates from overflowing.
        const std::int64_t distance = std::llabs(std::int64_t{at.x} - looker.x) + std::llabs(std::int64_t{at.z} - looker.z);
        // Strictly less, so on a tie the record with the lower index wins.
        if (best_key == k_free_item || distance < best) {
            best_key = record.id;
            best = distance;
        }
    }
    return best_key;
}
