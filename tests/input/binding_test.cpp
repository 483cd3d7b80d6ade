// Control bindings: defaults, validity, clean-up after loading and the interactive capture.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <memory>

#include "input/binding_capture.h"
#include "libpad.h"
#include "ruze/pads.h"
#include "support/sdl_input.h"

using namespace sov::settings;

namespace {

// Builds the event without pushing it to SDL: the tests hand it straight to the capture, and SDL's
// own key state stays untouched.
SDL_Event key_down(SDL_Scancode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_EVENT_KEY_DOWN;
    e.key.scancode = key;
    e.key.repeat = repeat;
    e.key.down = true;
    return e;
}

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl_test_init();
        sdl_test_add_keyboard();
        sdl_test_release_keys();
        Ruze_PadsReset();
        PadInit(0);
    }
    // Starts a capture and lets it listen (nothing is held).
    void listen(HostControls& c, int port, int button, bool pad) {
        c.begin(port, button, pad);
        // begin() alone leaves the capture waiting; it listens only after an update() that finds
        // nothing held.
        c.update();
        // A failed ASSERT leaves this helper only, not the calling test.
        ASSERT_TRUE(c.capture().listening());
    }
    // HostControls works on this object itself, so a test can read the results here and can also
    // change entries after the controls were made.
    ControlBindings b = default_bindings();
};

TEST_F(BindingTest, DefaultsFollowTheKeyTablesAndTheGamepadLayout) {
    EXPECT_EQ(b.keys[0][6], SDL_SCANCODE_X);
    EXPECT_EQ(b.keys[1][0], SDL_SCANCODE_END);
    // Indexed by button slot. 26 and 27 are the left and right trigger, codes of the port's own
    // beyond the SDL button numbers; the other entries are SDL gamepad buttons, such as 0 (south)
    // for Cross in slot 6.
    const int pads[16] = {26, 27, 9, 10, 3, 1, 0, 2, 4, 7, 8, 6, 11, 14, 12, 13};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(b.pads[0][i], pads[i]);
        EXPECT_EQ(b.pads[1][i], pads[i]);
    }
}

TEST_F(BindingTest, WhichKeysAndPadCodesCanBeBound) {
    // Scancodes 41 (Escape), 58, 59 and 61 to 64 (F1, F2, F4 to F7) are reserved, and 512 is one
    // past SDL's last scancode. F3 (60) and F8 (65) stay free, and 0 is valid because it means
    // unbound.
    for (int key : {41, 58, 59, 61, 62, 63, 64, 512, -1}) EXPECT_FALSE(valid_key(key)) << key;
    for (int key : {0, 60, 65, 4, 40}) EXPECT_TRUE(valid_key(key)) << key;
    // Here -1 means unbound, since 0 is a real button. Code 5, the guide button, is refused in the
    // middle of the range.
    for (int pad : {-2, 5, 28}) EXPECT_FALSE(valid_pad(pad)) << pad;
    for (int pad : {-1, 0, 4, 6, 26, 27}) EXPECT_TRUE(valid_pad(pad)) << pad;
}

TEST_F(BindingTest, RebindingWithinAPlayerSwaps) {
    HostControls c(b);
    listen(c, 0, 6, false);                    // player 1's Cross
    c.handle_capture_event(key_down(SDL_SCANCODE_Z));  // Square's key
    EXPECT_EQ(b.keys[0][6], SDL_SCANCODE_Z);
    EXPECT_EQ(b.keys[0][7], SDL_SCANCODE_X);   // Square takes Cross's old key
    EXPECT_EQ(c.message(), "Binding updated. Existing bindings within a player swap when needed.");
    EXPECT_FALSE(c.capture().active());
    // Navigation stays blocked although the capture has ended. The input reset is handed out once:
    // the first take returns true and clears it.
    EXPECT_TRUE(c.navigation_blocked());
    EXPECT_TRUE(c.take_input_reset());
    EXPECT_FALSE(c.take_input_reset());
}

