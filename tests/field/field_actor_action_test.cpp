// Actions: charging and release, plain and sequence actions, the pad's preparation, combined
// abilities and the target filter, on fixture action rows.
#include "field_control_fixture.h"
#include "overlays/field/actors/field_actor_calls.h"

namespace {

// Bit 10 (1024) of a slot's second value. The preparation cases combine it with filter number 3,
// so 3 | 1024 makes 0x403 and the filter number stays readable in the low bits.
constexpr std::uint16_t k_instrument = 1u << 10;

class FieldActionTest : public FieldControlTest {
protected:
    /// Party member 0 with an action set, its command the action of slot `slot`.
    FieldActor& actor_with_action(int index, int slot, FieldActionSlot action) {
        // Indices 0 to 2 get input control and higher ones scripted control. This decides how a
        // charge ends: by letting go of the button, or by the charge filling up.
        FieldActor& a = place(index, 100, 100, index <= 2 ? field_control_input : field_control_scripted);
        // Flag 1 marks the entry as having an action set. With 0, the preparation test expects the
        // command to be dropped.
        g_field_resource_entries[index].flags = 1;
        g_field_resource_actions[index][slot] = action;
        g_field_object_states[index].action = static_cast<std::uint8_t>(slot);
        a.command = FIELD_ACTOR_COMMAND_ACTION;
        return a;
    }
    static bool logged(const std::string& prefix) { return !log(prefix).empty(); }
};

TEST_F(FieldActionTest, AChargeReleasedBefore65PutsTheActionAwayUndone) {
    FieldActor& a = actor_with_action(0, 0, FieldActionSlot{20, 3, 100, 0});
    FieldObjectState& s = g_field_object_states[0];
    s.action_charge = 40;
    // Held buttons are a bit mask with one bit per action slot, so 1 holds slot 0, the slot this
    // action was put in.
    world().held_action_buttons = 1;
    field_update_actor_command(&a);
    EXPECT_NE(s.contact & field_contact_action_pending, 0u);
    EXPECT_EQ(log("ground effect draw"), std::vector<std::string>{"ground effect draw 0 3"});
    EXPECT_FALSE(logged("builtin")) << "no charge effect below 65";

    world().held_action_buttons = 0;
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 15);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_INSTRUMENT_END);
    EXPECT_EQ(log("release binding"), std::vector<std::string>{"release binding 0"});
    // Clearing animation_state by hand lets the next update take the next step. The put-away runs
    // through animation 15, then 49, and finally command 0, with one update for each step.
    a.animation_state = 0;
    field_update_actor_command(&a);
    EXPECT_EQ(a.animation, 49);
    a.animation_state = 0;
    field_update_actor_command(&a);
    EXPECT_EQ(a.command, 0);
    EXPECT_FALSE(logged("slot start"));
    EXPECT_EQ(a.animation, 49) << "the action's own animation never plays";
}

TEST_F(FieldActionTest, OtherActorsChargeUntilTheirChargeIsFull) {
    for (std::uint16_t charge : {254, 255}) {
        // GoogleTest calls SetUp once per test, so the loop calls it again to begin each charge
        // from a fresh fixture.
        SetUp();
        FieldActor& a = actor_with_action(5, 0, FieldActionSlot{20, 3, 0, 0});
        g_field_object_states[5].action_charge = charge;
        world().held_action_buttons = 1;  // a pad has nothing to do with it
        field_update_actor_command(&a);
        // The boundary is exact: at 254 the actor keeps its action command, and at 255 it moves on
        // without any button being released.
        EXPECT_EQ(a.command, charge == 254 ? FIELD_ACTOR_COMMAND_ACTION : FIELD_ACTOR_COMMAND_INSTRUMENT_END) << charge;
    }
}

