// Motion scripts: one instruction a frame, stalls, the bounds of the areas scripts are read from,
// walks, actions, streamed loads, attached actors and texture moves.
#include <initializer_list>
#include <vector>

#include "field_key_fixture.h"

namespace {

class FieldMotionScriptTest : public FieldKeyTest {
protected:
    void SetUp() override {
        FieldKeyTest::SetUp();
        // load() points both globals into section_, which dies with the fixture, so the old values
        // have to be put back in TearDown.
        saved_scripts_ = g_field_actor_scripts;
        saved_records_ = g_field_scene_record_table;
    }
    void TearDown() override {
        g_field_actor_scripts = saved_scripts_;
        g_field_scene_record_table = saved_records_;
        FieldKeyTest::TearDown();
    }
    /// Keeps the scripts as an actor-script section: the offset table, then each script; the
    /// record table follows the last byte.
    void load(std::initializer_list<std::vector<std::uint8_t>> scripts) {
        // Each load replaces the section, so actors set up earlier would read the new scripts from
        // then on. Tests step one actor before they load the script of the next.
        section_.assign(2 * scripts.size(), 0);
        std::size_t k = 0;
        for (const std::vector<std::uint8_t>& s : scripts) {
            // The offset is the section's size before the script is appended, low byte first. A
            // single script {0xA3} gives the bytes 02 00 A3.
            section_[2 * k] = static_cast<std::uint8_t>(section_.size());
            section_[2 * k + 1] = static_cast<std::uint8_t>(section_.size() >> 8);
            section_.insert(section_.end(), s.begin(), s.end());
            ++k;
        }
        // Set only after the last insert, since growing the vector can move its storage.
        g_field_actor_scripts = reinterpret_cast<std::uint16_t*>(section_.data());
        // This pointer doubles as the end of the script area: reads that reach it end the script.
        g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(section_.data() + section_.size());
    }
    /// Places actor `i` running script 0 of `bytes`.
    FieldActor& scripted(int i, std::vector<std::uint8_t> bytes) {
        load({std::move(bytes)});
        // Clears whatever an earlier use of the same record left behind, such as running or
        // command, before the actor is placed.
        g_field_actors[i] = FieldActor{};
        g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
        FieldActor& a = place(i, 100, 100);
        a.script_index = 0;
        return a;
    }
    // Steps only the actor's script. Nothing here finishes a started command, so a test that wants
    // the next instruction clears command itself.
    static void frames(FieldActor& a, int n) {
        for (int f = 0; f < n; ++f) field_step_actor_script(&a);
    }
    std::vector<std::uint8_t> section_;
    std::uint16_t* saved_scripts_ = nullptr;
    std::uint32_t* saved_records_ = nullptr;
};

TEST_F(FieldMotionScriptTest, NoScriptOrARunningCommandReadsNothing) {
    // 0xA3 sets script_busy when it is run, so a busy flag still at 0 proves that the byte was not
    // read.
    FieldActor& a = scripted(3, {0xA3});
    a.script_index = field_script_none;
    a.script_offset = 7;
    frames(a, 3);
    EXPECT_EQ(a.script_offset, 7);
    EXPECT_EQ(a.script_busy, 0);
    a.script_index = 0;
    a.script_offset = 0;
    // A command in progress holds the script back even though its index and offset are valid.
    a.command = FIELD_ACTOR_COMMAND_WALK;
    frames(a, 3);
    EXPECT_EQ(a.script_busy, 0);
    EXPECT_TRUE(world().log.empty());
}

TEST_F(FieldMotionScriptTest, EachInstructionTakesAFrameUntilTheEnd) {
    FieldActor& a = scripted(3, {0x00, 0x00, 0xFF});
    // Set by hand to show that the end instruction clears it along with the script index.
    a.script_busy = 1;
    frames(a, 2);
    EXPECT_EQ(a.script_index, 0);
    EXPECT_EQ(a.script_offset, 2);
    frames(a, 1);
    EXPECT_EQ(a.script_index, field_script_none);
    EXPECT_EQ(a.script_busy, 0);
}

TEST_F(FieldMotionScriptTest, AByteWithoutAMeaningStallsInPlace) {
    // 0x86 never advances: the offset stays at 1 however many frames pass, the 0xFF behind it is
    // not reached, and no diagnostic is logged.
    FieldActor& a = scripted(3, {0x00, 0x86, 0xFF});
    frames(a, 5);
    EXPECT_EQ(a.script_offset, 1);
    EXPECT_EQ(a.script_index, 0);
    EXPECT_TRUE(log("undefined").empty());
}

TEST_F(FieldMotionScriptTest, ReadsPastTheKeptSectionEndTheScript) {
    // WALK needs three bytes; the section ends after two.
    FieldActor& a = scripted(3, {0x88, 0x20});
    a.script_busy = 1;
    frames(a, 1);
    EXPECT_EQ(a.script_index, field_script_none);
    EXPECT_EQ(a.script_busy, 0);
    // The operand that was present is not used: the walk does not start with half its operands.
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(log("undefined field_step_actor_script: script read past its area").size(), 1u);
    // An index past the offset table, and a script that runs off its end.
    FieldActor& b = scripted(4, {0x00});
    // The table has one entry, so entry 7 would lie outside it.
    b.script_index = 7;
    frames(b, 1);
    EXPECT_EQ(b.script_index, field_script_none);
    FieldActor& c = scripted(5, {0x00});
    // The first frame runs the only byte, the second finds the end of the section.
    frames(c, 2);
    EXPECT_EQ(c.script_index, field_script_none);
}

TEST_F(FieldMotionScriptTest, PrivateScriptsAreBoundedByTheirPartyPage) {
    std::vector<std::uint8_t> page(field_script_page_bytes, 0x00);
    page[100] = 0xA3;
    page[field_script_page_bytes - 2] = 0x88;  // a WALK whose last operand would lie past the page
    // The script is given as a bare address; its bounds come from the registered page that
    // contains it.
    world().pages[1] = page.data();
    FieldActor& a = place(3);
    static const std::uint8_t unknown[] = {0xA3};
    ASSERT_EQ(field_start_actor_private_script(key(3), page.data() + 100), 0);
    frames(a, 1);
    EXPECT_EQ(a.script_busy, 1);
    // A private script's position is kept as an address, one byte past the instruction just run.
    EXPECT_EQ(field_get_object_script_command(&a), page.data() + 101);
    field_start_actor_private_script(key(3), page.data() + field_script_page_bytes - 2);
    frames(a, 1);
    EXPECT_EQ(a.script_index, field_script_none);
    EXPECT_EQ(a.command, 0);
    // Bytes outside every party page are not read.
    field_start_actor_private_script(key(3), unknown);
    // Had the 0xA3 been read, the flag would remain 1; it is cleared because the script ends.
    a.script_busy = 1;
    frames(a, 1);
    EXPECT_EQ(a.script_index, field_script_none);
    EXPECT_EQ(a.script_busy, 0);
}

TEST_F(FieldMotionScriptTest, CountedCommandsStartTheirAnimation) {
    // An operand of 0 still gives a count of 1 in animation_state.
    FieldActor& a = scripted(3, {0x81, 0x00});
    frames(a, 1);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_STEP);
    EXPECT_EQ(a.animation_state, 1);
    EXPECT_EQ(a.animation_active, 1);
    EXPECT_EQ(a.script_offset, 2);
    EXPECT_EQ(log("restart 3").size(), 1u);
    // Frames pass while the command runs; the next instruction waits.
    frames(a, 3);
    EXPECT_EQ(a.script_offset, 2);
}

