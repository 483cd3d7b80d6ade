// Lifts, landings and the hit-flash tint on the field's own actor arrays; the dust animation's slot
// start is recorded by the definitions below.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/actors/field_state_bits.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/world/field_contacts.h"

// The builtin animations started, for this file and the action update's tests.
namespace state_test {
// Starts are kept in call order. The list has external linkage so another test file can read it,
// and a test with several cases has to clear it between them or it sees the earlier starts.
std::vector<std::int32_t> g_started;
}  // namespace state_test
using state_test::g_started;

// Slot 4 is handed out whatever is asked for, so a start under test never fails for want of a
// slot.
std::int32_t field_find_free_actor_slot(std::int32_t, std::int32_t) { return 4; }
std::int32_t field_start_builtin_animation(std::int32_t, std::int32_t, std::int32_t animation) {
    g_started.push_back(animation);
    return 1;
}
// Leaves no trace: a start through this call does not show up in g_started.
void field_start_actor_animation(std::int32_t, std::int32_t, const std::int32_t*) {}
namespace {
std::vector<std::int32_t> g_released;
// One switch answers for every slot, since the query below ignores its argument.
bool g_slot_animating = false;
}  // namespace
void field_release_actor_binding(std::int32_t object) { g_released.push_back(object); }
std::int32_t field_is_actor_animation_active(std::int32_t) { return g_slot_animating ? 1 : 0; }

namespace {

class FieldActorState : public ::testing::Test {
protected:
    // Table tests call this by hand before each row, so it has to give a full reset of the arrays
    // they touch. The playing group, the frame counter, the player records and the sequence table
    // are not covered; a test that uses them sets them or puts them back itself.
    void SetUp() override {
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
        // Zeroing leaves presence at 0, which counts as present, so every actor is marked absent
        // again with 255 and a test brings in the one it needs.
        for (FieldActor& a : g_field_actors) a.presence = 255;
        std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
        std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
        g_started.clear();
        g_released.clear();
        g_slot_animating = false;
    }
    // Object 4 lies outside the party's 0 to 2 and uses the shared third binding. The tests rely
    // on both.
    FieldActor& actor = g_field_actors[4];
};

// The first call takes the timer from 0 to 255 and the 256th takes it to 0, which clears the
// command. Each call lifts by 256, and up is negative, hence -65536.
TEST_F(FieldActorState, LiftTimerWrapsFromZero) {
    actor.presence = 0;
    actor.command = 156;
    actor.command_param = 1;
    actor.lift_timer = 0;
    // The cap of 1000 keeps a command that never clears from hanging the run; the count check then
    // fails instead.
    std::int32_t frames = 0;
    while (actor.command != 0 && frames < 1000) field_update_actor_lift(&actor, 1), ++frames;
    EXPECT_EQ(frames, 256) << "0 wraps to 255 and runs down to 0";
    EXPECT_EQ(actor.y, -256 * 256);
}

// The ground ends the descent, not the timer: one step from -1000 reaches 0 and clears the command
// with 29 still on the timer.
TEST_F(FieldActorState, DescentClampsAtTheGround) {
    actor.command = 157;
    actor.command_param = 4;
    actor.lift_timer = 30;
    actor.y = -1000;
    field_update_actor_lift(&actor, 0);
    EXPECT_EQ(actor.y, 0);
    EXPECT_EQ(actor.command, 0);
    EXPECT_EQ(actor.lift_timer, 29);
}

// From -20 the first call snaps y to -10 and starts the dust. Ten more calls return 0 while y
// climbs by 1 to 0, and the next one reports the landing done.
TEST_F(FieldActorState, LandingSnapsThenRisesOneUnitAFrame) {
    actor.animation = 72;
    actor.y = -20;
    EXPECT_EQ(field_update_actor_landing(&actor), 0);
    EXPECT_EQ(actor.y, -10);
    EXPECT_EQ(g_started, std::vector<std::int32_t>{26});
    std::int32_t frames = 0;
    while (field_update_actor_landing(&actor) == 0 && frames < 100) ++frames;
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(actor.y, 0);
    // Dust belongs to the snap alone; the frames after it must not start it again.
    EXPECT_EQ(g_started.size(), 1u);
}

TEST_F(FieldActorState, LandingKindsTable) {
    struct Case {
        std::uint8_t animation;
        std::int32_t y, want, want_y;
        bool dust;
    };
    // Rows 1 and 2 finish on the ground with dust, and 0x80 | 79 shows that the top bit does not
    // hide the kind. Animation 61 falls 3072 in one call, from -4000 to -928, and is not done.
    // Animation 30 reports done at once and leaves y at -500.
    const Case cases[] = {
        {9, 0, 1, 0, true},  {0x80 | 79, 0, 1, 0, true}, {61, -4000, 0, -928, false},
        {30, -500, 1, -500, false},
    };
    for (const Case& c : cases) {
        g_started.clear();
        actor.animation = c.animation;
        actor.y = c.y;
        EXPECT_EQ(field_update_actor_landing(&actor), c.want) << int(c.animation);
        EXPECT_EQ(actor.y, c.want_y) << int(c.animation);
        EXPECT_EQ(!g_started.empty(), c.dust) << int(c.animation);
    }
}

// With the timer at 8 the first update draws the plain 128, the next four draw 100 and the last
// three draw 128 again. The flag is checked before each update, so it has to last until the
// eighth, which brings the timer to 0.
TEST_F(FieldActorState, HitFlashDimsFourFramesThenEndsInvulnerability) {
    actor.presence = 0;
    FieldObjectState& state = g_field_object_states[4];
    state.current_hp = 50;
    state.tint_red = state.tint_green = state.tint_blue = 128;
    state.tint_timer = 8;
    state.movement = field_movement_invulnerable;
    std::vector<std::uint8_t> drawn;
    for (int frame = 0; frame < 8; ++frame) {
        EXPECT_TRUE(state.movement & field_movement_invulnerable) << frame;
        field_update_object_tints();
        drawn.push_back(g_field_object_parts[4].tint_red);
    }
    EXPECT_EQ(drawn, (std::vector<std::uint8_t>{128, 100, 100, 100, 100, 128, 128, 128}));
    EXPECT_FALSE(state.movement & field_movement_invulnerable);
    EXPECT_EQ(state.tint_timer, 0);
}

// Sequence 3 of weapon type 1 in a synthetic table.
struct SequenceCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::int32_t object, weapon, position;
    // A want of 1 means the sequence is over, 0 that it goes on next frame; the other two are the
    // position and timer left behind.
    std::int32_t want, want_position, want_timer;
    std::int32_t want_animation;  ///< -1: unchanged
};

