// Action buttons, the action command resolver, the run button, the action update and its chain and
// combo, the technique and instrument commands, jumps, timed walks and defeat starts, on the field's
// own actor arrays with the real pads and command history; movement, hits, slots, sound and the
// action start are recorded by the stand-ins below.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/pad_repeat.h"
#include "common/script_shared_globals.h"
#include "main/controller/controller.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_action_maps.h"
#include "overlays/field/actors/field_actor_calls.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_command_history.h"
#include "overlays/field/actors/field_control_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/scene/field_scene_state.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/field/world/field_contacts.h"

namespace state_test {
// This list outlives a single test, so SetUp has to clear it. The grab test reads the numbers of
// the started effects from it.
extern std::vector<std::int32_t> g_started;
}  // namespace state_test

namespace {

struct Fakes {
    std::vector<std::array<std::int32_t, 4>> moves;  ///< x, y, z, mode
    bool refuse_moves = false;
    std::vector<std::string> log;
    std::int32_t tracks = 0;
    std::int32_t next_frames = 3;
    std::int32_t evasion = 0;
    std::int32_t bound_start = 1;
    std::int32_t text_status = -1;
};
Fakes g_fakes;

void note(const std::string& entry) { g_fakes.log.push_back(entry); }
std::string n(long long v) { return std::to_string(v); }

}  // namespace

// The position comes in as a delta and goes out as an absolute position. The delta is logged
// before it is overwritten, so g_fakes.moves holds requested steps, not places reached. A refused
// move hands back the actor's current position and 0.
std::int32_t field_resolve_actor_movement(FieldActor* actor, std::int32_t* position, std::int32_t mode) {
    g_fakes.moves.push_back({position[0], position[1], position[2], mode});
    if (g_fakes.refuse_moves) {
        position[0] = actor->x, position[1] = actor->y, position[2] = actor->z;
        return 0;
    }
    position[0] += actor->x, position[1] += actor->y, position[2] += actor->z;
    return 1;
}
void field_play_sound(int sound, int) { note("sound " + n(sound)); }
// Logs the command as it stands at the moment of the call, so a test can see the value the action
// was prepared with even if the caller changes the command afterwards.
void field_prepare_actor_action(FieldActor* actor) { note("prepare " + n(actor->command)); }
std::int32_t field_get_next_animation_frame_count(FieldActor*) { return g_fakes.next_frames; }
void field_restart_actor_animation_reverse(FieldActor*) { note("reverse"); }
std::int32_t field_roll_object_evasion(std::int32_t, std::int32_t) { return g_fakes.evasion; }
std::int32_t field_resolve_object_hit(std::int32_t source, std::int32_t target, std::int32_t action) {
    note("hit " + n(source) + " " + n(target) + " " + n(action));
    return 0;
}
void field_resolve_collected_hits(std::int32_t object) { note("collected " + n(object)); }
std::int32_t field_object_has_active_actor_tracks(std::int32_t) { return g_fakes.tracks; }
// The logged number comes from pointer subtraction, so the actor must be an element of
// g_field_actors.
void field_stop_actor_animations_for_object(FieldActor* actor, std::int32_t force) {
    note("stop " + n(actor - g_field_actors) + " " + n(force));
}
// The request is logged in decimal, so flags written in hex in a test show up converted in the
// log.
std::int32_t field_start_bound_action_animation(std::int32_t object, std::int32_t count, const std::int32_t*, std::int32_t request) {
    note("bound " + n(object) + " " + n(count) + " " + n(request));
    return g_fakes.bound_start;
}
int field_text_get_status(int) { return g_fakes.text_status; }
void field_probe_actor_interaction(FieldActor* leader) { note("probe " + n(leader - g_field_actors)); }
void field_release_object_link(FieldActor* actor) { note("release link " + n(actor - g_field_actors)); }
void field_finish_party_slot_reload(std::int32_t slot) { note("reload done " + n(slot)); }

