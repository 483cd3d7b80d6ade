// The card screens' frame driver: window animation, when the card program runs, the list input,
// the scroll smoothing and the four HD rows, with recording fakes of the field and the HD art.
#include <gtest/gtest.h>

#include "card_screen_fixtures.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"

namespace {

using card_fakes::calls_starting;
using card_fakes::count;
using card_fakes::recorder;

// Each test builds a TestScreen, places elements by hand, then either runs whole frames or calls
// one step of the driver directly. Results are read from the screen's own state and from the calls
// the fakes recorded. The pad value is a global that stays held from frame to frame until a test
// changes it, so SetUp clears it.
class CardDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        card_fakes::install();
        g_pad_input = 0;
    }
    void TearDown() override { card_fakes::uninstall(); }
    // Runs one frame on a fresh render half, so anything a test wrote into the old one is lost. A
    // test that needs a particular drawing area has to set up the render and call the driver
    // itself.
    void frame(TestScreen& t) {
        render = make_render();
        card_menu_update_state(*t, *render);
    }
    std::unique_ptr<FieldRenderHalf> render = make_render();
};

// Puts the list at its full place. The state and step choose the point of the window animation at
// which the test begins; OPEN with step 0 is the still list that takes input.
void open_list(TestScreen& t, std::uint32_t state, std::uint32_t step) {
    CardMenuElement& list = t->menu.elements[CARD_MENU_LIST];
    card_element_place(list, 16, 40, 288, 100);
    card_element_set_state(list, state, step);
    list.draw = card_menu_draw_entry_list;
}

// A window whose content closes it or puts another content in its place, while it opens or counts
// down, keeps that: the animation does not bring it back.
TEST_F(CardDriverTest, AWindowKeepsWhatItsContentDidToIt) {
    // The two draw functions are plain function pointers, so their lambdas cannot capture; they
    // reach the screen through this static, which has to be set again for each new screen.
    static CardScreen* s_screen = nullptr;
    const CardMenuElementDrawFunc closes = [](u_long*, std::uint8_t* prim, std::int32_t, std::int32_t) {
        card_menu_deactivate_primary_element(*s_screen);
        return prim;
    };
    const CardMenuElementDrawFunc replaces = [](u_long*, std::uint8_t* prim, std::int32_t, std::int32_t) {
        CardMenuElement& e = s_screen->menu.elements[CARD_MENU_MODAL];
        // Step 1 differs from the step 5 the window is given below. When the window was already
        // OPENING, the state alone could not show that the replacement survived; the step does.
        card_element_set_state(e, CARD_ELEMENT_OPENING, 1);
        e.draw = card_menu_draw_status_dialog;
        return prim;
    };
    for (const std::uint32_t state : {CARD_ELEMENT_OPENING, CARD_ELEMENT_OPEN, CARD_ELEMENT_CLOSING}) {
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        s_screen = &*t;
        CardMenuElement& e = t->menu.elements[CARD_MENU_MODAL];
        card_element_place(e, 16, 90, 288, 44);
        card_element_set_state(e, state, 5);
        e.draw = closes;
        frame(t);
        EXPECT_EQ(card_element_state(e), CARD_ELEMENT_FREE) << state;
        // The first half left the element free, so it needs its state and step back before the
        // second content can run in it.
        card_element_set_state(e, state, 5);
        e.draw = replaces;
        frame(t);
        EXPECT_EQ(card_element_state(e), CARD_ELEMENT_OPENING) << state;
        EXPECT_EQ(card_element_step(e), 1u) << state;
        EXPECT_EQ(e.draw, card_menu_draw_status_dialog) << state;
    }
}

