// The leader's route history, its re-sampling for the followers and the follower controller, with
// the path search, command machine and sprite restart recorded by stand-ins defined here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_leader_route.h"
#include "overlays/field/field_steps.h"

namespace {
std::vector<std::string> s_route_log;
std::vector<std::pair<std::int32_t, std::int32_t>> s_path;  ///< the path the search gives, 24.8
}  // namespace

// The log line reads actor, target, restart. The answer goes into the object state with the
// actor's own array index, and its length is not checked, so a test must keep s_path within the
// state's path array.
void field_route_actor_to_object(FieldActor* actor, std::int32_t target, std::int32_t restart) {
    s_route_log.push_back("path " + std::to_string(actor - g_field_actors) + " " + std::to_string(target) + " " +
                          std::to_string(restart));
    FieldObjectState& state = g_field_object_states[actor - g_field_actors];
    state.path_length = static_cast<std::uint16_t>(s_path.size());
    for (std::size_t k = 0; k < s_path.size(); ++k) {
        state.path[k][0] = s_path[k].first;
        state.path[k][1] = s_path[k].second;
    }
}
void field_update_actor_command(FieldActor* actor) { s_route_log.push_back("command " + std::to_string(actor - g_field_actors)); }
// Logs the animation the actor holds at the moment of the call, so a caller has to set it first.
// The actor itself is left unchanged.
void* field_restart_actor_animation(FieldActor* actor) {
    s_route_log.push_back("restart " + std::to_string(actor - g_field_actors) + " " + std::to_string(actor->animation));
    return nullptr;
}

