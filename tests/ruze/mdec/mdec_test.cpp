// The MDEC through `Ruze_MdecCommand` and `Ruze_MdecRead`: commands and their errors, the status
// word, the documented corner cases of the block decode and random macroblocks of every depth
// against the tests' own reference decoder.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ruze/mdec.h"
#include "ruze/mdec/mdec_reference.h"
#include "ruze/mdec/mdec_test_stream.h"

namespace {

using namespace mdec_test;

// The emulation is one global, g_ruze_mdec, so each test starts from a full reset and loads the
// tables it needs.
class MdecTest : public ::testing::Test {
protected:
    void SetUp() override { Ruze_MdecResetState(); }

    // Flat tables: every quantiser `quant`, every scale value `scale`.
    static Tables flat(std::uint8_t quant, std::int16_t scale) {
        Tables t{};
        std::memset(t.luma, quant, 64);
        std::memset(t.chroma, quant, 64);
        for (auto& s : t.scale) s = scale;
        return t;
    }

    // Decodes halfwords as one command and reads `bytes` of pixels.
    static std::vector<std::uint8_t> decode(int depth, bool is_signed, const std::vector<std::uint16_t>& halfwords,
                                            std::size_t bytes, int* result = nullptr) {
        // `bytes` has to be a multiple of 4, since the read works in words. The command is
        // expected to succeed, but the outcome of the read reaches the caller only through
        // `result`.
        const std::vector<std::uint32_t> data = pack(halfwords);
        EXPECT_EQ(Ruze_MdecCommand(decode_command(depth, is_signed, false, data.size()), data.data(), data.size()), 0);
        std::vector<std::uint32_t> out(bytes / 4);
        const int r = Ruze_MdecRead(out.data(), out.size());
        if (result) *result = r;
        std::vector<std::uint8_t> pixels(bytes);
        std::memcpy(pixels.data(), out.data(), bytes);
        return pixels;
    }
};

TEST_F(MdecTest, InvalidCommandsAndCountsFailAndLaterReadsGiveZeros) {
    // More words than any case passes, so a failure comes from the command, its count or the null
    // pointer.
    const std::vector<std::uint32_t> data(300, 0x12345678);
    struct Case {
        std::uint32_t command;
        std::size_t words;
        bool null_data;
    } cases[] = {
        {decode_command(3, false, false, 256), 255, false},  // one word short
        {decode_command(2, false, false, 4), 5, false},
        {0x00000000, 0, false},
        {0x80000000, 32, false},
        {0xE0000000, 32, false},
        {0x40000000, 32, false},  // luma only takes 16 words
        {0x40000001, 16, false},
        {0x60000000, 16, false},
        {decode_command(2, false, false, 4), 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The reset clears the error of the case before, so the flag checked below belongs to this
        // command.
        Ruze_MdecResetState();
        EXPECT_EQ(Ruze_MdecCommand(c.command, c.null_data ? nullptr : data.data(), c.words), -1);
        EXPECT_TRUE(g_ruze_mdec.decode_error);
        std::uint32_t out[8];
        // The filler shows that the failing read writes the zeros itself.
        std::memset(out, 0xAA, sizeof out);
        EXPECT_EQ(Ruze_MdecRead(out, 8), -1);
        for (std::uint32_t w : out) EXPECT_EQ(w, 0u);
    }
    // A decode command of no words needs no data; a valid command clears the error.
    EXPECT_EQ(Ruze_MdecCommand(decode_command(1, false, false, 0), nullptr, 0), 0);
    EXPECT_FALSE(g_ruze_mdec.decode_error);
}

TEST_F(MdecTest, QuantisationCommandsFillLumaOrBothTablesAndScaleSplitsByShift) {
    Tables t = random_tables(7);
    std::vector<std::uint32_t> quant = quant_command(t.luma, t.chroma);
    // Data starts after the command word. Sixteen words are the 64 luma bytes alone, so the chroma
    // table should still hold the zeros of the reset state.
    ASSERT_EQ(Ruze_MdecCommand(0x40000000, quant.data() + 1, 16), 0);
    EXPECT_EQ(std::memcmp(g_ruze_mdec.tables.luma, t.luma, 64), 0);
    EXPECT_EQ(g_ruze_mdec.tables.chroma[5], 0) << "luma only";
    ASSERT_EQ(Ruze_MdecCommand(0x40000001, quant.data() + 1, 32), 0);
    EXPECT_EQ(std::memcmp(g_ruze_mdec.tables.chroma, t.chroma, 64), 0);

    // Negative values show that the shifts round down and not towards zero: -9 becomes -2 and -1,
    // -17 becomes -3 and -2. The tables hold the shifted values, not the ones sent.
    const std::int16_t scale_values[] = {-32768, -1, -9, 7, 32767, 16, -17, 0};
    std::int16_t scale[64] = {};
    std::memcpy(scale, scale_values, sizeof scale_values);
    const std::vector<std::uint32_t> scale_words = scale_command(scale);
    ASSERT_EQ(Ruze_MdecCommand(0x60000000, scale_words.data() + 1, 32), 0);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g_ruze_mdec.tables.vertical[i], scale_values[i] >> 3) << i;
        EXPECT_EQ(g_ruze_mdec.tables.horizontal[i], scale_values[i] >> 4) << i;
    }
    // Resets keep the tables.
    Ruze_MdecReset();
    // Bit 31 of the control register at offset 4 is the second way to reset. Entry 4 was 32767,
    // and 32767 >> 3 = 4095 must still be there.
    Ruze_MdecWrite(4, 0x80000000);
    EXPECT_EQ(g_ruze_mdec.tables.vertical[4], 4095);
    EXPECT_EQ(std::memcmp(g_ruze_mdec.tables.luma, t.luma, 64), 0);
}