// The window frames are handed the drawing area's row (8 upper, 240 lower) as the screen keeps it;
// the frame service alone turns it into the field's display buffer. Handed on already turned, the
// buffer would be turned again and every lower-buffer frame would clip its texts away.
TEST_F(CardDriverTest, WindowFramesAreHandedTheDrawingAreasRow) {
    for (const int clip_y : {8, 240}) {
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        open_list(t, CARD_ELEMENT_OPEN, 0);
        // The clip row has to be in place before the update, so the render is made here and not by
        // frame(), which would replace it.
        render = make_render();
        render->draw_env.clip.y = static_cast<short>(clip_y);
        recorder().frame_display_y.clear();
        card_menu_update_and_draw_elements(*t, *render);
        EXPECT_EQ(recorder().frame_display_y, std::vector<std::int32_t>{clip_y});
        // The save and pet screens' frame function, with the HD art off.
        recorder().frame_display_y.clear();
        // Passes the row the screen stored during the update, not clip_y itself, so this also
        // checks that the stored row was left unturned.
        card_menu_draw_list_frame(*t, render->primitive_arena, reinterpret_cast<u_long*>(render->ordering_table), 16, 40,
                                  288, 100, t->menu.display_y, 0);
        EXPECT_EQ(recorder().frame_display_y, std::vector<std::int32_t>{clip_y});
    }
}

TEST_F(CardDriverTest, WindowOpensInEighthsDroppingPressesThenCountsDownToStill) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    t.program(&CardStepPrograms::initial_scan, {13});
    open_list(t, CARD_ELEMENT_OPENING, 1);
    for (int f = 1; f <= 7; ++f) {
        // Starts the recording afresh, so the single frame call and the absent sound belong to
        // this step alone.
        card_fakes::install();
        // Cancel is held on every opening frame; sound 120 staying silent shows that the press was
        // dropped.
        g_pad_input = CARD_PAD_CANCEL;
        frame(t);
        const auto frames = calls_starting("frame ");
        ASSERT_EQ(frames.size(), 1u);
        // Whole-number division, as in the driver: at f = 1 the window is 36 by 12 at 142, 84, and
        // at f = 7 it is 252 by 87 at 34, 46. The position keeps the growing window centred on its
        // final place.
        const int w = 288 * f / 8, h = 100 * f / 8;
        EXPECT_EQ(frames[0], "frame " + std::to_string(16 + (288 - w) / 2) + " " + std::to_string(40 + (100 - h) / 2) +
                                 " " + std::to_string(w) + " " + std::to_string(h) + " 0");
        EXPECT_EQ(count("sound 120"), 0) << f;
        EXPECT_EQ(t->kit.step, nullptr) << "no program while the list opens";
    }
    EXPECT_EQ(card_element_state(t->menu.elements[1]), CARD_ELEMENT_OPEN);
    // Open from the eighth frame; still (step 0) after eight more.
    for (int f = 0; f < 7; ++f) {
        card_fakes::install();
        frame(t);
        EXPECT_EQ(calls_starting("frame ")[0], "frame 16 40 288 100 0");
        EXPECT_EQ(t->kit.step, nullptr) << "no program before the list is still";
    }
    // The eighth frame after opening starts the first program. Its only step, 13, leaves the
    // pointer where it is, so the start address can be compared directly.
    frame(t);
    EXPECT_EQ(t->kit.step, t->programs.initial_scan.bytes);
    // A prompt opening in element 0 does not stop the program.
    CardMenuElement* prompt = card_menu_alloc_element(*t);
    card_element_place(*prompt, 16, 97, 288, 30);
    card_element_set_state(*prompt, CARD_ELEMENT_OPENING, 1);
    // Both programs hold the same byte but at different addresses, so the pointer tells which one
    // was chosen: with the step cleared, the driver begins again from the initial scan.
    t.program(&CardStepPrograms::rescan, {13});
    t->kit.step = nullptr;
    frame(t);
    EXPECT_EQ(t->kit.step, t->programs.initial_scan.bytes);
}

TEST_F(CardDriverTest, ClosingListEndsTheScreen) {
    TestScreen t(CARD_SCREEN_CONTINUE);
    open_list(t, CARD_ELEMENT_CLOSING, 8);
    // The limit of 20 ends the loop if the exit is never requested, so the test fails instead of
    // hanging.
    int frames = 0;
    while (t->menu.exit_requested == 0 && frames < 20) {
        frame(t);
        ++frames;
    }
    EXPECT_EQ(frames, 11);  // 8 closing, 3 closed
    EXPECT_EQ(card_menu_update_frame(*t, *render), 1);
}

