#pragma once
// The field camera: follows the party with a speed limit and a dead zone, stays inside the
// horizontal scroll limits (the map, or a battle group's bounds eased in and out) and the map's
// depth, can be driven by a scripted scroll, and reports each frame's screen scroll.
#include <cstdint>

// Camera globals of the field image; positions 24.8 and negated, limits whole units.
extern std::int32_t g_field_scroll_limit_left;
extern std::int32_t g_field_scroll_limit_right;
extern std::int32_t g_field_scroll_limit_left_target;
extern std::int32_t g_field_scroll_limit_right_target;
extern std::int32_t g_field_scroll_ease_timer;
/// A scripted scroll position easing to its target (0, 0: not active).
extern std::int32_t g_field_scripted_scroll_x;
extern std::int32_t g_field_scripted_scroll_z;
extern std::int32_t g_field_scripted_scroll_target_x;
extern std::int32_t g_field_scripted_scroll_target_z;
extern std::int32_t g_field_scripted_scroll_frames;

/// Scene change: limits to the whole map, easing and the scripted scroll off.
void field_camera_reset(void);
/// Battle group start or end: the limits of the group (or the map), or a lock onto the view.
void field_camera_select_scroll_limits(void);
/// Locks the limits onto the current view, easing over 16 frames.
void field_camera_lock_scroll(void);
/// Releases a lock: the limits ease back to the whole map over 32 frames.
void field_camera_release_scroll_limits(void);
/// Aims at the leader and partner and moves the followed point toward them.
void field_camera_track_party(void);
/// The per-frame camera step.
void field_camera_update(void);
