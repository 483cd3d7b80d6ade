/*
 * Declares one plain 88-byte record whose field order and widths are fixed, so code that reads it
 * by layout depends on no member being moved, widened or inserted. The members are ordered so that
 * frame_data falls on offset 64 without hidden padding.
 */
#pragma once
// The effect record: laid out like FieldActor so that the sprite renderer takes either.
#include <cstdint>

struct FieldMotionRecord {
    std::int32_t x, y, z;
    std::uint32_t texture_slot;
    std::int16_t rotation_x;
    std::int16_t heading;
    std::int16_t pitch;
    std::int16_t motion_divisor;
    std::uint32_t color_position;
    std::uint32_t flags;
    std::uint8_t position_data;
    std::uint8_t facing_or_reward_kind;
    std::uint8_t owner_slot;
    std::uint8_t owner_part;
    std::uint8_t animation_active;
    std::uint8_t state;
    std::uint8_t height_or_retired_state;
    std::uint8_t saved_state;
    std::uint8_t lifetime;
    std::uint8_t track_index;
    std::int16_t motion_parameter;
    std::uint16_t age;
    std::int16_t motion_scale;
    std::uint16_t reference_index;
    std::uint8_t rotation_z_16;
    std::uint8_t rotation_y_16;
    std::uint8_t frame_ticks;
    std::uint8_t frame_length;
    std::int8_t motion_remainder;
    std::int8_t vertical_offset;
    std::uint8_t next_height;
    std::uint8_t path_group;
    std::uint8_t source_object_index;
    std::uint8_t resource_index;
    std::uint8_t sprite_height_minus_one;
    std::uint8_t previous_effect_index;
    std::uint8_t next_effect_index;
    std::uint8_t frame_status;
    std::uintptr_t frame_data;
    std::uint32_t work_x, work_y, work_z;
    std::uint8_t pad50[4];
};
// Holds only where uintptr_t is 8 bytes: 64 bytes precede frame_data, then come 8 for it, 12 for
// the work values and 4 of padding.
static_assert(sizeof(FieldMotionRecord) == 88, "native FieldMotionRecord");