TEST_F(MdecTest, BlockCornerCases) {
    load_tables(flat(4, 8192));
    // DC 0 with q 0, then the end code: 64 zeros.
    std::vector<std::uint8_t> px = decode(1, true, {0x0000, kEnd}, 64);
    EXPECT_EQ(px, std::vector<std::uint8_t>(64, 0));

    // q 0: the AC value at k = 2 goes to natural position 2 (row 0), not zig-zag position 8 (row
    // 1), so with the cosine table every row is the same and columns differ.
    std::int16_t basis[64];
    // Row u is a frequency and x a position. Frequency 0 is constant, and the others change sign
    // between x = 3 and x = 4, which makes left and right halves differ.
    for (int u = 0; u < 8; ++u) {
        for (int x = 0; x < 8; ++x) basis[u * 8 + x] = static_cast<std::int16_t>(u == 0 ? 23170 : (x < 4 ? 20000 : -20000) / u);
    }
    Tables cosine = flat(1, 0);
    std::memcpy(cosine.scale, basis, sizeof basis);
    load_tables(cosine);
    // 0x0400 is a run of 1, which takes k from 0 to 2, and 0x100 is level 256, which q 0 turns
    // into 1024. By the reference arithmetic the left half comes out as 28 and the right half as
    // -28.
    px = decode(1, true, {0x0000, 0x0400 | 0x100, kEnd}, 64);
    for (int y = 1; y < 8; ++y) EXPECT_EQ(std::memcmp(&px[y * 8], &px[0], 8), 0) << "row " << y;
    EXPECT_NE(px[0], px[7]);
}

// Each block holds only a DC with q 1, so the magnitude is level * quantiser and all 64 pixels are
// alike.
TEST_F(MdecTest, DequantisedMagnitudeStopsAt2047) {
    // With scale 32767 a coefficient of 2,049 would wrap the vertical sum negative; 2,047 saturates at 127.
    struct Case {
        std::uint8_t quant;
        std::uint16_t level;
    } cases[] = {{4, 256}, {5, 205}, {1, 511}};  // m = 1024, 1025, 511
    for (const Case& c : cases) {
        Tables t = flat(c.quant, 32767);
        load_tables(t);
        const std::vector<std::uint8_t> px = decode(1, true, {static_cast<std::uint16_t>(0x0400 | c.level), kEnd}, 64);
        // 511 stays under the limit, at 2 * 511 - 1 = 1021, so here only the flatness of the block
        // is checked.
        const std::uint8_t expected = c.level == 511 ? px[0] : 127;
        for (std::uint8_t p : px) EXPECT_EQ(p, expected) << int(c.quant);
    }
}

