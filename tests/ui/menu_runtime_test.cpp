// The menu runtime fed SDL events: its modes, the release gate, the focus pause and the quit
// handshake with the host's event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sdl_input.h"
#include "ui/menu_runtime.h"

namespace {

using sov::settings::MenuMode;
using sov::settings::MenuRuntime;
using sov::settings::SettingsService;

// The one window the runtime is attached to. Events carrying 99 stand for some other window.
constexpr SDL_WindowID kWindow = 7;

// Builds a key event by hand. It never touches SDL's own keyboard state, so a key sent this way
// does not count as held when the runtime looks for a release.
SDL_Event key(SDL_Scancode scancode, bool repeat = false, Uint32 type = SDL_EVENT_KEY_DOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.scancode = scancode;
    e.key.down = type == SDL_EVENT_KEY_DOWN;
    e.key.repeat = repeat;
    e.key.windowID = kWindow;
    return e;
}

// Window, keyboard and mouse events all carry the window id in the same place, so setting it
// through e.window also serves the mouse events made here. A quit event belongs to no window and
// has no such field.
SDL_Event of_type(Uint32 type, SDL_WindowID window = kWindow) {
    SDL_Event e{};
    e.type = type;
    e.window.windowID = window;
    return e;
}

SDL_Event guide() {
    SDL_Event e{};
    e.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    e.gbutton.button = SDL_GAMEPAD_BUTTON_GUIDE;
    e.gbutton.down = true;
    return e;
}

// Throws away whatever is queued. The tests hand events to the runtime themselves, and the quit
// test relies on the next event polled being the one just pushed.
void drain_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

class MenuRuntimeTest : public testing::Test {
protected:
    // The keys are released before the queue is drained, because releasing them can queue events
    // of its own. The window is attached last, to a runtime that has seen nothing yet.
    void SetUp() override {
        sdl_test_init();
        sdl_test_add_keyboard();
        sdl_test_release_keys();
        drain_events();
        runtime.attach_window(kWindow);
    }
    void TearDown() override {
        sdl_test_release_keys();
        drain_events();
    }
    MenuRuntime::EventResult send(const SDL_Event& e) { return runtime.handle_event(e); }
    // A frame with nothing held lowers the release gate.
    void settle() { runtime.update(); }

    // The runtime is built on the service, so the service is declared first and outlives it.
    SettingsService service;
    MenuRuntime runtime{service};
};

TEST_F(MenuRuntimeTest, ModesFollowTheMenuKeysEscapeAndQuitRequests) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        MenuMode mode;
        // Applies to every event of a case, not only the last. Just the case with another window's
        // close expects false.
        bool consumed = true;
    };
    const SDL_Event f1 = key(SDL_SCANCODE_F1), esc = key(SDL_SCANCODE_ESCAPE);
    const Case cases[] = {
        {"F1 opens", {f1}, MenuMode::Open},
        {"Guide opens", {guide()}, MenuMode::Open},
        {"F1 closes", {f1, f1}, MenuMode::Closed},
        {"a held F1 repeats without closing", {f1, key(SDL_SCANCODE_F1, true), key(SDL_SCANCODE_F1, true)}, MenuMode::Open},
        {"Escape on the open menu closes it", {f1, esc}, MenuMode::Closed},
        {"SDL quit asks first", {of_type(SDL_EVENT_QUIT)}, MenuMode::ConfirmQuit},
        {"closing the window asks first", {of_type(SDL_EVENT_WINDOW_CLOSE_REQUESTED)}, MenuMode::ConfirmQuit},
        {"another window's close is not ours", {of_type(SDL_EVENT_WINDOW_CLOSE_REQUESTED, 99)}, MenuMode::Closed, false},
        {"Guide leaves the quit question", {of_type(SDL_EVENT_QUIT), guide()}, MenuMode::Open},
        {"F1 leaves the quit question", {f1, of_type(SDL_EVENT_QUIT), f1}, MenuMode::Open},
        {"a repeated Escape does nothing", {f1, key(SDL_SCANCODE_ESCAPE, true)}, MenuMode::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Detaching closes the menu and lowers the gate, so each case starts from Closed whatever
        // the one before it left behind.
        runtime.detach_window();
        runtime.attach_window(kWindow);
        for (const SDL_Event& e : c.events) EXPECT_EQ(send(e).consumed, c.consumed);
        EXPECT_EQ(runtime.mode(), c.mode);
    }
}

