/*
 * Records the whole-unit points the leader passes and moves the followers along them, each
 * follower being just an index into that route. Recording shifts the array by one, so an unchanged
 * index names a newer point, and a follower tells that the leader moved by no longer standing on
 * its point. `field_follow_leader_route` does this walking without collision correction, while
 * `field_follow_leader` does it as a command through the movement resolution. When a follower is
 * off its point, `field_refresh_party_routes` rebuilds the route from path searches so that it
 * runs through the followers again. The animation history shifts together with object 0's route
 * and must stay parallel to it.
 */
#include "overlays/field/actors/field_leader_route.h"

#include <cstring>

#include "libgte.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_sprite_animation.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/scene/field_collision_mover.h"

namespace {

constexpr std::uint32_t k_moving_bits = 0x600;
constexpr std::uint32_t k_moving = 0x200;
constexpr std::uint8_t k_mirror = 0x80;
// The last index from which a step forward is still allowed: 46 + 1 = 47 is the newest point.
constexpr int k_last_index = 46;
constexpr int k_first_follower_reach = 24;
constexpr int k_half_route = 24;

// Positions are 24.8; the route keeps whole units, rounded toward zero.
FieldVec2s whole(std::int32_t x, std::int32_t z) {
    return FieldVec2s{static_cast<std::int16_t>(x / 256), static_cast<std::int16_t>(z / 256)};
}
FieldVec2s whole(const FieldActor& a) { return whole(a.x, a.z); }
bool same(FieldVec2s a, FieldVec2s b) { return a.x == b.x && a.y == b.y; }
std::int32_t index_of(const FieldActor* actor) { return static_cast<std::int32_t>(actor - g_field_actors); }
bool present(const FieldActor& a) { return a.presence != field_actor_free; }
bool player(const FieldActor& a) { return (a.control & field_control_mode_mask) == field_control_input; }
// Takes whole units: in 24.8 a distance of 256 units is 65536, whose square no longer fits 32
// bits.
std::int32_t length(std::int32_t dx, std::int32_t dz) { return SquareRoot0(dx * dx + dz * dz); }

bool action_set(const FieldActor& a) { return field_actor_has_action_set(a); }

// The standing view of the heading sector, ratan2's 4096 per turn brought to 256 and centred.
std::uint8_t running_view(const FieldActor& from, const FieldActor& to) {
    // Adding 16, half a sector, centres each sector on its heading: angles 0 and 240 give 16 and
    // 31, sector 0, while 256 gives 32, sector 1. The final 10 moves a view of 0 to 4 into the
    // group 10 to 14, which `stand_still` reduces again with `% 5`.
    const std::int32_t angle = ratan2(from.z - to.z, to.x - from.x);
    const std::int32_t h = (((angle >> 4) & 255) + 16) & 255;
    return static_cast<std::uint8_t>((g_field_direction_animation_modes[h >> 5] & 0xFF) + 10);
}

void start_animation(FieldActor& a, std::uint8_t animation) {
    a.animation = animation;
    a.animation_frame = 0;
    a.animation_active = 1;
    field_restart_actor_animation(&a);
}

void stand_still(FieldActor& a) {
    const std::uint8_t number = a.animation & 0x7F;
    const std::uint8_t mirror = a.animation & k_mirror;
    const bool set = action_set(a);
    // Views 0 to 4 already stand and are left running, so a waiting follower does not restart its
    // animation each frame. Without an action set 0x8C (12, mirrored) becomes 0x82; with one, any
    // number but 0 becomes 0 and keeps the mirror bit.
    if (number >= 5)
        start_animation(a, static_cast<std::uint8_t>((set ? 0 : number % 5) | mirror));
    else if (number != 0 && set)
        start_animation(a, mirror);
    a.control &= ~k_moving_bits;
}

// The follower keeps the walk mesh's height under it; the mesh never corrects its route.
void follow_ground(FieldActor& a, std::int32_t dx, std::int32_t dz) {
    if (g_field_collision_disabled) return;
    FieldObjectState& state = g_field_object_states[index_of(&a)];
    if (!field_actor_inside_map(a)) {
        field_reset_actor_ground(state);
        return;
    }
    // The mover is built from the actor's present position plus the step, so this has to run
    // before `move_toward` writes the new position.
    FieldCollisionMover mover = field_actor_mover(a, state, dx, dz);
    field_collision_resolve_move(&mover);
    field_keep_actor_ground(a, state, mover);
}

void move_toward(FieldActor& a, FieldVec2s point, std::int32_t route_index) {
    // 64 bits, because the squares of 24.8 distances overflow 32 bits on a long step.
    const std::int64_t dx = point.x * 256 - static_cast<std::int64_t>(a.x);
    const std::int64_t dz = point.y * 256 - static_cast<std::int64_t>(a.z);
    const bool set = action_set(a);
    // The limit lies just under 5 units per step: 5 units are 1280, squared and shifted 400, a
    // run; 4 units give 256, a walk. An actor with an action set never runs here.
    a.running = ((dx * dx) >> 12) + ((dz * dz) >> 12) >= 385 && !set ? 1 : 0;
    follow_ground(a, static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dz));
    std::uint8_t animation = g_field_route_animation_history[route_index];
    if (set) animation = static_cast<std::uint8_t>(g_field_follower_animation_map[animation & 15] | (animation & k_mirror));
    // Restarting only on a change lets the walk cycle play on from point to point.
    if (animation != a.animation) start_animation(a, animation);
    // The actor lands exactly on the point, so the `same` test of the next update fails only if
    // the route has shifted or the actor was moved otherwise.
    a.x = point.x * 256;
    a.z = point.y * 256;
    a.control = (a.control & ~k_moving_bits) | k_moving;
}

