#pragma once
// Mesh effects: a part's transform, the mesh projected to the field's fixed oblique view into the
// work buffers, its triangles drawn plain or lit, and the slot's texture and palette animations.
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"

struct FieldActorSlot;
struct FieldMotionRecord;
struct FieldObjectPart;

/// Faces one mesh draw holds at most (the work buffers' size); larger meshes are refused.
constexpr std::int32_t field_mesh_face_limit = 256;

/// The full transform to `matrix` and the rotation alone to the 3 x 3 part of `base_matrix`.
void field_build_part_matrix(FieldActorSlot* actor, FieldMotionRecord* record, FieldObjectPart* part, MATRIX* matrix,
                             MATRIX* base_matrix);
void field_copy_matrix_rotation(MATRIX* dst, MATRIX* src);
/// Projects mesh `index` with the current rotation and translation into the screen and depth buffers;
/// 0 when the mesh is missing or has more faces than the buffers hold (nothing is written).
std::int32_t field_transform_mesh_vertices(FieldActorSlot* actor, FieldMotionRecord* record, FieldObjectPart* part,
                                           std::int32_t index);
void field_transform_mesh_normals(FieldActorSlot* actor, FieldMotionRecord* record, FieldObjectPart* part,
                                  std::int32_t index, MATRIX* matrix);

void* field_render_effect_mesh(FieldMotionRecord* effect, std::int32_t mesh_index, void* cursor, OT_TYPE* ot);
void* field_render_lit_effect_mesh(FieldMotionRecord* effect, std::int32_t mesh_index, void* cursor, OT_TYPE* ot);

void field_animate_mesh_textures(FieldActorSlot* actor, FieldObjectPart* parts, std::int32_t part_count);
void field_update_actor_palette_animation(FieldActorSlot* actor);
