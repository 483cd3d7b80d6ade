// The mini-game: its start on held L1, the prompts, scoring, spawns and the score's digits.
#include "core/game_random.h"
#include "overlays/wmap/render/wmap_land_display.h"
#include "overlays/wmap/wmap_input.h"
#include "overlays/wmap/wmap_map_game.h"
#include "wmap_event_scene.h"

namespace {

using wmap_test::WmapEventTest;

constexpr std::uint32_t k_l1 = 0x0004;

// The fixture puts the map in a state where the game may start, so each test has only to break or
// move on from that state. Lands 1-9 fill the window whose top left cell is (1, 1).
class WmapMapGameTest : public WmapEventTest {
protected:
    // The base set-up runs first, so the values below win over what it leaves. One test also calls
    // this by hand to start each of its cases afresh.
    void SetUp() override {
        WmapEventTest::SetUp();
        g_wmap_game_start_delay = wmap_game_idle_delay;
        g_wmap_carousel_mode = WMAP_CAROUSEL_VISIBLE;
        g_wmap_view_mode = WMAP_VIEW_MAP;
        g_wmap_selection_phase = WMAP_SELECTION_MAP;
        g_wmap_party_moving = 0;
        // With this view the start test expects the window's origin at cell (1, 1), the corner of
        // the nine lands placed below.
        g_wmap_view = WmapView{48, 48, wmap_map_view_scale};
        // The prompts are told apart by their x.
        g_wmap_game_exit_prompt = sprite(1);
        // The prompt test's table relies on these x values: 1 is the exit prompt and 2 the offer
        // of another round.
        g_wmap_game_continue_prompt = sprite(2);
        g_wmap_game_countdown_sprite = sprite(3);
        g_wmap_game_score_digit = sprite(100);
        g_wmap_game_score_label = sprite(4);
        g_wmap_game_round_digit = sprite(5);
        g_wmap_game_round_label = sprite(6);
        int land = 1;
        // Lands are numbered row by row: the cell (x, y) gets x + 3 * (y - 1), so (2, 3) holds
        // land 8. The spawn test works its expected land out from the same order.
        for (int y = 1; y < 4; ++y)
            for (int x = 1; x < 4; ++x) place(land++, x, y);
    }
    static SPRT sprite(short x) {
        SPRT s{};
        s.code = 0x64;
        s.x0 = x;
        return s;
    }
    /// Holds L1 (or not) for a frame.
    void hold(bool l1) {
        g_wmap_buttons_held = l1 ? k_l1 : 0;
        wmap_update_map_game();
    }
    // The button stays in the repeat word afterwards, since nothing here clears it; the next press
    // overwrites it.
    void press(std::uint32_t button) {
        g_wmap_buttons_repeat = button;
        wmap_update_map_game();
    }
    // Looks the sprite up in the recorded calls by its x, with y at the zero that sprite() leaves.
    // Records pile up until calls().clear(), so clear them first when an earlier frame may have
    // drawn the same sprite.
    bool noted_sprite(int x) { return count("packet 1 100 " + std::to_string(x) + ",0") > 0; }
    // Enters a round directly, without the hold or the countdown. Score, hits and land records
    // stay as they were, so a test sets those it checks. The spawn timer of 100 keeps spawns out
    // of tests that run only a frame or two.
    void start_round(int round) {
        g_wmap_game_start_delay = 0;
        g_wmap_game_origin_x = g_wmap_game_origin_y = 1;
        g_wmap_game_phase = WMAP_GAME_ROUND;
        g_wmap_game_round = round;
        g_wmap_game_timer = 900;
        g_wmap_game_spawn_timer = 100;
    }
};

TEST_F(WmapMapGameTest, HoldingL1For60FramesStartsTheGameOnAFullWindow) {
    for (int n = 0; n < 59; ++n) hold(true);
    // Letting go one frame short must put the whole wait back, not pause it: the next 59 frames
    // then bring 60 down to 1, and one more starts the game.
    hold(false);
    EXPECT_EQ(g_wmap_game_start_delay, 60) << "let go at frame 59";
    for (int n = 0; n < 59; ++n) hold(true);
    EXPECT_EQ(g_wmap_game_start_delay, 1);
    hold(true);
    EXPECT_EQ(g_wmap_game_start_delay, 0);
    EXPECT_EQ(g_wmap_game_origin_x, 1);
    EXPECT_EQ(g_wmap_game_origin_y, 1);
    EXPECT_EQ(count("tim 4436"), 1);
    // The game opens with 15 hits, above the twelve that the prompt test needs for another round.
    EXPECT_EQ(g_wmap_game_hits, 15);
    EXPECT_EQ(g_wmap_game_timer, 1800);
    EXPECT_EQ(g_wmap_map_button_mask, 0xF0E0u);
    EXPECT_EQ(g_wmap_carousel_mode, WMAP_CAROUSEL_SLIDE_OUT);
    EXPECT_EQ(g_wmap_view_scroll_enabled, 0);
}

// Each case breaks one start condition and leaves the others met. Holding for 200 frames is over
// three times the normal wait, so a start that was merely late would show too.
TEST_F(WmapMapGameTest, TheGameNeverStartsWithAnEmptyCellOrABusyMap) {
    struct Case {
        const char* what;
        void (*set)();
    };
    const Case cases[] = {
        {"empty cell", [] { g_wmap_cells[2][3].land_id = wmap_no_land; }},
        {"carousel out", [] { g_wmap_carousel_mode = WMAP_CAROUSEL_HIDDEN; }},
        {"overview", [] { g_wmap_view_mode = WMAP_VIEW_OVERVIEW; }},
        {"artifacts open", [] { g_wmap_selection_phase = WMAP_SELECTION_ARTIFACTS; }},
        {"party moving", [] { g_wmap_party_moving = 1; }},
        {"artifact chosen", [] { g_wmap_selected_artifact = 3; }},
    };
    for (const Case& c : cases) {
        // The framework runs SetUp once per test, not per case; without this call the conditions
        // broken by earlier cases would still be broken and hide a fault in the present one.
        SetUp();
        c.set();
        for (int n = 0; n < 200; ++n) hold(true);
        EXPECT_NE(g_wmap_game_start_delay, 0) << c.what;
        EXPECT_EQ(count("tim 4436"), 0) << c.what;
    }
}

// Twelve hits are the least that earn another round, and round 8 is the last: 15 hits continue
// from round 7 but not from round 8.
TEST_F(WmapMapGameTest, ElevenHitsEndWithTheExitPromptAndTwelveOfferAnotherRound) {
    struct Case {
        int round, hits;
        int prompt;
    };
    for (const Case c : {Case{1, 11, 1}, Case{1, 12, 2}, Case{7, 15, 2}, Case{8, 15, 1}}) {
        // Without this, a prompt drawn in an earlier case would satisfy the check for this one.
        calls().clear();
        g_wmap_game_start_delay = 0;
        g_wmap_game_phase = WMAP_GAME_PROMPT;
        g_wmap_game_round = c.round;
        g_wmap_game_hits = c.hits;
        // Square accepts the offer, which moves to the next round's countdown and zeroes the hits.
        // At the exit prompt it leaves the phase alone.
        press(WMAP_BUTTON_SQUARE);
        EXPECT_TRUE(noted_sprite(c.prompt)) << c.round << " " << c.hits;
        EXPECT_EQ(g_wmap_game_phase, c.prompt == 2 ? WMAP_GAME_COUNTDOWN : WMAP_GAME_PROMPT);
        if (c.prompt == 2) {
            EXPECT_EQ(g_wmap_game_round, c.round + 1);
            EXPECT_EQ(g_wmap_game_hits, 0);
            EXPECT_EQ(count("sound 60 128"), 1);
        }
    }
    // The last case, round 8, left the game at its exit prompt, so Back leaves the game, restores
    // the full wait and turns scrolling on again.
    press(WMAP_BUTTON_BACK);
    EXPECT_EQ(g_wmap_game_start_delay, 60);
    EXPECT_EQ(g_wmap_view_scroll_enabled, 1);
    EXPECT_EQ(count("reset after transition"), 1);
}

// A hit is worth 10 in round 1 and 15 in round 2, and a miss in round 2 costs 6, so 10 falls to 4.
// Growing and full lands can be hit; a shrinking one counts as a miss, just like a marker.
TEST_F(WmapMapGameTest, HitsAndMissesScoreByRound) {
    struct Case {
        int round, score, land_cell_x, land_cell_y;
        std::uint8_t transition;
        int expected;
    };
    // The window holds lands 1-9 from (1, 1); the cursor picks a cell of the window.
    const Case cases[] = {
        {1, 3, 0, 0, WMAP_LAND_TRANSITION_MARKER, 0},    // a miss at 3 stops at 0
        {2, 10, 0, 0, WMAP_LAND_TRANSITION_MARKER, 4},
        {2, 0, 1, 1, WMAP_LAND_TRANSITION_FULL, 15},
        {1, 0, 2, 2, WMAP_LAND_TRANSITION_GROWING, 10},
        {1, 0, 2, 2, WMAP_LAND_TRANSITION_SHRINKING, 0},
    };
    for (const Case& c : cases) {
        start_round(c.round);
        g_wmap_game_score = c.score;
        // Starting from 5 leaves room to see the count go either way: 6 after a hit, 4 after a
        // miss.
        g_wmap_game_hits = 5;
        g_wmap_cursor_column = c.land_cell_x;
        g_wmap_cursor_row = c.land_cell_y;
        // The cursor counts from the window's corner, so the origin is added: cursor (2, 2) means
        // cell (3, 3), land 9.
        const int land = g_wmap_cells[1 + c.land_cell_x][1 + c.land_cell_y].land_id;
        // Every case is animated, even the misses, so the transition alone decides the result.
        g_wmap_land_display[land].display_mode = WMAP_LAND_DISPLAY_ANIMATED;
        g_wmap_land_display[land].transition = c.transition;
        press(WMAP_BUTTON_CONFIRM);
        EXPECT_EQ(g_wmap_game_score, c.expected) << c.round << " " << int(c.transition);
        const bool hit = c.expected > c.score;
        EXPECT_EQ(g_wmap_game_hits, hit ? 6 : 4);
        if (hit) {
            EXPECT_EQ(g_wmap_land_display[land].display_mode, WMAP_LAND_DISPLAY_MARKER);
        }
    }
    // Land 31 counts twice: 30 in round 2.
    calls().clear();
    // Replaces land 5 in the middle cell, where the cursor is put at (1, 1).
    g_wmap_cells[2][2].land_id = 31;
    start_round(2);
    g_wmap_game_score = 0;
    g_wmap_cursor_column = g_wmap_cursor_row = 1;
    g_wmap_land_display[31].display_mode = WMAP_LAND_DISPLAY_ANIMATED;
    g_wmap_land_display[31].transition = WMAP_LAND_TRANSITION_FULL;
    press(WMAP_BUTTON_CONFIRM);
    EXPECT_EQ(g_wmap_game_score, 30);
    EXPECT_EQ(count("sound 62 128"), 1);
}

TEST_F(WmapMapGameTest, SpawnsWaitForTheTimerAndRaiseOnlyLandsThatAreDown) {
    start_round(1);
    // Two calls use the timer up in silence and the third spawns.
    g_wmap_game_spawn_timer = 2;
    for (int cell = 1; cell <= 9; ++cell) g_wmap_land_display[cell].transition = WMAP_LAND_TRANSITION_MARKER;
    wmap_update_map_game_spawns();
    wmap_update_map_game_spawns();
    EXPECT_EQ(count("sound 61 128"), 0);
    // Draws the numbers in the order the spawn takes them (delay, column, row, kind, time up),
    // then seeds again so the spawn sees the same ones. A change in the order or number of draws
    // in the spawn breaks these expectations.
    sov_native_srand(1);
    const int delay = sov_native_rand(), column = sov_native_rand() % 3, row = sov_native_rand() % 3;
    const int pick = sov_native_rand(), up = sov_native_rand();
    // A zero low byte would choose the pattern spawn, and a single picked cell could not be
    // checked.
    ASSERT_NE(pick & 0xFF, 0) << "the seed picks one cell";
    sov_native_srand(1);
    wmap_update_map_game_spawns();
    // The draw is scaled by 20 / 32768: a draw of 16384 gives 40 + 10 = 50 frames to the next
    // spawn.
    EXPECT_EQ(g_wmap_game_spawn_timer, 40 + ((20 * delay) >> 15));
    // Column 2, row 1 gives land 1 + 2 + 3 = 6.
    const WmapLandDisplay& picked = g_wmap_land_display[1 + column + 3 * row];
    EXPECT_EQ(picked.transition, WMAP_LAND_TRANSITION_GROWING);
    EXPECT_EQ(picked.display_mode, WMAP_LAND_DISPLAY_ANIMATED);
    EXPECT_EQ(picked.game_timer, 25 + ((30 * up) >> 15));
    EXPECT_EQ(count("sound 61 128"), 1);

    // The same cell again while it is up: nothing, and no sound.
    g_wmap_game_spawn_timer = 0;
    sov_native_srand(1);
    wmap_update_map_game_spawns();
    EXPECT_EQ(count("sound 61 128"), 1);
}

// A spawn whose fourth random value has a zero low byte raises the round's pattern; the pattern of
// round r starts at byte 9r, and bytes past the 64-byte table raise nothing.
TEST_F(WmapMapGameTest, PatternSpawnsRaiseTheRoundsCellsAndNothingPastTheTable) {
    // Searches for a seed that forces the pattern: the three skipped draws are the delay, column
    // and row, and the fourth is the one tested.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        sov_native_srand(seed);
        for (int k = 0; k < 3; ++k) sov_native_rand();
        if ((sov_native_rand() & 0xFF) == 0) break;
    }
    // With every byte set, a cell stays down only if its byte lies outside the table. Round 1
    // reads bytes 9-17 and raises all nine; round 8 would start at 72, past the last byte, 63.
    for (std::uint8_t& byte : g_wmap_game_spawn_patterns) byte = 1;
    for (const int round : {1, 8}) {
        SCOPED_TRACE(round);
        start_round(round);
        g_wmap_game_spawn_timer = 0;
        // Puts all nine down again, or lands raised in round 1 would be counted in round 8.
        for (int land = 1; land <= 9; ++land) {
            g_wmap_land_display[land].display_mode = WMAP_LAND_DISPLAY_MARKER;
            g_wmap_land_display[land].transition = WMAP_LAND_TRANSITION_MARKER;
        }
        sov_native_srand(seed);
        wmap_spawn_map_game_lands(5, 20, 8, 15);
        int raised = 0;
        for (int land = 1; land <= 9; ++land) raised += g_wmap_land_display[land].transition == WMAP_LAND_TRANSITION_GROWING;
        EXPECT_EQ(raised, round == 1 ? 9 : 0);
    }
    EXPECT_EQ(count("sound 61 128"), 2) << "the sound plays either way";
}

