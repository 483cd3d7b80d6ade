// Key lookups and the key operations event scripts call, the script-only and item records, and the
// facing test.
#include "field_key_fixture.h"
#include "core/game_diagnostic.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

using FieldActorKeysTest = FieldKeyTest;

// Keys need not be unique, so every lookup has to scan from the lowest index and stop at the first
// match. If one function chose differently, a script could read the position of one actor and move
// another.
TEST_F(FieldActorKeysTest, TwoStatesWithOneKeyNameTheLowerIndexEverywhere) {
    place(4, 10, 20);
    place(9, 30, 40);
    g_field_object_states[9].key = key(4);
    EXPECT_EQ(field_lookup_actor(key(4)), 4);
    EXPECT_EQ(field_find_object_state(key(4)), &g_field_object_states[4]);
    Vec3i at{};
    ASSERT_EQ(field_get_actor_position(key(4), &at), 0);
    EXPECT_EQ(at.x, 10 * 256);
    // Set takes whole units and stores them times 256, while get returns the stored value
    // unscaled: z 3 is kept as 768.
    EXPECT_EQ(field_set_actor_position(key(4), 1, 2, 3), 0);
    EXPECT_EQ(g_field_actors[4].z, 3 * 256);
    EXPECT_EQ(g_field_actors[9].z, 40 * 256);
    // Only the low four bits of the argument are used, so 0x25 sets group 5.
    field_set_actor_group(key(4), 0x25);
    EXPECT_EQ(g_field_object_states[4].group, 5);
    EXPECT_EQ(g_field_object_states[9].group, 0);
    // An absent actor is still found by its key; an unknown key changes nothing.
    EXPECT_EQ(field_lookup_actor(key(12)), 12);
    // No state holds 7777. Index lookups and operations answer -1, and the pointer lookup answers
    // null, so callers must check before they use the result.
    EXPECT_EQ(field_lookup_actor(7777), -1);
    EXPECT_EQ(field_find_object_state(7777), nullptr);
    EXPECT_EQ(field_get_actor_position(7777, &at), -1);
    EXPECT_EQ(field_set_actor_position(7777, 1, 2, 3), -1);
    EXPECT_EQ(field_is_actor_idle(7777), -1);
    EXPECT_EQ(field_actor_faces_actor(7777, key(4)), -1);
    EXPECT_EQ(field_start_actor_script(7777, 0), -1);
}

// The group number fills the low four bits and the rest of the field belongs to other data: 0x1F3
// with group 7 becomes 0x1F7.
TEST_F(FieldActorKeysTest, GroupKeepsItsUpperBits) {
    g_field_object_states[3].group = 0x1F3;
    field_set_actor_group(key(3), 7);
    EXPECT_EQ(g_field_object_states[3].group, 0x1F7);
}

// Giving an actor to the pad or making it a follower replaces the mode bits and keeps the others,
// here 0x800. The input mode also drops the script the actor was running, since script and pad
// would otherwise both drive it. The actuators of port 1 follow the mode and the vibration option
// together: on for input with the option set, off for a follower, and off for input once the
// option is 0.
TEST_F(FieldActorKeysTest, ControlModesDetachTheScriptAndSetThePartnersActuators) {
    FieldActor& partner = place(1);
    partner.script_index = 3;
    partner.script_busy = 1;
    partner.control = 0x800 | field_control_scripted;
    saved_.options.vibration = 1;
    sov_input_ports()[1].actuators_enabled = 0;
    EXPECT_EQ(field_set_actor_control_mode(key(1), field_control_input), 0);
    EXPECT_EQ(partner.control, 0x800u);
    EXPECT_EQ(partner.script_index, field_script_none);
    EXPECT_EQ(partner.script_busy, 0);
    EXPECT_EQ(sov_input_ports()[1].actuators_enabled, 1);
    EXPECT_EQ(field_set_actor_control_mode(key(1), field_control_follower), 0);
    EXPECT_EQ(sov_input_ports()[1].actuators_enabled, 0);
    EXPECT_EQ(log("refresh routes").size(), 1u);
    saved_.options.vibration = 0;
    field_set_actor_control_mode(key(1), field_control_input);
    EXPECT_EQ(sov_input_ports()[1].actuators_enabled, 0);
    // Other modes only set the bits.
    partner.script_index = 5;
    field_set_actor_control_mode(key(1), 0x203);
    EXPECT_EQ(partner.control & field_control_mode_mask, 3u);
    EXPECT_EQ(partner.script_index, 5);
}

