// Operations by key: facing, turns, bindings, hits and their battle resolution, revives and
// spawned animations.
#include "field_key_fixture.h"

namespace {

using FieldActorOperationsTest = FieldKeyTest;

// A full turn is 4096, so each of the eight views covers 512. A target at (110, 90) gives
// ratan2(10, 10) = 512 and view 0x81. Views 0 to 4 run from up through left to down, and the
// right-hand side reuses views 1 to 3 with bit 7 set as the mirror.
TEST_F(FieldActorOperationsTest, FacingAnotherActorPicksTheStandingViewOfTheAngle) {
    struct Case {
        int dx, dz;
        std::uint8_t want;
    };
    // Angle = ratan2(source z - target z, target x - source x).
    const Case cases[] = {
        {10, 0, 0x82},   // angle 0
        {0, -10, 0},     // angle 1024
        {-10, 0, 2},     // angle 2048
        {0, 10, 4},      // angle -1024
        {10, -10, 0x81}, // angle 512
        {-10, -10, 1},   // angle 1536
        {10, 10, 0x83},  // angle -512
        {-10, 10, 3},    // angle -1536
    };
    for (const Case& c : cases) {
        FieldActor& source = place(3, 100, 100);
        source.animation = 0x80;
        place(5, 100 + c.dx, 100 + c.dz);
        EXPECT_EQ(field_face_actor(key(3), key(5)), 0);
        EXPECT_EQ(source.animation, c.want) << c.dx << "," << c.dz;
        EXPECT_EQ(source.animation_state, 1);
    }
    // An action-set actor only chooses its side.
    set_action_set(3);
    place(5, 90, 100);
    field_face_actor(key(3), key(5));
    EXPECT_EQ(g_field_actors[3].animation, 0);
    place(5, 110, 100);
    field_face_actor(key(3), key(5));
    EXPECT_EQ(g_field_actors[3].animation, 0x80);
    EXPECT_EQ(field_face_actor(key(3), 7777), -1);
}

// The facing byte splits a turn into 256 parts, with up at 64, left at 128, down at 192 and right
// at 0. A turn command counts six steps for each eighth, starting from up: 0x83 faces 224, which
// is five eighths past up, so its turn starts at 30. Walking and running numbers share the views
// of standing ones, so 7 reads like 2 and 0x8E like 4.
TEST_F(FieldActorOperationsTest, FacingBytesAndTurnSteps) {
    FieldActor& a = place(4);
    struct Case {
        std::uint8_t animation;
        std::int32_t facing, turn;
    };
    const Case cases[] = {
        {0x00, 64, 0}, {0x02, 128, 12}, {0x83, 224, 30}, {0x80, 64, 0}, {0x82, 0, 36}, {0x07, 128, 12},
        {0x0F, 64, 0}, {0x8E, 192, 24}, {0x8F, 64, 0},  // number 15 and above face 64; past 142 the turn starts at 0
    };
    for (const Case& c : cases) {
        a.animation = c.animation;
        EXPECT_EQ(field_get_actor_facing(key(4)), c.facing) << int(c.animation);
        EXPECT_EQ(field_start_actor_turn(key(4)), 0);
        EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_TURN);
        EXPECT_EQ(a.command_param, c.turn) << int(c.animation);
        EXPECT_EQ(field_get_actor_animation(key(4)), c.animation & 0x7F);
    }
    set_action_set(4);
    a.animation = 0x83;
    // For an action-set actor only the mirror bit is returned, not an angle, so 0x83 gives 0x80.
    EXPECT_EQ(field_get_actor_facing(key(4)), 0x80);
}

TEST_F(FieldActorOperationsTest, HiddenToggleAndMotionIdle) {
    FieldActor& a = place(5);
    field_toggle_actor_hidden(key(5));
    // Hidden is presence 254 and shown is 0; a second toggle restores the first value.
    EXPECT_EQ(a.presence, 254);
    field_toggle_actor_hidden(key(5));
    EXPECT_EQ(a.presence, 0);
    a.control = field_control_input | field_control_moving;
    EXPECT_EQ(field_is_actor_motion_idle(key(5)), 0);
    a.control = field_control_scripted;
    // A scripted actor counts as motion idle even in the middle of a STEP command, whereas
    // field_is_actor_idle answers 0 for the same command. The two queries cannot replace each
    // other.
    a.command = FIELD_ACTOR_COMMAND_STEP;
    EXPECT_EQ(field_is_actor_motion_idle(key(5)), 1);
    a.control = field_control_follower;
    EXPECT_EQ(field_is_actor_motion_idle(key(5)), 0);
}