TEST_F(WmapMapGameTest, ARaisedLandDropsBackWhenItsTimeIsUp) {
    start_round(1);
    WmapLandDisplay& d = g_wmap_land_display[5];
    d.display_mode = WMAP_LAND_DISPLAY_ANIMATED;
    d.transition = WMAP_LAND_TRANSITION_FULL;
    // The first update leaves one frame and the second drops the land.
    d.game_timer = 2;
    wmap_update_map_game();
    EXPECT_EQ(d.display_mode, WMAP_LAND_DISPLAY_ANIMATED);
    wmap_update_map_game();
    EXPECT_EQ(d.display_mode, WMAP_LAND_DISPLAY_MARKER);
    EXPECT_EQ(d.scale_frame, 4);
    EXPECT_EQ(count("sound 2 128"), 1);
}

TEST_F(WmapMapGameTest, TheScoreShowsItsDigitsFromTheRightAndCatchesUp) {
    g_wmap_game_start_delay = 0;
    g_wmap_game_origin_x = g_wmap_game_origin_y = 1;
    g_wmap_game_phase = WMAP_GAME_PROMPT;
    g_wmap_game_score = 0;
    wmap_update_map_game();
    EXPECT_TRUE(noted_sprite(100)) << "score 0 draws the template";
    EXPECT_EQ(count("land 1,1 1"), 1);
    EXPECT_EQ(count("land 3,3 9"), 1);
    calls().clear();
    g_wmap_game_score = 105;
    // The digits come from the displayed score, not the real one: 47 needs two sprites, 16 pixels
    // apart, where 105 would need a third at 208. The displayed score then steps by 15 with 58 to
    // go, but by 1 with 5 to go.
    g_wmap_game_displayed_score = 47;
    wmap_update_map_game();
    EXPECT_TRUE(noted_sprite(240) && noted_sprite(224)) << "two digits at 240 and 224";
    EXPECT_FALSE(noted_sprite(208));
    EXPECT_EQ(g_wmap_game_displayed_score, 62) << "15 a frame while far behind";
    g_wmap_game_displayed_score = 100;
    wmap_update_map_game();
    EXPECT_EQ(g_wmap_game_displayed_score, 101);
    EXPECT_EQ(g_wmap_buttons_held, 0u);
    EXPECT_EQ(count("page 85 1") >= 1, true);
}