TEST_F(FieldActorState, SequenceSteps) {
    // An animation byte ends the call: {0, 17, 255} stops at position 1. Opcode 244 runs on into
    // the next byte, so {244, 20} reaches 2 in one call. A delay takes its operand and stops
    // before the 30, even when it is 0. A 255 met after an opcode is not consumed: the call
    // returns 0 and leaves the position on it.
    const SequenceCase cases[] = {
        {"end at once", {255}, 0, 1, 0, 1, 0, 0, -1},
        {"animation byte", {0, 17, 255}, 0, 1, 0, 0, 1, 0, 0x80},
        {"delay 0 goes on next frame", {240, 0, 30}, 0, 1, 0, 0, 2, 0, -1},
        {"delay", {240, 9, 30}, 0, 1, 0, 0, 2, 9, -1},
        {"facing then animation", {244, 20}, 0, 1, 0, 0, 2, 0, 20},
        {"wait stays on its byte", {241, 20}, 0, 1, 0, 0, 0, 0, -1},
        {"end after an opcode stands", {244, 255}, 0, 1, 0, 0, 1, 0, 0},
        {"past the table ends", {20}, 0, 11, 0, 1, 0, 0, -1},
        {"outside the party", {20}, 5, 1, 0, 1, 0, 0, -1},
    };
    for (const SequenceCase& c : cases) {
        SetUp();
        std::memset(g_field_actor_sequence_data, 0, sizeof g_field_actor_sequence_data);
        // A weapon takes 768 bytes and a sequence 32, so weapon 1, sequence 3 starts at byte 864.
        // Weapon 11 lies past the table, and copying its bytes would write outside it.
        if (c.weapon < 11)
            std::memcpy(g_field_actor_sequence_data + c.weapon * 768 + 3 * 32, c.bytes.data(), c.bytes.size());
        FieldActor& a = g_field_actors[c.object];
        a.animation = 0x80 | 5;
        a.command = 145;
        FieldObjectState& state = g_field_object_states[c.object];
        state.sequence_position = c.position;
        // Neither 77 nor 0x1234 is an expected result, so every row proves that the call rewrites
        // both fields, also when the sequence ends at once.
        state.command_timer = 77;
        state.action_parameter = 0x1234;
        // The weapon type sits in the high byte of head. Object 5 is no party member, so it must
        // not index the player records.
        if (c.object < 3) g_field_player_records[c.object].head = static_cast<std::uint16_t>(c.weapon << 8);
        EXPECT_EQ(field_execute_actor_sequence(&a, 3), c.want) << c.name;
        EXPECT_EQ(state.sequence_position, c.want_position) << c.name;
        EXPECT_EQ(state.command_timer, c.want_timer) << c.name;
        EXPECT_EQ(state.action_parameter, 0xFFFF) << c.name;
        // A started animation is compared without its top bit; an unchanged one must match in
        // full, top bit included.
        if (c.want_animation >= 0) EXPECT_EQ(a.animation & 0x7F, c.want_animation & 0x7F) << c.name;
        else EXPECT_EQ(a.animation, 0x80 | 5) << c.name;
        // Objects above 2 lose their command, while a party member keeps 145 even when its
        // sequence has ended.
        EXPECT_EQ(a.command, c.object > 2 ? 0 : 145) << c.name;
    }
}

