#pragma once
// The field's ring menu (its calls for scripts and the frame body are in field_script_calls.h and
// field_steps.h).
#include <cstdint>

enum FieldRingState : std::int32_t {
    FIELD_RING_CLOSED = 0,
    FIELD_RING_IDLE = 1,  ///< waiting for input or rotating
    FIELD_RING_OPENING = 2,
    FIELD_RING_CLOSING = 3,
};

/// Ring menus: one icon sheet each on the disc (resources 3048-3056).
constexpr int FIELD_RING_MENUS = 9;
/// Ring positions: the sheet's icon count is five bits.
constexpr int FIELD_RING_MAX_ENTRIES = 32;

// Globals of the field image (angles in 4096ths of a turn).
extern std::int32_t g_field_ring_menu_id;
extern std::int32_t g_field_ring_cancel_index;
extern std::int32_t g_field_ring_excluded_mask;
extern std::int32_t g_field_ring_icon_width;
extern std::int32_t g_field_ring_icon_height;
extern std::int32_t g_field_ring_icon_count;
extern std::uint8_t g_field_ring_entries[FIELD_RING_MAX_ENTRIES];
extern std::int32_t g_field_ring_entry_count;
extern std::int32_t g_field_ring_cursor;
extern std::int32_t g_field_ring_angle;
extern std::int32_t g_field_ring_start_angle;
extern std::int32_t g_field_ring_target_angle;
extern std::int32_t g_field_ring_step;
extern std::int32_t g_field_ring_radius;
extern std::int32_t g_field_ring_target_radius;
extern std::int32_t g_field_ring_radius_steps;
extern std::int32_t g_field_ring_center_x;
extern std::int32_t g_field_ring_center_y;
extern std::int32_t g_field_ring_brightness;
extern std::int32_t g_field_ring_semi_trans;
/// Each menu's last choice, cleared at field entry.
extern std::uint8_t g_field_ring_saved_selections[FIELD_RING_MENUS];