TEST_F(WmapMapGameTest, TheCountdownTurnsTheLandsToMarkersAndStartsTheRound) {
    g_wmap_game_start_delay = 0;
    g_wmap_game_origin_x = g_wmap_game_origin_y = 1;
    g_wmap_game_phase = WMAP_GAME_COUNTDOWN;
    g_wmap_game_timer = 120;
    // The 7 is a mark: it turns to 0 when the countdown resets the land.
    for (int land = 1; land <= 9; ++land) g_wmap_land_display[land].game_timer = 7;
    // The lands turn on update 59 and the round starts on update 120, which is 59 + 60 + 1.
    for (int n = 0; n < 58; ++n) wmap_update_map_game();
    EXPECT_EQ(g_wmap_land_display[1].game_timer, 7);
    wmap_update_map_game();
    EXPECT_EQ(g_wmap_land_display[1].game_timer, 0) << "60 frames before the round";
    EXPECT_EQ(g_wmap_land_display[1].display_mode, WMAP_LAND_DISPLAY_MARKER);
    for (int n = 0; n < 60; ++n) wmap_update_map_game();
    EXPECT_EQ(g_wmap_game_phase, WMAP_GAME_COUNTDOWN);
    wmap_update_map_game();
    EXPECT_EQ(g_wmap_game_phase, WMAP_GAME_ROUND);
    EXPECT_EQ(g_wmap_game_timer, 900);
    EXPECT_EQ(g_wmap_game_spawn_timer, 30);
    EXPECT_EQ(count("label -1"), 1);
}

}  // namespace