TEST_F(FieldActionTest, AFullChargeNamesTheActionOnceThenStrikesItsTargets) {
    FieldActor& a = actor_with_action(0, 0, FieldActionSlot{20, 3, 100, 0x800 | 7});
    FieldObjectState& s = g_field_object_states[0];
    // 65 is the lowest charge that counts as charged, so this release strikes where the one at 40
    // was put away.
    s.action_charge = 65;
    place(4, 110, 100, field_control_scripted);
    place(5, 120, 100, field_control_scripted);
    world().targets = {4, 5};
    world().held_action_buttons = 1;
    field_update_actor_command(&a);
    // The second update with the button still held proves that the effect and the name are
    // one-time, as each log holds a single entry. The -4 in the text entry is 0x7FFFFFFC with the
    // sign bit set, 0xFFFFFFFC, read as a signed number.
    field_update_actor_command(&a);
    EXPECT_NE(s.movement & field_movement_charged, 0u);
    EXPECT_EQ(log("builtin"), std::vector<std::string>{"builtin 0 slot 40 animation 100"});
    // contact packs several values: bits 8 to 15 hold the slot of the running effect, here 40, and
    // the bits from 24 up hold the number of targets.
    EXPECT_EQ((s.contact >> 8) & 0xFF, 40u);
    // Text code: object 0, the action's name entry (0 + 0x7FFFFFFC), flagged as a name.
    EXPECT_EQ(log("text"), std::vector<std::string>{"text 0 -4"});

    world().held_action_buttons = 0;
    // Letting go starts slot 40 on both targets, copies them into the actor's state and marks them
    // as targeted. It also sets the combo timer to 10, which opens the window used for combining
    // two actions.
    field_update_actor_command(&a);
    EXPECT_EQ(log("slot start"), std::vector<std::string>{"slot start 40 targets 2"});
    EXPECT_EQ(s.contact >> 24, 2u);
    EXPECT_EQ(s.targets[0], 4);
    EXPECT_EQ(s.targets[1], 5);
    EXPECT_NE(g_field_object_states[5].contact & field_contact_targeted, 0u);
    EXPECT_EQ(a.animation, 20);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_RECOVER);
    EXPECT_EQ(g_field_player_records[0].combo_timer, 10);
}

TEST_F(FieldActionTest, PlainActionAnimationsSetTheirFollowUps) {
    // Action 51 raises the gauge of object 0 by 32, from 222 to 254 and from 223 to 255, while
    // object 3 stays at 255 and makes no sound. Action 31 with variant 2 turns into animation 33,
    // unless weapon 10 is held.
    struct Case {
        int object;
        std::uint16_t command, variant, weapon, gauge;
        std::uint8_t expect_animation;
        std::uint16_t expect_gauge;
        bool play_once;
        const char* sound;
    } cases[] = {
        {0, 51, 0, 0, 222, 51, 254, false, "sound 9 128"},
        {0, 51, 0, 0, 223, 51, 255, false, "sound 9 128"},
        {3, 51, 0, 0, 255, 51, 255, false, nullptr},
        {0, 8, 0, 0, 0, 8, 0, true, nullptr},
        {3, 31, 2, 0, 0, 33, 0, false, nullptr},
        {0, 31, 2, 10, 0, 31, 0, false, nullptr},  // a bow keeps the plain shot
        {1, 31, 2, 1, 0, 33, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        // Two rows expect exactly one identical sound entry, so the log has to be empty again
        // before each row.
        SetUp();
        g_field_action_sound_ids[51] = 9;
        FieldActor& a = place(c.object, 100, 100);
        a.variant = c.variant;
        // Bit 0x80 is set beforehand to show that it survives the change of animation: 0x80 | 51
        // gives 0xB3.
        a.animation = 0x80;
        // The weapon sits in the high byte of head, so weapon 10 is stored as 0x0A00. Objects
        // above 2 get no player record here.
        if (c.object <= 2) g_field_player_records[c.object].head = static_cast<std::uint16_t>(c.weapon << 8);
        FieldObjectState& s = g_field_object_states[c.object];
        s.technique_gauge = c.gauge;
        const FieldActionSlot slot{c.command, 0, 0, 0x1234};
        field_apply_action_animation(&a, &s, &slot);
        EXPECT_EQ(a.animation, 0x80 | c.expect_animation) << c.command;
        EXPECT_EQ(s.technique_gauge, c.expect_gauge) << c.command;
        EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_RECOVER);
        EXPECT_EQ((a.control & field_control_play_once) != 0, c.play_once) << c.command;
        EXPECT_EQ(s.action_parameter, 0x1234);
        EXPECT_EQ(log("sound"), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{}) << c.command;
    }
}

