// The command machine: values outside the machine, target and path walks, waits, turns, the
// get-up countdown and removal.
#include "field_control_fixture.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_calls.h"

namespace {

// A number the machine doesn't know isn't just ignored: the actor goes once through the movement
// resolve with a zero move, then its command is cleared. The whole 16-bit value has to be judged,
// as 0xB85 cut to its low byte would be 133.
TEST_F(FieldControlTest, CommandsOutsideTheMachineResolveAZeroMoveAndEnd) {
    // 0xB85: an action word whose slot byte nobody stripped.
    const std::int16_t commands[] = {0xB85, 128, 190, -5, 131, 151, 185};
    for (std::int16_t command : commands) {
        // Rebuilds the world for each command, so the log holds this one's resolve alone.
        SetUp();
        FieldActor& a = place(0, 100, 100, field_control_scripted);
        a.command = command;
        field_update_actor_command(&a);
        EXPECT_EQ(a.command, 0) << command;
        EXPECT_EQ(log("resolve"), std::vector<std::string>{"resolve 0 0 0 0 mode 0"}) << command;
    }
}

// The number of resolves tells an end before moving from an end after it. A stopped animation or a
// target 15 units off ends the walk with no step. A refused step is tried once and then ends a
// target walk, while the plain walk goes on.
TEST_F(FieldControlTest, TargetWalksEndOnlyAsTheirRulesSay) {
    struct Case {
        const char* name;
        std::int16_t command;
        int target_units;  ///< target this far to the right
        bool playing, refused, expect_kept;
        std::size_t resolves;
    } cases[] = {
        {"away from a target it stands on: no distance end", FIELD_ACTOR_COMMAND_WALK_FROM_TARGET, 0, true, false, true, 1},
        {"away, refused step", FIELD_ACTOR_COMMAND_WALK_FROM_TARGET, 0, true, true, false, 1},
        {"away, animation stopped", FIELD_ACTOR_COMMAND_WALK_FROM_TARGET, 0, false, false, false, 0},
        {"to a near target", FIELD_ACTOR_COMMAND_WALK_TO_TARGET, 15, true, false, false, 0},
        {"to a far target", FIELD_ACTOR_COMMAND_WALK_TO_TARGET, 100, true, false, true, 1},
        {"to a far target, refused", FIELD_ACTOR_COMMAND_WALK_TO_TARGET, 100, true, true, false, 1},
        {"run to a far target, refused", FIELD_ACTOR_COMMAND_RUN_TO_TARGET, 100, true, true, false, 1},
        {"plain walk, refused: goes on", FIELD_ACTOR_COMMAND_WALK, 0, true, true, true, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = place(3, 100, 100, field_control_scripted);
        a.command = c.command;
        a.animation_state = c.playing ? 1 : 0;
        // Set beforehand so that the run to a target can be seen to clear it.
        a.running = 1;
        g_field_object_states[3].target_x = (100 + c.target_units) * 256;
        g_field_object_states[3].target_z = 100 * 256;
        world().refuse_moves = c.refused;
        field_update_actor_command(&a);
        EXPECT_EQ(a.command != 0, c.expect_kept) << c.name;
        EXPECT_EQ(world().moves.size(), c.resolves) << c.name;
        if (c.command == FIELD_ACTOR_COMMAND_RUN_TO_TARGET) {
            EXPECT_EQ(a.running, 0) << c.name;
        }
    }
    // Facing away from a target to the right: one animation step (16) to the left at full scale.
    SetUp();
    FieldActor& a = place(3, 100, 100, field_control_scripted);
    a.command = FIELD_ACTOR_COMMAND_WALK_FROM_TARGET;
    a.animation_state = 1;
    // Directions run round in 256 with 0 to the right, so away from a target on the right is 128.
    // The 16 units are 16 * 256 = 4096 in stored positions, taking x from 25600 to 21504.
    g_field_object_states[3].target_x = 110 * 256;
    g_field_object_states[3].target_z = 100 * 256;
    field_update_actor_command(&a);
    EXPECT_EQ(a.direction, 128);
    EXPECT_EQ(world().moves.at(0).vx, -4096);
    EXPECT_EQ(a.x, 100 * 256 - 4096);
}

TEST_F(FieldControlTest, PathsArePlacedPointByPointAndLeavingEndsInView) {
    FieldActor& a = place(4, 100, 100, field_control_scripted);
    FieldObjectState& s = g_field_object_states[4];
    s.path_length = 2;
    s.path[0][0] = 105 * 256;  // within 7 units: placed on it
    s.path[0][1] = 100 * 256;
    s.path[1][0] = 150 * 256;
    s.path[1][1] = 100 * 256;
    a.command = FIELD_ACTOR_COMMAND_WALK_PATH;
    a.animation_state = 1;
    // The actor stands 5 units from the first point, so this update just places it there and moves
    // path_index on. The next one takes the 16-unit step, from 105 to 121.
    field_update_actor_command(&a);
    EXPECT_EQ(a.x, 105 * 256);
    EXPECT_EQ(s.path_index, 1);
    field_update_actor_command(&a);
    EXPECT_EQ(a.direction, 0) << "heads for the next point";
    EXPECT_EQ(a.x, 105 * 256 + 4096);
    a.x = 148 * 256;
    field_update_actor_command(&a);
    EXPECT_EQ(a.x, 150 * 256);
    EXPECT_EQ(a.command, 0) << "the last point ends the walk";

    // Leaving: ends as soon as the actor is inside the window (camera at 0: 10 to 310 units across).
    s.path_index = 0;
    a.command = FIELD_ACTOR_COMMAND_LEAVE_PATH;
    a.x = 400 * 256;
    // The point at 500 is far beyond one step, so it is the view test that ends the command, not
    // arrival.
    s.path[0][0] = 500 * 256;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_LEAVE_PATH);
    a.x = 200 * 256;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, 0);
}