namespace {

using state_test::g_started;

// While this bit is set, the resolver answers 0 to a matched action 1 and plays sound 120, yet
// still lets action 2 through.
constexpr std::uint32_t k_flag_refused = 1u << 10;
constexpr std::uint32_t k_flag_dash = 1u << 14;
// Goes together with the actor's variant: when a combo ends, the tests expect this bit and the
// variant to be cleared in step.
constexpr std::uint32_t k_flag_chaining = 1u << 15;

// The pad's raw held bits that give the action-button byte `bits`.
std::uint16_t raw_for_button_byte(std::int32_t bits) {
    // The exchange of the NTSC-U edition undoes itself.
    return static_cast<std::uint16_t>(pad_game_byte(static_cast<std::uint8_t>(bits)) << 8);
}

// Rebuilds the whole field state in SetUp. Table-driven tests call SetUp again for each case, so
// it must not depend on what an earlier case left behind. References into the global actor arrays
// stay valid across such a call, but their contents are wiped.
class FieldActionUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_object_parts, 0, sizeof g_field_object_parts);
        std::memset(g_field_actor_slots, 0, sizeof g_field_actor_slots);
        std::memset(g_field_actor_bindings, 0, sizeof g_field_actor_bindings);
        std::memset(g_field_player_records, 0, sizeof g_field_player_records);
        std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
        std::memset(g_field_resource_actions, 0, sizeof g_field_resource_actions);
        std::memset(g_field_actor_sequence_data, 0, sizeof g_field_actor_sequence_data);
        // Actor i drives object i, which lets tests use one index for both arrays. Presence 255
        // marks an unused actor until player() sets it to 0. An appearance scale of 64 is full
        // size (the drift test halves a step with 32), and 0xFFFF is the action parameter of an
        // object with no action.
        for (int i = 0; i < field_actor_count; ++i) {
            g_field_actors[i].presence = 255;
            g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
            g_field_actors[i].resource_index = static_cast<std::uint8_t>(i < 9 ? i : 0);
            g_field_object_parts[i].appearance = 64u << 16;
            g_field_object_parts[i].scale_y = 64;
            g_field_object_states[i].action_parameter = 0xFFFF;
        }
        g_fakes = Fakes{};
        g_started.clear();
        std::memset(&game, 0, sizeof game);
        // The global points into the fixture object itself, so TearDown has to drop it before the
        // fixture is destroyed.
        g_saved_game_ctx = &game;
        // Chains three tables so that bit j stands for action j: the action's code is 10 + j,
        // button 1 << j belongs to position j, and both characters bind code 10 + j at that
        // position.
        for (std::uint8_t j = 0; j < 8; ++j) {
            g_field_action_binding_codes[j] = static_cast<std::uint8_t>(10 + j);
            g_field_binding_buttons[j] = static_cast<std::uint8_t>(1u << j);
            game.characters[0].button_actions[j] = static_cast<std::uint8_t>(10 + j);
            game.characters[1].button_actions[j] = static_cast<std::uint8_t>(10 + j);
        }
        for (int p = 0; p < 2; ++p) {
            sov_input_ports()[p].published_sample = ControllerSample{};
            // Device type 4 counts as a connected pad. With 255, as one case below sets, held
            // buttons are ignored.
            sov_input_ports()[p].published_sample.device_type = 4;
        }
        std::memset(g_field_command_history, 0, sizeof g_field_command_history);
        field_command_history_reset();
        // Without the default command words in the maps, a matched action would resolve to 0 after
        // the clearing above, and no case could expect a value such as 0x185.
        field_reset_action_command_maps();
        g_field_actions_limited = 0;
        g_field_active_group = 0;
        g_field_action_context = 0;
        sov_native_switch_set_setting(SOV_SWITCH_ALWAYS_RUN, 0);
    }
    void TearDown() override {
        g_saved_game_ctx = nullptr;
        sov_native_switch_set_setting(SOV_SWITCH_ALWAYS_RUN, 0);
    }

    /// Player `player` holds the buttons bound to `actions` (the fixture binds button j to action j).
    void hold(std::int32_t player, std::initializer_list<std::int32_t> actions) {
        std::int32_t bits = 0;
        // Actions 0 and 2 together give 0x05, which is then turned into raw pad bits. The result
        // replaces whatever the pad held before; it does not add to it.
        for (std::int32_t a : actions) bits |= 1 << a;
        sov_input_ports()[player].published_sample.held_buttons = raw_for_button_byte(bits);
    }
    void set_history(std::int32_t player, const std::vector<std::uint8_t>& entries) {
        // The copy is skipped for an empty list because data() of an empty vector may be null,
        // which memcpy does not accept even for zero bytes. The count is still set, to 0.
        if (!entries.empty()) std::memcpy(g_field_command_history[player], entries.data(), entries.size());
        g_field_command_history_count[player] = static_cast<std::int32_t>(entries.size());
    }
    FieldActor& player(std::int32_t i) {
        FieldActor& a = g_field_actors[i];
        a.presence = 0;
        // Overwrites the control word, so a test that wants a scripted actor or extra control bits
        // must set them after calling player().
        a.control = field_control_input;
        return a;
    }

    SavedGameLayout game{};
};

TEST_F(FieldActionUpdate, HeldActionButtons) {
    struct Case {
        const char* name;
        std::int32_t object;
        std::uint32_t mode;
        std::uint8_t device;
        std::int32_t action;
        std::int32_t want;
    };
    // Action 2's code is bound to positions 0 and 2, action 0's to position 1, action 1's to 3.
    const std::uint8_t bindings[8] = {12, 10, 12, 11, 0, 0, 0, 0};
    const Case cases[] = {
        {"two positions", 0, 0, 4, 2, 0x05},  {"one position", 0, 0, 4, 0, 0x02}, {"not held", 0, 0, 4, 1, 0},
        {"follower", 0, 1, 4, 2, 0},         {"outside the party", 3, 0, 4, 2, 0}, {"no device", 0, 0, 255, 2, 0},
        {"no binding code for 8", 0, 0, 4, 8, 0}, {"nor for 11", 0, 0, 4, 11, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        // Has to follow SetUp, which writes the one-to-one bindings back.
        std::memcpy(game.characters[0].button_actions, bindings, 8);
        FieldActor& a = g_field_actors[c.object];
        a.control = c.mode;
        sov_input_ports()[0].published_sample.device_type = c.device;
        // 0x17 holds positions 0, 1, 2 and 4. Action 2 sits at 0 and 2 and gives 0x05, action 0 at
        // position 1 gives 0x02, and action 1 at position 3 is not held, so it gives 0.
        sov_input_ports()[0].published_sample.held_buttons = raw_for_button_byte(0x17);
        EXPECT_EQ(field_get_held_action_buttons(0, c.action, &a), c.want) << c.name;
    }
}

TEST_F(FieldActionUpdate, ResolvesTheMatchedActionThroughThePlayersMap) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> history;  // 112 enters action 1, 96 action 2, 80 action 3, 64 action 4
        bool limited;
        std::uint32_t flags;
        std::int32_t disabled;
        std::int32_t want;
        bool refused_sound;
    };
    // The limit blocks action 4 but lets 2 and 3 through. A disabled switch blocks silently, while
    // a refusal by the object is audible, and then only if some input was matched.
    const Case cases[] = {
        {"action 1 of map 0", {112}, false, 0, -1, 0x185, false},
        {"disabled", {112}, false, 0, 1, 0, false},
        {"limited action 4", {64}, true, 0, -1, 0, false},
        {"limited action 2", {96}, true, 0, -1, 0x285, false},
        {"limited action 3", {80}, true, 0, -1, 0x385, false},
        {"unlimited action 4", {64}, false, 0, -1, 0x485, false},
        {"refused by the object", {112}, false, k_flag_refused, -1, 0, true},
        {"2 passes the refusal", {96}, false, k_flag_refused, -1, 0x285, false},
        {"no input", {}, false, 0, -1, 0, false},
        {"no input, refused silently", {}, false, k_flag_refused, -1, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(0);
        set_history(0, c.history);
        g_field_actions_limited = c.limited ? 1 : 0;
        g_field_object_states[0].flags = c.flags;
        if (c.disabled >= 0) g_field_action_command_maps[0].disabled[c.disabled] = 1;
        // The result is the command word from the player's map, not the action number: entry 112
        // matches action 1, and map 0 turns that into 0x185.
        EXPECT_EQ(field_resolve_action_command(&a, 0), c.want) << c.name;
        EXPECT_EQ(!g_fakes.log.empty() && g_fakes.log[0] == "sound 120", c.refused_sound) << c.name;
    }
    // Only rows 0 and 1 are ever players, so index 2 has to be answered with 0 before any map is
    // read.
    EXPECT_EQ(field_resolve_action_command(&g_field_actors[0], 2), 0) << "no map for a third player";
}

