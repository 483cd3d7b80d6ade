// The ports as the SDK sees them: frames, buffers, kinds and PadRead.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libpad.h"
#include "ruze/pads.h"
#include "ruze/vblank.h"
#include "support/sdl_input.h"

namespace {

// Feeds hand-built pad frames to the two ports and checks what PadRead, Ruze_PadsGet and the
// registered buffers make of them. A frame starts with a status byte, 0 here, then the kind and
// two button bytes in which a cleared bit means held. Tests set their frames after the blank has
// begun, since a new blank lets the next read poll the devices and replace them.
std::vector<std::uint8_t> frame(std::uint8_t kind, std::uint8_t b2, std::uint8_t b3) {
    std::vector<std::uint8_t> f(ruze_pad_frame_bytes, 0);
    f[1] = kind;
    f[2] = b2;
    f[3] = b3;
    return f;
}

class PadPortsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl_test_init();
        Ruze_PadsReset();
        Ruze_PadsRegisterBuffers(nullptr, 0, nullptr, 0);
    }
};

TEST_F(PadPortsTest, PadReadCancelsOppositeDirectionsOnTheFirstPadOnly) {
    Ruze_PadsNewBlank();
    // Left (bit 7 of byte 2) and Right (bit 5) held on both pads, plus Up on pad 0.
    Ruze_PadsSet(0, frame(0x41, static_cast<std::uint8_t>(~0xB0), 0xFF).data(), ruze_pad_frame_bytes);
    // ~0xA0 clears bits 7 and 5, so both are held; PadRead inverts byte 2 into the high byte of
    // the port's half, hence 0xA000.
    Ruze_PadsSet(1, frame(0x73, static_cast<std::uint8_t>(~0xA0), 0xFF).data(), ruze_pad_frame_bytes);
    const std::uint32_t bits = PadRead(0);
    EXPECT_EQ(bits & 0xFFFF, 0x1000u);             // only Up survives
    EXPECT_EQ(bits >> 16, 0xA000u);                // both directions on pad 1
}

TEST_F(PadPortsTest, PadReadIgnoresPortsThatAreNotPads) {
    Ruze_PadsNewBlank();
    Ruze_PadsSet(0, frame(0x12, 0x00, 0x00).data(), ruze_pad_frame_bytes);  // a mouse
    auto bad = frame(0x41, 0x00, 0x00);
    // A status byte of 0xFF rules the port out although its kind is 0x41 and all its buttons are
    // held.
    bad[0] = 0xFF;
    Ruze_PadsSet(1, bad.data(), ruze_pad_frame_bytes);
    EXPECT_EQ(PadRead(0), 0u);
}

TEST_F(PadPortsTest, SetBeforeTheFirstReadSuppressesThePoll) {
    sdl_test_add_keyboard();
    PadInit(0);
    Ruze_PadsNewBlank();
    const auto mine = frame(0x41, 0x12, 0x34);
    Ruze_PadsSet(0, mine.data(), ruze_pad_frame_bytes);
    std::uint8_t got[ruze_pad_frame_bytes];
    Ruze_PadsGet(0, got, sizeof got);
    EXPECT_EQ(std::memcmp(got, mine.data(), sizeof got), 0);
    // The next blank polls the devices again.
    Ruze_PadsNewBlank();
    Ruze_PadsGet(0, got, sizeof got);
    // No key is down, so the polled frame has nothing held and replaces the 0x12 set earlier.
    EXPECT_EQ(got[2], 0xFF);
}

TEST_F(PadPortsTest, RegisteredBuffersReceiveAtMostAFrame) {
    std::vector<std::uint8_t> long_buffer(40, 0xAA), short_buffer(8, 0xAA);
    InitPAD(long_buffer.data(), 40, short_buffer.data(), 8);
    Ruze_DeliverVBlank();
    std::uint8_t port0[ruze_pad_frame_bytes], port1[ruze_pad_frame_bytes];
    Ruze_PadsGet(0, port0, sizeof port0);  // the same blank: no new poll
    Ruze_PadsGet(1, port1, sizeof port1);
    EXPECT_EQ(std::memcmp(long_buffer.data(), port0, 34), 0);
    for (int i = 34; i < 40; ++i) EXPECT_EQ(long_buffer[i], 0x00);  // zeroed by InitPAD, never written
    EXPECT_EQ(std::memcmp(short_buffer.data(), port1, 8), 0);
    // The vectors die with this test; a later blank would write through dangling pointers if they
    // stayed registered.
    Ruze_PadsRegisterBuffers(nullptr, 0, nullptr, 0);
}

TEST_F(PadPortsTest, KindsAreOnlyQueriedWithZero) {
    EXPECT_EQ(Ruze_PadsSetKind(0, 0, 0), 0x41);
    EXPECT_EQ(Ruze_PadsSetKind(0, 1, 0), 0xFF);
    // A non-zero kind is stored and the previous one returned, so the query after it gives 0x73.
    EXPECT_EQ(Ruze_PadsSetKind(0, 0, 0x73), 0x41);
    EXPECT_EQ(Ruze_PadsSetKind(0, 0, 0), 0x73);
    // Port 2 and a second argument of 4 are out of range and give 0, unlike the 0xFF above.
    EXPECT_EQ(Ruze_PadsSetKind(2, 0, 0x41), 0);
    EXPECT_EQ(Ruze_PadsSetKind(0, 4, 0x41), 0);
}

TEST_F(PadPortsTest, EmptyBuffersAreLogged) {
    LogCapture log;
    std::uint8_t a[34];
    InitPAD(a, 34, nullptr, 0);
    EXPECT_TRUE(log.contains("bufB is NULL"));
    EXPECT_FALSE(log.contains("bufA is NULL"));
}

}  // namespace
