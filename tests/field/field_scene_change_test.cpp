// The scene change: music on the sound-call log, mode-bit scenes, picture places, the kept
// sections, the descriptions' resource entries, the layout's actors and the party's spawn.
#include <gtest/gtest.h>

#include <cstring>

#include "cd/cd_disc.h"
#include "field_scene_test.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/field_world.h"
#include "overlays/field/scene/field_collision_mover.h"
#include "overlays/field/scene/field_scene_change.h"
#include "overlays/field/scene/field_scene_state.h"

namespace scene_test {
namespace {

using field_fakes::logged;
using field_fakes::position;
using field_fakes::starting_with;

// The volume of 90 differs from SceneFile's default of 100 and from the 33 that the music test
// sets beforehand, so a check for 90 shows that the value came from this file.
SceneFile plain_scene(void) {
    SceneFile s;
    s.song_volume = 90;
    return s;
}

// Uploads of pictures and palettes, without the loading indicator's.
std::vector<std::string> picture_uploads(void) {
    // rfind with position 0 is a prefix test. Entries keep their log order, so a caller can
    // compare the whole sequence of uploads and copies, not just their presence.
    std::vector<std::string> found;
    for (const std::string& e : field_fakes::world().log)
        if ((e.rfind("upload", 0) == 0 && e.rfind("upload 288,", 0) != 0) || e.rfind("copy", 0) == 0) found.push_back(e);
    return found;
}

// Kept at namespace scope because the hook is a plain function with no argument through which a
// test could receive the result.
std::size_t s_scene_room = 0;

// Records the room a replacement is offered for scene 5's file and leaves the file as it is.
std::int32_t record_scene_room(std::uint16_t resource, void*, std::int32_t size, std::size_t room) {
    // Scene 5's file goes by resource number 1553. Any other resource offered to the hook must not
    // overwrite the recorded room.
    if (resource == 1548 + 5) s_scene_room = room;
    return size;
}

TEST_F(FieldSceneTest, AReplacementMayGrowTheSceneFileOnlyWithinTheSceneBuffer) {
    write_scene(5, plain_scene().build());
    // Cleared first, so a hook that is never called for scene 5 shows up as 0 and not as an
    // earlier result.
    s_scene_room = 0;
    sov_native_cd_set_replacement(record_scene_room);
    const int status = change(5);
    // The hook comes off before the assertion, because a failing ASSERT_EQ returns from the test
    // at once and would leave the recorder installed for the tests after it.
    sov_native_cd_set_replacement(nullptr);
    ASSERT_EQ(status, 0) << stopped;
    // 458752 is 448 KiB. The file itself is far smaller, so the room offered is the capacity of
    // the buffer and not the size of the file.
    EXPECT_EQ(s_scene_room, 458752u);
}

TEST_F(FieldSceneTest, MusicWordsOnTheSoundCallLog) {
    // The numbers preset the globals and the music argument for one change. The two lists name
    // calls that must and must not be logged, and timer_after is the audio timer expected once the
    // change is over.
    struct Case {
        const char* name;
        int music;
        int preserve;
        int audio_timer;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        int timer_after;
    };
    // Music -1 keeps the current song and fades it to the scene's 90, -2 takes the fixed song, and
    // 7 loads that song. With the preserve flag set, song 7 is loaded but neither stopped nor
    // played, and the timer ends at 15. In the last row a timer of 4 is still running: the song is
    // faded out and played again at the old volume, 33.
    const Case cases[] = {
        {"keep", -1, 0, 0, {"fade song 0 60 90"}, {"fade song 0 60 0", "field_stop_song", "field_play_song"}, 0},
        {"fixed", -2, 0, 0, {"fade song 0 60 0", "field_capture_card_clock", "field_stop_song", "field_load_fixed_song"},
         {"field_play_song"}, 0},
        {"song", 7, 0, 0, {"fade song 0 60 0", "field_stop_song", "field_load_song 7 0", "field_play_song"}, {}, 0},
        {"kept entry song", 7, 1, 0, {"field_load_song 7 0"},
         {"fade song 0 60 0", "field_stop_song", "field_play_song"}, 15},
        {"restart pending", -1, 0, 4, {"fade_out_current_song", "field_play_song", "fade song 0 1 33"}, {}, 0},
    };
    write_scene(5, plain_scene().build());
    for (const Case& c : cases) {
        // Each row needs an empty log. Otherwise the field_play_song logged by the "song" row
        // would break the absent list of the row after it. The scene file written before the loop
        // outlasts the reset.
        field_fakes::reset();
        g_field_preserve_entry_music = c.preserve;
        g_field_audio_timer = c.audio_timer;
        g_field_song_volume = 33;
        ASSERT_EQ(change(5, c.music), 0) << c.name << stopped;
        for (const std::string& call : c.present) EXPECT_TRUE(logged(call)) << c.name << ": " << call;
        for (const std::string& call : c.absent) EXPECT_FALSE(logged(call)) << c.name << ": " << call;
        EXPECT_EQ(g_field_audio_timer, c.timer_after) << c.name;
        // The preserve flag serves one change: it reads 0 afterwards even in the row that set it
        // to 1.
        EXPECT_EQ(g_field_preserve_entry_music, 0) << c.name;
        EXPECT_EQ(g_field_song_volume, 90) << c.name;
        // The 33 set before the change moves to the previous volume when the scene's 90 takes its
        // place.
        EXPECT_EQ(g_field_previous_song_volume, 33) << c.name;
        // With -1 there is no new id to compare, as the song in use stays.
        if (c.music != -1) {
            EXPECT_EQ(g_field_music_id, c.music) << c.name;
        }
    }
    field_fakes::reset();
    // The third argument is a secondary song. Its load is logged with 1 as the second number,
    // where the main song's load has 0.
    ASSERT_EQ(change(5, -1, 4), 0);
    EXPECT_TRUE(logged("field_load_song 4 1"));
    EXPECT_EQ(g_field_secondary_music_id, 4);
}

TEST_F(FieldSceneTest, ModeBitScenesSetUpTheBattleAndSwitchInstrumentBanks) {
    for (int id : {2, 5, 1}) write_scene(id, plain_scene().build());
    // The mode bit travels in the scene number: 0x8000 | 5 is 32773. The change splits it into
    // entry scene 5 and the bit, while the stored entry settings keep the combined number.
    ASSERT_EQ(change(0x8000 | 5, 7), 0) << stopped;
    EXPECT_EQ(g_field_entry_scene, 5);
    EXPECT_EQ(g_field_scene_mode_bit, 0x8000);
    EXPECT_TRUE(logged("field_load_instrument_bank 0"));
    EXPECT_TRUE(logged("field_battle_setup 0"));
    EXPECT_TRUE(logged("field_upload_resource_22_bank"));
    EXPECT_TRUE(logged("field_store_entry_settings 32773 0 7 0 3 0"));

    field_fakes::reset();
    // Going from a scene with the bit to one without it loads bank 1 and must leave the battle
    // setup out.
    ASSERT_EQ(change(1, 7), 0) << stopped;
    EXPECT_EQ(g_field_scene_mode_bit, 0);
    EXPECT_TRUE(logged("field_load_instrument_bank 1"));
    EXPECT_FALSE(logged("field_battle_setup 0"));
    EXPECT_TRUE(logged("field_store_entry_settings 1 0 7 0 3 0"));

    field_fakes::reset();
    ASSERT_EQ(change(2, 7), 0) << stopped;
    // Neither this scene nor the one before it has the bit, so no bank load is expected. Matching
    // by prefix covers every bank number.
    EXPECT_TRUE(starting_with("field_load_instrument_bank").empty());
}

TEST_F(FieldSceneTest, PicturesGoToTheirSlotsAndPalettesToTheirRows) {
    SceneFile s = plain_scene();
    // Each picture has its own width, 8 to 11, which is how the expected log tells them apart.
    for (int i = 0; i < 4; ++i) s.images.push_back(tim(16, 8 + i, 4));
    // Description i fills resource entry i + 3, so these three are checked as entries 3, 4 and 5.
    // Picture slots left at their default of 255 name no picture.
    Description three;
    three.images[0] = 0;
    three.images[1] = 1;
    three.images[2] = 2;
    three.palette = 0x55;
    Description one;
    one.images[0] = 3;
    one.palette = 0x66;
    Description none;  // no pictures of its own
    s.descriptions = {three, one, none};
    write_scene(5, s.build());
    ASSERT_EQ(change(5), 0) << stopped;
    // The first description uploads one palette row, 503, for its three pictures, which sit 64
    // units apart. The second takes row 504. The third has nothing to upload, so row 504 is copied
    // to its row, 505. The order counts too: each palette goes up before its pictures, and the
    // copy needs row 504 filled first.
    const std::vector<std::string> expected = {
        "upload 0,503 16x1",  "upload 512,0 8x4",  "upload 576,0 9x4", "upload 640,0 10x4",
        "upload 0,504 16x1",  "upload 896,256 11x4", "copy 0,504 256x1 to 0,505",
    };
    EXPECT_EQ(picture_uploads(), expected);
    const FieldResourceEntry* e = g_field_resource_entries;
    EXPECT_EQ(e[3].slot_index, 5);
    EXPECT_EQ(e[3].attribute, 0x55);
    EXPECT_EQ(e[3].multi_image, 1);
    EXPECT_EQ(e[4].slot_index, 10);
    EXPECT_EQ(e[4].multi_image, 0);
    // Entry 5 has no pictures and repeats entry 4's slot and attribute. Its own description left
    // the palette at 0, so the 0x66 can't have come from there.
    EXPECT_EQ(e[5].slot_index, 10);
    EXPECT_EQ(e[5].attribute, 0x66);
    EXPECT_EQ(e[5].multi_image, 0);
    // The chest keeps its own place.
    EXPECT_EQ(e[8].start, g_field_chest_geometry);
    EXPECT_EQ(e[8].slot_index, 7);
    EXPECT_EQ(e[8].flags & 3u, 2u);
}

TEST_F(FieldSceneTest, KeptSectionsGoBackToBackAtWordBoundaries) {
    SceneFile s = plain_scene();
    // The lengths of 6 and 10 are no multiples of four, so the next start has to be rounded up.
    // The actor scripts are left empty on purpose.
    s.strings = {1, 2, 3, 4, 5, 6};
    s.event_scripts = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    s.records = {20, 21, 22, 23, 24, 25, 26, 27};
    s.portrait_count = 2;
    s.group_bounds = {{10, 320}, {400, 330}, {900, 100}};
    write_scene(5, s.build());
    ASSERT_EQ(change(5), 0) << stopped;
    std::uint8_t* const base = g_field_scene_data_buffer;
    // The strings come first: 6 bytes, rounded up to 8. The event scripts end at 18, rounded up to
    // 20. The empty actor scripts take no room, so the record table shares their address, and its
    // 8 bytes put the portraits at 28.
    EXPECT_EQ(g_field_scene_strings, base);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(g_field_event_scripts), base + 8);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(g_field_actor_scripts), base + 20);
    EXPECT_EQ(reinterpret_cast<std::uint8_t*>(g_field_scene_record_table), base + 20);
    EXPECT_EQ(g_field_scene_portraits, base + 28);
    EXPECT_EQ(g_field_scene_portrait_count, 2);
    // The group bounds add nothing to this size: it ends with the two portraits of 1184 bytes
    // each, at 2396.
    EXPECT_EQ(g_field_scene_data_size, 28 + 2 * 1184);
    EXPECT_EQ(std::memcmp(base, s.strings.data(), 6), 0);
    EXPECT_EQ(std::memcmp(base + 8, s.event_scripts.data(), 10), 0);
    EXPECT_EQ(std::memcmp(base + 20, s.records.data(), 8), 0);
    EXPECT_EQ(base[28], 5);
    // The last portrait byte has index 2367 in the builder's pattern: 2367 * 13 + 5 is 30776,
    // which leaves 56 in a byte. Checking both ends shows that the whole run was copied.
    EXPECT_EQ(base[28 + 2 * 1184 - 1], static_cast<std::uint8_t>((2 * 1184 - 1) * 13 + 5));
    EXPECT_EQ(g_field_group_bounds_count, 3);
    EXPECT_EQ(g_field_group_bounds[1].left, 400);
    EXPECT_EQ(g_field_group_bounds[2].width, 100);
}

