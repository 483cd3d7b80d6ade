#pragma once
// What the effect code asks of a record and its part: its colour this frame, its part matrix, the
// screen corners of a sprite item, its target position, and the sprites it takes over.
#include <cstdint>

#include "libgte.h"

struct FieldActor;
struct FieldActorSlot;
struct FieldMotionRecord;
struct FieldObjectPart;
struct POLY_FT4;

/// The scale of the part matrix built last (x, y, z; 4096 = 1).
extern std::int16_t g_field_effect_track_scale[3];

/// The part colour (red, green, blue) of the record's frame.
void field_resolve_effect_part_color(FieldActorSlot* slot, FieldMotionRecord* record, FieldObjectPart* part,
                                     std::uint8_t* color);
/// Builds the record's part matrix; sets `g_field_effect_track_scale`.
void field_build_effect_part_matrix(FieldMotionRecord* record, FieldObjectPart* part, MATRIX* out, FieldActorSlot* slot);
/// Writes the four screen corners of a sprite item of size (w, h) at offset (x, y) from O.
void field_project_effect_sprite_quad(FieldMotionRecord* record, const DVECTOR* origin, POLY_FT4* quad,
                                      std::int32_t width_minus_one, std::int32_t height_minus_one, std::int32_t x_offset,
                                      std::int32_t y_offset, const std::uint8_t* item, MATRIX* matrix);
/// The first two components of (M · v) >> 12 through the geometry engine; M stays the rotation.
DVECTOR field_effect_matrix_offset(MATRIX* m, std::int32_t vx, std::int32_t vy, std::int32_t vz);
/// Screen point of a field position: the view offset added, z halved into y, centred on (160, 112).
DVECTOR field_effect_screen_point(std::int32_t x, std::int32_t y, std::int32_t z);
/// The record's target position by its position source; leaves `out` unchanged for source 0, a source
/// above 15 or a target-based source without a target.
void field_resolve_effect_position(FieldMotionRecord* record, FieldObjectPart* part, VECTOR* out);
/// Moves the record to its target and leaves a screen-fixed target at the old place.
void field_swap_effect_position_source(FieldMotionRecord* record, FieldObjectPart* part);
/// The record shows the source actor's sprite.
void field_adopt_source_sprite(FieldMotionRecord* record, FieldActor* source, FieldActorSlot* slot);
/// The record shows the owner's sprite as frame quads.
void field_attach_owner_sprite(FieldMotionRecord* record, FieldActor* owner, FieldActorSlot* slot);
/// The record shows sibling record `sibling`'s sprite; the new frame address.
std::uintptr_t field_adopt_sibling_sprite(FieldMotionRecord* record, std::int32_t sibling);
/// Loads the vector's x, y, z into the geometry engine's IR1, IR2, IR3.
void sov_native_gte_ldlvl(const VECTOR* v);
/// A size shrunk by the slot owner's footprint: v - ((256 - strength) >> 6) * v / 10.
std::int32_t field_effect_footprint_shrink(std::int32_t v, const FieldActorSlot* slot);
/// Rotates about axis 0 X, 1 Y, 2 Z, or 3 Z then Y then X, each by `a`.
void field_effect_rotate_about(MATRIX* m, std::int32_t axis, std::int32_t a);