TEST_F(FieldControlTest, WaitsCountDownOnceTheAnimationStops) {
    FieldActor& a = place(3, 100, 100, field_control_scripted);
    a.command = FIELD_ACTOR_COMMAND_WAIT;
    // While the animation plays, the count of 2 is left alone. After it stops, one update takes
    // the count to 1 and the next to 0, where the command ends.
    a.command_param = 2;
    a.animation_state = 1;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command_param, 2);
    a.animation_state = 0;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_WAIT);
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, 0);

    // The instrument's end: lowering (15) is followed by putting it away (49), then the end.
    a.command = FIELD_ACTOR_COMMAND_INSTRUMENT_END;
    a.animation = 0x80 | 15;
    a.animation_state = 1;
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 0x80 | 15);
    a.animation_state = 0;
    // The change from 15 to 49 has to drop this flag and keep the mirror bit 0x80 of the
    // animation.
    g_field_object_states[3].movement = field_movement_sequence;
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 0x80 | 49);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_INSTRUMENT_END);
    EXPECT_EQ(g_field_object_states[3].movement & field_movement_sequence, 0u);
    a.animation_state = 0;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, 0);

    a.command = FIELD_ACTOR_COMMAND_ACTION_END;
    a.animation = 0x80 | 40;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(a.animation, 0x80);
}

TEST_F(FieldControlTest, TurnsStepThroughTheirSequenceOrFlipTheMirror) {
    // 255 closes a sequence, so this fill ends the one at 4 after its second entry. command_param
    // walks along the table from 4 to 5, and because entry 6 is 255 the second update already ends
    // the turn.
    std::memset(g_field_actor_turn_animations, 255, sizeof g_field_actor_turn_animations);
    g_field_actor_turn_animations[4] = 6;
    g_field_actor_turn_animations[5] = 0x87;
    FieldActor& a = place(3, 100, 100, field_control_scripted);
    a.command = FIELD_ACTOR_COMMAND_TURN;
    a.command_param = 4;
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 6);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_TURN);
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 0x87);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(a.command_param, 0);

    // With this flag set the turn takes no sequence from the table: the mirror bit flips, 0x87
    // becoming 7, and the command is over in one update.
    g_field_resource_entries[3].flags = 1;
    a.command = FIELD_ACTOR_COMMAND_TURN;
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 7);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(a.animation_state, 1);
}

TEST_F(FieldControlTest, KnockedDownMembersGetUpWhenTheirTimeComes) {
    for (int healing_off = 0; healing_off < 2; ++healing_off) {
        SetUp();
        sov_native_switch_set_setting(SOV_SWITCH_NO_NATURAL_HEALING, healing_off);
        FieldActor& a = place(1, 100, 100, field_control_follower);
        g_field_object_states[1].key = 1;
        FieldPlayerRecord& r = g_field_player_records[1];
        // revive_time counts up towards revive_delay: from 1 to 2, then to 3, which equals the
        // delay, and both go back to 0. The get-up entry is logged only in the pass with natural
        // healing switched off, hence the size compared with healing_off.
        r.revive_delay = 3;
        r.revive_time = 1;
        r.revive_animation = 12;
        r.revive_effect = -1;
        r.revive_sound = 40;
        a.command = FIELD_ACTOR_COMMAND_KNOCKED_DOWN;
        field_update_actor_command(&a);
        EXPECT_EQ(r.revive_time, 2);
        EXPECT_TRUE(log("revive").empty());
        field_update_actor_command(&a);
        EXPECT_EQ(r.revive_time, 0);
        EXPECT_EQ(r.revive_delay, 0);
        EXPECT_EQ(log("revive"), std::vector<std::string>{"revive 1 12 -1 40"});
        EXPECT_EQ(log("get up").size(), static_cast<std::size_t>(healing_off));
    }
    // The setting is global, so it is put back for the tests that follow.
    sov_native_switch_set_setting(SOV_SWITCH_NO_NATURAL_HEALING, 0);
}

TEST_F(FieldControlTest, AttachedAndRetiringActorsLeaveWhenTheirTimeIsUp) {
    FieldActor& holder = place(0, 50, 60);
    holder.y = -300;
    FieldActor& a = place(6, 100, 100, field_control_scripted);
    a.command = FIELD_ACTOR_COMMAND_ATTACHED;
    a.command_param = 0;
    // The holder's position is copied while the delay runs from 2 to 1, and the update that uses
    // up the delay frees the actor.
    a.removal_delay = 2;
    field_update_actor_command(&a);
    EXPECT_EQ(a.x, holder.x);
    EXPECT_EQ(a.y, -300);
    field_update_actor_command(&a);
    EXPECT_EQ(a.presence, field_actor_free);

    FieldActor& b = place(7, 100, 100, field_control_scripted);
    b.command = FIELD_ACTOR_COMMAND_ATTACHED;
    // Without a holder to follow, the actor is freed at once although five updates of delay
    // remain.
    b.command_param = 9;  // absent
    b.removal_delay = 5;
    field_update_actor_command(&b);
    EXPECT_EQ(b.presence, field_actor_free);

    FieldActor& c = place(8, 100, 100, field_control_scripted);
    c.command = FIELD_ACTOR_COMMAND_RETIRE;
    c.removal_delay = 1;
    field_update_actor_command(&c);
    EXPECT_EQ(c.presence, field_actor_free);
}

}  // namespace