TEST_F(FieldSceneTest, DescriptionsBeyondEntryTwelveAreDroppedAndActionRowsStayInside) {
    SceneFile s = plain_scene();
    // Twelve descriptions would need entries 3 to 14. Those for entries 13 and 14 have to be
    // dropped.
    s.descriptions.resize(12);
    for (int i = 0; i < 12; ++i) {
        s.descriptions[i].geometry = {std::uint8_t(i), 0, 0, 0};
        s.descriptions[i].flags = i == 1 ? 0x80 : 0;
        s.descriptions[i].bound_animation_flags = static_cast<std::uint16_t>(0x100 + i);
    }
    // Far more actions than the row is meant to keep. Description 1 has none of its own, so
    // anything written to row 4 would be spill from this one.
    for (int k = 0; k < 60; ++k)
        s.descriptions[0].actions.push_back({std::uint16_t(k), 0x07FF, std::uint16_t(k + 1), std::uint16_t(k + 2)});
    s.descriptions[6].actions.push_back({0xAAAA, 0, 0, 0});  // entry 9: no row of its own
    write_scene(5, s.build());
    // The upper five bits are set beforehand and the file supplies 0x07FF. The expected 0xFFFF
    // shows that loading merges the flags and doesn't overwrite them.
    g_field_resource_actions[3][0].flags = 0xF800;
    g_field_resource_actions[4][0].command = 0x1234;
    ASSERT_EQ(change(5), 0) << stopped;
    EXPECT_EQ(g_field_resource_actions[3][0].flags, 0xFFFF);
    EXPECT_EQ(g_field_resource_actions[3][49].command, 49);
    EXPECT_EQ(g_field_resource_actions[3][49].parameter, 51);
    EXPECT_EQ(g_field_resource_actions[4][0].command, 0x1234);
    // Ten descriptions of one word of geometry each.
    EXPECT_EQ(g_field_resource_cursor, g_field_resource_buffer + 40);
    // Entry 4 comes from description 1, the one with flag 0x80, and has both low bits set. Entry
    // 9, whose description has no flags, ends with the value 2.
    EXPECT_EQ(g_field_resource_entries[4].flags & 3u, 3u);
    // Entry 12 is description 9, the last one kept: nine words of geometry lie before it, and its
    // flags are 0x100 + 9.
    EXPECT_EQ(g_field_resource_entries[12].start, g_field_resource_buffer + 36);
    EXPECT_EQ(g_field_resource_entries[12].bound_animation_flags, 0x109);
    // Entry 9's members lie in group-bounds bytes 4 to 15, as on the console: its bound animation
    // flags, then its resource flags (bit 1: loaded).
    EXPECT_EQ(g_field_group_bounds[2].width, 0x106);
    EXPECT_EQ(g_field_group_bounds[3].left, 2);
}

