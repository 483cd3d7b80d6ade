// Finding, allocating and stopping the scripted actors' records, the party's script pages, and
// the distance, facing and keyed-list queries the record operations share.
#include <cstdlib>
#include <cstring>
#include <utility>

#include "core/game_diagnostic.h"
#include "overlays/field/actors/field_actor_queries.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/field_battle_status.h"
#include "overlays/field/script/field_script.h"

namespace {

constexpr std::int32_t k_bad_data = 0x8001;
/// Diagnostic codes of this file (status 0x8001).
enum : std::int32_t {
    k_diag_party_page = 0x120,  ///< a party page or its tables point outside the page
    k_diag_keyed_list,          ///< a keyed list holds more pairs than its 16 places
};

constexpr int k_party_records = 3;
constexpr int k_scene_records = 16;
constexpr std::int32_t k_first_event_id = 128;
constexpr std::int32_t k_last_event_id = 129;
constexpr std::uint16_t k_event_8 = 0x100;
constexpr int k_facing_back_first = 64;
constexpr int k_facing_back_last = 192;

// This is the record that id 129 maps to, so work aimed at an unknown actor lands on a real record
// instead of a null pointer.
FieldActorRecord& default_record(void) { return g_field_runtime->events[1]; }

// Leaves the script with no frame to resume: depth zero, a null pc in the first frame and the
// running bit cleared. Deeper frames and the other status bits keep their contents.
void clear_script(FieldActorRecord& r) {
    r.script.depth = 0;
    r.script.frames[0].pc = nullptr;
    r.script.status &= ~FIELD_SCRIPT_RUNNING;
}

// The low 16 bits of the state word hold the count. It is capped at the array size so that loops
// over the scene records stay inside it: 0x00030012 gives 18, which becomes 16.
int actor_count(void) {
    const int count = g_field_runtime->state & 0xFFFF;
    return count < k_scene_records ? count : k_scene_records;
}

// The byte at `offset` of party page `page` when `bytes` of it lie inside the page, else null.
const std::uint8_t* page_bytes(std::int32_t page, std::int64_t offset, std::size_t bytes) {
    // The sign is tested before the cast, since a negative offset would turn into a huge unsigned
    // number. Four bytes at offset 4092 end exactly at 4096 and pass; at 4093 they are refused.
    if (page < 0 || page >= FIELD_PARTY_SCRIPT_PAGES || offset < 0 ||
        static_cast<std::uint64_t>(offset) + bytes > FIELD_PARTY_SCRIPT_PAGE_BYTES)
        return nullptr;
    return g_field_party_script_pages + page * FIELD_PARTY_SCRIPT_PAGE_BYTES + offset;
}

std::int32_t table_offset(std::int32_t page, int table) {
    const std::uint8_t* p = page_bytes(page, 4 * table, 4);
    // Stays -1 when the page number is refused, which callers read as "no table".
    std::int32_t offset = -1;
    if (p != nullptr) std::memcpy(&offset, p, sizeof offset);
    return offset;
}

// Script `entry` of table `table`: the table's start plus the s16 it stores for the entry.
const std::uint8_t* party_script(std::int32_t page, int table, std::uint16_t entry) {
    const std::int32_t base = table_offset(page, table);
    // The sum is widened to 64 bits so that a large stored offset cannot overflow before the range
    // check sees it.
    const std::uint8_t* slot = page_bytes(page, static_cast<std::int64_t>(base) + 2 * entry, 2);
    const std::uint8_t* script = nullptr;
    // The base needs its own test: with a base of -1, entry 1 would give offset 1, which lies
    // inside the page.
    if (base >= 0 && slot != nullptr) {
        std::int16_t relative;
        std::memcpy(&relative, slot, sizeof relative);
        // The stored value is signed and counts from the table, not from the page. With a table at
        // 64, entry 3 is read at 70; a value of 32 there puts the script at 96. The check covers
        // the script's first byte.
        script = page_bytes(page, static_cast<std::int64_t>(base) + relative, 1);
    }
    if (script == nullptr) record_game_diagnostic(k_bad_data, k_diag_party_page, page, entry);
    return script;
}

}  // namespace

