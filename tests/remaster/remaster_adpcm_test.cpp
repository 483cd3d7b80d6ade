// Microsoft ADPCM blocks: ffmpeg's own encoder output decodes as ffmpeg decodes it, the predictors
// its encoder never uses follow the shift formula, and no block reads or writes out of bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "remaster/remaster_adpcm.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int16_t kStandardCoefs[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64},
                                               {240, 0}, {460, -208}, {392, -232}};

SovAdpcmFormat format_of(int channels, int align, int block_frames) {
    SovAdpcmFormat f{channels, align, block_frames, {}};
    std::memcpy(f.coefs, kStandardCoefs, sizeof f.coefs);
    return f;
}

std::vector<std::uint8_t> read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned le16(const std::uint8_t* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }
std::uint32_t le32(const std::uint8_t* p) { return le16(p) | std::uint32_t(le16(p + 2)) << 16; }

struct Wave {
    SovAdpcmFormat format{};
    std::vector<std::uint8_t> data;
};

// The format and data chunks of a RIFF WAVE file.
bool parse_wave(const std::vector<std::uint8_t>& file, Wave* wave) {
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0) return false;
    bool have_fmt = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint32_t size = le32(&file[at + 4]);
        const std::uint8_t* body = &file[at + 8];
        if (at + 8 + size > file.size()) return false;
        if (std::memcmp(&file[at], "fmt ", 4) == 0 && size >= 22 + 28) {
            if (le16(body) != 2) return false;
            wave->format.channels = int(le16(body + 2));
            wave->format.align = int(le16(body + 12));
            wave->format.block_frames = int(le16(body + 18));
            for (int i = 0; i < 7; ++i) {
                wave->format.coefs[i][0] = static_cast<std::int16_t>(le16(body + 22 + 4 * i));
                wave->format.coefs[i][1] = static_cast<std::int16_t>(le16(body + 24 + 4 * i));
            }
            have_fmt = true;
        } else if (std::memcmp(&file[at], "data", 4) == 0) {
            wave->data.assign(body, body + size);
        }
        at += 8 + size + (size & 1);
    }
    return have_fmt && !wave->data.empty();
}

class AdpcmFfmpeg : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        if (std::system("ffmpeg -version > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffmpeg is not installed";
        dir_ = new_temp_folder("sov-adpcm");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path dir_;
};

// A second of tones, a sweep and noise from a fixed generator: every predictor the encoder might
// pick and large deltas get exercised.
std::vector<std::int16_t> test_signal(int channels) {
    std::vector<std::int16_t> pcm;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 22050; ++i) {
        for (int c = 0; c < channels; ++c) {
            seed = seed * 1103515245u + 12345u;
            const int noise = int((seed >> 16) & 0x7FF) - 1024;
            const int tone = (i * (7 + 5 * c) % 200) * 300 - 30000;
            pcm.push_back(static_cast<std::int16_t>(i < 11025 ? tone / 2 + noise : noise * 16));
        }
    }
    return pcm;
}

