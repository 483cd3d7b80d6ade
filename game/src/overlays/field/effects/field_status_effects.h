#pragma once
// The sixteen status bits of a field object turned into animations of its body slot, and the
// handlers the field image's table names for some of them.
#include <cstdint>

#include "overlays/field/actors/field_actor_records.h"

/// Entry i handles status bit i: a builtin animation number up to 255 (255: no handling) or a
/// handler. Filled from the field image.
extern FieldObjectFlagHandler g_field_object_flag_handlers[16];

/// The status bit a builtin body animation belongs to, or -1.
std::int32_t field_status_of_body_animation(std::uint32_t animation);

// Status handlers (field_status_handlers.cpp), reached through the table: `is_set` is non-zero
// when the bit is set, zero when it was cleared.
void field_handle_object_chaining(FieldActor* actor, std::int32_t is_set);
void field_handle_object_dash(FieldActor* actor, std::int32_t is_set);
void field_handle_object_freeze(FieldActor* actor, std::int32_t is_set);
void field_handle_object_hypnosis(FieldActor* actor, std::int32_t is_set);
void field_handle_object_knocked_out(FieldActor* actor, std::int32_t is_set);
void field_handle_object_mini(FieldActor* actor, std::int32_t is_set);
void field_handle_object_paralysis(FieldActor* actor, std::int32_t is_set);
void field_handle_object_petrification(FieldActor* actor, std::int32_t is_set);
void field_handle_object_sleep(FieldActor* actor, std::int32_t is_set);

/// The actor whose scripted record runs (written by `field_update_spawned_actor`).
extern FieldActor* g_field_updating_actor;
