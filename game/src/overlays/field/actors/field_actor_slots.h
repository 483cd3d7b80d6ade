#pragma once
// Actor animation slots and the streamed-animation bindings. The starts, poll and resets are
// declared where their callers look for them (field_steps.h, field_control_calls.h,
// field_frame_quad_calls.h, field_slot_calls.h); this header adds the stops and the builtin table.
#include <cstdint>

#include "libgte.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_frame_quad_calls.h"

/// Slots 0 to 47 are the pool that searches, counts and stops scan; callers address the rest.
constexpr std::int32_t field_slot_pool_size = 48;
constexpr std::int32_t field_slot_count = 80;

/// The builtin animation table (the field image's resource blob) and its track data.
extern std::uint8_t* g_field_builtin_animations;
extern std::uint8_t* g_field_builtin_track_data;
/// The mesh work buffers, allocated under the actor heap's tag 4 at every resource reset.
extern SVECTOR* g_field_mesh_transformed_normals;
extern std::int16_t* g_field_mesh_screen_vertices;
extern std::int32_t* g_field_mesh_depth_offsets;

/// Stops a slot; without `force` a slot hiding objects, or the chain break, keeps playing.
void field_stop_actor_slot(FieldActor* actor, FieldActorSlot* slot, std::int32_t force);