TEST_F(FieldActionTest, SequenceActionsTakeTheMembersWeaponAndOthersNone) {
    struct Case {
        int object;
        std::uint16_t weapon;
        std::int32_t expect_id;
        std::size_t texts;
    } cases[] = {
        {0, 2, 0x808D + 48, 1},
        {5, 0, 0x808D, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // The top bit of the command marks a sequence and the rest is its number, so 0x8005 starts
        // sequence 5. The full gauge set below is spent by the start and ends at 0.
        FieldActor& a = actor_with_action(c.object, 0, FieldActionSlot{0x8005, 255, 77, 0});
        if (c.object <= 2) g_field_player_records[c.object].head = static_cast<std::uint16_t>(c.weapon << 8);
        FieldObjectState& s = g_field_object_states[c.object];
        s.technique_gauge = 255;
        field_update_actor_command(&a);
        // Weapon 2 moves the id from 0x808D by 48 to 0x80BD. Object 5 is no party member and keeps
        // the base id.
        EXPECT_EQ(s.sequence_id, c.expect_id) << c.object;
        EXPECT_EQ(s.technique_gauge, 0);
        // For a sequence the parameter comes from the slot's third value, 77, whereas a plain
        // action takes it from the fourth.
        EXPECT_EQ(s.action_parameter, 77);
        EXPECT_EQ(s.sequence, 5);
        EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_TECHNIQUE);
        EXPECT_NE(a.control & field_control_play_once, 0u);
        EXPECT_EQ(log("sequence"), std::vector<std::string>{"sequence " + std::to_string(c.object) + " 5"});
        EXPECT_EQ(log("text").size(), c.texts) << c.object;
    }
}

TEST_F(FieldActionTest, PreparingThePadsActionChecksItCanBeDone) {
    // The command packs the slot in its high byte: 0x0385 is slot 3 with 0x85, and 133 is what
    // remains once preparation succeeds. A refusal leaves 0. The rows sit on both sides of each
    // limit: an instrument needs 3 free slots, not 2, and a sequence needs a gauge of 255, not
    // 254. The streamed part drops the top bit, so 0x8000 | 0x123 loads 291.
    struct Case {
        const char* name;
        std::int16_t command;
        FieldActionSlot slot;
        std::int32_t free_slots;
        std::uint16_t gauge;
        bool action_set;
        std::int16_t expect_command;
        const char* expect;  ///< a log entry that must be there, or null
    } cases[] = {
        {"no action set", 0x0385, {20, 3, 0, 0}, 8, 0, false, 0, nullptr},
        {"plain: ground effect of its filter", 0x0385, {20, 3, 0, 0}, 8, 0, true, 133, "ground effect start 0 3"},
        {"plain with an effect", 0x0385, {20, 3, 90, 0}, 8, 0, true, 133, "builtin 0 slot 40 animation 90"},
        {"plain, streamed part", 0x0385, {20, 3, 0, 0x8000 | 0x123}, 8, 0, true, 133, "streamed 0 291"},
        {"instrument short of slots", 0x0385, {20, 3 | k_instrument, 0, 0}, 2, 0, true, 0, nullptr},
        {"instrument", 0x0385, {20, 3 | k_instrument, 0, 0}, 3, 0, true, 133, "restart 0 16"},
        {"sequence without a full gauge", 0x0385, {0x8002, 3, 0, 0}, 8, 254, true, 0, "sound 120 128"},
        {"sequence", 0x0385, {0x8002, 3, 0, 0}, 8, 255, true, 133, "streamed 0 138"},
        {"empty slot", 0x0385, {0, 3, 0, 0}, 8, 0, true, 0, "sound 120 128"},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = place(0, 100, 100);
        g_field_resource_entries[0].flags = c.action_set ? 1 : 0;
        g_field_resource_actions[0][3] = c.slot;
        g_field_object_states[0].technique_gauge = c.gauge;
        world().free_slots = c.free_slots;
        a.command = c.command;
        field_prepare_actor_action(&a);
        EXPECT_EQ(a.command, c.expect_command) << c.name;
        // The slot number is stored even when the action is then refused, so this also holds for
        // rows that end with command 0.
        if (c.action_set) {
            EXPECT_EQ(g_field_object_states[0].action, 3) << c.name;
        }
        if (c.expect) {
            EXPECT_FALSE(log(c.expect).empty()) << c.name;
        }
    }
    // Slot 11 redirects the action number but is itself the slot used.
    FieldActor& a = place(0, 100, 100);
    g_field_resource_entries[0].flags = 1;
    // The action number becomes 6, taken from 0x0106, but the ground effect uses filter 7 from
    // slot 11 itself. Mixing up the two rows would show in one of the checks below.
    g_field_resource_actions[0][11] = FieldActionSlot{0x0106, 7, 0, 0};
    a.command = static_cast<std::int16_t>(0x0B85);
    field_prepare_actor_action(&a);
    EXPECT_EQ(g_field_object_states[0].action, 6);
    // No SetUp ran after the last row, so the newest entry is the one compared.
    EXPECT_EQ(log("ground effect start").back(), "ground effect start 0 7");
}