TEST_F(FieldSceneTest, SharedStorageOfEntriesNineToTwelve) {
    // Each element holds its own index, so one that was not overwritten can be recognised.
    for (int i = 0; i < 16; ++i) g_field_group_bounds[i] = {std::uint16_t(i), std::uint16_t(100 + i)};
    g_field_group_bounds_count = 16;
    g_field_effect_records[0].x = 0x11223344;
    for (int e = 9; e < 13; ++e) {
        g_field_resource_entries[e].multi_image = 1;
        g_field_resource_entries[e].slot_index = static_cast<std::uint8_t>(e);
        g_field_resource_entries[e].attribute = static_cast<std::uint16_t>(0xA00 + e);
        g_field_resource_entries[e].flags = 0xF0000000u | static_cast<std::uint32_t>(e);
    }
    // The argument is the end of the range, not included, so 9 copies nothing. 20 is cut back to
    // the last shared entry, 12.
    sov_native_field_resource_overlap_push(9);
    EXPECT_EQ(g_field_group_bounds[1].left, 1);
    sov_native_field_resource_overlap_push(11);  // entries 9 and 10
    // The low byte is multi_image, 1, and the high byte is the slot index, 9. Entry 10 begins five
    // elements further on, at element 6.
    EXPECT_EQ(g_field_group_bounds[1].left, 0x0901);
    EXPECT_EQ(g_field_group_bounds[6].left, 0x0A01);
    EXPECT_EQ(g_field_group_bounds_count, 16);
    sov_native_field_resource_overlap_push(20);  // entries 9 to 12
    // Entry 12 starts right behind the sixteen bounds, on the count: attribute 0x0A0C, slot 0x0C
    // and multi_image 1 read together as one number. Its flags land in the first effect record.
    EXPECT_EQ(g_field_group_bounds_count, 0x0A0C0C01);
    EXPECT_EQ(g_field_effect_records[0].x, static_cast<std::int32_t>(0xF000000Cu));
    // The entries are wiped so that the values checked below can come from nowhere but the shared
    // storage.
    for (int e = 9; e < 13; ++e) g_field_resource_entries[e] = FieldResourceEntry{};
    sov_native_field_resource_overlap_pull();
    for (int e = 9; e < 13; ++e) {
        EXPECT_EQ(g_field_resource_entries[e].slot_index, e);
        EXPECT_EQ(g_field_resource_entries[e].attribute, 0xA00 + e);
        EXPECT_EQ(g_field_resource_entries[e].flags, 0xF0000000u | static_cast<std::uint32_t>(e));
    }
}