TEST_P(AdpcmFfmpeg, DecodesAsFfmpegDoes) {
    const auto [channels, block_size] = GetParam();
    const std::vector<std::int16_t> pcm = test_signal(channels);
    {
        std::ofstream raw(dir_ / "in.raw", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(pcm.size() * 2));
    }
    const std::string d = dir_.string();
    const std::string encode = "ffmpeg -v error -y -f s16le -ar 22050 -ac " + std::to_string(channels) + " -i " + d +
                               "/in.raw -c:a adpcm_ms -block_size " + std::to_string(block_size) + " " + d + "/out.wav";
    ASSERT_EQ(std::system(encode.c_str()), 0);
    ASSERT_EQ(std::system(("ffmpeg -v error -y -i " + d + "/out.wav -f s16le " + d + "/out.raw").c_str()), 0);

    Wave wave;
    ASSERT_TRUE(parse_wave(read_all(dir_ / "out.wav"), &wave));
    ASSERT_EQ(wave.format.channels, channels);
    ASSERT_EQ(wave.format.align, block_size);
    const std::vector<std::uint8_t> expected_bytes = read_all(dir_ / "out.raw");
    std::vector<std::int16_t> expected(expected_bytes.size() / 2);
    std::memcpy(expected.data(), expected_bytes.data(), expected.size() * 2);

    std::vector<std::int16_t> decoded;
    std::vector<std::int16_t> block(8192);
    const std::size_t blocks = wave.data.size() / std::size_t(wave.format.align);
    for (std::size_t b = 0; b < blocks; ++b) {
        ASSERT_EQ(sov_remaster_adpcm_block(wave.format, wave.data.data(), wave.data.size(), std::int64_t(b),
                                           block.data(), block.size()),
                  0);
        decoded.insert(decoded.end(), block.begin(), block.begin() + wave.format.block_frames * channels);
    }
    ASSERT_GE(decoded.size(), pcm.size());
    ASSERT_GE(expected.size(), pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) ASSERT_EQ(decoded[i], expected[i]) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(MonoStereoTwoBlockSizes, AdpcmFfmpeg,
                         ::testing::Values(std::pair{1, 256}, std::pair{1, 1024}, std::pair{2, 512}, std::pair{2, 2048}));

// One mono block with header (index, delta 20, first sample -1001, second 331) and six codes.
std::vector<std::uint8_t> mono_block(std::uint8_t index) {
    return {index, 20, 0, static_cast<std::uint8_t>(-1001 & 0xFF), static_cast<std::uint8_t>((-1001 >> 8) & 0xFF),
            331 & 0xFF, 331 >> 8, 0x0F, 0x79, 0x3C};
}

TEST(AdpcmBlock, PredictorsShiftTheirSumsAndHighIndexesMeanZero) {
    // Expected values from (s1 x c1 + s2 x c2) >> 8 + code x delta; predictors 3 to 6 give negative
    // sums that a division would round the other way.
    struct Case {
        std::uint8_t index;
        std::int16_t samples[8];
    };
    const Case cases[] = {
        {1, {331, -1001, -2333, -3682, -4919, -6422, -7652, -9206}},
        {2, {331, -1001, 0, -17, 112, -266, 273, -324}},
        {3, {331, -1001, -668, -769, -632, -933, -585, -996}},
        {4, {331, -1001, -939, -898, -730, -951, -619, -905}},
        {5, {331, -1001, -2068, -2920, -3455, -4102, -4291, -4702}},
        {6, {331, -1001, -1833, -1917, -1163, -310, 852, 1261}},
        {7, {331, -1001, -1001, -1018, -906, -1172, -899, -1223}},
        {200, {331, -1001, -1001, -1018, -906, -1172, -899, -1223}},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> data = mono_block(c.index);
        std::int16_t out[8];
        ASSERT_EQ(sov_remaster_adpcm_block(format_of(1, int(data.size()), 8), data.data(), data.size(), 0, out, 8), 0);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], c.samples[i]) << "predictor " << int(c.index) << " sample " << i;
    }
}

TEST(AdpcmBlock, StaysInsideTheBlockTheDataAndTheBuffer) {
    // Two 10-byte blocks; the second's bytes must never reach the first's output.
    std::vector<std::uint8_t> data = mono_block(0);
    const std::vector<std::uint8_t> second = {0, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x77, 0x77, 0x77};
    data.insert(data.end(), second.begin(), second.end());
    std::int16_t out[40];

    // A block that claims more frames than its bytes hold: the rest is silent.
    std::fill(std::begin(out), std::end(out), 0x5555);
    ASSERT_EQ(sov_remaster_adpcm_block(format_of(1, 10, 20), data.data(), data.size(), 0, out, 40), 0);
    for (int i = 8; i < 20; ++i) EXPECT_EQ(out[i], 0) << i;
    EXPECT_EQ(out[20], 0x5555);

    // The last block cut short decodes as far as the data reaches.
    ASSERT_EQ(sov_remaster_adpcm_block(format_of(1, 10, 8), data.data(), 18, 1, out, 40), 0);
    EXPECT_NE(out[3], 0);
    EXPECT_EQ(out[4], 0);  // the second code byte is missing

    // Too close to the end for a header, or past it: silent.
    for (std::int64_t block : {std::int64_t(1), std::int64_t(1) << 40}) {
        std::fill(std::begin(out), std::end(out), 0x5555);
        ASSERT_EQ(sov_remaster_adpcm_block(format_of(1, 10, 8), data.data(), 16, block, out, 40), 0);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], 0);
    }

    // A block larger than the buffer is refused without a write.
    std::fill(std::begin(out), std::end(out), 0x5555);
    EXPECT_EQ(sov_remaster_adpcm_block(format_of(2, 10, 21), data.data(), data.size(), 0, out, 40), -1);
    EXPECT_EQ(out[0], 0x5555);
}

TEST(AdpcmBlock, DeltaGrowthNeverOverflows) {
    // Every code 7 keeps multiplying the delta by 3.
    std::vector<std::uint8_t> data = {0, 0xFF, 0x7F, 0, 0, 0, 0};
    data.resize(7 + 2048, 0x77);
    std::vector<std::int16_t> out(4098);
    ASSERT_EQ(sov_remaster_adpcm_block(format_of(1, int(data.size()), 4098), data.data(), data.size(), 0, out.data(),
                                       out.size()),
              0);
    EXPECT_EQ(out.back(), 32767);
}

}  // namespace