TEST_F(FieldActionUpdate, NoInputEndsTheComboExceptInADoubleJump) {
    // The top bit of the animation number is the mirror flag. Using 0x80 | 61 for the double jump
    // proves that the exception is tested on the number without that bit.
    for (const std::uint8_t animation : {std::uint8_t{31}, std::uint8_t{0x80 | 61}}) {
        FieldActor& a = player(0);
        a.animation = animation;
        a.variant = 3;
        g_field_object_states[0].flags = k_flag_chaining;
        g_field_object_states[0].retry_count = 2;
        set_history(0, {112});
        field_resolve_action_command(&a, 0);
        // The low byte of the action context keeps the number of the action matched last.
        EXPECT_EQ(g_field_action_context & 0xFF, 1);
        EXPECT_EQ(a.variant, 3) << "a match keeps the combo";
        // The first call has used up the match, so this one counts as no input and ends the combo:
        // variant, chaining flag and retry count go to 0 together, or stay together for animation
        // 61.
        field_resolve_action_command(&a, 0);
        const bool kept = (animation & 0x7F) == 61;
        EXPECT_EQ(a.variant, kept ? 3 : 0) << int(animation);
        EXPECT_EQ(g_field_object_states[0].flags, kept ? k_flag_chaining : 0u) << int(animation);
        EXPECT_EQ(g_field_object_states[0].retry_count, kept ? 2 : 0) << int(animation);
    }
}

