#pragma once
// Effect records: a slot's parts spawn them into the pool, the slot's advance moves, ages and retires
// them. Records 0 to 255 are the pool; 256 to 258 only count for liveness.
#include <cstdint>

#include "libgte.h"
#include "overlays/field/actors/field_path.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_slot_calls.h"

constexpr std::int32_t field_effect_pool_size = 256;
constexpr std::int32_t field_effect_record_count = 259;
constexpr std::uint8_t field_effect_free = 255;
constexpr std::uint8_t field_effect_hidden = 254;
constexpr std::uint8_t field_effect_after_image = 253;
constexpr std::uint8_t field_effect_trail_segment = 5;
/// The action context a spawn leaves when the pool is full.
constexpr std::int32_t field_effect_pool_full_context = 0x10101010;

// Record `flags` fields.
constexpr std::uint32_t field_effect_distance = 0x1FF;
constexpr std::uint32_t field_effect_distance_mode_shift = 9;
constexpr std::uint32_t field_effect_play_once = 1u << 11;
constexpr std::uint32_t field_effect_screen_space = 1u << 12;
constexpr std::uint32_t field_effect_ground_point_shift = 13;
constexpr std::uint32_t field_effect_own_color = 1u << 15;
constexpr std::uint32_t field_effect_group_shift = 16;
constexpr std::uint32_t field_effect_kind_shift = 19;
constexpr std::uint32_t field_effect_semitransparent = 1u << 23;
constexpr std::uint32_t field_effect_motion_kind_shift = 24;
constexpr std::uint32_t field_effect_retire_on_hit = 1u << 27;
constexpr std::uint32_t field_effect_literal_color = 1u << 28;
constexpr std::uint32_t field_effect_parameter_mode_shift = 29;
/// The group and kind: where an actor's control word keeps its golem colour and palette.
constexpr std::uint32_t field_effect_palette_bits = 3u << field_effect_group_shift | 15u << field_effect_kind_shift;

/// The point placement 53 spawns at (set before follow-up spawns).
extern VECTOR g_field_effect_spawn_point;

/// The target position source (0 none, 1 to 15) held in the record's colour word.
inline std::int32_t field_effect_position_source(const FieldMotionRecord& r) { return r.color_position >> 24; }
inline std::int32_t field_effect_motion_kind(const FieldMotionRecord& r) { return (r.flags >> 24) & 7; }
inline std::int32_t field_effect_parameter_mode(const FieldMotionRecord& r) { return (r.flags >> 29) & 3; }
inline std::int32_t field_effect_placement_kind(const FieldObjectPart& p) { return (p.placement_flags >> 18) & 63; }
inline std::int32_t field_effect_end_mode(const FieldObjectPart& p) { return (p.behavior_flags >> 4) & 3; }
inline std::uint32_t field_effect_motion_flags(const FieldObjectPart& p) { return p.spawn_flags >> 16; }
/// The record's group and kind from an actor's control word or another record's flags.
inline void field_effect_take_palette(FieldMotionRecord& r, std::uint32_t source) {
    r.flags = (r.flags & ~field_effect_palette_bits) | (source & field_effect_palette_bits);
}
/// √(a² + b²) through the geometry engine's root (the squares wrap in 32 bits as on the console).
std::int32_t field_effect_root_of_squares(std::int32_t a, std::int32_t b);
/// The part a sibling placement refers to, or -1.
std::int32_t field_effect_sibling_part(std::int32_t kind);

// Anchors (field_effect_anchor.cpp).
/// Object point `point` (0 to 9) of an object's screen bounds, added to its actor position.
void field_effect_object_point(std::int32_t object, std::int32_t point, VECTOR* out);
/// Placements 28 to 36: the view's centre, edge or corner, relative to the view.
void field_effect_view_anchor(std::int32_t kind, VECTOR* out);
/// Facing clear: bit 7 of the actor's animation byte is 0.
bool field_effect_actor_facing_clear(std::int32_t object);
/// The anchor of an attached effect this frame; 0 when its reference record is gone (the record is
/// then freed).
std::int32_t field_effect_frame_anchor(FieldActorSlot* slot, FieldMotionRecord* record, FieldObjectPart* part,
                                       VECTOR* out);

// Retirement and the pool queries (field_effect_retire.cpp).
/// Deactivates the effect's owner slot once none of its records is live.
void field_release_actor_if_no_effects(FieldMotionRecord* effect);
/// 1 when a record 0 to 258 is live and owned by slot `slot_index`.
std::int32_t field_actor_has_live_effects(std::int32_t slot_index);

/// Sets the record's heading and pitch toward its target; `rotation_x` := 0.
void field_face_effect_target(FieldMotionRecord* record, FieldObjectPart* part);

// Services the effects call that live with the slot's texture animations (the effect paths are
// declared with the path interpolation).
void field_animate_mesh_textures(FieldActorSlot* slot, FieldObjectPart* parts, std::int32_t part_count);
void field_update_actor_palette_animation(FieldActorSlot* slot);
