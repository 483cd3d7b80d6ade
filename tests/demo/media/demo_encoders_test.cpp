// The demo disc's encoders, checked by decoding back with the program's own decoders: the sound
// driver's ADPCM through the movie preparation's block decoder, MDEC frames through the movie
// decoder process the player starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "demo_movie.h"
#include "demo_movie_mdec.h"
#include "demo_sound_adpcm.h"
#include "movie/movie_decoder.h"
#include "movie/movie_source.h"
#include "movie/movie_test_str.h"

namespace {

// Counts pixels, not bytes: an RGB frame here takes three times this many bytes.
constexpr std::size_t kPixels = std::size_t(demo_movie::kWidth) * demo_movie::kHeight;

// Feeds the decoder 1680 bytes at a time, which is 105 blocks of 16 bytes or 2940 samples, and a
// shorter last part. The state is a copy, so the caller's history stays as it was, but it carries
// over from one part to the next because each block may predict from the samples before it.
std::vector<std::int16_t> decode(const std::vector<std::uint8_t>& adpcm, SovSpuAdpcmState state = {}) {
    std::vector<std::int16_t> out;
    for (std::size_t at = 0; at < adpcm.size(); at += 1680) {
        std::int16_t part[SOV_MOVIE_AUDIO_HALF_SAMPLES];
        const std::size_t n = decode_spu_adpcm(adpcm.data() + at, std::min<std::size_t>(1680, adpcm.size() - at), &state, part);
        out.insert(out.end(), part, part + n);
    }
    return out;
}

// Signal to error ratio in decibels.
double snr(const std::vector<std::int16_t>& wanted, const std::vector<std::int16_t>& got) {
    // Indexes both vectors by the length of the wanted one, so the decoded one must be at least as
    // long.
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        signal += double(wanted[i]) * wanted[i];
        noise += (double(got[i]) - wanted[i]) * (double(got[i]) - wanted[i]);
    }
    // The floor of 1 keeps an exact match from dividing by zero. An all-zero signal still gives
    // minus infinity, so silence can't be judged by this ratio.
    return 10 * std::log10(signal / std::max(noise, 1.0));
}

std::vector<std::int16_t> tone(std::size_t count, double hertz, double amplitude) {
    std::vector<std::int16_t> s(count);
    // The amplitude may be 32767 at most, or the narrowing to 16 bits would change the peaks.
    for (std::size_t i = 0; i < count; ++i) s[i] = std::int16_t(std::lround(amplitude * std::sin(2 * M_PI * hertz * double(i) / 44100)));
    return s;
}

TEST(DemoAdpcm, TonesDecodeCloseToTheirSource) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> samples;
        // In decibels; 0 selects an exact comparison instead of a ratio.
        double min_snr;
    };
    // 210 blocks make 3360 bytes, so this case needs two passes in decode and also covers the
    // state handed between them. The pitch rises by about 1 Hz per sample, from 100 Hz to nearly 6
    // kHz.
    std::vector<std::int16_t> sweep(28 * 210);
    for (std::size_t i = 0; i < sweep.size(); ++i)
        sweep[i] = std::int16_t(std::lround(20000 * std::sin(2 * M_PI * (100 + double(i) / 2) * double(i) / 44100)));
    std::vector<std::int16_t> loud = tone(28 * 105, 440, 32767);  // clips at the ends of the range
    const Case cases[] = {
        {"quiet tone", tone(28 * 105, 440, 300), 30},
        {"loud tone", loud, 30},
        {"sweep", sweep, 25},
        {"silence", std::vector<std::int16_t>(28 * 10, 0), 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a zero history, matching the default state that decode starts
        // with.
        SovSpuAdpcmState history{};
        const std::vector<std::uint8_t> adpcm = demo_sound::encode_adpcm(c.samples.data(), c.samples.size(), history);
        // Each 28 samples become one 16-byte block: 2940 samples give 105 blocks, 1680 bytes.
        ASSERT_EQ(adpcm.size(), c.samples.size() / 28 * 16) << c.name;
        const std::vector<std::int16_t> back = decode(adpcm);
        if (c.min_snr == 0)
            EXPECT_EQ(back, c.samples) << c.name;
        else
            EXPECT_GE(snr(c.samples, back), c.min_snr) << c.name;
        // The encoder has to predict from what the decoder will reconstruct, not from the source
        // samples, or the errors would build up from block to block.
        EXPECT_EQ(history.previous_sample, back.back()) << c.name << ": the history is the decoder's";
    }
}

