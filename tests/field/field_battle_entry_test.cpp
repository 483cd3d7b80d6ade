// The battle entry's change queue and state machine on the real actor arrays, with the disc queue,
// package unpacking and animation starts recorded.
#include "field_battle_fakes.h"
#include "overlays/field/actors/field_actor_control.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/actors/field_party_packages.h"
#include "overlays/field/actors/field_resource_package.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/runtime/field_battle_entry.h"
#include "overlays/field/script/field_script_calls.h"

namespace {

using battle_fakes::entries;

// The disc buffer the members' packages are read into: three places 0x18000 bytes apart from 0x8000.
alignas(8) std::uint8_t s_cd_buffer[0x8000 + 3 * 0x18000];
// The actor resource area the unpacked packages take room from.
alignas(8) std::uint8_t s_resource_area[0x400];

class FieldBattleEntryTest : public FieldBattleTest {
protected:
    void SetUp() override {
        FieldBattleTest::SetUp();
        for (int i : {0, 1, 5, 6}) g_field_actors[i].presence = 0;
        g_field_player_records[0].head = 1;
        g_field_cd_buffer = s_cd_buffer;
        g_field_resource_cursor = s_resource_area;
    }
    void TearDown() override {
        g_field_cd_buffer = nullptr;
        g_field_resource_cursor = nullptr;
        FieldBattleTest::TearDown();
    }
    /// Steps the entry `frames` times.
    void step(int frames) {
        for (int f = 0; f < frames; ++f) field_update_battle_entry();
    }
};

TEST_F(FieldBattleEntryTest, ChangesAreQueuedOncePerActor) {
    EXPECT_EQ(field_queue_battle_entry_change(5, 3, -1, 40), 0);
    EXPECT_EQ(field_queue_battle_entry_change(5, 4, -1, -1), 0);
    EXPECT_EQ(field_queue_battle_entry_change(6, 2, 77, -1), 0);
    ASSERT_EQ(g_field_battle_entry_change_count, 2);
    const FieldBattleEntryChange& first = g_field_battle_entry_changes[0];
    EXPECT_EQ(first.actor_index, 5);
    EXPECT_EQ(first.animation, 4);
    EXPECT_EQ(first.sound, -1);
    EXPECT_EQ(g_field_battle_entry_changes[1].animation, 10);  // a new change with a built-in animation
    EXPECT_EQ(field_queue_battle_entry_change(6, 2, 78, -1), 0);
    EXPECT_EQ(g_field_battle_entry_changes[1].animation, 0);  // a replaced one
    EXPECT_EQ(g_field_battle_entry_changes[1].builtin_animation, 78);
}

TEST_F(FieldBattleEntryTest, ChangesAreRefusedForAbsentActorsAndAFullQueue) {
    EXPECT_EQ(field_queue_battle_entry_change(7, 1, -1, -1), -1);   // not present
    EXPECT_EQ(field_queue_battle_entry_change(60, 1, -1, -1), -1);  // no such key
    for (int i = 0; i < 13; ++i) g_field_actors[i].presence = 0;
    for (int key = 0; key < 8; ++key) EXPECT_EQ(field_queue_battle_entry_change(key, 1, -1, -1), 0);
    EXPECT_EQ(field_queue_battle_entry_change(9, 1, -1, -1), -1);
    EXPECT_EQ(g_field_battle_entry_change_count, 8);
}

TEST_F(FieldBattleEntryTest, OnlyActiveMembersAreReloadedAndInstalled) {
    g_field_active_group = 3;
    g_field_actors[0].animation = 0x85;
    field_begin_battle_entry();
    step(3);  // bindings free, reads queued, no changes: state 3 passes in one frame
    EXPECT_EQ(g_field_battle_entry_state, 4u);
    EXPECT_EQ(g_field_party_reload_resource_ids[0], 701);
    EXPECT_EQ(g_field_party_reload_resource_ids[1], 0);
    EXPECT_EQ(g_field_player_records[0].resource_id, 701);
    EXPECT_EQ(entries("read"), std::vector<std::string>{"read 701"});
    step(1);
    EXPECT_EQ(g_field_battle_entry_state, 0u);
    EXPECT_EQ(entries("unpack"), std::vector<std::string>{"unpack 4660 0 0"});
    EXPECT_EQ(g_field_resource_entries[0].flags, field_entry_action_set | field_entry_loaded);
    EXPECT_EQ(g_field_resource_entries[0].bound_animation_flags, 47);
    EXPECT_EQ(g_field_resource_entries[0].end - g_field_resource_entries[0].start, 64);
    EXPECT_EQ(g_field_resource_entries[1].flags, 0u);
    EXPECT_EQ(g_field_actors[0].animation, 0x80 | 17);
    EXPECT_EQ(g_field_actors[0].command, FIELD_ACTOR_COMMAND_IDLE_AFTER_ANIMATION);
    EXPECT_EQ(g_field_object_states[0].tint_timer, 60);
    EXPECT_EQ(g_field_party_reload_resource_ids[0], 0);
    EXPECT_EQ(entries("setup"), std::vector<std::string>{"setup 3"});
}

TEST_F(FieldBattleEntryTest, TheInstallWaitsForBindingsReadsAndSequenceSteps) {
    g_field_actor_bindings[2].state = 1;
    field_begin_battle_entry();
    step(2);
    EXPECT_EQ(g_field_battle_entry_state, 1u);
    g_field_actor_bindings[2].state = 0;
    field_queue_battle_entry_change(5, 6, -1, 40);
    step(3);
    EXPECT_EQ(g_field_actors[5].command, FIELD_ACTOR_COMMAND_SEQUENCE_STEP);
    EXPECT_EQ(entries("sound"), std::vector<std::string>{"sound 40 128"});
    battle_fakes::world().busy_resources = {701};
    step(2);
    EXPECT_EQ(g_field_battle_entry_state, 4u);  // the read is still queued; actor 5 still steps too
    battle_fakes::world().busy_resources.clear();
    step(2);
    EXPECT_EQ(g_field_battle_entry_state, 4u);
    g_field_actors[5].command = 0;
    step(1);
    EXPECT_EQ(g_field_battle_entry_state, 0u);
}

// A queued animation's low byte is OR-ed over the mirror bit the actor had, so an opening can
// turn the leader to face right, and the install keeps that side for the battle form.
TEST_F(FieldBattleEntryTest, AQueuedChangeCanMirrorTheFormAndTheInstallKeepsIt) {
    const struct {
        std::uint8_t before;
        std::int16_t queued;
        std::uint8_t applied;
        std::uint8_t direction;
    } cases[] = {{0x00, 0x80 | 17, 0x80 | 17, 0}, {0x00, 17, 17, 128}, {0x80, 17, 0x80 | 17, 0}, {0x85, 0x80 | 2, 0x82, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "before " << int(c.before) << " queued " << c.queued);
        TearDown();
        SetUp();
        g_field_actors[0].animation = c.before;
        ASSERT_EQ(field_queue_battle_entry_change(0, c.queued, -1, -1), 0);
        field_begin_battle_entry();
        step(3);
        EXPECT_EQ(g_field_actors[0].animation, c.applied);
        EXPECT_EQ(g_field_actors[0].direction, c.direction);
        g_field_actors[0].command = 0;
        step(1);
        ASSERT_EQ(g_field_battle_entry_state, 0u);
        EXPECT_EQ(g_field_actors[0].animation, (c.applied & 0x80) | 17) << "the stance keeps the side";
    }
}

TEST_F(FieldBattleEntryTest, InstallingAMemberWithoutAReloadDoesNothing) {
    field_install_party_reload(1, 1);
    EXPECT_TRUE(entries("release entry").empty());
    EXPECT_EQ(field_party_reload_pending(), 0);
    field_request_party_reload(0);
    EXPECT_EQ(field_party_reload_pending(), 1);
    battle_fakes::world().busy_resources = {700};
    EXPECT_EQ(field_party_reload_reading(), 1);
    field_install_party_reload(0, 0);
    EXPECT_EQ(g_field_resource_entries[0].flags, field_entry_loaded);
    EXPECT_EQ(field_party_reload_pending(), 0);
}

}  // namespace
