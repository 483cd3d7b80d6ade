// The glue of the title and secondary overlays: the title's frame observation and idle countdown,
// world select's quit, the screen names of the draw labels, the secondary overlays' id checks and
// argument rules, and the diary's text routines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cd/cd_disc.h"
#include "core/game_loop.h"
#include "core/ps1_memory.h"
#include "game_fakes.h"
#include "game_test_disc.h"
#include "overlays/overlay_entries.h"
#include "overlays/overlay_loading.h"
#include "overlays/screens/screens.h"
#include "overlays/secondary_entries.h"
#include "overlays/title_frames.h"

namespace {

using fakes::count;
using fakes::world;

class OverlayGlueTest : public game_test::GameTest {
protected:
    // Streams BIN/SHOP.BIN with `id` as its id word to 0x80140000.
    void secondary_with_id(std::uint32_t id) {
        // The resource stays SHOP whatever the id, so a test can put any id word behind the same
        // load and see how the entries judge it.
        write("BIN/SHOP.BIN", game_test::overlay_file(id));
        sov_overlay_load(CD_RES_SHOP_BIN, 0x80140000);
        // The load is a stream, so the wait has to come before an entry reads the id word.
        sov_overlay_wait();
    }
    // Runs `body` on the game fiber: its status (100 when it returned) and standard error.
    std::pair<int, std::string> on_fiber(int (*body)(void)) {
        // Drops the fiber of an earlier call, so that stepping starts `body` from its beginning.
        sov_native_game_loop_reset();
        testing::internal::CaptureStderr();
        int status = 0;
        // A status of 0 means the body is still running. Bodies must therefore end with a nonzero
        // value, which is why many of them add 100 to a result that may be 0.
        while ((status = sov_native_game_loop_step(body)) == 0) {
        }
        return {status, testing::internal::GetCapturedStderr()};
    }
    static bool has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }
};

// As large as the full table that the title test clears. Other tests use the first 16 entries.
OT_TYPE s_ot[4096];
DISPENV s_disp;
DRAWENV s_draw;

TEST_F(OverlayGlueTest, TitleObservesItsFramesAndArmsTheIdleCountdown) {
    sov_native_title_test_reset();
    // Feeds three display positions through the title's hook before the observed value is read
    // back.
    for (int y : {0, 100, 232}) {
        s_disp.disp.y = static_cast<short>(y);
        sov_native_title_PutDispEnv(&s_disp);
    }
    s_draw.clip.y = 8;
    sov_native_title_PutDrawEnv(&s_draw);
    EXPECT_EQ(sov_native_title_test_display_envs(), 3);
    // A single call at y 8 after the reset gives 2, so this value is no plain count of calls.
    EXPECT_EQ(sov_native_title_test_draw_envs(), 2);

    g_title_idle_countdown = 600;
    sov_native_title_test_set_idle_countdown(-1);  // not armed
    sov_native_title_ClearOTagR(s_ot, 4096);
    EXPECT_EQ(g_title_idle_countdown, 600);
    // Zero is a valid value to arm with, unlike the negative one above. It must survive the short
    // clear below and be taken by the full one.
    sov_native_title_test_set_idle_countdown(0);
    sov_native_title_ClearOTagR(s_ot, 16);  // only a full table takes it
    EXPECT_EQ(g_title_idle_countdown, 600);
    sov_native_title_ClearOTagR(s_ot, 4096);
    EXPECT_EQ(g_title_idle_countdown, 0);
    // Puts a different value back, so that a second write of the armed 0 would show.
    g_title_idle_countdown = 600;
    sov_native_title_ClearOTagR(s_ot, 4096);  // disarmed after use
    EXPECT_EQ(g_title_idle_countdown, 600);

    // A cleared table links each entry to the one below it, so a walk over the whole table starts
    // at its last entry.
    sov_native_title_DrawOTag(&s_ot[4095]);
    sov_native_title_DrawOTag(&s_ot[4095]);
    EXPECT_EQ(sov_native_title_test_frames(), 2);
    EXPECT_EQ(count("labels TITLE"), 2);
    // The reset must also forget what was observed, or counts would run on into another test.
    sov_native_title_test_reset();
    EXPECT_EQ(sov_native_title_test_frames(), 0);
    EXPECT_EQ(sov_native_title_test_display_envs(), 0);
}

