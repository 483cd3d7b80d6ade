// The battle flow inside the field: start and suspension, the get-up rule, the switches that win
// battles, the closing wait and the end, on the real actor arrays and runtime context.
#include "field_battle_fakes.h"
#include "main/main_globals.h"
#include "mods/mods_host.h"
#include "mods/switches.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_battle_flow.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_battle.h"
#include "overlays/field/script/field_runtime.h"
#include "overlays/field/script/field_script.h"

namespace {

using battle_fakes::entries;
using battle_fakes::var;

// Every test starts with three present party members, ids 0 to 2, in records 0 to 2 and group 0.
// Monsters go in from record 3 on, in a group of their own.
class FieldBattleFlowTest : public FieldBattleTest {
protected:
    // The base has to run first, as it zeroes the player records and frees all actors; the loop
    // then brings the three members back.
    void SetUp() override {
        FieldBattleTest::SetUp();
        for (int m = 0; m < 3; ++m) {
            actor_record(m, m, 0);
            g_field_player_records[m].head = 1;
            g_field_actors[m].presence = 0;
        }
    }
    /// Monsters with keys 5 and 6 in group 2, in records 3 and 4.
    void monsters(std::uint32_t flags = 0) {
        for (int i = 0; i < 2; ++i) {
            actor_record(3 + i, 5 + i, 2, flags);
            fighter(3 + i, 5 + i, false);
        }
        // Set by hand because fighter() does not keep this count. It has to agree with the two
        // records made above.
        battle_fakes::set_var(0, FIELD_VAR_MONSTER_FIGHTERS, 2);
        // OR-ed in so that the record count of 5 in the low bits survives.
        g_field_runtime_context.state |= static_cast<std::int32_t>(FIELD_STATE_BATTLE_ACTIVE);
    }
};

// Record 4 belongs to group 1, so starting group 2 must leave actor 6 alone and only actor 5 is
// logged as woken. Member 0 is pad controlled and gets mode 0; members 1 and 2 get mode 2 and
// event 15.
TEST_F(FieldBattleFlowTest, StartingABattleWakesTheGroupAndHandsTheAiMembersToTheirScripts) {
    g_saved_game.layout.characters[0].info.kind.pad_controlled = 1;
    actor_record(3, 5, 2);
    actor_record(4, 6, 1);
    field_battle_start(2);
    EXPECT_EQ(entries("group"), std::vector<std::string>{"group 5 2"});
    // The started group is kept in the top byte of the state, above the active bit and the record
    // count.
    EXPECT_EQ(static_cast<std::uint32_t>(g_field_runtime_context.state) >> 24, 2u);
    EXPECT_TRUE(field_runtime_battle_active());
    EXPECT_EQ(g_field_active_group, 2);
    EXPECT_EQ(g_field_battle_entry_state, 1u);
    EXPECT_EQ(g_field_menu_locked, 1);
    EXPECT_EQ(entries("mode"), (std::vector<std::string>{"mode 0 0", "mode 1 2", "mode 2 2"}));
    EXPECT_EQ(g_field_runtime_context.actors[1].enabled_events, 0xFFFF);
    // The order matters here: the monster's event comes first, then the members' scripts, and
    // owner 128 last.
    EXPECT_EQ(entries("event"), (std::vector<std::string>{"event 5 13 0", "event 1 15 0", "event 2 15 0", "event 128 13 0"}));
    EXPECT_EQ(entries("hook").back(), "hook " + std::to_string(SOV_MOD_HOOK_BATTLE_START) + " 0");
}

TEST_F(FieldBattleFlowTest, TheGetUpRuleUnderTheHealingSwitches) {
    struct Case {
        bool quarter;
        std::uint32_t maximum, hp;
    };
    // The quarter is rounded down: 7 / 4 gives 1, 8 / 4 gives 2 and 100 / 4 gives 25. Without the
    // switch the actor gets up with 1 whatever the maximum.
    const Case cases[] = {{true, 7, 1}, {true, 8, 2}, {true, 100, 25}, {false, 100, 1}};
    for (const Case& c : cases) {
        sov_native_switch_hold(SOV_SWITCH_GET_UP_WITH_QUARTER_HP, c.quarter ? 1 : 0);
        FieldObjectState state{};
        state.maximum_hp = c.maximum;
        // The top byte is filled beforehand to show that only the hit points below it are
        // replaced: 25 must give 0xFF000019.
        state.hp_display = 0xFF000000u;
        field_get_up_without_healing(&state);
        EXPECT_EQ(state.current_hp, c.hp) << c.maximum;
        EXPECT_EQ(state.hp_display, 0xFF000000u | c.hp);
    }
}

TEST_F(FieldBattleFlowTest, SuspensionHealsThePartyUnlessHealingIsOff) {
    for (const bool no_healing : {false, true}) {
        // A fresh start for each pass, or the second would find the first one's "event 128" line
        // as well. It also turns all switches off, so the hold has to follow it.
        SetUp();
        sov_native_switch_hold(SOV_SWITCH_NO_NATURAL_HEALING, no_healing ? 1 : 0);
        for (int m = 0; m < 3; ++m) {
            g_field_object_states[m].maximum_hp = 40;
            // Member 1 starts at 0 hit points: without healing it is still raised to 1, while the
            // others keep their 10. With healing all three reach 40.
            g_field_object_states[m].current_hp = m == 1 ? 0 : 10;
        }
        field_battle_suspend();
        EXPECT_NE(g_field_battle_context.state & FIELD_BATTLE_STOPPED, 0u);
        EXPECT_EQ(g_field_actions_limited, 1);
        EXPECT_EQ(g_field_object_states[0].current_hp, no_healing ? 10u : 40u);
        EXPECT_EQ(g_field_object_states[1].current_hp, no_healing ? 1u : 40u);
        EXPECT_EQ(entries("event 128"), std::vector<std::string>{"event 128 13 3"});
    }
}

TEST_F(FieldBattleFlowTest, TheSwitchesWinABattleButNotAgainstScriptOnlyMonsters) {
    monsters(FIELD_RECORD_SCRIPT_ONLY);
    sov_native_switch_hold(SOV_SWITCH_SKIP_BATTLES, 1);
    field_skip_battle();
    EXPECT_EQ(g_field_object_states[5].current_hp, 100u);
    EXPECT_EQ(g_field_object_states[6].current_hp, 100u);
    EXPECT_TRUE(entries("defeat").empty());

    // Drops the script-only flags, the log and the held switch, so the same two monsters can now
    // be beaten.
    SetUp();
    monsters();
    field_skip_battle();
    EXPECT_TRUE(entries("defeat").empty());  // no switch on
    sov_native_switch_hold(SOV_SWITCH_WIN_REGULAR_BATTLES, 1);
    field_skip_battle();
    EXPECT_EQ(g_field_object_states[5].current_hp, 0u);
    EXPECT_EQ(g_field_object_states[6].current_hp, 0u);
    // The fighter count falls from 2 to 0 while variable 0x4288, unset and so 0 before, ends at 2.
    EXPECT_EQ(var(0, FIELD_VAR_MONSTER_FIGHTERS), 0);
    EXPECT_EQ(var(0, 0x4288), 2);
}

TEST_F(FieldBattleFlowTest, ABossBattleNeedsTheBossSwitch) {
    monsters();
    // The top bit of the displayed hit points marks the boss, and OR keeps the 100 below it. One
    // marked monster protects the whole battle: actor 5, without the bit, also keeps its 100 until
    // the boss switch is on.
    g_field_object_states[6].hp_display |= 0x80000000u;
    sov_native_switch_hold(SOV_SWITCH_WIN_REGULAR_BATTLES, 1);
    field_skip_battle();
    EXPECT_EQ(g_field_object_states[5].current_hp, 100u);
    sov_native_switch_hold(SOV_SWITCH_WIN_BOSS_BATTLES, 1);
    field_skip_battle();
    EXPECT_EQ(g_field_object_states[5].current_hp, 0u);
}

TEST_F(FieldBattleFlowTest, ANoisyFrameRestartsTheFifteenQuietFrames) {
    g_field_actions_limited = 1;
    g_field_restore_group = 4;
    for (int f = 0; f < 10; ++f) field_update_battle_end();
    g_field_text_session_active = 1;
    field_update_battle_end();
    g_field_text_session_active = 0;
    EXPECT_EQ(g_field_battle_idle_checks, 0);
    // Ten quiet frames came before the noisy one, so without the restart these 14 would bring the
    // total to 24 and the battle would have ended long before. After the restart it takes one
    // more.
    for (int f = 0; f < 14; ++f) field_update_battle_end();
    EXPECT_EQ(g_field_actions_limited, 1);
    EXPECT_TRUE(entries("results").empty());
    g_field_actors[1].command = FIELD_ACTOR_COMMAND_KNOCKED_DOWN;
    // Facing is set to the mirrored side so that the get-up animation can be seen to keep it: 0x80
    // | 19.
    g_field_actors[1].animation = 0x80;
    field_update_battle_end();
    EXPECT_EQ(g_field_actions_limited, 0);
    EXPECT_EQ(entries("results").size(), 1u);
    EXPECT_EQ(g_field_active_group, 4);
    EXPECT_EQ(g_field_actors[1].animation, 0x80 | 19);
    EXPECT_EQ(g_field_actors[1].command, 0);
    EXPECT_EQ(g_field_object_states[1].action_parameter, 0xFFFF);
}

TEST_F(FieldBattleFlowTest, TheEndFadesBattleSongsOutsideDuelsOnly) {
    for (const bool duel : {false, true}) {
        SetUp();
        g_field_music_id = 35;
        g_field_duel_mode = duel ? 1 : 0;
        // Group 2 goes in the top byte along with the active bit, as a started battle leaves it.
        g_field_runtime_context.state |= static_cast<std::int32_t>(FIELD_STATE_BATTLE_ACTIVE | 0x02000000u);
        field_battle_end();
        // The end leaves the pointer null, so the second pass depends on SetUp pointing it at the
        // context again.
        EXPECT_EQ(g_field_battle, nullptr);
        EXPECT_FALSE(field_runtime_battle_active());
        EXPECT_EQ(g_field_duel_mode, 0);
        EXPECT_EQ(entries("fade song").size(), duel ? 0u : 1u);
        EXPECT_EQ(entries("mode"), (std::vector<std::string>{"mode 0 1", "mode 1 1", "mode 2 1"}));
        EXPECT_EQ(g_field_runtime_context.actors[2].scripts[15], 0xFFFF);
        EXPECT_EQ(entries("event").size(), 3u);
    }
}

TEST_F(FieldBattleFlowTest, DefeatCommandsAndCancelledBindings) {
    g_field_actors[7].presence = 0;
    g_field_actors[7].command = FIELD_ACTOR_COMMAND_DEFEAT_WAIT;
    // The result is 256 plus the actor's index, here 263, so even actor 0 differs from the 0 that
    // means nobody is being defeated.
    EXPECT_EQ(field_find_defeating_actor(), 256 + 7);
    g_field_actor_bindings[2] = FieldActorBinding{1, 0, 0, 7, {}, 0};
    g_field_actor_slots[4].active = 1;
    g_field_actor_slots[4].owner_object_index = 7;
    g_field_actor_slots[4].target_count = 1;
    // Actor 9 is free after SetUp. It becomes present, with presence 0, only because the cancelled
    // slot names it as a target.
    g_field_actor_slots[4].targets[0] = 9;
    // This first call runs with no fade and must change nothing; the second, with the fade on,
    // frees the binding and the slot and clears actor 7's command, so the defeat search then finds
    // nobody.
    field_cancel_animation_bindings();
    EXPECT_EQ(g_field_actor_bindings[2].state, 1);  // only while the scene fades
    battle_fakes::world().scene_fading = 1;
    field_cancel_animation_bindings();
    EXPECT_EQ(g_field_actor_bindings[2].state, 0);
    EXPECT_EQ(g_field_actor_slots[4].active, 0);
    EXPECT_EQ(g_field_actors[7].command, 0);
    EXPECT_EQ(g_field_actors[9].presence, 0);
    EXPECT_EQ(entries("motors off").size(), 1u);
    EXPECT_EQ(field_find_defeating_actor(), 0);
}

}  // namespace