TEST_F(FieldMotionScriptTest, WalksChooseTheirAnimationFromTheOctant) {
    FieldActor& a = scripted(3, {0x88, 0x60, 9});
    // Direction 0x60 is octant 3, at 0x20 per octant. With running set, 10 is added to that
    // octant's animation, and the flag survives the walk.
    a.running = 1;
    frames(a, 1);
    EXPECT_EQ(a.animation, g_field_direction_animation_modes[3] + 10);
    EXPECT_EQ(a.direction, 0x60);
    EXPECT_EQ(a.animation_state, 9);
    EXPECT_EQ(a.running, 1);

    // This command sets running itself: the actor starts with it clear. Direction 0xE0 is octant
    // 7.
    FieldActor& b = scripted(4, {0xAD, 0xE0, 2});
    frames(b, 1);
    EXPECT_EQ(b.command, FIELD_ACTOR_COMMAND_RUN);
    EXPECT_EQ(b.running, 1);
    EXPECT_EQ(b.animation, g_field_direction_animation_modes[7] + 10);

    FieldActor& c = scripted(4, {0x88, 0x60, 1});
    // Under this action set the animation comes from the walk table and not from the direction
    // modes.
    set_action_set(4);
    frames(c, 1);
    EXPECT_EQ(c.animation, 0x23);  // the low byte of the walk table's octant 3
}

