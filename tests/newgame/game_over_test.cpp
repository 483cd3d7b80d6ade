// The game-over screen with a fixture picture and effect bank: the fades, the buttons that leave,
// the sound set-up and the refused effect tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ps1_memory.h"
#include "main/game_state.h"
#include "newgame_support.h"
#include "overlays/field/audio/field_audio.h"
#include "overlays/field/field_world.h"
#include "overlays/screens/screens.h"
#include "title_test_support.h"

extern std::int32_t g_fade_level;

namespace {

using newgame_test::field;
using title_test::count;
using title_test::world;

constexpr std::uint32_t CROSS = 0x20, CIRCLE = 0x40, TRIANGLE = 0x80, L3 = 0x200, START = 0x800;

// Overwrites four bytes in the machine's byte order, growing the vector with zeros when they would
// run past its end.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    if (out.size() < at + 4) out.resize(at + 4);
    std::memcpy(out.data() + at, &v, 4);
}

// The room's effect set before the screen: one effect, "ROOM", and a song volume of 40.
void enter_from_room(void) {
    g_field_sfx_tables = FieldSfxTableBuffer{};
    g_field_sfx_tables.active_table_offset = 12;
    // The three words fill bytes 0 to 11, so "ROOM" lands at byte 12, the second word's value, and
    // ends at 16, the third's.
    const std::uint32_t table[3] = {2, 12, 16};
    std::memcpy(g_field_sfx_tables.table_data, table, sizeof table);
    std::memcpy(g_field_sfx_tables.table_data + 12, "ROOM", 4);
    g_field_song_volume = 40;
}

class GameOver : public ::testing::Test {
protected:
    // Tests also call this before each further run, to clear the recorded events and frames and
    // put the room's effects back. Files 4092 + 3 and 81 + 2 match the picture 3 and bank 2 that
    // run() passes. The entry scene starts at 9 so that a reset to 0 can be seen.
    void SetUp() override {
        world() = title_test::World{};
        field() = newgame_test::Field{};
        world().files[4092 + 3] = newgame_test::test_tim(0x09);
        world().files[81 + 2] = newgame_test::effect_bank(64, 256);
        g_pending_game_state = 0;
        g_field_entry_scene = 9;
        enter_from_room();
    }
    void run(int music = 5, int bank_index = 2) { gover_show_screen(sov_native_ram + 0x580000, 3, music, bank_index); }
};

TEST_F(GameOver, FadesInThenLeavesOnCrossCircleOrL3AtFullBrightness) {
    for (const std::uint32_t leave : {CROSS, CIRCLE, L3}) {
        // Without a fresh world, frames and events of the previous button would add up and break
        // the exact counts below.
        SetUp();
        // Held from the start: nothing happens until the picture is fully shown on frame 30.
        field().pad = [leave](int) { return leave; };
        run();
        // Frames 0 to 30 make the first 31, the last of them being where the held button counts;
        // the other 31 follow the decision to leave.
        EXPECT_EQ(world().frames.size(), 31u + 31u) << leave;
        EXPECT_EQ(count("fade 0 32 0"), 1);
        EXPECT_EQ(g_fade_level, 0);
        EXPECT_EQ(g_pending_game_state, GAME_STATE_WORLD_MAP);
        EXPECT_EQ(g_field_entry_scene, 0);
    }
    // Start and Triangle keep the picture; a later Cross leaves.
    SetUp();
    // Cross first appears on frame 50, so 51 frames pass before the same 31 that end the screen.
    // Frame 40, compared below, falls while only Start and Triangle are pressed.
    field().pad = [](int frame) -> std::uint32_t { return frame < 50 ? (frame % 2 ? START : TRIANGLE) : CROSS; };
    run();
    EXPECT_EQ(world().frames.size(), 51u + 31u);
    title_test::expect_snapshot("gover_shown.txt", world().frames[40]);
}

