// The streamed resources' read queue (one read in flight, landing in the CD buffer), the owner
// release of the actor heap, and the player's contact with the scene's markers.
#include <algorithm>

#include "cd/cd_queue.h"
#include "field/quick_rooms.h"
#include "overlays/field/actors/field_actor_resource.h"
#include "overlays/field/actors/field_block_pool.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/world/field_collision.h"

namespace {

/// Bytes the read in flight delivers: the unpacker reads no further.
std::int32_t s_issued_size = 0;

constexpr std::uint16_t k_marker_width = 8;
constexpr std::int16_t k_marker_height_tolerance = 16;
constexpr std::uint16_t k_marker_depth = 5;
constexpr std::int32_t k_marker_script = 0x8000;

}  // namespace

void field_unpack_actor_resource(std::int32_t owner, FieldActorSlot* slot) {
    field_unpack_actor_resource_bytes(g_field_cd_buffer, s_issued_size, owner, slot);
}

std::int32_t field_request_resource_read(std::int32_t resource) {
    if (g_field_resource_queue_count >= field_resource_queue_capacity) return 1;
    if (g_field_resource_queue_count < 0) g_field_resource_queue_count = 0;
    g_field_resource_queue[g_field_resource_queue_count++] = resource;
    return 0;
}

void field_issue_next_resource_read(void) {
    if (g_field_resource_queue_count <= 0) {
        g_field_loading_resource = -1;
        return;
    }
    const std::int32_t resource = g_field_resource_queue[0];
    const std::int32_t size = cdrom_queue_read(resource & 0xFFFF, g_field_cd_buffer);
    // A refused read stays first and is tried again at the next poll.
    if (size < 0) return;
    g_field_loading_resource = resource;
    s_issued_size = size;
    const std::int32_t count = std::min(g_field_resource_queue_count, field_resource_queue_capacity);
    std::copy(g_field_resource_queue + 1, g_field_resource_queue + count, g_field_resource_queue);
    g_field_resource_queue_count = count - 1;
}

std::int32_t field_get_loading_resource(void) { return g_field_loading_resource; }

void field_clear_resource_queue(void) { g_field_resource_queue_count = 0; }

void field_free_owner_resources(std::int32_t tag) { field_block_free_tag(g_field_actor_heap, tag); }

void field_check_marker_contact(FieldActor* player) {
    if (player->command != 0) return;
    FieldCollisionQuery probe{};
    probe.x = player->x;
    probe.y = player->y;
    probe.z = player->z;
    probe.width = k_marker_width;
    probe.height_tolerance = k_marker_height_tolerance;
    probe.depth = k_marker_depth;
    const std::int32_t label = field_collision_hit_markers(&probe);
    if (label == -1 || g_field_scene_request_pending != 0) {
        g_field_scene_contact_latched = 0;
        return;
    }
    const bool was_latched = g_field_scene_contact_latched != 0;
    g_field_scene_contact_latched = 1;
    if (was_latched) return;
    field_start_interaction(0, label | k_marker_script);
    sov_quick_rooms_walked_in();
}