TEST_F(FieldMotionScriptTest, SequenceStepKeepsTheMirrorAndFacesAway) {
    FieldActor& a = scripted(3, {0x8D, 0x05, 4});
    // Bit 7 of animation is the mirror: 0x82 with operand 0x05 becomes 0x85. The mirror also picks
    // the direction, 0 when set and 0x80 when clear.
    a.animation = 0x82;
    frames(a, 1);
    EXPECT_EQ(a.animation, 0x85);
    EXPECT_EQ(a.direction, 0);
    FieldActor& b = scripted(4, {0x8D, 0x05, 4});
    frames(b, 1);
    EXPECT_EQ(b.animation, 0x05);
    EXPECT_EQ(b.direction, 0x80);
}

TEST_F(FieldMotionScriptTest, TimedAndWaitingCommandsTakeTheirOperands) {
    // The operands are direction, parameter, timer and animation, in that order. The timer goes to
    // the object state, the rest to the actor, and the animation is taken as it is, without
    // merging the old mirror bit.
    FieldActor& a = scripted(3, {0xA7, 0x40, 6, 30, 0x8C});
    frames(a, 1);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_TIMED_WALK);
    EXPECT_EQ(a.direction, 0x40);
    EXPECT_EQ(a.command_param, 6);
    EXPECT_EQ(g_field_object_states[3].command_timer, 30);
    EXPECT_EQ(a.animation, 0x8C);
    EXPECT_EQ(a.animation_state, 240);

    FieldActor& b = scripted(4, {0x9C, 3, 7, 12});
    // Here the old mirror bit is kept: 0x81 with operand 3 gives 0x83.
    b.animation = 0x81;
    frames(b, 1);
    EXPECT_EQ(b.animation, 0x83);
    EXPECT_EQ(b.lift_timer, 12);
    EXPECT_EQ(b.animation_state, 255);

    // The first operand is the animation to play in reverse, the last the length of the wait.
    FieldActor& c = scripted(5, {0xB7, 9, 3, 44});
    frames(c, 1);
    EXPECT_EQ(c.command, FIELD_ACTOR_COMMAND_WAIT);
    EXPECT_EQ(c.command_param, 44);
    EXPECT_EQ(log("reverse 5"), (std::vector<std::string>{"reverse 5 9"}));
}

TEST_F(FieldMotionScriptTest, ActionTwoEndsTheComboAtVariantFive) {
    FieldActor& a = scripted(0, {0x85, 2});
    // At variant 5, action 2 is replaced by a reversed animation and a wait of 20, and the combo
    // state is wiped: variant, retry count and flag bit 15. The operand is still consumed, so the
    // script goes on behind it.
    a.variant = 5;
    a.animation = 0x80;
    g_field_object_states[0].retry_count = 3;
    g_field_object_states[0].flags = 1u << 15;
    frames(a, 1);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_SEQUENCE_WAIT);
    EXPECT_EQ(a.command_param, 20);
    EXPECT_EQ(a.variant, 0);
    EXPECT_EQ(a.animation, 0x80);
    EXPECT_EQ(g_field_object_states[0].retry_count, 0);
    EXPECT_EQ(g_field_object_states[0].flags, 0u);
    EXPECT_EQ(log("reverse 0").size(), 1u);
    EXPECT_EQ(a.script_offset, 2);

    // A combo that goes on keeps its variant and plays animation 31.
    FieldActor& b = scripted(1, {0x85, 2});
    b.variant = 2;
    g_field_resource_actions[1][2] = FieldActionSlot{0, 4, 77, 0};
    frames(b, 1);
    EXPECT_EQ(b.variant, 2);
    EXPECT_EQ(b.animation, 31);
    EXPECT_EQ(b.command, 0x85);
}

