// The field camera. The view trails the followed point by up to 32 units (8192) before it moves;
// the camera sits 160 units (40960) right and 224 half-units (57344) down from the view, so that the
// followed point lands at the screen centre.
#include <cstdlib>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_camera.h"

namespace {

// Turns the positions of actors 0 and 1 into a camera position and a screen scroll. The update
// picks a target, moves the followed point toward it, drags the view behind that point, adds
// offsets and centring, clamps to the limits and lets a scripted scroll replace the result. The
// state lives in globals and the scene state, so a frame starts from the view the last one left.
// Locking, releasing and selecting limits only set targets and a timer; the update does the
// easing.
constexpr std::int32_t k_follow_step = 2048;
constexpr std::int32_t k_dead_zone = 8192;
constexpr std::int32_t k_centre_x = 40960;
constexpr std::int32_t k_centre_z = 57344;
constexpr std::int32_t k_screen_width = 81920;    ///< 320 units
constexpr std::int32_t k_screen_height = 114688;  ///< 224 units at half depth
constexpr std::int32_t k_wide_group = 320;
constexpr std::int32_t k_ease_frames = 32;
constexpr std::int32_t k_lock_frames = 16;
constexpr std::uint32_t k_camera_ignores = 0x23E4;
constexpr std::uint8_t k_absent = 255;

bool counts(int index) {
    return g_field_actors[index].presence != k_absent && (g_field_object_states[index].flags & k_camera_ignores) == 0;
}

// Positions are negated, so an actor at x = 25600 gives -25600. The height sits in the upper half
// of `movement` and is scaled by 512, the size of one screen line in z.
void contribution(int index, std::int32_t* x, std::int32_t* z) {
    const auto height = static_cast<std::int16_t>(g_field_object_states[index].movement >> 16);
    *x = -g_field_actors[index].x;
    *z = 512 * height - g_field_actors[index].z;
}

// Lands exactly on the target once it is within one step, so the point can't oscillate around it:
// 0 toward 5000 goes 2048, 4096, 5000.
std::int32_t step_toward(std::int32_t from, std::int32_t to) {
    if (std::abs(to - from) < k_follow_step) return to;
    return to > from ? from + k_follow_step : from - k_follow_step;
}

void field_camera_step_follow(void) {
    g_field_camera_follow_x = step_toward(g_field_camera_follow_x, g_field_camera_target_x);
    g_field_camera_follow_z = step_toward(g_field_camera_follow_z, g_field_camera_target_z);
}

// Dividing the remaining distance by the remaining frames makes the last step a division by 1,
// which absorbs all rounding: 0 to 10 in 4 frames goes 2, 4, 7, 10. With no frames left the
// position snaps to its target, so a target set with a zero count is a jump.
void field_camera_step_scripted_scroll(void) {
    if (g_field_scripted_scroll_frames > 0) {
        g_field_scripted_scroll_x += (g_field_scripted_scroll_target_x - g_field_scripted_scroll_x) / g_field_scripted_scroll_frames;
        g_field_scripted_scroll_z += (g_field_scripted_scroll_target_z - g_field_scripted_scroll_z) / g_field_scripted_scroll_frames;
        --g_field_scripted_scroll_frames;
    } else {
        g_field_scripted_scroll_x = g_field_scripted_scroll_target_x;
        g_field_scripted_scroll_z = g_field_scripted_scroll_target_z;
    }
}

// Eases like the scripted scroll, but at timer 0 the limits hold and new targets have no effect
// until a timer is set.
void field_camera_step_scroll_limits(void) {
    if (g_field_scroll_ease_timer <= 0) return;
    g_field_scroll_limit_left += (g_field_scroll_limit_left_target - g_field_scroll_limit_left) / g_field_scroll_ease_timer;
    g_field_scroll_limit_right += (g_field_scroll_limit_right_target - g_field_scroll_limit_right) / g_field_scroll_ease_timer;
    --g_field_scroll_ease_timer;
}

// Moves the view just far enough to bring the followed point back to the zone's edge: view 0 and
// followed 10000 give 1808.
std::int32_t dead_zone(std::int32_t view, std::int32_t followed) {
    if (followed - view > k_dead_zone) return followed - k_dead_zone;
    if (view - followed > k_dead_zone) return followed + k_dead_zone;
    return view;
}

void ease_to_map(void) {
    g_field_scroll_limit_left_target = 0;
    g_field_scroll_limit_right_target = field_map_bounds()->width;
    g_field_scroll_ease_timer = k_ease_frames;
}

}  // namespace

std::int32_t* field_camera_x(void) { return &field_scene_state()->camera_x; }

// Sets limits and targets alike so that nothing eases. The map bounds must already be those of the
// new scene.
void field_camera_reset(void) {
    g_field_scroll_limit_left = g_field_scroll_limit_left_target = 0;
    g_field_scroll_limit_right = g_field_scroll_limit_right_target = field_map_bounds()->width;
    g_field_scroll_ease_timer = 0;
    g_field_scripted_scroll_x = g_field_scripted_scroll_z = 0;
    g_field_scripted_scroll_target_x = g_field_scripted_scroll_target_z = 0;
    g_field_scripted_scroll_frames = 0;
}

