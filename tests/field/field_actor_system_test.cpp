// The actor system's scene start (party packages kept or read, free records, own slots) and the
// per-frame update's controller hand-off, with the other actor parts recorded by stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/script_shared_globals.h"
#include "field_actor_fakes.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/actors/field_actor_system.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_layout.h"

namespace {

// The game data is a member of the fixture, and the global context points at it for the length of
// one test.
class FieldActorSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        actor_fakes::reset();
        std::memset(&game, 0, sizeof game);
        g_saved_game_ctx = &game;
        // Value-initialised actors have presence 0 and so count as present. The update tests
        // therefore mark all of them absent before placing their own.
        for (FieldPlayerRecord& r : g_field_player_records) r = FieldPlayerRecord{};
        for (FieldResourceEntry& e : g_field_resource_entries) e = FieldResourceEntry{};
        for (FieldActor& a : g_field_actors) a = FieldActor{};
        for (FieldObjectState& s : g_field_object_states) s = FieldObjectState{};
        // Zero is an ordinary scene; the battle test sets 0x8000 before it starts the system.
        g_field_scene_mode_bit = 0;
        g_field_active_group = 0;
        g_field_item_drop_menu_open = 0;
        g_field_dialog_screen_mode = 0;
        g_field_return_to_title_prompt_state = 0;
        g_field_battle_entry_state = 0;
        g_field_party_routes_stale = 0;
        field_reset_actor_resource_slots();
    }
    // game goes away with the fixture, so the global must not keep pointing at it.
    void TearDown() override { g_saved_game_ctx = nullptr; }
    SavedGameLayout game;
};

TEST_F(FieldActorSystemTest, OnlyTheActivePartyRecordsAreStarted) {
    // Bit 0 of head makes a record active. Records 1 and 2 keep 0, so their actors end up absent.
    g_field_player_records[0].head = 1;
    game.characters[0].info.kind.pad_controlled = 1;
    field_initialize_actor_system();
    EXPECT_EQ(g_field_loaded_actor_count, 1);
    EXPECT_EQ(g_field_actors[0].presence, 0);
    EXPECT_EQ(g_field_actors[0].control & field_control_mode_mask, 0u) << "pad controlled";
    EXPECT_EQ(g_field_actors[1].presence, 255);
    EXPECT_EQ(g_field_actors[2].presence, 255);
    EXPECT_EQ(actor_fakes::starting_with("read"), std::vector<std::string>{"read 2795"});
    EXPECT_EQ(g_field_resource_entries[0].start, g_field_resource_buffer);
    EXPECT_EQ(g_field_resource_entries[0].end, g_field_resource_buffer + 100);
    EXPECT_EQ(g_field_resource_entries[0].flags & 2, 2u);
    EXPECT_EQ(g_field_resource_entries[0].bound_animation_flags, 47);
    // Object slots begin at 48: slot 48 belongs to object 0 and slot 60 to object 12.
    EXPECT_EQ(g_field_actor_slots[48].parts, &g_field_object_parts[0]);
    EXPECT_EQ(g_field_actor_slots[60].animation, &g_field_object_default_animation);
    EXPECT_EQ(g_field_object_parts[5].scale_y, 64);
    EXPECT_EQ(actor_fakes::count("weapon params"), 1);
    EXPECT_EQ(actor_fakes::count("weapon sfx"), 0) << "only battle scenes load weapon sounds";
}

