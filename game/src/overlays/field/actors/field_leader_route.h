#pragma once
// The leader's recorded route and the followers that walk it: the route history, its re-sampling
// when the party changes, the follower controller and the follow command.
#include <cstdint>

#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_records.h"

constexpr int field_route_points = 48;

/// The leader's animation at each route point.
extern std::uint8_t g_field_route_animation_history[field_route_points];
/// Route animation (0-14) to action-set animation; the field image brings it from the disc.
extern std::uint8_t g_field_follower_animation_map[16];
/// The standing view of each of the eight heading sectors (low byte).
extern std::uint32_t g_field_direction_animation_modes[8];

// field_record_actor_position, field_follow_leader_route (field_actor_calls.h),
// field_refresh_party_routes and field_reset_leader_position_history (field_steps.h) are declared
// with the actor update's and the scene start's calls.

/// Writes `remaining` route points from `actor` toward `target`, their animations from `heading_offset`.
void field_sample_actor_route(FieldVec2s* points, std::int32_t remaining, FieldActor* actor, FieldActor* target,
                              std::int32_t heading_offset);
void field_route_stub(void);
/// The follow command: trails the leader's route until close to the leader.
void field_follow_leader(FieldActor* actor);

// field_route_actor_to_object is declared with the key operations.