TEST_F(FieldActionUpdate, RunButton) {
    // The face button that runs is the one that doesn't confirm: Cross on the Japanese disc, Circle
    // elsewhere (raw held bits, console bytes exchanged).
    constexpr std::uint16_t k_cross = 1u << 14, k_circle = 1u << 13;
    constexpr std::uint16_t k_run_face = SOV_JP ? k_cross : k_circle;
    struct Case {
        bool always_run, held, action_set;
        std::uint8_t running, want;
    };
    // With always-run on, the button's meaning is inverted: holding it walks and letting go runs.
    // An action set on the actor's resource entry keeps it walking even with the button held.
    const Case cases[] = {
        {false, true, false, 0, 1},  {false, false, false, 1, 0}, {true, true, false, 1, 0},
        {true, false, false, 0, 1},  {true, true, false, 0, 0},   {false, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(0);
        a.running = c.running;
        // Starts at 1 so that a clear is visible. It must drop to 0 only when running changes, or
        // the animation would be picked again on every frame.
        a.animation_active = 1;
        g_field_resource_entries[0].flags = c.action_set ? 1 : 0;
        sov_native_switch_set_setting(SOV_SWITCH_ALWAYS_RUN, c.always_run ? 1 : 0);
        sov_input_ports()[0].published_sample.held_buttons = c.held ? k_run_face : 0;
        field_update_actor_run_button(&a, 0);
        EXPECT_EQ(a.running, c.want) << c.always_run << c.held << c.action_set;
        EXPECT_EQ(a.animation_active, c.running != c.want ? 0 : 1) << "a change picks the walk or run animation again";
    }
    // SetUp is not repeated here, so this part relies on the last case having left always-run off.
    // It also shows that the second player's actor reads the second pad.
    FieldActor& a = player(1);
    sov_input_ports()[1].published_sample.held_buttons = 1u << 10;
    field_update_actor_run_button(&a, 1);
    EXPECT_EQ(a.running, 1) << "the other run button";
    // The actor is still running from the step above, so this press has to stop it, not merely
    // fail to start it.
    sov_input_ports()[1].published_sample.held_buttons = SOV_JP ? k_circle : k_cross;
    field_update_actor_run_button(&a, 1);
    EXPECT_EQ(a.running, 0) << "the confirm button doesn't run";
}

TEST_F(FieldActionUpdate, MovementPhaseDriftsAlongTheFacing) {
    FieldActor& a = player(4);
    a.control = field_control_scripted;
    // A nonzero state means the animation is still playing, so the update takes its drift branch
    // and does not end the action.
    a.animation_state = 1;
    a.frame_timer = 3;
    a.speed_accumulator = 10;
    g_field_object_parts[4].appearance = 32u << 16;
    g_field_object_states[4].movement = field_movement_overlapping;
    field_update_actor_action(&a, 0);
    a.animation = 0x80;
    a.frame_timer = -2;  // 7 / -2 truncates toward zero
    field_update_actor_action(&a, 0);
    ASSERT_EQ(g_fakes.moves.size(), 2u);
    EXPECT_EQ(g_fakes.moves[0], (std::array<std::int32_t, 4>{-384, 0, 0, 1})) << "3 x 256 at half scale, backwards";
    EXPECT_EQ(g_fakes.moves[1], (std::array<std::int32_t, 4>{-384, 0, 0, 1})) << "-3 mirrored";
    // The first update takes 10 / 3 = 3 off the accumulator and leaves 7. The second takes 7 / -2
    // = -3 off, which brings it back to 10. The remainder is carried over, so no movement is lost
    // to rounding.
    EXPECT_EQ(a.speed_accumulator, 10);
    EXPECT_EQ(g_field_object_states[4].movement & field_movement_overlapping, 0u);
    EXPECT_EQ(a.command, 0);
}

TEST_F(FieldActionUpdate, ActionEnd) {
    struct Case {
        const char* name;
        std::uint8_t animation;
        std::int32_t y;
        bool held, linked;
        std::int32_t tracks;
        std::int16_t want_command;
        std::uint8_t want_animation;
        bool past_the_animation;  ///< the dash and the sequence bits are cleared
    };
    // Three things can keep the command alive after the animation has ended: the actor is above
    // the ground (negative y), the guard button is held, or a linked object still has running
    // tracks. The last two stop the update before its cleanup. Falling comes after it, so the dash
    // and sequence bits are cleared although command 133 stays.
    const Case cases[] = {
        {"landed, the mirror flips", 0x80 | 55, 0, false, false, 0, 0, 0, true},
        {"still falling", 61, -4000, false, false, 0, 133, 61, true},
        {"guard held", 10, 0, true, false, 0, 133, 10, false},
        {"mirrored guard held", 0x80 | 10, 0, true, false, 0, 133, 0x80 | 10, false},
        {"held only for 10 and 49", 0x80 | 11, 0, true, false, 0, 0, 0x80, true},
        {"link waits for tracks", 30, 0, false, true, 1, 133, 30, false},
        {"link released", 30, 0, false, true, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp leaves animation_state at 0, so each case starts with its animation already over.
        FieldActor& a = player(0);
        a.command = 133;
        a.animation = c.animation;
        a.y = c.y;
        FieldObjectState& s = g_field_object_states[0];
        s.action = 2;
        s.flags = k_flag_dash;
        s.movement = field_movement_sequence;
        s.action_parameter = 7;
        // The link points at object 5, whose bit 13 marks it as held. That bit may fall only when
        // the link is let go, which the check at the end of the loop ties to the tracks having
        // stopped.
        s.linked_object_index = 5;
        g_field_object_states[5].flags = 1u << 13;
        if (c.linked) s.contact |= field_contact_linked;
        g_fakes.tracks = c.tracks;
        // The button must belong to the object's current action, 2, since the guard is kept up by
        // that action's own binding.
        if (c.held) hold(0, {2});
        field_update_actor_action(&a, 0);
        EXPECT_EQ(a.command, c.want_command) << c.name;
        // When the action ends, the number is dropped and the mirror bit stays: 0x80 | 11 becomes
        // 0x80. Animation 55 also turns the actor round, so 0x80 | 55 becomes 0.
        EXPECT_EQ(a.animation, c.want_animation) << c.name;
        EXPECT_EQ((s.flags & k_flag_dash) == 0, c.past_the_animation) << c.name;
        EXPECT_EQ((s.movement & field_movement_sequence) == 0, c.past_the_animation) << c.name;
        // The parameter lives as long as the command does: the falling actor keeps 7 even though
        // its dash bit is gone.
        EXPECT_EQ(s.action_parameter, c.want_command == 0 ? 0xFFFF : 7) << c.name;
        if (c.linked) {
            EXPECT_EQ(g_field_object_states[5].flags == 0, c.tracks == 0) << c.name;
        }
    }
}

TEST_F(FieldActionUpdate, PendingActionCombo) {
    struct Case {
        const char* name;
        std::uint8_t action;
        std::uint16_t variant;
        std::int32_t y;
        std::vector<std::uint8_t> history;
        std::int32_t weapon, next_frames;
        std::int32_t want;
        std::uint16_t want_variant;
    };
    // The variant counts the hits already made, from 0. A matching input raises it, but at 4 the
    // fifth hit recovers, and with a bow that happens at 2, the third. A result of 1 means
    // recovery has begun. In the air the same input changes nothing: the variant stays 1 and the
    // result is 0.
    const Case cases[] = {
        {"combo goes on", 2, 0, 0, {96}, 1, 3, 0, 1},
        {"fifth hit recovers", 2, 4, 0, {96}, 1, 3, 1, 0},
        {"last frame recovers", 2, 1, 0, {96}, 1, 0, 1, 0},
        {"a bow stops at three", 2, 2, 0, {96}, 10, 3, 1, 0},
        {"in the air nothing counts", 2, 1, -512, {96}, 1, 3, 0, 1},
        {"other input ends the combo", 2, 3, 0, {128}, 1, 3, 0, 0},
        {"action 3 recovers", 3, 0, 0, {}, 1, 3, 1, 0},
        {"action 3 goes on with 4", 3, 0, 0, {64}, 1, 3, 0, 0},
        {"action 9 goes on with 4", 9, 0, 0, {64}, 1, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(0);
        a.command = 133;
        a.variant = c.variant;
        a.y = c.y;
        g_field_object_states[0].action = c.action;
        g_field_player_records[0].head = static_cast<std::uint16_t>(c.weapon << 8);
        // A count of 0 means that no further animation frame follows, and so forces recovery even
        // in the middle of a combo.
        g_fakes.next_frames = c.next_frames;
        set_history(0, c.history);
        EXPECT_EQ(field_update_pending_action(&a), c.want) << c.name;
        EXPECT_EQ(a.variant, c.want_variant) << c.name;
        // Recovery swaps command 133 for 149 with parameter 20 and plays the animation backwards;
        // a combo that goes on or ends quietly keeps 133.
        EXPECT_EQ(a.command, c.want ? 149 : 133) << c.name;
        if (c.want) {
            EXPECT_EQ(a.command_param, 20) << c.name;
            EXPECT_EQ(g_fakes.log, std::vector<std::string>{"reverse"}) << c.name;
            EXPECT_EQ(g_field_object_states[0].flags & k_flag_chaining, 0u) << c.name;
        }
    }
    // An actor outside player control has no input to match. Its variant simply goes up from 0 to
    // 1, and the chaining flag is cleared without a recovery.
    FieldActor& other = g_field_actors[6];
    other.control = field_control_scripted;
    g_field_object_states[6].flags = k_flag_chaining;
    EXPECT_EQ(field_update_pending_action(&other), 0);
    EXPECT_EQ(other.variant, 1);
    EXPECT_EQ(g_field_object_states[6].flags, 0u);
}

TEST_F(FieldActionUpdate, ChainOfHeldButtons) {
    struct Case {
        const char* name;
        std::uint8_t animation, frame;
        std::initializer_list<std::int32_t> held;
        std::vector<std::string> log;
        std::int16_t want_command;
        std::uint16_t slot_command, slot_animation;  ///< the follow-up slot 11 as written
    };
    // The prepared numbers are command words, slot << 8 | 133: 2181 is slot 8, 2437 slot 9, 2693
    // slot 10 and 2949 slot 11. Slot 11 is the one whose command and animation are written first,
    // from the current animation and the button held. The air follow-up takes command 150 directly
    // and prepares nothing.
    const Case cases[] = {
        {"air follow-up", 0x80 | 59, 3, {3}, {}, 150, 0, 0},
        {"too early for it", 59, 2, {3}, {}, 133, 0, 0},
        {"lunge chains slot 8", 47, 0, {3}, {"prepare 2181"}, 2181, 0, 0},
        {"slot 10", 62, 0, {3}, {"prepare 2693"}, 2693, 0, 0},
        {"57 writes slot 11", 57, 0, {3}, {"prepare 2949"}, 2949, 79, 37},
        {"52 writes slot 11", 52, 0, {3}, {"prepare 2949"}, 2949, 81, 39},
        {"button 2 writes slot 11", 52, 0, {2}, {"prepare 2949"}, 2949, 80, 38},
        {"nothing held", 52, 0, {}, {}, 133, 0, 0},
        {"button 1 chains slot 9", 37, 0, {1}, {"prepare 2437"}, 2437, 0, 0},
        {"button 0, slot 0 commands 8", 49, 0, {0}, {"prepare 2949"}, 2949, 60, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(0);
        a.command = 133;
        a.animation = c.animation;
        a.animation_state = 1;
        a.animation_frame = c.frame;
        // Two ticks of a four-tick frame put the actor halfway between heights 4 and 8, at 6. The
        // follow-up replaces the animation that supplied this height, so it has to move into y, as
        // -1536, or the actor would drop at once.
        a.frame_length = 4;
        a.frame_ticks = 2;
        a.height = 4;
        a.next_height = 8;
        g_field_resource_actions[0][0].command = 8;
        g_field_resource_actions[0][1].command = 60;
        // A nonzero word in both bytes shows that writing the slot replaces all of its flags;
        // leftover bits would turn up in the 0xFF check.
        g_field_resource_actions[0][11].flags = 0x0712;  // instrument, group 3, a filter
        hold(0, c.held);
        field_update_actor_action_chain(&a);
        EXPECT_EQ(g_fakes.log, c.log) << c.name;
        EXPECT_EQ(a.command, c.want_command) << c.name;
        if (c.want_command == 150) {
            // The follow-up animation is 73 and keeps the mirror bit of the one it replaces.
            EXPECT_EQ(a.animation, 0x80 | 73) << c.name;
            EXPECT_EQ(a.y, -6 * 256) << "the height 4 + 2 x (8 - 4) / 4 folded in";
            EXPECT_EQ(a.frame_timer, 1);
            EXPECT_EQ(a.frame_length, 1);
        }
        const FieldActionSlot& slot = g_field_resource_actions[0][11];
        EXPECT_EQ(slot.command, c.slot_command) << c.name;
        if (c.slot_command != 0) {
            EXPECT_EQ(slot.animation, c.slot_animation) << c.name;
            EXPECT_EQ(slot.flags, 0xFF) << "no targets, no group, no instrument";
        }
    }
    // The last case has left a log entry, so the log is emptied first. The follower then gets the
    // same animation and button that chain slot 8 for a player, and nothing may happen.
    g_fakes.log.clear();
    FieldActor& follower = g_field_actors[1];
    follower.control = field_control_follower;
    follower.animation = 47;
    hold(1, {3});
    field_update_actor_action_chain(&follower);
    EXPECT_TRUE(g_fakes.log.empty()) << "players only";
}

TEST_F(FieldActionUpdate, SecondJumpFromTheDoubleJumpSlot) {
    FieldActor& a = player(0);
    a.command = FIELD_ACTOR_COMMAND_RECOVER;
    a.animation = 61;
    a.frame_length = 0;  // no height to fold
    a.y = -300;
    // Entry 112 matches action 1, so the jump needs slot 1 to hold command 61, the double jump.
    g_field_resource_actions[0][1].command = 61;
    set_history(0, {112});
    field_update_actor_action_chain(&a);
    // 389 is 0x185, action 1's command word. The action is prepared with it first, and only then
    // does the command become the second jump; in the other order the preparation would see the
    // wrong command.
    EXPECT_EQ(g_fakes.log, std::vector<std::string>{"prepare 389"});
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_SECOND_JUMP);
    EXPECT_EQ(a.y, -300);
}

TEST_F(FieldActionUpdate, SecondJumpMatchesTheHistoryOnlyForADoubleJumpSlotOnTheJapaneseDisc) {
    FieldActor& a = player(0);
    a.command = FIELD_ACTOR_COMMAND_RECOVER;
    a.animation = 61;
    // Zeroed so that its low byte tells whether the history was matched at all. No slot holds the
    // double jump here, so neither edition may start one.
    g_field_action_context = 0;
    set_history(0, {112});
    field_update_actor_action_chain(&a);
    EXPECT_EQ(g_field_action_context & 0xFF, SOV_JP ? 0 : 1) << "the NTSC-U edition matches before the slot test";
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_RECOVER);

    // Slot 0 alone holds the double jump: action 1's command (389) isn't slot 0's (133).
    SetUp();
    FieldActor& b = player(0);
    b.command = FIELD_ACTOR_COMMAND_RECOVER;
    b.animation = 61;
    g_field_resource_actions[0][0].command = 61;
    set_history(0, {112});
    field_update_actor_action_chain(&b);
    // A slot with the double jump exists this time, so both editions look at the history and
    // record action 1. The jump still fails because the matched command belongs to a different
    // slot.
    EXPECT_EQ(g_field_action_context & 0xFF, 1);
    EXPECT_NE(b.command, FIELD_ACTOR_COMMAND_SECOND_JUMP);
}

TEST_F(FieldActionUpdate, GrabThrowsOrIsAnswered) {
    struct Case {
        std::int32_t weapon, evasion;
        std::string hit;
        std::int32_t effect;
    };
    // An evasion roll of -1 lets the throw succeed, so object 0 hits 5. A roll of 0 turns it
    // round, and object 5 hits 0 with another action. The weapon type picks between two actions
    // and two effects on either side.
    const Case cases[] = {{1, -1, "hit 0 5 12", 100}, {8, -1, "hit 0 5 13", 97}, {1, 0, "hit 5 0 23", 101}, {8, 0, "hit 5 0 24", 99}};
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(0);
        a.command = 133;
        a.animation = 53;
        g_field_player_records[0].head = static_cast<std::uint16_t>(c.weapon << 8);
        // The throw needs the link: its target is read from linked_object_index, not searched for.
        g_field_object_states[0].contact = field_contact_linked;
        g_field_object_states[0].linked_object_index = 5;
        g_field_object_states[5].flags = 1u << 13;
        g_fakes.evasion = c.evasion;
        hold(0, {3});
        field_update_actor_action_chain(&a);
        // The hit has to be resolved before the link is released, and the log holds the two in
        // that order.
        EXPECT_EQ(g_fakes.log, (std::vector<std::string>{c.hit, "release link 0"})) << c.weapon << c.evasion;
        EXPECT_EQ(g_started, std::vector<std::int32_t>{c.effect});
        EXPECT_EQ(a.command, 0);
        EXPECT_EQ(g_field_object_states[5].flags, 0u);
    }
}

// Sequence 2 of weapon type 1.
void write_sequence(std::initializer_list<std::uint8_t> bytes) {
    // Each weapon type takes 768 bytes and each sequence 32, so this one starts at offset 832.
    // More than 32 bytes would run into the next sequence. The bytes are found only if the
    // player's record names weapon type 1.
    std::memcpy(g_field_actor_sequence_data + 1 * 768 + 2 * 32, bytes.begin(), bytes.size());
}

TEST_F(FieldActionUpdate, TechniqueRunsItsSequence) {
    FieldActor& a = player(0);
    a.command = FIELD_ACTOR_COMMAND_TECHNIQUE;
    FieldObjectState& s = g_field_object_states[0];
    s.flags = k_flag_dash | k_flag_chaining;
    g_field_player_records[0].head = 1 << 8;
    // Ties slot 30 to object 0. At the start of the technique its contents move to the player's
    // record, where the duration 77 is checked, and the slot itself is freed.
    g_field_actor_bindings[0] = FieldActorBinding{2, 0, 0, 0, {}, 30};
    g_field_actor_slots[30].active = 1;
    g_field_actor_slots[30].duration = 77;
    // Reads as: animation 20, a delay (240) of 2, animation 21, end (255).
    write_sequence({20, 240, 2, 21, 255});
    ASSERT_EQ(field_execute_actor_sequence(&a, 2), 0);  // the start: animation 20
    std::vector<std::uint8_t> animations;
    // The bound of six frames keeps a sequence that never ends from hanging the test. The expected
    // run takes four: two frames on 20, one that starts 21, and one that reaches the end and
    // clears the command.
    for (int frame = 0; frame < 6 && a.command != 0; ++frame) {
        a.animation_state = 0;  // each frame the animation has just ended
        field_update_technique_command(&a, 2);
        animations.push_back(a.animation);
    }
    EXPECT_EQ(animations, (std::vector<std::uint8_t>{20, 20, 21, 21}));
    EXPECT_EQ(g_field_player_records[0].actor.duration, 77) << "the loaded technique slot was kept";
    EXPECT_EQ(g_field_actor_slots[30].active, 0);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(s.flags, 0u);
    // Hits gathered during the technique are resolved at its end, as the last logged call.
    EXPECT_EQ(g_fakes.log.back(), "collected 0");
    EXPECT_EQ(g_fakes.moves.size(), 3u) << "the waiting frames drift";
}

TEST_F(FieldActionUpdate, TechniqueDelayZeroGoesOnNextFrame) {
    FieldActor& a = player(1);
    a.command = FIELD_ACTOR_COMMAND_TECHNIQUE;
    g_field_player_records[1].head = 1 << 8;
    // Position 2 is the delay byte 240 and position 3 its count, 0. The update steps to position 4
    // but leaves animation 22 for the next call, so even a zero delay costs one frame.
    g_field_object_states[1].sequence_position = 2;
    write_sequence({20, 0, 240, 0, 22});
    field_update_technique_command(&a, 2);
    EXPECT_EQ(g_field_object_states[1].sequence_position, 4);
    a.animation_state = 0;
    field_update_technique_command(&a, 2);
    EXPECT_EQ(a.animation, 22);
}

TEST_F(FieldActionUpdate, TechniqueWaitRepeat) {
    for (const std::uint32_t targets : {2u, 0u}) {
        SetUp();
        FieldActor& a = player(0);
        a.command = FIELD_ACTOR_COMMAND_TECHNIQUE;
        g_field_player_records[0].head = 1 << 8;
        FieldObjectState& s = g_field_object_states[0];
        // Position 3 is the wait (241), 4 the repeat (239) and 5 the end.
        s.sequence_position = 3;
        // The top byte of contact decides the wait. With 2 there the sequence goes on past the
        // repeat; with 0 the technique is cut short, resolving its hits and stopping the object's
        // animations by force.
        s.contact = targets << 24;
        write_sequence({20, 0, 0, 241, 239, 255});
        field_update_technique_command(&a, 2);
        if (targets) {
            EXPECT_EQ(s.sequence_position, 5) << "the wait and the repeat are stepped over";
            EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_TECHNIQUE);
        } else {
            EXPECT_EQ(g_fakes.log, (std::vector<std::string>{"collected 0", "stop 0 1"}));
            EXPECT_EQ(a.command, 0);
        }
    }
}

