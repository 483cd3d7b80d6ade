// The field camera following the party, its dead zone, scroll limits and the scripted scroll.
#include <gtest/gtest.h>

#include <cstring>

#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_draw_state.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/world/field_camera.h"

namespace {

// The camera keeps its state in globals, so each test starts by resetting them and then puts the
// camera at rest on a leader at (1000, 500).
class FieldCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        // Presence 0 means the actor is there, so the cleared array would fill the scene with
        // actors at the origin. 255 marks each one absent until a test places it.
        for (FieldActor& a : g_field_actors) a.presence = 255;
        *field_map_bounds() = FieldMapBounds{2000, 2000, 0, {}};
        *field_scene_state() = SceneState{};
        g_field_camera_offset_x = g_field_camera_offset_y = g_field_camera_offset_z = 0;
        g_field_active_group = 0;
        g_field_group_bounds_count = 0;
        field_camera_reset();
        place_leader(1000, 500);
        field_camera_track_party();
        // Copying the target into the followed point and the view skips the approach from the
        // reset position, which would otherwise take many frames at 2048 per frame.
        g_field_camera_follow_x = g_field_camera_target_x;
        g_field_camera_follow_z = g_field_camera_target_z;
        g_field_view_offset_x = g_field_camera_follow_x;
        g_field_view_offset_z = g_field_camera_follow_z;
        g_field_view_offset_y = 0;
    }
    // Positions carry 8 fraction bits, so one unit is 256. Camera space is negated: a leader at x
    // 1000 gives a target of -256000.
    static void place_leader(std::int32_t x_units, std::int32_t z_units) {
        g_field_actors[0].presence = 0;
        g_field_actors[0].x = x_units * 256;
        g_field_actors[0].z = z_units * 256;
    }
};

// Four full steps reach 8192. The remaining 1808 is below the limit and is taken whole, so the
// point lands on 10000 without overshooting. The later move of 2047 fits into one frame for the
// same reason.
TEST_F(FieldCameraTest, FollowedPointMovesAtMost2048PerFrame) {
    const std::int32_t start = g_field_camera_follow_x;
    g_field_actors[0].x -= 10000;  // the target moves 10,000 the other way in camera space
    const std::int32_t expected[] = {2048, 4096, 6144, 8192, 10000, 10000};
    for (std::int32_t step : expected) {
        field_camera_track_party();
        EXPECT_EQ(g_field_camera_follow_x - start, step);
    }
    g_field_actors[0].x += 2047;
    field_camera_track_party();
    EXPECT_EQ(g_field_camera_follow_x - start, 10000 - 2047);
}

TEST_F(FieldCameraTest, LeaderAndPartnerShareTheTargetUnlessIgnored) {
    g_field_actors[1].presence = 0;
    g_field_actors[1].x = 1100 * 256;
    g_field_actors[1].z = 500 * 256;
    // The upper half of this field holds a signed 16-bit value. Going through uint16_t stores -4
    // there as 0xFFFC and leaves the lower half 0. Each step of it shifts the actor's z target by
    // 512.
    g_field_object_states[1].movement = static_cast<std::uint32_t>(static_cast<std::uint16_t>(-4)) << 16;
    field_camera_track_party();
    // With both actors in view the target is their midpoint, (1000 + 1100) / 2 = 1050. Once the
    // partner is ignored, the leader alone decides it.
    EXPECT_EQ(g_field_camera_target_x, -(1050 * 256));
    EXPECT_EQ(g_field_camera_target_z, (-500 * 256 + 512 * -4 - 500 * 256) / 2);
    g_field_object_states[1].flags = 0x0004;  // one of the bits that keep an actor out of view
    field_camera_track_party();
    EXPECT_EQ(g_field_camera_target_x, -(1000 * 256));
}

// The zone is 32 * 256 = 8192 wide on this side. At 31 units the distance is 7936 and the view
// stays. At 33 units it is 8448, so the view moves only by the excess of 256 and keeps trailing by
// 8192.
TEST_F(FieldCameraTest, DeadZoneKeepsTheViewUntil32UnitsAway) {
    const std::int32_t view = g_field_view_offset_x;
    g_field_actors[0].x -= 31 * 256;
    for (int frame = 0; frame < 8; ++frame) field_camera_update();
    EXPECT_EQ(g_field_view_offset_x, view);
    // The camera position is the view shifted by 160 units (40960 / 256), half of the 320-unit
    // screen width.
    EXPECT_EQ(field_scene_state()->camera_x, view + 40960);
    g_field_actors[0].x -= 2 * 256;
    for (int frame = 0; frame < 8; ++frame) field_camera_update();
    EXPECT_EQ(g_field_view_offset_x, view + 33 * 256 - 8192);
    EXPECT_EQ(g_field_screen_scroll.x, 0);  // settled: no scroll in the last frame
}

