// The game-state machine over a temporary disc folder of tiny overlays: the transitions of the
// state table, the continue screen's branches, the resumed position and the unsupported states.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_lifecycle.h"
#include "core/program_main.h"
#include "core/ps1_memory.h"
#include "game_fakes.h"
#include "game_test_disc.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/saved_game_fields.h"
#include "overlays/field/field_world.h"

namespace {

using fakes::count;
using fakes::world;
using game_test::k_state_done;

// Each test prepares the fakes through world(), runs one state with run_state, and then checks two
// things: the event log the fakes kept and the game's own globals. The fake overlays hand back the
// next state the test chose, so a test sets it before the run. The counts are exact, so a test
// that runs several states calls fakes::reset between them where old events would add up.
class StateMachineTest : public game_test::GameTest {};

TEST_F(StateMachineTest, FreshStartStreamsTheFontThenPlaysTheIntroAndShowsTheTitle) {
    ASSERT_EQ(sov_native_game_run_start(main_game_start), 0);
    EXPECT_EQ(g_game_state, GAME_STATE_INTRO_MOVIE);
    EXPECT_EQ(g_previous_game_state, 255);
    EXPECT_EQ(g_save_compatibility_tag, 7u);
#if !SOV_JP
    // Written at start and read nowhere; the Japanese resident image has neither.
    EXPECT_EQ(g_startup_unused_a, 11u);
    EXPECT_EQ(g_startup_unused_b, 19u);
#endif
    // The word is copied out with memcpy, so the check needs no cast of the translated address to
    // another pointer type.
    std::uint32_t font_word = 0;
    std::memcpy(&font_word, sov_native_fixed_address(0x801E1200), 4);
    EXPECT_EQ(font_word, 0x464F4E54u);

    ASSERT_EQ(run_state(GAME_STATE_INTRO_MOVIE), k_state_done);
    EXPECT_EQ(count("movie 0"), 1);
    EXPECT_EQ(g_game_state, GAME_STATE_TITLE);
    EXPECT_EQ(g_previous_game_state, GAME_STATE_INTRO_MOVIE);

    // The fake title hands this value back as its choice, so it has to be set before the state
    // runs.
    world().title_next = GAME_STATE_LOAD_MENU;
    ASSERT_EQ(run_state(GAME_STATE_TITLE), k_state_done);
    EXPECT_EQ(count("title"), 1);
    EXPECT_EQ(g_game_state, GAME_STATE_LOAD_MENU);
    EXPECT_EQ(g_previous_game_state, GAME_STATE_TITLE);
}

TEST_F(StateMachineTest, StatesWithOneOverlayRunItAndTakeItsNextState) {
    struct Case {
        std::uint32_t state;
        const char* event;
        std::uint32_t next;
        std::uint32_t previous;
    };
    // The second row enters by a different state but still expects GAME_STATE_TITLE as the
    // previous one, so the state that was entered isn't simply copied into g_previous_game_state.
    const Case cases[] = {
        {GAME_STATE_TITLE, "title", 5, GAME_STATE_TITLE},
        {GAME_STATE_RETURN_TO_TITLE, "title", 5, GAME_STATE_TITLE},  // exactly like the title
        {GAME_STATE_WORLD_SELECT, "wsel", 1, GAME_STATE_WORLD_SELECT},
    };
    for (const Case& c : cases) {
        // Without the reset the second title row would count two "title" events and two widescreen
        // resets instead of one.
        fakes::reset();
        world().title_next = 5;
        world().wsel_next = 1;
        ASSERT_EQ(run_state(c.state), k_state_done) << c.state;
        EXPECT_EQ(count(c.event), 1) << c.state;
        EXPECT_EQ(g_game_state, c.next) << c.state;
        EXPECT_EQ(g_previous_game_state, static_cast<std::int32_t>(c.previous)) << c.state;
        EXPECT_EQ(count("widescreen reset"), 1) << "one screen transition for " << c.state;
    }
}

TEST_F(StateMachineTest, NameEntryRunsOverTheFieldWithTheHerosName) {
    save_game(1, "ARAN");
    g_saved_game.bytes[saved_game::characters + saved_game::character_info] = 0x81;  // pad bit and type 1
    // A nonzero start value, so the zero expected below shows that the state itself cleared the
    // timer.
    g_field_audio_timer = 99;
    world().gname_next = 0;
    ASSERT_EQ(run_state(GAME_STATE_NAME_ENTRY), k_state_done);
    ASSERT_EQ(world().gname_calls.size(), 1u);
    // The one saved name has to arrive in all three name arguments; the remaining ones are fixed
    // values for this way into name entry.
    const fakes::GnameCall& call = world().gname_calls[0];
    EXPECT_EQ(call.initial, "ARAN");
    EXPECT_EQ(call.active, "ARAN");
    EXPECT_EQ(call.custom, "ARAN");
    EXPECT_EQ(call.source_mode, 5);
    EXPECT_EQ(call.history_index, 0);
    EXPECT_EQ(call.allow_empty_cancel, 1);
    EXPECT_EQ(count("field_scene_reset none"), 1);
    EXPECT_EQ(g_field_audio_timer, 0);
    EXPECT_EQ(g_game_state, GAME_STATE_FIELD);
    EXPECT_EQ(g_previous_game_state, GAME_STATE_NAME_ENTRY);
}

TEST_F(StateMachineTest, LoadMenuBranches) {
    // Nothing loaded: back to the title.
    world().cload_result = 1;
    ASSERT_EQ(run_state(GAME_STATE_LOAD_MENU), k_state_done);
    EXPECT_EQ(g_game_state, GAME_STATE_TITLE);
    // The previous state is the field even though no field ran, both here and in the world select
    // branch below.
    EXPECT_EQ(g_previous_game_state, GAME_STATE_FIELD);
    EXPECT_EQ(g_save_compatibility_tag, 7u);

    // A loaded game with options bits 2 and 3 both set resumes in world select; one alone doesn't.
    fakes::reset();
    world().cload_result = 0;
    // 0xC is binary 1100, which sets bits 2 and 3 together.
    save_game(3, "ARAN", 0xC);
    // Only the low part of the stored location becomes the current land: 0x00FC0021 gives 0x0021.
    saved_game::write<std::uint32_t>(saved_game::location, 0x00FC0021);
    ASSERT_EQ(run_state(GAME_STATE_LOAD_MENU), k_state_done);
    EXPECT_EQ(g_game_state, GAME_STATE_WORLD_SELECT);
    EXPECT_EQ(g_previous_game_state, GAME_STATE_FIELD);
    EXPECT_EQ(g_current_land, 0x0021);
    EXPECT_EQ(count("field run"), 0);
}

TEST_F(StateMachineTest, LoadedGameResumesInTheFieldAtSpawnSix) {
    world().cload_result = 0;
    // The final state comes from the field's exit, because the load menu state goes straight on
    // into the field within the same run.
    world().field_exit_state = GAME_STATE_NAME_ENTRY;
    // 0x4 sets bit 2 without bit 3, so the game resumes in the field and not in world select.
    save_game(3, "ARAN", 0x4);
    // The upper half must survive while the lower half is replaced by spawn 6: 0xFE001234 becomes
    // 0xFE000006.
    saved_game::write<std::uint32_t>(saved_game::spawn, 0xFE001234u);
    saved_game::write<std::int16_t>(saved_game::sound_bank_id, -3);
    saved_game::write<std::int8_t>(saved_game::secondary_music_id, -2);
    // The values from here on have their top bit set to pin down the widening: scene 0x8123,
    // object 200 and music 250 must stay positive, while the signed sound bank and secondary music
    // keep -3 and -2.
    saved_game::write<std::uint16_t>(saved_game::scene_id, 0x8123);
    saved_game::write<std::uint8_t>(saved_game::object_id, 200);
    saved_game::write<std::uint8_t>(saved_game::music_id, 250);
    ASSERT_EQ(run_state(GAME_STATE_LOAD_MENU), k_state_done);
    EXPECT_EQ(count("field run"), 1);
    EXPECT_EQ(saved_game::read<std::uint32_t>(saved_game::spawn), 0xFE000006u);
    // The order is scene, object, spawn, music, sound bank, secondary music; the 6 is the replaced
    // spawn and not the saved 0x1234.
    const int expected[6] = {0x8123, 200, 6, 250, -3, -2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(world().scene_parameters[i], expected[i]) << i;
    EXPECT_EQ(count("fade 256 256 256 30"), 1);
    EXPECT_EQ(g_game_state, GAME_STATE_NAME_ENTRY);
    EXPECT_EQ(g_previous_game_state, GAME_STATE_FIELD);
    EXPECT_EQ(count("song volume 0 127"), 1);
}

TEST_F(StateMachineTest, FieldEnteredFreshStartsAtSpawnZero) {
    // Stale nines in spawn and object must not reach the scene: both arrive as 0, and only the
    // entry scene, 42, is taken over.
    g_field_spawn_id = 9;
    g_field_object_id = 9;
    g_field_entry_scene = 42;
    ASSERT_EQ(run_state(GAME_STATE_FIELD), k_state_done);
    EXPECT_EQ(world().scene_parameters[0], 42);
    EXPECT_EQ(world().scene_parameters[1], 0);
    EXPECT_EQ(world().scene_parameters[2], 0);
}

TEST_F(StateMachineTest, FieldExitStatesOfFiveOrMoreLeaveForTheWorldMap) {
    // Requests 2, 3 and 4 pass through unchanged; 5 and the larger ones tried here, up to 200, all
    // become state 1.
    const std::pair<int, std::uint32_t> cases[] = {{2, 2}, {3, 3}, {4, 4}, {5, 1}, {7, 1}, {10, 1}, {200, 1}};
    for (auto [requested, next] : cases) {
        fakes::reset();
        // Each round starts with no pending state, whatever the round before left there.
        g_pending_game_state = 0;
        world().field_exit_state = requested;
        world().field_frames = 3;
        ASSERT_EQ(run_state(GAME_STATE_FIELD), k_state_done) << requested;
        EXPECT_EQ(g_game_state, next) << requested;
        EXPECT_EQ(world().field_frames_run, 3) << requested;
        EXPECT_EQ(count("field_stop_song"), 1) << requested;
    }
}

TEST_F(StateMachineTest, AttractMoviesPlayBeforeTheField) {
    ASSERT_EQ(run_state(GAME_STATE_ATTRACT_MOVIE_1), k_state_done);
    EXPECT_EQ(count("movie 1"), 1);
    EXPECT_EQ(count("movie 2"), 0);
    fakes::reset();
    g_pending_game_state = 0;
    ASSERT_EQ(run_state(GAME_STATE_ATTRACT_MOVIES_2_TO_4), k_state_done);
    // The movies are gathered into a list because count can't show their order. The prefix test
    // takes only events that begin with "movie ".
    std::vector<std::string> movies;
    for (const std::string& e : world().events)
        if (e.rfind("movie ", 0) == 0) movies.push_back(e);
    EXPECT_EQ(movies, (std::vector<std::string>{"movie 2", "movie 3", "movie 4"}));
    EXPECT_EQ(count("field run"), 1);
}

TEST_F(StateMachineTest, WorldMapStartsTheLandSongOnlyWhenLeavingForTheField) {
    g_land_songs[7] = 33;
    g_current_land = 7;
    // The land song starts for next states 0, 3 and 11 and is left out for 2, 9 and 10.
    const std::pair<int, bool> cases[] = {{0, true}, {2, false}, {9, false}, {10, false}, {3, true}, {11, true}};
    for (auto [next, song] : cases) {
        fakes::reset();
        world().world_map_next = next;
        // Set to a real value each round, so the -1 below proves that leaving the map clears it.
        g_field_secondary_music_id = 5;
        ASSERT_EQ(run_state(GAME_STATE_WORLD_MAP), k_state_done) << next;
        EXPECT_EQ(count("song 33"), song ? 1 : 0) << next;
        EXPECT_EQ(g_game_state, static_cast<std::uint32_t>(next));
        EXPECT_EQ(g_previous_game_state, GAME_STATE_WORLD_MAP);
        EXPECT_EQ(g_field_secondary_music_id, -1);
    }
    // A land beyond the song table plays no song instead of reading past it.
    fakes::reset();
    g_current_land = 64;
    world().world_map_next = 0;
    ASSERT_EQ(run_state(GAME_STATE_WORLD_MAP), k_state_done);
    // The song call is still made, with 255 as its number, so the event appears in the log.
    EXPECT_EQ(count("song 255"), 1);
}

TEST_F(StateMachineTest, UnsupportedStatesStopWithExitCodeThree) {
    // State 11 is also a next state in the world map test, but there it is only stored; here it is
    // run and refused.
    for (std::uint32_t state : {6u, 11u, 255u, 0xFFFFFFFFu}) {
        // GoogleTest allows one stderr capture at a time, so each round fetches its text before
        // the next begins.
        testing::internal::CaptureStderr();
        const int status = run_state(state);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, SOV_NATIVE_GAME_UNSUPPORTED_STATE) << state;
        // The state is printed as an unsigned decimal, so 0xFFFFFFFF has to read 4294967295 and
        // not -1.
        EXPECT_NE(err.find("[sov-native] Game state " + std::to_string(state) +
                           " isn't supported yet, so the game stops here.\n"),
                  std::string::npos)
            << err;
        // The run status and the process exit code are separate numbers; the mapping turns the
        // first into 3.
        EXPECT_EQ(sov_native_exit_mapping(status).exit_code, 3);
    }
}

TEST_F(StateMachineTest, QuitAfterTheContinueScreenStopsWithQuit) {
    // The quit is already set before the run, yet the continue screen is still entered once and
    // the status then reports the quit.
    world().quit = true;
    EXPECT_EQ(run_state(GAME_STATE_LOAD_MENU), SOV_NATIVE_GAME_QUIT);
    EXPECT_EQ(count("cload_main"), 1);
}

}  // namespace
