// SPU ADPCM decoding of the movies' sound against hand-worked values and an independent model.
#include <gtest/gtest.h>

#include <vector>

#include "movie/movie_test_str.h"
#include "movie/movie_source.h"

namespace {

// C++ division rounds towards zero, so negative values need the extra 63: for -115 it gives -((115
// + 63) / 64) = -2, where plain division would give -1.
int64_t floor_div64(int64_t value) { return value >= 0 ? value / 64 : -((-value + 63) / 64); }

// The block format written out longhand: weights in 64ths rounded down, nibbles scaled by
// 2^(12 - shift), the reserved shifts 13-15 as 2^9 and the reserved filters 5-7 as filter 4.
std::vector<int16_t> reference(const std::vector<uint8_t>& bytes, SovSpuAdpcmState* state) {
    static const int kWeights[5][2] = {{0, 0}, {60, 0}, {115, -52}, {98, -55}, {122, -60}};
    std::vector<int16_t> out;
    // Stops at 2940 samples, which is 105 blocks of 28, and ignores a last block shorter than 16
    // bytes.
    for (std::size_t b = 0; b + 16 <= bytes.size() && out.size() + 28 <= 2940; b += 16) {
        const int shift = bytes[b] & 15;
        const int filter = ((bytes[b] >> 4) & 7) > 4 ? 4 : (bytes[b] >> 4) & 7;
        const int64_t scale = shift <= 12 ? int64_t(1) << (12 - shift) : 512;
        for (int i = 0; i < 28; ++i) {
            // The sound starts at byte 2 and the low half of each byte comes first, so 14 bytes
            // hold the 28 samples.
            int nibble = (i % 2 == 0) ? bytes[b + 2 + i / 2] & 15 : bytes[b + 2 + i / 2] >> 4;
            // Four-bit two's complement: 8 to 15 stand for -8 to -1.
            if (nibble > 7) nibble -= 16;
            int64_t sample = floor_div64(int64_t(state->previous_sample) * kWeights[filter][0]) +
                             floor_div64(int64_t(state->previous_previous_sample) * kWeights[filter][1]) + nibble * scale;
            // The clamped value also goes into the history, so a saturated sample affects the ones
            // after it.
            sample = sample > 32767 ? 32767 : (sample < -32768 ? -32768 : sample);
            out.push_back(int16_t(sample));
            // The older sample has to be moved before previous_sample is overwritten.
            state->previous_previous_sample = state->previous_sample;
            state->previous_sample = int32_t(sample);
        }
    }
    return out;
}

std::vector<int16_t> decode(const std::vector<uint8_t>& bytes, SovSpuAdpcmState* state) {
    // The room for one more block is filled with a marker, so writing past the returned count
    // changes out[n].
    std::vector<int16_t> out(2940 + 28, 0x7777);
    const std::size_t n = decode_spu_adpcm(bytes.data(), bytes.size(), state, out.data());
    EXPECT_EQ(out[n], 0x7777) << "wrote past its count";
    out.resize(n);
    return out;
}

// One block with the given head byte and all 28 nibbles equal to `nibble`.
std::vector<uint8_t> block(uint8_t head, uint8_t nibble) {
    std::vector<uint8_t> b(16, uint8_t(nibble | nibble << 4));
    b[0] = head;
    b[1] = 0xEE;  // ignored
    return b;
}

struct HandCase {
    const char* name;
    SovSpuAdpcmState before;
    uint8_t head;
    uint8_t nibble;
    std::vector<int16_t> first;  // the first samples of the block
};

TEST(MovieAdpcm, HandWorkedBlocks) {
    // The saturating case starts at 7 * 4096 = 28672; the next sample would be 28672 * 60 / 64 +
    // 28672 = 55552 and is cut to 32767. For filter 3 the products give 980 and -55, so 925. For
    // filter 7 they give 1906 and 468, and the nibble adds 1, so 2375.
    const HandCase cases[] = {
        {"filter 0 shift 12 keeps the nibble", {}, 0x0C, 0x3, {3, 3, 3}},
        {"a nibble of 8 is -8", {}, 0x0C, 0x8, {-8, -8}},
        {"shift 0 scales by 4096", {}, 0x00, 0x7, {28672}},
        {"shift 13 scales by 512", {}, 0x0D, 0x1, {512, 512}},
        {"shift 15 scales by 512", {}, 0x0F, 0xF, {-512}},
        {"filter 1 saturates high", {}, 0x10, 0x7, {28672, 32767, 32767}},
        {"filter 1 saturates low", {}, 0x10, 0x8, {-32768, -32768}},
        // (-1 x 115) >> 6 is -2: each product is shifted down on its own, without rounding.
        {"negative products round down", {-1, 0}, 0x2C, 0x0, {-2}},
        {"filter 3 uses both weights", {640, 64}, 0x3C, 0x0, {(640 * 98 >> 6) + (64 * -55 >> 6)}},
        {"filter 7 acts as filter 4", {1000, -500}, 0x7C, 0x1, {(1000 * 122 >> 6) + (-500 * -60 >> 6) + 1}},
    };
    for (const HandCase& c : cases) {
        // Works on a copy, since decoding replaces the history with the block's last two samples.
        SovSpuAdpcmState state = c.before;
        const std::vector<int16_t> out = decode(block(c.head, c.nibble), &state);
        ASSERT_EQ(out.size(), 28u) << c.name;
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(out[i], c.first[i]) << c.name << " sample " << i;
        EXPECT_EQ(state.previous_sample, out[27]) << c.name;
        EXPECT_EQ(state.previous_previous_sample, out[26]) << c.name;
    }
}

TEST(MovieAdpcm, ReservedFilterDecodesAsFilterFour) {
    std::vector<uint8_t> seven = movie_test::adpcm_blocks(4, 3);
    std::vector<uint8_t> four = seven;
    // Both copies keep the same shift in the low four bits, so the filter number is the sole
    // difference between them.
    for (std::size_t b = 0; b < seven.size(); b += 16) {
        seven[b] = uint8_t(0x70 | (seven[b] & 0x0F));
        four[b] = uint8_t(0x40 | (seven[b] & 0x0F));
    }
    // A history other than zero makes the filter weights count from the first sample on.
    SovSpuAdpcmState a{300, -200};
    SovSpuAdpcmState b = a;
    EXPECT_EQ(decode(seven, &a), decode(four, &b));
}

// Every filter and shift, with the history carried over several calls as over a movie's frames.
TEST(MovieAdpcm, MatchesTheModelWithHistoryAcrossFrames) {
    SovSpuAdpcmState state{};
    SovSpuAdpcmState model{};
    for (uint32_t frame = 0; frame < 6; ++frame) {
        std::vector<uint8_t> bytes = movie_test::adpcm_blocks(105, frame);
        // Gives each block its own head byte. A frame has 105 blocks and the start moves on by 7,
        // so frames 0 to 4 together cover all 128 pairs of filter and shift.
        for (std::size_t b = 0; b < bytes.size(); b += 16) bytes[b] = uint8_t((b / 16 + frame * 7) % 128);
        ASSERT_EQ(decode(bytes, &state), reference(bytes, &model)) << "frame " << frame;
        ASSERT_EQ(state.previous_sample, model.previous_sample);
        ASSERT_EQ(state.previous_previous_sample, model.previous_previous_sample);
    }
}

TEST(MovieAdpcm, DecodesWholeBlocksWithinOneHalfFrame) {
    struct Case {
        std::size_t bytes;
        std::size_t samples;
    };
    // 15 bytes are no block and 31 are one. 1680 bytes are the 105 blocks that fill the output,
    // and anything after them is left undecoded.
    const Case cases[] = {{0, 0}, {15, 0}, {16, 28}, {31, 28}, {1680, 2940}, {1696, 2940}, {4096, 2940}};
    for (const Case& c : cases) {
        // Rounds up to whole blocks, then cuts the bytes to the exact length, which can end inside
        // a block.
        std::vector<uint8_t> bytes = movie_test::adpcm_blocks((c.bytes + 15) / 16, 9);
        bytes.resize(c.bytes);
        SovSpuAdpcmState state{5, 6};
        EXPECT_EQ(decode(bytes, &state).size(), c.samples) << c.bytes << " bytes";
        if (c.samples == 0) {
            // Without a whole block the history must stay as it was, ready for the next call.
            EXPECT_EQ(state.previous_sample, 5);
        }
    }
}

}  // namespace
