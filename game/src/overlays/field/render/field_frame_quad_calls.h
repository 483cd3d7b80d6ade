#pragma once
// What the sprite frame renderer calls of contacts, hit rules, action starts, history and shadows.
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"
#include "overlays/field/actors/field_actor_operations.h"

struct FieldMotionRecord;

/// The outcome of a contact quad against the other actors: 0 none, 1 first outline, 2 second
/// outline, 3 deflected; the hit actor and the contact point.
struct FieldQuadContact {
    std::int32_t actor;
    DVECTOR point;
};

std::int32_t field_test_quad_actor_contacts(const DVECTOR* quad, FieldMotionRecord* record, FieldQuadContact* result);
std::int32_t field_start_bound_action_animation(std::int32_t source, std::int32_t count, const std::int32_t* targets,
                                                std::int32_t action);
std::int32_t field_find_free_actor_slot(std::int32_t object_index, std::int32_t mode);
std::int32_t field_start_builtin_animation(std::int32_t object_index, std::int32_t slot, std::int32_t animation);
void field_command_history_clear(std::int32_t actor_index);
/// Adds the object's ground shadow under the footprint; returns the new cursor.
void* field_render_actor_ground_shadow(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const DVECTOR* corners);