TEST_F(FieldActorState, DashAndChainingTogglesRefreshTheStatusEffectsAtOnce) {
    const struct {
        std::uint8_t op;
        std::uint32_t flag;
    } cases[] = {{242, field_flag_dash}, {243, field_flag_chaining}};
    for (const auto& c : cases) {
        SetUp();
        std::memset(g_field_actor_sequence_data, 0, sizeof g_field_actor_sequence_data);
        // The 20 after the toggle is an animation byte, which ends the call, so a single call runs
        // the toggle once.
        const std::uint8_t bytes[] = {c.op, 20, 255};
        std::memcpy(g_field_actor_sequence_data + 1 * 768 + 3 * 32, bytes, sizeof bytes);
        g_field_player_records[0].head = 1 << 8;
        FieldActor& a = g_field_actors[0];
        a.presence = 0;
        // 7 differs from the part's 128, so a tint that was not refreshed shows up.
        a.tint_red = a.tint_green = a.tint_blue = 7;
        FieldObjectPart& part = g_field_object_parts[0];
        part.tint_red = part.tint_green = part.tint_blue = 128;
        field_execute_actor_sequence(&a, 3);
        EXPECT_EQ(g_field_object_states[0].flags & c.flag, c.flag) << int(c.op);
        // The refresh gives the actor its part's tint in the same frame.
        EXPECT_EQ(a.tint_red, 128) << int(c.op);
        EXPECT_EQ(a.tint_blue, 128) << int(c.op);
    }
}

TEST_F(FieldActorState, DefeatWaitsForItsSlotThenRemovesTheActor) {
    struct Case {
        std::uint8_t idle;
        std::uint8_t reward;
        std::vector<std::int32_t> started;
    };
    // An idle animation of 255 starts nothing. Animation 31 is started only when signal[2] is set,
    // here to 2, whereas 40 needs no reward.
    const Case cases[] = {{40, 0, {40}}, {255, 0, {}}, {31, 0, {}}, {31, 2, {31}}};
    for (const Case& c : cases) {
        SetUp();
        actor.presence = 0;
        actor.command = 144;
        g_field_object_states[4].idle_animation = c.idle;
        g_field_object_states[4].signal[2] = c.reward;
        // While the actor's own slot is active the first call must leave command 144 in place; the
        // second, with the slot free, removes the actor.
        g_field_actor_slots[4].active = 1;
        field_update_defeated(&actor);
        EXPECT_EQ(actor.command, 144);
        g_field_actor_slots[4].active = 0;
        field_update_defeated(&actor);
        EXPECT_EQ(actor.command, 0);
        EXPECT_EQ(actor.presence, 255);
        EXPECT_EQ(g_started, c.started) << int(c.idle);
    }
}