TEST_F(FieldActionUpdate, TechniqueOfAnActorOutsideThePartyEndsAtOnce) {
    FieldActor& a = g_field_actors[7];
    // The actor is present, so it is its index outside the party that ends the technique, and this
    // happens before any drift.
    a.presence = 0;
    a.command = FIELD_ACTOR_COMMAND_TECHNIQUE;
    write_sequence({20, 255});
    field_update_technique_command(&a, 2);
    EXPECT_EQ(a.command, 0);
    EXPECT_TRUE(g_fakes.moves.empty());
}

TEST_F(FieldActionUpdate, InstrumentEnds) {
    struct Case {
        const char* name;
        std::uint32_t slot;
        std::uint8_t owner, track_mask;
        std::uint16_t playing;
        std::vector<std::string> log;
        bool ends;
    };
    // The instrument lasts as long as its animation, or its effect if it has one. A slot now owned
    // by another object counts as finished even with tracks running, because those tracks are no
    // longer this actor's. Without an effect there are no hits to resolve, so "collected 0" is
    // missing.
    const Case cases[] = {
        {"no effect, playing", 255, 0, 0, 1, {}, false},
        {"no effect", 255, 0, 0, 0, {"history"}, true},
        {"effect still running", 40, 0, 1, 0, {}, false},
        {"effect done", 40, 0, 0, 0, {"collected 0", "history"}, true},
        {"another object's slot", 40, 3, 1, 0, {"collected 0", "history"}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(0);
        a.command = FIELD_ACTOR_COMMAND_INSTRUMENT;
        a.animation_state = c.playing;
        a.control |= field_control_play_once;
        FieldObjectState& s = g_field_object_states[0];
        // Bits 8 to 15 of contact hold the effect slot, with 255 for none.
        s.contact = c.slot << 8;
        s.action_charge = 200;
        s.movement = field_movement_sequence;
        g_field_actor_slots[40].owner_object_index = c.owner;
        g_field_actor_slots[40].track_mask = c.track_mask;
        set_history(0, {16});
        field_update_instrument_command(&a);
        std::vector<std::string> log = g_fakes.log;
        // Clearing the history makes no logged call, so an entry is added here to compare it along
        // with the rest. It is appended last and says nothing about when the clearing took place.
        if (g_field_command_history_count[0] == 0) log.push_back("history");
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(a.command == 0, c.ends) << c.name;
        EXPECT_EQ(s.action_charge == 0, c.ends) << c.name;
        EXPECT_EQ((a.control & field_control_play_once) == 0, c.ends) << c.name;
        EXPECT_EQ((s.movement & field_movement_sequence) == 0, c.ends) << c.name;
    }
}

TEST_F(FieldActionUpdate, JumpMovesUntilItsEffectEnds) {
    FieldActor& a = player(4);
    a.command = FIELD_ACTOR_COMMAND_JUMP;
    a.command_param = 3;
    a.animation_state = 1;
    field_update_actor_jump(&a, 10, -4, 2);
    ASSERT_EQ(g_fakes.moves.size(), 1u);
    // The three step values are multiplied by command_param: 3 x (10, -4, 2) gives (30, -12, 6).
    EXPECT_EQ(g_fakes.moves[0], (std::array<std::int32_t, 4>{30, -12, 6, 0}));
    EXPECT_EQ(a.x, 30);
    a.animation_state = 0;
    // The binding at index 2 belongs to object 4 through its owner field, so the search has to go
    // by owner and not by index.
    g_field_actor_bindings[2] = FieldActorBinding{2, 0, 0, 4, {}, 33};
    g_field_actor_slots[33].active = 1;
    g_field_actor_slots[33].track_mask = 1;
    field_update_actor_jump(&a, 10, -4, 2);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_JUMP);
    // With a different owner the running track no longer holds the jump, which ends without making
    // another move.
    g_field_actor_bindings[2].owner = 5;
    field_update_actor_jump(&a, 10, -4, 2);
    EXPECT_EQ(a.command, 0);
    EXPECT_EQ(g_fakes.moves.size(), 1u);
}

