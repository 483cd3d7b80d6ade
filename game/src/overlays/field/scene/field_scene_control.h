#pragma once
// Run-time control of the built scene: objects and parts shown, moved (their walk-mesh nodes with
// them), transformed and tinted; the map's animations and sequences started, stopped and sought;
// nodes switched; the pixel lookup of the next map load; and the scene fade.
#include <cstdint>

#include "overlays/field/actors/field_slot_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/render/field_actor_draw.h"
#include "overlays/field/scene/field_map_build.h"
#include "overlays/field/script/field_script_calls.h"

/// A position in whole map units.
struct FieldPos {
    std::int16_t x, y, z;
};

/// A part's grid transform: scales 4096 = 1.0, angles 4096 per turn.
struct FieldPartTransform {
    std::uint16_t scale_x, scale_y;
    std::uint16_t row_angle, column_angle, rotation_angle;
};

/// Object `index` of the scene, or none.
FieldObj* field_scene_object(std::int32_t index);
/// Part `part_index` of an object, or none.
FieldPart* field_scene_part(FieldObj* object, std::int32_t part_index);

// Objects and parts.
void field_get_object_position(std::int32_t obj_index, std::int32_t part_index, FieldPos* out);
void field_set_object_position(std::int32_t obj_index, std::int32_t part_index, FieldPos* pos, std::int32_t rebias_cluts);
void field_set_part_transform(std::int32_t obj_index, std::int32_t part_index, FieldPartTransform* xf);
void field_get_part_transform(std::int32_t obj_index, std::int32_t part_index, FieldPartTransform* xf);
void field_move_object_nodes(FieldObj* obj, std::int32_t delta, std::int32_t axis);
void field_move_part_nodes(FieldPart* part, std::int32_t delta, std::int32_t axis);
void field_set_node_enabled(std::int32_t index, std::int32_t enabled);

// Colour.
void field_set_pixel_lookup(std::int32_t selector);
/// Re-colours a part's tile records from the tint table of its object.
void field_tint_part_cells(FieldPart* part);

// Animations and sequences.
std::int32_t field_is_sequence_chain_idle(std::int32_t index);
/// Marks a record to run from where it is (a movie record that is not active starts at state 0).
void field_scene_start_tail(FieldAnim* anim, std::int32_t list_kind);
void field_play_effect_animation(std::int32_t index, std::int32_t forward);

// Scene fade.
void field_begin_scene_fade_out(void);
void field_begin_scene_fade_in(void);
std::int32_t field_is_scene_fading(void);