std::int32_t leader_index(void) {
    for (std::int32_t i = 0; i < field_actor_count; ++i)
        if (present(g_field_actors[i]) && player(g_field_actors[i])) return i;
    // With no actor under input control, actor 0 counts as the leader.
    return 0;
}

void sample_for(FieldActor& follower, FieldActor& ahead_of, std::int32_t route_index_after) {
    FieldVec2s* route = g_field_object_states[0].route_history;
    // Fills 0 to 23 with a route from the follower to itself, then 24 to 46 toward the actor
    // ahead. Point 24 is the follower's own position, so an index of 24 puts it on the route. Only
    // 23 points are asked for in the second half, which leaves entry 47, the newest recorded
    // point, as it was.
    field_sample_actor_route(route, k_half_route, &follower, &follower, 0);
    field_sample_actor_route(route + k_half_route, k_half_route - 1, &follower, &ahead_of, k_half_route);
    g_field_object_states[index_of(&follower)].route_index = static_cast<std::uint8_t>(route_index_after);
}

}  // namespace

void field_record_actor_position(FieldActor* actor) {
    const std::int32_t i = index_of(actor);
    FieldVec2s* route = g_field_object_states[i].route_history;
    const FieldVec2s point = whole(*actor);
    // Standing still, or moving within one whole unit, adds nothing; otherwise the route would
    // fill with copies and the followers would close up on a waiting leader.
    if (same(route[field_route_points - 1], point)) return;
    std::memmove(route, route + 1, sizeof(FieldVec2s) * (field_route_points - 1));
    route[field_route_points - 1] = point;
    // There is one animation history, and it belongs to object 0; other actors shift only their
    // own points.
    if (i != 0) return;
    std::memmove(g_field_route_animation_history, g_field_route_animation_history + 1, field_route_points - 1);
    g_field_route_animation_history[field_route_points - 1] = actor->animation;
}

void field_reset_leader_position_history(void) {
    const FieldVec2s point = whole(g_field_actors[0]);
    // With all 48 entries equal, every route index names the same point until the leader moves.
    for (FieldVec2s& p : g_field_object_states[0].route_history) p = point;
    std::memset(g_field_route_animation_history, g_field_actors[0].animation, field_route_points);
}