TEST_F(FieldActorState, BindingUpkeepKeepsOrReleases) {
    FieldActorBinding& binding = g_field_actor_bindings[2];  // objects 2 and up share the third
    binding.state = 2;
    binding.owner = 4;
    binding.slot = 30;
    g_field_actor_slots[30].active = 1;
    g_slot_animating = true;
    field_update_sequence_actor_binding(&actor, 1);
    EXPECT_EQ(g_field_actor_slots[30].sequence_active, 1);
    EXPECT_TRUE(g_released.empty());
    g_slot_animating = false;
    // The slot is idle now, so the owner is the one thing that stops the release.
    binding.owner = 5;
    field_update_sequence_actor_binding(&actor, 1);
    EXPECT_TRUE(g_released.empty()) << "another object's binding";
    binding.owner = 4;
    // With 0 the binding is released but its slot stays active; with 1 the slot is switched off
    // too. Both calls release object 4, which gives the two entries at the end.
    field_update_sequence_actor_binding(&actor, 0);
    EXPECT_EQ(g_field_actor_slots[30].active, 1);
    field_update_sequence_actor_binding(&actor, 1);
    EXPECT_EQ(g_field_actor_slots[30].active, 0);
    EXPECT_EQ(g_released, (std::vector<std::int32_t>{4, 4}));
}

TEST_F(FieldActorState, BoundObjectFlickersOnlyDuringABattleGroup) {
    actor.presence = 0;
    FieldObjectState& state = g_field_object_states[4];
    state.current_hp = 50;
    state.tint_red = state.tint_green = state.tint_blue = 128;
    g_field_actor_bindings[2].state = 2;
    g_field_actor_bindings[2].owner = 4;
    // Group 0 runs first, so its check sees a movement word that the battle round has not touched.
    // The part then shows 0, the value from SetUp, although the state's tint is 128.
    for (const std::int32_t group : {0, 1}) {
        g_field_active_group = group;
        // Both rounds see the same frame count, so a different tint comes from the group and not
        // from the flicker's phase.
        g_frame_counter = 4;
        field_update_object_tints();
        EXPECT_EQ((state.movement & field_movement_invulnerable) != 0, group != 0) << group;
        EXPECT_EQ(g_field_object_parts[4].tint_red, group != 0 ? 100 : 0) << group;
    }
    state.contact = field_contact_action_pending;  // its own action: plain tint, hittable
    field_update_object_tints();
    EXPECT_EQ(state.movement & field_movement_invulnerable, 0u);
    EXPECT_EQ(g_field_object_parts[4].tint_red, 128);
    // SetUp does not reset these two, so later tests would inherit the battle group.
    g_field_active_group = 0;
    g_frame_counter = 0;
}

TEST_F(FieldActorState, DefeatedBossIsNotKeptInvulnerable) {
    actor.presence = 0;
    FieldObjectState& state = g_field_object_states[4];
    // The word as a whole is not zero, so a plain test against 0 would take the boss for alive.
    state.current_hp = 0x80000000u;  // the boss bit over a value of 0
    state.movement = field_movement_invulnerable;
    // The same binding and playing group that make a living object invulnerable in the test above;
    // here the flag must go.
    g_field_actor_bindings[2].state = 2;
    g_field_actor_bindings[2].owner = 4;
    g_field_active_group = 1;
    field_update_object_tints();
    EXPECT_EQ(state.movement & field_movement_invulnerable, 0u);
    g_field_active_group = 0;
}

}  // namespace