TEST_F(FieldActorKeysTest, ScriptStartsAreRefusedWhileDownAndAPrivateStartLetsAWalkFinish) {
    FieldActor& a = place(5);
    // Static because the object state keeps the pointer itself and not a copy of the bytes; the
    // script has to outlive the call that starts it.
    static const std::uint8_t private_script[] = {0xFF};
    // In these five commands the actor is down or being removed. Both kinds of start answer -1 and
    // leave the script index at none.
    for (std::int16_t down : {FIELD_ACTOR_COMMAND_KNOCKED_DOWN, FIELD_ACTOR_COMMAND_DEFEATED, FIELD_ACTOR_COMMAND_DEFEAT_WAIT,
                              FIELD_ACTOR_COMMAND_DEFEAT_END, FIELD_ACTOR_COMMAND_DEFEAT_DELAY}) {
        a.command = down;
        EXPECT_EQ(field_start_actor_script(key(5), 2), -1) << down;
        EXPECT_EQ(field_start_actor_private_script(key(5), private_script), -1) << down;
        EXPECT_EQ(a.script_index, field_script_none);
    }
    a.command = FIELD_ACTOR_COMMAND_WALK;
    // A leftover offset would make the new script begin in the middle, so both kinds of start set
    // it to 0.
    a.script_offset = 9;
    EXPECT_EQ(field_start_actor_script(key(5), 2), 0);
    EXPECT_EQ(a.script_index, 2);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(a.script_offset, 0);
    // A private start leaves these two commands running and only attaches the script. A plain
    // WALK, checked after the loop, is cancelled like it is by an ordinary start.
    for (std::int16_t kept : {FIELD_ACTOR_COMMAND_WALK_TO_TARGET, FIELD_ACTOR_COMMAND_IDLE_AFTER_ANIMATION}) {
        a.command = kept;
        a.script_offset = 4;
        EXPECT_EQ(field_start_actor_private_script(key(5), private_script), 0);
        EXPECT_EQ(a.command, kept);
        EXPECT_EQ(a.script_index, field_script_private);
        EXPECT_EQ(a.script_offset, 0);
        EXPECT_EQ(g_field_object_states[5].script, private_script);
    }
    a.command = FIELD_ACTOR_COMMAND_WALK;
    field_start_actor_private_script(key(5), private_script);
    EXPECT_EQ(a.command, 0);
}

// Three times -1 means keep the position. With any other combination -1 is an ordinary coordinate,
// so (-1, -1, 0) moves the actor to (-256, -256, 0). Resource, animation, group and presence are
// set again in all three rows, while the key and the control mode stay.
TEST_F(FieldActorKeysTest, ReloadKeepsThePositionOnlyForThreeMinusOnesAndKeepsTheMode) {
    struct Case {
        std::int32_t x, y, z;
        std::int32_t want_x, want_y, want_z;
    };
    const Case cases[] = {
        {-1, -1, -1, 7 * 256, -2 * 256, 9 * 256},
        {-1, -1, 0, -256, -256, 0},
        {3, 0, 4, 3 * 256, 0, 4 * 256},
    };
    for (const Case& c : cases) {
        FieldActor& a = place(6, 7, 9);
        a.y = -2 * 256;
        a.control = field_control_follower;
        g_field_object_states[6].group = 0x30;
        field_reload_actor(key(6), 5, 2, 44, 9, c.x, c.y, c.z, 0x83, 1);
        EXPECT_EQ(a.x, c.want_x);
        EXPECT_EQ(a.y, c.want_y);
        EXPECT_EQ(a.z, c.want_z);
        EXPECT_EQ(a.control & field_control_mode_mask, static_cast<std::uint32_t>(field_control_follower));
        EXPECT_EQ(a.resource_index, 5);
        EXPECT_EQ(a.animation, 0x83);
        EXPECT_EQ(a.presence, 0);
        EXPECT_EQ(g_field_object_states[6].key, key(6));
        EXPECT_EQ(g_field_object_states[6].group & 0xF, 9);
        EXPECT_EQ(g_field_resource_entries[5].flags & 1, 1u);
    }
    // SetUp is not called between the rows, so the log holds one load for each of the three.
    EXPECT_EQ(log("load entry"), (std::vector<std::string>(3, "load entry 2 44 5")));
    // The last argument sets or clears bit 0 of the resource entry, so a reload with 0 has to
    // remove the bit the earlier reloads left there.
    field_reload_actor(key(6), 5, 2, 44, 0, -1, -1, -1, 0, 0);
    EXPECT_EQ(g_field_resource_entries[5].flags & 1, 0u);
}

