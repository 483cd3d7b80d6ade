/*
 * Fixes the memory layouts that the field code reads and writes directly. A FieldActor carries
 * position and animation progress, and its small index fields lead to the FieldObjectState with
 * HP, flags and links and to the FieldResourceEntry with its sprite data. Effects run from a
 * FieldActorSlot, which points to FieldObjectPart templates and is also embedded whole in each
 * FieldPlayerRecord. The size checks stop the build when a field is added, widened or removed
 * without its assertion being updated, and the native sizes assume 8-byte pointers.
 */
#pragma once
// The field's actor records: actors, their game state, their object parts, animation slots,
// party records and loaded sprite resources. Console images hold them in 32-bit layouts (addresses
// are 4-byte words); natively pointers are 8 bytes, so records holding them are larger.
#include <cstdint>

#include "overlays/field/actors/field_motion_record.h"

struct FieldObjectPart;
struct ZemoHeader;

struct FieldVec2s {
    std::int16_t x, y;
};

struct FieldActor {
    // The reactions use y 0 for the ground and negative values above it. Positions are in 256ths
    // of the unit of `height`, which is multiplied by 256 before it is added to y.
    std::int32_t x, y, z;
    std::uint32_t texture_slot;
    std::int16_t script_busy;
    std::int16_t unused_12;
    std::int16_t unused_14;
    std::int16_t frame_timer;
    std::uint8_t tint_red, tint_green, tint_blue;
    std::uint8_t direction;
    std::uint32_t control;
    std::uint8_t command_param;
    // The animation number shares this byte with the mirror bit, so mask that bit off before
    // comparing numbers.
    std::uint8_t animation;
    std::uint8_t owner_slot;
    std::uint8_t owner_part;
    std::uint8_t animation_active;
    // The value 255 marks a free actor, which the depth test refuses as a target.
    std::uint8_t presence;
    std::uint8_t lift_timer;
    std::uint8_t animation_frame;
    // Set to 255 when a knock-down detaches the script.
    std::uint8_t script_index;
    std::uint8_t unused_29;
    std::int16_t command;
    std::uint16_t script_offset;
    std::uint16_t animation_state;
    std::uint16_t variant;
    std::uint8_t rotation_z_16;
    std::uint8_t running;
    std::uint8_t frame_ticks;
    std::uint8_t frame_length;
    std::int8_t speed_accumulator;
    // Signed, and it changes with the animation. Code that switches animation has to correct y by
    // the difference if the feet are to stay in place.
    std::int8_t height;
    std::uint8_t next_height;
    std::uint8_t stop_delay;
    std::uint8_t object_index;
    std::uint8_t resource_index;
    std::uint8_t sprite_height_minus_one;
    std::uint8_t removal_delay;
    std::uint8_t unused_3e;
    std::uint8_t frame_status;
    // Holds an address or tagged data in one pointer-sized word. It starts at byte 64 and takes 8
    // bytes, so the fields after it sit four bytes later than they would with a 4-byte address.
    std::uintptr_t frame_data;  ///< top bit set: 16-bit frame data
    std::uint32_t work_x, work_y, work_z;
    std::uint8_t unused_50[4];
};
static_assert(sizeof(FieldActor) == 88, "native FieldActor");

/// An object's label: its name text or its monster template (one console address either way).
union FieldObjectLabel {
    const std::uint8_t* name;
    const void* templ;
};

