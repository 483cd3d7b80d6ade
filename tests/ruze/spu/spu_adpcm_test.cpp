// ADPCM decoding and the Gaussian table, checked against the hardware table and ffmpeg's decoder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "ruze/spu_dsp.h"
#include "spu_fixture.h"
#include "support/run_process.h"

using namespace spu_test;

namespace {

// Checks the Gaussian table, its interpolation and the ADPCM block decoder against worked numbers,
// a table in a text file and, where it was found at configure time, ffmpeg. The table is read one
// number to a line, skipping blank lines and those starting with #; a file that can't be opened
// yields an empty vector, which the size assertion catches before it is indexed. Decoding keeps
// its state in two history samples passed by reference, so the blocks of a bank must be decoded in
// order.
std::vector<int> read_gauss_table() {
    std::ifstream in(std::string(SOV_SOURCE_DIR) + "/data/spu/spu-gauss-table.txt");
    std::vector<int> g;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') g.push_back(std::stoi(line));
    return g;
}

TEST(SpuGaussTable, GroupsFollowTheHardwareTable) {
    const std::int16_t first[4] = {4807, 22963, 4871, -1};
    const std::int16_t last[4] = {-1, 4871, 22963, 4807};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(spu_gauss_tbl[0][k], first[k]);
        EXPECT_EQ(spu_gauss_tbl[255][k], last[k]);
    }
    const std::vector<int> g = read_gauss_table();
    ASSERT_EQ(g.size(), 512u);
    for (int i = 0; i < 256; ++i) {
        // The file holds one curve of 512 values, and each row picks four points 256 apart in
        // pairs that run in opposite directions. Row 0 takes g[255], g[511], g[256] and g[0]; row
        // 255 takes g[0], g[256], g[511] and g[255], the same weights mirrored.
        EXPECT_EQ(spu_gauss_tbl[i][0], g[255 - i]) << i;
        EXPECT_EQ(spu_gauss_tbl[i][1], g[511 - i]) << i;
        EXPECT_EQ(spu_gauss_tbl[i][2], g[256 + i]) << i;
        EXPECT_EQ(spu_gauss_tbl[i][3], g[i]) << i;
    }
}

TEST(SpuGaussTable, InterpolationWeighsTheWindowOldestFirst) {
    VoiceState v{};
    v.gwin[0] = 1000;  // oldest when gpos is 0
    v.gwin[1] = 2000;
    v.gwin[2] = 3000;
    v.gwin[3] = 4000;
    v.spos = 0;
    // Each product is rounded down before the sum: 293 + 2803 + 891 - 1 = 3986, halved to 1993.
    // Shifting only the total would give 1994.
    const int expected = (((4807 * 1000) >> 14) + ((22963 * 2000) >> 14) + ((4871 * 3000) >> 14) + ((-1 * 4000) >> 14)) >> 1;
    EXPECT_EQ(spu_gauss_interpolate(v), expected);
    // The window is a ring: its samples stay put and only the start moves, so gwin[0] becomes the
    // newest and gets the weight -1.
    v.gpos = 1;  // the oldest is now gwin[1]
    const int rotated = (((4807 * 2000) >> 14) + ((22963 * 3000) >> 14) + ((4871 * 4000) >> 14) + ((-1 * 1000) >> 14)) >> 1;
    EXPECT_EQ(spu_gauss_interpolate(v), rotated);
}

// The nibble fills all 28 samples of the block, hist1 is the newest sample before it and hist2 the
// one before that; first is the expected first output.
struct DecodeCase {
    const char* name;
    int shift, filter;
    std::int16_t hist1, hist2;
    int nibble;
    std::int16_t first;
};

TEST(SpuAdpcm, DecodesTheFirstSampleOfEachShape) {
    // The signed nibble is scaled by the shift, then the prediction is added and the sum clamped
    // to 16 bits. For "filter 2", 115000 >> 5 = 3593 and -26000 >> 5 = -813, their sum halves to
    // 1390, and the nibble makes it 1391. At shifts 13 and 15 only the sign counts, giving -128 or
    // 0.
    const DecodeCase cases[] = {
        {"shift 0 positive", 0, 0, 0, 0, 3, 3 << 12},
        {"shift 0 negative", 0, 0, 0, 0, 0xF, -(1 << 12)},
        {"shift 12", 12, 0, 0, 0, 0x8, -8},
        {"shift 13 sign set", 13, 0, 0, 0, 0x9, -128},
        {"shift 15 sign clear", 15, 0, 0, 0, 0x7, 0},
        {"filter 1", 12, 1, 1000, 0, 0, ((1000 * 60) >> 5) >> 1},
        {"filter 2", 12, 2, 1000, 500, 1, 1 + ((((1000 * 115) >> 5) + ((500 * -52) >> 5)) >> 1)},
        {"filter 4", 12, 4, -700, 300, 0, (((-700 * 122) >> 5) + ((300 * -60) >> 5)) >> 1},
        {"filters 5 to 7 predict nothing", 12, 6, 1000, 1000, 2, 2},
        {"clamped high", 0, 4, 32000, 0, 7, 32767},
        {"clamped low", 0, 4, -32000, 0, 8, -32768},
    };
    for (const DecodeCase& c : cases) {
        std::array<int, 28> n{};
        n.fill(c.nibble);
        const auto b = block(c.shift, c.filter, 0, n);
        std::int16_t h1 = c.hist1, h2 = c.hist2, out[28];
        spu_adpcm_decode_block(b.data(), h1, h2, out);
        EXPECT_EQ(out[0], c.first) << c.name;
        // The histories must end as the last two samples, newest first, because the next block
        // predicts from them.
        EXPECT_EQ(h1, out[27]) << c.name;
        EXPECT_EQ(h2, out[26]) << c.name;
    }
}