TEST_F(FieldActorOperationsTest, BoundAnimationsStartOnceTheirDataHasArrived) {
    place(6);
    // While the stream cannot start, the call returns 1 and marks nothing, so the caller can try
    // again. Once it starts, the call returns 0 and leaves a pending mark in entry 2, the one used
    // by actors outside the party.
    world().streamed_starts = 0;
    EXPECT_EQ(field_load_bound_animation(key(6), 300), 1);
    EXPECT_EQ(g_field_binding_restart_pending[2], 0);
    world().streamed_starts = 1;
    EXPECT_EQ(field_load_bound_animation(key(6), 300), 0);
    EXPECT_EQ(g_field_binding_restart_pending[2], 1);
    EXPECT_EQ(g_field_object_states[6].action_parameter, 65535);

    FieldActorBinding& b = g_field_actor_bindings[2];
    b = FieldActorBinding{1, 0, 300, 6, {}, 70};
    // Only the address matters: the slot start has to hand this same pointer on as the slot's
    // current animation.
    int definition = 0;
    g_field_actor_slots[70].animations = &definition;
    // Safe to call every frame: in state 1 the data is still on its way, so nothing starts and the
    // mark stays. In state 2 the slot starts once and the mark is cleared.
    field_restart_pending_bindings();
    EXPECT_TRUE(log("slot start").empty());
    b.state = 2;
    field_restart_pending_bindings();
    EXPECT_EQ(log("slot start"), (std::vector<std::string>{"slot start 70 targets 0"}));
    EXPECT_EQ(g_field_actor_slots[70].animation, &definition);
    EXPECT_EQ(g_field_actor_slots[70].sequence_active, 1);
    EXPECT_EQ((g_field_object_states[2].contact >> 8) & 0xFF, 70u);  // the owner clamped to the party
    EXPECT_EQ(g_field_binding_restart_pending[2], 0);
    EXPECT_EQ(field_read_actor_binding_state(key(6)), 2);
}

TEST_F(FieldActorOperationsTest, RegisteringAHitCountsShakesAndReacts) {
    place(0);
    // -1 switches the counter off and must stay -1, since adding one would turn it into a valid
    // count of 0. From 4 the same hit counts up to 5. The hit state, the flag at bit 28 and the
    // reaction do not depend on the counter.
    saved_.hero_hits_taken = -1;
    EXPECT_EQ(field_register_actor_hit(key(0), 1), 0);
    EXPECT_EQ(saved_.hero_hits_taken, -1);
    EXPECT_EQ(g_field_player_records[0].hit_state, 5);
    EXPECT_TRUE(g_field_object_states[0].flags & (1u << 28));
    EXPECT_EQ(log("hit reaction"), (std::vector<std::string>{"hit reaction 0 1"}));
    saved_.hero_hits_taken = 4;
    field_register_actor_hit(key(0), 0);
    EXPECT_EQ(saved_.hero_hits_taken, 5);

    FieldActor& boss = place(7);
    // Bit 31 marks an actor shown on the boss display, so a hit shakes that display. The technique
    // it is performing keeps the hit reaction from interrupting it.
    g_field_object_states[7].hp_display = 1u << 31;
    boss.command = FIELD_ACTOR_COMMAND_TECHNIQUE;
    field_register_actor_hit(key(7), 0);
    EXPECT_EQ(g_field_boss_hud_shake_frame, 5);
    EXPECT_TRUE(log("hit reaction 7").empty());
    struct Case {
        std::uint8_t action;
        bool pending;
        bool reacts;
    };
    // Actions 11 and 5 are not interrupted by a hit, except that action 5 gives way while its
    // contact still has the pending bit. Actions 2 and 10 are interrupted.
    const Case cases[] = {{11, false, false}, {5, false, false}, {5, true, true}, {2, false, true}, {10, false, true}};
    for (const Case& c : cases) {
        key_fakes::reset();
        boss.command = FIELD_ACTOR_COMMAND_ACTION;
        g_field_object_states[7].action = c.action;
        g_field_object_states[7].contact = c.pending ? field_contact_action_pending : 0;
        field_register_actor_hit(key(7), 0);
        EXPECT_EQ(log("hit reaction 7").size(), c.reacts ? 1u : 0u) << int(c.action) << " " << c.pending;
    }
}