struct FieldObjectState {
    std::uint32_t maximum_hp;
    // HP is in the low 24 bits, so 0x020001F4 means 500. Testing the whole word for zero would be
    // wrong whenever the top byte is set.
    std::uint32_t current_hp;  ///< FieldValueWord
    // Bit 31 marks a boss, whose hits shake the boss HUD.
    std::uint32_t hp_display;  ///< FieldValueWord
    // The reactions use bit 9 for knocked down, bit 13 for held by another object, and bits 14 and
    // 15 for dash and chain.
    std::uint32_t flags;
    // The low four bits are what the depth test compares with the active group.
    std::int32_t group;
    std::int32_t key;
    std::uint16_t enabled_events;
    std::uint16_t scripts[16];
    std::uint8_t unused_3a[2];
    std::int32_t action_parameter;
    std::int32_t sequence_id;
    std::int32_t sequence_position;
    std::uint16_t technique_gauge;
    std::uint16_t action_charge;
    std::uint32_t hud;
    // The stored position that the nearness query compares with the actor; it uses x and z and
    // ignores y.
    std::int32_t target_x, target_y, target_z;
    std::int32_t effect_angle;
    std::uint8_t signal[4];
    // The fields before this end at byte 100, so the compiler adds four bytes of padding to align
    // the 8-byte pointer.
    FieldObjectLabel label;
    std::uint16_t effect_footprint_strength;
    std::uint8_t unused_6a[2];
    FieldVec2s route_history[48];
    // The upper 16 bits are the extent used for depth reach, so 0x00200000 means 32.
    std::uint32_t collision;
    FieldVec2s attachment_points[4];
    std::int16_t bounds[4];
    FieldVec2s effect_vertices[8];
    const std::uint8_t* script;
    std::uint8_t idle_animation;
    std::uint8_t linked_effect_index;
    std::uint8_t route_index;
    std::uint8_t action;
    // Meaningful while the linked bit in `contact` is set. Releasing a link clears that bit and
    // leaves this index as it was.
    std::uint8_t linked_object_index;
    std::uint8_t command_timer;
    std::uint16_t sequence;
    std::uint32_t movement;
    std::uint32_t contact;
    std::int32_t previous_flags;
    std::uint8_t targets[13];
    // Counts the hits of a chain. As a single byte it wraps from 255 to 0.
    std::uint8_t retry_count;
    std::uint8_t interaction_kind;
    std::uint8_t unused_18f;
    FieldVec2s ground_effect_points[3];
    void* collision_node;
    std::int32_t collision_flags;
    std::uint16_t path_length;
    std::uint16_t path_index;
    std::uint8_t tint_red, tint_green, tint_blue;
    std::uint8_t tint_timer;
    std::int32_t path[18][2];
};
static_assert(sizeof(FieldObjectState) == 592, "native FieldObjectState");

/// An effect part template: the same 72 bytes on the console and natively.
struct FieldObjectPart {
    std::uint32_t track_flags;
    std::uint32_t behavior_flags;
    std::uint8_t effect_animation_active;
    std::uint8_t pitch_spread;
    std::uint8_t pitch_offset;
    std::uint8_t effect_kind;
    std::uint8_t effect_count;
    std::uint8_t active_frames;
    std::uint8_t tint_red, tint_green, tint_blue;
    std::uint8_t turn_end_age;
    std::uint8_t texture_frame_period;
    std::uint8_t rotation_y_16;
    std::uint32_t orientation_flags;
    std::int16_t motion_scale;
    std::uint8_t facing_or_reward_kind;
    std::uint8_t unused_1b;
    std::uint32_t palette_extent;
    std::uint32_t rotation_extent;
    std::uint32_t effect_flags;
    std::uint32_t placement_flags;
    std::uint32_t appearance;
    std::uint8_t pitch_acceleration;
    std::uint8_t start_frame;
    std::uint8_t part_index;
    std::uint8_t scale_y;
    std::uint32_t spawn_flags;
    std::int16_t offset_x, offset_y, offset_z;
    std::int16_t unused_3e;
    std::int16_t target_offset_x, target_offset_y, target_offset_z;
    std::int16_t linked_effect_part;
};
// The size can match on both platforms because no member is a pointer. Adding one would break
// that.
static_assert(sizeof(FieldObjectPart) == 72, "FieldObjectPart is the console's record");