TEST_F(OverlayGlueTest, WorldSelectLeavesForTheTitleOnQuit) {
    g_wsel_exit_state = 0;
    sov_native_wsel_ClearOTagR(s_ot, 16);
    sov_native_wsel_DrawOTag(&s_ot[15]);
    EXPECT_EQ(g_wsel_exit_state, 0);
    // The quit request is noticed while drawing: the same call left the exit state at 0 a moment
    // ago and now sets it to 2. The label check runs both times.
    world().quit = true;
    sov_native_wsel_DrawOTag(&s_ot[15]);
    EXPECT_EQ(g_wsel_exit_state, 2);
    EXPECT_EQ(count("labels WSEL"), 2);
}

TEST_F(OverlayGlueTest, NameEntryFramesAreLabelledWithTheLastOverlay) {
    // Forgets the overlay named last, which leaves GNAME as the label of the first frame.
    sov_overlay_reset_state();
    sov_native_gname_ClearOTagR(s_ot, 16);
    sov_native_gname_DrawOTag(&s_ot[15]);
    EXPECT_EQ(count("labels GNAME"), 1);
    secondary_with_id(10);
    // The entry accepts id 10 and passes its three numbers on. After that the drawn frames carry
    // the new overlay's name.
    sov_native_gover_entry(nullptr, 1, 2, 3);
    EXPECT_EQ(count("gover 1 2 3"), 1);
    sov_native_gover_DrawOTag(&s_ot[15]);
    EXPECT_EQ(count("labels GOVER"), 1);
}

TEST_F(OverlayGlueTest, SecondaryEntryChecksTheIdAndTheShopsArguments) {
    // Static, because the lambdas below must capture nothing to convert to plain function
    // pointers.
    static int s_entries[4];
    struct Case {
        std::uint32_t id;
        int (*call)(void);
        const char* message;  ///< the field stop, or "" when the entry ran
        const char* event;
    };
    // Each case loads an image with its id and runs one call on the fiber. An entry that runs
    // returns 0, so adding 100 gives the expected status of 100. A call that is refused stops the
    // game before its return value matters. Without buying (0), a count of 3 with no items, or
    // items with a count of 0, is refused, while 0 with neither is accepted.
    const Case cases[] = {
        {7, [] { return secondary_overlay_entry(s_entries, 0, 3, 0, 0, 12, 0); }, "invalid original SHOP sell entry",
         ""},
        {7,
         [] { return secondary_overlay_entry(s_entries, 0, 0, 0, reinterpret_cast<std::uintptr_t>(s_entries), 12, 0); },
         "invalid original SHOP sell entry", ""},
        {7, [] { return secondary_overlay_entry(nullptr, 1, 3, 0, 0, 12, 0); }, "SHOP work missing", ""},
        {7, [] { return secondary_overlay_entry(s_entries, 0, 0, 0, 0, 12, 0) + 100; }, "", "shop 0 0 none none 12"},
        {7,
         [] {
             // Buying with both pointers set: the fake shop reports them as present rather than
             // logging addresses, which keeps the expected text stable.
             return secondary_overlay_entry(s_entries, 1, 3, reinterpret_cast<std::uintptr_t>(s_entries),
                                            reinterpret_cast<std::uintptr_t>(s_entries), 12, 0) +
                    100;
         },
         "", "shop 1 3 entries items 12"},
        {8, [] { return secondary_overlay_entry(s_entries, 1, 0, 0, 0, 0, 0); }, "secondary overlay entry unavailable",
         ""},
        // The shop's image with the name entry's id runs no name entry.
        {5, [] { return secondary_overlay_entry(s_entries, 1, 0, 0, 0, 0, 0); }, "secondary overlay entry unavailable",
         ""},
        {11,
         [] {
             // Id 11 is refused here, so the 100 below isn't reached.
             sov_native_gover_entry(nullptr, 0, 0, 0);
             return 100;
         },
         "GOVER overlay unavailable or invalid", ""},
        {19,
         [] {
             // One entry point serves two overlays and picks by the loaded id: 19 goes to niki, 20
             // to addhero, and 21 is refused. The second argument arrives as the mode.
             niki_addhero_init(s_entries, 4);
             return 100;
         },
         "", "niki 4"},
        {20,
         [] {
             niki_addhero_init(s_entries, 5);
             return 100;
         },
         "", "addhero 5"},
        {21,
         [] {
             niki_addhero_init(s_entries, 5);
             return 100;
         },
         "NIKI/ADDHERO overlay unavailable or invalid", ""},
    };
    for (const Case& c : cases) {
        // Empties the event log, so the count of 1 below belongs to this case alone.
        fakes::reset();
        secondary_with_id(c.id);
        const auto [status, err] = on_fiber(c.call);
        if (c.message[0]) {
            // -2 is the status of a field stop. The fake `sov_native_field_fail` prints the line
            // checked next and then stops the game.
            EXPECT_EQ(status, -2) << c.message;
            EXPECT_TRUE(has(err, std::string("[sov-native] FIELD stopped: ") + c.message + "\n")) << err;
        } else {
            EXPECT_EQ(status, 100) << c.event << err;
            EXPECT_EQ(count(c.event), 1) << c.event;
        }
    }
    EXPECT_EQ(count("cards end"), 0);
    fakes::reset();
    secondary_with_id(20);
    on_fiber([] {
        // With mode 1 the entry also ends the cards, exactly once.
        niki_addhero_init(s_entries, 1);
        return 100;
    });
    EXPECT_EQ(count("cards end"), 1);
}