TEST_F(MdecTest, ZeroColourIsMidGreyUnsignedAndZeroSigned) {
    load_tables(flat(2, 16384));
    std::vector<std::uint16_t> blocks;
    // A colour macroblock is six blocks, each a DC of 0 and an end code.
    for (int i = 0; i < 6; ++i) blocks.insert(blocks.end(), {0x0000, kEnd});
    EXPECT_EQ(decode(2, false, blocks, 768), std::vector<std::uint8_t>(768, 0x80));
    EXPECT_EQ(decode(2, true, blocks, 768), std::vector<std::uint8_t>(768, 0x00));
    const std::vector<std::uint8_t> px15 = decode(3, false, blocks, 512);
    // 0x4210 is 16 in each of the three 5-bit fields, the middle of 0 to 31, with bit 15 clear.
    for (std::size_t i = 0; i < px15.size(); i += 2) EXPECT_EQ(px15[i] | px15[i + 1] << 8, 0x4210);
    // Two 4-bit pixels share a byte, each at its middle value 8.
    const std::vector<std::uint8_t> px4 = decode(0, false, {0x0000, kEnd}, 32);
    EXPECT_EQ(px4, std::vector<std::uint8_t>(32, 0x88));
}

TEST_F(MdecTest, StatusFollowsCommandInputAndOutput) {
    constexpr std::uint32_t kEmpty = 1u << 31, kBusy = 1u << 29, kDataIn = 1u << 28, kDataOut = 1u << 27;
    constexpr std::uint32_t kFixed = 4u << 16;
    // The low 16 bits are the words left less one, so no words left reads as 0xFFFF.
    EXPECT_EQ(Ruze_MdecReadStatus(), kEmpty | kFixed | 0xFFFF);

    // A command word waiting for its data: busy, data-in request with control bit 30, count -1.
    Ruze_MdecWrite(4, 0x60000000);
    Ruze_MdecWrite(0, decode_command(2, true, true, 4));
    // The signed and bit 15 flags of the waiting command do not show yet; they appear below, once
    // a command has its data.
    EXPECT_EQ(Ruze_MdecReadStatus(), kEmpty | kBusy | kDataIn | kFixed | 0xFFFF);

    load_tables(flat(2, 16384));
    std::vector<std::uint16_t> mb;
    for (int i = 0; i < 6; ++i) mb.insert(mb.end(), {0x0000, kEnd});
    // Twelve halfwords are six words, padded to eight so that the end of the blocks and the end of
    // the input are different moments.
    const std::vector<std::uint32_t> data = pack(mb, 8);  // 6 words of blocks, 2 of padding
    Ruze_MdecWrite(4, 0x80000000);
    Ruze_MdecWrite(4, 0x60000000);
    ASSERT_EQ(Ruze_MdecCommand(decode_command(3, true, true, data.size()), data.data(), data.size()), 0);
    // Depth 3, signed and bit 15 show in bits 26-23; 8 words left, less one.
    const std::uint32_t flags = 0xFu << 23;
    // Data-in request is off although control bit 30 is set, because no command is waiting for
    // data any more.
    EXPECT_EQ(Ruze_MdecReadStatus(), kBusy | kDataOut | flags | kFixed | 7);

    // Half the macroblock read: only padding is left in the input, but output is still ready.
    std::uint32_t out[64];
    // 64 words are 256 of the 512 bytes of a 15-bit macroblock.
    ASSERT_EQ(Ruze_MdecRead(out, 64), 0);
    // The two padding words no longer count as input, so the count is back at 0xFFFF and busy is
    // off, while the other half still waits to be read.
    EXPECT_EQ(Ruze_MdecReadStatus(), kDataOut | flags | kFixed | 0xFFFF);
    ASSERT_EQ(Ruze_MdecRead(out, 64), 0);
    EXPECT_EQ(Ruze_MdecReadStatus(), kEmpty | flags | kFixed | 0xFFFF);
}

TEST_F(MdecTest, ReadsOfNothingOfNoBufferAndPastTheInput) {
    load_tables(flat(2, 16384));
    std::uint32_t out[16];
    EXPECT_EQ(Ruze_MdecRead(out, 0), 0);
    EXPECT_EQ(Ruze_MdecRead(nullptr, 4), -1);
    EXPECT_TRUE(g_ruze_mdec.decode_error);
    // 2^62 words are 2^64 bytes, which wraps to 0 in 64-bit arithmetic. The count has to be
    // refused before such a product is used, as `out` holds only 16 words.
    EXPECT_EQ(Ruze_MdecRead(out, 1ull << 62), -1);

    // One 8-bit block, then a read of two: the second block's bytes are zero and the read fails.
    const std::vector<std::uint32_t> data = pack({0x0400 | 100, kEnd});
    // A new command clears the error that the refused reads left behind, so the next read can
    // succeed.
    ASSERT_EQ(Ruze_MdecCommand(decode_command(1, false, false, data.size()), data.data(), data.size()), 0);
    std::memset(out, 0xAA, sizeof out);
    // Eight words are half of the block's 64 bytes.
    EXPECT_EQ(Ruze_MdecRead(out, 8), 0);
    const std::uint32_t first = out[0];
    EXPECT_NE(first, 0u);
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(Ruze_MdecRead(out, 16), -1);
    // The block has only a DC, so its second half starts with the same word as its first.
    EXPECT_EQ(out[0], first) << "the rest of the first block is delivered";
    for (int i = 8; i < 16; ++i) EXPECT_EQ(out[i], 0u);
    EXPECT_TRUE(g_ruze_mdec.decode_error);
}