FieldActorRecord* field_find_actor_record(std::int32_t id) {
    FieldRuntimeContext* rt = g_field_runtime;
    // These three are returned whether or not they are active; the scan below does test the active
    // bit.
    if (id >= 0 && id < k_party_records) return &rt->actors[id];
    // Ids from 128 up are settled here and do not reach the scan, so 130 gives null whatever the
    // scene records hold.
    if (id >= k_first_event_id) return id <= k_last_event_id ? &rt->events[id - k_first_event_id] : nullptr;
    for (FieldActorRecord& r : rt->actors)
        if ((r.flags & FIELD_ACTOR_RECORD_ACTIVE) && r.id == id) return &r;
    return nullptr;
}

FieldActorRecord* field_find_actor_record_or_default(std::int32_t id) {
    FieldActorRecord* r = field_find_actor_record(id);
    return r != nullptr ? r : &default_record();
}

// Does not look for a record that already has this id. With duplicates, a lookup by scan returns
// the one earliest in the array.
FieldActorRecord* field_alloc_actor_record(std::int32_t id) {
    for (FieldActorRecord& r : g_field_runtime->actors) {
        if (r.flags & FIELD_ACTOR_RECORD_ACTIVE) continue;
        r.id = static_cast<std::uint8_t>(id);
        r.event = 255;
        // All 16 events start enabled, while 0xFFFF in every script entry replaces what the
        // record's last user left there.
        r.enabled_events = 0xFFFF;
        for (std::uint16_t& s : r.scripts) s = 0xFFFF;
        // Clears just these bits, so other flags of a reused record survive. Setting the active
        // bit claims the record, and the next call will pass over it.
        r.flags &= ~(FIELD_ACTOR_RECORD_TRIGGER_GROUP | FIELD_ACTOR_RECORD_SPAWNED | FIELD_ACTOR_RECORD_SCRIPT_ONLY);
        r.flags |= FIELD_ACTOR_RECORD_ACTIVE;
        return &r;
    }
    return nullptr;
}

FieldActorRecord* field_stop_actor_script(std::int32_t actor_id, std::int32_t flags) {
    if (flags & 1) field_stop_actor(actor_id);
    FieldActorRecord* found = field_find_actor_record(actor_id);
    // For an unknown id the default record's script is cleared, yet null is returned, so the
    // caller can still tell that nothing was found.
    clear_script(found != nullptr ? *found : default_record());
    return found;
}

void field_stop_non_script_actors(void) {
    for (int i = 0; i < actor_count(); ++i) {
        FieldActorRecord& r = g_field_runtime->actors[i];
        if (r.flags & FIELD_ACTOR_RECORD_SCRIPT_ONLY) continue;
        // Bit 8 of the mask is event 8. The other events of the record stay enabled.
        r.enabled_events &= static_cast<std::uint16_t>(~k_event_8);
        field_stop_actor(r.id);
        // Clears through the reference rather than by id, so this exact record is reset even if
        // another one shares its id.
        clear_script(r);
    }
}

const std::uint8_t* field_get_party_script_page(std::int32_t page) { return page_bytes(page, 0, 1); }

const std::uint8_t* field_get_party_event_script(std::int32_t page, std::uint16_t entry) {
    return party_script(page, 0, entry);
}

const std::uint8_t* field_get_party_private_script(std::int32_t page, std::uint16_t entry) {
    return party_script(page, 1, entry);
}

// The table is a 32-bit count followed by 8-byte descriptors, so index 2 sits 20 bytes past the
// table's start. An index past the count is an ordinary null, while a table outside the page is
// also recorded as a diagnostic.
const FieldActionDescriptor* field_get_party_action(std::int32_t page, std::uint16_t index) {
    const std::int32_t base = table_offset(page, 2);
    const std::uint8_t* head = page_bytes(page, base, 4);
    if (base < 0 || head == nullptr) {
        record_game_diagnostic(k_bad_data, k_diag_party_page, page, index);
        return nullptr;
    }
    std::uint32_t count;
    std::memcpy(&count, head, sizeof count);
    if (index >= count) return nullptr;
    const std::uint8_t* descriptor = page_bytes(page, static_cast<std::int64_t>(base) + 4 + 8 * index, 8);
    if (descriptor == nullptr) record_game_diagnostic(k_bad_data, k_diag_party_page, page, index);
    return reinterpret_cast<const FieldActionDescriptor*>(descriptor);
}

