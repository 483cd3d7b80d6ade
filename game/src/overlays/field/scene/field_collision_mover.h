#pragma once
// The walk mesh's move request: an actor's box moved by a displacement and pushed out of walls.
#include <cstdint>

/// The reserved `collision_node` values: search for the standing node first, or skip its rules.
inline void* const field_collision_node_unknown = reinterpret_cast<void*>(std::uintptr_t{0xFFFFFFFFu});
inline void* const field_collision_node_none = reinterpret_cast<void*>(std::uintptr_t{0xFFFFFFFEu});

struct FieldCollisionMover {
    std::int32_t x, height, z;  ///< 24.8; `height` is y, negative above ground
    std::int32_t move_x, move_height, move_z;
    std::int32_t resolved_height;  ///< out: -256 x the highest surface under the centre
    void* collision_node;
    std::int32_t flags;
    std::uint16_t footprint_width;
    std::int16_t height_bias;
    std::uint32_t mode;  ///< bits 0-15 footprint depth; bits 16-17 airborne
};

/// Resolves the move in place; the result bits.
std::int32_t field_collision_resolve_move(FieldCollisionMover* mover);
/// The body (x, y, z, direction) of header record `index` of the map object, or none.
std::int16_t* field_header_record_at(std::int32_t index);