// Each frame moves by the remaining distance over the frames left, in whole numbers: 70 / 4 = 17,
// 53 / 3 = 17 gives 34, 36 / 2 = 18 gives 52, and 18 / 1 reaches 70 exactly. The fifth frame
// checks that the scroll then rests.
TEST_F(CardDriverTest, ScrollSmoothsOverFourFrames) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    t->kit.scroll_target_y = 70;
    t->kit.scroll_frames = 4;
    std::vector<int> ys;
    for (int f = 0; f < 5; ++f) {
        frame(t);
        ys.push_back(t->kit.scroll_y);
    }
    EXPECT_EQ(ys, (std::vector<int>{17, 34, 52, 70, 70}));
}

// Five rows fit in the window, so their scroll target stays 0. With ten rows and the cursor on the
// last, the target 56 is four rows of 14 pixels. L1 on the first row wraps to the last, while R1
// from row 8 stops on row 9.
TEST_F(CardDriverTest, CursorWrapsAndScrolls) {
    struct Case {
        int rows, row;
        std::uint32_t button;
        int to, target;
    } cases[] = {{5, 0, CARD_PAD_UP, 4, 0},   {5, 4, CARD_PAD_DOWN, 0, 0}, {10, 0, CARD_PAD_UP, 9, 56},
                 {10, 0, CARD_PAD_L1, 9, 56}, {10, 8, CARD_PAD_R1, 9, 56}};
    for (const Case& c : cases) {
        card_fakes::install();
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        t.program(&CardStepPrograms::read_selected_header, {17, 18, 0});
        std::vector<std::string> names;
        for (int r = 0; r < c.rows; ++r) names.push_back("OTHER" + std::to_string(r));
        t.rows(names);
        open_list(t, CARD_ELEMENT_OPEN, 0);
        t->kit.selected_row = c.row;
        // Parks the program away from its first byte, so finding the pointer back at the start
        // proves that the cursor move restarted it.
        t->kit.step = t->programs.read_selected_header.bytes + 2;  // idle on its end
        g_pad_input = c.button;
        // Called without a frame around it, so no program step runs between the input and the
        // checks.
        card_menu_handle_input(*t);
        EXPECT_EQ(t->kit.selected_row, c.to) << c.rows << " " << c.row;
        EXPECT_EQ(t->kit.scroll_target_y, c.target);
        EXPECT_EQ(count("sound 125"), 1);
        EXPECT_EQ(t->kit.step, t->programs.read_selected_header.bytes);  // the commit reads the header
    }
}

TEST_F(CardDriverTest, WithoutAListOnlyCancelAndSlotSwitchingWork) {
    TestScreen t(CARD_SCREEN_CONTINUE);
    open_list(t, CARD_ELEMENT_OPEN, 0);
    t->kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
    for (std::uint32_t b : {CARD_PAD_UP, CARD_PAD_DOWN, CARD_PAD_CONFIRM}) {
        g_pad_input = b;
        card_menu_handle_input(*t);
    }
    EXPECT_TRUE(recorder().calls.empty());
    g_pad_input = CARD_PAD_SELECT;
    card_menu_handle_input(*t);
    EXPECT_EQ(t->kit.slot, 1);
    EXPECT_EQ(t->kit.entry_state, CARD_ENTRY_UNREAD);
    // Switching the slot left the entries unread, so the state without a list is set again before
    // cancel is tried.
    t->kit.entry_state = CARD_ENTRY_NOTHING_LISTED;
    g_pad_input = CARD_PAD_CANCEL;
    card_menu_handle_input(*t);
    EXPECT_EQ(t->menu.exit_requested, 1);
    EXPECT_EQ(count("sound 120"), 1);
}