TEST_F(FieldActionUpdate, TimedWalkOffTheMapResetsTheGround) {
    FieldMapBounds* bounds = field_map_bounds();
    bounds->width = 100;
    bounds->depth = 100;
    FieldActor& a = player(4);
    a.command_param = 2;
    // The map edge is at 100 x 256 = 25600. Starting 100 units before it, two steps of 60 reach
    // 25620, just outside.
    a.x = 100 * 256 - 100;
    a.y = -500;
    FieldObjectState& s = g_field_object_states[4];
    s.movement = 0x00120000u | field_movement_sequence;
    // Any non-null pointer will do here; it only has to differ from the unknown marker expected
    // after the walk. The 0x0012 in the upper half of movement is an old ground height, which must
    // go while the sequence bit stays.
    s.collision_node = &s;
    field_update_timed_walk(&a, 60, -8);
    EXPECT_EQ(a.x, 100 * 256 + 20);
    EXPECT_EQ(a.z, -16);
    EXPECT_EQ(a.y, -500) << "y is not changed";
    EXPECT_EQ(s.collision_node, field_collision_node_unknown);
    EXPECT_EQ(s.movement, field_movement_sequence) << "ground height 0";
}

TEST_F(FieldActionUpdate, DefeatStartsTheBoundAnimation) {
    struct Case {
        bool hidden;
        std::int32_t start_ok;
        bool wait;
        std::int32_t want;
        std::int16_t want_command;
    };
    // A hidden actor counts as started, with result 1, but makes no animation call and keeps 146.
    // A failed start also keeps 146 and returns 0, so it can be tried again. Success moves on to
    // 142, or to 148 in the waiting form.
    const Case cases[] = {{true, 1, false, 1, 146}, {false, 0, false, 0, 146}, {false, 1, false, 1, 142}, {false, 1, true, 1, 148}};
    for (const Case& c : cases) {
        SetUp();
        FieldActor& a = player(6);
        a.command = 146;
        // Differs from the actor's default index, 6, to show that the flags are looked up through
        // the resource index. Their value 0x8123 is the 33059 in the expected log.
        a.resource_index = 3;
        g_field_resource_entries[3].bound_animation_flags = 0x8123;
        g_field_object_states[6].contact = c.hidden ? field_contact_animation_hidden : 0;
        g_fakes.bound_start = c.start_ok;
        const std::int32_t got = c.wait ? field_start_defeat_wait_animation(&a) : field_start_defeat_bound_animation(&a);
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(a.command, c.want_command);
        EXPECT_EQ(g_fakes.log, c.hidden ? std::vector<std::string>{} : std::vector<std::string>{"bound 6 0 33059"});
    }
}

