#pragma once
// The effect pass: every live effect record drawn into the actor ordering table as the picture its
// state names (sprite frames, frame quads, star outline, trail, ribbon, bolt, meshes, ring, fan,
// marker), each kind returning the packet cursor after what it wrote.
#include <cstddef>
#include <cstdint>

#include "libgpu.h"

struct FieldMotionRecord;
struct FieldObjectPart;
struct FieldRenderHalf;

/// Entries of the effect ordering table.
constexpr std::int32_t field_effect_ot_entries = 4096;
/// Label kind of the effect records' packets.
constexpr int field_effect_label_kind = 2;

/// The effect ordering-table entry of a depth z: z >> 7 within 0 to 4095.
std::int32_t field_effect_depth_entry(std::int32_t z);

void field_render_effects(FieldRenderHalf* render);
void* field_render_effect_sprite_frames(FieldMotionRecord* record, void* cursor, OT_TYPE* ot, const std::uint8_t* frame);
/// The star outline.
void* field_render_effect_radial_fan(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
void* field_render_effect_trail(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
void* field_render_effect_ribbon(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
/// The bolt.
void* field_render_effect_radial_lines(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
void* field_render_effect_ring(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
void* field_render_effect_fan(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
void* field_render_effect_marker(FieldMotionRecord* record, void* cursor, OT_TYPE* ot);
/// The blend-mode page packet (0xE1000005 with the part's blend mode), linked at the record's depth.
void* field_emit_effect_texture_page(FieldMotionRecord* record, FieldObjectPart* part, void* cursor, OT_TYPE* ot);
