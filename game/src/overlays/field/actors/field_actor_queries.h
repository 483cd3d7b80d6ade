#pragma once
// The scripted actors' records in the field runtime (16 of the scene plus 2 event records), the
// scene's typed resources, the party's script pages, and the small distance, facing and sorting
// queries the record operations and the event scripts share.
#include <cstdint>

#include "overlays/field/field_vec.h"
#include "overlays/field/runtime/field_runtime_context.h"

struct FieldObjectState;
struct FieldActionDescriptor;


struct FieldKeyedPair {
    std::int32_t id;
    std::int32_t distance;
};

constexpr int FIELD_KEYED_LIST_CAPACITY = 16;
struct FieldKeyedList {
    std::int32_t count;
    FieldKeyedPair pairs[FIELD_KEYED_LIST_CAPACITY];
};
static_assert(sizeof(FieldKeyedList) == 132, "FieldKeyedList is the console's record");

constexpr std::size_t FIELD_PARTY_SCRIPT_PAGE_BYTES = 4096;
constexpr int FIELD_PARTY_SCRIPT_PAGES = 3;
/// One party member's page: offsets from its start of the event-script table, the private-script
/// table and the action table.
struct FieldPartyScriptPage {
    std::int32_t table_offsets[3];
};

// FieldActorRecord::flags.
constexpr std::uint32_t FIELD_ACTOR_RECORD_TRIGGER_GROUP = 0xF;
constexpr std::uint32_t FIELD_ACTOR_RECORD_SPAWNED = 1u << 29;
constexpr std::uint32_t FIELD_ACTOR_RECORD_SCRIPT_ONLY = 1u << 30;
constexpr std::uint32_t FIELD_ACTOR_RECORD_ACTIVE = 1u << 31;

extern FieldRuntimeContext* g_field_runtime;
extern std::uint8_t g_field_party_script_pages[FIELD_PARTY_SCRIPT_PAGES * FIELD_PARTY_SCRIPT_PAGE_BYTES];

/// Ids 0-2 the party records, 128 and 129 the event records, others the first active record with
/// that id; null when none (and for ids above 129).
FieldActorRecord* field_find_actor_record(std::int32_t id);
/// The same, with event record 129 instead of null.
FieldActorRecord* field_find_actor_record_or_default(std::int32_t id);
/// The first inactive record of the 16, set up for `id`; null when all are active.
FieldActorRecord* field_alloc_actor_record(std::int32_t id);
/// Flags bit 0 also stops the actor; then clears the record's (or the default record's) script.
/// The record found, or null.
FieldActorRecord* field_stop_actor_script(std::int32_t actor_id, std::int32_t flags);
/// Stops every record that is not script-only, its event 8 disabled.
void field_stop_non_script_actors(void);
/// The first resource of `resource_id`'s kind in the scene's record directory, or null (noted).
void* field_find_resource(std::int32_t resource_id);
/// The start of party page `page` (0-2), or null.
const std::uint8_t* field_get_party_script_page(std::int32_t page);
/// Event script `entry` of party page `page`, or null when the page's tables point outside it.
const std::uint8_t* field_get_party_event_script(std::int32_t page, std::uint16_t entry);
const std::uint8_t* field_get_party_private_script(std::int32_t page, std::uint16_t entry);
/// Descriptor `index` of the page's action table, or null past its count.
const FieldActionDescriptor* field_get_party_action(std::int32_t page, std::uint16_t index);
/// Heals the actor state keyed `record_id` by `fraction_256` / 256 of its maximum HP.
void field_restore_actor_capacity_fraction(std::int32_t record_id, std::int32_t fraction_256);
/// |dx| + |dz|.
std::int32_t field_distance_xz(const Vec3i* first, const Vec3i* second);
/// -1 when the actor state's stored target lies strictly within the half sizes of the actor.
std::int32_t field_is_actor_near_stored_position(std::int32_t actor_id, std::int32_t half_width,
                                                 std::int32_t half_depth);
/// -1 when the actor stands on the side of the observer that the observer faces, else 0.
std::int32_t field_is_actor_in_front(std::int32_t actor_id, std::int32_t observer_id);
/// Sorts the pairs by distance (unsigned), nearest first; the count. More than 16 is refused.
std::int32_t field_sort_keyed_list(FieldKeyedList* list);
/// Copies `size` / 4 words (zeros when `src` is null); the word after the last one written.
std::uint32_t* field_copy_words(const void* src, void* dest, std::int32_t size);
void field_actor_loop_stub(void);

// What these call of the actor runtime and the status rules.
/// Stops the actor's motion script and animations; -1 when the key names none.
std::int32_t field_stop_actor(std::int32_t key);
/// The actor state with `key`, or the value -1 (all bits set) when none has it.
FieldObjectState* field_find_object_state(std::int32_t key);
/// Copies the actor's position; -1 when the key names none.
std::int32_t field_get_actor_position(std::int32_t key, Vec3i* position);
/// The actor's facing angle 0-255, or -1.
std::int32_t field_get_actor_facing(std::int32_t key);
