// The SDK's sound library over the emulated SPU.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "libapi.h"
#include "libspu.h"
#include "ruze/dma.h"
#include "ruze/spu.h"
#include "ruze/spu_library.h"

namespace {

// Drives the Spu* library calls and checks what they leave in the library's own state, the
// emulated registers, sound RAM and the transfer event. Each test starts from a fresh SpuInit over
// a newly initialised emulation, so expected register values follow from the cold start alone.
// Transfers share one stored start address, kept in 8-byte units, and report their end through the
// event or a callback. Reverb calls also consult the allocation list, which some tests fill by
// hand.
class SpuLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The quit goes first because it works from library state that the clear wipes; the
        // emulation must then be initialised before SpuInit writes its registers.
        SpuQuit();
        Ruze_SpuLibraryClear();
        Ruze_SpuClearAll();
        Ruze_SpuInit();
        SpuInit();
    }
    void TearDown() override {
        SpuQuit();
        Ruze_SpuLibraryClear();
        Ruze_SpuClearAll();
    }
    static SpuLibrary& lib() { return ruze_spu_library(); }
};

TEST_F(SpuLibraryTest, ColdStartLeavesTheSpuReadyAndSilent) {
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUCNT), 0xC000);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_REV_WORK_ADDR), 0xFFFE);
    // The register counts 8-byte units: 0xFFFE * 8 = 0x7FFF0, the last 16 bytes of sound RAM.
    EXPECT_EQ(ruze_spu().spu.reverb.cur, 0xFFFEu * 8);
    EXPECT_EQ(Ruze_DmaReadControl() & 0xB0000, 0xB0000u);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_DATA_TRANS), 4);
    for (int v = 0; v < 24; ++v) {
        EXPECT_EQ(Ruze_SpuRead(spu_voice_reg(v, SPU_REG_VOICE_PITCH)), 0x3FFF);
        EXPECT_EQ(Ruze_SpuRead(spu_voice_reg(v, SPU_REG_VOICE_ADDR)), 0x200);
        // Start address 0x200 is byte 0x1000; the voice stands one 16-byte block further because
        // key-on has already decoded the first.
        EXPECT_EQ(ruze_spu().spu.voice[v].cur_addr, 0x1010u) << "keyed on the silent block";
        EXPECT_EQ(ruze_spu().spu.voice[v].key_off_wait, 1) << "and released";
        EXPECT_EQ(lib()._spu_voice_centerNote[v], 0xC000);
    }
    EXPECT_EQ(lib()._spu_isCalled, 1);
    EXPECT_EQ(lib()._spu_mem_mode_plus, 3);
    EXPECT_EQ(lib()._spu_rev_offsetaddr, 0xFFFE);
    EXPECT_EQ(lib()._spu_memList, nullptr);
}

// The range is checked before rounding up to 8 bytes: 0x100F would round to the valid 0x1010 but
// is refused, while 0x1011 passes and becomes 0x1018.
TEST_F(SpuLibraryTest, TransferStartAddressIsRoundedAndLimited) {
    struct Case {
        u_long in, result;
    } cases[] = {{0x1011, 0x1018}, {0x1010, 0x1010}, {0x100F, 0}, {0x7FFF8, 0x7FFF8}, {0x7FFF9, 0}, {0, 0}};
    for (const Case& c : cases) {
        // A marker value shows that a refused address leaves the stored one alone; an accepted
        // 0x1018 is stored as 0x203.
        lib()._spu_tsa = 0x1234;
        EXPECT_EQ(SpuSetTransferStartAddr(c.in), c.result) << std::hex << c.in;
        EXPECT_EQ(lib()._spu_tsa, c.result ? c.result / 8 : 0x1234u) << std::hex << c.in;
    }
}

TEST_F(SpuLibraryTest, WriteCopiesAtTheStartAddressAndSignalsTheEnd) {
    ASSERT_EQ(SpuSetTransferStartAddr(0x2000), 0x2000u);
    std::vector<unsigned char> data(100);
    // Since 7 is odd, the 100 byte values all differ, so a shifted or repeated copy cannot match.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(i * 7 + 1);
    EXPECT_EQ(SpuWrite(data.data(), data.size()), 100u);
    EXPECT_EQ(std::memcmp(Ruze_SpuGetRam() + 0x2000, data.data(), data.size()), 0);
    EXPECT_EQ(std::memcmp(ruze_spu().category[1].ram + 0x2000, data.data(), data.size()), 0);
    EXPECT_EQ(TestEvent(lib()._spu_EVdma), 1) << "the SPU event marks the end of the transfer";
    // The first test consumed the event, so asking again gives 0.
    EXPECT_EQ(TestEvent(lib()._spu_EVdma), 0);
    EXPECT_EQ(lib()._spu_inTransfer, 0);

    std::vector<unsigned char> back(100);
    // No new start address is set: the write did not advance the stored one, so the read begins at
    // 0x2000 again.
    EXPECT_EQ(SpuRead(back.data(), back.size()), 100u);
    EXPECT_EQ(back, data);
    EXPECT_EQ(TestEvent(lib()._spu_EVdma), 1);
}

