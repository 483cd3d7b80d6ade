// Feeds arbitrary bytes to the packed actor resource unpacker as a streamed animation of exactly that
// size, for an owner picked by the first byte, then plays what it kept as the field plays a streamed
// animation: started on the targets the second byte picks, then stepped frame by frame (tracks,
// effects spawned and moved, hits) and drawn, inside the field's guarded run. The actor heap's
// blocks are separate allocations here, so a read past any piece the unpacker kept is caught, and
// every upload's bytes are read.
//
// It runs fewer than 100 inputs a second under the sanitizers: nearly all of an input's time is the
// game's own effect work over its 90 frames (spawning follow-ups and trails, each a search of the
// effect pool), none of it set-up or logging of this harness.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "field/field_host.h"
#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/effects/field_effects.h"
#include "overlays/field/field_session.h"
#include "support/fuzz_support.h"
#include "support/fuzz_uploads.h"

void field_render_effects(FieldRenderHalf* render);

namespace {

constexpr std::int32_t k_slot = 5;
constexpr int k_frames = 90;

// The pool as separate allocations, one per block, by tag.
std::vector<std::pair<std::int32_t, void*>> s_blocks;

void free_blocks(bool all, std::int32_t tag) {
    for (auto it = s_blocks.begin(); it != s_blocks.end();) {
        if (all || it->first == tag) {
            std::free(it->second);
            it = s_blocks.erase(it);
        } else {
            ++it;
        }
    }
}

std::unique_ptr<FieldRenderHalf> s_render = std::make_unique<FieldRenderHalf>();
const std::vector<std::uint8_t>* s_resource = nullptr;
std::int32_t s_owner = 0;
std::int32_t s_targets = 0;

int play(void) {
    FieldActorSlot& slot = g_field_actor_slots[k_slot];
    field_unpack_actor_resource_bytes(s_resource->empty() ? nullptr : s_resource->data(),
                                      static_cast<std::int32_t>(s_resource->size()), s_owner, &slot);
    if (slot.part_count == 0) return 0;
    // What the poll does for an unpacked binding, then a start as the field's commands make it.
    slot.active = 1;
    slot.owner_object_index = static_cast<std::uint8_t>(s_owner);
    slot.status |= 0x1F;
    const std::int32_t targets[3] = {s_owner, (s_owner + 1) % field_actor_count, 255};
    field_start_actor_animation(k_slot, s_targets, targets);
    for (int frame = 0; frame < k_frames && slot.duration != 0; ++frame) {
        field_update_actor_animations();
        s_render->primitive_cursor = s_render->primitive_arena;
        field_render_effects(s_render.get());
    }
    return 0;
}

}  // namespace

// The actor heap's pool: every block its own allocation of exactly its size.
void field_block_pool_init(void*, std::uint32_t) { free_blocks(true, 0); }
void* field_block_alloc(void*, std::int32_t size, std::int32_t tag) {
    void* block = std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1);
    s_blocks.emplace_back(tag, block);
    return block;
}
void field_block_free_tag(void*, std::int32_t tag) { free_blocks(false, tag); }

int sov_graphics_upload(RECT* r, const void* pixels) { return fuzz::read_upload(r, pixels); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    s_owner = data[0] % field_actor_count;
    s_targets = data[1] % 3;
    // A block of its own, so that a read past the resource leaves the allocation.
    const std::vector<std::uint8_t> resource(data + 2, data + size);
    s_resource = &resource;
    field_reset_actor_resources();
    for (FieldActorSlot& slot : g_field_actor_slots) slot = FieldActorSlot{};
    field_initialize_actor_slots();
    for (FieldMotionRecord& record : g_field_effect_records) {
        record = FieldMotionRecord{};
        record.state = field_effect_free;
    }
    int next = 0;
    fuzz::quietly([&] { sov_native_field_run_entry(play, &next); });
    field_reset_actor_resources();
    return 0;
}