TEST_F(FieldActionTest, TwoHeldActionsInTheRecoveryWindowCombine) {
    FieldActor& a = place(0, 100, 100);
    a.command = FIELD_ACTOR_COMMAND_RECOVER;
    g_field_player_records[0].combo_timer = 4;
    g_field_resource_actions[0][0].command = 21;
    g_field_resource_actions[0][1].command = 22;
    g_field_action_animation_parameters[52][0] = 60;
    g_field_action_animation_parameters[52][1] = 9;
    // With no button held, the update just counts the window down from 4 to 3 and runs the
    // follow-up.
    world().held_action_buttons = 0;
    field_update_actor_command(&a);
    EXPECT_EQ(g_field_player_records[0].combo_timer, 3);
    EXPECT_EQ(log("follow-up"), std::vector<std::string>{"follow-up 0 1"});

    // The value 3 holds bits 0 and 1, so the commands of slots 0 and 1, 21 and 22, are offered for
    // combining. The fixture answers with ability 52, whose parameter row supplies effect
    // animation 60 and action parameter 9.
    world().held_action_buttons = 3;
    world().combined_ability = 52;
    // Stages one target left from the earlier strike, actor 6. Combining must clear its mark and
    // the target count, and must close the window by setting the timer to 0.
    g_field_object_states[0].contact = 1u << 24;
    g_field_object_states[0].targets[0] = 6;
    g_field_object_states[6].contact = field_contact_targeted;
    field_update_actor_command(&a);
    EXPECT_EQ(log("combine"), std::vector<std::string>{"combine 21 22"});
    EXPECT_EQ(a.animation, 52);
    EXPECT_EQ(g_field_object_states[0].action, 52);
    EXPECT_EQ(g_field_object_states[0].action_parameter, 9);
    EXPECT_EQ(log("builtin"), std::vector<std::string>{"builtin 0 slot 40 animation 60"});
    EXPECT_EQ(g_field_player_records[0].combo_timer, 0);
    EXPECT_EQ(g_field_object_states[6].contact & field_contact_targeted, 0u);
    EXPECT_EQ(g_field_object_states[0].contact >> 24, 0u);
    EXPECT_EQ(log("follow-up").size(), 1u) << "a hit skips the follow-up update";
}