void field_restore_actor_capacity_fraction(std::int32_t record_id, std::int32_t fraction_256) {
    FieldObjectState* state = field_find_object_state(record_id);
    // The lookup reports a missing state with all bits set, so a null test alone would let that
    // value be dereferenced.
    if (state == nullptr || state == reinterpret_cast<FieldObjectState*>(~std::uintptr_t{0})) return;
    // The product is taken in 64 bits because a large maximum times the fraction can pass 32 bits.
    // With a fraction of 128 and a maximum of 500, 64000 / 256 heals 250; remainders are dropped.
    const std::int64_t amount = static_cast<std::int64_t>(fraction_256) * state->maximum_hp / 256;
    field_heal_status(state, static_cast<std::uint32_t>(amount));
}

// Height is left out: from x 0, z 0 to x 30, z -40 the distance is 70.
std::int32_t field_distance_xz(const Vec3i* first, const Vec3i* second) {
    return std::abs(first->x - second->x) + std::abs(first->z - second->z);
}

std::int32_t field_is_actor_near_stored_position(std::int32_t actor_id, std::int32_t half_width,
                                                 std::int32_t half_depth) {
    FieldObjectState* state = field_find_object_state(actor_id);
    Vec3i at{};
    if (state == nullptr || state == reinterpret_cast<FieldObjectState*>(~std::uintptr_t{0}) ||
        field_get_actor_position(actor_id, &at) < 0)
        return 0;
    // Both axes must pass, and the limit itself is outside: with a half width of 10, an x
    // difference of 9 counts and 10 does not.
    const bool near = std::abs(state->target_x - at.x) < half_width && std::abs(state->target_z - at.z) < half_depth;
    return near ? -1 : 0;
}

std::int32_t field_is_actor_in_front(std::int32_t actor_id, std::int32_t observer_id) {
    Vec3i actor{}, observer{};
    field_get_actor_position(actor_id, &actor);
    field_get_actor_position(observer_id, &observer);
    const std::int32_t facing = field_get_actor_facing(observer_id);
    const std::int32_t dx = actor.x - observer.x;
    // Angles 64 to 192, both included, count as facing towards smaller x. Any other value, -1
    // included, counts as facing the other way, and that side also takes an actor at the same x.
    const bool facing_left = facing >= k_facing_back_first && facing <= k_facing_back_last;
    return (facing_left ? dx < 0 : dx >= 0) ? -1 : 0;
}

std::int32_t field_sort_keyed_list(FieldKeyedList* list) {
    const std::int32_t count = list->count;
    // An oversized list is left unsorted and its count is still returned, so a result above 16
    // means the order cannot be relied on.
    if (count > FIELD_KEYED_LIST_CAPACITY) {
        record_game_diagnostic(k_bad_data, k_diag_keyed_list, count, 0);
        return count;
    }
    // An exchange sort in place. The unsigned comparison puts negative distances last, as -1 reads
    // as the largest value. Pairs with equal distances may change their relative order.
    for (int i = 0; i + 1 < count; ++i)
        for (int k = i + 1; k < count; ++k)
            if (static_cast<std::uint32_t>(list->pairs[k].distance) <
                static_cast<std::uint32_t>(list->pairs[i].distance))
                std::swap(list->pairs[i], list->pairs[k]);
    return count;
}

std::uint32_t* field_copy_words(const void* src, void* dest, std::int32_t size) {
    auto* out = static_cast<std::uint32_t*>(dest);
    const std::int32_t words = size / 4;
    // Sizes below 4, negative ones included, write nothing and return the destination. A size of
    // 10 copies two words and leaves out the last two bytes.
    if (words <= 0) return out;
    // The two ranges may overlap, which memmove allows.
    if (src != nullptr) std::memmove(out, src, static_cast<std::size_t>(words) * 4);
    else std::memset(out, 0, static_cast<std::size_t>(words) * 4);
    return out + words;
}

void field_actor_loop_stub(void) {}