TEST_F(FieldMotionScriptTest, LimitedActionsAreDroppedAndStreamedLoadsEndTheScript) {
    // While actions are limited, the action number is still recorded and the operand skipped, but
    // no command or effect starts, so the script can go on at once with the next instruction.
    g_field_actions_limited = 1;
    FieldActor& a = scripted(4, {0x85, 5, 0x00});
    g_field_resource_actions[4][5] = FieldActionSlot{0, 0, 77, 0};
    frames(a, 1);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(a.script_offset, 2);
    EXPECT_EQ(g_field_object_states[4].action, 5);
    EXPECT_TRUE(log("builtin").empty());
    frames(a, 1);
    EXPECT_EQ(a.script_offset, 3);

    // Unlike an action, a streamed load is not skipped: it ends the whole script, and nothing is
    // streamed.
    FieldActor& b = scripted(5, {0xA9, 0x10, 0x01, 6, 0x00});
    frames(b, 1);
    EXPECT_EQ(b.script_index, field_script_none);
    EXPECT_TRUE(log("streamed").empty());
}

TEST_F(FieldMotionScriptTest, ActionsStartTheirEffectAndGroundFigure) {
    // 0x83 is the one-byte form of action 0, and 0x84 below of action 1; the command that results
    // is the same 0x85 as for the form with an operand.
    FieldActor& a = scripted(4, {0x83});
    // The third value is the animation of the effect, and the low byte of the second the ground
    // figure, here 5.
    g_field_resource_actions[4][0] = FieldActionSlot{12, 0x0205, 77, 0};
    frames(a, 1);
    EXPECT_EQ(a.command, 0x85);
    EXPECT_EQ(log("builtin"), (std::vector<std::string>{"builtin 4 slot 40 animation 77"}));
    // hit_reaction receives the action number, 0 here and 3 in the weapon case below.
    EXPECT_EQ(g_field_actor_slots[40].hit_reaction, 0);
    EXPECT_EQ(log("ground effect"), (std::vector<std::string>{"ground effect 4 5"}));

    // An instrument waits for three free slots, then marks the action pending.
    FieldActor& b = scripted(4, {0x84});
    g_field_resource_actions[4][1] = FieldActionSlot{0, 0x0400, 9, 0};
    world().free_slot_count = 2;
    frames(b, 1);
    EXPECT_EQ(b.command, 0);
    // The first action has logged a builtin line, so the log has to be cleared for the empty check
    // at the end of this step.
    key_fakes::reset();
    world().free_slot_count = 3;
    // Rewinds to the same instruction: an action dropped for lack of slots has already been passed
    // by the script.
    b.script_offset = 0;
    g_field_object_states[4].hud = 1;
    frames(b, 1);
    EXPECT_TRUE(g_field_object_states[4].contact & field_contact_action_pending);
    EXPECT_EQ(g_field_object_states[4].hud, 0u);
    // The slot's animation value goes here, because the instrument starts no effect of its own at
    // this point.
    EXPECT_EQ(g_field_object_states[4].action_parameter, 9);
    EXPECT_TRUE(log("builtin").empty());

    // A weapon-set sequence action streams the member's weapon form with a full gauge only.
    FieldActor& c = scripted(1, {0x85, 3});
    g_field_resource_actions[1][3] = FieldActionSlot{0x8002, 0, 0, 0};
    // The weapon form is held in the high byte of head.
    g_field_player_records[1].head = 2 << 8;
    // The gauge is still empty, so the action is dropped and the script has to be rewound before
    // the second try.
    frames(c, 1);
    EXPECT_EQ(c.command, 0);
    c.script_offset = 0;
    g_field_object_states[1].technique_gauge = 255;
    // Party member 1 uses binding 1, and the slot named there receives the action number.
    g_field_actor_bindings[1].slot = 61;
    frames(c, 1);
    EXPECT_EQ(log("streamed"), (std::vector<std::string>{"streamed 1 186"}));
    EXPECT_EQ(g_field_actor_slots[61].hit_reaction, 3);
    EXPECT_EQ(c.command, 0x85);

    // An action slot number past the row drops the action.
    FieldActor& d = scripted(4, {0x85, 60});
    frames(d, 1);
    EXPECT_EQ(d.command, 0);
    EXPECT_EQ(log("undefined field_step_actor_script: action outside the action row").size(), 1u);
}

