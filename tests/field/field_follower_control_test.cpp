// Followers on the walk mesh (the height step of a route move) and the follow command.
#include "field_control_fixture.h"

namespace {

FieldVec2s* route() { return g_field_object_states[0].route_history; }

// Lays 48 points two units apart along x with a fixed z: point 0 at 10, point 1 at 12, and so on
// up to 104 at point 47.
void straight_route(std::int16_t z) {
    for (int k = 0; k < 48; ++k) route()[k] = FieldVec2s{static_cast<std::int16_t>(10 + 2 * k), z};
}

TEST_F(FieldControlTest, AFollowerTakesTheMeshHeightButKeepsToItsRoute) {
    struct Case {
        const char* name;
        int start_x;
        bool collision_disabled;
        std::size_t movers;
    } cases[] = {
        {"on the map", 10, false, 1},
        {"collision off", 10, true, 0},
        {"off the map", -10, false, 0},
    };
    for (const Case& c : cases) {
        // Each row runs the fixture's set-up again, because the mover count and the object state
        // checked below must not carry over from the row before.
        SetUp();
        place(0, 200, 50);
        FieldActor& f = place(1, c.start_x, 50, field_control_follower);
        // A mark: no mover height in this test equals -100, so finding it again shows that y was
        // not written.
        f.y = -100;
        straight_route(50);
        // Point 0 is moved onto the follower's start, so the step to point 1 crosses 12 - 10 = 2
        // units on the map and 12 + 10 = 22 from off it.
        route()[0].x = static_cast<std::int16_t>(c.start_x);
        g_field_collision_disabled = c.collision_disabled ? 1 : 0;
        world().mover_blocks = true;  // the mesh would stop it: the route wins
        world().mover_height = -768;
        world().mover_resolved_height = 512;
        FieldObjectState& s = g_field_object_states[1];
        s.movement = 0x00090000;
        field_follow_leader_route(&f, 0, 0);
        EXPECT_EQ(s.route_index, 1) << c.name;
        // Positions count 256 to a unit, so the follower stands on point 1 at 12 x 256 = 3072 in
        // all three rows, even where the mesh reports the way blocked.
        EXPECT_EQ(f.x, 12 * 256) << c.name;
        ASSERT_EQ(world().movers.size(), c.movers) << c.name;
        if (c.movers) {
            const FieldCollisionMover& m = world().movers[0];
            EXPECT_EQ(m.move_x, (12 - c.start_x) * 256) << c.name;
            EXPECT_EQ(m.footprint_width, 12) << c.name;
            EXPECT_EQ(m.mode, 8u) << c.name;
            EXPECT_EQ(m.height_bias, 16) << c.name;
            EXPECT_EQ(f.y, -768) << c.name;
            EXPECT_EQ(s.movement >> 16, 2u) << c.name;
        } else if (!c.collision_disabled) {
            EXPECT_EQ(s.collision_node, field_collision_node_unknown) << c.name;
            EXPECT_EQ(s.movement >> 16, 0u) << c.name;
        } else {
            EXPECT_EQ(f.y, -100) << c.name;
        }
    }
}

// Distances are compared squared: x 80 is 70 from the leader at 10, 4900 against 4000, while x 70
// is 60 away, 3600. A non-zero `expect_command` means the follower goes on following. A refused
// move ends the command, yet the route index and the walking view have already advanced.
TEST_F(FieldControlTest, TheFollowCommandTrailsTheRouteUntilCloseEnough) {
    struct Case {
        const char* name;
        int x;
        std::uint8_t route_index;
        bool action_set, refused;
        std::int16_t expect_command;
        std::uint8_t expect_index, expect_animation;
    } cases[] = {
        // 2000 x (object 1 + 1) = 4000 square units: 70 units away is far, 60 close.
        {"far: next route point, walking view", 80, 5, false, false, 175, 6, 7},
        {"close: stands facing", 70, 5, false, false, 0, 5, 0x80 | 2},
        {"close, action set: stance 0", 70, 5, true, false, 0, 5, 0x80},
        {"past 46: stops", 80, 47, false, false, 0, 47, 0x80 | 2},
        {"refused: stops", 80, 5, false, true, 0, 6, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        place(0, 10, 50);
        FieldActor& f = place(1, c.x, 50, field_control_follower);
        if (c.action_set) g_field_resource_entries[1].flags = 1;
        f.command = FIELD_ACTOR_COMMAND_FOLLOW_LEADER;
        // Animation 5 and running 1 match no expected value, so the checks prove that both were
        // rewritten.
        f.animation = 0x80 | 5;
        f.running = 1;
        f.control |= field_control_moving;
        world().refuse_moves = c.refused;
        // Point 5 lies on the follower and point 6 two units further, which is why a step from
        // index 5 ends at x + 2.
        for (int k = 0; k < 48; ++k) route()[k] = FieldVec2s{static_cast<std::int16_t>(c.x + 2 * (k - 5)), 50};
        g_field_object_states[1].route_index = c.route_index;
        field_update_actor_command(&f);
        EXPECT_EQ(f.command, c.expect_command) << c.name;
        EXPECT_EQ(g_field_object_states[1].route_index, c.expect_index) << c.name;
        EXPECT_EQ(f.animation, c.expect_animation) << c.name;
        EXPECT_EQ(f.running, 0) << c.name;
        if (c.expect_command != 0) {
            EXPECT_EQ(f.x, (c.x + 2) * 256) << c.name;
        }
    }
}

// The leader is 190 units away, so both rounds take a step, from 200 to point 1 at 196 or 195.
// Four units are walked and five are run, and either way the actor lands exactly on the point.
TEST_F(FieldControlTest, TheFollowCommandRunsFromFiveUnitsAStep) {
    for (int gap = 4; gap <= 5; ++gap) {
        SetUp();
        place(0, 10, 50);
        FieldActor& f = place(1, 200, 50, field_control_follower);
        f.command = FIELD_ACTOR_COMMAND_FOLLOW_LEADER;
        straight_route(50);
        route()[1].x = static_cast<std::int16_t>(200 - gap);
        field_update_actor_command(&f);
        EXPECT_EQ(f.running, gap == 5 ? 1 : 0) << gap;
        EXPECT_EQ(f.x, (200 - gap) * 256) << gap;
    }
}

}  // namespace
