// Indices 0 to 12 are the native elements. Every other index gets a zeroed scratch element (a
// ring of four per family for reads, one for writes) whose changes are not written back.
#include "overlays/field/actors/field_actor_views.h"

#include <cstring>

#include "overlays/field/actors/field_actor_globals.h"

namespace {

constexpr int k_read_ring = 4;

template <typename T>
T* zeroed(T* element) {
    std::memset(static_cast<void*>(element), 0, sizeof *element);
    return element;
}

// A pointer from a read stays valid until four more out-of-range reads of the same family.
template <typename T>
struct ReadRing {
    T elements[k_read_ring];
    unsigned counter = 0;
    T* next(void) { return zeroed(&elements[counter++ % k_read_ring]); }
};

ReadRing<FieldActor> s_actor_reads;
ReadRing<FieldMotionRecord> s_motion_reads;
ReadRing<FieldObjectPart> s_object_part_reads;
ReadRing<FieldObjectState> s_object_state_reads;
FieldActor s_actor_write_view;
FieldObjectState s_object_state_write_view;

bool native(std::int32_t index) { return static_cast<std::uint32_t>(index) < field_actor_count; }

}  // namespace

FieldActor* sov_native_field_actor_view(std::int32_t index) {
    return native(index) ? &g_field_actors[index] : s_actor_reads.next();
}

FieldMotionRecord* sov_native_field_motion_view(std::int32_t index) {
    static_assert(sizeof(FieldMotionRecord) == sizeof(FieldActor));
    return native(index) ? reinterpret_cast<FieldMotionRecord*>(&g_field_actors[index]) : s_motion_reads.next();
}

FieldObjectPart* sov_native_field_object_part_view(std::int32_t index) {
    return native(index) ? &g_field_object_parts[index] : s_object_part_reads.next();
}

FieldObjectState* sov_native_field_object_state_view(std::int32_t index) {
    return native(index) ? &g_field_object_states[index] : s_object_state_reads.next();
}

FieldActor* sov_native_field_actor_for_write(std::int32_t index) {
    return native(index) ? &g_field_actors[index] : zeroed(&s_actor_write_view);
}

void sov_native_field_actor_commit(std::int32_t, FieldActor*) {}

FieldObjectState* sov_native_field_object_state_for_write(std::int32_t index) {
    return native(index) ? &g_field_object_states[index] : zeroed(&s_object_state_write_view);
}

void sov_native_field_object_state_commit(std::int32_t, FieldObjectState*) {}