TEST_F(BindingTest, AnotherPlayersKeyIsRefused) {
    HostControls c(b);
    listen(c, 0, 6, false);
    c.handle_capture_event(key_down(SDL_SCANCODE_END));  // player 2's L2
    EXPECT_EQ(b.keys[0][6], SDL_SCANCODE_X);
    EXPECT_EQ(c.message(), "That key belongs to the other player. Clear its binding first.");
    // A refusal does not end the capture, which is why the same one can go on to judge Escape and
    // the repeated key.
    EXPECT_TRUE(c.capture().listening());
    c.handle_capture_event(key_down(SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(c.message(), "That key is reserved for port shortcuts or cannot be mapped.");
    // A is a valid key, so it is the repeat flag alone that keeps it from being bound.
    c.handle_capture_event(key_down(SDL_SCANCODE_A, true));  // repeats don't count
    EXPECT_EQ(b.keys[0][6], SDL_SCANCODE_X);
}

TEST_F(BindingTest, F2Unbinds) {
    HostControls c(b);
    listen(c, 0, 6, false);
    // F2 cannot be bound itself; during a capture it clears the slot, to 0 for a key and to -1 for
    // a gamepad button.
    c.handle_capture_event(key_down(SDL_SCANCODE_F2));
    EXPECT_EQ(b.keys[0][6], 0);
    // A gamepad capture starts only with a gamepad connected and seen by a poll.
    VirtualGamepad pad;
    Ruze_PadsPoll();
    listen(c, 0, 6, true);
    c.handle_capture_event(key_down(SDL_SCANCODE_F2));
    EXPECT_EQ(b.pads[0][6], -1);
}

TEST_F(BindingTest, PadCaptureTakesButtonsAndTriggersOfItsGamepadOnly) {
    HostControls c(b);
    // Calls begin() directly because listen() would fail: without a gamepad the capture ends at
    // once and leaves just the message.
    c.begin(0, 6, true);
    EXPECT_FALSE(c.capture().active());
    EXPECT_EQ(c.message(), "Connect a controller for this player before remapping its buttons.");

    VirtualGamepad pad;
    Ruze_PadsPoll();
    listen(c, 0, 0, true);
    SDL_Event axis{};
    // Triggers report axis motion instead of button presses, so the capture has to turn a far
    // enough pull into a trigger code.
    axis.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    axis.gaxis.which = pad.id();
    axis.gaxis.axis = SDL_GAMEPAD_AXIS_RIGHT_TRIGGER;
    axis.gaxis.value = 9000;
    c.handle_capture_event(axis);
    EXPECT_EQ(b.pads[0][0], right_trigger);
    EXPECT_EQ(b.pads[0][1], left_trigger);  // R2 took L2's old code

    listen(c, 0, 4, true);
    SDL_Event press{};
    press.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    press.gbutton.which = pad.id() + 1000;  // another gamepad
    press.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    c.handle_capture_event(press);
    EXPECT_TRUE(c.capture().listening());
    press.gbutton.which = pad.id();
    press.gbutton.button = SDL_GAMEPAD_BUTTON_GUIDE;  // not bindable
    c.handle_capture_event(press);
    EXPECT_TRUE(c.capture().listening());
    press.gbutton.button = SDL_GAMEPAD_BUTTON_SOUTH;
    c.handle_capture_event(press);
    EXPECT_EQ(b.pads[0][4], SDL_GAMEPAD_BUTTON_SOUTH);
}

TEST_F(BindingTest, CaptureWaitsUntilEverythingIsReleased) {
    HostControls c(b);
    // The key is down before the capture begins, like a Return that has just selected the row.
    // Without the waiting step it would be bound at once.
    sdl_test_key(SDL_SCANCODE_RETURN, true);
    c.begin(0, 6, false);
    c.update();
    EXPECT_TRUE(c.capture().waiting());
    c.handle_capture_event(key_down(SDL_SCANCODE_RETURN));  // ignored while waiting
    EXPECT_EQ(b.keys[0][6], SDL_SCANCODE_X);
    sdl_test_key(SDL_SCANCODE_RETURN, false);
    c.update();
    EXPECT_TRUE(c.capture().listening());
}

TEST_F(BindingTest, UnpluggingTheCapturedGamepadEndsTheCapture) {
    HostControls c(b);
    // Held by pointer so that the gamepad can be unplugged in the middle of the test.
    auto pad = std::make_unique<VirtualGamepad>();
    Ruze_PadsPoll();
    listen(c, 0, 6, true);
    pad.reset();
    // The poll drops the gamepad from its port first; the update then finds the assignment changed
    // and ends the capture.
    Ruze_PadsPoll();
    c.update();
    EXPECT_FALSE(c.capture().active());
    EXPECT_EQ(c.message(), "Controller assignment changed. Select the binding again.");
}

TEST_F(BindingTest, NormalizeKeepsTheFilesBindingsFirst) {
    // These flags mark the slots that came from the file; unmarked slots hold defaults and give
    // way to marked ones.
    BindingPresence keys{}, pads{};
    b.keys[0][11] = SDL_SCANCODE_RETURN;
    b.keys[1][11] = SDL_SCANCODE_RETURN;
    keys[0][11] = keys[1][11] = true;
    // Within player 1 the file binds Cross to the east button too; player 2 shares south freely.
    b.pads[0][5] = SDL_GAMEPAD_BUTTON_SOUTH;
    pads[0][5] = true;
    // Keys must be unique across both players, so when the file gives Return to both, player 1
    // keeps it. Gamepad codes must be unique only within one player.
    normalize_bindings(b, keys, pads);
    EXPECT_EQ(b.keys[0][11], SDL_SCANCODE_RETURN);
    EXPECT_EQ(b.keys[1][11], 0);
    EXPECT_EQ(b.pads[0][5], SDL_GAMEPAD_BUTTON_SOUTH);
    EXPECT_EQ(b.pads[0][6], -1);  // the default south for Cross is now a duplicate
    EXPECT_EQ(b.pads[1][6], SDL_GAMEPAD_BUTTON_SOUTH);
}

TEST_F(BindingTest, RestoreTakesBackSharedKeys) {
    HostControls c(b);
    b.keys[0][12] = SDL_SCANCODE_KP_8;  // player 1 uses player 2's default Up
    b.keys[1][12] = 0;
    c.restore(1);
    EXPECT_EQ(b.keys[0][12], 0);
    EXPECT_EQ(b.keys[1][12], SDL_SCANCODE_KP_8);
    EXPECT_EQ(c.message(), "Player defaults restored. Shared keys were cleared from the other player.");
    // By now nothing is shared any more, so the shorter message appears.
    c.restore(1);
    EXPECT_EQ(c.message(), "Player defaults restored.");
}

TEST_F(BindingTest, ReadingAGamepadThroughTheBindings) {
    VirtualGamepad pad;
    Ruze_PadsPoll();
    SDL_Gamepad* g = Ruze_PadsGamepad(0);
    ASSERT_NE(g, nullptr);
    pad.button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    pad.axis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 8001);
    // The result has one bit per button slot: south is bound to slot 6 and the right trigger to
    // slot 1, which gives 0x42. A pull of 8001 already counts as pressed.
    EXPECT_EQ(read_gamepad(b, 0, g), (1u << 6) | (1u << 1));
    b.pads[0][6] = -1;
    EXPECT_EQ(read_gamepad(b, 0, g), 1u << 1);
    EXPECT_EQ(read_gamepad(b, 0, nullptr), 0u);
    // Takes no bindings: the button and the trigger are still held on the device itself.
    EXPECT_TRUE(physical_inputs_held());
}

}  // namespace