void field_sample_actor_route(FieldVec2s* points, std::int32_t remaining, FieldActor* actor, FieldActor* target,
                              std::int32_t heading_offset) {
    if (remaining <= 0) return;
    field_route_actor_to_object(actor, index_of(target), 0);
    const FieldObjectState& state = g_field_object_states[index_of(actor)];
    const int path_length = state.path_length < 18 ? state.path_length : 18;
    std::int32_t total = 0;
    std::int32_t cx = actor->x, cz = actor->z;
    for (int k = 0; k < path_length; ++k) {
        // Sums the legs of the path, at most 18, in whole units; this total sets the spacing of
        // the points.
        total += length((state.path[k][0] - cx) / 256, (state.path[k][1] - cz) / 256);
        cx = state.path[k][0];
        cz = state.path[k][1];
    }
    // One view serves all the points: the straight heading from actor to target, not that of each
    // leg.
    const std::uint8_t animation = running_view(*actor, *target);
    int written = 0;
    // Returns true once the requested number is written, and each caller must then stop, as
    // `points` has no room beyond it.
    auto put = [&](FieldVec2s p) {
        points[written] = p;
        if (heading_offset + written < field_route_points) g_field_route_animation_history[heading_offset + written] = animation;
        ++written;
        return --remaining == 0;
    };
    FieldVec2s cursor = whole(*actor);
    // Leaving here when only one point was wanted also keeps the division by `remaining` from
    // meeting zero.
    if (put(cursor)) return;
    // Closer than 3 units apart the whole rest stays at the actor.
    const std::int32_t spacing = total / remaining;
    // An empty path has total 0 and ends here too, so no requested point stays unwritten.
    if (spacing <= 2) {
        while (!put(cursor)) {
        }
        return;
    }
    // Each leg places points at the spacing and then its corner. One leg of 230 with 23 points
    // left has spacing 10: 22 steps and the goal. Corners cost extra points: legs of 23 and 27
    // with 10 left have spacing 5, the first uses 5, and the last point falls 2 units short of the
    // target.
    for (int k = 0; k < path_length; ++k) {
        const FieldVec2s goal = whole(state.path[k][0], state.path[k][1]);
        const std::int32_t dx = goal.x - cursor.x, dz = goal.y - cursor.y;
        std::int32_t distance = length(dx, dz);
        // Direction in 4096ths; a leg of length 0 gets 0 instead of a division by zero and only
        // repeats its corner.
        const std::int32_t unit_x = distance ? dx * 4096 / distance : 0;
        const std::int32_t unit_z = distance ? dz * 4096 / distance : 0;
        for (; spacing < distance; distance -= spacing) {
            cursor.x = static_cast<std::int16_t>(cursor.x + spacing * unit_x / 4096);
            cursor.y = static_cast<std::int16_t>(cursor.y + spacing * unit_z / 4096);
            if (put(cursor)) return;
        }
        cursor = goal;
        if (put(cursor)) return;
    }
}

void field_refresh_party_routes(void) {
    FieldActor& first = g_field_actors[1];
    FieldActor& second = g_field_actors[2];
    const bool first_follows = present(first) && !player(first);
    const bool second_follows = present(second);
    const FieldVec2s* route = g_field_object_states[0].route_history;
    auto on_point = [&](std::int32_t i) {
        const std::uint8_t at = g_field_object_states[i].route_index;
        return at < field_route_points && same(route[at], whole(g_field_actors[i]));
    };
    // One follower off its point is enough to rebuild the route for both.
    if ((!first_follows || on_point(1)) && (!second_follows || on_point(2))) return;
    if (first_follows && second_follows) {
        // The order matters: `sample_for` fills 0 to 23 with the first follower's own position,
        // and the next call replaces these with the way from the second follower to the first. The
        // route then runs second (0), first (24), leader.
        sample_for(first, g_field_actors[0], k_half_route);
        field_sample_actor_route(g_field_object_states[0].route_history, k_half_route, &second, &first, 0);
        g_field_object_states[2].route_index = 0;
    } else {
        sample_for(first_follows ? first : second, g_field_actors[0], k_half_route);
    }
}