TEST(SpuAdpcm, DecodesLowNibbleFirst) {
    std::array<int, 28> n{};
    // Neighbours differ, so swapped nibbles would show at once. Values up to 7 have no sign bit,
    // and shift 12 with filter 0 passes them through unchanged.
    for (int i = 0; i < 28; ++i) n[i] = i % 8;
    const auto b = block(12, 0, 0, n);
    std::int16_t h1 = 0, h2 = 0, out[28];
    spu_adpcm_decode_block(b.data(), h1, h2, out);
    for (int i = 0; i < 28; ++i) EXPECT_EQ(out[i], i % 8) << i;
}

// A synthetic bank: random blocks with shifts that keep the signal in range; every filtered block
// (filters 1 to 4) follows an unfiltered one, so both decoders enter it with the same history.
std::vector<std::uint8_t> synthetic_bank(int blocks, std::vector<int>& filters) {
    // A fixed seed gives the same bank on every run, so the limits on the difference stay
    // meaningful.
    std::mt19937 rng(1234);
    std::vector<std::uint8_t> bank;
    for (int i = 0; i < blocks; ++i) {
        const int filter = i % 2 ? 1 + static_cast<int>(rng() % 4) : 0;
        // Shifts 6 to 12 keep a scaled nibble within 32768 >> 6 = 512, which leaves room for the
        // filters to build on it.
        const int shift = 6 + static_cast<int>(rng() % 7);
        std::array<int, 28> n{};
        for (int& x : n) x = static_cast<int>(rng() % 16);
        const auto b = block(shift, filter, 0, n);
        bank.insert(bank.end(), b.begin(), b.end());
        filters.push_back(filter);
    }
    return bank;
}

TEST(SpuAdpcm, MatchesFfmpegDecoderOnASyntheticBank) {
#ifndef SOV_FFMPEG_PROGRAM
    GTEST_SKIP() << "ffmpeg not found at configure time";
#else
    std::vector<int> filters;
    const std::vector<std::uint8_t> bank = synthetic_bank(400, filters);
    // The process id keeps test runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("sov-spu-adpcm-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto vag = dir / "bank.vag";
    const auto raw = dir / "bank.raw";
    {
        // A mono VAG header (big-endian fields) in front of the blocks.
        std::vector<std::uint8_t> header(48, 0);
        auto be32 = [&](int at, std::uint32_t v) {
            for (int k = 0; k < 4; ++k) header[at + k] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
        };
        header[0] = 'V', header[1] = 'A', header[2] = 'G', header[3] = 'p';
        be32(4, 0x20);
        be32(12, static_cast<std::uint32_t>(bank.size()));
        be32(16, 44100);
        // The stream closes at the end of this scope, so the file is complete before ffmpeg opens
        // it.
        std::ofstream out(vag, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        out.write(reinterpret_cast<const char*>(bank.data()), static_cast<std::streamsize>(bank.size()));
    }
    const ProcessResult r = run_process(SOV_FFMPEG_PROGRAM, {"-v", "error", "-y", "-i", vag.string(), "-f", "s16le",
                                                             "-acodec", "pcm_s16le", raw.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<std::int16_t> reference;
    {
        std::ifstream again(raw, std::ios::binary);
        std::stringstream ss;
        ss << again.rdbuf();
        const std::string bytes = ss.str();
        reference.resize(bytes.size() / 2);
        std::memcpy(reference.data(), bytes.data(), reference.size() * 2);
    }
    std::filesystem::remove_all(dir);
    // 16 bytes decode to 28 samples, so 400 blocks need 11200. The loop below indexes the
    // reference by block and relies on this.
    ASSERT_EQ(reference.size(), bank.size() / 16 * 28);

    // ffmpeg rounds the prediction once (a division by 64) where the console rounds each term
    // down; filter 0 has no prediction and must match exactly, the others stay within a few steps.
    std::int16_t h1 = 0, h2 = 0;
    int worst = 0;
    long total = 0;
    int loudest = 0;
    for (std::size_t b = 0; b < bank.size() / 16; ++b) {
        std::int16_t out[28];
        spu_adpcm_decode_block(&bank[b * 16], h1, h2, out);
        for (int i = 0; i < 28; ++i) {
            const int diff = std::abs(out[i] - reference[b * 28 + i]);
            // Filter 0 ignores the history and leaves equal samples in both decoders, so a
            // difference can't outlive the one filtered block it arose in.
            if (filters[b] == 0) {
                EXPECT_EQ(diff, 0) << "block " << b << " sample " << i;
            }
            worst = std::max(worst, diff);
            total += diff;
            loudest = std::max(loudest, std::abs(static_cast<int>(reference[b * 28 + i])));
        }
    }
    // The rounding difference feeds back through the filters but stays tiny next to the signal; a
    // wrong coefficient, shift or nibble order is off by thousands.
    const double mean = static_cast<double>(total) / static_cast<double>(reference.size());
    // A nearly silent bank would pass the limits below without proving anything, so the signal
    // must be loud first.
    EXPECT_GT(loudest, 8000);
    EXPECT_LE(worst, 128);
    EXPECT_LE(mean, 12.0);
    std::printf("ffmpeg cross-check: loudest %d, worst difference %d, mean %.2f\n", loudest, worst, mean);
#endif
}

}  // namespace
