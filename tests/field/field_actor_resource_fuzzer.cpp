// Feeds arbitrary bytes to the packed actor resource unpacker as a resource of exactly that size,
// for an owner picked by the first byte, into a fresh actor heap: every upload's bytes are read (so
// a read past the resource is caught), and a slot that kept parts must point inside the heap.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "field/field_fuzz_uploads.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/field_session.h"

namespace {
alignas(8) std::uint8_t s_heap[field_actor_heap_bytes];

bool in_heap(const void* p) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    return b >= s_heap && b < s_heap + sizeof s_heap;
}
}  // namespace

int sov_graphics_upload(RECT* r, const void* pixels) { return field_fuzz_read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::int32_t owner = data[0] % 13;
    // A heap block of its own, so that a read past the resource leaves the allocation.
    std::vector<std::uint8_t> resource(data + 1, data + size);
    g_field_actor_heap = s_heap;
    field_block_pool_init(s_heap, sizeof s_heap);
    FieldActorSlot slot{};
    field_unpack_actor_resource_bytes(resource.empty() ? nullptr : resource.data(),
                                      static_cast<std::int32_t>(resource.size()), owner, &slot);
    if (slot.part_count != 0 && (!in_heap(slot.parts) || !in_heap(slot.animation) || !in_heap(slot.curves)))
        std::abort();
    return 0;
}