TEST_F(CardDriverTest, ConfirmOnASaveOpensTheLoadPromptOnTheDecliningOption) {
    TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
    t.rows({"BASLUS-047290001-1", "OTHER"});
    open_list(t, CARD_ELEMENT_OPEN, 0);
    // Starts on the other option, so the 1 expected below must come from opening the prompt.
    t->menu.choice_toggle = 0;
    g_pad_input = CARD_PAD_CONFIRM;
    card_menu_handle_input(*t);
    const CardMenuElement& prompt = t->menu.elements[0];
    EXPECT_EQ(prompt.draw, card_menu_draw_load_prompt);
    EXPECT_EQ(card_element_y(prompt), 97);
    EXPECT_EQ(card_element_height(prompt), 30);
    EXPECT_EQ(t->menu.choice_toggle, 1);
    EXPECT_EQ(count("sound 126"), 1);
    // With the prompt gone the list takes input again. Confirm is still held, and on a row that is
    // not a save it gives sound 120 instead of a prompt.
    card_menu_deactivate_primary_element(*t);
    t->kit.selected_row = 1;
    card_menu_handle_input(*t);
    EXPECT_EQ(count("sound 120"), 1);
}

TEST_F(CardDriverTest, ProgramResultsStartTheNextProgram) {
    struct Case {
        CardScreenKind kind;
        std::int32_t mode;
        std::vector<std::uint8_t> program;
        // A member pointer, because the programs belong to each TestScreen and their addresses are
        // not known until one exists.
        CardProgram CardStepPrograms::*next;
        std::int32_t state;
    } cases[] = {
        {CARD_SCREEN_ITEM_EXCHANGE, 0, {0}, &CardStepPrograms::card_info, 20},
        {CARD_SCREEN_ITEM_EXCHANGE, 0, {4}, &CardStepPrograms::rescan, CARD_ENTRY_CARD_ERROR},
    };
    for (const Case& c : cases) {
        TestScreen t(c.kind);
        t->menu.mode = c.mode;
        t.program(&CardStepPrograms::initial_scan, c.program);
        t.program(&CardStepPrograms::card_info, {1, 2, 0});
        t.program(&CardStepPrograms::rescan, {1, 2, 6, 0});
        // A marker value: the program that ends on 0 must leave it alone, and the one that ends on
        // 4 must replace it with the card error.
        t->kit.entry_state = 20;
        // One call starts the initial scan, runs it to its result and selects the next program,
        // which is left on its first byte.
        card_menu_update_card_sequence(*t);
        EXPECT_EQ(t->kit.step, (t->programs.*c.next).bytes);
        EXPECT_EQ(t->kit.entry_state, c.state);
    }
}

// Four rows show at once. With nine rows and the cursor on 8, the top is 9 - 4 = 5 and the cursor
// takes place 3, at y 3 * 35 + 38 = 143. Picture 4 appears when rows lie above the top, picture 5
// when rows lie below the fourth place.
TEST_F(CardDriverTest, HdRowsKeepTheCursorInTheFourPlaces) {
    struct Case {
        int rows, cursor, top;
        bool up, down;
    } cases[] = {{3, 2, 0, false, false}, {9, 8, 5, true, false}, {9, 0, 0, false, true}};
    for (const Case& c : cases) {
        card_fakes::install();
        recorder().cards_on = 1;
        TestScreen t(CARD_SCREEN_ITEM_EXCHANGE);
        std::vector<std::string> names;
        for (int r = 0; r < c.rows; ++r) names.push_back("OTHER" + std::to_string(r));
        t.rows(names);
        for (int r = 0; r < 15; ++r) t->kit.entry_ranks[r] = -1;
        open_list(t, CARD_ELEMENT_OPEN, 0);
        t->kit.selected_row = c.cursor;
        frame(t);
        EXPECT_EQ(t->menu.rows_top, c.top) << c.rows;
        EXPECT_EQ(count("hd picture 4 152 28 16 9"), c.up ? 1 : 0);
        EXPECT_EQ(count("hd picture 5 152 177 16 9"), c.down ? 1 : 0);
        EXPECT_EQ(count("hd background 32 1"), 1);
        const int place = c.cursor - c.top;
        EXPECT_EQ(count("hd picture 1 -9 " + std::to_string(place * 35 + 38) + " 344 35"), 1);
        // With the HD art on, pictures 4 and 5 stand in for the ordinary arrows, which must not be
        // drawn as well.
        EXPECT_TRUE(calls_starting("arrow").empty());
    }
}

}  // namespace
