// The decoders on the real ffmpeg: an HD movie and its sound made here from test sources, and a
// disc movie of grey MDEC frames split by the preparation.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "movie/movie_decoder.h"
#include "movie/movie_source.h"
#include "movie/movie_test_str.h"
#include "movie/movie_test_support.h"
#include "support/run_process.h"

namespace {

// Reads whole frames until the stream ends; the count, the first frame and the bytes of a last partial one.
struct Frames {
    unsigned count = 0;
    std::vector<uint8_t> first;
    std::size_t trailing = 0;
};

Frames read_frames(std::FILE* stream, std::size_t frame_bytes) {
    Frames frames;
    std::vector<uint8_t> buffer(frame_bytes);
    for (;;) {
        SovMovieReadResult read;
        sov_movie_decoder_read_frame(&read, stream, buffer.data(), buffer.size());
        EXPECT_EQ(read.error, 0);
        if (read.bytes < frame_bytes) {
            EXPECT_EQ(read.eof, 1);
            frames.trailing = read.bytes;
            return frames;
        }
        if (frames.count++ == 0) frames.first = buffer;
    }
}

bool closes_cleanly(std::FILE* stream, pid_t child) {
    SovMovieCloseResult closed;
    sov_movie_decoder_close(&closed, stream, child, 0);
    return sov_movie_decoder_succeeded(&closed) == 1;
}

class MovieFfmpeg : public movie_test::MovieFolderTest {
protected:
    void SetUp() override {
        MovieFolderTest::SetUp();
        ffmpeg_ = find_on_path("ffmpeg");
        ASSERT_FALSE(ffmpeg_.empty()) << "ffmpeg is not on PATH";
    }

    // One second of a 64x48 test pattern at 30 frames a second with a 440 Hz tone at 48 kHz.
    std::string make_movie() {
        const std::string path = (folder_ / "hd movie 'one'.mkv").string();
        const ProcessResult made = run_process(
            ffmpeg_, {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=30:duration=1", "-f",
                      "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=1", "-c:v", "ffv1", "-c:a",
                      "pcm_s16le", path});
        EXPECT_EQ(made.exit_code, 0) << made.err;
        return path;
    }

    std::string ffmpeg_;
};

TEST_F(MovieFfmpeg, HdVideoGivesRgbaFramesAndStopsAtTheLimit) {
    const std::string movie = make_movie();
    const struct {
        unsigned limit;
        unsigned frames;
    } cases[] = {{5, 5}, {0, 30}};
    for (const auto& c : cases) {
        pid_t child = 0;
        std::FILE* stream = sov_movie_decoder_open_hd(movie.c_str(), c.limit, 32, 24, &child);
        ASSERT_NE(stream, nullptr);
        const Frames frames = read_frames(stream, 32 * 24 * 4);
        EXPECT_EQ(frames.count, c.frames) << "limit " << c.limit;
        EXPECT_EQ(frames.trailing, 0u);
        for (std::size_t i = 3; i < frames.first.size(); i += 4) ASSERT_EQ(frames.first[i], 255) << i;
        EXPECT_TRUE(closes_cleanly(stream, child));
    }
}

// By name, and from an open file that no longer has one (the player's separate HD sound track).
TEST_F(MovieFfmpeg, SoundGivesStereoPcmAtTheRate) {
    const std::string movie = make_movie();
    for (const bool by_name : {true, false}) {
        SCOPED_TRACE(by_name ? "by name" : "open file");
        pid_t child = 0;
        const int input = by_name ? -1 : open(movie.c_str(), O_RDONLY | O_CLOEXEC);
        if (!by_name) unlink(movie.c_str());
        std::FILE* stream = by_name ? sov_movie_decoder_open_audio(movie.c_str(), 22050, &child)
                                    : sov_movie_decoder_open_audio_input(input, 22050, &child);
        if (input >= 0) close(input);
        ASSERT_NE(stream, nullptr);
        std::vector<int16_t> pcm;
        int16_t pair[2];
        SovMovieReadResult read;
        while (sov_movie_decoder_read_frame(&read, stream, pair, sizeof(pair))->bytes == sizeof(pair)) {
            pcm.push_back(pair[0]);
            EXPECT_EQ(pair[0], pair[1]);
        }
        EXPECT_EQ(read.bytes, 0u);
        EXPECT_TRUE(closes_cleanly(stream, child));
        // One second at 22,050 Hz, give or take the resampler's edges.
        EXPECT_NEAR(double(pcm.size()), 22050.0, 64.0);
        int16_t peak = 0;
        for (int16_t s : pcm) peak = std::max<int16_t>(peak, s);
        EXPECT_GT(peak, 1000);
    }
}

TEST_F(MovieFfmpeg, PreparedDiscMovieDecodesToRgbFrames) {
    const std::filesystem::path str = folder_ / "GREY.STR";
    std::vector<movie_test::Payload> payloads = movie_test::grey_movie(32, 16, 6);
    payloads.push_back(movie_test::sound_payload(0, 6, movie_test::adpcm_blocks(105, 1)));
    payloads.push_back(movie_test::sound_payload(1, 6, movie_test::adpcm_blocks(105, 2)));
    movie_test::write_file(str, movie_test::wrap(payloads, movie_test::Layout::User2048));
    const struct {
        unsigned limit;
        unsigned frames;
    } cases[] = {{4, 4}, {0, 6}};
    for (const auto& c : cases) {
        SovPreparedMovie prepared{};
        testing::internal::CaptureStderr();
        ASSERT_EQ(sov_movie_prepare_file(str.c_str(), &prepared), 0) << testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(prepared.width, 32u);
        EXPECT_EQ(prepared.height, 16u);
        // As the players start it: through the open file, which has no name in the temporary folder.
        EXPECT_TRUE(movie_test::movie_temp_files(temp_).empty());
        pid_t child = 0;
        std::FILE* stream = sov_movie_decoder_open_prepared(&prepared, c.limit, 32, 16, &child);
        ASSERT_NE(stream, nullptr);
        const Frames frames = read_frames(stream, 32 * 16 * 3);
        EXPECT_EQ(frames.count, c.frames) << "limit " << c.limit;
        EXPECT_EQ(frames.trailing, 0u);
        for (uint8_t v : frames.first) ASSERT_NEAR(v, 128, 3);
        EXPECT_TRUE(closes_cleanly(stream, child));
        sov_movie_cleanup_source(&prepared);
    }
}

// ffmpeg's STR reader reports the end of its file as an input/output error, once for every read
// tried there. A decoder that stops at the movie's last frame never reads there: nothing is printed.
TEST_F(MovieFfmpeg, ADiscMovieDecodedToItsLastFrameLeavesNoErrorOutput) {
    const std::filesystem::path str = folder_ / "LONG.STR";
    movie_test::write_file(str, movie_test::wrap(movie_test::grey_movie(32, 16, 40), movie_test::Layout::User2048));
    SovPreparedMovie prepared{};
    testing::internal::CaptureStderr();
    ASSERT_EQ(sov_movie_prepare_file(str.c_str(), &prepared), 0);
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    pid_t child = 0;
    std::FILE* stream = sov_movie_decoder_open_prepared(&prepared, 40, 32, 16, &child);
    ASSERT_NE(stream, nullptr);
    const Frames frames = read_frames(stream, 32 * 16 * 3);
    const bool closed = closes_cleanly(stream, child);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(frames.count, 40u);
    EXPECT_TRUE(closed);
    EXPECT_EQ(printed, "");
    sov_movie_cleanup_source(&prepared);
}

}  // namespace
