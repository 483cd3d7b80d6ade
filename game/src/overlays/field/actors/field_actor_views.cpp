// Indices 0 to 12 are the native elements. Every other index is decoded from the console bytes that
// the loaded program images hold at its place (a ring of four scratch elements per family for reads,
// one for writes); a committed write is encoded back into the globals those bytes belong to.
#include "overlays/field/actors/field_actor_views.h"

#include <array>
#include <cstring>

#include "core/unit.h"
#include "overlays/field/actors/field_actor_globals.h"

// The element codecs of the field image's actor arrays (generated with its tables).
void sov_unit_decode_element_g_field_actors(const std::uint8_t* source, void* destination);
// Only actors and object states have encoders, as only these two families have a write view.
void sov_unit_encode_element_g_field_actors(const void* element_source, std::uint8_t* source);
void sov_unit_decode_element_g_field_effect_records(const std::uint8_t* source, void* destination);
void sov_unit_decode_element_g_field_object_parts(const std::uint8_t* source, void* destination);
void sov_unit_decode_element_g_field_object_states(const std::uint8_t* source, void* destination);
void sov_unit_encode_element_g_field_object_states(const void* element_source, std::uint8_t* source);

namespace {

constexpr int k_read_ring = 4;
// These are the sizes of the console records, used as stride and buffer size; the native structs
// may differ in size.
constexpr std::size_t k_actor_bytes = 84;
constexpr std::size_t k_object_part_bytes = 72;
constexpr std::size_t k_object_state_bytes = 572;

/// Console address of element `index` of the array whose element 0 is `first`.
std::uint32_t element_address(const void* first, std::int32_t index, std::size_t stride) {
    // The unsigned product wraps, so negative indices work: -1 with stride 84 gives the address 84
    // bytes before element 0.
    return sov_unit_ps1_address(first) + static_cast<std::uint32_t>(index) * static_cast<std::uint32_t>(stride);
}

template <std::size_t Bytes, typename T>
T* decode_into(T* element, const void* first, std::int32_t index, SovUnitElementDecodeFn decode) {
    std::array<std::uint8_t, Bytes> bytes{};
    sov_unit_read_ps1(element_address(first, index, Bytes), bytes.data(), Bytes);
    // Scratch elements are reused, so whatever the last decode left is wiped first.
    std::memset(static_cast<void*>(element), 0, sizeof *element);
    sov_unit_decode_lenient(decode, bytes.data(), element);
    return element;
}

template <std::size_t Bytes, typename T>
void encode_from(const T* element, const void* first, std::int32_t index, SovUnitElementEncodeFn encode) {
    // The buffer starts at zero and is written back whole, so a byte the encoder doesn't set goes
    // out as 0.
    std::array<std::uint8_t, Bytes> bytes{};
    sov_unit_encode_lenient(encode, element, bytes.data());
    sov_unit_write_ps1(element_address(first, index, Bytes), bytes.data(), Bytes);
}

// A pointer from a read stays valid until four more out-of-range reads of the same family.
template <typename T>
struct ReadRing {
    T elements[k_read_ring];
    unsigned counter = 0;
    // The counter may wrap freely, since its range is a multiple of 4 and the ring order continues
    // unbroken.
    T* next(void) { return &elements[counter++ % k_read_ring]; }
};

ReadRing<FieldActor> s_actor_reads;
ReadRing<FieldMotionRecord> s_motion_reads;
ReadRing<FieldObjectPart> s_object_part_reads;
ReadRing<FieldObjectState> s_object_state_reads;
// There is one write view per family, so a second out-of-range `for_write` before the commit
// overwrites the first one's edits.
FieldActor s_actor_write_view;
FieldObjectState s_object_state_write_view;

// The cast turns negative indices into huge values, so one comparison rejects both ends.
bool native(std::int32_t index) { return static_cast<std::uint32_t>(index) < field_actor_count; }

}  // namespace

// Returns the live actor for a native index, otherwise a decoded copy: index 13 is read 13 * 84 =
// 1092 bytes past element 0. Changes to that copy never reach the globals, so edits must go
// through the write view.
FieldActor* sov_native_field_actor_view(std::int32_t index) {
    if (native(index)) return &g_field_actors[index];
    return decode_into<k_actor_bytes>(s_actor_reads.next(), g_field_actors, index,
                                      sov_unit_decode_element_g_field_actors);
}

FieldMotionRecord* sov_native_field_motion_view(std::int32_t index) {
    static_assert(sizeof(FieldMotionRecord) == sizeof(FieldActor));
    // Motion records share the actors' storage and stride, so a native index is the same memory
    // under another type, which the size assertion above guards.
    if (native(index)) return reinterpret_cast<FieldMotionRecord*>(&g_field_actors[index]);
    return decode_into<k_actor_bytes>(s_motion_reads.next(), g_field_actors, index,
                                      sov_unit_decode_element_g_field_effect_records);
}

FieldObjectPart* sov_native_field_object_part_view(std::int32_t index) {
    // Parts use the actor count as their native limit too, so index 13 and up is decoded from the
    // console bytes.
    if (native(index)) return &g_field_object_parts[index];
    return decode_into<k_object_part_bytes>(s_object_part_reads.next(), g_field_object_parts, index,
                                            sov_unit_decode_element_g_field_object_parts);
}

// Native states are returned in place; others are copies at a stride of 572 bytes, good for
// reading only.
FieldObjectState* sov_native_field_object_state_view(std::int32_t index) {
    if (native(index)) return &g_field_object_states[index];
    return decode_into<k_object_state_bytes>(s_object_state_reads.next(), g_field_object_states, index,
                                             sov_unit_decode_element_g_field_object_states);
}

// Call this, edit the result, then commit with the same index. For a native index the edits act on
// the live actor at once, while for others nothing changes until the commit.
FieldActor* sov_native_field_actor_for_write(std::int32_t index) {
    if (native(index)) return &g_field_actors[index];
    return decode_into<k_actor_bytes>(&s_actor_write_view, g_field_actors, index,
                                      sov_unit_decode_element_g_field_actors);
}

void sov_native_field_actor_commit(std::int32_t index, FieldActor* view) {
    // Native edits are already in place, so there is nothing to write back.
    if (native(index) || view == nullptr) return;
    // The destination comes from `index` alone, not from the view, so a different index here would
    // overwrite another element.
    encode_from<k_actor_bytes>(view, g_field_actors, index, sov_unit_encode_element_g_field_actors);
}

// Follows the same fetch, edit and commit order as the actors, with a scratch element of its own,
// so one actor and one state can be open for writing together.
FieldObjectState* sov_native_field_object_state_for_write(std::int32_t index) {
    if (native(index)) return &g_field_object_states[index];
    return decode_into<k_object_state_bytes>(&s_object_state_write_view, g_field_object_states, index,
                                             sov_unit_decode_element_g_field_object_states);
}

// Writes back all 572 bytes, so console bytes changed by other code between the fetch and this
// call are overwritten.
void sov_native_field_object_state_commit(std::int32_t index, FieldObjectState* view) {
    if (native(index) || view == nullptr) return;
    encode_from<k_object_state_bytes>(view, g_field_object_states, index,
                                      sov_unit_encode_element_g_field_object_states);
}
