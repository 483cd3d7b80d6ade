#pragma once
// What the contacts call of the action update, effect geometry, hit reactions, player control,
// interactions and the item records.
#include <cstdint>

#include "libgte.h"

struct FieldActor;
struct FieldActorSlot;
struct FieldObjectPart;

/// 1 when the displacement (x, y, z) would take the actor off the screen.
std::int32_t field_move_leaves_screen(FieldActor* actor, const std::int32_t* delta);
/// The part's hit radius in pixels.
std::uint32_t field_resolve_effect_extent(FieldActorSlot* slot, FieldObjectPart* part);
/// The part's anchor position (attachment 0 to 2).
void field_resolve_actor_part_anchor(FieldActorSlot* slot, FieldObjectPart* part, VECTOR* out, std::int32_t attachment);
/// Releases the actor's grab link.
void field_release_object_link(FieldActor* actor);
/// The first frame of an action command.
void field_prepare_actor_action(FieldActor* actor);
/// Starts talking to an actor; -1 when started, 0 when refused.
std::int32_t field_start_interaction(std::int32_t actor_id, std::int32_t script);
/// Picks up the item an actor stands for.
void field_pick_up_item_actor(std::int32_t actor_index);
