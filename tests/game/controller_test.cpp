// The game's pad layer over the real pad device layer: start-up, samples, repeat, sticks and the
// samples of the vertical blanks between two game frames.
#include <gtest/gtest.h>

#include <memory>

#include "core/frame_wait.h"
#include "input/rumble.h"
#include "libpad.h"
#include "main/controller/controller.h"
#include "main/controller/pad_library.h"
#include "ruze/pads.h"
#include "ruze/vblank.h"
#include "support/fake_video_time.h"
#include "support/sdl_input.h"

namespace {

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Exactly one vertical blank per game frame, however busy the machine is.
        fake_video_time::install();
        sdl_test_init();
        sdl_test_release_keys();
        Ruze_PadsReset();
        sov_native_pad_library_reset();
        sov_native_controller_rumble_reset();
        Ruze_SetVSyncCb(nullptr);
    }
    // The game's pad layer is shut down while the virtual gamepad and the fake clock still exist;
    // both go afterwards.
    void TearDown() override {
        shutdown_controllers();
        sdl_test_release_keys();
        pad.reset();
        fake_video_time::remove();
    }
    // Tests attach or remove their devices before calling this, so start-up already finds them.
    void start() {
        initialize_controllers(0);
        initialize_controller_vsync();
    }
    // One game frame: the vertical blank, then the game's update.
    const ControllerSample& frame() {
        // The blank takes the pad sample and the update publishes it, so the order matters. The
        // result refers to the layer's own sample; copy a value that must outlive the next frame.
        sov_time_wait(0);
        update_controllers();
        return *sov_input_sample(0);
    }
    std::unique_ptr<VirtualGamepad> pad;
};

TEST_F(ControllerTest, KeyboardAloneIsADigitalPad) {
    sdl_test_add_keyboard();
    start();
    sdl_test_key(SDL_SCANCODE_X, true);  // Cross
    const ControllerSample& s = frame();
    EXPECT_EQ(s.device_type, CONTROLLER_DEVICE_DIGITAL);
    EXPECT_EQ(s.held_buttons, CONTROLLER_CROSS);
    EXPECT_EQ(s.pressed_buttons, CONTROLLER_CROSS);
    EXPECT_EQ(s.left_stick_x, 0);
    EXPECT_EQ(frame().pressed_buttons, 0);  // held across two samples: pressed only once
    EXPECT_EQ(sov_input_sample(0)->held_buttons, CONTROLLER_CROSS);
}

TEST_F(ControllerTest, NeitherGamepadNorKeyboardIsDisconnected) {
    sdl_test_remove_keyboard();
    start();
    EXPECT_EQ(frame().device_type, CONTROLLER_DEVICE_DISCONNECTED);
    EXPECT_EQ(sov_input_sample(1)->device_type, CONTROLLER_DEVICE_DISCONNECTED);
    // Puts the keyboard back for tests that run later in the same process.
    sdl_test_add_keyboard();
}

TEST_F(ControllerTest, DirectionRepeatsAtPressThenAfterTwentyTwoThenEverySix) {
    sdl_test_add_keyboard();
    start();
    // One frame without the key first, so index 0 below is the frame of the press.
    frame();
    sdl_test_key(SDL_SCANCODE_DOWN, true);
    std::vector<int> repeats;
    for (int i = 0; i < 40; ++i)
        if (frame().repeat_buttons & CONTROLLER_DOWN) repeats.push_back(i);
    // The first repeat comes 22 frames after the press, then 28 and 34 follow at steps of 6. The
    // next would be 40, just past the loop's last index, 39.
    EXPECT_EQ(repeats, (std::vector<int>{0, 22, 28, 34}));
}

TEST_F(ControllerTest, APressBetweenTwoFramesIsStillPublished) {
    sdl_test_add_keyboard();
    start();
    // Uses up the samples taken so far, so the count of 2 at the end covers just the two blanks
    // below.
    frame();
    sdl_test_key(SDL_SCANCODE_X, true);
    sov_time_wait(0);
    sdl_test_key(SDL_SCANCODE_X, false);
    sov_time_wait(0);
    // One update covers both blanks. The later sample has Cross released, yet the published one
    // still reports it as held and pressed, because the samples are combined.
    update_controllers();
    const ControllerSample& s = *sov_input_sample(0);
    EXPECT_TRUE(s.held_buttons & CONTROLLER_CROSS);
    EXPECT_TRUE(s.pressed_buttons & CONTROLLER_CROSS);
    EXPECT_EQ(sov_controller_state()->published_sample_count, 2);
}

TEST_F(ControllerTest, RumblePadStartsInAnalogModeWithFixedCentres) {
    sdl_test_remove_keyboard();
    pad = std::make_unique<VirtualGamepad>(true);
    start();
    EXPECT_EQ(Ruze_PadsSetKind(0, 0, RUZE_CTRL_QUERY_KIND), RUZE_CTRL_ANALOG_PAD);
    EXPECT_EQ(frame().device_type, CONTROLLER_DEVICE_ANALOG);
    const ControllerPortState& port = sov_input_ports()[0];
    EXPECT_EQ(port.left_stick_center_x, 0x80);
    EXPECT_EQ(port.right_stick_center_y, 0x80);
    // Stick deflections: 56 counts read 0, 57 read 3, the ends read 7 and -8.
    struct Case {
        int deflection;
        int value;
    };
    // Beyond the dead zone the values fit the deflection divided by 16 and rounded down: 57 gives
    // 3, 127 gives 7 and -128 gives -8. 56 would also give 3, but lies within the dead zone.
    for (const Case c : {Case{56, 0}, Case{-56, 0}, Case{57, 3}, Case{127, 7}, Case{-128, -8}}) {
        const auto raw = static_cast<std::uint8_t>(0x80 + c.deflection);
        // Turns the pad's unsigned byte, centred on 0x80, into SDL's signed 16-bit axis. A
        // deflection of 57 is raw 0xB9, which becomes 0x3900; -128 is raw 0, which becomes -32768.
        pad->axis(SDL_GAMEPAD_AXIS_LEFTX, static_cast<Sint16>((raw ^ 0x80) << 8));
        EXPECT_EQ(frame().left_stick_x, c.value) << c.deflection;
    }
    sdl_test_add_keyboard();
}

TEST_F(ControllerTest, PadWithoutRumbleStaysDigitalAndPluggingShowsConfiguring) {
    sdl_test_remove_keyboard();
    pad = std::make_unique<VirtualGamepad>(false);
    start();
    EXPECT_EQ(frame().device_type, CONTROLLER_DEVICE_DIGITAL);
    pad.reset();
    // The swap happens with no frame in between, so the game sees no disconnected sample, only one
    // configuring frame before the new pad reads as digital.
    auto second = std::make_unique<VirtualGamepad>(false);
    std::vector<int> types;
    for (int i = 0; i < 3; ++i) types.push_back(frame().device_type);
    EXPECT_EQ(types, (std::vector<int>{CONTROLLER_DEVICE_CONFIGURING, CONTROLLER_DEVICE_DIGITAL,
                                       CONTROLLER_DEVICE_DIGITAL}));
    // Unplugged by hand because this pad is a local, not the fixture's member that TearDown
    // releases.
    second.reset();
    sdl_test_add_keyboard();
}

}  // namespace