TEST_F(FieldSceneTest, LayoutActorsTakeTheirRecords) {
    SceneFile s = plain_scene();
    s.descriptions.resize(2);
    // The bits at 28 and 24 of the record's control reappear at bits 16 and 19 of the actor's
    // control, as 2 and 5.
    s.layout = {actor_record(1, 100, 1, 50, 2u << 28 | 5u << 24),
                FieldLayoutRecord{},  // places nothing
                actor_record(0, 7, 0, 9, 1u << 30)};
    for (int id : {5, 317}) write_scene(id, s.build());
    g_field_object_parts[3].tint_red = 77;
    g_field_object_states[3].maximum_hp = 0x12345678;
    g_field_object_states[3].hp_display = 0x80000000u;
    ASSERT_EQ(change(5), 0) << stopped;
    EXPECT_TRUE(logged("field_install_actor_action 1"));
    // The numbers are the actor and its resource entry, which is the record's source plus 3. The
    // empty record takes no actor, so the third record becomes actor 4.
    EXPECT_TRUE(logged("field_initialize_actor_record 3 4"));
    EXPECT_TRUE(logged("field_initialize_actor_record 4 3"));
    // Actors 0 to 2 are counted along with the two placed ones.
    EXPECT_EQ(g_field_loaded_actor_count, 5);
    const FieldActor& a = g_field_actors[3];
    EXPECT_EQ(a.presence, 0);
    EXPECT_EQ((a.control >> 16) & 3u, 2u);
    EXPECT_EQ((a.control >> 19) & 0xFu, 5u);
    // Positions are held in 1/256 units.
    EXPECT_EQ(a.x, 100 * 256);
    EXPECT_EQ(a.y, 256);
    EXPECT_EQ(a.z, 50 * 256);
    const FieldObjectState& st = g_field_object_states[3];
    EXPECT_EQ(st.key, 3);
    EXPECT_EQ(st.tint_red, 77);
    // Just the low 24 bits of the maximum are taken over, and the display value loses the top bit
    // it had before.
    EXPECT_EQ(st.current_hp, 0x345678u);
    EXPECT_EQ(st.hp_display, 0x345678u);
    EXPECT_EQ(st.scripts[15], 115);
    EXPECT_EQ(g_field_actors[4].presence, 254);
    // The key follows the record's place in the layout, 2 + 3, and not the actor's number. The two
    // part ways as soon as an empty record is skipped.
    EXPECT_EQ(g_field_object_states[4].key, 5);
    EXPECT_EQ(g_field_actors[5].presence, 255);

    ASSERT_EQ(change(317), 0) << stopped;
    // Both scenes have the same file, so the scene number alone makes the difference: for 317
    // these bits are cleared unless SOV_JP is set.
    EXPECT_EQ((g_field_actors[3].control >> 16) & 3u, SOV_JP ? 2u : 0u);
}