TEST_F(SpuLibraryTest, WordModeWritesThroughTheDataPort) {
    EXPECT_EQ(SpuSetTransferMode(SPU_TRANSFER_BY_IO), 1);
    ASSERT_EQ(SpuSetTransferStartAddr(0x3000), 0x3000u);
    std::vector<unsigned char> data(131);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>(255 - i);
    EXPECT_EQ(SpuWrite(data.data(), data.size()), 131u);
    EXPECT_EQ(std::memcmp(Ruze_SpuGetRam() + 0x3000, data.data(), data.size()), 0);
    EXPECT_EQ(Ruze_SpuGetRam()[0x3000 + 131], 0) << "the odd byte went out with a zero high byte";
    // Bits 4 and 5 select the transfer mode and must be back at zero once the write returns.
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUCNT) & 0x30, 0);
    EXPECT_EQ(SpuSetTransferMode(SPU_TRANSFER_BY_DMA), 0);
    // An unknown mode returns 0 just as DMA does, yet the raw value 7 is what gets stored.
    EXPECT_EQ(SpuSetTransferMode(7), 0);
    EXPECT_EQ(lib()._spu_trans_mode, 7);
}

TEST_F(SpuLibraryTest, TransfersAreLimitedTo0x7EFF0Bytes) {
    std::vector<unsigned char> big(0x80000, 0x5A);
    ASSERT_EQ(SpuSetTransferStartAddr(0x1010), 0x1010u);
    // 0x80000 - 0x1010 = 0x7EFF0, exactly the room from the lowest accepted start address to the
    // end of sound RAM.
    EXPECT_EQ(SpuWrite(big.data(), big.size()), 0x7EFF0u);
    EXPECT_EQ(Ruze_SpuGetRam()[0x1010 + 0x7EFF0 - 1], 0x5A);
    // The masked address is 0, where a longer transfer would wrap to and leave 0x5A.
    EXPECT_EQ(Ruze_SpuGetRam()[(0x1010 + 0x7EFF0) & 0x7FFFF], 0) << "nothing beyond the limit";
}

int g_callbacks = 0;
void transfer_done() { ++g_callbacks; }

TEST_F(SpuLibraryTest, TransferCallbackReplacesTheEvent) {
    lib()._spu_transferCallback = transfer_done;
    g_callbacks = 0;
    unsigned char byte[2] = {1, 2};
    SpuSetTransferStartAddr(0x4000);
    SpuWrite(byte, 2);
    EXPECT_EQ(g_callbacks, 1);
    // With a callback installed no event is delivered, so code waiting on the event would not
    // wake.
    EXPECT_EQ(TestEvent(lib()._spu_EVdma), 0);
    EXPECT_EQ(lib()._spu_inTransfer, 1) << "the callback owns the end of the transfer";
}

TEST_F(SpuLibraryTest, ReverbOnlyWhereNoBlockIsAllocated) {
    EXPECT_EQ(SpuSetReverb(SPU_ON), 1) << "no list at all";
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUCNT) & 0x80, 0x80);
    EXPECT_EQ(SpuSetReverb(SPU_OFF), 0);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUCNT) & 0x80, 0);

    // The list has one entry more than the count passed, leaving room for the end entry.
    std::vector<SPU_MALLOC> list(5);
    EXPECT_EQ(SpuInitMalloc(4, reinterpret_cast<char*>(list.data())), 4);
    // Bit 30 marks the end entry, which at first describes all free memory from 0x1010 upwards.
    EXPECT_EQ(list[0].addr, 0x40000000u | 0x1010u);
    EXPECT_EQ(list[0].size, 0x80000u - 0x1010u);
    EXPECT_EQ(SpuSetReverb(SPU_ON), 1) << "the end entry stops the search";
    EXPECT_EQ(SpuSetReverb(5), 1) << "other values change nothing";

    // One allocated block that covers the reverb start.
    list[0] = SPU_MALLOC{0x1010, 0x7F000};
    // The block before it ends at 0x1010 + 0x7F000 = 0x80010, so it covers the reverb start
    // 0x7FFF0.
    list[1] = SPU_MALLOC{0x40000000u | 0x80010, 0};
    EXPECT_EQ(_SpuIsInAllocateArea(0x7FFF0), 1);
    EXPECT_EQ(SpuSetReverb(SPU_ON), 0) << "inside an allocated block reverb is turned off";
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUCNT) & 0x80, 0);
    lib()._spu_rev_reserve_wa = 1;
    EXPECT_EQ(SpuSetReverb(SPU_ON), 1) << "a reserved work area is always allowed";
    EXPECT_EQ(SpuInitMalloc(0, reinterpret_cast<char*>(list.data())), 0);
}