TEST_F(FieldMotionScriptTest, BindingOpsStallWhileTheBindingIsBusy) {
    // The operand is a 16-bit number, low byte first: 0x1234 is 4660. Actor 4 works with binding
    // 2.
    FieldActor& a = scripted(4, {0x9E, 0x34, 0x12});
    g_field_actor_bindings[2].state = 1;
    frames(a, 3);
    // A stalled instruction consumes nothing, so it runs whole, operand included, once the binding
    // is free.
    EXPECT_EQ(a.script_offset, 0);
    g_field_actor_bindings[2].state = 0;
    frames(a, 1);
    EXPECT_EQ(a.script_offset, 3);
    EXPECT_EQ(log("streamed"), (std::vector<std::string>{"streamed 4 4660"}));
    EXPECT_TRUE(g_field_object_states[4].movement & field_movement_invulnerable);

    FieldActor& b = scripted(4, {0xBC, 0x00});
    // State 1, owner 4, slot 66. State 1 is loading and stalls the instruction; state 2 below is
    // ready and lets it start the slot.
    g_field_actor_bindings[2] = FieldActorBinding{1, 0, 0, 4, {}, 66};
    frames(b, 2);
    EXPECT_EQ(b.script_offset, 0);
    g_field_actor_bindings[2].state = 2;
    frames(b, 1);
    EXPECT_EQ(b.command, FIELD_ACTOR_COMMAND_WAIT_BOUND_ACTOR);
    // The instruction is a single byte; the 0x00 behind it waits for the command to end.
    EXPECT_EQ(b.script_offset, 1);
    EXPECT_EQ(log("slot start"), (std::vector<std::string>{"slot start 66 targets 0"}));
    EXPECT_EQ(g_field_actor_slots[66].sequence_active, 1);

    FieldActor& c = scripted(4, {0xA1, 0x01, 0x00});
    frames(c, 1);
    EXPECT_EQ(g_field_binding_restart_pending[2], 1);
}

TEST_F(FieldMotionScriptTest, PlayBoundActionAsksForOneColumnPerExtraPart) {
    FieldAnimationDef definition{};
    std::uint16_t masks[3] = {1, 0, 5};
    FieldActorSlot& slot = g_field_actor_slots[66];
    slot.animations = &definition;
    slot.part_masks = masks;
    // Three copies of a two-byte instruction, one for each case below, so the offset reaches 6
    // only if every copy is consumed.
    FieldActor& a = scripted(4, {0x9F, 0, 0x9F, 0, 0x9F, 0});
    g_field_actor_bindings[2] = FieldActorBinding{1, 0, 0, 4, {}, 66};
    frames(a, 2);
    EXPECT_EQ(a.script_offset, 0);  // loading: stalls
    g_field_actor_bindings[2].state = 2;
    frames(a, 1);
    EXPECT_EQ(log("bound action"), (std::vector<std::string>{"bound action 4 0 0"}));
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_WAIT_BOUND_ACTOR);
    // Finishes the wait by hand; otherwise the next copy would not be read.
    a.command = 0;
    // The part masks count only with this bit set. Without it the same masks gave 0 as the last
    // argument.
    definition.flags = 1u << 11;
    frames(a, 1);
    EXPECT_EQ(log("bound action").back(), "bound action 4 0 21504");  // (2 - 1) x 4096 | 0x4400
    // Another object's binding: nothing starts, the position still moves on.
    a.command = 0;
    // The binding is ready but belongs to object 7, so actor 4 may not play it.
    g_field_actor_bindings[2].owner = 7;
    frames(a, 1);
    EXPECT_EQ(log("bound action").size(), 2u);
    EXPECT_EQ(a.script_offset, 6);
}

TEST_F(FieldMotionScriptTest, ActionEndIsForTheFirstTwoPartyMembersOnly) {
    FieldActor& a = scripted(1, {0xA4, 0x12});
    // The mirror bit is kept again: 0x80 with operand 0x12 gives 0x92.
    a.animation = 0x80;
    frames(a, 1);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_ACTION_END);
    EXPECT_EQ(a.animation, 0x92);
    // Party member 2 starts no command, yet its operand is consumed so that the script stays in
    // step.
    FieldActor& b = scripted(2, {0xA4, 0x12});
    frames(b, 1);
    EXPECT_EQ(b.command, 0);
    EXPECT_EQ(b.script_offset, 2);
}

