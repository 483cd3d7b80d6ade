#pragma once
// Packed actor resources (the streamed effect animations, disc resources 732 and up): their unpacker
// into the actor heap and one animation slot, the owner's VRAM places, and the read queue through
// which they arrive one at a time.
#include <cstdint>

#include "libgte.h"
#include "overlays/field/actors/field_actor_records.h"

struct FieldActor;

/// First disc resource of the streamed animations: animation n is resource 732 + n.
constexpr std::int32_t field_streamed_resource_base = 732;
/// Bytes of the actor heap, a tagged block pool freed by owner tag.
constexpr std::uint32_t field_actor_heap_bytes = 131072;
/// Actor-heap tag of the mesh work buffers, which no owner release touches.
constexpr std::int32_t field_mesh_work_tag = 4;
/// Reads the queue holds at most.
constexpr std::int32_t field_resource_queue_capacity = 16;
/// Meshes one resource carries at most, and texture parts one owner tag holds.
constexpr int field_resource_mesh_limit = 3;
constexpr int field_texture_part_limit = 9;

/// One face of an unpacked mesh.
struct FieldMeshFace {
    std::uint16_t texture[3];  ///< uv words of a textured face, or a colour in the first three bytes
    std::uint8_t kind;
    std::uint8_t vertex_colors[3][3];
};
static_assert(sizeof(FieldMeshFace) == 16, "FieldMeshFace is the console's record");

/// One mesh of a slot: three vertices, a normal and an offset per face, all in one block.
struct FieldMeshResource {
    std::uint16_t face_count;
    std::uint8_t texture_part_count;
    std::uint8_t pad3;
    FieldMeshTexturePart* texture_parts;
    SVECTOR* vertices;
    SVECTOR* normals;
    SVECTOR* offsets;
    FieldMeshFace* faces;
};

/// The owner tag of an owner: its own for objects 0 and 1, 2 for everyone else.
inline std::int32_t field_owner_tag(std::int32_t owner) { return owner < 2 ? owner : 2; }

extern std::int16_t g_field_texture_slot_flags[4];
extern std::uint8_t g_field_actor_clut_buffers[2048];
extern std::uint8_t g_field_shared_clut_buffer[1024];

/// The CPU copy of an owner tag's palette.
inline std::uint8_t* field_owner_clut_copy(std::int32_t tag) {
    return tag < 2 ? g_field_actor_clut_buffers + 1024 * tag : g_field_shared_clut_buffer;
}
extern FieldMeshTexturePart g_field_mesh_texture_parts[3][field_texture_part_limit];
extern std::int32_t g_field_resource_queue[field_resource_queue_capacity];
extern std::int32_t g_field_resource_queue_count;
extern std::int32_t g_field_loading_resource;

/// Unpacks the resource the last issued read left at the start of the CD buffer into `slot`.
void field_unpack_actor_resource(std::int32_t owner, FieldActorSlot* slot);
/// The same for `size` bytes at `data`. A resource whose counts, offsets or sizes leave it, or that
/// overfills the owner's tables or VRAM, is refused before anything is allocated or uploaded; one that
/// overfills the actor heap frees the owner's tag. Either way the slot is left with no parts.
void field_unpack_actor_resource_bytes(const std::uint8_t* data, std::int32_t size, std::int32_t owner,
                                       FieldActorSlot* slot);
/// Appends a read; 0, or 1 when the queue is full.
std::int32_t field_request_resource_read(std::int32_t resource);
/// Issues the oldest waiting read; with none, the loading number becomes -1.
void field_issue_next_resource_read(void);
std::int32_t field_get_loading_resource(void);
void field_clear_resource_queue(void);
/// Frees every actor-heap block of `tag`.
void field_free_owner_resources(std::int32_t tag);
/// Starts the interaction of a marker the player has just stepped into.
void field_check_marker_contact(FieldActor* player);
