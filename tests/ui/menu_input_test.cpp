// SDL events turned into menu inputs: keys, the gamepad's buttons and stick with the hold timer,
// the mouse on the hits of a laid-out frame, and Escape inside a category.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings/settings_menu.h"
#include "ui/menu_frame.h"

namespace {

using sov::settings::Hit;
using sov::settings::MenuCategory;
using sov::settings::testing::MenuFrame;

// Current time in nanoseconds for test_clock. It is a global because a plain function has no
// object to read it from; tests move it by hand, so no test has to wait.
std::uint64_t g_now_ns = 0;
std::uint64_t test_clock() { return g_now_ns; }
constexpr std::uint64_t ms = 1'000'000;

SDL_Event key(SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = scancode;
    e.key.down = true;
    e.key.repeat = repeat;
    return e;
}

// `down` picks the event type and the flag together so that the two agree. The gamepad id 3 is the
// same one stick() uses, so buttons and stick belong to one device.
SDL_Event pad_button(SDL_GamepadButton button, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_EVENT_GAMEPAD_BUTTON_DOWN : SDL_EVENT_GAMEPAD_BUTTON_UP;
    e.gbutton.which = 3;
    e.gbutton.button = static_cast<Uint8>(button);
    e.gbutton.down = down;
    return e;
}

// SDL axis values run from -32768 to 32767, with negative Y meaning up and negative X meaning
// left.
SDL_Event stick(SDL_GamepadAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    e.gaxis.which = 3;
    e.gaxis.axis = static_cast<Uint8>(axis);
    e.gaxis.value = value;
    return e;
}

SDL_Event mouse(Uint8 button, float x, float y) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    e.button.button = button;
    e.button.down = true;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event wheel(float y, SDL_MouseWheelDirection direction) {
    SDL_Event e{};
    e.type = SDL_EVENT_MOUSE_WHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// GoogleTest builds a new fixture for each test, so the menu, its recorded calls and its cursor
// start afresh. The clock and the circle-confirms flag live outside the fixture and have to be set
// back by hand.
class MenuInputTest : public ::testing::Test {
protected:
    MenuInputTest() {
        // Test times are offsets from this 1000 ms start, which the constructor restores because
        // an earlier test may have moved the clock.
        g_now_ns = 1000 * ms;
        f.menu.set_clock(test_clock);
        sov_native_menu_set_circle_confirms(false);
    }
    ~MenuInputTest() override { sov_native_menu_set_circle_confirms(false); }
    // The category as its number, to compare with hit indexes: 0 is Resume, 1 Display, 2 Audio, 4
    // General and 7 Quit. A new menu starts on 1.
    int category() { return static_cast<int>(f.menu.model().category()); }
    // Looks through the hits of the latest laid-out frame, so f.frame() must have run first. On a
    // miss it records a failure and returns the first hit to let the test go on, which needs a
    // list that isn't empty. The result refers into the menu's list; copy it if it has to outlive
    // the next frame.
    const Hit& hit_of(Hit::Kind kind, int index) {
        for (const Hit& h : f.menu.hits())
            if (h.kind == kind && h.index == index) return h;
        ADD_FAILURE() << "no hit";
        return f.menu.hits().front();
    }

    MenuFrame f;
};

TEST_F(MenuInputTest, HeldDpadMovesOnceThenAt350MsThenEvery110MsUntilAnyDpadRelease) {
    f.menu.translate(pad_button(SDL_GAMEPAD_BUTTON_DPAD_DOWN));
    EXPECT_EQ(category(), 2) << "Display to Audio at once";
    // The first repeat comes 350 ms after the press and the next ones 110 ms apart: 350, then 460,
    // then 570. The values one millisecond before 350 and 460 pin the limits, and 571 shows that a
    // repeat isn't given twice.
    const struct {
        std::uint64_t at_ms;
        int category;
    } steps[] = {{349, 2}, {350, 3}, {459, 3}, {460, 4}, {570, 5}, {571, 5}};
    for (const auto& step : steps) {
        g_now_ns = 1000 * ms + step.at_ms * ms;
        // The menu has no timer of its own here: a repeat happens when this call finds that the
        // clock has passed the due time.
        f.menu.repeat_held();
        EXPECT_EQ(category(), step.category) << step.at_ms << " ms";
    }
    f.menu.translate(pad_button(SDL_GAMEPAD_BUTTON_DPAD_LEFT, false));
    EXPECT_FALSE(f.menu.holding()) << "releasing another d-pad button stops the repeat too";
    // A full second is long enough for several repeats, so an unchanged category proves that the
    // hold really ended.
    g_now_ns += 1000 * ms;
    f.menu.repeat_held();
    EXPECT_EQ(category(), 5);
    EXPECT_EQ(f.menu.model().device(), sov::settings::MenuDevice::Gamepad);
}

TEST_F(MenuInputTest, ArrowsFollowKeyRepeatAndReturnSelectsOnce) {
    f.menu.translate(key(SDL_SCANCODE_DOWN));
    f.menu.translate(key(SDL_SCANCODE_DOWN, true));
    EXPECT_EQ(category(), 3) << "a key repeat moves again";
    EXPECT_FALSE(f.menu.holding()) << "keys start no menu timer";
    // A held Return must not act again, or the key press that opened a category would go on to
    // select its first row.
    f.menu.translate(key(SDL_SCANCODE_RETURN, true));
    EXPECT_FALSE(f.menu.model().in_rows()) << "a repeated Return does nothing";
    f.menu.translate(key(SDL_SCANCODE_RETURN));
    EXPECT_TRUE(f.menu.model().in_rows());
    // F3 must leave the cursor in the rows. Had it acted as Back, Backspace would have come from
    // the category column and recorded a "resume" below.
    f.menu.translate(key(SDL_SCANCODE_F3));
    f.menu.translate(key(SDL_SCANCODE_BACKSPACE));
    EXPECT_FALSE(f.menu.model().in_rows());
    EXPECT_EQ(f.backend.take_calls(), "");
}

TEST_F(MenuInputTest, CircleConfirmsSwapsTheSouthAndEastButtons) {
    for (const bool circle : {false, true}) {
        SCOPED_TRACE(circle);
        sov_native_menu_set_circle_confirms(circle);
        const SDL_GamepadButton confirm = circle ? SDL_GAMEPAD_BUTTON_EAST : SDL_GAMEPAD_BUTTON_SOUTH;
        const SDL_GamepadButton back = circle ? SDL_GAMEPAD_BUTTON_SOUTH : SDL_GAMEPAD_BUTTON_EAST;
        EXPECT_EQ(f.menu.confirm_button(), confirm);
        EXPECT_EQ(f.menu.back_button(), back);
        // Puts the cursor back in the category column, so both rounds start from the same place
        // although the first one ended with a resume.
        f.menu.model().opened();
        f.menu.translate(pad_button(confirm));
        EXPECT_TRUE(f.menu.model().in_rows());
        f.menu.translate(pad_button(back));
        EXPECT_FALSE(f.menu.model().in_rows());
        // Neither button may open the category: if one did, the Back that follows would merely
        // leave the rows and no resume would be recorded.
        f.menu.translate(pad_button(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER));
        f.menu.translate(pad_button(SDL_GAMEPAD_BUTTON_START));
        f.menu.translate(pad_button(back));
        EXPECT_EQ(f.backend.take_calls(), "resume\n") << "back in the category column resumes; shoulders do nothing";
    }
}

TEST_F(MenuInputTest, StickMovesOncePerDirectionAndCentreStopsTheRepeat) {
    // The threshold is 16000 in either direction; 15999 still counts as centred.
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTY, 15999));
    EXPECT_EQ(category(), 1) << "just under the threshold is centred";
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTY, 16000));
    EXPECT_EQ(category(), 2);
    EXPECT_TRUE(f.menu.holding());
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTY, 32767));
    EXPECT_EQ(category(), 2) << "the same direction again gives nothing";
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_RIGHTY, -32768));
    EXPECT_EQ(category(), 2) << "the right stick is not used";
    // Falling below the threshold is enough to end the hold; the stick needn't report exactly 0.
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTY, 100));
    EXPECT_FALSE(f.menu.holding());
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTY, -16000));
    EXPECT_EQ(category(), 1) << "up";

    // Y still stands at -16000 from the step before, so the sideways motion has to be recognised
    // while the stick is also pushed up. Left in the category column has nowhere to go and changes
    // nothing.
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTX, -20000));
    EXPECT_FALSE(f.menu.model().in_rows());
    // No centred event comes between -20000 and 20000: a change of direction counts as a new
    // press.
    f.menu.translate(stick(SDL_GAMEPAD_AXIS_LEFTX, 20000));
    EXPECT_TRUE(f.menu.model().in_rows()) << "left straight to right gives Right at once";
}

