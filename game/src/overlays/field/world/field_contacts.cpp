// Moving an actor through the walk mesh, the battle group's bounds, the markers and the other
// actors, and the overlap and range queries between actors.
#include <algorithm>
#include <cstdlib>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_actor_tracks.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_frame_quad_calls.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_collision.h"
#include "overlays/field/world/field_contact_calls.h"
#include "overlays/field/world/field_contacts_private.h"
#include "overlays/field/world/field_contacts.h"

namespace {

// Commands that walk a path or to a target ignore the screen's edges.
bool walks_off_screen(std::int16_t command) { return command == 176 || command == 177 || command == 181; }
// An actor this far above the ground passes over everyone.
constexpr std::int32_t k_overlap_height = 8;
constexpr std::int32_t k_bump_animation = 42;
constexpr std::int32_t k_carry_animation = 61;
constexpr std::int16_t k_height_bias = 16;
constexpr std::int16_t k_marker_tolerance = 16;

// Cancels a move by handing back the actor's own absolute position in place of the requested
// displacement.
void keep_position(const FieldActor& actor, std::int32_t* position) {
    position[0] = actor.x;
    position[1] = actor.y;
    position[2] = actor.z;
}

// The upper half of movement holds the height and the lower half its flags, which must survive. A
// height of -2 over flags 0x0004 gives 0xFFFE0004.
void set_movement_height(FieldObjectState& state, std::int32_t height) {
    state.movement = (state.movement & 0xFFFFu) | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(height)) << 16);
}

// A group number outside the table has no bounds and confines nobody. Both edges belong to the
// area: with left 100 and width 50, 150 is inside and 151 outside.
bool outside_group(std::int32_t x_units) {
    const std::int32_t group = g_field_active_group;
    if (group < 0 || group >= field_group_bounds_capacity) return false;
    const FieldGroupBounds& b = g_field_group_bounds[group];
    return x_units < b.left || x_units > b.left + b.width;
}

// The walk-mesh part of a move: `position` becomes the place to take, or stays the actor's own.
void move_through_mesh(FieldActor& actor, FieldObjectState& state, std::int32_t index, std::int32_t* position) {
    const FieldMapBounds* bounds = field_map_bounds();
    // Tests where the actor stands now, not where it is going. Off the map there is no mesh to
    // follow, so the remembered node and flags are dropped and the actor stays put.
    if (actor.x < 0 || actor.x >= bounds->width * 256 || actor.z < 0 || actor.z >= bounds->depth * 512) {
        set_movement_height(state, 0);
        state.collision_node = field_collision_node_unknown;
        state.collision_flags = 0;
        return keep_position(actor, position);
    }
    const FieldFootprint foot = field_actor_footprint(index);
    // The mover takes the current position and the wanted displacement separately, and its x,
    // height and z come back as the resolved place. Node and flags carry over from the previous
    // move; the mode field carries the footprint's depth.
    FieldCollisionMover mover{};
    mover.x = actor.x;
    mover.height = actor.y;
    mover.z = actor.z;
    mover.move_x = position[0];
    mover.move_height = position[1];
    mover.move_z = position[2];
    mover.footprint_width = static_cast<std::uint16_t>(foot.width);
    mover.height_bias = k_height_bias;
    mover.mode = static_cast<std::uint16_t>(foot.depth);
    mover.collision_node = state.collision_node;
    mover.flags = state.collision_flags;
    field_collision_resolve_move(&mover);
    // Stored before the marker and screen tests, so the new node and flags remain even when one of
    // those sends the actor back.
    state.collision_node = mover.collision_node;
    state.collision_flags = mover.flags;
    // Markers stop only an input-controlled actor while a group is active. The probe uses the
    // requested height change, not the height the mesh resolved.
    if (g_field_active_group != 0 && (actor.control & field_control_mode_mask) == field_control_input) {
        const FieldCollisionQuery probe{mover.x, actor.y + position[1], mover.z, static_cast<std::uint16_t>(foot.width),
                                        k_marker_tolerance, static_cast<std::uint16_t>(foot.depth)};
        if (field_collision_hit_markers(&probe) != -1) return keep_position(actor, position);
    }
    // field_move_leaves_screen expects a displacement, so the resolved place is turned back into
    // one.
    const std::int32_t resolved[3] = {mover.x - actor.x, mover.height - actor.y, mover.z - actor.z};
    if (!walks_off_screen(actor.command) && field_move_leaves_screen(&actor, resolved))
        return keep_position(actor, position);
    const bool carried = index <= 1 && (actor.animation & 0x7F) == k_carry_animation;
    // An actor 0 or 1 in the carry animation keeps its requested height instead of snapping to the
    // mesh. position[1] is still the displacement when this reads it.
    position[1] = carried ? actor.y + position[1] : mover.height;
    position[0] = mover.x;
    position[2] = mover.z;
    set_movement_height(state, mover.resolved_height / 256);
}