TEST_F(MenuRuntimeTest, EscapeDuringPlayAsksThenReturnsThenCloses) {
    const SDL_Event esc = key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(send(esc).consumed);
    EXPECT_EQ(runtime.mode(), MenuMode::ConfirmQuit);
    EXPECT_TRUE(runtime.paused());
    EXPECT_TRUE(send(esc).consumed);
    EXPECT_EQ(runtime.mode(), MenuMode::Open);
    EXPECT_TRUE(send(esc).consumed);
    EXPECT_EQ(runtime.mode(), MenuMode::Closed);

    // Right after closing the gate is up, so a fourth Escape is swallowed without asking again.
    EXPECT_TRUE(runtime.blocks_input());
    EXPECT_TRUE(send(esc).consumed);
    EXPECT_EQ(runtime.mode(), MenuMode::Closed);
    settle();
    EXPECT_FALSE(runtime.blocks_input());
    send(esc);
    EXPECT_EQ(runtime.mode(), MenuMode::ConfirmQuit);
}

TEST_F(MenuRuntimeTest, EscapeDuringABindingCaptureCancelsOnlyTheCapture) {
    send(key(SDL_SCANCODE_F1));
    // Starts a keyboard capture for button 6 of player 1. Escape must go to the capture first: on
    // the open menu without one, the same key would close it.
    runtime.controls().begin(0, 6, false);
    ASSERT_TRUE(runtime.controls().capture().active());
    send(key(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(runtime.controls().capture().active());
    EXPECT_EQ(runtime.mode(), MenuMode::Open);
}

TEST_F(MenuRuntimeTest, TheButtonThatClosedTheMenuNeverReachesTheGame) {
    VirtualGamepad pad;
    // SDL reports the state of a gamepad's buttons only while it is open, and the release gate
    // depends on that state.
    SDL_Gamepad* opened = SDL_OpenGamepad(pad.id());
    ASSERT_NE(opened, nullptr);
    // Sets the real button state and then drains the event it queued. The press reaches the
    // runtime through guide() instead, so it is seen exactly once.
    pad.button(SDL_GAMEPAD_BUTTON_GUIDE, true);
    sdl_test_pump();
    drain_events();
    send(guide());
    ASSERT_TRUE(runtime.open());
    EXPECT_TRUE(runtime.take_input_reset());
    EXPECT_FALSE(runtime.take_input_reset()) << "read once";
    send(guide());
    ASSERT_FALSE(runtime.open());
    EXPECT_FALSE(runtime.paused());

    // An update alone is not enough here: Guide closed the menu and is still down, so the gate
    // stays up and even an unrelated key is swallowed. It takes the release below and another
    // update to lower it.
    settle();
    EXPECT_TRUE(runtime.blocks_input()) << "Guide is still held";
    EXPECT_TRUE(send(key(SDL_SCANCODE_A)).consumed);
    pad.button(SDL_GAMEPAD_BUTTON_GUIDE, false);
    sdl_test_pump();
    drain_events();
    settle();
    EXPECT_FALSE(runtime.blocks_input());
    const MenuRuntime::EventResult result = send(key(SDL_SCANCODE_A));
    EXPECT_FALSE(result.consumed);
    EXPECT_FALSE(result.forward_to_view);
    SDL_CloseGamepad(opened);
}

TEST_F(MenuRuntimeTest, LosingFocusPausesOnlyWhenAskedAndInputWaitsForRelease) {
    send(of_type(SDL_EVENT_WINDOW_FOCUS_LOST));
    EXPECT_FALSE(runtime.paused()) << "pause when unfocused is off";
    // Regaining focus and settling puts the runtime back into plain play, so the second half
    // starts with the gate down.
    send(of_type(SDL_EVENT_WINDOW_FOCUS_GAINED));
    settle();

    runtime.set_pause_unfocused(true);
    EXPECT_TRUE(service.values().pause_unfocused);
    send(of_type(SDL_EVENT_WINDOW_FOCUS_LOST, 99));
    EXPECT_FALSE(runtime.paused()) << "another window";
    send(of_type(SDL_EVENT_WINDOW_FOCUS_LOST));
    EXPECT_TRUE(runtime.paused());
    EXPECT_TRUE(send(key(SDL_SCANCODE_A)).consumed);
    // Nothing is held at this point, but an update without focus must not lower the gate.
    settle();
    EXPECT_TRUE(runtime.blocks_input()) << "no release while unfocused";

    // Holds A in SDL's keyboard state, not just as an event. The pause ends as soon as focus
    // returns, while input goes on being blocked until A is let go.
    sdl_test_key(SDL_SCANCODE_A, true);
    send(of_type(SDL_EVENT_WINDOW_FOCUS_GAINED));
    EXPECT_FALSE(runtime.paused());
    settle();
    EXPECT_TRUE(runtime.blocks_input()) << "A is still held";
    sdl_test_key(SDL_SCANCODE_A, false);
    settle();
    EXPECT_FALSE(runtime.blocks_input());
}

TEST_F(MenuRuntimeTest, EventsWhileOpenAreTheMenusAndOthersStillReachTheView) {
    struct Case {
        const char* name;
        bool open;
        SDL_Event event;
        bool consumed, forward;
    };
    const Case cases[] = {
        {"key while open", true, key(SDL_SCANCODE_DOWN), true, true},
        {"mouse click while open", true, of_type(SDL_EVENT_MOUSE_BUTTON_DOWN), true, true},
        {"window resize while open", true, of_type(SDL_EVENT_WINDOW_RESIZED), false, true},
        {"key while playing", false, key(SDL_SCANCODE_DOWN), false, false},
        {"window resize while playing", false, of_type(SDL_EVENT_WINDOW_RESIZED), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.set_open(c.open);
        // Lowers the gate left by closing the menu after the open cases. Otherwise the key while
        // playing would be consumed.
        settle();
        const MenuRuntime::EventResult result = send(c.event);
        EXPECT_EQ(result.consumed, c.consumed);
        EXPECT_EQ(result.forward_to_view, c.forward);
    }

    // While a capture waits for release, navigation input goes nowhere but mouse input is still drawn.
    runtime.set_open(true);
    // Leaves the capture running for the two events below, which is what separates the key release
    // from the mouse motion.
    runtime.controls().begin(0, 6, false);
    const MenuRuntime::EventResult pad_key = send(key(SDL_SCANCODE_DOWN, false, SDL_EVENT_KEY_UP));
    EXPECT_TRUE(pad_key.consumed);
    EXPECT_FALSE(pad_key.forward_to_view);
    EXPECT_TRUE(send(of_type(SDL_EVENT_MOUSE_MOTION)).forward_to_view);
}

TEST_F(MenuRuntimeTest, ConfirmedQuitPassesToTheHostAndAFailedPushAsksAgain) {
    EXPECT_TRUE(send(of_type(SDL_EVENT_WINDOW_CLOSE_REQUESTED)).consumed);
    ASSERT_TRUE(runtime.confirming_quit());

    // A refused push leaves the question up with its error, and the next quit is asked again.
    SDL_SetEventFilter([](void*, SDL_Event* e) { return e->type != SDL_EVENT_QUIT; }, nullptr);
    {
        // Limited to its own block, so that it catches only the log of the refused attempt.
        LogCapture log;
        // SDL drops an event that the filter turns down and reports the push as failed, which
        // gives confirm_quit its error path without filling the queue.
        EXPECT_FALSE(runtime.confirm_quit());
        EXPECT_TRUE(log.contains("Could not request quit: "));
    }
    // The filter applies to the whole process. It has to go before the second attempt, which needs
    // its quit event to get through.
    SDL_SetEventFilter(nullptr, nullptr);
    EXPECT_TRUE(runtime.confirming_quit());
    EXPECT_EQ(runtime.quit_error(), "Could not quit. Please try again.");
    EXPECT_TRUE(send(of_type(SDL_EVENT_QUIT)).consumed);

    ASSERT_TRUE(runtime.confirm_quit());
    EXPECT_EQ(runtime.mode(), MenuMode::Open);
    EXPECT_EQ(runtime.quit_error(), "");
    SDL_Event pushed{};
    // Takes the confirmed quit off SDL's queue as the host's loop would, and hands it back to the
    // runtime. This time it must come through unconsumed so that the host can act on it, unlike
    // the quit sent after the failed push.
    ASSERT_TRUE(SDL_PollEvent(&pushed));
    ASSERT_EQ(pushed.type, SDL_EVENT_QUIT);
    const MenuRuntime::EventResult result = send(pushed);
    EXPECT_FALSE(result.consumed) << "the confirmed quit is not intercepted again";
}

TEST_F(MenuRuntimeTest, DetachingTheWindowClosesAndForgetsEverything) {
    send(of_type(SDL_EVENT_QUIT));
    runtime.detach_window();
    EXPECT_EQ(runtime.mode(), MenuMode::Closed);
    EXPECT_FALSE(runtime.blocks_input());
    EXPECT_FALSE(runtime.focus_requested());
    // The event still carries the old window's id. After detaching it matches nothing, so no quit
    // question is raised.
    send(of_type(SDL_EVENT_WINDOW_CLOSE_REQUESTED));
    EXPECT_FALSE(runtime.open()) << "no window is ours now";
}

}  // namespace
