// The title menu on the fixture TITLE image with scripted pads: its results, sounds, cursor,
// idle countdown and first frame.
#include <gtest/gtest.h>

#include "main/controller/controller.h"
#include "main/main_globals.h"
#include "overlays/screens/screen_frame.h"
#include "overlays/title/title_menu.h"
#include "title_test_support.h"

namespace {

using namespace title_test;

TitleMenuContext s_context;

// The countdown's length in frames: it stands one lower after the first input step.
constexpr int k_menu_frames = 3600;

class TitleMenu : public TitleTest {
protected:
    int run(void) { return run_title(&s_context); }
};

// Down is held on even updates and released on odd ones, so each press counts as new. Updates 0 to
// 3599 hold 1800 presses, which is the number of cursor sounds expected. If a press restarted the
// countdown, the script would never let the menu end.
TEST_F(TitleMenu, IdleCountdownStartsTheMovieWhateverThePlayerDoes) {
    // Down pressed every other frame keeps moving the cursor but never restarts the countdown.
    world().pad = [](int update) -> std::uint16_t { return update % 2 == 0 ? pad_down : 0; };
    EXPECT_EQ(run(), TITLE_RESULT_INTRO_MOVIE);
    EXPECT_EQ(static_cast<int>(world().frames.size()), k_menu_frames) << "the frame that ends the menu is not drawn";
    EXPECT_EQ(count("stop song 0"), 1);
    EXPECT_EQ(count("effect 125 0 128 127"), k_menu_frames / 2);
    EXPECT_EQ(count("effect 124 0 128 127"), 0);
}

// Updates count from 0, so update 3600 belongs to the frame after the 3600 drawn ones, where the
// countdown runs out. The countdown wins over the button there: no confirm sound, and the selected
// item becomes the countdown marker.
TEST_F(TitleMenu, ConfirmInTheLastFrameStillStartsTheMovieSilently) {
    world().pad = press(pad_confirm, k_menu_frames, k_menu_frames + 1);
    EXPECT_EQ(run(), TITLE_RESULT_INTRO_MOVIE);
    EXPECT_EQ(count("effect 124 0 128 127"), 0);
    EXPECT_EQ(g_title_selected_item, title_item_countdown_over);
}

TEST_F(TitleMenu, ContinueKeepsTheMusicPlaying) {
    // Down at update 0 moves to the second item, update 1 releases it and update 2 confirms. The
    // frames of updates 0 and 1 are drawn and the confirming one is not, hence two frames below.
    world().pad = [](int update) -> std::uint16_t { return update == 0 ? pad_down : update == 2 ? pad_confirm : 0; };
    EXPECT_EQ(run(), TITLE_RESULT_CONTINUE);
    // The whole list is compared in order, so a "stop song 0" on leaving would fail here.
    EXPECT_EQ(world().events, (std::vector<std::string>{"register bank", "upload bank 1", "upload bank 1", "play song",
                                                        "volume 0 127", "mono 0", "effect 125 0 128 127",
                                                        "effect 124 0 128 127"}));
    EXPECT_EQ(world().frames.size(), 2u);
}

// With two items shown, a step either way lands on the other one: Up from item 0 gives item 1,
// just as Down does. Each case starts from a fresh state, so one input step leaves the countdown
// at 3599.
TEST_F(TitleMenu, CursorWrapsOverTheTwoShownItems) {
    struct Case {
        int start;
        std::uint16_t button;
        int item;
        int rank;
    };
    const Case cases[] = {
        {0, pad_down, 1, 1}, {0, pad_right, 1, 1}, {0, pad_select, 1, 1}, {0, pad_up, 1, 1}, {0, pad_left, 1, 1},
        {1, pad_down, 0, 0}, {1, pad_up, 0, 0},    {1, pad_left, 0, 0},
    };
    for (const Case& c : cases) {
        init_title_menu_state();
        if (c.start == 1) menu_cursor_down();
        // The button goes straight into port 1's published sample, without a pad script.
        sov_input_ports()[0].published_sample.held_buttons = c.button;
        handle_title_menu_input();
        EXPECT_EQ(g_title_selected_item, c.item) << c.start << " " << std::hex << c.button;
        EXPECT_EQ(g_title_visible_item_rank, c.rank) << c.start << " " << std::hex << c.button;
        EXPECT_EQ(g_title_idle_countdown, k_menu_frames - 1);
    }
}

// After state 0 a lone confirm gives Continue, so the cursor must already be there. After the
// other states the script has to press Down first, and the sound bank is not registered again
// though the song is played.
TEST_F(TitleMenu, OpensOnContinueAfterTheFieldAndReloadsOnlyTheSongAfterOtherScreens) {
    g_previous_game_state = 0;
    world().pad = press(pad_confirm, 1, 2);
    EXPECT_EQ(run(), TITLE_RESULT_CONTINUE);
    EXPECT_EQ(count("register bank"), 1);

    for (int state : {2, 3, 5, 6, 7}) {
        // A new world drops the earlier events and files and starts the update count again, so the
        // sound file has to be put back before the menu runs.
        world() = World{};
        world().files[23] = sound_file(128, 32);
        g_previous_game_state = state;
        world().pad = [](int update) -> std::uint16_t {
            return update == 0 ? pad_down : update == 2 ? pad_confirm : 0;
        };
        EXPECT_EQ(run(), TITLE_RESULT_CONTINUE) << state;
        EXPECT_EQ(count("register bank"), 0) << state;
        EXPECT_EQ(count("play song"), 1) << state;
    }
}

TEST_F(TitleMenu, NoticeLineKeepsItsPictureAndMovesRightOnTheJapaneseDisc) {
    static ScreenFrame frame;
    ClearOTagR(frame.ordering_table, screen_ordering_table_entries);
    // With the cursor at the start of the buffer, the first primitive written is the notice, which
    // the cast below relies on.
    frame.primitive_cursor = reinterpret_cast<std::uint8_t*>(frame.primitives);
    render_title_menu_items(&frame);
    const auto* notice = reinterpret_cast<const POLY_FT4*>(frame.primitives);
    const int left = SOV_JP ? 112 : 100;
    // The mask drops the two low bits, which hold the semi-transparency and raw texture flags;
    // 0x2C is a flat textured quad.
    EXPECT_EQ(notice->code & 0xFC, 0x2C);
    // Corners run top left, top right, bottom left, bottom right. The quad is 128 by 16, as is its
    // texture area, so the picture is not scaled.
    EXPECT_EQ((std::vector<int>{notice->x0, notice->y0, notice->x1, notice->y1, notice->x2, notice->y2,
                                notice->x3, notice->y3}),
              (std::vector<int>{left, 200, left + 128, 200, left, 216, left + 128, 216}));
    EXPECT_EQ((std::vector<int>{notice->u0, notice->v0, notice->u3, notice->v3}), (std::vector<int>{0, 0, 128, 16}));
    EXPECT_EQ((std::vector<int>{notice->r0, notice->g0, notice->b0}), (std::vector<int>{128, 128, 128}));
    // 0x7801 is the palette at x 1 * 16 = 16, y 480; page 5 is the 4-bit page at x 5 * 64 = 320, y
    // 0.
    EXPECT_EQ(notice->clut, 0x7801);
    EXPECT_EQ(notice->tpage, 5);
}

TEST_F(TitleMenu, FirstFrameMatchesItsSnapshot) {
    // Update 0 draws the opening frame and the confirm at update 1 ends the menu before another is
    // drawn, so the snapshot has just one frame to compare.
    world().pad = press(pad_confirm, 1, 2);
    g_previous_game_state = 0;
    EXPECT_EQ(run(), TITLE_RESULT_CONTINUE);
    ASSERT_EQ(world().frames.size(), 1u);
    expect_snapshot("title_first_frame.txt", world().frames[0]);
    // Picture A's palette and image, then picture B's image.
    EXPECT_EQ(world().uploads, (std::vector<std::string>{"0,480 16x1", "320,0 8x4", "320,256 4x2"}));
}

}  // namespace
