// The image-decompression library over the MDEC and DMA channels 0 and 1: default tables, the
// environment calls, the DMA route against direct commands, sync calls and time-outs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "libpress.h"
#include "ruze/dma.h"
#include "ruze/mdec.h"
#include "ruze/mdec/mdec_test_stream.h"

namespace {

using namespace mdec_test;

// Drives the decompression calls and checks what they leave in the emulated MDEC's global state,
// the DMA registers, the caller's buffers and the decoded pixels. The fixture resets both devices
// before each test; afterwards it restores the global quantisation words and unhooks both
// callbacks, because tests change them. These two counters are shared with the callbacks: slot 0
// counts input completions and slot 1 output completions.
int g_done[2];
void in_done(void) { ++g_done[0]; }
void out_done(void) { ++g_done[1]; }

class LibpressTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ruze_MdecResetState();
        Ruze_DmaResetState();
        g_done[0] = g_done[1] = 0;
        std::memcpy(saved_iq_, mdec_iq, sizeof saved_iq_);
    }
    void TearDown() override {
        std::memcpy(mdec_iq, saved_iq_, sizeof saved_iq_);
        DecDCTinCallback(nullptr);
        DecDCToutCallback(nullptr);
    }
    // One command word plus 32 data words: two tables of 64 bytes make 128 bytes.
    sdk_ulong32 saved_iq_[33];
};

