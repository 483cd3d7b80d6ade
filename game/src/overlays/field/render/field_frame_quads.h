#pragma once
// The sprite frame renderer: draws one frame of an actor or effect record as textured quads and keeps
// its object's collision word, bounds, contact outlines and attachment points in step with it.
#include <cstddef>
#include <cstdint>

#include "libgpu.h"
#include "libgte.h"

struct FieldMotionRecord;
struct FieldObjectPart;
struct FieldObjectState;

/// Draws a frame of 8-bit items; returns the new packet cursor.
void* field_render_effect_frame8(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const std::uint8_t* frame,
                                 std::int32_t limit_placements, FieldObjectPart* part);
/// Draws a frame of 16-bit items; returns the new packet cursor.
void* field_render_effect_frame16(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const std::uint8_t* frame,
                                  std::int32_t limit_placements, FieldObjectPart* part);
/// The frame's bounding quad: the points of its last kind-2 item, zero when there is none.
void field_extract_effect_quad_corners8(FieldMotionRecord* record, const std::uint8_t* frame, DVECTOR* corners);
void field_extract_effect_quad_corners16(FieldMotionRecord* record, const std::uint8_t* frame, DVECTOR* corners);
/// A special item's four points, in the mirrored form when `mirrored` is set.
void field_unpack_effect_quad_corners8(DVECTOR* corners, std::int32_t mirrored, const std::uint8_t* item);
void field_unpack_effect_quad_corners16(DVECTOR* corners, std::int32_t mirrored, const std::uint8_t* item);
/// Writes four contact-outline points (from `first_vertex`) at O plus the item's turned points.
void field_transform_effect_quad_vertices8(FieldMotionRecord* record, FieldObjectState* state, const std::uint8_t* item,
                                           std::int32_t first_vertex, const DVECTOR* origin);
void field_transform_effect_quad_vertices16(FieldMotionRecord* record, FieldObjectState* state, const std::uint8_t* item,
                                            std::int32_t first_vertex, const DVECTOR* origin);
/// Moves the screen point so the sprite turns about its bounding quad's centre (mode 1).
void field_apply_effect_quad_center_offset(FieldMotionRecord* record, DVECTOR* point, const DVECTOR* corners,
                                           std::int32_t fallback_x, std::int32_t mode);
/// Whether a frame (its item count, then its items) lies inside the `bytes` from `frame`.
bool field_sprite_frame_fits(const std::uint8_t* frame, std::size_t bytes, bool wide);
/// The lift of the current frame: the height moving from this frame's toward the next one's.
std::int32_t field_effect_frame_lift(const FieldMotionRecord* record);
