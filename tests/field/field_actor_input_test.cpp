// The player controller: pad directions and buttons, the walk mesh, screen and marker stops,
// overlaps, and the walk, run and standing animations chosen from movement.
#include "field_control_fixture.h"
#include "core/game_random.h"

namespace {

// A full step is 4096, which is 16 units of 256. A diagonal is scaled so that its length stays the
// same: 4096 / sqrt(2) is about 2896 on each axis. The stick's y grows downward while move_z grows
// upward, so stick y 50 gives move_z -4096. Stick values of 50, 60 and 90 all give the full step,
// so deflection does not set the speed.
TEST_F(FieldControlTest, PadDirectionsMoveAtOneSpeedWhateverTheAngle) {
    struct Case {
        const char* name;
        std::uint16_t held;
        std::int16_t stick_x, stick_y;
        std::uint8_t device;
        bool reversed;
        std::int32_t move_x, move_z;
    } cases[] = {
        {"right", CONTROLLER_RIGHT, 0, 0, CONTROLLER_DEVICE_DIGITAL, false, 4096, 0},
        {"up", CONTROLLER_UP, 0, 0, CONTROLLER_DEVICE_DIGITAL, false, 0, 4096},
        {"down-left: normalised", CONTROLLER_DOWN | CONTROLLER_LEFT, 0, 0, CONTROLLER_DEVICE_DIGITAL, false, -2896, -2896},
        {"right under bit 3 walks left", CONTROLLER_RIGHT, 0, 0, CONTROLLER_DEVICE_DIGITAL, true, -4096, 0},
        {"stick right, half way", 0, 60, 0, CONTROLLER_DEVICE_ANALOG, false, 4096, 0},
        {"stick up-right", 0, 90, -90, CONTROLLER_DEVICE_ANALOG, false, 2896, 2896},
        {"stick beats the d-pad", CONTROLLER_LEFT, 0, 50, CONTROLLER_DEVICE_ANALOG, false, 0, -4096},
        {"a digital pad's stick is ignored", CONTROLLER_LEFT, 90, 0, CONTROLLER_DEVICE_DIGITAL, false, -4096, 0},
    };
    for (const Case& c : cases) {
        // Called by hand for each row, because the check for exactly one mover below would count
        // the movers of earlier rows too.
        SetUp();
        FieldActor& a = place(0, 100, 100);
        // Bit 3 of the object's flags turns the pad direction round.
        if (c.reversed) g_field_object_states[0].flags = 1u << 3;
        pad(c.held, c.stick_x, c.stick_y, c.device);
        EXPECT_EQ(field_update_actor_input(&a, 0), 0x200) << c.name;
        ASSERT_EQ(world().movers.size(), 1u) << c.name;
        const FieldCollisionMover& m = world().movers[0];
        EXPECT_EQ(m.move_x, c.move_x) << c.name;
        EXPECT_EQ(m.move_z, c.move_z) << c.name;
        EXPECT_EQ(m.height_bias, 16) << c.name;
        // place takes whole units while positions count 256ths, so 100 becomes 25600 and a step to
        // the right ends at 29696.
        EXPECT_EQ(a.x, 100 * 256 + c.move_x) << c.name;
        EXPECT_EQ(a.speed_accumulator, 0) << c.name;
    }
}

// Cross and circle swap, and so do square and triangle, while shoulder buttons and directions pass
// through unchanged. Code behind g_field_pad_buttons therefore has to test the swapped names.
TEST_F(FieldControlTest, FaceButtonsTradePlacesAndABattleEntryHidesThePad) {
    struct Case {
        std::uint16_t held;  ///< the pad sample's order
        std::uint32_t field;  ///< what the field sees
    } cases[] = {
        {CONTROLLER_CROSS, PAD_BTN_CIRCLE},       {CONTROLLER_CIRCLE, PAD_BTN_CROSS},
        {CONTROLLER_SQUARE, PAD_BTN_TRIANGLE},    {CONTROLLER_TRIANGLE, PAD_BTN_SQUARE},
        {CONTROLLER_L1 | CONTROLLER_UP, PAD_BTN_L1 | PAD_BTN_UP},
    };
    for (const auto& c : cases) {
        SetUp();
        FieldActor& a = place(0, 100, 100);
        pad(c.held);
        field_update_actor_input(&a, 0);
        EXPECT_EQ(g_field_pad_buttons, c.field) << c.held;
    }
    FieldActor& a = place(0, 100, 100);
    // Cross is still in the sample, but a disconnected device must read as no buttons at all.
    pad(CONTROLLER_CROSS, 0, 0, CONTROLLER_DEVICE_DISCONNECTED);
    field_update_actor_input(&a, 0);
    EXPECT_EQ(g_field_pad_buttons, 0u);
    pad(CONTROLLER_RIGHT);
    // A battle entry in progress clears the buttons and stops movement even though Right is held.
    g_field_battle_entry_state = 1;
    EXPECT_EQ(field_update_actor_input(&a, 0), 0);
    EXPECT_EQ(g_field_pad_buttons, 0u);
}

// Each row changes one reason to stop or pass. The mover count shows how far the update got: with
// collision off, off the screen or off the map it is 0 because the walk mesh is not asked, while a
// wall or a marker stops the actor after the mover has run. The off-map row still reports 0x200
// although x does not change, so that result alone does not prove a change of place.
TEST_F(FieldControlTest, WalkMeshScreenAndMarkersDecideWhereTheActorGoes) {
    struct Case {
        const char* name;
        int x;
        bool collision_disabled, leaves_screen, blocked_both_ways;
        std::int32_t group, marker;
        std::int32_t expect_dx;
        std::uint32_t expect_moving;
        std::size_t movers;
    } cases[] = {
        {"free walk", 100, false, false, false, 0, -1, 4096, 0x200, 1},
        {"collision off: straight through", 100, true, false, false, 0, -1, 4096, 0x200, 0},
        {"off screen: stays", 100, false, true, false, 0, -1, 0, 0, 0},
        {"off the map: stays, cursor reset", 400, false, false, false, 0, -1, 0, 0x200, 0},
        {"wall on both bits: the mover's place, not moving", 100, false, false, true, 0, -1, 0, 0, 1},
        {"battle marker: stays", 100, false, false, false, 2, 5, 0, 0, 1},
        {"marker outside a battle: ignored", 100, false, false, false, 0, 5, 4096, 0x200, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = place(0, c.x, 100);
        a.y = -512;
        FieldObjectState& s = g_field_object_states[0];
        // The upper half starts at 5 so that both outcomes show: a mover replaces it with 3, and
        // the off-map row clears it to 0.
        s.movement = 0x00050000;
        g_field_collision_disabled = c.collision_disabled ? 1 : 0;
        world().leaves_screen = c.leaves_screen;
        world().mover_blocks = c.blocked_both_ways;
        // Result 3 has both low bits set, which counts as blocked; 32 has neither, so the step is
        // accepted.
        world().mover_result = c.blocked_both_ways ? 3 : 32;
        world().mover_height = -256;
        world().mover_resolved_height = 768;
        world().marker = c.marker;
        g_field_active_group = c.group;
        pad(CONTROLLER_RIGHT);
        EXPECT_EQ(static_cast<std::uint32_t>(field_update_actor_input(&a, 0)), c.expect_moving) << c.name;
        EXPECT_EQ(a.x, c.x * 256 + c.expect_dx) << c.name;
        EXPECT_EQ(world().movers.size(), c.movers) << c.name;
        // The mover's height is taken over even when the step is refused by a wall or a marker, so
        // y goes from -512 to -256 in every row that ran a mover.
        if (c.movers) {
            EXPECT_EQ(a.y, -256) << c.name;
            EXPECT_EQ(s.movement >> 16, 3u) << c.name;
            EXPECT_EQ(s.collision_flags, 7) << c.name;
        }
        // Markers matter only with an active group. The same marker 5 stops the actor under group
        // 2 and is ignored under group 0.
        if (c.group != 0) {
            EXPECT_EQ(log("markers"), std::vector<std::string>{"markers 12x8 16"}) << c.name;
        }
        if (c.x == 400) {
            EXPECT_EQ(s.collision_node, field_collision_node_unknown) << c.name;
            EXPECT_EQ(s.movement >> 16, 0u) << c.name;
        }
    }
}

TEST_F(FieldControlTest, PartyMembersAreWalkedThroughOthersBlockAndAreTalkedTo) {
    FieldActor& a = place(0, 100, 100);
    pad(CONTROLLER_RIGHT);
    // The overlap answer is 0x8000 plus the actor's index, and 0 means nobody. The flag bit is
    // needed because index 0 is a valid actor and would otherwise look like no overlap.
    world().overlap = [](const VECTOR&) { return 0x8000 | 1; };
    field_update_actor_input(&a, 0);
    EXPECT_EQ(a.x, 100 * 256 + 4096) << "a party member does not block";

    SetUp();
    FieldActor& b = place(0, 100, 100);
    pad(CONTROLLER_RIGHT);
    // Actor 5 stands in the way, and the leader already overlaps it where it stands.
    world().overlap = [](const VECTOR&) { return 0x8000 | 5; };
    EXPECT_EQ(field_update_actor_input(&b, 0), 0);
    EXPECT_EQ(b.x, 100 * 256);
    EXPECT_NE(g_field_object_states[0].movement & field_movement_overlapping, 0u);
    EXPECT_EQ(log("contact"), std::vector<std::string>{"contact 0 5"});

    // Overlapping, it may walk out; the bit goes once nobody is overlapped.
    world().overlap = [](const VECTOR&) { return 0; };
    // Neither SetUp nor place runs between the two calls, so the accumulator is set by hand before
    // the second one, which then makes the full 4096 step.
    b.speed_accumulator = 16;
    field_update_actor_input(&b, 0);
    EXPECT_EQ(b.x, 100 * 256 + 4096);
    EXPECT_EQ(g_field_object_states[0].movement & field_movement_overlapping, 0u);
}

TEST_F(FieldControlTest, OpenTextWindowsAndPendingCommandsHoldThePad) {
    FieldActor& a = place(0, 100, 100);
    pad(CONTROLLER_RIGHT);
    // Status 1 stands for an open text window: the update returns 0 before any mover is made,
    // although Right is held. The second half sets -1, for no window.
    world().text_status = 1;
    EXPECT_EQ(field_update_actor_input(&a, 0), 0);
    EXPECT_TRUE(world().movers.empty());

    // An action-set actor takes the resolver's command; its first frame prepares the action.
    world().text_status = -1;
    g_field_resource_entries[0].flags = 1;
    // Slot 2 has neither a command nor an animation (255), so the action is chosen but cannot
    // start.
    g_field_resource_actions[0][2] = FieldActionSlot{0, 255, 0, 0};
    // The high byte, 2, arrives as the action number and picks the slot filled above.
    world().action_command = 0x0285;
    field_update_actor_input(&a, 0);
    EXPECT_EQ(g_field_object_states[0].action, 2);
    EXPECT_EQ(a.command, 0) << "a slot without command or animation is refused";
    EXPECT_EQ(log("sound"), std::vector<std::string>{"sound 120 128"});
    EXPECT_EQ(a.x, 100 * 256 + 4096) << "without a command the pad's move goes on";
    EXPECT_EQ(log("run button").size(), 1u);
}

// The direction byte divides a turn into 256 parts, going from right through down: right 0,
// down-right 32, down-left 96, left 128, up 192. Bit 7 of the animation is the mirror. Action-set
// actors have only two sides, so a heading straight up keeps the mirror they had (0x81 becomes
// 0x80 | 26), while a heading with an x part chooses it.
TEST_F(FieldControlTest, MovementAnimationsFollowTheHeadingSector) {
    struct Case {
        const char* name;
        bool action_set, running;
        std::int32_t dx, dz;
        std::uint8_t before, expect_animation, expect_direction;
    } cases[] = {
        {"walk right", false, false, 4096, 0, 0x82, 7, 0},
        {"run up", false, true, 0, 4096, 0, 14, 192},
        {"walk down-left", false, false, -4096, -4096, 0, 6, 96},
        {"same animation: not restarted", false, false, 4096, 0, 7, 7, 99},
        {"action set, up: walk table, mirror kept", true, false, 0, 4096, 0x81, 0x80 | 26, 192},
        {"action set, down-right with z: diagonal table", true, false, 4096, -4096, 0, 0x80 | 31, 32},
        {"action set, left without z: walk table", true, false, -4096, 0, 0, 24, 128},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = place(0, 100, 100);
        if (c.action_set) g_field_resource_entries[0].flags = 1;
        a.running = c.running ? 1 : 0;
        a.animation = c.before;
        // 99 is none of the expected headings, so the row whose animation stays 7 shows that the
        // direction is written only when the animation changes.
        a.direction = 99;
        a.control = field_control_moving;
        field_update_actor_movement_animation(&a, c.dx, c.dz);
        EXPECT_EQ(a.animation, c.expect_animation) << c.name;
        EXPECT_EQ(a.direction, c.expect_direction) << c.name;
        // Each moving frame sets the delay to 3 again, even when the animation is not restarted;
        // without that, the actor would drop to standing in mid-walk.
        EXPECT_EQ(a.stop_delay, 3) << c.name;
    }
}

TEST_F(FieldControlTest, StoppingWaitsThreeFramesThenStandsOrFidgets) {
    FieldActor& a = place(0, 100, 100);
    a.animation = 0x80 | 13;  // running, view 3, mirrored
    a.stop_delay = 3;
    // The delay of 3 lets two idle frames keep the running animation, and the third one switches.
    // Running animation 13 becomes standing view 3, with the mirror bit kept.
    for (int frame = 0; frame < 2; ++frame) field_update_actor_movement_animation(&a, 0, 0);
    EXPECT_EQ(a.animation, 0x80 | 13);
    field_update_actor_movement_animation(&a, 0, 0);
    EXPECT_EQ(a.animation, 0x80 | 3);

    // Action-set actors: a standing animation goes on while it plays, then one is drawn at random.
    g_field_resource_entries[0].flags = 1;
    a.animation = 0x80;
    a.animation_state = 1;
    field_update_actor_movement_animation(&a, 0, 0);
    // The one restart comes from the switch to standing above; the call made while the animation
    // still plays adds none.
    EXPECT_TRUE(log("restart").size() == 1u);
    a.animation_state = 0;
    // Seeding twice with the same value lets the test see the first draw and then hands that same
    // draw to the code. The check fails if the update takes another random number before this one.
    // A draw of 24577 or more picks animation 1, a lower one animation 0.
    sov_native_srand(1);
    const int first = sov_native_rand();
    sov_native_srand(1);
    field_update_actor_movement_animation(&a, 0, 0);
    EXPECT_EQ(a.animation, 0x80 | (first >= 24577 ? 1 : 0));
    EXPECT_EQ(a.animation_state, 1);
}

}  // namespace
