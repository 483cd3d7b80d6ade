// Overlay streaming and identity: the stop messages of missing and wrong overlays, the entry-point
// registry and its dispatch, the mods' game-start notice and the field's packet arena check.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_lifecycle.h"
#include "core/game_loop.h"
#include "core/program_main.h"
#include "core/ps1_memory.h"
#include "core/unit.h"
#include "game_fakes.h"
#include "game_test_disc.h"
#include "main/game_state.h"
#include "main/main_globals.h"
#include "main/saved_game_fields.h"
#include "overlays/field/field_world.h"
#include "overlays/overlay_entries.h"
#include "overlays/overlay_loading.h"

namespace {

using fakes::count;
using fakes::world;
using game_test::k_state_done;

// Adds captured runs to the disc fixture, since these tests judge a stop by both its status and
// its printed reason.
class OverlayLoadingTest : public game_test::GameTest {
protected:
    // Runs a state with standard error captured: the status and the text.
    std::pair<int, std::string> run_captured(std::uint32_t state) {
        testing::internal::CaptureStderr();
        // `run_state` resets the game loop itself, so a run may follow one that stopped.
        const int status = run_state(state);
        return {status, testing::internal::GetCapturedStderr()};
    }
    static bool has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
};

// Copies the word out of the emulated memory, which avoids reading it through a pointer of another
// type.
std::uint32_t word_at(std::uint32_t address) {
    std::uint32_t word = 0;
    std::memcpy(&word, sov_native_fixed_address(address), 4);
    return word;
}

// Covers two kinds of failure for each stop: a file that is missing, which gives CD error 2, and
// an image that loads but carries another overlay's id.
TEST_F(OverlayLoadingTest, WrongOrMissingOverlaysStopWithTheirMessageAndExitCodeOne) {
    struct Case {
        const char* file;
        std::uint32_t id;  // 0: the file is missing
        std::uint32_t state;
        const char* line;
    };
    // The load menu case fails on resource 2, the same resource whose damaged stream stops the
    // field state in a later test, so that state needs the field image too.
    const Case cases[] = {
        {"BIN/TITLE.BIN", 13, GAME_STATE_TITLE, "[sov-native] Overlay resource 4 isn't the overlay the game expected.\n"},
        {"BIN/WSEL.BIN", 16, GAME_STATE_WORLD_SELECT,
         "[sov-native] Overlay resource 14 isn't the overlay the game expected.\n"},
        {"BIN/FIELD.BIN", 0, GAME_STATE_LOAD_MENU, "[sov-native] Failed to stream resource 2 (CD error 2).\n"},
        {"BIN/FIELD.BIN", 15, GAME_STATE_FIELD, "[sov-native] FIELD overlay unavailable or invalid.\n"},
        {"BIN/WMAP.BIN", 4, GAME_STATE_WORLD_MAP, "[sov-native] WMAP overlay unavailable or invalid.\n"},
        {"BIN/GNAME.BIN", 6, GAME_STATE_NAME_ENTRY, "[sov-native] GNAME overlay unavailable or invalid.\n"},
        {"BIN/MOVIE.BIN", 0, GAME_STATE_INTRO_MOVIE, "[sov-native] Failed to stream resource 11 (CD error 2).\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The 1 merely gives the builder an id in the missing-file cases, where the image isn't
        // written.
        const std::vector<std::uint8_t> good = game_test::overlay_file(c.id == 0 ? 1 : c.id);
        if (c.id == 0) {
            remove(c.file);
        } else {
            write(c.file, good);
        }
        const auto [status, err] = run_captured(c.state);
        EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
        EXPECT_TRUE(has(err, c.line)) << err;
        EXPECT_EQ(sov_native_exit_mapping(status).exit_code, 1);
        // Replaces the disc folder, the globals and the registry. The fixture is set up again at
        // the end, so the framework's own teardown still finds one to clean.
        TearDown();  // a clean disc for the next case
        SetUp();
    }
}

TEST_F(OverlayLoadingTest, AFailedDiscReadOfAStateStopsWithItsMessage) {
    // Leaving the world map for the field, the land's song is read from a disc that lacks it.
    write("BIN/WMAP.BIN", game_test::overlay_file(15));
    // The fake world map answers with the field, which sends the state on to the song load.
    world().world_map_next = GAME_STATE_FIELD;
    // The fake song loader queues a read of this resource and waits for it. The failure is
    // reported as a plain disc read, not as a failed overlay stream.
    world().song_read = 147;
    const auto [status, err] = run_captured(GAME_STATE_WORLD_MAP);
    EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
    EXPECT_TRUE(has(err, "[sov-native] A disc read failed (CD error 2).\n")) << err;
}

TEST_F(OverlayLoadingTest, AFailedStreamLeavesThePreviousImageWhole) {
    // Leaves the title image in memory, with its id 16 as the first word, for the failed load to
    // threaten.
    ASSERT_EQ(run_state(GAME_STATE_TITLE), k_state_done);
    ASSERT_EQ(word_at(0x8004FC70), 16u);
    // 64 bytes is the default size of a test overlay, so the comparison covers the whole title
    // image.
    std::vector<std::uint8_t> before(64);
    std::memcpy(before.data(), sov_native_fixed_address(0x8004FC70), before.size());
    // A damaged field image: its commands run past the end of the file.
    std::vector<std::uint8_t> damaged = game_test::overlay_file(4, 4096);
    // Cutting the compressed data in half makes decompression fail midway, with error 6 instead of
    // the 2 of a missing file.
    damaged.resize(damaged.size() / 2);
    write("BIN/FIELD.BIN", damaged);
    const auto [status, err] = run_captured(GAME_STATE_FIELD);
    EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
    EXPECT_TRUE(has(err, "[sov-native] Failed to stream resource 2 (CD error 6).\n")) << err;
    // Holds only if the failed stream leaves the destination alone. Decompressing straight into it
    // would leave a mix of two images.
    EXPECT_EQ(std::memcmp(before.data(), sov_native_fixed_address(0x8004FC70), before.size()), 0);
}

TEST_F(OverlayLoadingTest, AnImageThatFailsItsIdentityDoesNotStayLoaded) {
    // Both units share one base address. They are static, so they outlive the loop that hands out
    // pointers to them.
    static const SovUnit title{"title", 0x8004FC70u, 0xB2A5Cu, nullptr, 0, nullptr, 0};
    static const SovUnit wmap{"wmap", 0x8004FC70u, 0x163668u, nullptr, 0, nullptr, 0};
    const std::pair<const SovUnit*, std::uint32_t> cases[] = {{&title, GAME_STATE_TITLE},
                                                              {&wmap, GAME_STATE_WORLD_MAP}};
    // Each file gets an id that its state doesn't accept, so the stream succeeds and the identity
    // check fails.
    write("BIN/TITLE.BIN", game_test::overlay_file(13));
    write("BIN/WMAP.BIN", game_test::overlay_file(4));
    for (auto [unit, state] : cases) {
        // Marks the unit as loaded by hand. The failed check must take that mark away, or later
        // code would treat the rejected image as the unit.
        sov_unit_load(unit, nullptr, nullptr);
        ASSERT_EQ(sov_unit_is_loaded(unit->name), 1);
        EXPECT_EQ(run_captured(state).first, SOV_NATIVE_GAME_ERROR);
        EXPECT_EQ(sov_unit_is_loaded(unit->name), 0) << unit->name;
    }
}

TEST_F(OverlayLoadingTest, EmptyRegistrySlotFailsTheDispatch) {
    // The image on the disc is still good, so the run passes the identity check and fails at the
    // missing entry.
    sov_native_overlay_set_title_entry(nullptr);
    auto [status, err] = run_captured(GAME_STATE_TITLE);
    EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
    EXPECT_TRUE(has(err, "[sov-native] TITLE.BIN native dispatch failed.\n")) << err;

    sov_native_overlay_set_gname_entry(nullptr);
    // Reuses the two variables bound above, which is why they aren't const.
    std::tie(status, err) = run_captured(GAME_STATE_NAME_ENTRY);
    EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
    EXPECT_TRUE(has(err, "[sov-native] GNAME native dispatch failed.\n")) << err;
}

int g_entry_argument_seen = 0;
// The pointer is a mere token: it is compared, never followed, to show that the argument arrives
// unchanged.
int title_entry_checking(void* menu) {
    g_entry_argument_seen = menu == reinterpret_cast<void*>(0x1234) ? 1 : 0;
    return 42;
}
// Puts both arguments into one number. Source 3 and allow 1 give 31, while swapped they would give
// 13.
int gname_entry_checking(RenderContext*, const char*, char*, int source, int, const char*, int allow) {
    return source * 10 + allow;
}

// Walks through identification first and dispatch second, because the info filled by the one is
// the input of the other.
TEST_F(OverlayLoadingTest, IdentifyAndDispatch) {
    const std::uint32_t title[2] = {16, 0};
    const std::uint32_t gname[1] = {5};
    const std::uint32_t other[1] = {15};
    SovNativeOverlayInfo info{};
    // Three bytes can't hold the id word, so the size is checked even though the buffer behind it
    // is longer.
    EXPECT_EQ(sov_native_overlay_identify(4, title, 3, &info), -1);  // shorter than a word
    EXPECT_EQ(sov_native_overlay_identify(4, nullptr, 8, &info), -1);
    EXPECT_EQ(sov_native_overlay_identify(4, title, 8, nullptr), -1);
    EXPECT_EQ(sov_native_overlay_identify(4, other, 4, &info), -1);  // wrong id word
    EXPECT_EQ(sov_native_overlay_identify(2, other, 4, &info), -1);  // no identification record
    // Resource 4 with id word 16 is the matching pair. Either number alone isn't enough, as the
    // refusals above show.
    ASSERT_EQ(sov_native_overlay_identify(4, title, 8, &info), 0);
    EXPECT_EQ(info.kind, SOV_NATIVE_OVERLAY_TITLE);
    EXPECT_EQ(info.resource_id, 4);
    EXPECT_EQ(info.overlay_id, 16);
    EXPECT_STREQ(info.name, "TITLE.BIN");

    int result = 0;
    sov_native_overlay_set_title_entry(title_entry_checking);
    EXPECT_EQ(sov_native_overlay_run(&info, reinterpret_cast<void*>(0x1234), &result), SOV_NATIVE_OVERLAY_DISPATCH_OK);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(g_entry_argument_seen, 1);
    // A missing info or result pointer counts as an invalid image. An empty slot, tested below,
    // counts as unsupported, so callers can tell the two apart.
    EXPECT_EQ(sov_native_overlay_run(nullptr, nullptr, &result), SOV_NATIVE_OVERLAY_DISPATCH_INVALID_IMAGE);
    EXPECT_EQ(sov_native_overlay_run(&info, nullptr, nullptr), SOV_NATIVE_OVERLAY_DISPATCH_INVALID_IMAGE);
    sov_native_overlay_set_title_entry(nullptr);
    EXPECT_EQ(sov_native_overlay_run(&info, nullptr, &result), SOV_NATIVE_OVERLAY_DISPATCH_UNSUPPORTED);

    SovNativeOverlayInfo gname_info{};
    ASSERT_EQ(sov_native_overlay_identify(5, gname, 4, &gname_info), 0);
    EXPECT_EQ(gname_info.kind, SOV_NATIVE_OVERLAY_GNAME);
    // The name entry is not run through the title and world-select dispatch, nor they through its.
    EXPECT_EQ(sov_native_overlay_run(&gname_info, nullptr, &result), SOV_NATIVE_OVERLAY_DISPATCH_UNSUPPORTED);
    // The setup has registered a name entry, so this refusal comes from the kind in the info and
    // not from an empty slot.
    EXPECT_EQ(sov_native_overlay_run_gname(&info, nullptr, "", nullptr, 0, 0, "", 0, &result),
              SOV_NATIVE_OVERLAY_DISPATCH_UNSUPPORTED);
    sov_native_overlay_set_gname_entry(gname_entry_checking);
    EXPECT_EQ(sov_native_overlay_run_gname(&gname_info, nullptr, "", nullptr, 3, 0, "", 1, &result),
              SOV_NATIVE_OVERLAY_DISPATCH_OK);
    EXPECT_EQ(result, 31);
    // Same call as the accepted one, apart from the missing result pointer.
    EXPECT_EQ(sov_native_overlay_run_gname(&gname_info, nullptr, "", nullptr, 3, 0, "", 1, nullptr),
              SOV_NATIVE_OVERLAY_DISPATCH_INVALID_IMAGE);
}

// FNV-1a over the game id (low byte, high byte) and the 24 bytes of the hero's name.
std::uint32_t expected_seed(std::uint16_t id, const char* hero) {
    // The remaining 24 bytes start as zero, which matches the padding that `save_game` writes
    // after a short name. Id 0x1234 goes in as 0x34, then 0x12.
    std::uint8_t bytes[26] = {static_cast<std::uint8_t>(id & 0xFF), static_cast<std::uint8_t>(id >> 8)};
    std::memcpy(bytes + 2, hero, std::strlen(hero));
    std::uint32_t hash = 2166136261u;
    // Exclusive-or comes before the multiplication, and the product wraps at 32 bits. Both are
    // part of the hash.
    for (std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
    return hash;
}

TEST_F(OverlayLoadingTest, GameStartIsAnnouncedOncePerLoadedGameNotOnFieldWorldMapSwitches) {
    // 0 lets the load menu go on into a loaded game. The default answer of the fake is 1.
    world().cload_result = 0;
    world().field_exit_state = 5;  // leaves for the world map
    save_game(0x1234, "ARAN");
    // Together with the load menu state this stands for a game loaded from the title, the case
    // that must be announced.
    g_previous_game_state = GAME_STATE_TITLE;
    ASSERT_EQ(run_state(GAME_STATE_LOAD_MENU), k_state_done);
    ASSERT_EQ(world().game_starts.size(), 1u);
    // The announcement carries the id widened to 32 bits and the seed worked out from id and name.
    EXPECT_EQ(world().game_starts[0], std::make_pair(0x1234u, expected_seed(0x1234, "ARAN")));

    // Field -> world map -> field -> world map: nothing new.
    for (int round = 0; round < 2; ++round) {
        world().world_map_next = GAME_STATE_FIELD;
        ASSERT_EQ(run_state(g_game_state), k_state_done);
        ASSERT_EQ(g_game_state, GAME_STATE_FIELD);
        // The fake field leaves by setting this value. Clearing it keeps an old request from
        // ending the next field visit.
        g_pending_game_state = 0;
        // The fake counts frames across visits, so each visit needs a fresh count.
        world().field_frames_run = 0;
        ASSERT_EQ(run_state(g_game_state), k_state_done);
        ASSERT_EQ(g_game_state, GAME_STATE_WORLD_MAP);
    }
    // Two full rounds have passed, and the single start from the load is still the only one.
    EXPECT_EQ(world().game_starts.size(), 1u);

    // Another saved game, loaded from the title: its own start.
    save_game(0x0077, "MIRA");
    g_previous_game_state = GAME_STATE_TITLE;
    g_pending_game_state = 0;
    world().field_frames_run = 0;
    ASSERT_EQ(run_state(GAME_STATE_LOAD_MENU), k_state_done);
    ASSERT_EQ(world().game_starts.size(), 2u);
    EXPECT_EQ(world().game_starts[1], std::make_pair(0x0077u, expected_seed(0x0077, "MIRA")));
    // Different ids and names must lead to different seeds, or two saved games would share one.
    EXPECT_NE(world().game_starts[0].second, world().game_starts[1].second);
}

TEST_F(OverlayLoadingTest, FieldFramesAlternateHalvesAndRunTheModsHook) {
    // The fake asks to leave in its fourth update, so three frames are drawn and shown.
    world().field_frames = 4;
    world().field_exit_state = 2;
    ASSERT_EQ(run_state(GAME_STATE_FIELD), k_state_done);
    std::vector<std::string> shown;
    for (const std::string& e : world().events)
        if (e.rfind("show field frame", 0) == 0) shown.push_back(e);
    // The last frame asks to leave and draws nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"show field frame 0", "show field frame 1", "show field frame 0"}));
    // The hook also runs in the frame that leaves, hence four calls against three shown frames.
    EXPECT_EQ(count("mods hook 3"), 4);
    EXPECT_EQ(count("field widescreen end"), 1);
}

TEST_F(OverlayLoadingTest, PacketArenaOverrunStopsTheGame) {
    // Each fake arena is 4,096 bytes; a frame must leave 32 of them free.
    world().field_frames = 3;
    // Each frame leaves 33 bytes free, which is just enough. The next run draws one byte more,
    // leaves 32 and is stopped, so the pair pins the exact limit.
    world().field_draw_bytes = 4096 - 33;
    ASSERT_EQ(run_state(GAME_STATE_FIELD), k_state_done);

    // Starts over with a fresh fixture, so the events counted below come from the overrun alone.
    TearDown();
    SetUp();
    world().field_frames = 3;
    world().field_draw_bytes = 4096 - 32;
    const auto [status, err] = run_captured(GAME_STATE_FIELD);
    EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
    EXPECT_TRUE(has(err, "[sov-native] FIELD packet arena exhausted\n")) << err;
    // The overrun is found before the frame is shown, so a frame with a spilled packet list never
    // reaches the screen.
    EXPECT_EQ(count("show field frame 0"), 0);
    // The widescreen frame is ended on the error path as well, once, as in a normal exit.
    EXPECT_EQ(count("field widescreen end"), 1);
    EXPECT_EQ(sov_native_exit_mapping(status).exit_code, 1);
}

TEST_F(OverlayLoadingTest, SecondaryOverlayRequireStopsTheFieldWithItsReason) {
    // Supplies the image that the checks below read: the first one matches, the second asks for
    // another id in the same place.
    ASSERT_EQ(run_state(GAME_STATE_NAME_ENTRY), k_state_done);  // GNAME (id 5) now at 0x80140000
    sov_native_game_loop_reset();
    const auto require = []() -> int {
        // A match returns quietly and lets the fiber go on to the next line.
        sov_overlay_require(5, "GNAME");
        sov_overlay_require(6, "MENU");
        return k_state_done;
    };
    testing::internal::CaptureStderr();
    int status = 0;
    // The second check stops the game inside the body, so the loop ends with the stop status and
    // not with `k_state_done`.
    while ((status = sov_native_game_loop_step(require)) == 0) {
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, SOV_NATIVE_GAME_UNSUPPORTED_STATE);
    EXPECT_TRUE(has(err, "[sov-native] FIELD stopped: MENU overlay unavailable or invalid\n")) << err;
    // The name is recorded even though the check failed, so the last name tells what was asked
    // for, not what is loaded.
    EXPECT_STREQ(sov_native_overlay_last_name(), "MENU");
}

TEST_F(OverlayLoadingTest, MovieFailureAndQuitStop) {
    // The fake player hands this back as its status, which the state must turn into an error stop.
    world().movie_result = -1;
    auto [status, err] = run_captured(GAME_STATE_INTRO_MOVIE);
    EXPECT_EQ(status, SOV_NATIVE_GAME_ERROR);
    EXPECT_TRUE(has(err, "[sov-native] Movie 0 playback failed.\n")) << err;

    world().movie_result = 0;
    // The player now succeeds, so the quit flag is the one reason left to stop. It gives its own
    // status, distinct from an error.
    world().quit = true;
    std::tie(status, err) = run_captured(GAME_STATE_ATTRACT_MOVIE_1);
    EXPECT_EQ(status, SOV_NATIVE_GAME_QUIT);
    // The movie was started before the quit took effect. This state plays movie 1, where the intro
    // state plays movie 0.
    EXPECT_EQ(count("movie 1"), 1);
}

}  // namespace
