#pragma once
// Actors touching things: moves through the walk mesh, battle bounds, markers and other actors;
// actors within range; the hits of attack spheres and effect boxes; the leader's talk and contact
// interactions; and the actor sequence table.
#include <cstdint>

#include "libgte.h"
#include "overlays/field/actors/field_state_bits.h"

struct FieldActor;
struct FieldActorSlot;
struct FieldMotionRecord;

/// The last overlap found: 0x8000 | actor index, or 0.
extern std::int32_t g_field_last_actor_contact;
/// The actor sequence table: 11 banks of 24 rows of 32 bytes.
constexpr int field_actor_sequence_bytes = 8448;
extern std::uint8_t g_field_actor_sequence_data[field_actor_sequence_bytes];

/// Object flags that keep an actor out of overlaps (and out of the camera's aim).
constexpr std::uint32_t field_object_no_overlap_mask = 0x23E4;
/// Object flags that keep an actor from being hit.
constexpr std::uint32_t field_object_no_hit_mask = 0x2280;

/// Moves by `position` (in: displacement x, y, z; out: the position to take); 1 when it may move.
std::int32_t field_resolve_actor_movement(FieldActor* actor, std::int32_t* position, std::int32_t mode);
/// The first actor overlapping `actor` placed at `position`: 0x8000 | index, or 0 (also after a bump).
std::int32_t field_find_actor_overlap(FieldActor* actor, const std::int32_t* position, std::int32_t filter_group);
/// The first actor within `distance_limit` units of `reference`, or -1.
std::int32_t field_find_actor_in_range(const VECTOR* reference, std::int32_t distance_limit,
                                       const FieldActorSlot* source, std::int32_t opposing_group);
/// The distance in whole units between two 24.8 positions.
std::int32_t field_get_position_distance(const VECTOR* a, const VECTOR* b);
/// Registers the hits of an effect's box of `radius` units.
void field_collect_effect_hits(FieldMotionRecord* record, std::int32_t radius, FieldActorSlot* slot);
/// The leader's talk or pick-up one step ahead.
void field_probe_actor_interaction(FieldActor* leader);
/// Starts the contact interaction of the actor the leader touched.
void field_start_actor_contact_interaction(FieldActor* leader, std::int32_t touched);