TEST_F(FieldMotionScriptTest, WalkPathFromOffTheMapGoesStraightToTheTarget) {
    FieldActor& a = scripted(3, {0xB0});
    // A negative x lies off the map, so no search is made and the path is the target alone.
    a.x = -5 * 256;
    FieldObjectState& s = g_field_object_states[3];
    s.target_x = 40 * 256;
    s.target_z = 60 * 256;
    // The search result handed to the second actor, which stands on the map. Its two points show
    // in path_length, while the first actor's path stays at length 1.
    world().path = {FieldPathPoint{1, 1}, FieldPathPoint{2, 2}};
    frames(a, 1);
    EXPECT_EQ(s.path_length, 1);
    EXPECT_EQ(s.path[0][0], 40 * 256);
    EXPECT_EQ(s.path[0][1], 60 * 256);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_WALK_PATH);
    EXPECT_EQ(a.animation_state, 255);
    EXPECT_TRUE(log("find path").empty());
    FieldActor& b = scripted(4, {0xB1});
    g_field_object_states[4].target_x = 40 * 256;
    frames(b, 1);
    EXPECT_EQ(g_field_object_states[4].path_length, 2);
}

TEST_F(FieldMotionScriptTest, AttachedActorsTakeTheHighestFreeRecord) {
    // Every record from 3 up is taken, so the instruction is passed without spawning anything.
    for (int i = 3; i < field_actor_count; ++i) place(i);
    FieldActor& a = scripted(0, {0xB9, 0x21});
    frames(a, 1);
    EXPECT_EQ(a.script_offset, 2);
    EXPECT_TRUE(log("builtin").empty());

    g_field_actors[11].presence = field_actor_free;
    g_field_actors[12].presence = field_actor_free;
    // Runs the same instruction again, now with records 11 and 12 free; the higher one is chosen.
    a.script_offset = 0;
    frames(a, 1);
    const FieldActor& spawned = g_field_actors[12];
    EXPECT_EQ(spawned.presence, 254);
    EXPECT_EQ(spawned.command, FIELD_ACTOR_COMMAND_ATTACHED);
    // The new actor keeps the number of the actor it is attached to, 0 here, and starts at that
    // actor's position.
    EXPECT_EQ(spawned.command_param, 0);
    EXPECT_EQ(spawned.animation, 0x21);
    EXPECT_EQ(spawned.x, a.x);
    EXPECT_EQ(g_field_object_states[12].key, 12);
    EXPECT_EQ(log("builtin"), (std::vector<std::string>{"builtin 12 slot 40 animation 176"}));
    // Without a free slot the record is given back.
    world().free_slot = -1;
    a.script_offset = 0;
    frames(a, 1);
    EXPECT_EQ(g_field_actors[11].presence, field_actor_free);
}

TEST_F(FieldMotionScriptTest, TextureMovesAndObjectSounds) {
    // Source x -8 (0xFFF8), source y 16, width 64, height 32, target x 64 (0x0040), target y 8.
    // Horizontal values are divided by 4 and added to the slot's origin. Slot 3 starts at 640,0,
    // giving source 640 - 2 = 638, width 16 and target 640 + 16 = 656.
    FieldActor& a = scripted(4, {0x97, 0xF8, 0xFF, 16, 64, 32, 0x40, 0x00, 8});
    a.texture_slot = 3;
    frames(a, 1);
    EXPECT_EQ(log("copy"), (std::vector<std::string>{"copy 638,16 16x32 to 656,8"}));
    // Slot 10 starts at 896,256, so both coordinates move: the source becomes 894,272 and the
    // target 912,264.
    a.texture_slot = 10;
    a.script_offset = 0;
    frames(a, 1);
    EXPECT_EQ(log("copy").back(), "copy 894,272 16x32 to 912,264");

    FieldActor& b = scripted(4, {0xAB, 7, 0xAB, 8});
    // One frame runs only the first of the two instructions, so sound 8 is not played for actor 4.
    frames(b, 1);
    EXPECT_EQ(log("set sfx"), (std::vector<std::string>{"set sfx 7 128 1 4"}));
    FieldActor& c = scripted(2, {0xAB, 8});
    frames(c, 1);
    EXPECT_EQ(log("weapon sfx"), (std::vector<std::string>{"weapon sfx 8 128 2"}));
}

}  // namespace
