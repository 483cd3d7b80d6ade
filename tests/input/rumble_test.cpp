// Rumble: the actuator calls answered from the host gamepad and the motors driven per blank.
#include <gtest/gtest.h>

#include "input/rumble.h"
#include "libpad.h"
#include "ruze/pads.h"
#include "support/sdl_input.h"

namespace {

class RumbleTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl_test_init();
        Ruze_PadsReset();
        PadInit(0);
        // The rumble state outlives a test, so it is cleared here and again in TearDown.
        sov_native_controller_rumble_reset();
    }
    void TearDown() override { sov_native_controller_rumble_reset(); }
};

TEST_F(RumbleTest, GamepadWithoutRumbleIsAPlainPad) {
    VirtualGamepad pad(false);
    Ruze_PadsPoll();
    sov_native_controller_rumble_sample();
    // A change is reported by one call only; the same question asked again gets the settled
    // answer, -1 without rumble and 6 with it.
    EXPECT_EQ(sov_native_controller_rumble_state(0, 0x41), 1);  // changed, once
    EXPECT_EQ(sov_native_controller_rumble_state(0, 0x41), -1);
    EXPECT_EQ(sov_native_controller_rumble_info_mode(0, 4, -1), 0);
}

TEST_F(RumbleTest, AlignedDataDrivesBothMotors) {
    VirtualGamepad pad(true);
    Ruze_PadsPoll();
    sov_native_controller_rumble_sample();
    EXPECT_EQ(sov_native_controller_rumble_state(0, 0x41), 1);
    EXPECT_EQ(sov_native_controller_rumble_state(0, 0x41), 6);
    EXPECT_EQ(sov_native_controller_rumble_info_mode(0, 4, -1), 2);
    EXPECT_EQ(sov_native_controller_rumble_info_mode(0, 4, 1), 7);
    EXPECT_EQ(sov_native_controller_rumble_info_act(0, -1, 0), 2);
    EXPECT_EQ(sov_native_controller_rumble_info_act(0, 1, 3), 1);
    EXPECT_EQ(sov_native_controller_rumble_set_mode(0, 1, 1), 0);  // locked
    EXPECT_EQ(sov_native_controller_rumble_set_mode(0, 1, 0), 1);
    EXPECT_EQ(Ruze_PadsSetKind(0, 0, 0), 0x73);
    EXPECT_EQ(sov_native_controller_rumble_info_mode(0, 1, 0), 7);

    static const std::uint8_t data[2] = {1, 128};
    // Entry i names the actuator that data byte i drives, and 0xFF marks an unused entry: byte 0
    // goes to actuator 0 and byte 1 to actuator 1.
    const std::uint8_t alignment[6] = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    sov_native_controller_rumble_register(0, data, 2);
    EXPECT_EQ(sov_native_controller_rumble_align(0, alignment), 1);
    // Drops earlier motor commands so that back() belongs to the sample that follows.
    pad.rumbles.clear();
    sov_native_controller_rumble_sample();
    ASSERT_FALSE(pad.rumbles.empty());
    // The large motor scales its byte to 16 bits: 128 × 257 = 32896. The small one is on or off,
    // so a 1 gives the full 65535.
    EXPECT_EQ(pad.rumbles.back().low, 32896);
    EXPECT_EQ(pad.rumbles.back().high, 65535);
}

TEST_F(RumbleTest, BadAlignmentsAndLengthsAreRefused) {
    VirtualGamepad pad(true);
    Ruze_PadsPoll();
    sov_native_controller_rumble_sample();
    // One table names actuator 1 twice, the other names actuator 2, though only 0 and 1 exist.
    const std::uint8_t twice[6] = {1, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::uint8_t two[6] = {2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(sov_native_controller_rumble_align(0, twice), 0);
    EXPECT_EQ(sov_native_controller_rumble_align(0, two), 0);
    static const std::uint8_t data[7] = {1, 255, 0, 0, 0, 0, 0};
    sov_native_controller_rumble_register(0, data, 7);  // too long: nothing stored
    const std::uint8_t good[6] = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF};
    // The alignment is valid and accepted, so the silent motors below show that the seven bytes
    // were not kept.
    EXPECT_EQ(sov_native_controller_rumble_align(0, good), 1);
    pad.rumbles.clear();
    sov_native_controller_rumble_sample();
    EXPECT_TRUE(pad.rumbles.empty());
}

}  // namespace
