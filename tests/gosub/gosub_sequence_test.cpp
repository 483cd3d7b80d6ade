// The crafting screen sequence: opening, stops, moving between screens, the confirmation step,
// cancelling, list paging and refused rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "gosub/gosub_fixture.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

namespace pad = menu_test::pad;
using gosub_test::GosubTest;

// These tests drive whole sequences of crafting screens frame by frame with pad words. An id list
// names the screens in order, with 255 for the confirmation prompt and 254 as the end mark.
// Confirming moves to the next step and cancelling goes back one, or ends the sequence on the
// first screen. The frame function returns 1 once the sequence is over, one frame after the last
// choice. Element 0 holds prompts and messages, element 1 the list, and all state is in globals
// that opening sets up again.
class Sequence : public GosubTest {
protected:
    void SetUp() override {
        GosubTest::SetUp();
        hold(3, 5);
        hold(10, 2);
        hold(70, 1);
    }
};

TEST_F(Sequence, StopsOnAWrongImageOrMissingArguments) {
    const std::int32_t ids[] = {0, 254};
    // The arguments are good here, so the image alone causes the stop; image 11 is loaded before
    // the argument checks so that they are reached.
    load_gosub(9);
    // EXPECT_EXIT runs the call in a child process, so the exit with code 3 doesn't end the test
    // run. The message is a regular expression, hence the escaped brackets.
    EXPECT_EXIT(gosub_open_screen_sequence(nullptr, ids), testing::ExitedWithCode(3),
                "\\[sov-native\\] FIELD stopped: GOSUB overlay unavailable or invalid\n");
    load_gosub(11);
    EXPECT_EXIT(gosub_open_screen_sequence(nullptr, nullptr), testing::ExitedWithCode(3),
                "\\[sov-native\\] FIELD stopped: GOSUB screen sequence missing\n");
    EXPECT_EXIT(gosub_update_frame(nullptr), testing::ExitedWithCode(3),
                "\\[sov-native\\] FIELD stopped: GOSUB frame missing\n");
}

TEST_F(Sequence, OnePickPublishesItsItemAndFinishesOnTheNextFrame) {
    open({0});
    // Items 3 and 10 make the two rows; 70 is held as well but isn't on screen 0.
    EXPECT_EQ(g_gosub_row_count, 2);
    EXPECT_EQ(frame(pad::confirm), 0);
    // The result is already there on the confirming frame, although that frame still returns 0.
    EXPECT_EQ(g_gosub_result_count, 1);
    EXPECT_EQ(g_gosub_result_values[0], 3);
    EXPECT_EQ(frame(), 1);
}

// One scripted run: each pad word is given for one frame and then left to settle. `results` is
// compared in both outcomes, so an unfinished case has to leave it empty.
struct Case {
    const char* name;
    std::vector<std::int32_t> ids;
    std::vector<std::uint32_t> pads;
    bool finished;
    std::vector<std::int32_t> results;
    int index;   ///< the step in force when not finished
    int cursor;  ///< the cursor row when not finished
};

TEST_F(Sequence, StepsForwardAndBack) {
    // In "cancel on a later screen", down moves to row 1 (item 10), confirm opens screen 1, and
    // cancel returns to screen 0. The cursor is back on row 1 and item 10 is withdrawn, so the
    // step is 0, the cursor 1 and the results empty.
    const Case cases[] = {
        {"prompt answered yes", {0, 255}, {pad::confirm, pad::confirm}, true, {3}, 0, 0},
        {"prompt answered no", {0, 255}, {pad::confirm, pad::down, pad::confirm}, false, {}, 0, 0},
        {"prompt cancelled", {0, 255}, {pad::confirm, pad::cancel}, false, {}, 0, 0},
        {"cancel on the first screen", {0}, {pad::cancel}, true, {}, 0, 0},
        {"cancel on a later screen", {0, 1}, {pad::down, pad::confirm, pad::cancel}, false, {}, 0, 1},
        {"two screens", {0, 1}, {pad::down, pad::confirm, pad::confirm}, true, {10, 70}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening starts the sequence afresh, so no results carry over from the case before.
        open(c.ids);
        for (std::uint32_t word : c.pads) {
            frame(word);
            settle();
        }
        // The end is reported one frame after the last choice, so this extra frame without input
        // is needed to see it.
        EXPECT_EQ(frame() != 0, c.finished);
        ASSERT_EQ(g_gosub_result_count, static_cast<std::int32_t>(c.results.size()));
        for (std::size_t i = 0; i < c.results.size(); ++i) EXPECT_EQ(g_gosub_result_values[i], c.results[i]);
        if (c.finished) continue;
        EXPECT_EQ(g_gosub_screen_sequence_index, c.index);
        EXPECT_EQ(g_gosub_cursor_row, c.cursor);
        // Going back also undoes the choice, so the row can be picked again.
        EXPECT_EQ(g_gosub_selection_count, 0);
        EXPECT_EQ(g_gosub_elements[0].state, GOSUB_ELEMENT_STATE_INACTIVE);
        EXPECT_EQ(g_gosub_elements[1].state, GOSUB_ELEMENT_STATE_ACTIVE);
    }
}

TEST_F(Sequence, BackingOutOfThePromptShrinksItOverEightFrames) {
    open({0, 255});
    frame(pad::confirm);
    settle();
    frame(pad::cancel);  // the first closing frame
    // The cancelling frame counts as the first, so the loop adds seven to reach 8. The bound of 20
    // ends the loop if the prompt never closes.
    int frames = 1;
    while (g_gosub_elements[0].state == GOSUB_ELEMENT_STATE_EXITING && frames < 20) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 8);
}

