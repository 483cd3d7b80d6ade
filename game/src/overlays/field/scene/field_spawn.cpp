// The party's placement at a spawn point and moves of an actor through the walk mesh.
#include <cstring>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_state.h"

namespace {

struct Spawn {
    std::int32_t x, y, z;  ///< whole units
    int direction;         ///< 0 to 7
};

constexpr std::uint8_t k_absent = 255;
constexpr std::int16_t k_height_bias = 16;
constexpr std::uint32_t k_movement_height = 0xFFFF0000;

// The spawn's header record, or (160, 0, 224) facing 0. The direction tables have eight entries,
// so directions 8 to 15 count as their lower three bits.
Spawn spawn_at(std::int32_t spawn_id) {
    const std::int16_t* body = field_header_record_at(spawn_id);
    if (!body) return Spawn{160, 0, 224, 0};
    return Spawn{body[0], body[1], body[2], body[3] & 7};
}

// A large actor (first object part's xz scale 64 or more) has a 12 x 8 footprint, others 9 x 6.
void set_footprint(FieldCollisionMover& mover) {
    const bool large = ((g_field_object_parts[0].appearance >> 16) & 0xFF) >= 64;
    mover.footprint_width = large ? 12 : 9;
    mover.mode = large ? 8 : 6;
}

FieldCollisionMover mover_at(const FieldActor& actor, std::int32_t dx, std::int32_t dheight, std::int32_t dz) {
    FieldCollisionMover mover{};
    mover.x = actor.x;
    mover.height = actor.y;
    mover.z = actor.z;
    mover.move_x = dx;
    mover.move_height = dheight;
    mover.move_z = dz;
    mover.collision_node = field_collision_node_unknown;
    mover.flags = 0;
    mover.height_bias = k_height_bias;
    return mover;
}

void take_position(FieldActor& actor, const FieldCollisionMover& mover) {
    actor.x = mover.x;
    actor.y = mover.height;
    actor.z = mover.z;
}

bool inside_map(std::int32_t x, std::int32_t z) {
    const FieldMapBounds* bounds = field_map_bounds();
    return x >= 0 && x < bounds->width * 256 && z >= 0 && z < bounds->depth * 512;
}

// Every actor is set on the walk mesh: absent ones and those outside the map search their node again
// on their next move.
void refresh_collision(void) {
    for (int i = 0; i < field_actor_count; ++i) {
        FieldActor& actor = g_field_actors[i];
        FieldObjectState& state = g_field_object_states[i];
        if (actor.presence == k_absent || !inside_map(actor.x, actor.z)) {
            if (actor.presence != k_absent) state.movement &= ~k_movement_height;
            state.collision_node = field_collision_node_unknown;
            state.collision_flags = 0;
            continue;
        }
        FieldCollisionMover mover = mover_at(actor, 0, 0, 0);
        mover.footprint_width = 12;
        mover.mode = 8;
        field_collision_resolve_move(&mover);
        state.collision_node = mover.collision_node;
        state.collision_flags = mover.flags;
        const auto height = static_cast<std::uint16_t>(mover.resolved_height / 256);
        state.movement = (state.movement & ~k_movement_height) | (static_cast<std::uint32_t>(height) << 16);
        take_position(actor, mover);
    }
}

}  // namespace

void field_place_party_at_spawn(std::int32_t spawn_id) {
    const Spawn spawn = spawn_at(spawn_id);
    const FieldMapBounds* bounds = field_map_bounds();
    const bool inside = spawn.x >= 0 && spawn.x < bounds->width && spawn.z >= 0 && spawn.z * 256 < bounds->depth * 512;
    const FieldDirectionOffset offset = g_field_direction_offsets[spawn.direction];
    for (int p = 0; p < 3; ++p) {
        FieldActor& actor = g_field_actors[p];
        if (actor.presence == k_absent) continue;
        actor.x = spawn.x * 256;
        actor.y = spawn.y * 256;
        actor.z = spawn.z * 256;
        if (!inside) continue;
        // The partner and the third member stand one and two steps behind the leader.
        FieldCollisionMover mover = mover_at(actor, p * offset.dx, 0, p * offset.dz);
        set_footprint(mover);
        field_collision_resolve_move(&mover);
        take_position(actor, mover);
    }
    const std::uint32_t mode = g_field_direction_animation_modes[spawn.direction];
    for (int p = 0; p < 3; ++p) {
        FieldActor& actor = g_field_actors[p];
        if (actor.presence == k_absent) continue;
        actor.direction = static_cast<std::uint8_t>(spawn.direction * 32);
        actor.animation = static_cast<std::uint8_t>((mode & 0x80) + (mode & ~0x80u) % 5);
        actor.animation_frame = 0;
        actor.animation_active = 1;
        field_restart_actor_animation(&actor);
    }
    refresh_collision();
    field_reset_leader_position_history();
    field_camera_track_party();
    g_field_camera_follow_x = g_field_camera_target_x;
    g_field_camera_follow_z = g_field_camera_target_z;
}

void field_move_actor_position(FieldActor* actor, std::int32_t* motion) {
    if (!inside_map(actor->x, actor->z)) return;
    FieldCollisionMover mover = mover_at(*actor, motion[0], motion[1], motion[2]);
    set_footprint(mover);
    field_collision_resolve_move(&mover);
    take_position(*actor, mover);
}