void field_camera_lock_scroll(void) {
    const std::int32_t camera_x = field_scene_state()->camera_x;
    // The two limits end up exactly one screen apart, which leaves the view no horizontal play:
    // camera_x = -25600 gives 100 and 420.
    g_field_scroll_limit_left_target = -(camera_x >> 8);
    g_field_scroll_limit_right_target = 320 - (camera_x >> 8);
    g_field_scroll_ease_timer = k_lock_frames;
}

void field_camera_release_scroll_limits(void) { ease_to_map(); }

void field_camera_select_scroll_limits(void) {
    const std::int32_t group = g_field_active_group;
    if (group == 0) return ease_to_map();
    // A group narrower than the 320-unit screen can't satisfy both limits at once, so it takes the
    // lock below, as does a group number outside the table.
    if (group > 0 && group < g_field_group_bounds_count && group < field_group_bounds_capacity &&
        g_field_group_bounds[group].width >= k_wide_group) {
        g_field_scroll_limit_left_target = g_field_group_bounds[group].left;
        g_field_scroll_limit_right_target = g_field_group_bounds[group].left + g_field_group_bounds[group].width;
        g_field_scroll_ease_timer = k_ease_frames;
        return;
    }
    field_camera_lock_scroll();
}

// With neither actor counting, the target keeps its last value and the followed point still moves
// toward it.
void field_camera_track_party(void) {
    const bool leader = counts(0);
    const bool partner = counts(1);
    std::int32_t lx = 0, lz = 0, px = 0, pz = 0;
    if (leader) contribution(0, &lx, &lz);
    if (partner) contribution(1, &px, &pz);
    if (leader && partner) {
        g_field_camera_target_x = (lx + px) / 2;
        g_field_camera_target_z = (lz + pz) / 2;
    } else if (leader || partner) {
        g_field_camera_target_x = leader ? lx : px;
        g_field_camera_target_z = leader ? lz : pz;
    }
    field_camera_step_follow();
}

void field_camera_update(void) {
    SceneState* state = field_scene_state();
    // Saved before anything moves, because the screen scroll at the end is the difference from
    // these.
    const std::int32_t old_x = g_field_view_offset_x, old_y = g_field_view_offset_y, old_z = g_field_view_offset_z;
    field_camera_track_party();
    field_camera_step_scripted_scroll();
    field_camera_step_scroll_limits();
    g_field_view_offset_x = dead_zone(g_field_view_offset_x, g_field_camera_follow_x);
    g_field_view_offset_z = dead_zone(g_field_view_offset_z, g_field_camera_follow_z);

    const std::int32_t ox = g_field_camera_offset_x, oz = g_field_camera_offset_z;
    state->camera_x = g_field_view_offset_x + 256 * ox + k_centre_x;
    state->camera_y = 256 * g_field_camera_offset_y;
    g_field_view_offset_y = state->camera_y;
    state->camera_z = g_field_view_offset_z + 512 * oz + k_centre_z;

    const std::int32_t left = g_field_scroll_limit_left, right = g_field_scroll_limit_right;
    // The clamped position is written back to the view offset too; otherwise the next frame's dead
    // zone would start from a view beyond the limit.
    if (state->camera_x > -256 * left) {
        state->camera_x = -256 * (left + ox);
        g_field_view_offset_x = state->camera_x - 256 * ox - k_centre_x;
    }
    // Tested after the left limit, so the right one wins when the limits are less than a screen
    // apart.
    if (state->camera_x < k_screen_width - 256 * right) {
        state->camera_x = k_screen_width - 256 * (right + ox);
        g_field_view_offset_x = state->camera_x - 256 * ox - k_centre_x;
    }
    const std::int32_t depth = field_map_bounds()->depth;
    if (state->camera_z > 0) {
        state->camera_z = -512 * oz;
        g_field_view_offset_z = -k_centre_z - 1024 * oz;
    }
    if (state->camera_z < k_screen_height - 256 * depth) {
        state->camera_z = k_screen_height - 256 * depth - 512 * oz;
        g_field_view_offset_z = state->camera_z - 512 * oz - k_centre_z;
    }
    // Comes after the clamps, so a script may show places outside the limits. One nonzero axis
    // takes over both.
    if (g_field_scripted_scroll_x != 0 || g_field_scripted_scroll_z != 0) {
        state->camera_x = -256 * g_field_scripted_scroll_x;
        g_field_view_offset_x = -k_centre_x - 256 * g_field_scripted_scroll_x;
        state->camera_z = -512 * g_field_scripted_scroll_z;
        g_field_view_offset_z = -k_centre_z - 512 * g_field_scripted_scroll_z;
    }
    // Each offset is cut to whole units before subtracting, so the per-frame scrolls add up
    // without rounding drift.
    g_field_screen_scroll.x = static_cast<std::int16_t>(g_field_view_offset_x / 256 - old_x / 256);
    g_field_screen_scroll.y = static_cast<std::int16_t>(old_z / 512 - old_y / 256 + g_field_camera_offset_y -
                                                        g_field_view_offset_z / 512);
}