void field_follow_leader_route(FieldActor* actor, std::int32_t follower_index, std::int32_t) {
    FieldActor& a = *actor;
    const FieldActor& leader = g_field_actors[leader_index()];
    FieldObjectState& state = g_field_object_states[index_of(actor)];
    // Spreads the accumulator over the remaining timer: 40 with a timer of 4 drops by 10 to 30.
    // The test also guards the division.
    if (a.frame_timer != 0) {
        const std::int32_t step = a.speed_accumulator / a.frame_timer;
        if (step != 0) a.speed_accumulator = static_cast<std::int8_t>(a.speed_accumulator - step);
    }
    // A running command takes the actor over; the route index waits unchanged meanwhile.
    if (a.command != 0) {
        field_update_actor_command(actor);
        return;
    }
    const FieldVec2s* route = g_field_object_states[index_of(&leader)].route_history;
    if (state.route_index >= field_route_points) state.route_index = field_route_points - 1;
    const FieldVec2s here = whole(a);
    // Still on its point means the leader has not moved. The follower then catches up one point
    // per call while it is farther than about 54 units (squared 3000), or 77 for follower index 1.
    if (same(route[state.route_index], here)) {
        const std::int32_t dx = here.x - whole(leader).x, dz = here.y - whole(leader).y;
        if (dx * dx + dz * dz > 3000 * (follower_index + 1) && state.route_index <= k_last_index) {
            ++state.route_index;
            move_toward(a, route[state.route_index], state.route_index);
            return;
        }
    } else {
        // The leader moved, so the old point now lies one index lower. Above its reach the
        // follower stands and lowers its index to stay on that point; at or below it, it walks to
        // the newer point under the same index. The first follower thus settles around 24, the
        // other at 0.
        const std::int32_t reach = follower_index == 0 ? k_first_follower_reach : 0;
        if (state.route_index <= reach) {
            move_toward(a, route[state.route_index], state.route_index);
            return;
        }
        --state.route_index;
    }
    stand_still(a);
}

void field_follow_leader(FieldActor* actor) {
    FieldActor& a = *actor;
    FieldObjectState& state = g_field_object_states[index_of(actor)];
    const FieldVec2s here = whole(a), leader = whole(g_field_actors[0]);
    const std::int32_t dx = here.x - leader.x, dz = here.y - leader.y;
    // The index test also keeps the increment below inside the 48 points.
    if (dx * dx + dz * dz <= 2000 * (index_of(actor) + 1) || state.route_index > k_last_index) {
        const std::uint8_t stance = action_set(a) ? 0 : 2;
        field_start_action_animation_number(actor, static_cast<std::uint8_t>(stance | (a.animation & k_mirror)));
        a.running = 0;
        a.command = 0;
        return;
    }
    ++state.route_index;
    const FieldVec2s point = g_field_object_states[0].route_history[state.route_index];
    // `move` goes in as an offset and, when the resolution succeeds, is read back as the new
    // position.
    std::int32_t move[3] = {point.x * 256 - a.x, 0, point.y * 256 - a.z};
    const std::int64_t mx = move[0], mz = move[2];
    a.running = ((mx * mx) >> 12) + ((mz * mz) >> 12) > 384 && !action_set(a) ? 1 : 0;
    field_update_actor_movement_animation(actor, move[0], move[2]);
    if (field_resolve_actor_movement(actor, move, 0)) {
        a.x = move[0];
        a.y = move[1];
        a.z = move[2];
    } else {
        // A refused move ends the command with the actor where it was.
        a.running = 0;
        a.command = 0;
    }
}

void field_route_stub(void) {}
