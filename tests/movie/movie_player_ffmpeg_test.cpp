// The full-screen player on the real ffmpeg: an HD movie made here plays through the graphics
// layer's HD movie layer frame for frame as ffmpeg decodes it, and the opening movie of the test
// disc (all 2,098 frames, with sound) plays in full or is skipped by a button press.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "gpu/widescreen.h"
#include "movie/movie_player_fixture.h"
#include "movie/movie_test_str.h"
#include "support/run_process.h"

namespace {

using movie_test::player_record;

constexpr std::size_t kHdFrame = 1920u * 1080u * 4u;

class MoviePlayerFfmpeg : public movie_test::MoviePlayerTest {
protected:
    void SetUp() override {
        MoviePlayerTest::SetUp();
        ffmpeg_ = find_on_path("ffmpeg");
        ASSERT_FALSE(ffmpeg_.empty()) << "ffmpeg is not on PATH";
    }
    std::string ffmpeg_;
};

TEST_F(MoviePlayerFfmpeg, HdMovieFramesReachTheLayerAsFfmpegDecodesThem) {
    const std::string made = (folder_ / "made.mkv").string();
    ProcessResult run = run_process(
        ffmpeg_, {"-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=30:duration=0.5", "-f",
                  "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=0.5", "-c:v", "ffv1", "-c:a", "pcm_s16le",
                  "-f", "matroska", made});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string reference = (folder_ / "reference.rgba").string();
    run = run_process(ffmpeg_, {"-nostdin", "-loglevel", "error", "-i", made, "-map", "0:v:0", "-an", "-vf",
                                "fps=30,scale=1920:1080:flags=bicubic", "-pix_fmt", "rgba", "-f", "rawvideo", reference});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    use_hd_movie(0, movie_test::read_file(made));

    std::ifstream expected(reference, std::ios::binary);
    std::vector<char> want(kHdFrame);
    int mismatched = 0;
    player_record().real_hd_layer = true;
    player_record().on_hd_frame = [&](const void* rgba) {
        expected.read(want.data(), std::streamsize(want.size()));
        if (!expected || std::memcmp(rgba, want.data(), want.size()) != 0) ++mismatched;
    };
    EXPECT_EQ(play(0), SOV_NATIVE_MOVIE_OK) << err_;
    EXPECT_EQ(player_record().hd_frames, 15);
    EXPECT_EQ(mismatched, 0);
    EXPECT_TRUE(player_record().hd_layer_active);
    EXPECT_FALSE(sov_hd_movie_active());
    // With its sound: the output was made, primed and the game's own sound paused meanwhile.
    EXPECT_EQ(player_record().gains_asked, 1);
    EXPECT_EQ(player_record().pauses, 1);
    EXPECT_EQ(err_.find("audio"), std::string::npos) << err_;
}

TEST_F(MoviePlayerFfmpeg, OpeningMoviePlaysAllItsFramesOrSkipsOnAPress) {
    movie_test::write_opening_movie(disc_);
    EXPECT_EQ(play(0), SOV_NATIVE_MOVIE_OK) << err_;
    EXPECT_EQ(sov_native_movie_presented_frames(), movie_test::kOpeningFrames);
    EXPECT_EQ(player_record().pauses, 1);
    // Mid grey, flat, bit 15 set.
    ASSERT_FALSE(player_record().first_upload.empty());
    const std::uint16_t first = player_record().first_upload[0];
    EXPECT_NEAR(first & 0x1F, 16, 1);
    EXPECT_TRUE(player_record().every_pixel_bit15);
    for (std::uint16_t pixel : player_record().first_upload) ASSERT_EQ(pixel, first);

    EXPECT_EQ(player_record().unpauses, 1);
    player_record() = movie_test::PlayerRecord{};
    player_record().presses = {{5, 0x4000}};  // Cross, as a player would
    EXPECT_EQ(play(0), SOV_NATIVE_MOVIE_SKIPPED) << err_;
    EXPECT_EQ(sov_native_movie_presented_frames(), 5u);
}

}  // namespace