TEST_F(FieldCameraTest, ScreenScrollReportsTheViewsMove) {
    g_field_actors[0].x -= 40 * 256;
    field_camera_update();
    field_camera_update();
    field_camera_update();
    // Three frames of 2048 reach 6144; the view trails the followed point by 8192 until it passes.
    field_camera_update();
    field_camera_update();
    // The fifth frame brings the followed point to 10240, which is 2048 past the dead zone. The
    // view makes up that distance at once, and 2048 / 256 is a scroll of 8 units.
    EXPECT_EQ(g_field_screen_scroll.x, 8);
}

TEST_F(FieldCameraTest, ScrollLimitsForBattleGroups) {
    field_camera_update();
    const std::int32_t camera_x = field_scene_state()->camera_x;
    g_field_group_bounds_count = 3;
    // The second number is a width: group 2 runs from 100 to 100 + 400 = 500. Group 1 is only 200
    // wide and cannot fill a 320-unit screen, so the current left edge and that edge plus 320
    // become its limits.
    g_field_group_bounds[1] = FieldGroupBounds{100, 200};
    g_field_group_bounds[2] = FieldGroupBounds{100, 400};

    g_field_active_group = 1;  // narrower than the screen: lock where the view is
    field_camera_select_scroll_limits();
    EXPECT_EQ(g_field_scroll_limit_left_target, -(camera_x >> 8));
    EXPECT_EQ(g_field_scroll_limit_right_target, 320 - (camera_x >> 8));
    EXPECT_EQ(g_field_scroll_ease_timer, 16);

    g_field_active_group = 2;
    field_camera_select_scroll_limits();
    EXPECT_EQ(g_field_scroll_limit_left_target, 100);
    EXPECT_EQ(g_field_scroll_limit_right_target, 500);
    EXPECT_EQ(g_field_scroll_ease_timer, 32);
    // The limits ease: each frame a 1/timer share of what is left.
    field_camera_update();
    EXPECT_EQ(g_field_scroll_limit_left, 100 / 32);
    // The right limit starts at 2000 and moves by -1500 / 32, cut to -46, which gives 1954. The
    // divisor shrinks each frame down to 1, so the last step takes all that is left and rounding
    // cannot leave the limit short.
    EXPECT_EQ(g_field_scroll_limit_right, 2000 + (500 - 2000) / 32);
    for (int frame = 1; frame < 32; ++frame) field_camera_update();
    EXPECT_EQ(g_field_scroll_limit_left, 100);
    EXPECT_EQ(g_field_scroll_limit_right, 500);
    // Easing 0 leaves them where they are.
    g_field_scroll_limit_left_target = 0;
    field_camera_update();
    EXPECT_EQ(g_field_scroll_limit_left, 100);

    // Group 0 stands for no battle group: the limits go back to the whole map, 0 to 2000.
    g_field_active_group = 0;
    field_camera_select_scroll_limits();
    EXPECT_EQ(g_field_scroll_limit_left_target, 0);
    EXPECT_EQ(g_field_scroll_limit_right_target, 2000);
    EXPECT_EQ(g_field_scroll_ease_timer, 32);
}

TEST_F(FieldCameraTest, CameraStaysInsideTheMapAndScriptedScrollOverrides) {
    place_leader(10, 5);  // near the map's corner
    // The leader is 990 units from where the camera rests. At 2048 per frame that takes 124
    // frames, so 300 leave the camera settled against the map's edge.
    for (int frame = 0; frame < 300; ++frame) field_camera_update();
    EXPECT_EQ(field_scene_state()->camera_x, 0);
    EXPECT_EQ(field_scene_state()->camera_z, 0);
    EXPECT_EQ(g_field_view_offset_x, -40960);
    EXPECT_EQ(g_field_view_offset_z, -57344);

    g_field_scripted_scroll_target_x = 300;
    g_field_scripted_scroll_target_z = 100;
    g_field_scripted_scroll_frames = 4;
    field_camera_update();
    // The scripted scroll eases like the limits: the first of 4 frames covers 300 / 4 = 75 units.
    // Vertically 100 / 4 = 25, and there one unit counts as 512.
    EXPECT_EQ(g_field_scripted_scroll_x, 75);
    EXPECT_EQ(field_scene_state()->camera_x, -256 * 75);
    EXPECT_EQ(field_scene_state()->camera_z, -512 * 25);
    // Three more frames reach the target; the fourth shows that the scroll then holds at 300. The
    // view offset moves along with the camera.
    for (int frame = 0; frame < 4; ++frame) field_camera_update();
    EXPECT_EQ(g_field_scripted_scroll_x, 300);
    EXPECT_EQ(g_field_view_offset_x, -40960 - 256 * 300);
}

}  // namespace
