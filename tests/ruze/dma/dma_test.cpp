// DMA channels 0 and 1 against a scripted MDEC, and the registers' invalid cases.
#include <SDL3/SDL_log.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libetc.h"
#include "ruze/dma.h"
#include "ruze/mdec.h"

namespace {
// Scripts the answers of the two MDEC entry points defined below and keeps the address and word
// count of each call, including refused ones.
struct FakeMdec {
    bool accept_in = true;
    bool output_ready = false;
    // When set, an accepted input also makes output ready, so one channel's transfer can unblock
    // the other.
    bool input_makes_output = false;
    std::vector<std::pair<u_long, std::uint32_t>> in_calls, out_calls;
} g_mdec;
int g_completions[2] = {};
std::vector<std::string> g_log;

void log_capture(void*, int, SDL_LogPriority priority, const char* message) {
    // Other priorities are dropped, so a test can check the exact number of warnings.
    if (priority == SDL_LOG_PRIORITY_WARN) g_log.emplace_back(message);
}
void on_channel0(void) { ++g_completions[0]; }
void on_channel1(void) { ++g_completions[1]; }

class DmaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State left by an earlier test goes first; the callbacks are registered after the reset.
        Ruze_DmaResetState();
        g_mdec = {};
        g_completions[0] = g_completions[1] = 0;
        g_log.clear();
        DMACallback(0, on_channel0);
        DMACallback(1, on_channel1);
        SDL_SetLogOutputFunction(log_capture, nullptr);
    }
    void TearDown() override {
        DMACallback(0, nullptr);
        DMACallback(1, nullptr);
        SDL_SetLogOutputFunction(SDL_GetDefaultLogOutputFunction(), nullptr);
    }
};
}  // namespace

// These two definitions are what the DMA code links against in place of a real MDEC. A result of 0
// accepts the transfer and -1 refuses it.
int Ruze_MdecDmaIn(u_long address, std::uint32_t words) {
    g_mdec.in_calls.emplace_back(address, words);
    if (!g_mdec.accept_in) return -1;
    if (g_mdec.input_makes_output) g_mdec.output_ready = true;
    return 0;
}
int Ruze_MdecDmaOut(u_long address, std::uint32_t words) {
    g_mdec.out_calls.emplace_back(address, words);
    return g_mdec.output_ready ? 0 : -1;
}

TEST_F(DmaTest, InputWaitsForTheEnableBitThenMovesAndCompletes) {
    Ruze_DmaWrite(0, 0, 0x1000);
    // The upper half is the block count and the lower half the block size: 3 blocks of 32 words
    // make 96 words, or 384 bytes.
    Ruze_DmaWrite(0, 1, (3u << 16) | 32);
    Ruze_DmaWrite(0, 2, 0x01000201);
    EXPECT_TRUE(g_mdec.in_calls.empty());
    EXPECT_EQ(Ruze_DmaRead(0, 2), 0x01000201u);

    // Bit 3 enables channel 0. The tests that write 0x88 also set bit 7, which enables channel 1.
    Ruze_DmaWriteControl(1u << 3);
    Ruze_DmaWrite(0, 2, 0x01000201);
    ASSERT_EQ(g_mdec.in_calls.size(), 1u);
    EXPECT_EQ(g_mdec.in_calls[0].first, 0x1000u);
    EXPECT_EQ(g_mdec.in_calls[0].second, 96u);
    EXPECT_EQ(Ruze_DmaRead(0, 0), 0x1000u + 4 * 96);
    // The block count has run down to 0 while the block size of 32 stays.
    EXPECT_EQ(Ruze_DmaRead(0, 1), 32u);
    // Completion clears bit 24, the busy bit, and leaves the mode bits as written.
    EXPECT_EQ(Ruze_DmaRead(0, 2), 0x00000201u);
    EXPECT_EQ(g_completions[0], 1);
}