TEST_F(GameOver, SetsUpItsMusicAndEffects) {
    field().pad = [](int) { return CROSS; };
    run(5, 2);
    // The bank's table replaces the room's in the field's own buffer, so its effect 0 plays; the
    // field song starts at full volume, not the room's.
    const std::vector<std::string> expected = {"stop all songs", "release effects",      "effects volume 127",
                                               "upload bank 1",  "effect data EFX0 128", "field song 5 0",
                                               "play song",      "volume 0 127",         "volume 0 127"};
    std::vector<std::string> sound_events;
    // Drops input resets and fades, and stops once as many events as expected are gathered, so
    // later sounds aren't compared.
    for (const std::string& e : world().events)
        if (e != "reset input" && e.rfind("fade", 0) != 0 && sound_events.size() < expected.size())
            sound_events.push_back(e);
    EXPECT_EQ(sound_events, expected);
    EXPECT_EQ(g_field_sfx_tables.active_table_offset, 12);
    EXPECT_EQ(g_field_sfx_tables.table_data[63], 0x5A) << "the 64-byte table follows the head";
    EXPECT_EQ(g_field_song_volume, 127);

    // No music; -2 only plays the field's set 0; -1 keeps the effects.
    SetUp();
    field().pad = [](int) { return CROSS; };
    // The room's table must survive here: its "ROOM" data is what gets played, and without a song
    // the volume stays at 40.
    run(-1, -2);
    EXPECT_EQ(count("play song"), 0);
    EXPECT_EQ(count("upload bank 1"), 0);
    EXPECT_EQ(count("effect data ROOM 128"), 1);
    EXPECT_EQ(g_field_song_volume, 40);
    SetUp();
    field().pad = [](int) { return CROSS; };
    run(-1, -1);
    EXPECT_EQ(count("effect data ROOM 128"), 0);
    EXPECT_EQ(g_field_sfx_tables.active_table_offset, 12);
    EXPECT_EQ(count("release effects"), 2);
}

TEST_F(GameOver, RefusesAnEffectTableOutsideItsSectionOrTheBuffer) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
    };
    // The bank is well formed except for the word overwritten next, so only that word can cause
    // the refusal.
    std::vector<std::uint8_t> far_count = newgame_test::effect_bank(64, 256);
    put32(far_count, 16, 0x40000000);  // the length word lies far past the file
    const Case cases[] = {
        {"past its section", newgame_test::effect_bank(250, 256)},
        {"past the table buffer", newgame_test::effect_bank(sizeof g_field_sfx_tables.table_data + 1,
                                                            sizeof g_field_sfx_tables.table_data + 64)},
        {"length word outside the file", far_count},
        {"section offset outside the file",
         [] {
             auto f = newgame_test::effect_bank(8, 64);
             put32(f, 4, 1000);
             return f;
         }()},
        {"missing", {}},
    };
    // In the buffer case the table is one byte too long while its section has 64 bytes more than
    // the buffer, so only the buffer's limit is broken.
    for (const Case& c : cases) {
        SetUp();
        if (c.file.empty())
            world().files.erase(83);
        else
            world().files[83] = c.file;
        field().pad = [](int) { return CROSS; };
        testing::internal::CaptureStderr();
        run(-1, 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count("upload bank 1"), 0) << c.what;
        // SetUp left this offset at 12, so 0 shows that a refused bank also turns off the room's
        // table.
        EXPECT_EQ(g_field_sfx_tables.active_table_offset, 0) << c.what << ": no table, nothing plays";
        // Matches on the prefix alone, so a fallback to the room's "ROOM" data would fail as well.
        EXPECT_EQ(std::count_if(world().events.begin(), world().events.end(),
                                [](const std::string& e) { return e.rfind("effect data", 0) == 0; }),
                  0)
            << c.what;
        EXPECT_EQ(err.rfind("[sov-native] ", 0), 0u) << c.what << ": " << err;
        // Together with the prefix check, one newline means each refusal is reported exactly once.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what;
    }
}

}  // namespace