bool side_of_party(std::int32_t index) { return index <= 2; }

// Plays the bump animation on an idle actor pushed aside by a multi-image mover.
void bump(std::int32_t mover, std::int32_t other) {
    const FieldObjectState& state = g_field_object_states[other];
    if ((state.current_hp & 0xFFFFFF) == 0 || (state.flags & 0x280) != 0 ||
        (state.contact & field_contact_animation_hidden) != 0 || field_object_held_by_binding(other) ||
        g_field_actors[other].command != 0)
        return;
    // Needs both a free slot and an accepted animation; failing either, the actor is left
    // untouched, its command history included.
    const std::int32_t slot = field_find_free_actor_slot(other, 0);
    if (slot == -1 || !field_start_builtin_animation(other, slot, k_bump_animation)) return;
    if (other <= 1) field_command_history_clear(other);
    // The mover's index is passed as a target list of one.
    field_start_actor_animation(slot, 1, &mover);
}

}  // namespace

// A pending action overrides the bindings: such an actor counts as not held even if an active
// binding names it. Both the hit filter and the bump rely on this answer.
bool field_object_held_by_binding(std::int32_t index) {
    if (g_field_object_states[index].contact & field_contact_action_pending) return false;
    for (const FieldActorBinding& b : g_field_actor_bindings)
        if (b.state != 0 && b.owner == index) return true;
    return false;
}

FieldFootprint field_actor_footprint(std::int32_t index) {
    // Bits 16 to 23 of appearance choose the size: 0x400000 gives 64 and the large footprint, 63
    // the small one.
    const bool large = ((g_field_object_parts[index].appearance >> 16) & 0xFF) >= 64;
    return large ? FieldFootprint{12, 8} : FieldFootprint{9, 6};
}

// `position` comes in as a displacement and leaves as an absolute position on every path. Returns
// 1 when the caller may take it, and 0 when group bounds or another actor blocked the move and the
// actor's own position was put back.
std::int32_t field_resolve_actor_movement(FieldActor* actor, std::int32_t* position, std::int32_t mode) {
    const std::int32_t index = static_cast<std::int32_t>(actor - g_field_actors);
    FieldObjectState& state = g_field_object_states[index];
    // Actors with this spawn bit skip the mesh, bounds and overlap tests, and leave the last
    // contact as it was.
    if ((g_field_object_parts[index].spawn_flags >> 16) & 0x80) {
        position[0] += actor->x;
        position[1] += actor->y;
        position[2] += actor->z;
        return 1;
    }
    if (g_field_active_group != 0 && !walks_off_screen(actor->command) && field_move_leaves_screen(actor, position))
        position[0] = 0;
    move_through_mesh(*actor, state, index, position);
    // Cleared before the overlap queries, which set it again on a touch, so no contact from an
    // earlier move lingers.
    g_field_last_actor_contact = 0;

    const std::int32_t group = state.group & 15;
    // An actor that already stands outside its group's bounds would otherwise be refused every
    // step back. The first refused move sets the flag, later ones pass, and it clears once the
    // actor's own x is inside; group 0 has no bounds.
    if (state.movement & field_movement_outside_bounds) {
        if (group == 0 || !outside_group(field_collision_units(actor->x))) state.movement &= ~field_movement_outside_bounds;
    } else if (group != 0 && outside_group(field_collision_units(position[0]))) {
        if (outside_group(field_collision_units(actor->x))) state.movement |= field_movement_outside_bounds;
        keep_position(*actor, position);
        return 0;
    }
    const bool overlap_there = field_find_actor_overlap(actor, position, mode) != 0;
    // Actors that start out overlapping get the same release: while flagged they may move freely,
    // until a destination is found clear.
    if (state.movement & field_movement_overlapping) {
        if (!overlap_there) state.movement &= ~field_movement_overlapping;
        return 1;
    }
    if (!overlap_there) return 1;
    // A blocked move is retested at the current place. If that overlaps too, the flag lets the
    // next call walk the actor out; this one is still refused.
    const std::int32_t here[3] = {actor->x, actor->y, actor->z};
    if (field_find_actor_overlap(actor, here, mode) != 0) state.movement |= field_movement_overlapping;
    keep_position(*actor, position);
    return 0;
}