namespace {

class FieldLeaderRouteTest : public ::testing::Test {
protected:
    // The follower cases also call this by hand before each row, so it has to undo everything a
    // row can leave behind.
    void SetUp() override {
        s_route_log.clear();
        s_path.clear();
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
        std::memset(g_field_route_animation_history, 0, sizeof g_field_route_animation_history);
        // Zeroed memory reads as presence 0, which means a present actor, so each one is marked
        // free after the clearing.
        for (FieldActor& a : g_field_actors) a.presence = field_actor_free;
        // Fixture views per heading sector: right, up-right, up, ... (not the disc's values).
        const std::uint32_t views[8] = {2, 1, 0, 1, 2, 3, 4, 3};
        std::memcpy(g_field_direction_animation_modes, views, sizeof views);
        // Entry k gives 100 + k, so a mapped animation shows which entry was read.
        for (int k = 0; k < 16; ++k) g_field_follower_animation_map[k] = static_cast<std::uint8_t>(100 + k);
    }
    static FieldActor& place(int i, int x, int z, std::uint32_t mode) {
        // An actor's index doubles as the index of its object state and its resource entry
        // throughout these tests.
        FieldActor& a = g_field_actors[i];
        a.presence = 0;
        a.x = x * 256;
        a.z = z * 256;
        a.control = mode;
        a.resource_index = static_cast<std::uint8_t>(i);
        return a;
    }
    static FieldVec2s* route() { return g_field_object_states[0].route_history; }
};

// Positions are 24.8 and are cut toward zero: -300 / 256 gives -1, where an arithmetic shift would
// give -2, and 511 / 256 gives 1.
TEST_F(FieldLeaderRouteTest, RecordingShiftsInNewWholeUnitPointsOnly) {
    FieldActor& leader = place(0, 0, 0, field_control_input);
    leader.x = -300;  // toward zero: -1
    leader.z = 511;
    leader.animation = 7;
    // A reset fills the history with the current position and animation, which is why both ends
    // are checked.
    field_reset_leader_position_history();
    EXPECT_EQ(route()[0].x, -1);
    EXPECT_EQ(route()[47].y, 1);
    EXPECT_EQ(g_field_route_animation_history[0], 7);

    leader.x = -500;  // still -1, 1: nothing moves
    leader.animation = 9;
    // The whole-unit point is unchanged, so the new animation 9 is not stored either; it enters
    // with the next recorded point.
    field_record_actor_position(&leader);
    EXPECT_EQ(g_field_route_animation_history[47], 7);

    leader.x = 3 * 256;
    // The older points move down one place, taking their animations along, and the new pair goes
    // in at 47.
    field_record_actor_position(&leader);
    EXPECT_EQ(route()[46].x, -1);
    EXPECT_EQ(route()[47].x, 3);
    EXPECT_EQ(g_field_route_animation_history[46], 7);
    EXPECT_EQ(g_field_route_animation_history[47], 9);

    FieldActor& other = place(4, 5, 6, field_control_scripted);
    other.animation = 1;
    // A non-leader writes to the history in its own object state, while the animation history is a
    // single shared array that must stay untouched.
    field_record_actor_position(&other);
    EXPECT_EQ(g_field_object_states[4].route_history[47].y, 6);
    EXPECT_EQ(g_field_route_animation_history[47], 9) << "only the leader's animations are kept";
}

TEST_F(FieldLeaderRouteTest, SamplingSpacesPointsAlongThePathOrRepeatsAShortOne) {
    FieldActor& a = place(1, 10, 0, field_control_follower);
    FieldActor& t = place(0, 74, 0, field_control_input);
    s_path = {{74 * 256, 0}};
    FieldVec2s points[6];
    // The fill makes each untouched coordinate 0x7F7F, which exposes a write past the requested
    // count.
    std::memset(points, 0x7F, sizeof points);
    // The last argument is where the animations start in the history: five points from 10 fill
    // entries 10 to 14.
    field_sample_actor_route(points, 5, &a, &t, 10);
    // 64 units over the 4 points after the first: every 16 units, the last on the path point; the
    // sixth point is not written.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(points[k].x, 10 + 16 * k) << k;
    EXPECT_EQ(points[5].x, 0x7F7F);
    EXPECT_EQ(g_field_route_animation_history[10], 12);  // sector 0's view 2, running
    EXPECT_EQ(g_field_route_animation_history[14], 12);
    EXPECT_EQ(g_field_route_animation_history[15], 0);
    EXPECT_EQ(s_route_log.front(), "path 1 0 0");

    // 10 units over 23 points: closer than 3 apart, so all stay at the actor.
    s_path = {{20 * 256, 0}};
    FieldVec2s many[23];
    // 23 points have 22 gaps, and 10 units over 22 gaps is less than one unit each, far below the
    // spacing of 3.
    field_sample_actor_route(many, 23, &a, &t, 24);
    for (const FieldVec2s& p : many) EXPECT_EQ(p.x, 10);
}

TEST_F(FieldLeaderRouteTest, RefreshLeavesFollowersOnTheirPointsAlone) {
    place(0, 40, 0, field_control_input);
    FieldActor& first = place(1, 20, 0, field_control_follower);
    place(2, 10, 0, field_control_follower);
    field_reset_leader_position_history();
    // These two points match where the followers stand, and that match is what lets the refresh
    // skip its work.
    route()[24] = FieldVec2s{20, 0};
    route()[3] = FieldVec2s{10, 0};
    g_field_object_states[1].route_index = 24;
    g_field_object_states[2].route_index = 3;
    g_field_route_animation_history[5] = 77;
    FieldVec2s before[48];
    std::memcpy(before, route(), sizeof before);
    field_refresh_party_routes();
    EXPECT_EQ(std::memcmp(before, route(), sizeof before), 0);
    EXPECT_EQ(g_field_route_animation_history[5], 77);
    EXPECT_TRUE(s_route_log.empty());

    // The first follower stepped off: both are re-sampled, the leader's latest point kept.
    first.x += 256;
    // The leader stands at 40, so 41 at the newest point shows that re-sampling stops short of 47
    // and does not write the leader's position there.
    route()[47] = FieldVec2s{41, 0};
    s_path = {{40 * 256, 0}};
    field_refresh_party_routes();
    const std::vector<std::string> expected = {"path 1 1 0", "path 1 0 0", "path 2 1 0"};
    EXPECT_EQ(s_route_log, expected);
    EXPECT_EQ(g_field_object_states[1].route_index, 24);
    // The second follower had not moved, but its stretch of the route is rebuilt as well, so its
    // index returns from 3 to 0 with its position as point 0.
    EXPECT_EQ(g_field_object_states[2].route_index, 0);
    EXPECT_EQ(route()[0].x, 10);
    EXPECT_EQ(route()[24].x, 21);
    EXPECT_EQ(route()[47].x, 41);
}

TEST_F(FieldLeaderRouteTest, FollowersAdvanceHoldOrFallBackAlongTheRoute) {
    struct Case {
        const char* name;
        int follower_index;
        int route_index;
        bool on_point;
        int expect_index;
        bool moves;
    } cases[] = {
        {"far leader: next point", 0, 10, true, 11, true},
        {"far leader past 46: hold", 0, 47, true, 47, false},
        {"first follower off point up to 24", 0, 24, false, 24, true},
        {"first follower off point past 24", 0, 25, false, 24, false},
        {"second follower off point at 0", 1, 0, false, 0, true},
        {"second follower off point past 0", 1, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        // Each row needs a fresh world, since following changes the actor, its route index and the
        // log.
        SetUp();
        place(0, 200, 0, field_control_input);
        FieldActor& f = place(1, 0, 0, field_control_follower);
        // The follower stands at x 0 and the other points lie at k + 1, so just the marked entry
        // can match its position. Without the mark it is off its point.
        for (int k = 0; k < 48; ++k) route()[k] = FieldVec2s{static_cast<std::int16_t>(k == c.route_index && c.on_point ? 0 : k + 1), 0};
        // The other entries stay 0, so animation 11 proves that the expected index was read.
        g_field_route_animation_history[c.expect_index] = 11;
        g_field_object_states[1].route_index = static_cast<std::uint8_t>(c.route_index);
        f.animation = 0x86;  // walking view 1, mirrored
        field_follow_leader_route(&f, c.follower_index, 0);
        // Off its point and beyond its resting index, a follower is put back to that index (25
        // becomes 24) but does not move in this call.
        EXPECT_EQ(g_field_object_states[1].route_index, c.expect_index) << c.name;
        if (c.moves) {
            EXPECT_EQ(f.x, route()[c.expect_index].x * 256) << c.name;
            EXPECT_EQ(f.control & 0x600u, 0x200u) << c.name;
            // A moving follower takes the stored animation whole, so the mirror bit 0x80 it had
            // before is gone.
            EXPECT_EQ(f.animation, 11) << c.name;
        } else {
            EXPECT_EQ(f.x, 0) << c.name;
            EXPECT_EQ(f.control & 0x600u, 0u) << c.name;
            EXPECT_EQ(f.animation, 0x81) << c.name;  // standing view 1, mirror kept
        }
    }
}

TEST_F(FieldLeaderRouteTest, ActionSetFollowersMapTheirAnimationAndNeverRun) {
    place(0, 200, 0, field_control_input);
    FieldActor& f = place(1, 0, 0, field_control_follower);
    g_field_resource_entries[1].flags = 1;
    for (int k = 0; k < 48; ++k) route()[k] = FieldVec2s{static_cast<std::int16_t>(k == 0 ? 0 : 30), 0};
    g_field_route_animation_history[1] = 0x8C;
    field_follow_leader_route(&f, 0, 0);
    // The stored 0x8C is mirror bit 0x80 plus 12. The low part goes through the map, giving 112,
    // and the mirror bit is put back on top.
    EXPECT_EQ(f.animation, 0x80 | 112);
    EXPECT_EQ(f.running, 0);
    // A command takes over the frame.
    f.command = 175;
    s_route_log.clear();
    field_follow_leader_route(&f, 0, 0);
    // The command line is the sole entry, so neither a path search nor an animation restart runs
    // alongside it.
    EXPECT_EQ(s_route_log, std::vector<std::string>{"command 1"});
}

}  // namespace