TEST_F(MenuInputTest, RightClickGoesBackAndTheWheelScrollsByItsDirection) {
    f.menu.translate(key(SDL_SCANCODE_RETURN));
    // No frame has been laid out, so there are no hits. Going back by right click therefore
    // doesn't depend on where the pointer is.
    f.menu.translate(mouse(SDL_BUTTON_RIGHT, 5, 5));
    EXPECT_FALSE(f.menu.model().in_rows());
    // The cursor is already in the category column, so a middle click treated as Back would show
    // up as a "resume".
    f.menu.translate(mouse(SDL_BUTTON_MIDDLE, 5, 5));
    EXPECT_EQ(f.backend.take_calls(), "");

    // One wheel unit moves the rows by 50. The offset may go below zero here because translate()
    // doesn't limit it and no frame is laid out in between.
    f.menu.translate(wheel(1, SDL_MOUSEWHEEL_NORMAL));
    EXPECT_FLOAT_EQ(f.menu.rows_scroll(), -50.0f) << "away from the user scrolls the rows up";
    // With FLIPPED, SDL reports the opposite sign, so 2 counts as -2 and adds 100: -50 + 100 = 50.
    f.menu.translate(wheel(2, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_FLOAT_EQ(f.menu.rows_scroll(), 50.0f);
}

TEST_F(MenuInputTest, ClicksOnTheMeterBarSetTheLevelRoundingHalvesAway) {
    f.backend.master = {40, false};
    // Row -1 selects the category without entering its rows; the frame that follows draws the
    // Audio rows and records their hits.
    f.menu.model().point(MenuCategory::Audio, -1);
    f.frame(1120, 720);
    // A copy, not a reference, so the coordinates stay valid whatever the menu does to its hit
    // list.
    const Hit bar = hit_of(Hit::Kind::Meter, 0);
    const float width = bar.bar_right - bar.bar_left;
    const float y = (bar.min.y + bar.max.y) / 2;
    // The clickable box reaches beyond the bar itself: a click at bar.min.x, left of bar_left, is
    // held at 0. An eighth of the width is 12.5 percent and gives 13, so clicks aren't tied to the
    // steps of 5 that the arrow inputs use. The trailing 0 is the mute flag, passed on unchanged.
    const struct {
        float x;
        const char* calls;
    } clicks[] = {
        {bar.bar_left, "set_audio 0 0\n"},
        {bar.bar_right, "set_audio 100 0\n"},
        {bar.min.x, "set_audio 0 0\n"},
        {bar.bar_left + width * 0.125f, "set_audio 13 0\n"},
        {bar.bar_left + width * 0.5f, "set_audio 50 0\n"},
    };
    for (const auto& click : clicks) {
        f.menu.translate(mouse(SDL_BUTTON_LEFT, click.x, y));
        EXPECT_EQ(f.backend.take_calls(), click.calls) << click.x;
    }
    // Remembered after the bar clicks, which may have moved the focus themselves; just the two
    // clicks outside are compared against it.
    const int row = f.menu.model().row();
    const bool in_rows = f.menu.model().in_rows();
    f.menu.translate(mouse(SDL_BUTTON_LEFT, -5, -5));
    // This point is inside the window but in its top right corner, beyond the right edge of the
    // layout at 1079.
    f.menu.translate(mouse(SDL_BUTTON_LEFT, 1119.5f, 2));
    EXPECT_EQ(f.backend.take_calls(), "") << "outside every hit nothing happens";
    EXPECT_EQ(f.menu.model().row(), row);
    EXPECT_EQ(f.menu.model().in_rows(), in_rows);
}

TEST_F(MenuInputTest, ClicksOnCategoriesRowsAndTheQuitButtons) {
    f.frame(1120, 720);
    // Clicks the middle of the hit, then lays out a new frame, because the click may have changed
    // what is on screen and the next lookup must see the new hits. The coordinates are read before
    // the frame replaces the list that `h` refers to.
    const auto click = [&](const Hit& h) {
        f.menu.translate(mouse(SDL_BUTTON_LEFT, (h.min.x + h.max.x) / 2, (h.min.y + h.max.y) / 2));
        f.frame(1120, 720);
    };
    click(hit_of(Hit::Kind::Category, 4));
    EXPECT_EQ(category(), 4);
    EXPECT_FALSE(f.menu.model().in_rows()) << "the first click highlights";
    click(hit_of(Hit::Kind::Category, 4));
    EXPECT_TRUE(f.menu.model().in_rows()) << "the second opens";
    // Opening the category left the focus on row 0, so one click is enough to select it.
    click(hit_of(Hit::Kind::Row, 0));
    EXPECT_EQ(f.backend.take_calls(), "set_pause_unfocused 1\n") << "a click on the focused row selects it";
    click(hit_of(Hit::Kind::Category, 0));
    EXPECT_EQ(f.backend.take_calls(), "resume\n") << "Resume acts at once";

    click(hit_of(Hit::Kind::Category, 7));
    EXPECT_EQ(f.backend.take_calls(), "request_quit\n");
    // This has to stop the test on failure, as the lookups below rely on the confirmation's hits
    // being there. Recording request_quit also put the backend into its confirming state, which
    // the new frame then drew.
    ASSERT_EQ(f.menu.hits().size(), 2u) << "only the two buttons while confirming";
    click(hit_of(Hit::Kind::KeepPlaying, 0));
    EXPECT_EQ(f.backend.take_calls(), "cancel_quit\n");
    // The confirmation is put up directly, without another request_quit, so that confirm_quit is
    // the one call recorded next.
    f.backend.confirming = true;
    f.frame(1120, 720);
    click(hit_of(Hit::Kind::Quit, 0));
    EXPECT_EQ(f.backend.take_calls(), "confirm_quit\n");
}

TEST_F(MenuInputTest, EscapeInTheRowsReturnsToTheCategoriesThenClosesTheMenu) {
    // The runtime is shared by the whole process. The test ends with it closed, so no open state
    // carries over into other tests.
    sov::settings::MenuRuntime& runtime = sov::settings::menu_runtime();
    runtime.set_open(true);
    f.menu.model().point(MenuCategory::Display, 0);
    ASSERT_TRUE(f.menu.model().in_rows());
    EXPECT_TRUE(f.menu.route_event(key(SDL_SCANCODE_ESCAPE)));
    EXPECT_FALSE(f.menu.model().in_rows());
    EXPECT_TRUE(runtime.open());
    // The Escape that closes the menu is reported as consumed as well, so the same key press
    // doesn't also reach the game.
    EXPECT_TRUE(f.menu.route_event(key(SDL_SCANCODE_ESCAPE)));
    EXPECT_FALSE(runtime.open());
    // route_event() looks at the open state first, whereas translate(), used in the other tests,
    // acts on a menu that was never opened.
    f.menu.route_event(key(SDL_SCANCODE_DOWN));
    EXPECT_EQ(category(), 1) << "a closed menu translates nothing";
}

// A plain TEST with a Menu built without a backend or an ImGui context, since the fixture's menu
// already has both.
TEST(MenuInput, BeforeInitialisationNoEventIsConsumed) {
    sov::settings::Menu menu;
    SDL_Event e = key(SDL_SCANCODE_F1);
    EXPECT_FALSE(menu.handle_event(e));
}

}  // namespace
