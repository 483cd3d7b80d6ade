/*
 * Builds the input for the MDEC tests: random blocks as halfwords, packed into words, and the
 * command words and table data that go with them. random_macroblocks strings blocks together with
 * random_block, pack turns them into words, and decode_command then needs the packed word count,
 * so packing comes first. Randomness comes from generators seeded by the caller, so the same
 * arguments give the same stream. load_tables is the one that changes the emulation's state.
 */
#include "ruze/mdec/mdec_test_stream.h"

#include <gtest/gtest.h>

#include "ruze/mdec.h"

namespace mdec_test {

std::uint32_t decode_command(int depth, bool is_signed, bool bit15, std::size_t words) {
    return kDecode | static_cast<std::uint32_t>(depth) << 27 | (is_signed ? 1u << 26 : 0) | (bit15 ? 1u << 25 : 0) |
           static_cast<std::uint32_t>(words & 0xFFFF);
}

int blocks_per_macroblock(int depth) { return depth >= 2 ? 6 : 1; }

std::size_t macroblock_bytes(int depth) { return Ruze_MdecMacroblockBytes(decode_command(depth, false, false, 0)); }

void random_block(std::mt19937& rng, std::vector<std::uint16_t>& out) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // One block in eight gets one to three end codes in front, which a decoder must skip before
    // the DC.
    if (pick(0, 7) == 0) out.insert(out.end(), static_cast<std::size_t>(pick(1, 3)), kEnd);
    // About one block in six has q 0, which takes the path without quantisers and zig-zag.
    const int q = pick(0, 5) == 0 ? 0 : pick(1, 63);
    out.push_back(static_cast<std::uint16_t>(q << 10 | pick(0, 0x3FF)));
    const int codes = pick(0, 12);
    int k = 0;
    for (int i = 0; i < codes; ++i) {
        // Mostly short runs, with a long one now and then to reach high positions in few codes.
        const int run = pick(0, 5) == 0 ? pick(0, 40) : pick(0, 4);
        if (k + run + 1 > 63) {
            // Land exactly on 63 now and then: the block ends without an end code.
            if (pick(0, 1) == 0) {
                // With k = 50 the run is 12, and 50 + 12 + 1 = 63. k is at most 62 here, because
                // reaching 63 returns below, so the run cannot be negative.
                out.push_back(static_cast<std::uint16_t>((62 - k) << 10 | pick(0, 0x3FF)));
                return;
            }
            break;
        }
        k += run + 1;
        out.push_back(static_cast<std::uint16_t>(run << 10 | pick(0, 0x3FF)));
        if (k == 63) return;
    }
    out.push_back(kEnd);
}

std::vector<std::uint16_t> random_macroblocks(std::uint32_t seed, int depth, int macroblocks) {
    std::mt19937 rng(seed);
    std::vector<std::uint16_t> halfwords;
    for (int i = 0; i < macroblocks * blocks_per_macroblock(depth); ++i) random_block(rng, halfwords);
    return halfwords;
}

std::vector<std::uint32_t> pack(const std::vector<std::uint16_t>& halfwords, std::size_t multiple) {
    // One word is two halfwords: 10 halfwords with a multiple of 4 grow to 16, which is 8 words.
    std::vector<std::uint16_t> padded = halfwords;
    while (padded.size() % (2 * multiple) != 0) padded.push_back(kEnd);
    std::vector<std::uint32_t> words(padded.size() / 2);
    // The first halfword goes in the low half, so 0x0000 and 0xFE00 become 0xFE000000.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = padded[2 * i] | std::uint32_t{padded[2 * i + 1]} << 16;
    return words;
}

std::vector<std::uint32_t> quant_command(const std::uint8_t luma[64], const std::uint8_t chroma[64]) {
    std::vector<std::uint32_t> words(33, 0);
    words[0] = 0x40000001;
    // Four bytes to a word, lowest first, with chroma after luma. Byte 65 is chroma[1] and goes to
    // word 17, shifted by 8.
    for (int i = 0; i < 128; ++i) words[1 + i / 4] |= std::uint32_t{i < 64 ? luma[i] : chroma[i - 64]} << (8 * (i % 4));
    return words;
}

std::vector<std::uint32_t> scale_command(const std::int16_t scale[64]) {
    std::vector<std::uint32_t> words(33, 0);
    words[0] = 0x60000000;
    // The cast to 16 unsigned bits keeps a negative value from spreading its sign over the
    // neighbour: -1 must add 0xFFFF and no more.
    for (int i = 0; i < 64; ++i) words[1 + i / 2] |= std::uint32_t{static_cast<std::uint16_t>(scale[i])} << (16 * (i % 2));
    return words;
}

Tables random_tables(std::uint32_t seed) {
    std::mt19937 rng(seed);
    Tables t{};
    for (int i = 0; i < 64; ++i) {
        t.luma[i] = static_cast<std::uint8_t>(rng());
        t.chroma[i] = static_cast<std::uint8_t>(rng());
        t.scale[i] = static_cast<std::int16_t>(rng());
    }
    return t;
}

void load_tables(const Tables& tables) {
    const std::vector<std::uint32_t> quant = quant_command(tables.luma, tables.chroma);
    const std::vector<std::uint32_t> scale = scale_command(tables.scale);
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_EQ(Ruze_MdecCommand(quant[0], quant.data() + 1, 32), 0);
    ASSERT_EQ(Ruze_MdecCommand(scale[0], scale.data() + 1, 32), 0);
}

}  // namespace mdec_test
