// Hit reactions, knock-downs, defeats, chain hits and the depth test on the field's own actor
// arrays; the sprite restarts, slot starts and command-history clears are recorded below.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_actor_resource_fixture.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_operations.h"
#include "overlays/field/actors/field_actor_slots.h"
#include "overlays/field/actors/field_key_calls.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/script/field_script_calls.h"

namespace {
// Calls are logged in the order they happen, so comparing the whole list checks their sequence as
// well as their number.
std::vector<std::string> g_calls;
}  // namespace

// The index comes from pointer subtraction, so the actor has to be an element of g_field_actors.
void* field_restart_actor_animation(FieldActor* actor) {
    g_calls.push_back("restart " + std::to_string(actor - g_field_actors));
    return nullptr;
}
void field_restart_actor_animation_reverse(FieldActor* actor) {
    g_calls.push_back("reverse " + std::to_string(actor - g_field_actors));
}
void field_start_actor_animation(std::int32_t slot, std::int32_t, const std::int32_t*) {
    g_calls.push_back("slot " + std::to_string(slot));
}
void field_command_history_clear(std::int32_t object) { g_calls.push_back("history " + std::to_string(object)); }

namespace {

// Keys are offset from the object indices, so passing an index where a key is expected does not
// find the same object by accident.
constexpr std::int32_t key(int object) { return 100 + object; }

class FieldHitReactions : public resource_fixture::HeapTest {
protected:
    // Some tests call this again between cases to start from a clean state, so it has to work when
    // repeated.
    void SetUp() override {
        HeapTest::SetUp();
        std::memset(g_field_actors, 0, sizeof g_field_actors);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        std::memset(g_field_player_records, 0, sizeof g_field_player_records);
        std::memset(g_field_resource_entries, 0, sizeof g_field_resource_entries);
        // After the zero fill each actor would refer to object 0 and each object would have no HP.
        // The loop pairs actor i with object i and gives every object a key and 30 HP.
        for (int i = 0; i < field_actor_count; ++i) {
            g_field_actors[i].object_index = static_cast<std::uint8_t>(i);
            g_field_object_states[i].key = key(i);
            g_field_object_states[i].current_hp = 30;
        }
        g_field_builtin_animations = nullptr;
        g_field_boss_hud_shake_frame = 0;
        g_field_duel_mode = 0;
        g_field_active_group = 2;
        g_calls.clear();
    }
    static FieldActor& actor(int i) { return g_field_actors[i]; }
    static FieldObjectState& state(int i) { return g_field_object_states[i]; }
};

TEST_F(FieldHitReactions, IgnoredHitsChangeNothingButTheHudShake) {
    struct Case {
        const char* what;
        int object;
        // A plain function pointer is enough because the lambdas capture nothing; they change only
        // their arguments and globals.
        void (*arrange)(FieldActor&, FieldObjectState&);
    } cases[] = {
        {"party member at defeat end", 1, [](FieldActor& a, FieldObjectState&) { a.command = FIELD_ACTOR_COMMAND_DEFEAT_END; }},
        {"boss already defeated", 6,
         [](FieldActor& a, FieldObjectState& s) {
             a.command = FIELD_ACTOR_COMMAND_DEFEATED;
             // This is the only case that sets bit 31 of hp_display, and the only one that expects
             // the HUD shake frame to become 5.
             s.hp_display = 1u << 31;
         }},
        {"knocked down instead of defeated", 4, [](FieldActor&, FieldObjectState& s) { s.flags = 1u << 9; }},
        {"busy with its own bound animation", 1,
         [](FieldActor&, FieldObjectState&) { g_field_actor_bindings[1] = FieldActorBinding{2, 0, 0, 1, {}, 20}; }},
        {"in the defensive lunge", 4, [](FieldActor& a, FieldObjectState&) { a.animation = 0x80 | 68; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange(actor(c.object), state(c.object));
        actor(c.object).y = -300;
        // The copies are taken after the case is arranged and y is set, so the comparison covers
        // only what the hit itself changes.
        const FieldActor before = actor(c.object);
        const FieldObjectState state_before = state(c.object);
        field_start_actor_hit_reaction(&actor(c.object), 0);
        EXPECT_EQ(std::memcmp(&actor(c.object), &before, sizeof before), 0) << c.what;
        EXPECT_EQ(std::memcmp(&state(c.object), &state_before, sizeof state_before), 0) << c.what;
        // Objects 0 to 2 have player records, where even an ignored hit sets hit_state to 5. For
        // the others the shake frame is checked instead, and it stays 0 for object 4.
        if (c.object <= 2) EXPECT_EQ(g_field_player_records[c.object].hit_state, 5) << c.what;
        else EXPECT_EQ(g_field_boss_hud_shake_frame, c.object == 6 ? 5 : 0) << c.what;
        EXPECT_TRUE(g_calls.empty()) << c.what;
    }
}

TEST_F(FieldHitReactions, AHitStartsTheReactionAndStopsTheObjectsSlots) {
    FieldActor& a = actor(1);
    // Bit 7 of the animation is the mirror flag and the low bits are the number, so 0x80 | 5 turns
    // into 0x80 | 11 with the flag kept.
    a.animation = 0x80 | 5;
    a.height = 2;
    a.y = -512;
    a.variant = 3;
    state(1).flags = 0xC000;
    state(1).retry_count = 4;
    // Bit 6 is the pending action and bit 1 says that linked_object_index is in use. The held
    // object, 7, carries bit 13 in its own flags, so letting go has to update both objects.
    state(1).contact = (1u << 6) | (1u << 1);
    state(1).linked_object_index = 7;
    state(7).flags = 1u << 13;
    g_field_actor_slots[12].active = 1;
    // The slot is tied to the object by its owner index, not by its position in the array.
    g_field_actor_slots[12].owner_object_index = 1;
    field_start_actor_hit_reaction(&a, 1);
    EXPECT_EQ(a.command, FIELD_ACTOR_COMMAND_HIT);
    EXPECT_EQ(a.animation, 0x80 | 11) << "a guarded hit, mirror kept";
    EXPECT_EQ(a.y, -512) << "the height folded out and back in";
    EXPECT_EQ(a.animation_state, 1);
    EXPECT_EQ(state(1).flags, 0u);
    EXPECT_EQ(state(1).contact, 0u) << "action_pending and the link cleared";
    EXPECT_EQ(state(7).flags, 0u) << "the held object is let go";
    EXPECT_EQ(state(1).retry_count, 0);
    EXPECT_EQ(a.variant, 0);
    EXPECT_EQ(g_field_actor_slots[12].active, 0);
    // The animation restart has to come before the command history is cleared, and neither may
    // happen twice.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"restart 1", "history 1"}));

    SetUp();
    actor(5).animation = 3;
    field_start_actor_hit_reaction(&actor(5), 0);
    // An unguarded hit may pick either of two animations, so both are accepted. The braces convert
    // the byte to int, which would otherwise print as a character.
    EXPECT_TRUE(actor(5).animation == 20 || actor(5).animation == 21) << int{actor(5).animation};

    SetUp();
    state(5).flags = 1u << 2;  // a status under which a hit only stands the actor up
    state(5).retry_count = 4;
    actor(5).animation = 0x80 | 9;
    field_start_actor_hit_reaction(&actor(5), 0);
    EXPECT_EQ(actor(5).command, FIELD_ACTOR_COMMAND_HIT);
    // Number 9 drops to 0 while the mirror flag stays. The retry count also stays at 4, whereas
    // the full reaction above sets it to 0.
    EXPECT_EQ(actor(5).animation, 0x80);
    EXPECT_EQ(state(5).retry_count, 4);
}

TEST_F(FieldHitReactions, AKnockedDownGrabHolderFreesWhatItHeldAndIsFreed) {
    // The links form a chain: 8 holds 4, and 4 holds 6. Knocking down 4 has to break both, the one
    // it owns and the one that owns it.
    state(4).contact = 1u << 1;
    state(4).linked_object_index = 6;
    state(4).flags = 1u << 13;  // itself held by 8
    // The extra bit 0 shows that release clears only bit 13 and leaves the other flags of the held
    // object alone.
    state(6).flags = (1u << 13) | 1;
    state(8).contact = 1u << 1;
    state(8).linked_object_index = 4;
    actor(4).script_index = 3;
    // The body slot of an object sits at 64 plus its index, here 68. No owner is set, so it has to
    // be found by that position.
    g_field_actor_slots[64 + 4].active = 1;
    g_field_actor_slots[64 + 4].status = 33u << 16;  // runs on unless forced
    field_knock_down_actor(&actor(4), 0);
    EXPECT_EQ(state(6).flags, 1u);
    EXPECT_EQ(state(4).contact & 2u, 0u);
    EXPECT_EQ(state(8).contact & 2u, 0u);
    EXPECT_EQ(state(4).flags, 0u);
    EXPECT_EQ(actor(4).command, FIELD_ACTOR_COMMAND_KNOCKED_DOWN);
    EXPECT_EQ(actor(4).animation, 29);
    // 255 is the index for no script, as 0 would be a valid one.
    EXPECT_EQ(actor(4).script_index, 255);
    EXPECT_NE(actor(4).control & field_control_play_once, 0u);
    EXPECT_EQ(g_field_actor_slots[68].active, 0) << "the body slot is stopped by force";
}

TEST_F(FieldHitReactions, DefeatDelayThenCollapse) {
    g_field_player_records[2].revive_delay = 40;
    // 0x0204 is bits 9 and 2. Only bit 2 is cleared; bit 9 has to survive, because the collapse
    // reads it to choose a knock-down over a defeat.
    state(2).flags = 0x0204;
    field_start_actor_defeat(&actor(2), 17);
    EXPECT_EQ(g_field_player_records[2].revive_delay, 0);
    EXPECT_EQ(state(2).flags, 0x200u);
    EXPECT_NE(state(2).contact & (1u << 5), 0u);
    // The second argument is kept as the idle animation, while the delay itself is the 10 in
    // command_param.
    EXPECT_EQ(state(2).idle_animation, 17);
    EXPECT_EQ(actor(2).command, FIELD_ACTOR_COMMAND_DEFEAT_DELAY);
    EXPECT_EQ(actor(2).command_param, 10);

    const struct {
        const char* what;
        std::uint32_t flags, contact;
        std::uint16_t defeat;
        std::int16_t command;
    } cases[] = {
        {"knocked down instead of defeated", 1u << 9, 0, 12, FIELD_ACTOR_COMMAND_KNOCKED_DOWN},
        {"knocked down with a bound animation keeps it", 1u << 9, 0, 0x8000, FIELD_ACTOR_COMMAND_DEFEAT_BOUND},
        {"a bound defeat animation", 0, 0, 0x8000, FIELD_ACTOR_COMMAND_DEFEAT_WAIT},
        {"a builtin defeat animation", 0, 0, 12, FIELD_ACTOR_COMMAND_DEFEATED},
        {"hidden: no bound animation", 0, 1, 0x8000, FIELD_ACTOR_COMMAND_DEFEATED},
    };
    for (const auto& c : cases) {
        SetUp();
        state(5).flags = c.flags;
        state(5).contact = c.contact;
        actor(5).resource_index = 3;
        // The flags are reached through the actor's resource_index. Bit 15 stands for a bound
        // defeat animation, so 0x8000 has one and 12 does not.
        g_field_resource_entries[3].bound_animation_flags = c.defeat;
        field_collapse_defeated_actor(&actor(5));
        // Bit 9 and the bound animation together select among four commands, and contact bit 0
        // makes a bound animation count as absent. For example, 0x8000 alone gives DEFEAT_WAIT,
        // but with contact bit 0 it gives DEFEATED.
        EXPECT_EQ(actor(5).command, c.command) << c.what;
        // The actor itself falls with animation 29 in every case, the same number the knock-down
        // uses.
        EXPECT_EQ(actor(5).animation, 29) << c.what;
    }
}

TEST_F(FieldHitReactions, TheChainBreaksAtTheWeaponsLimit) {
    // The fixture's own reset does not touch this table, so the test clears it before setting the
    // one limit it needs.
    std::memset(g_field_weapon_chain_limits, 0, sizeof g_field_weapon_chain_limits);
    g_field_weapon_chain_limits[3] = 2;
    // The weapon number is read from the bits above the low byte of head, so 3 << 8 selects limit
    // 3, which is 2.
    g_field_player_records[1].head = 3 << 8;
    state(1).flags = 0xC000;
    actor(1).y = -100;
    field_count_chain_hit(1);
    EXPECT_EQ(state(1).retry_count, 1);
    EXPECT_EQ(actor(1).command, 0);
    // The second hit brings the count to the limit of 2. That breaks the chain: count and flags
    // return to 0, the actor is put back on the ground and waits with a parameter of 30.
    field_count_chain_hit(1);
    EXPECT_EQ(state(1).retry_count, 0);
    EXPECT_EQ(state(1).flags, 0u);
    EXPECT_EQ(actor(1).command, FIELD_ACTOR_COMMAND_WAIT);
    EXPECT_EQ(actor(1).command_param, 30);
    EXPECT_EQ(actor(1).animation, 19);
    EXPECT_EQ(actor(1).y, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"reverse 1"}));

    field_count_chain_hit(1);
    EXPECT_EQ(state(1).retry_count, 0) << "not chaining: nothing counted";
    // Bit 15 alone is enough for a hit to be counted; object 5 does not have the bit 14 that
    // object 1 started with.
    state(5).flags = 1u << 15;
    field_count_chain_hit(5);
    EXPECT_EQ(state(5).retry_count, 1) << "others count but never break";
    EXPECT_EQ(state(5).flags, 1u << 15);
}

TEST_F(FieldHitReactions, StoppingAnActorEndsItsScriptAndSlots) {
    // Key 120 belongs to no object, so the stop reports -1.
    EXPECT_EQ(field_stop_actor(key(20)), -1);
    actor(3).script_index = 4;
    actor(3).script_busy = 1;
    actor(3).script_offset = 10;
    g_field_actor_slots[30].active = 1;
    g_field_actor_slots[30].owner_object_index = 3;
    g_field_actor_slots[30].status = 0x0100;  // hiding objects: only a forced stop ends it
    EXPECT_EQ(field_stop_actor(key(3)), 0);
    EXPECT_EQ(actor(3).script_index, 255);
    EXPECT_EQ(actor(3).script_busy, 0);
    // The offset moves on by one, from 10 to 11, as the busy mark is dropped.
    EXPECT_EQ(actor(3).script_offset, 11);
    EXPECT_EQ(g_field_actor_slots[30].active, 0);
}

TEST_F(FieldHitReactions, DepthOverlapNeedsOppositeSidesOutsideDuels) {
    for (int i : {0, 1, 5, 6, 7}) actor(i).presence = 0;
    // The extent sits from bit 16 up. The reach is the sum of both extents times 128: (8 + 4) *
    // 128 = 1536 in z.
    state(0).collision = 9u << 16;  // bit 0 of the first extent is dropped: 8
    state(1).collision = 4u << 16;
    state(5).collision = 4u << 16;
    // Only the low part of the group is compared, so 0x12 matches the active group 2 while 3 does
    // not.
    state(5).group = 0x12;
    state(6).group = 3;
    state(7).group = 2;
    state(7).current_hp = 1u << 24;  // only the panel timer: no HP
    // Object 1 stands exactly at the reach from object 0, so outside a duel only the matching
    // sides can refuse the pair.
    actor(1).z = 12 * 128;
    actor(5).z = -12 * 128;
    const struct {
        const char* what;
        int first, second, duel;
        std::int32_t z;
        std::int32_t result;
    } cases[] = {
        {"two party members", 0, 1, 0, 0, 0},
        {"two party members in a duel", 0, 1, 1, 0, 1},
        {"party and enemy at the reach", 0, 5, 0, -12 * 128, 1},
        {"one step beyond the reach", 0, 5, 0, -12 * 128 - 1, 0},
        {"enemy outside the active group", 0, 6, 0, 0, 0},
        {"enemy without HP", 0, 7, 0, 0, 0},
        {"the same object", 5, 5, 1, 0, 0},
        {"missing first key", 40, 5, 0, 0, -1},
        {"absent second actor", 0, 9, 0, 0, -1},
    };
    for (const auto& c : cases) {
        g_field_duel_mode = c.duel;
        // The reach is inclusive: -1536 overlaps and -1537 does not. Rows without object 5 leave
        // its z alone, since it has no part in their result.
        if (c.second == 5) actor(5).z = c.z;
        // Object 9 has a valid key, so the -1 expected for it comes from the absent actor. A pair
        // that exists but does not overlap gives 0 instead.
        actor(9).presence = 255;
        EXPECT_EQ(field_test_actor_depth_overlap(key(c.first), key(c.second)), c.result) << c.what;
    }
}

}  // namespace