TEST_F(FieldActorKeysTest, ResetKeepsOnlyTheGolemColourOfTheControlWord) {
    FieldActor& a = place(2, 50, 50);
    // The 2 at bit 16 must survive, while bit 18 just above it and the old mode must go. A mask
    // one bit too wide would keep bit 18 and fail the exact comparison below.
    a.control = (2u << 16) | (1u << 18) | field_control_input;
    field_reset_actor_at(key(2), 2, 3, 10, -1, 20);
    EXPECT_EQ(a.control, (2u << 16) | static_cast<std::uint32_t>(field_control_scripted));
    EXPECT_EQ(a.x, 10 * 256);
    // Here -1 is a height like any other and becomes -256; it does not ask for the old value.
    EXPECT_EQ(a.y, -256);
    EXPECT_EQ(a.z, 20 * 256);
    EXPECT_EQ(a.presence, 0);
    EXPECT_EQ(g_field_object_states[2].group & 0xF, 3);
    EXPECT_EQ(log("restart 2").size(), 1u);
}

TEST_F(FieldActorKeysTest, IdleAndBindingQueries) {
    FieldActor& a = place(4);
    // Idle needs both a script that is not busy and no command; either one alone makes the answer
    // 0.
    EXPECT_EQ(field_is_actor_idle(key(4)), 1);
    a.script_busy = 1;
    EXPECT_EQ(field_is_actor_idle(key(4)), 0);
    a.script_busy = 0;
    a.command = FIELD_ACTOR_COMMAND_STEP;
    EXPECT_EQ(field_is_actor_idle(key(4)), 0);

    // Actor 4 is outside the party, so it uses binding 2, which it may share with others. That is
    // why the owner is compared before the state is reported: the same state 1 reads as loading
    // for owner 4 and as another owner's for 7.
    FieldActorBinding& shared = g_field_actor_bindings[2];
    struct Case {
        std::int32_t state, owner;
        std::uint8_t track_mask, pending;
        std::int32_t want;
    };
    const Case cases[] = {
        {0, 4, 0, 0, FIELD_BINDING_QUERY_NONE},    {1, 7, 0, 0, FIELD_BINDING_QUERY_OTHER_OWNER},
        {1, 4, 0, 0, FIELD_BINDING_QUERY_LOADING}, {2, 4, 1, 0, FIELD_BINDING_QUERY_PLAYING},
        {2, 4, 0, 1, FIELD_BINDING_QUERY_PLAYING}, {2, 4, 0, 0, FIELD_BINDING_QUERY_READY},
    };
    for (const Case& c : cases) {
        shared.state = c.state;
        shared.owner = c.owner;
        // For a loaded binding the answer comes from its slot: a set bit in either track mask
        // means playing, and two empty masks mean ready.
        shared.slot = 70;
        g_field_actor_slots[70].track_mask = c.track_mask;
        g_field_actor_slots[70].pending_track_mask = c.pending;
        EXPECT_EQ(field_get_actor_binding_state(key(4)), c.want) << c.state << " " << c.owner;
    }
}

// The looker sees its own eighth of the circle and the one on each side. Straight left or right is
// already a quarter turn away and counts as not faced.
TEST_F(FieldActorKeysTest, ALookerFacingDownSeesTheEighthsBesideItsView) {
    FieldActor& looker = place(3, 100, 100);
    looker.animation = 4;  // view 4: down, toward larger z
    struct Case {
        int dx, dz;
        std::int32_t want;
    };
    const Case cases[] = {
        {0, 10, 1}, {10, 10, 1}, {-10, 10, 1}, {-10, 0, 0}, {10, 0, 0}, {0, -10, 0},
    };
    for (const Case& c : cases) {
        place(7, 100 + c.dx, 100 + c.dz);
        EXPECT_EQ(field_actor_faces_actor(key(3), key(7)), c.want) << c.dx << "," << c.dz;
    }
    // Mirrored view 1 (8 - 1 = 7) faces up-right: toward larger x and smaller z.
    looker.animation = 0x81;
    // The offset (10, -10) lies exactly along the view. Moving the target to (90, 90) below puts
    // it a quarter turn off, and the answer becomes 0.
    place(7, 110, 90);
    EXPECT_EQ(field_actor_faces_actor(key(3), key(7)), 1);
    place(7, 90, 90);
    EXPECT_EQ(field_actor_faces_actor(key(3), key(7)), 0);
}

// Points the global runtime at a cleared context owned by the test and puts the old pointer back
// afterwards, since it would otherwise refer to a destroyed object. Tests fill records through
// record(), which changes only the id and flags and returns a reference into that context.
class FieldActorRecordsTest : public FieldKeyTest {
protected:
    void SetUp() override {
        FieldKeyTest::SetUp();
        runtime_ = FieldRuntimeContext{};
        previous_ = g_field_runtime;
        g_field_runtime = &runtime_;
    }
    void TearDown() override {
        g_field_runtime = previous_;
        FieldKeyTest::TearDown();
    }
    FieldActorRecord& record(int r, std::uint8_t id, std::uint32_t flags) {
        runtime_.actors[r].id = id;
        runtime_.actors[r].flags = flags;
        return runtime_.actors[r];
    }
    FieldRuntimeContext runtime_{};
    FieldRuntimeContext* previous_ = nullptr;
};