TEST(DemoAdpcm, ARestartedRunDecodesTheSameAfterAnyHistoryAndAShortTailIsPadded) {
    // 229 samples fill eight blocks and leave five over, which need a ninth padded block: 144
    // bytes.
    const std::vector<std::int16_t> samples = tone(28 * 8 + 5, 700, 9000);
    // A history other than zero, so that a first block which leaned on it would show.
    SovSpuAdpcmState history{1234, -777};
    const std::vector<std::uint8_t> adpcm = demo_sound::encode_adpcm(samples.data(), samples.size(), history, true);
    ASSERT_EQ(adpcm.size(), 9u * 16);
    // The high nibble of a block's first byte picks the prediction filter, and filter 0 uses no
    // earlier samples.
    EXPECT_EQ(adpcm[0] >> 4, 0) << "the first block predicts nothing";
    // Opposite extremes against zeros: the outputs agree only if the run never draws on the state
    // it was given.
    EXPECT_EQ(decode(adpcm, {30000, -30000}), decode(adpcm, {0, 0}));
}

// A smooth picture: colour gradients with a soft bright disc, as the decoder's quantiser keeps them.
std::vector<std::uint8_t> smooth_picture(void) {
    std::vector<std::uint8_t> rgb(kPixels * 3);
    for (int y = 0; y < demo_movie::kHeight; ++y)
        for (int x = 0; x < demo_movie::kWidth; ++x) {
            const double d = std::hypot(x - 200.0, y - 100.0);
            // Adds 90 at the centre and about a third of that 55 pixels away, so the disc has no
            // hard rim.
            const double glow = 90 * std::exp(-d * d / 3000);
            std::uint8_t* p = &rgb[(std::size_t(y) * demo_movie::kWidth + x) * 3];
            p[0] = std::uint8_t(std::min(255.0, 30 + x * 0.6 + glow));
            p[1] = std::uint8_t(std::min(255.0, 20 + y * 0.8 + glow));
            p[2] = std::uint8_t(std::min(255.0, 200 - x * 0.4 + glow * 0.3));
        }
    return rgb;
}

// Hard edges across the blocks: large levels (escapes), long runs and clipped pixels.
std::vector<std::uint8_t> sharp_picture(void) {
    std::vector<std::uint8_t> rgb(kPixels * 3);
    for (std::size_t i = 0; i < kPixels; ++i) {
        const int x = int(i % demo_movie::kWidth), y = int(i / demo_movie::kWidth);
        // Cells of 12 by 10 pixels don't line up with the 8-pixel transform blocks, so edges fall
        // at varying places inside them.
        const bool check = ((x / 12) + (y / 10)) % 2 == 0;
        rgb[3 * i + 0] = check ? 250 : 5;
        rgb[3 * i + 1] = check ? 240 : 10;
        rgb[3 * i + 2] = x < 160 ? 0 : 255;
    }
    return rgb;
}

// What play hands back. The prepared movie has already been cleaned up by then, and the tests read
// just its audio frame count.
struct Decoded {
    std::vector<std::vector<std::uint8_t>> frames;
    std::vector<std::int16_t> pcm;
    SovPreparedMovie prepared{};
};

// Prepares the STR bytes as the player does and reads every frame from the decoder process.
Decoded play(const std::vector<std::uint8_t>& str, const std::filesystem::path& folder) {
    Decoded out;
    const std::filesystem::path path = folder / "OPEN.STR";
    movie_test::write_file(path, str);
    // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns
    // a value. Execution goes on after a failure, hence the checks on the sound file and the pipe
    // below.
    EXPECT_EQ(sov_movie_prepare_file(path.c_str(), &out.prepared), 0);
    if (out.prepared.audio_pcm) {
        std::int16_t buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 2, 4096, out.prepared.audio_pcm)) > 0) out.pcm.insert(out.pcm.end(), buffer, buffer + n);
    }
    pid_t child = 0;
    std::FILE* pipe = sov_movie_decoder_open_prepared(&out.prepared, 0, 320, 240, &child);
    EXPECT_NE(pipe, nullptr);
    if (pipe) {
        std::vector<std::uint8_t> frame(kPixels * 3);
        for (;;) {
            SovMovieReadResult read;
            sov_movie_decoder_read_frame(&read, pipe, frame.data(), frame.size());
            // A short read ends the movie, and a partly filled frame is dropped rather than
            // compared.
            if (read.bytes < frame.size()) break;
            out.frames.push_back(frame);
        }
        SovMovieCloseResult closed;
        sov_movie_decoder_close(&closed, pipe, child, 0);
    }
    sov_movie_cleanup_source(&out.prepared);
    return out;
}

// Averages over colour bytes, not pixels. The second picture must be at least as long as the
// first, and the first must not be empty.
double mean_error(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / double(a.size());
}