TEST_F(MdecTest, RandomMacroblocksOfEveryDepthMatchTheReference) {
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        const Tables tables = random_tables(seed * 977);
        load_tables(tables);
        for (int depth = 0; depth < 4; ++depth) {
            for (int flags = 0; flags < 4; ++flags) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " depth " << depth << " flags " << flags);
                // The seed changes with the depth but not with the flags, so the four flag
                // settings decode the same blocks.
                const std::vector<std::uint32_t> data = pack(random_macroblocks(seed * 31 + depth, depth, 5), 4);
                // Bit 0 of `flags` selects signed output and bit 1 sets bit 15.
                const std::uint32_t command = decode_command(depth, flags & 1, flags & 2, data.size());
                const auto expected = reference_decode(tables, command, data);
                // The reference gives nothing when data ends inside a macroblock, so this also
                // checks the generated stream.
                ASSERT_TRUE(expected);
                ASSERT_EQ(Ruze_MdecCommand(command, data.data(), data.size()), 0);
                // Odd-sized reads cross macroblock boundaries.
                std::vector<std::uint32_t> got(expected->size() / 4);
                // The steps run 1, 4, 13, 40, 24, 73 and so on, against macroblocks of 8, 16, 192
                // and 128 words for depths 0 to 3. The minimum keeps the last read within the
                // output, as a longer one would fail.
                for (std::size_t at = 0, step = 1; at < got.size(); at += step, step = step * 3 % 97 + 1) {
                    ASSERT_EQ(Ruze_MdecRead(got.data() + at, std::min(step, got.size() - at)), 0);
                }
                ASSERT_EQ(std::memcmp(got.data(), expected->data(), expected->size()), 0);
                // Only padding may be left, which counts as no input.
                EXPECT_EQ(Ruze_MdecReadStatus() & 0xFFFF, 0xFFFFu);
            }
        }
    }
}

TEST_F(MdecTest, DmaSideWaitsForTheCommandWordAndTheRequestBits) {
    load_tables(flat(2, 16384));
    const std::vector<std::uint32_t> data = pack({0x0400 | 7, kEnd}, 1);
    const auto address = reinterpret_cast<u_long>(data.data());
    std::uint32_t out[16];
    EXPECT_EQ(Ruze_MdecDmaIn(address, 1), -1) << "no command word";
    // Offset 0 takes the command word, which then waits until a transfer brings its data.
    Ruze_MdecWrite(0, decode_command(1, false, false, 1));
    EXPECT_EQ(Ruze_MdecDmaIn(address, 1), -1) << "data-in request off";
    Ruze_MdecWrite(4, 0x40000000);
    // A refused transfer leaves the command waiting, so the same command can still be completed
    // below with the right count.
    EXPECT_EQ(Ruze_MdecDmaIn(address, 2), -1) << "wrong count";
    EXPECT_TRUE(g_ruze_mdec.io_pending);
    EXPECT_EQ(Ruze_MdecDmaIn(address, 1), 0);
    EXPECT_FALSE(g_ruze_mdec.io_pending);
    EXPECT_EQ(Ruze_MdecDmaOut(reinterpret_cast<u_long>(out), 16), -1) << "data-out request off";
    Ruze_MdecWrite(4, 0x20000000);
    // 16 words are the 64 bytes of one 8-bit block, the whole output of this command.
    EXPECT_EQ(Ruze_MdecDmaOut(reinterpret_cast<u_long>(out), 16), 0);
    EXPECT_EQ(Ruze_MdecDmaOut(reinterpret_cast<u_long>(out), 16), -1) << "nothing left";
}

}  // namespace