TEST_F(FieldActorSystemTest, AnUnchangedPackageIsKeptByteForByteWithoutADiscRead) {
    g_field_player_records[0].head = 1;
    g_field_player_records[1].head = 1;
    g_field_player_records[1].character_kind = 1;
    g_field_player_records[1].character_id = 4;
    field_initialize_actor_system();
    ASSERT_EQ(actor_fakes::starting_with("read"), (std::vector<std::string>{"read 2795", "read 2802"}));
    // Copied out before the second start, because that start moves data within the same buffer and
    // the old bytes may be overwritten.
    const std::vector<std::uint8_t> member1(g_field_resource_entries[1].start, g_field_resource_entries[1].end);

    // Member 0 changes appearance: it is read again; member 1 moves behind it from the saved copy.
    g_field_player_records[0].head |= 2;
    actor_fakes::world().package_bytes = 60;
    actor_fakes::reset();
    // Set after the reset so that the size holds for the next start. At 60 bytes instead of 100,
    // member 0 makes member 1 move from offset 100 to 60.
    actor_fakes::world().package_bytes = 60;
    field_initialize_actor_system();
    // The changed appearance bit selects 2796 instead of 2795. A read of 2802 here would mean that
    // member 1 was not kept.
    EXPECT_EQ(actor_fakes::starting_with("read"), std::vector<std::string>{"read 2796"});
    const FieldResourceEntry& e = g_field_resource_entries[1];
    EXPECT_EQ(e.start, g_field_resource_buffer + 60);
    EXPECT_EQ(std::vector<std::uint8_t>(e.start, e.end), member1);
    // The cursor must follow the moved package, or the next load would overwrite it or leave a
    // gap.
    EXPECT_EQ(g_field_resource_cursor, e.end);
    EXPECT_EQ(g_field_actors[1].control & (15u << 19), 0u) << "a companion keeps its palette";
}

TEST_F(FieldActorSystemTest, APackageBeyondTheSavedBytesIsReadAgain) {
    g_field_player_records[0].head = 1;
    field_initialize_actor_system();
    // Its old place ends past the 65,536 saved bytes, where the scene file lay.
    FieldResourceEntry& e = g_field_resource_entries[0];
    // The start is still inside the saved bytes and the end is 64 past them, so it is the end of
    // the package that decides.
    e.start = g_field_resource_buffer + 65500;
    e.end = g_field_resource_buffer + 65600;
    actor_fakes::reset();
    field_initialize_actor_system();
    EXPECT_EQ(actor_fakes::starting_with("read"), std::vector<std::string>{"read 2795"});
    // Reading again also places the package anew, at the front of the buffer and not at its old
    // offset.
    EXPECT_EQ(e.start, g_field_resource_buffer);
}

TEST_F(FieldActorSystemTest, BattleScenesUseTheWeaponSetForTheThirdMember) {
    g_field_scene_mode_bit = 0x8000;
    // Each record is active with weapon type 3 in its high byte. All are of the same kind, so the
    // third member's different file comes from its place in the party.
    for (FieldPlayerRecord& r : g_field_player_records) r.head = static_cast<std::uint16_t>(1 | 3 << 8);
    field_initialize_actor_system();
    // Two members with the same file each get a read of their own; a package is not shared between
    // them.
    EXPECT_EQ(actor_fakes::starting_with("read"), (std::vector<std::string>{"read 2795", "read 2795", "read 2575"}));
    EXPECT_EQ(actor_fakes::starting_with("weapon sfx"), (std::vector<std::string>{"weapon sfx 0 3", "weapon sfx 1 3"}));
    EXPECT_EQ(g_field_resource_entries[2].flags & 1, 1u) << "the action set";
    // The palette is the four bits from bit 19 of control.
    EXPECT_EQ(g_field_actors[1].control >> 19 & 15, 10u) << "a hero-kind partner takes palette 10";
}

// Actors present with a control mode (and an object flags word).
void place(std::int32_t i, std::uint32_t mode, std::uint32_t flags = 0, std::int32_t group = 0) {
    g_field_actors[i].presence = 0;
    g_field_actors[i].control = mode;
    g_field_object_states[i].flags = flags;
    g_field_object_states[i].group = group;
}

// The first input actor in index order takes pad 0 and any later one pad 1, so the third does not
// move on to a pad 2. The camera comes after every actor.
TEST_F(FieldActorSystemTest, InputActorsTakePadZeroThenPadOne) {
    for (FieldActor& a : g_field_actors) a.presence = 255;
    place(0, field_control_input);
    place(3, field_control_input);
    place(5, field_control_input);
    field_update_actor_objects();
    EXPECT_EQ(actor_fakes::starting_with("input"),
              (std::vector<std::string>{"input 0 pad 0", "input 3 pad 1", "input 5 pad 1"}));
    EXPECT_EQ(actor_fakes::world().log.back(), "camera");
}