TEST_F(FieldSceneTest, PartyStandsAtTheSpawnOnTheWalkMesh) {
    write_scene(5, plain_scene().build());
    field_map_bounds()->width = 400;
    field_map_bounds()->depth = 200;
    // Offsets are in 1/256 units, as the positions are. Direction 5 is filled because the spawn's
    // 13, less a full turn of 8, comes to 5.
    g_field_direction_offsets[5] = {-300, 200};
    g_field_direction_animation_modes[5] = 0x87;
    g_field_object_parts[0].appearance = 64u << 16;
    g_field_camera_target_x = 1234;
    // Marks the third member as absent. It gets the unknown collision node, and the loop below
    // covers the first two alone.
    g_field_actors[2].presence = 255;
    field_fakes::world().have_spawn = true;
    const std::int16_t spawn[4] = {100, 0, 50, 13};  // direction 13 counts as 5
    std::memcpy(field_fakes::world().spawn, spawn, sizeof spawn);
    // The fourth argument picks the header record that supplies the spawn.
    ASSERT_EQ(change(5, -1, -1, 3), 0) << stopped;
    EXPECT_TRUE(logged("field_header_record_at 3"));
    // The leader is resolved with no offset and the second member with direction 5's offset, both
    // from the cell (100, 50).
    EXPECT_TRUE(logged("resolve 0 0 12x8"));
    EXPECT_TRUE(logged("resolve -300 200 12x8"));
    EXPECT_EQ(g_field_actors[1].x, 100 * 256 - 300);
    EXPECT_EQ(g_field_actors[1].z, 50 * 256 + 200);
    for (int p = 0; p < 2; ++p) {
        // Eight directions share a circle of 256, so direction 5 is 5 * 32 = 160.
        EXPECT_EQ(g_field_actors[p].direction, 160) << p;
        EXPECT_EQ(g_field_actors[p].animation, 0x82) << p;
        EXPECT_EQ(g_field_actors[p].animation_active, 1) << p;
        EXPECT_EQ(g_field_object_states[p].collision_node, &field_fakes::world()) << p;
        EXPECT_EQ(g_field_object_states[p].movement >> 16, 0xFFFDu) << p;
    }
    EXPECT_EQ(g_field_object_states[2].collision_node, field_collision_node_unknown);
    EXPECT_EQ(g_field_camera_follow_x, 1234);

    // No header record: the default spawn; outside the map the walk mesh isn't asked.
    field_fakes::reset();
    // The default x of 160 lies beyond a width of 100, which puts the party outside the map.
    field_map_bounds()->width = 100;
    ASSERT_EQ(change(5), 0) << stopped;
    EXPECT_EQ(g_field_actors[0].x, 160 * 256);
    EXPECT_EQ(g_field_actors[0].z, 224 * 256);
    EXPECT_EQ(g_field_actors[0].direction, 0);
    EXPECT_TRUE(starting_with("resolve").empty());
}