struct FieldActorSlot {
    // Nine pointers open the record and take 72 bytes natively, which accounts for much of its
    // growth over a 32-bit layout.
    FieldObjectPart* parts;
    void* curves;
    std::uint16_t* curve_segments;
    void* animation;
    void* animations;
    std::uint8_t* track_data;
    void* meshes;
    ZemoHeader* sound_data[2];
    std::uint8_t active;
    std::uint8_t part_count;
    std::uint8_t hit_reaction;
    std::uint8_t sound_flags[2];
    std::uint8_t animation_index;
    std::uint8_t sequence_active;
    std::uint8_t mesh_texture_frames[16];
    // The first index is the track, nine in all, as in the counters, frames and offsets below.
    // These arrays have to keep the same track count.
    std::uint8_t active_counts[9][16];
    std::uint8_t unused_cb;
    std::uint16_t track_counters[9][16];
    std::uint16_t track_frames[9];
    FieldVec2s track_offsets[9];
    std::uint16_t duration;
    std::uint32_t status;
    std::uint8_t owner_object_index;
    std::uint8_t targets[9];
    std::uint8_t target_count;
    std::uint8_t slot_index;
    /// The host's own bounds of what the slot reads (the console left these bytes unused): the bytes
    /// of its track data (0: not known), its curves and curve segments (when `bounds_known`).
    std::uint16_t track_bytes;
    std::uint16_t frame_counter;
    std::uint16_t track_interval;
    std::uint8_t track_mask;
    std::uint8_t pending_track_mask;
    std::uint8_t curve_count;
    std::uint8_t bounds_known;  ///< 1 when `curve_count` and `segment_count` hold
    std::uint16_t segment_count;
    std::uint16_t* part_masks;
};
static_assert(sizeof(FieldActorSlot) == 624, "native FieldActorSlot");

struct FieldPlayerRecord {
    // The upper byte selects the weapon's chain limit.
    std::uint16_t head;
    std::uint8_t character_id;
    std::uint8_t character_kind;
    // A complete slot stored by value, starting at byte 8 after four bytes of padding. A change in
    // the slot's size changes this record's size too.
    FieldActorSlot actor;
    std::uint8_t unused_248[12];
    std::uint16_t resource_id;
    std::uint8_t portrait_index;
    std::uint8_t combo_timer;
    std::uint8_t hide_shield_sprite;
    // Set to 5 whenever this party member is hit, even if the hit causes no reaction.
    std::uint8_t hit_state;
    std::uint8_t pickup_counts[4];
    std::int16_t revive_time;
    // Cleared when a defeat starts, and by a knock-down if its caller asks for it.
    std::int16_t revive_delay;
    std::int16_t revive_animation;
    std::int16_t revive_effect;
    std::int16_t revive_sound;
};
static_assert(sizeof(FieldPlayerRecord) == 664, "native FieldPlayerRecord");

struct FieldResourceEntry {
    std::uint8_t* start;
    std::uint8_t* end;
    std::uint8_t multi_image;
    std::uint8_t slot_index;
    std::uint16_t attribute;
    std::uint16_t unused_c;
    // Bit 15 selects a bound defeat. Without it, the value is passed on as a builtin animation, so
    // 0x0012 starts number 18.
    std::uint16_t bound_animation_flags;
    std::uint32_t flags;
};
static_assert(sizeof(FieldResourceEntry) == 32, "native FieldResourceEntry");

struct FieldMeshTexturePart {
    std::uint8_t x, y, width, height;
    std::uint8_t* pixels;
};
static_assert(sizeof(FieldMeshTexturePart) == 16, "native FieldMeshTexturePart");

/// A status bit's handling: a builtin animation number up to 255, or a handler.
union FieldObjectFlagHandler {
    std::uint32_t animation;
    void (*function)(FieldActor* actor, std::int32_t set);
};
static_assert(sizeof(FieldObjectFlagHandler) == 8, "one native pointer");

/// One action of a resource entry's action row.
struct FieldActionSlot {
    std::uint16_t command;  ///< ability or animation number; bit 15: a sequence action
    // For example 0x0512 splits into filter 0x12, group 1 and the instrument bit set.
    std::uint16_t flags;    ///< bits 0-7 `target_filter`, 8-9 `target_group`, 10 `instrument`
    std::uint16_t animation;
    std::uint16_t parameter;
};
static_assert(sizeof(FieldActionSlot) == 8, "FieldActionSlot is the console's record");

constexpr int field_action_row_count = 9;
// Nine full rows of 50 eight-byte slots take 3600 bytes.
constexpr int field_action_row_slots = 50;