TEST_F(FieldActionUpdate, IdleCommandsWaitForTheAnimation) {
    for (const bool reload : {false, true}) {
        SetUp();
        FieldActor& a = player(2);
        a.command = reload ? 154 : 153;
        a.animation = 0x80 | 40;
        // While the animation plays, the first call must leave the command alone. The second,
        // after the state drops to 0, does the work, and the single "reload done 2" shows that the
        // slot was not finished early.
        a.animation_state = 1;
        g_field_object_states[2].movement = field_movement_sequence;
        reload ? field_idle_actor_after_reload(&a) : field_idle_actor_after_animation(&a);
        EXPECT_NE(a.command, 0);
        a.animation_state = 0;
        reload ? field_idle_actor_after_reload(&a) : field_idle_actor_after_animation(&a);
        EXPECT_EQ(a.command, 0);
        // After a reload the animation becomes 2, with the mirror bit kept; the plain form
        // restarts the same animation 40.
        EXPECT_EQ(a.animation, reload ? 0x80 | 2 : 0x80 | 40);
        EXPECT_EQ(a.animation_state, 1) << "restarted";
        EXPECT_EQ(g_field_object_states[2].movement, 0u);
        EXPECT_EQ(g_fakes.log, reload ? std::vector<std::string>{"reload done 2"} : std::vector<std::string>{});
    }
}