TEST_F(Sequence, PagesStopAtTheEndsAndStepsWrap) {
    for (int id = 0; id < 10; ++id) hold(id, 1);
    // SetUp holds item 10 too; clearing it leaves ids 0 to 9 as exactly ten rows.
    hold(10, 0);
    open({0});
    ASSERT_EQ(g_gosub_row_count, 10);
    struct Move {
        int from;
        std::uint32_t word;
        int to;
    };
    // A page that would pass an end stops there: r1 from 2 gives 9 and l1 from 5 gives 0. Only
    // from the end row itself does it wrap, as l1 from 0 gives 9.
    const Move moves[] = {{0, pad::l1, 9}, {9, pad::r1, 0}, {2, pad::r1, 9}, {5, pad::l1, 0},
                          {0, pad::up, 9}, {9, pad::down, 0}, {4, pad::down, 5}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.from);
        g_gosub_cursor_row = m.from;
        frame(m.word);
        settle();
        EXPECT_EQ(g_gosub_cursor_row, m.to);
        // Gives the scrolling time to catch up with the cursor before the position is checked.
        for (int i = 0; i < 6; ++i) frame();
        // The cursor row ends up in the window.
        const int y = m.to * 16 - g_gosub_scroll_y;
        // Rows are 16 high, so row 9 starts at 144; it is wholly visible when its top, less the
        // scroll, lies between 0 and the window height minus 16.
        EXPECT_GE(y, 0);
        EXPECT_LE(y, g_gosub_window_height - 16);
    }
}

TEST_F(Sequence, UpOnAOneRowListStays) {
    // Only item 3 is left on this screen, so wrapping up from row 0 must land on row 0 again.
    g_saved_game_ctx->item_counts[10] = 0;
    open({0});
    ASSERT_EQ(g_gosub_row_count, 1);
    frame(pad::up);
    EXPECT_EQ(g_gosub_cursor_row, 0);
}

TEST_F(Sequence, AGreyedRowSoundsButIsNotPicked) {
    open({0});
    // The text colour itself is what refuses a row, so setting it by hand is enough.
    g_gosub_rows[0].text_color = GOSUB_COLOR_DIM;
    clear_events();
    frame(pad::confirm);
    EXPECT_EQ(menu_test::sounds(), std::vector<int>{125});
    EXPECT_EQ(g_gosub_selection_count, 0);
    EXPECT_EQ(g_gosub_result_count, 0);
}

TEST_F(Sequence, AnEmptyListShowsItsMessageAndEndsWhenDismissed) {
    open({15});  // colour materials: none held
    // With no rows the list element isn't started at all; the message takes its place.
    EXPECT_EQ(g_gosub_elements[1].state, GOSUB_ELEMENT_STATE_INACTIVE);
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_message_dialog);
    EXPECT_EQ(reinterpret_cast<const char*>(g_gosub_dialog_text), gosub_test::archive_text(7, 47));
    EXPECT_EQ(frame(pad::confirm), 0);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(g_gosub_result_count, 0);
}

TEST_F(Sequence, AnUnknownScreenEndsOnTheNextFrame) {
    const std::int32_t ids[] = {30, 254};
    gosub_open_screen_sequence(nullptr, ids);
    EXPECT_EQ(frame(), 1);
}

// The array keeps 19 ids at indexes 0 to 18, and the end mark takes index 19 although the
// request's own 254 came later.
TEST_F(Sequence, ALongRequestIsCutAtNineteenIds) {
    std::vector<std::int32_t> ids(25, 0);
    ids.push_back(254);
    testing::internal::CaptureStderr();
    gosub_open_screen_sequence(nullptr, ids.data());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cut at 19"), std::string::npos);
    EXPECT_EQ(g_gosub_screen_sequence[18], 0);
    EXPECT_EQ(g_gosub_screen_sequence[19], 254);
}

TEST_F(Sequence, ResultsStopAtSixteenValues) {
    open({0});
    // The count is set to full by hand. The selection still reports success with 1, but the count
    // must not pass 16.
    g_gosub_result_count = 16;
    g_gosub_selection_count = 1;
    EXPECT_EQ(gosub_select_row(), 1);
    EXPECT_EQ(g_gosub_result_count, 16);
}

}  // namespace