TEST_F(FieldActorSystemTest, AnActorOutsideThePlayingGroupsOnlyAdvancesItsSprite) {
    for (FieldActor& a : g_field_actors) a.presence = 255;
    // The actor belongs to group 3. With group 2 playing it is outside and just advances its
    // sprite; once 3 plays it runs every step.
    place(4, field_control_scripted, 0, 3);
    g_field_active_group = 2;
    field_update_actor_objects();
    EXPECT_EQ(actor_fakes::count("advance 4"), 1);
    for (const char* step : {"effects", "script", "command", "spawned", "record"}) EXPECT_EQ(actor_fakes::count(step), 0) << step;
    g_field_active_group = 3;
    actor_fakes::reset();
    field_update_actor_objects();
    // The order is part of the contract: leader and tints once before the actors, the script ahead
    // of the command, the record after both, and the camera last.
    EXPECT_EQ(actor_fakes::world().log,
              (std::vector<std::string>{"poll leader", "tints", "advance 4", "effects 4", "script 4", "spawned 4",
                                        "command 4", "record 4", "camera"}));
    EXPECT_NE(g_field_actors[4].control & field_control_play_once, 0u);
}

TEST_F(FieldActorSystemTest, AFrozenScriptedActorFallsInsteadOfRunningItsCommand) {
    for (FieldActor& a : g_field_actors) a.presence = 255;
    place(6, field_control_scripted, 0x0004);
    g_field_actors[6].y = -5000;
    // The fall is 2048 a frame: -5000, -2952, -904, and then 1144 would be below ground, so y is
    // held at 0 and stays there.
    const std::int32_t want[] = {-2952, -904, 0, 0};
    for (std::int32_t y : want) {
        field_update_actor_objects();
        EXPECT_EQ(g_field_actors[6].y, y);
    }
    EXPECT_EQ(actor_fakes::count("command"), 0);
    // A frozen actor still gets its record step every frame, also after it has landed.
    EXPECT_EQ(actor_fakes::count("record 6"), 4);
}

TEST_F(FieldActorSystemTest, FollowersCountUpAndADialogHoldsThem) {
    for (FieldActor& a : g_field_actors) a.presence = 255;
    place(1, field_control_follower);
    place(2, field_control_follower);
    field_update_actor_objects();
    // The second number counts followers from 0, not actor indices, and the distance grows by 1024
    // with each: 1536, then 2560.
    EXPECT_EQ(actor_fakes::starting_with("follow"), (std::vector<std::string>{"follow 1 0 1536", "follow 2 1 2560"}));
    actor_fakes::reset();
    // A dialog stops following and scripts, but both actors still reach the record step.
    g_field_dialog_screen_mode = 1;
    field_update_actor_objects();
    EXPECT_EQ(actor_fakes::count("follow"), 0);
    EXPECT_EQ(actor_fakes::count("script"), 0);
    EXPECT_EQ(actor_fakes::count("record"), 2);
}

TEST_F(FieldActorSystemTest, ARecordStartParksTheActorAsAScriptedOne) {
    // 9 differs from the record's own number 7, so the texture slot below can only have come from
    // this entry.
    g_field_resource_entries[7].slot_index = 9;
    // Values left over from earlier use: the start has to overwrite x, and in contact it clears
    // the two top bits but keeps bit 0.
    g_field_actors[7].x = 5;
    g_field_object_states[7].contact = 0xC1;
    field_initialize_actor_record(7, 7);
    const FieldActor& a = g_field_actors[7];
    EXPECT_EQ(a.x, -327680);
    EXPECT_EQ(a.control, 2u);
    // 48 + 7, the object's own slot.
    EXPECT_EQ(a.owner_slot, 55);
    EXPECT_EQ(a.texture_slot, 9u);
    EXPECT_EQ(a.script_index, 255);
    EXPECT_EQ(a.tint_red, 128);
    EXPECT_EQ(g_field_object_states[7].contact, 0x01u) << "bits 6 and 7 cleared";
}

}  // namespace