TEST_F(FieldActionTest, TheTargetFilterKeepsOnlyWhatMayStillBeHit) {
    for (int i = 3; i <= 12; ++i) place(i, 100 + i, 100, field_control_scripted);
    g_field_active_group = 2;
    for (int i = 3; i <= 12; ++i) g_field_object_states[i].group = 2;
    // Actors 4 to 11 each get one reason to be refused, while 3 and 12 are left untouched. If a
    // single check stops working, its actor turns up in the result and the count is no longer 2.
    g_field_object_states[4].current_hp = 0;
    g_field_object_states[5].contact = field_contact_targeted;
    g_field_actors[6].command = FIELD_ACTOR_COMMAND_DEFEAT_DELAY;
    g_field_object_states[7].flags = 0x200;
    g_field_object_states[8].group = 1;  // another group, from the fourth entry on
    g_field_object_states[9].movement = field_movement_invulnerable;
    g_field_object_states[10].collision = 0;
    g_field_actor_bindings[2] = FieldActorBinding{2, 0, 0, 11, {0, 0}, 0};  // busy with its own animation
    // The first argument below is the length of this list, 255 plus actors 3 to 12, and not actor
    // 11. The filter works in place: it drops the leading 255 and the refused actors, moves 3 and
    // 12 to the front and returns 2.
    std::int32_t list[] = {255, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(field_filter_action_targets(11, list), 2);
    EXPECT_EQ(list[0], 3);
    EXPECT_EQ(list[1], 12);
}

TEST_F(FieldActionTest, BoundRequestsPlayTheLoadedBindingsLayers) {
    FieldAnimationDef layers[4]{};
    for (int k = 0; k < 4; ++k) {
        // Each layer gets its own duration and interval, so the values copied into a slot tell
        // which layer was chosen: 102 and 12 mean layer 2.
        layers[k].duration = static_cast<std::uint16_t>(100 + k);
        layers[k].track_interval = static_cast<std::uint8_t>(10 + k);
    }
    // Adding 0x4000 to the request picks layer 2 instead of 0. With 0x0400 as well, the bound slot
    // plays layer 0 and two more slots are started for the other layers.
    struct Case {
        const char* name;
        std::int32_t binding_state, request;
        std::int32_t expect_result, expect_index, expect_duration, copies;
    } cases[] = {
        {"still loading", 1, 0x8000, 0, 0, 0, 0},
        {"first animation", 2, 0x8000 | 0x2000, 1, 0, 100, 0},
        {"chosen layer", 2, 0x8000 | 0x4000 | 0x2000, 1, 2, 102, 0},
        {"layered: two extra copies", 2, 0x8000 | 0x4000 | 0x0400 | 0x2000, 1, 0, 100, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        place(0, 100, 100);
        // State 1 is a binding still loading and state 2 a loaded one. The last value, 50, is the
        // slot that the binding owns and that the request must start.
        g_field_actor_bindings[0] = FieldActorBinding{c.binding_state, 0, 0, 0, {0, 0}, 50};
        FieldActorSlot& bound = g_field_actor_slots[50];
        // Cleared for each row so that an index, duration or active flag from the previous row
        // cannot satisfy the checks.
        bound = FieldActorSlot{};
        bound.animations = layers;
        const std::int32_t targets[] = {4};
        EXPECT_EQ(field_start_action_animation(0, 1, targets, c.request), c.expect_result) << c.name;
        if (c.expect_result == 0) {
            EXPECT_TRUE(log("slot start").empty()) << c.name;
            // A refused request starts no slot, so the playback checks below do not apply to it.
            continue;
        }
        EXPECT_EQ(bound.animation_index, c.expect_index) << c.name;
        EXPECT_EQ(bound.duration, c.expect_duration) << c.name;
        EXPECT_EQ(bound.animation, &layers[c.expect_index]) << c.name;
        EXPECT_EQ(bound.track_interval, 10 + c.expect_index) << c.name;
        EXPECT_EQ(bound.active, 1) << c.name;
        EXPECT_EQ((g_field_object_states[0].contact >> 8) & 0xFF, 50u) << c.name;
        // Both copies are logged under slot 40, so the count is 2 there, and the slot keeps what
        // the later copy wrote, layer 2.
        EXPECT_EQ(log("slot start 40").size(), static_cast<std::size_t>(c.copies)) << c.name;
        EXPECT_EQ(log("slot start 50"), std::vector<std::string>{"slot start 50 targets 1"}) << c.name;
        if (c.copies) {
            EXPECT_EQ(g_field_actor_slots[40].animation, &layers[2]) << "the last copy plays layer 2";
            EXPECT_EQ(g_field_actor_slots[40].slot_index, 40);
            EXPECT_EQ(g_field_actor_slots[40].track_interval, 0);
            EXPECT_EQ(bound.sequence_active, 1);
        }
    }
}

}  // namespace