TEST_F(FieldActorOperationsTest, CollectedHitsResolveOnlyLivingTargetsAndAreForgotten) {
    place(0);
    place(4);
    place(5);
    place(6);
    FieldObjectState& s = g_field_object_states[0];
    // The number given to the battle code is not always the action number: action 14 arrives as
    // action_id 10.
    s.action = 14;
    s.targets[0] = 4;
    s.targets[1] = 5;
    s.targets[2] = 6;
    s.targets[3] = 7;
    // The top byte of contact counts the collected targets. With 3 stored, the fourth entry, actor
    // 7, is never looked at and keeps its targeted bit.
    s.contact = 3u << 24;
    // Actor 5 has no health left and actor 6 refuses hit tests, so only actor 4 is struck. All
    // three still lose the targeted bit; otherwise a later swing could not collect them again.
    g_field_object_states[5].current_hp = 0;
    g_field_object_states[6].contact = field_contact_no_hit_test | field_contact_targeted;
    for (int t : {4, 5, 7}) g_field_object_states[t].contact |= field_contact_targeted;
    field_resolve_collected_hits(0);
    ASSERT_EQ(world().blows.size(), 1u);
    EXPECT_EQ(world().blows[0].attacker_id, key(0));
    EXPECT_EQ(world().blows[0].target_id, key(4));
    EXPECT_EQ(world().blows[0].action_id, 10);
    EXPECT_EQ(world().blows[0].damage_scale, 1);
    for (int t : {4, 5, 6}) EXPECT_FALSE(g_field_object_states[t].contact & field_contact_targeted) << t;
    EXPECT_TRUE(g_field_object_states[7].contact & field_contact_targeted);  // past the count
    EXPECT_EQ(s.contact >> 24, 0u);
}

TEST_F(FieldActorOperationsTest, ContactAndObjectHitsDescribeTheBlow) {
    FieldActor& source = place(1);
    place(8);
    source.variant = 3;
    g_field_object_states[1].action = 7;
    // The damage scale is stored in contact from bit 2 upward, so 4 << 2 means scale 4. An empty
    // field, as in the second hit, counts as scale 1 and not as no damage.
    g_field_object_states[1].contact = 4u << 2;
    // The answer of the battle resolution is returned to the caller unchanged, and this hit also
    // logs a chain entry.
    world().resolve_result = 2;
    EXPECT_EQ(field_resolve_contact_hit(1, 8), 2);
    ASSERT_EQ(world().blows.size(), 1u);
    const FieldBattleAction& blow = world().blows[0];
    EXPECT_EQ(blow.action_id, 7);
    EXPECT_EQ(blow.param, 3);
    EXPECT_EQ(blow.damage_scale, 4);
    EXPECT_EQ(log("chain"), (std::vector<std::string>{"chain 1"}));

    // Action 12 is passed on as action_id 0. An object hit, in contrast, uses the number given by
    // the caller and leaves param at 0, whatever the source is doing.
    g_field_object_states[1].action = 12;
    g_field_object_states[1].contact = 0;
    field_resolve_contact_hit(1, 8);
    EXPECT_EQ(world().blows.back().action_id, 0);
    EXPECT_EQ(world().blows.back().damage_scale, 1);
    field_resolve_object_hit(1, 8, 22);
    EXPECT_EQ(world().blows.back().action_id, 22);
    EXPECT_EQ(world().blows.back().param, 0);

    // Playing an instrument ends the contact hit early, with the target still marked. A target
    // without health also gives 0, but there the mark is removed and no blow is sent.
    source.command = FIELD_ACTOR_COMMAND_INSTRUMENT;
    g_field_object_states[8].contact = field_contact_targeted;
    EXPECT_EQ(field_resolve_contact_hit(1, 8), 0);
    EXPECT_TRUE(g_field_object_states[8].contact & field_contact_targeted);
    source.command = 0;
    g_field_object_states[8].current_hp = 0;
    const std::size_t before = world().blows.size();
    EXPECT_EQ(field_resolve_object_hit(1, 8, 3), 0);
    EXPECT_EQ(world().blows.size(), before);
    EXPECT_FALSE(g_field_object_states[8].contact & field_contact_targeted);

    EXPECT_EQ(field_roll_object_evasion(1, 8), -1);
    EXPECT_EQ(world().blows.back().attacker_id, key(1));
    EXPECT_EQ(world().blows.back().target_id, key(8));
}