TEST_F(OverlayGlueTest, SecondaryEntryRunsTheNameEntryForId5) {
    // Static for the captureless lambda below. The entry takes its text arguments as integers, so
    // pointers are cast on the way in.
    static char s_active[24] = "Hero";
    // Loads the real name-entry resource. The same id 5 inside the SHOP resource is refused in the
    // test above.
    sov_overlay_load(CD_RES_GNAME_BIN, 0x80140000);
    sov_overlay_wait();
    world().gname_next = 9;
    const auto [status, err] = on_fiber([] {
        return secondary_overlay_entry(nullptr, reinterpret_cast<std::uintptr_t>("Init"),
                                       reinterpret_cast<std::uintptr_t>(s_active), 1, 2,
                                       reinterpret_cast<std::uintptr_t>("Custom"), 1) +
               100;
    });
    // The fake name entry answers 9, and 9 + 100 = 109, so the result travels back through the
    // secondary entry unchanged.
    EXPECT_EQ(status, 109) << err;
    ASSERT_EQ(world().gname_calls.size(), 1u);
    EXPECT_EQ(world().gname_calls[0].initial, "Init");
    EXPECT_EQ(world().gname_calls[0].custom, "Custom");
    // The fifth argument of the secondary entry arrives as the history index.
    EXPECT_EQ(world().gname_calls[0].history_index, 2);
}

TEST(NikiRoutines, ConcatenationTakesAtMost20Characters) {
    char text[64] = "A";
    EXPECT_EQ(sov_native_niki_concat(text, "abcdefghijklmnopqrstuvwxy"), 0);
    // The source has 25 letters and the first 20, a to t, are appended. The limit counts appended
    // characters, not the total, which is 21 here.
    EXPECT_STREQ(text, "Aabcdefghijklmnopqrst");
    EXPECT_EQ(sov_native_niki_concat(text, ""), 0);
    EXPECT_STREQ(text, "Aabcdefghijklmnopqrst");
    char copy[8] = "zzzzzzz";
    EXPECT_EQ(sov_native_niki_string_copy(copy, "abc"), 0);
    // The old z characters after the copy don't show, because the terminator is written too.
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(sov_native_niki_card_type(0), 0);
    EXPECT_EQ(sov_native_niki_card_type(1), 0);
}

}  // namespace