// Returns 0x8000 with the index in the low bits, so touching actor 0 differs from touching nobody:
// actor 4 gives 0x8004. A nonzero filter limits the search to the other side, except in duel mode.
std::int32_t field_find_actor_overlap(FieldActor* actor, const std::int32_t* position, std::int32_t filter_group) {
    const std::int32_t index = static_cast<std::int32_t>(actor - g_field_actors);
    if (actor->height > k_overlap_height) return 0;
    const FieldObjectState& own = g_field_object_states[index];
    const FieldBody me = field_object_body(index);
    const std::int32_t my_top = (actor->height + me.top) * 256 + position[1];
    const std::int32_t my_bottom = (actor->height + me.bottom) * 256 + position[1];
    const bool one_side = filter_group != 0 && g_field_duel_mode == 0;
    for (std::int32_t c = 0; c < field_actor_count; ++c) {
        if (one_side && side_of_party(c) == side_of_party(index)) continue;
        const FieldActor& other = g_field_actors[c];
        const FieldObjectState& state = g_field_object_states[c];
        if (other.presence == field_actor_free || (state.flags & field_object_no_overlap_mask) || c == index ||
            (state.contact & (field_contact_animation_hidden | field_contact_no_hit_test)) || state.collision == 0)
            continue;
        const FieldBody body = field_object_body(c);
        const std::int32_t top = (other.height + body.top) * 256 + other.y;
        const std::int32_t bottom = (other.height + body.bottom) * 256 + other.y;
        // The vertical spans must meet before the ground distance is worked out; edges that just
        // touch count as meeting.
        if (std::max(top, my_top) > std::min(bottom, my_bottom)) continue;
        // Each actor's x is shifted by the signed lower half of its collision word, so the circles
        // need not be centred on the position.
        const std::int32_t dx = field_collision_units(position[0]) + static_cast<std::int16_t>(own.collision) -
                                field_collision_units(other.x) - static_cast<std::int16_t>(state.collision);
        const std::int32_t dz = field_collision_units(position[2]) - field_collision_units(other.z);
        const std::int32_t distance = SquareRoot0(dx * dx + dz * dz);
        // Half of each extent is added: extents 32 and 20 collide at a distance of 25 but not 26.
        if (distance >= static_cast<std::int32_t>(own.collision >> 16) / 2 + static_cast<std::int32_t>(state.collision >> 16) / 2)
            continue;
        // Recorded before the bump case, so a mover that passes through still leaves its contact
        // here although the query returns 0.
        g_field_last_actor_contact = 0x8000 | c;
        if (g_field_resource_entries[actor->resource_index].multi_image != 0 &&
            (g_field_resource_entries[other.resource_index].flags & 1) != 0) {
            // The mover is not blocked by this actor, and the search ends with it.
            bump(index, c);
            return 0;
        }
        return 0x8000 | c;
    }
    return 0;
}

std::int32_t field_get_position_distance(const VECTOR* a, const VECTOR* b) {
    const std::int64_t dx = static_cast<std::int16_t>((a->vx >> 8) - (b->vx >> 8));
    const std::int64_t dy = static_cast<std::int16_t>((a->vy >> 8) - (b->vy >> 8));
    const std::int64_t dz = static_cast<std::int16_t>((a->vz >> 8) - (b->vz >> 8));
    // Three squares of up to 32768 can exceed 32 bits, so the sum is made in 64 and capped for
    // SquareRoot0. The cap limits the result to 46340 units.
    return SquareRoot0(static_cast<std::int32_t>(std::min<std::int64_t>(dx * dx + dy * dy + dz * dz, 0x7FFFFFFF)));
}

// Returns the lowest matching index, not the nearest actor, or -1. Without a source or an opposing
// group it searches actors 0 to 2.
std::int32_t field_find_actor_in_range(const VECTOR* reference, std::int32_t distance_limit,
                                       const FieldActorSlot* source, std::int32_t opposing_group) {
    std::int32_t first = 0, last = 2, skip = -1;
    if (opposing_group != 0 && source) {
        skip = source->owner_object_index;
        const bool party = side_of_party(skip);
        const bool own_side = field_slot_targets_own_side(source);
        const bool want_party = own_side ? party : !party;
        // The side follows the slot: for owner 5 an ordinary slot searches 0 to 2, while one that
        // targets its own side searches from 3 upwards and skips 5.
        first = want_party ? 0 : 3;
        last = want_party ? 2 : field_actor_count - 1;
    }
    for (std::int32_t c = first; c <= last; ++c) {
        const FieldActor& other = g_field_actors[c];
        if (c == skip || other.presence >= 254 || (g_field_object_states[c].current_hp & 0xFFFFFF) == 0) continue;
        const VECTOR at{other.x, other.y, other.z, 0};
        const std::int32_t extent = static_cast<std::int32_t>(g_field_object_states[c].collision >> 16);
        if (field_get_position_distance(reference, &at) < distance_limit + extent / 2) return c;
    }
    return -1;
}
