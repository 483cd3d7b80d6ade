// The reverb on its own: write enable, work-area wrap and the stepping of its current address.
#include <gtest/gtest.h>

#include <vector>

#include "ruze/spu_dsp.h"

namespace {

// Calls reverb_tick directly on its own sound RAM, registers and state, without voices or a mixer.
// A test sets registers, picks the work area and runs frames, then looks at the last output pair
// or at the RAM. The frame counter carries on between runs, and its parity decides the channel:
// even frames do the left, odd ones the right and then move the current address.
struct ReverbRig {
    std::vector<std::uint8_t> ram = std::vector<std::uint8_t>(RUZE_SPU_RAM_SIZE, 0);
    SPU_RXX regs{};
    NativeReverb state{};
    std::uint32_t frame = 0;

    void reg(std::uint32_t offset, std::uint16_t value) { regs.reverb[(offset - SPU_REG_REVERB_FIRST) / 2] = value; }
    // Sets the register and the current address together, since writing the rig's register field
    // does not move the address: 0xE000 gives 0x70000.
    void base(std::uint16_t units) {
        regs.rev_work_addr = units;
        state.cur = units * 8u;
    }
    // Feeds the same input to both channels and keeps only the final frame's output, so tests that
    // listen for sound run one frame at a time.
    void run(int frames, std::int16_t in) {
        for (int i = 0; i < frames; ++i) {
            std::int32_t out[2];
            reverb_tick(state, ram.data(), regs, frame++, in, in, out);
            last[0] = out[0];
            last[1] = out[1];
        }
    }
    std::int16_t at(std::uint32_t a) const { return static_cast<std::int16_t>(ram[a] | (ram[a + 1] << 8)); }
    std::int32_t last[2] = {0, 0};
};

// A small room whose left and right positions differ. Addresses count 8-byte units, so mLSAME at
// 0x40 lies 0x200 bytes past the current address. Registers not set here stay zero.
void simple_room(ReverbRig& r) {
    r.reg(452, 0x4000);  // vIIR
    r.reg(462, 0x2000);  // vWALL
    r.reg(454, 0x4000);  // vCOMB1
    r.reg(464, 0x3000);  // vAPF1
    r.reg(466, 0x2000);  // vAPF2
    r.reg(508, 0x4000);  // vLIN
    r.reg(510, 0x4000);  // vRIN
    r.reg(468, 0x40);    // mLSAME
    r.reg(470, 0x48);    // mRSAME
    r.reg(480, 0x20);    // dLSAME
    r.reg(482, 0x28);    // dRSAME
    r.reg(472, 0x41);    // mLCOMB1
    r.reg(474, 0x49);    // mRCOMB1
    r.reg(500, 0x60);    // mLAPF1
    r.reg(502, 0x70);    // mRAPF1
    r.reg(504, 0x80);    // mLAPF2
    r.reg(506, 0x90);    // mRAPF2
    r.reg(448, 0x08);    // dAPF1
    r.reg(450, 0x04);    // dAPF2
}

TEST(SpuReverb, WithoutWriteEnableTheWorkAreaOnlyIsRead) {
    ReverbRig r;
    simple_room(r);
    r.base(0xE000);
    // Puts non-zero data in the work area, so that reading it can be heard although nothing is
    // written.
    for (std::uint32_t a = 0x70000; a < 0x80000; a += 2) r.ram[a] = static_cast<std::uint8_t>(a >> 4);
    const std::vector<std::uint8_t> before = r.ram;
    r.run(200, 12000);
    EXPECT_EQ(r.ram, before) << "bit 7 of spucnt is clear";
    bool heard = false;
    for (int i = 0; i < 50; ++i) {
        // With zero input, whatever is heard must come from the work area.
        r.run(1, 0);
        heard = heard || r.last[0] || r.last[1];
    }
    EXPECT_TRUE(heard) << "the output still reads the work area";

    ReverbRig cleared;
    simple_room(cleared);
    cleared.base(0xE000);
    bool silent = true;
    for (int i = 0; i < 300; ++i) {
        cleared.run(1, 12000);
        silent = silent && cleared.last[0] == 0 && cleared.last[1] == 0;
    }
    EXPECT_TRUE(silent) << "a cleared work area without writes stays silent";
}

TEST(SpuReverb, WritesFeedTheDelayLinesAndComeBack) {
    ReverbRig r;
    simple_room(r);
    r.regs.spucnt = 0x80;
    r.base(0xE000);
    r.run(100, 12000);
    // The last right-channel frame has already moved the address on by 2, so the last write is
    // found relative to the previous one.
    EXPECT_NE(r.at(r.state.cur - 2 + 8 * 0x40), 0) << "same-side reflection written";
    bool heard = false;
    for (int i = 0; i < 100; ++i) {
        r.run(1, 12000);
        heard = heard || r.last[0] || r.last[1];
    }
    EXPECT_TRUE(heard);
}

TEST(SpuReverb, AddressesPastTheEndContinueAtTheWorkAreaStart) {
    ReverbRig r;
    simple_room(r);
    r.regs.spucnt = 0x80;
    r.base(0xFC00);  // work area from 0x7E000
    // mLSAME reaches 0x10 bytes past the end of sound RAM.
    r.reg(468, static_cast<std::uint16_t>((0x80000 - 0x7E000 + 0x10) / 8));
    r.run(2 * 40, 12000);  // 40 left-channel frames; cur has moved by 2 * 39 bytes since the first
    // Here 0x7E000 + 78 = 0x7E04E; adding the 0x2010-byte offset gives 0x8005E, past the end.
    const std::uint32_t last_cur = r.state.cur - 2;
    // The overrun of 0x5E counts from the work area start, giving 0x7E05E. Plain wrapping of sound
    // RAM would have hit address 0x5E, which must stay empty.
    const std::uint32_t wrapped = 0x7E000 + (last_cur + 0x2010 - 0x80000);
    EXPECT_NE(r.at(wrapped), 0);
    EXPECT_EQ(r.at(last_cur + 0x2010 - 0x80000), 0) << "never below the work area";
}

TEST(SpuReverb, CurrentAddressStepsEverySecondFrameAndWrapsToTheBase) {
    ReverbRig r;
    r.base(0xFFFE);  // 16 bytes of work area at 0x7FFF0
    r.run(1, 0);
    EXPECT_EQ(r.state.cur, 0x7FFF0u) << "left-channel frames leave it";
    r.run(1, 0);
    EXPECT_EQ(r.state.cur, 0x7FFF2u);
    // Twelve frames are six steps of 2 bytes; the next step would reach 0x80000 and returns to the
    // base instead.
    r.run(12, 0);
    EXPECT_EQ(r.state.cur, 0x7FFFEu);
    r.run(2, 0);
    EXPECT_EQ(r.state.cur, 0x7FFF0u);
}

TEST(SpuReverb, OutputAlternatesDelayedAndInterpolatedSamples) {
    ReverbRig r;
    // Marks 32 entries as written, so the newest is index 31 and the tenth newest is 22.
    r.state.ticks[0] = 32;
    r.state.ticks[1] = 32;
    for (int i = 0; i < 32; ++i) {
        r.state.output[0][i] = static_cast<std::int16_t>(i * 100);
        r.state.output[1][i] = static_cast<std::int16_t>(i * 100);
    }
    std::int32_t out[2];
    // A right-channel frame: the left output is the tenth newest left entry.
    reverb_tick(r.state, r.ram.data(), r.regs, 1, 0, 0, out);
    EXPECT_EQ(out[0], 22 * 100);
}

}  // namespace