// Actor 2 is a party member, so its defeat does not count, while actor 9 adds one. As with the hit
// counter, -1 means off and stays -1. The defeat itself starts in all three cases.
TEST_F(FieldActorOperationsTest, DefeatsCountEnemiesUnlessTheCounterIsOff) {
    place(2);
    place(9);
    saved_.enemies_defeated = 3;
    field_start_actor_defeat_by_key(key(2), 7);
    EXPECT_EQ(saved_.enemies_defeated, 3);
    field_start_actor_defeat_by_key(key(9), 7);
    EXPECT_EQ(saved_.enemies_defeated, 4);
    saved_.enemies_defeated = -1;
    field_start_actor_defeat_by_key(key(9), 7);
    EXPECT_EQ(saved_.enemies_defeated, -1);
    EXPECT_EQ(log("defeat").size(), 3u);
}

TEST_F(FieldActorOperationsTest, HitReactionLandsThenStandsUp) {
    FieldActor& a = place(1);
    a.command = FIELD_ACTOR_COMMAND_HIT;
    // Heights above the ground are negative and each update adds 2048: -3000 becomes -952, and the
    // next step would reach 1096 but stops at 0. The reaction ends there because the actor has
    // landed and its animation has finished.
    a.y = -3000;
    a.animation_state = 1;
    a.variant = 2;
    field_update_hit_reaction(&a);
    EXPECT_EQ(a.y, -952);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_HIT);
    a.animation_state = 0;
    field_update_hit_reaction(&a);
    EXPECT_EQ(a.y, 0);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(a.variant, 0);
    EXPECT_EQ(log("sequence binding"), (std::vector<std::string>{"sequence binding 1 1"}));
    EXPECT_EQ(log("history clear"), (std::vector<std::string>{"history clear 1"}));
}

TEST_F(FieldActorOperationsTest, ARevivalBeyondTheCameraWalksToTheFirstLivingMember) {
    place(0, 100, 100);
    // Member 0 has no health, so the search for someone to walk to must pass over it and take
    // member 1.
    g_field_object_states[0].current_hp = 0;
    place(1, 120, 80);
    FieldActor& a = place(2, 5, 5);  // x 1,280: left of the window's 2,560
    // Only the low part of maximum_hp is the health value; the set upper bit must not reach
    // current_hp, which becomes 0x50. hp_display keeps its own top byte, 0x85, and takes the same
    // 0x50 below it.
    g_field_object_states[2].maximum_hp = 0x01000050;
    g_field_object_states[2].hp_display = 0x85000000;
    g_field_object_states[2].flags = 0x200;
    a.animation = 0x80;
    a.command = FIELD_ACTOR_COMMAND_KNOCKED_DOWN;
    // The -1 for the animation keeps the current one, and the last -1 means no sound. The second
    // revival passes 5 and 9 and gets both.
    EXPECT_EQ(field_revive_actor(key(2), -1, 33, -1), 0);
    EXPECT_EQ(a.animation, 0x80);
    EXPECT_EQ(g_field_object_states[2].current_hp, 0x50u);
    EXPECT_EQ(g_field_object_states[2].hp_display, 0x85000050u);
    EXPECT_EQ(g_field_object_states[2].flags, 0u);
    EXPECT_EQ(g_field_object_states[2].tint_timer, 60);
    EXPECT_TRUE(g_field_object_states[2].movement & field_movement_invulnerable);
    EXPECT_EQ((g_field_object_states[2].contact >> 8) & 0xFF, 40u);
    EXPECT_EQ(log("revived"), (std::vector<std::string>{"revived 102"}));
    EXPECT_TRUE(log("sound").empty());
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_LEAVE_PATH);
    EXPECT_EQ(a.animation_state, 255);
    EXPECT_EQ(g_field_object_states[2].target_x, 120 * 256);
    // The route is a single point, the living member's position, with no search for a way round
    // obstacles.
    EXPECT_EQ(g_field_object_states[2].path_length, 1);
    EXPECT_EQ(g_field_object_states[2].path[0][0], 120 * 256);
    EXPECT_EQ(g_field_object_states[2].path[0][1], 80 * 256);

    // Inside the window nothing routes.
    FieldActor& b = place(1, 100, 100);
    field_revive_actor(key(1), 5, -1, 9);
    EXPECT_EQ(b.command, 0);
    EXPECT_EQ(b.animation, 5);
    EXPECT_EQ(log("sound"), (std::vector<std::string>{"sound 9 128"}));
}