TEST_F(FieldSceneTest, ChangeClosesWithTheSavedEntryAndTheModsHook) {
    write_scene(5, plain_scene().build());
    ASSERT_EQ(change(5, 9, -1, 2, 1, 4), 0) << stopped;
    EXPECT_EQ(g_field_scene_request_pending, 0);
    // 7 is SceneFile's default map_word, so the map number comes from the file and not from the
    // scene number.
    EXPECT_EQ(field_scene_state()->map_id, 7);
    EXPECT_TRUE(logged("field_load_map 7"));
    EXPECT_TRUE(logged("field_select_object 1"));
    EXPECT_TRUE(logged("field_load_sfx_tables 4"));
    EXPECT_EQ(g_field_sound_bank_id, 4);
    // The stored settings reorder the arguments: scene 5, object 1, music 9, header record 2,
    // sound bank 4. They have to be stored before the retry snapshot is saved.
    EXPECT_LT(position("field_store_entry_settings 5 1 9 2 4 0"), position("field_save_retry_snapshot"));
    EXPECT_LT(position("field_save_retry_snapshot"), position("quick rooms scene loaded"));
    // The hook has to be the very last entry, so that it runs on a finished scene.
    EXPECT_EQ(field_fakes::world().log.back(), "mods hook 0 5");
    EXPECT_EQ(field_fakes::count("vsync 0"), 1);
}

TEST_F(FieldSceneTest, LoadingIndicatorFlipsAndFollowsAWhiteFade) {
    g_field_transition_tiles[0] = 0x0000;
    g_field_transition_tiles[1] = 0x8000;
    g_field_transition_tiles[2] = 0xFFFF;
    // The image is 32 by 32, so index 1024 is the first word behind it and must stay as it is.
    g_field_transition_tiles[1024] = 0x1234;
    g_field_fade_target = ScreenFade{511, 511, 511, 0};
    field_prepare_loading_indicator();
    EXPECT_EQ(g_field_transition_tiles[0], 0xFFFF);
    EXPECT_EQ(g_field_transition_tiles[1], 0xFFFF);
    EXPECT_EQ(g_field_transition_tiles[1024], 0x1234);
    // One channel below 511 is enough for the fade not to count as white.
    g_field_fade_target = ScreenFade{511, 511, 256, 0};
    field_prepare_loading_indicator();
    EXPECT_EQ(g_field_transition_tiles[0], 0);
    EXPECT_EQ(g_field_transition_tiles[2], 0);
    EXPECT_EQ(g_field_transition_tile_bank, 0);
    field_update_loading_indicator();
    EXPECT_EQ(g_field_transition_tile_bank, 1);
    field_update_loading_indicator();
    EXPECT_EQ(g_field_transition_tile_bank, 0);
    const std::vector<std::string> expected = {"upload 288,180 32x32", "upload 288,412 32x32", "upload 288,180 32x32",
                                               "upload 288,412 32x32"};
    EXPECT_EQ(field_fakes::world().log, expected);
}

}  // namespace
}  // namespace scene_test