TEST_F(LibpressTest, ResetLoadsTheDefaultTables) {
    DecDCTReset(0);
    DECDCTENV env;
    DecDCTGetEnv(&env);
    const std::uint8_t head[] = {2, 16, 16, 19, 16, 19, 22, 22};
    EXPECT_EQ(std::memcmp(env.iq_y, head, sizeof head), 0);
    EXPECT_EQ(env.iq_y[63], 83);
    EXPECT_EQ(std::memcmp(env.iq_y, env.iq_c, 64), 0);
    EXPECT_EQ(std::memcmp(g_ruze_mdec.tables.luma, env.iq_y, 64), 0);
    EXPECT_EQ(std::memcmp(g_ruze_mdec.tables.chroma, env.iq_c, 64), 0);
    for (int u = 0; u < 8; ++u) {
        for (int x = 0; x < 8; ++x) {
            const long double c = u == 0 ? 1.0L / std::sqrt(2.0L) : 1.0L;
            // The scale factor for u = 0 is 1/sqrt(2), so the first row is 32768 / 1.41421 =
            // 23170.47, stored as 23170. The MDEC's own copies drop low bits: 23170 >> 3 = 2896
            // and 23170 >> 4 = 1448.
            const long double v = 32768.0L * c * std::cos((2 * x + 1) * u * 3.14159265358979323846264338327950288L / 16);
            const int i = u * 8 + x;
            // Floor matters for negative entries: u = 4, x = 1 gives -23170.47, which must be
            // stored as -23171, while a plain cast would cut it to -23170.
            EXPECT_EQ(env.dct[i], static_cast<short>(std::floor(v))) << u << "," << x;
            EXPECT_EQ(g_ruze_mdec.tables.vertical[i], env.dct[i] >> 3);
            EXPECT_EQ(g_ruze_mdec.tables.horizontal[i], env.dct[i] >> 4);
        }
    }
    EXPECT_EQ(mdec_iq[0], 0x40000001u);
    EXPECT_EQ(mdec_coef[0], 0x60000000u);
    // Bits 3 and 7 are the enable bits of DMA channels 0 and 1.
    EXPECT_EQ(Ruze_DmaReadControl() & 0x88u, 0x88u);
    EXPECT_EQ(g_ruze_mdec.io_control, 0x60000000u);
    EXPECT_FALSE(g_ruze_mdec.io_pending);

    // Mode 1 resets without sending tables; the tables stay.
    Ruze_MdecWrite(0, 0x40000001);
    // The table command written just before has no data behind it, so a clear pending flag
    // afterwards means the reset abandoned it.
    DecDCTReset(1);
    EXPECT_FALSE(g_ruze_mdec.io_pending);
    EXPECT_EQ(g_ruze_mdec.tables.luma[63], 83);

    testing::internal::CaptureStdout();
    MDEC_reset(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MDEC_rest:bad option(2)\n");
}

TEST_F(LibpressTest, PutEnvReplacesTheQuantisationTablesOnly) {
    DecDCTReset(0);
    DECDCTENV env;
    DecDCTGetEnv(&env);
    for (int i = 0; i < 64; ++i) {
        // Every entry differs from its neighbours and the two tables run in opposite directions,
        // so a shifted or swapped table shows: entry 10 must read 11 in luma and 190 in chroma.
        env.iq_y[i] = static_cast<unsigned char>(i + 1);
        env.iq_c[i] = static_cast<unsigned char>(200 - i);
        // With zeros here, any use of the record's scale table would turn vertical[0] from 2896
        // into 0.
        env.dct[i] = 0;
    }
    EXPECT_EQ(DecDCTPutEnv(&env), &env);
    EXPECT_EQ(g_ruze_mdec.tables.luma[10], 11);
    EXPECT_EQ(g_ruze_mdec.tables.chroma[10], 190);
    EXPECT_EQ(g_ruze_mdec.tables.vertical[0], 23170 >> 3) << "the record's scale table is not used";
    DECDCTENV back;
    DecDCTGetEnv(&back);
    // The 128 bytes starting at iq_y run on through iq_c, so one comparison covers both tables.
    EXPECT_EQ(std::memcmp(back.iq_y, env.iq_y, 128), 0);
}

// Mode bit 0 controls command bit 27: clear sets it, set clears it. Mode bit 1 sets bit 25. Bit 28
// is kept, so 0x30000040 in mode 0 becomes 0x38000040, while 0x24000040 becomes 0x2C000040 and
// does not turn into a 15-bit command.
TEST_F(LibpressTest, InModeRewritesDepthAndBit15) {
    struct Case {
        std::uint32_t word;
        int mode;
        std::uint32_t sent;
    } cases[] = {
        {0x30000040, 0, 0x38000040}, {0x38000040, 1, 0x30000040}, {0x30000040, 2, 0x3A000040},
        {0x3A000040, 3, 0x32000040}, {0x24000040, 0, 0x2C000040},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ruze_MdecInCommand(c.word, c.mode), c.sent) << std::hex << c.word << " mode " << c.mode;
    }
    sdk_ulong32 buf[1 + 64] = {0x30000040};
    EXPECT_EQ(DecDCTBufSize(buf), 0x40);
    DecDCTReset(0);
    DecDCTin(buf, 3);
    // The new command word is written back into the caller's buffer, so a later use of the same
    // buffer starts from the rewritten depth.
    EXPECT_EQ(buf[0], 0x32000040u);
    EXPECT_EQ(g_ruze_mdec.command, 0x32000040u);
}