class DemoMovie : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running at the same time out of each other's
        // folder.
        folder_ = std::filesystem::temp_directory_path() / ("sov-demo-movie-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed ASSERT too, so the movie file doesn't stay behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(DemoMovie, PicturesDecodeCloseToTheirSourceWithTheirColours) {
    demo_movie::Clip clip;
    clip.frames = 2;
    clip.rgb = smooth_picture();
    const std::vector<std::uint8_t> sharp = sharp_picture();
    clip.rgb.insert(clip.rgb.end(), sharp.begin(), sharp.end());
    // Silence for two frames in two channels; this test looks at the pictures alone.
    clip.pcm.assign(2 * 2 * demo_movie::kFrameSamples, 0);
    const Decoded d = play(demo_movie::str_movie(clip, 2), folder_);
    ASSERT_EQ(d.frames.size(), 2u);
    const std::vector<std::uint8_t> smooth(clip.rgb.begin(), clip.rgb.begin() + std::ptrdiff_t(kPixels * 3));
    EXPECT_LT(mean_error(d.frames[0], smooth), 3.0);
    EXPECT_LT(mean_error(d.frames[1], sharp), 12.0) << "hard edges lose detail but keep their place";
    // Pixels well inside flat areas keep their colour: the left half of the sharp picture has no
    // blue, the right half full blue; the disc's centre is bright.
    const auto at = [](const std::vector<std::uint8_t>& f, int x, int y, int c) { return int(f[(std::size_t(y) * 320 + x) * 3 + c]); };
    // Both points lie near the middle of a check, away from its edges: x 42 is in the cell from 36
    // to 47, y 125 in the one from 120 to 129. Both cells are dark in red and green, so the two
    // points differ in blue alone.
    EXPECT_LT(at(d.frames[1], 42, 125, 2), 40);
    EXPECT_GT(at(d.frames[1], 282, 125, 2), 215);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(at(d.frames[0], 200, 100, c), at(smooth, 200, 100, c), 8) << c;
}

TEST_F(DemoMovie, TheClipLoopsWithItsSoundAndEachFrameFitsItsSectors) {
    demo_movie::Clip clip;
    clip.frames = 3;
    for (unsigned f = 0; f < clip.frames; ++f) {
        std::vector<std::uint8_t> frame = smooth_picture();
        // Divides red by 1, 2 and 3, which makes the three frames distinct; otherwise the loop
        // checks below would pass on any frame order.
        for (std::size_t i = 0; i < kPixels; ++i) frame[3 * i] = std::uint8_t(frame[3 * i] / (f + 1));  // less red each frame
        clip.rgb.insert(clip.rgb.end(), frame.begin(), frame.end());
    }
    // Different pitches left and right, so that swapped or mixed channels fail the ratios at the
    // end.
    const std::vector<std::int16_t> left = tone(clip.frames * demo_movie::kFrameSamples, 440, 8000);
    const std::vector<std::int16_t> right = tone(clip.frames * demo_movie::kFrameSamples, 660, 8000);
    for (std::size_t i = 0; i < left.size(); ++i) clip.pcm.insert(clip.pcm.end(), {left[i], right[i]});

    // Seven frames from a clip of three play as 0 1 2 0 1 2 0, two full passes and the start of a
    // third.
    const std::vector<std::uint8_t> str = demo_movie::str_movie(clip, 7);
    // Each frame's video sectors stay within the limit; the sound follows in one left and one right sector.
    std::size_t sectors = str.size() / 2048;
    EXPECT_LE(sectors, 7 * (demo_movie::kMaxVideoSectors + 2));
    const Decoded d = play(str, folder_);
    EXPECT_EQ(d.prepared.audio_frame_count, 7u);
    ASSERT_EQ(d.frames.size(), 7u);
    EXPECT_EQ(d.frames[3], d.frames[0]) << "frame 4 starts the clip again";
    EXPECT_EQ(d.frames[6], d.frames[0]);
    EXPECT_NE(d.frames[1], d.frames[0]);
    // Counts single 16-bit values, both channels together, for one pass of the clip.
    const std::size_t loop = clip.frames * demo_movie::kFrameSamples * 2;
    ASSERT_EQ(d.pcm.size(), 7 * demo_movie::kFrameSamples * 2);
    // Compares the first pass with the second. A block that predicted from the end of the pass
    // before would normally break this exact match, as the first pass has no such past.
    EXPECT_TRUE(std::equal(d.pcm.begin(), d.pcm.begin() + std::ptrdiff_t(loop), d.pcm.begin() + std::ptrdiff_t(loop)))
        << "the sound loops with the pictures, sample for sample";
    std::vector<std::int16_t> got_left, got_right;
    // Separates the interleaved channels for the first pass only, the stretch that the source
    // tones cover.
    for (std::size_t i = 0; i < loop / 2; ++i) {
        got_left.push_back(d.pcm[2 * i]);
        got_right.push_back(d.pcm[2 * i + 1]);
    }
    EXPECT_GE(snr(left, got_left), 30);
    EXPECT_GE(snr(right, got_right), 30);
}

}  // namespace