TEST_F(FieldActorOperationsTest, RoutesSearchWhenBothEndsLieOnTheMap) {
    FieldActor& a = place(3, 50, 50);
    place(4, 80, 60);
    FieldObjectState& s = g_field_object_states[3];
    s.target_x = 10 * 256;
    s.target_z = 10 * 256;
    // The search result is copied into the object state in full, so the length becomes 3 and the
    // last point's z is 6.
    world().path = {FieldPathPoint{1, 2}, FieldPathPoint{3, 4}, FieldPathPoint{5, 6}};
    field_route_actor_to_object(&a, 4, 0);
    EXPECT_EQ(log("dilate").size(), 1u);
    EXPECT_EQ(s.path_length, 3);
    EXPECT_EQ(s.path[2][1], 6);
    EXPECT_EQ(a.command, 0);
    // The bounds test takes the stored target from before the call: now (80, 60) on the map, but
    // an earlier target off the map goes straight to the actor.
    s.target_x = -256;
    field_route_actor_to_object(&a, 4, 0);
    // Still one search, the one from the first call: the second call went straight to the actor
    // without asking.
    EXPECT_EQ(log("find path").size(), 1u);
    EXPECT_EQ(s.path_length, 1);
    // An empty search result must not leave the actor without a route. The path falls back to one
    // point, the target's own position.
    world().path.clear();
    field_route_actor_to_object(&a, 4, 0);
    EXPECT_EQ(s.path_length, 1);
    EXPECT_EQ(s.path[0][0], 80 * 256);
}

TEST_F(FieldActorOperationsTest, SpawnedAnimationsAndRetirement) {
    place(5);
    // With no target list given, both requested targets become the source itself, which is why the
    // log shows index 5 twice.
    EXPECT_EQ(field_spawn_targeted_animation_actor(key(5), 90, 2, nullptr), 0);
    EXPECT_EQ(log("slot start"), (std::vector<std::string>{"slot start 40 targets 2 5 5"}));
    EXPECT_EQ(field_spawn_shared_animation_actor(key(5), 91), 0);
    EXPECT_EQ(log("free slot").back(), "free slot 0");
    EXPECT_EQ(log("builtin").back(), "builtin 5 slot 40 animation 91");
    // Starting can fail in two ways, with no free slot or with the built-in animation refusing to
    // start, and both return 1. An unknown key returns -1.
    world().free_slot = -1;
    EXPECT_EQ(field_spawn_animation_actor(key(5), 92), 1);
    world().free_slot = 41;
    world().builtin_starts = 0;
    EXPECT_EQ(field_spawn_animation_actor(key(5), 92), 1);
    EXPECT_EQ(field_spawn_animation_actor(7777, 92), -1);

    world().builtin_starts = 1;
    FieldActor& a = g_field_actors[5];
    // Retiring marks the script as busy and resets its index to 0, so field_is_actor_idle answers
    // 0 until the removal is over.
    EXPECT_EQ(field_retire_actor(key(5), -1), 0);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_RETIRE);
    EXPECT_EQ(a.removal_delay, 2);
    EXPECT_EQ(a.script_busy, 1);
    EXPECT_EQ(a.script_index, 0);
    // Only party members have a player record to hold the schedule, so actor 5 is refused. For
    // actor 1 the last argument is the delay, 40, and the one before it the sound, 3.
    EXPECT_EQ(field_schedule_actor_revive(key(5), 1, 2, 3, 4), -1);
    place(1);
    EXPECT_EQ(field_schedule_actor_revive(key(1), 1, 2, 3, 40), 0);
    EXPECT_EQ(g_field_player_records[1].revive_delay, 40);
    EXPECT_EQ(g_field_player_records[1].revive_sound, 3);
}

}  // namespace