TEST_F(FieldActionUpdate, LeaderTalkProbe) {
    struct Case {
        const char* name;
        std::uint32_t input;
        std::int32_t group, text_status;
        bool probes;
        std::int16_t command = 0;
        std::int32_t dialog = 0;
        std::int32_t interaction = 0;
    };
    // The Japanese disc lets the leader talk while it still has a command or a dialog screen is set.
    const Case cases[] = {
        {"talk button", 1u << 5, 0, -1, true},
        {"other talk button", 1u << 9, 0, -1, true},
        {"no button", 1u << 6, 0, -1, false},
        {"battle group", 1u << 5, 1, -1, false},
        {"text showing", 1u << 5, 0, 0, false},
        {"leader has a command", 1u << 5, 0, -1, SOV_JP != 0, 5},
        {"dialog screen", 1u << 9, 0, -1, SOV_JP != 0, 0, 2},
        {"interaction active", 1u << 5, 0, -1, false, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        // SetUp does not touch the buffered input, the dialog mode or the interaction flag, so
        // each case writes all of them, and the lines after the loop put them back to 0 for later
        // tests.
        g_field_buffered_input = c.input;
        g_field_active_group = c.group;
        // Status -1 means that no text is showing; 0 already counts as text and blocks the probe.
        g_fakes.text_status = c.text_status;
        g_field_actors[0].command = c.command;
        g_field_dialog_screen_mode = c.dialog;
        g_field_interaction_active = c.interaction;
        field_poll_leader_interaction();
        EXPECT_EQ(g_fakes.log == std::vector<std::string>{"probe 0"}, c.probes) << c.name;
    }
    g_field_buffered_input = 0;
    g_field_active_group = 0;
    g_field_actors[0].command = 0;
    g_field_dialog_screen_mode = 0;
    g_field_interaction_active = 0;
}

}  // namespace