TEST_F(FieldActorRecordsTest, ScriptOnlyRecordsStopTheirScriptAndCanLeaveTheMap) {
    place(8, 40, 40);
    // No active record carries this id yet, so the call answers 0. The log check further down
    // expects a single entry, which shows that this failed call stopped no script.
    EXPECT_EQ(field_set_actor_record_script_only(key(8), 2), 0);
    FieldActorRecord& r = record(5, static_cast<std::uint8_t>(key(8)), FIELD_RECORD_ACTIVE);
    EXPECT_EQ(field_set_actor_record_script_only(key(8), 3), 1);
    EXPECT_TRUE(r.flags & FIELD_RECORD_SCRIPT_ONLY);
    EXPECT_EQ(log("stop script"), (std::vector<std::string>{"stop script 108 3"}));
    // Mode 3 also moves the actor off the map; x is the only coordinate checked.
    EXPECT_EQ(g_field_actors[8].x, field_off_map_x * 256);
    field_clear_actor_record_script_only(key(8));
    EXPECT_FALSE(r.flags & FIELD_RECORD_SCRIPT_ONLY);
    // Clearing the flag stops the script again, this time with mode 0.
    EXPECT_EQ(log("stop script").back(), "stop script 108 0");
}

TEST_F(FieldActorRecordsTest, ItemRecordsCopyTheTemplateOrReportAFullPool) {
    // No free record has been provided yet. The function reports the full pool through the
    // diagnostic globals and sends no event, because there is no record that could receive it.
    field_spawn_item_record(40, 12);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(0x8001));
    EXPECT_EQ(g_game_diagnostic_code, 1);
    EXPECT_EQ(g_game_diagnostic_arg0, 1);
    EXPECT_EQ(g_game_diagnostic_arg1, 1);
    EXPECT_TRUE(log("event").empty());

    // Record 4 serves as the template although it has no flags set, so it need not be active.
    FieldActorRecord& templ = record(4, 0, 0);
    templ.enabled_events = 0x0081;
    for (int s = 0; s < 16; ++s) templ.scripts[s] = static_cast<std::uint16_t>(s * 3);
    FieldActorRecord& fresh = record(9, 40, FIELD_RECORD_ACTIVE);
    world().allocated = &fresh;
    field_spawn_item_record(40, 12);
    EXPECT_EQ(fresh.flags, FIELD_RECORD_ACTIVE | FIELD_RECORD_SPAWNED);
    EXPECT_EQ(fresh.enabled_events, 0x0081);
    // The last of the 16 script entries, 15 * 3 = 45, shows that the whole table was copied.
    EXPECT_EQ(fresh.scripts[15], 45);
    EXPECT_EQ(log("event"), (std::vector<std::string>{"event 40 7 12"}));
    // With 255 in place of an item the record ends with no flags at all, not even the active one.
    field_spawn_item_record(40, 255);
    EXPECT_EQ(fresh.flags, 0u);
}

TEST_F(FieldActorRecordsTest, NearestFacedItemTakesTheClosestFacedRecordAndTheEarlierOnATie) {
    constexpr std::uint32_t item = FIELD_RECORD_ACTIVE | FIELD_RECORD_SPAWNED;
    EXPECT_EQ(field_find_nearest_faced_item(), 255);
    // Records 4 and 5 both belong to actors 10 to the side and 20 ahead, so they tie and the lower
    // record wins. Actor 9 is 40 away. Actor 12 is only 5 away but lacks the spawned flag. The
    // result is the key of the actor; 255 means that nothing was found.
    place(6, 100, 100).animation = 4;  // the looker (key 6 below) faces down
    g_field_object_states[6].key = 6;
    place(9, 100, 140);
    place(10, 110, 120);
    place(11, 90, 120);
    place(12, 100, 105);
    record(3, static_cast<std::uint8_t>(key(9)), item);
    record(4, static_cast<std::uint8_t>(key(10)), item);
    record(5, static_cast<std::uint8_t>(key(11)), item);
    record(6, static_cast<std::uint8_t>(key(12)), FIELD_RECORD_ACTIVE);  // not an item
    EXPECT_EQ(field_find_nearest_faced_item(), key(10));
    g_field_actors[6].animation = 0;  // facing up: nothing there
    EXPECT_EQ(field_find_nearest_faced_item(), 255);
}

}  // namespace