TEST_F(LibpressTest, DmaRouteGivesTheSamePixelsAsDirectCommands) {
    DecDCTinCallback(in_done);
    DecDCToutCallback(out_done);
    for (int mode = 0; mode < 4; ++mode) {
        // Either side may be started first; the pixels and the callback counts must not depend on
        // the order.
        for (bool out_first : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << (out_first ? " out first" : ""));
            DecDCTReset(1);
            const Tables tables = random_tables(40 + static_cast<std::uint32_t>(mode));
            load_tables(tables);
            const int macroblocks = 6;
            // The data is padded to a multiple of 32 words because the input DMA moves whole
            // 32-word blocks.
            std::vector<std::uint32_t> data = pack(random_macroblocks(90 + static_cast<std::uint32_t>(mode), 2, macroblocks), 32);
            // The depth is deliberately the opposite of what the mode asks for, so the pixels have
            // the right size only if the mode rewrites the command.
            const std::uint32_t command = decode_command(mode & 1 ? 3 : 2, false, false, data.size());
            // A macroblock has 256 pixels: 768 bytes or 192 words at 24 bits, 512 bytes or 128
            // words at 15 bits.
            const std::size_t out_words = macroblocks * (mode & 1 ? 192 : 128);

            ASSERT_EQ(Ruze_MdecCommand(Ruze_MdecInCommand(command, mode), data.data(), data.size()), 0);
            std::vector<std::uint32_t> direct(out_words);
            ASSERT_EQ(Ruze_MdecRead(direct.data(), direct.size()), 0);

            std::vector<sdk_ulong32> buf{command};
            buf.insert(buf.end(), data.begin(), data.end());
            // The filler makes words that the DMA leaves unwritten show up in the comparison with
            // the direct result.
            std::vector<sdk_ulong32> routed(out_words, 0xDEADBEEF);
            // The counters run on through all eight passes, as only SetUp clears them, so each
            // pass compares against its own starting values.
            const int done_before[2] = {g_done[0], g_done[1]};
            if (out_first) DecDCTout(routed.data(), static_cast<int>(out_words));
            DecDCTin(buf.data(), mode);
            if (!out_first) DecDCTout(routed.data(), static_cast<int>(out_words));
            // Output is waited for first, since the MDEC stays busy until its pixels have been
            // read.
            EXPECT_EQ(DecDCToutSync(0), 0);
            EXPECT_EQ(DecDCTinSync(0), 0);
            EXPECT_EQ(routed, direct);
            EXPECT_EQ(g_done[0] - done_before[0], 1);
            EXPECT_EQ(g_done[1] - done_before[1], 1);
        }
    }
}

TEST_F(LibpressTest, SyncQueriesAndTimeOuts) {
    DecDCTReset(0);
    std::vector<std::uint16_t> blocks;
    // Six blocks, each a zero first word and an end code, make up one colour macroblock.
    for (int i = 0; i < 6; ++i) blocks.insert(blocks.end(), {0x0000, kEnd});
    std::vector<std::uint32_t> data = pack(blocks, 32);
    std::vector<sdk_ulong32> buf{decode_command(2, true, false, data.size())};
    buf.insert(buf.end(), data.begin(), data.end());
    DecDCTin(buf.data(), 1);
    EXPECT_EQ(DecDCToutSync(1), 1) << "status bit 24 is the command's signed bit, whatever the DMA does";
    EXPECT_EQ(DecDCTinSync(1), 1) << "busy until the pixels are read";
    EXPECT_EQ(MDEC_status() & (1u << 29), 1u << 29);

    // An output transfer larger than what the MDEC holds stays started; waiting for it times out.
    std::vector<sdk_ulong32> out(256);
    // The MDEC holds one 24-bit macroblock of 192 words, 64 short of this request.
    DecDCTout(out.data(), 256);
    EXPECT_EQ(Ruze_DmaRead(1, 2) & 0x01000000u, 0x01000000u);
    testing::internal::CaptureStdout();
    EXPECT_EQ(DecDCToutSync(0), -1);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Only the start of the text is compared, because the address that follows varies between
    // runs.
    EXPECT_EQ(printed.rfind("MDEC_out_sync timeout:\n\t DMA=(0,1), ADDR=(0x", 0), 0u) << printed;
    EXPECT_NE(printed.find("\t FIFO=(0,0),BUSY=0,DREQ=(0,0),RGB24=0,STP=0\n"), std::string::npos) << printed;
    EXPECT_EQ(Ruze_DmaRead(1, 2), 0u) << "the time-out resets the MDEC and stops both channels";
    EXPECT_EQ(DecDCTinSync(0), 0);

    // A buffer whose count is not a whole number of 32-word blocks sends too few words.
    buf[0] = decode_command(2, false, false, 40);
    // Forty words contain one whole block of 32, which leaves the command 8 words short and still
    // pending.
    DecDCTin(buf.data(), 1);
    EXPECT_TRUE(g_ruze_mdec.decode_error);
    EXPECT_TRUE(g_ruze_mdec.io_pending);
}

}  // namespace