TEST_F(SpuLibraryTest, ClearingTheWorkAreaZeroesFromItsStart) {
    std::vector<unsigned char> ones(0x80000 - 0x1010, 0xFF);
    SpuSetTransferStartAddr(0x1010);
    SpuWrite(ones.data(), 0x7EFF0);
    Ruze_SpuMemWrite(0x80000 - 0x10, ones.data(), 0x10);
    // Consumes the event of the write above; otherwise the event check after the clears would see
    // this one.
    TestEvent(lib()._spu_EVdma);

    EXPECT_EQ(SpuClearReverbWorkArea(10), -1);
    EXPECT_EQ(SpuClearReverbWorkArea(-1), -1);
    EXPECT_EQ(Ruze_SpuGetRam()[0x7FFFF], 0xFF) << "a refused mode writes nothing";

    EXPECT_EQ(SpuClearReverbWorkArea(0), 0);
    // Mode 0 clears the last 0x80 bytes, so the byte just below 0x7FF80 must keep its 0xFF.
    EXPECT_EQ(Ruze_SpuGetRam()[0x7FF7F], 0xFF);
    for (std::uint32_t a = 0x7FF80; a < 0x80000; ++a) ASSERT_EQ(Ruze_SpuGetRam()[a], 0) << a;

    EXPECT_EQ(SpuClearReverbWorkArea(1), 0);
    // Mode 1 starts at 0xFB28 * 8 = 0x7D940; the byte before that stays untouched.
    EXPECT_EQ(Ruze_SpuGetRam()[0xFB28 * 8 - 1], 0xFF);
    for (std::uint32_t a = 0xFB28 * 8; a < 0x80000; ++a) ASSERT_EQ(Ruze_SpuGetRam()[a], 0) << a;
    EXPECT_EQ(TestEvent(lib()._spu_EVdma), 0) << "every piece's event was consumed";
    // The clear must reach the category copies of sound RAM too, or their reverb would play old
    // data.
    EXPECT_EQ(ruze_spu().category[0].ram[0xFB28 * 8], 0);

    std::vector<SPU_MALLOC> list(3);
    SpuInitMalloc(2, reinterpret_cast<char*>(list.data()));
    list[0] = SPU_MALLOC{0x1010, 0x7F000};
    list[1] = SPU_MALLOC{0x40000000u | 0x80010, 0};
    EXPECT_EQ(SpuClearReverbWorkArea(2), -1) << "inside an allocated block";
}

TEST_F(SpuLibraryTest, NoiseClockIsLimited) {
    EXPECT_EQ(SpuSetNoiseClock(70), 63);
    EXPECT_EQ((Ruze_SpuRead(SPU_REG_SPUCNT) >> 8) & 0x3F, 63);
    EXPECT_EQ(SpuSetNoiseClock(-5), 0);
    EXPECT_EQ((Ruze_SpuRead(SPU_REG_SPUCNT) >> 8) & 0x3F, 0);
    EXPECT_EQ(SpuSetNoiseClock(17), 17);
    // The clock fills bits 8 to 13 only: 17 gives 0xD100, with the enable bits in 0xC000 kept.
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_SPUCNT), 0xC000 | (17 << 8));
}

TEST_F(SpuLibraryTest, QuitTwiceStopsOnce) {
    // The handle is saved before the quit so that the closed event can still be queried.
    const sdk_long event = lib()._spu_EVdma;
    SpuQuit();
    EXPECT_EQ(lib()._spu_isCalled, 0);
    EXPECT_EQ(TestEvent(event), 0);
    // Opened between the two quits, so a second quit that closed the old handle again could hit
    // this event if it took over the slot.
    const sdk_long other = OpenEvent(0x12345678, 1, 0x2000, nullptr);
    EnableEvent(other);
    SpuQuit();
    DeliverEvent(0x12345678, 1);
    EXPECT_EQ(TestEvent(other), 1) << "the second quit closed nothing";
    CloseEvent(other);
    SpuStart();
    EXPECT_EQ(lib()._spu_isCalled, 1);
}

TEST_F(SpuLibraryTest, RegisterHelpersAlignAndScale) {
    // Index -2 returns the aligned byte address and -1 the same in 8-byte units; neither names a
    // register.
    EXPECT_EQ(_spu_FsetRXXa(-2, 0x1011), 0x1018);
    EXPECT_EQ(_spu_FsetRXXa(-1, 0x1011), 0x1018 / 8);
    // A real index, the register offset divided by 2, stores the units and returns bytes: 0x2001
    // becomes 0x2008, stored as 0x401.
    EXPECT_EQ(_spu_FsetRXXa(SPU_REG_IRQ_ADDR / 2, 0x2001), 0x2008);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_IRQ_ADDR), 0x2008 / 8);
    // The last argument chooses scaling: 1 stores 0x4000 / 8 = 0x800, 0 stores the value as given.
    _spu_FsetRXX(SPU_REG_IRQ_ADDR / 2, 0x4000, 1);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_IRQ_ADDR), 0x800);
    _spu_FsetRXX(SPU_REG_IRQ_ADDR / 2, 0x4000, 0);
    EXPECT_EQ(Ruze_SpuRead(SPU_REG_IRQ_ADDR), 0x4000);
}

}  // namespace
