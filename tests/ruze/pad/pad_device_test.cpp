// The pad device layer on SDL's real keyboard and gamepad paths.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "libpad.h"
#include "ruze/pads.h"
#include "support/sdl_input.h"

namespace {

using Frame = std::array<std::uint8_t, ruze_pad_frame_bytes>;

// Ruze_PadsNewBlank runs before each read. Some tests call this only for that step, so that the
// layer takes notice of gamepads that came or went.
Frame frame_of(int port) {
    Frame f{};
    Ruze_PadsNewBlank();
    Ruze_PadsGet(port, f.data(), static_cast<int>(f.size()));
    return f;
}

// The provider holds plain function pointers, so its lambda cannot capture anything and reads this
// global instead.
bool g_blocked = false;
const RuzePadInputProvider kBlockingProvider = {nullptr, nullptr, [] { return g_blocked; }, nullptr};

class PadDeviceTest : public ::testing::Test {
protected:
    // Input and pad state are global, so the same clean-up runs before and after each test. A key
    // left down or a provider left installed would reach the next one.
    void SetUp() override {
        sdl_test_init();
        Ruze_PadsReset();
        Ruze_PadsSetInputProvider(nullptr);
        sdl_test_add_keyboard();
        sdl_test_release_keys();
        PadInit(0);
    }
    void TearDown() override {
        sdl_test_release_keys();
        Ruze_PadsReset();
        Ruze_PadsSetInputProvider(nullptr);
    }
};

TEST_F(PadDeviceTest, KeyboardDrivesBothPortsWithTheirDefaultKeys) {
    Frame f = frame_of(0);
    EXPECT_EQ(f[0], 0x00);
    // Byte 1 names the kind of pad, and bytes 2 and 3 hold the buttons, where a pressed button is
    // a 0 bit. With nothing pressed both are 0xFF.
    EXPECT_EQ(f[1], 0x41);
    EXPECT_EQ(f[2], 0xFF);
    EXPECT_EQ(f[3], 0xFF);
    sdl_test_key(SDL_SCANCODE_RETURN, true);
    f = frame_of(0);
    EXPECT_EQ(f[2], 0xF7);  // Start, active low
    EXPECT_EQ(f[3], 0xFF);
    // Return belongs to port 0 only, so port 1 must not see it.
    EXPECT_EQ(frame_of(1)[2], 0xFF);  // player 2's Start is keypad Enter
    sdl_test_key(SDL_SCANCODE_KP_ENTER, true);
    sdl_test_key(SDL_SCANCODE_KP_3, true);  // player 2's Cross
    f = frame_of(1);
    EXPECT_EQ(f[2], 0xF7);
    EXPECT_EQ(f[3], 0xBF);
    // The digital pad's frame ends after the buttons, and the rest of the buffer stays zero.
    for (int i = 4; i < ruze_pad_frame_bytes; ++i) EXPECT_EQ(f[i], 0) << i;
}

TEST_F(PadDeviceTest, NoDeviceGivesAnEmptyPort) {
    sdl_test_remove_keyboard();
    Frame f = frame_of(0);
    // Byte 0 is 0xFF as well, which tells an empty port from a connected one, where it is 0x00.
    for (std::uint8_t b : f) EXPECT_EQ(b, 0xFF);
    // With the keyboard back, only the kind can be what empties port 1.
    sdl_test_add_keyboard();
    // A disconnected channel kind also reports nothing.
    Ruze_PadsSetKind(1, 0, RUZE_CTRL_DISCONNECTED);
    for (std::uint8_t b : frame_of(1)) EXPECT_EQ(b, 0xFF);
}

TEST_F(PadDeviceTest, MenuBlockingKeepsTheKindButNoInput) {
    VirtualGamepad pad;
    Ruze_PadsSetKind(0, 0, RUZE_CTRL_ANALOG_PAD);
    pad.button(SDL_GAMEPAD_BUTTON_SOUTH, true);
    pad.axis(SDL_GAMEPAD_AXIS_LEFTX, 32767);
    sdl_test_key(SDL_SCANCODE_RETURN, true);
    // Shows that the press does arrive while nothing blocks, so the idle frame below is the work
    // of the provider.
    EXPECT_NE(frame_of(0)[3], 0xFF);
    g_blocked = true;
    Ruze_PadsSetInputProvider(&kBlockingProvider);
    const Frame f = frame_of(0);
    g_blocked = false;
    // 0x73 is the analog pad, still reported as connected, with its four stick bytes at the centre
    // value 0x80.
    EXPECT_EQ(f[1], 0x73);
    EXPECT_EQ(f[2], 0xFF);
    EXPECT_EQ(f[3], 0xFF);
    for (int i = 4; i < 8; ++i) EXPECT_EQ(f[i], 0x80);
}

TEST_F(PadDeviceTest, TriggerCountsAboveEightThousand) {
    VirtualGamepad pad;
    // The threshold itself is not a press; 8001 is the first value that counts.
    pad.axis(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 8000);
    EXPECT_EQ(frame_of(0)[3], 0xFF);
    pad.axis(SDL_GAMEPAD_AXIS_LEFT_TRIGGER, 8001);
    EXPECT_EQ(frame_of(0)[3], 0xFE);  // L2
    pad.axis(SDL_GAMEPAD_AXIS_RIGHT_TRIGGER, 32767);
    EXPECT_EQ(frame_of(0)[3], 0xFC);  // and R2
}

TEST_F(PadDeviceTest, StickBytesAndAnalogStickKindHidesStickPresses) {
    VirtualGamepad pad;
    struct Case {
        Sint16 axis;
        std::uint8_t byte;
    };
    Ruze_PadsSetKind(0, 0, RUZE_CTRL_ANALOG_PAD);
    // The bytes fit (axis + 32768) / 256: 256 gives 33024 / 256 = 129, which is 0x81.
    for (const Case c : {Case{-32768, 0x00}, Case{0, 0x80}, Case{32767, 0xFF}, Case{256, 0x81}}) {
        pad.axis(SDL_GAMEPAD_AXIS_LEFTY, c.axis);
        EXPECT_EQ(frame_of(0)[7], c.byte) << c.axis;
    }
    pad.button(SDL_GAMEPAD_BUTTON_LEFT_STICK, true);
    pad.button(SDL_GAMEPAD_BUTTON_RIGHT_STICK, true);
    EXPECT_EQ(frame_of(0)[2], 0xF9);  // L3 and R3 on the analog pad
    // Both sticks are still held down, so the presses vanish through the change of kind alone.
    Ruze_PadsSetKind(0, 0, RUZE_CTRL_ANALOG_STICK);
    EXPECT_EQ(frame_of(0)[2], 0xFF);
    Ruze_PadsSetKind(0, 0, RUZE_CTRL_DIGITAL_PAD);
    const Frame digital = frame_of(0);
    EXPECT_EQ(digital[2], 0xF9);
    EXPECT_EQ(digital[7], 0);  // no sticks on a digital pad
}

TEST_F(PadDeviceTest, UnpluggingPlayerOneMovesPlayerTwoUpAndStopsRumble) {
    // Held by pointer so that the test can unplug it in the middle by destroying it.
    auto first = std::make_unique<VirtualGamepad>(true, "First");
    VirtualGamepad second(true, "Second");
    frame_of(0);  // lets the layer see both
    ASSERT_EQ(sov_native_ruze_pad_device_id(0), first->id());
    ASSERT_EQ(sov_native_ruze_pad_device_id(1), second.id());
    // Port 1 is the second gamepad at this point, so the rumble starts there.
    sov_native_ruze_pad_rumble(1, 1000, 2000, 100);
    ASSERT_FALSE(second.rumbles.empty());
    first.reset();
    // The removal shows up only after another blank.
    frame_of(0);
    EXPECT_EQ(sov_native_ruze_pad_device_id(0), second.id());
    // 0 means that the port has no gamepad.
    EXPECT_EQ(sov_native_ruze_pad_device_id(1), 0u);
    // The last request the gamepad received must be zero on both motors, or it would go on
    // rumbling after changing ports.
    EXPECT_EQ(second.rumbles.back().low, 0);
    EXPECT_EQ(second.rumbles.back().high, 0);
}

TEST_F(PadDeviceTest, SeventeenthGamepadIsRefused) {
    std::vector<std::unique_ptr<VirtualGamepad>> pads;
    // The capture starts before the gamepads appear, so it can catch a message logged at any point
    // from there on.
    LogCapture log;
    for (int i = 0; i < 17; ++i) pads.push_back(std::make_unique<VirtualGamepad>(false));
    frame_of(0);
    EXPECT_TRUE(log.contains("too many gamepads connected"));
    EXPECT_EQ(sov_native_ruze_pad_has_rumble(0), 0);
}

TEST_F(PadDeviceTest, DefaultKeysAndOutOfRangeLookups) {
    EXPECT_EQ(sov_native_controls_default_key(0, 6), SDL_SCANCODE_X);
    EXPECT_EQ(sov_native_controls_default_key(1, 15), SDL_SCANCODE_KP_4);
    // Ports are 0 and 1 and controls 0 to 15, so 2 and 16 are the first values out of range, and
    // both give 0.
    EXPECT_EQ(sov_native_controls_default_key(2, 0), 0);
    EXPECT_EQ(sov_native_controls_default_key(0, 16), 0);
}

}  // namespace