TEST_F(DmaTest, EmptyBlocksAndWrongModesMoveNothing) {
    Ruze_DmaWriteControl(0x88);
    // In order: no count and no size, four blocks of size 0, size 16 with a count of 0, sync mode
    // 2 (bits 9-10) where the MDEC input needs mode 1, and a valid block with the start bit clear.
    struct Case {
        std::uint32_t block, control;
    } cases[] = {{0, 0x01000201}, {(4u << 16), 0x01000201}, {16, 0x01000201},
                 {(1u << 16) | 4, 0x01000401}, {(1u << 16) | 4, 0x00000201}};
    for (const Case& c : cases) {
        Ruze_DmaWrite(0, 1, c.block);
        Ruze_DmaWrite(0, 2, c.control);
    }
    EXPECT_TRUE(g_mdec.in_calls.empty());
    EXPECT_EQ(g_completions[0], 0);
}

TEST_F(DmaTest, RefusedTransferStaysBusyAndAnInputThatMakesOutputCompletesBoth) {
    Ruze_DmaWriteControl(0x88);
    g_mdec.accept_in = false;
    g_mdec.input_makes_output = true;
    // The output channel is armed first, while output_ready is false, so it has to wait; the input
    // then gets refused too.
    Ruze_DmaWrite(1, 0, 0x2000);
    Ruze_DmaWrite(1, 1, (1u << 16) | 64);
    Ruze_DmaWrite(1, 2, 0x01000200);
    Ruze_DmaWrite(0, 1, (1u << 16) | 8);
    Ruze_DmaWrite(0, 2, 0x01000201);
    EXPECT_EQ(Ruze_DmaRead(0, 2) & 0x01000000u, 0x01000000u);
    EXPECT_EQ(Ruze_DmaRead(1, 2) & 0x01000000u, 0x01000000u);

    // A control write to the output channel retries the waiting input as well.
    g_mdec.accept_in = true;
    // The accepted input sets output_ready, which lets the waiting output finish within this same
    // write. Its 64 words move the address on by 256 bytes.
    Ruze_DmaWrite(1, 2, 0x01000200);
    EXPECT_EQ(g_completions[0], 1);
    EXPECT_EQ(g_completions[1], 1);
    EXPECT_EQ(Ruze_DmaRead(1, 0), 0x2000u + 256);
    EXPECT_EQ(Ruze_DmaRead(1, 2) & 0x01000000u, 0u);
}

TEST_F(DmaTest, InvalidRegistersChannelsAndTheSpuChannelOnlyWarn) {
    Ruze_DmaWrite(0, 3, 5);
    Ruze_DmaWrite(7, 0, 5);
    Ruze_DmaWrite(2, 2, 0x01000201);
    Ruze_DmaWrite(4, 0, 0x1234);
    Ruze_DmaWrite(4, 2, 0x01000200);
    Ruze_DmaWrite(4, 2, 0x01000400);
    // Six writes give four warnings: the control write to channel 2 and the address write to
    // channel 4 are silent.
    ASSERT_EQ(g_log.size(), 4u);
    EXPECT_NE(g_log[0].find("offset 3 invalid for DMA channel 0"), std::string::npos);
    EXPECT_NE(g_log[1].find("DMA channel 7 is invalid"), std::string::npos);
    EXPECT_NE(g_log[2].find("SyncMode 1 is invalid for SPU"), std::string::npos);
    EXPECT_NE(g_log[3].find("SyncMode 2 is invalid for SPU"), std::string::npos);
    EXPECT_EQ(Ruze_DmaRead(0, 0), 0u);
    // The address 0x1234 written to channel 4 does not read back.
    EXPECT_EQ(Ruze_DmaRead(4, 0), 0u);
    EXPECT_EQ(Ruze_DmaRead(0, 3), 0u);
}

// dma_dpcr must point at the very register that Ruze_DmaReadControl returns, not at a copy.
TEST_F(DmaTest, SpuLibraryReachesTheControlRegisterThroughItsPointer) {
    *dma_dpcr |= 0xB0000;
    EXPECT_EQ(Ruze_DmaReadControl(), 0xB0000u);
}
