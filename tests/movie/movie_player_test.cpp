// The full-screen player with a stand-in decoder first on PATH: how many frames it shows, when it
// fails, how the skip buttons and the fade work, and that every way out releases everything.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "movie/movie_player_fixture.h"
#include "movie/movie_test_str.h"
#include "remaster/movie_sound_container.h"
#include "support/test_files.h"

namespace {

using movie_test::player_record;

constexpr long kDiscFrame = 320 * 240 * 3;
constexpr long kHdFrame = 1920L * 1080 * 4;
constexpr std::uint16_t kCross = 0x4000, kUp = 0x0010, kStart = 0x0008;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class MoviePlayerStandIn : public movie_test::MoviePlayerTest {
protected:
    void SetUp() override {
        MoviePlayerTest::SetUp();
        old_path_ = movie_test::put_standin_first(folder_ / "bin");
    }
    void TearDown() override {
        setenv("PATH", old_path_.c_str(), 1);
        for (const char* name : {"STANDIN_BYTES", "STANDIN_AUDIO_BYTES", "STANDIN_EXIT"}) unsetenv(name);
        MoviePlayerTest::TearDown();
    }
    // A disc movie file with `sound_frames` stereo frames of sound (the picture comes from the stand-in).
    void disc_movie(const char* name, unsigned sound_frames) {
        std::vector<movie_test::Payload> payloads = movie_test::flat_movie(32, 16, 1, 0, false);
        for (unsigned f = 1; f <= sound_frames; ++f) {
            payloads.push_back(movie_test::sound_payload(0, f, movie_test::adpcm_blocks(105, f)));
            payloads.push_back(movie_test::sound_payload(1, f, movie_test::adpcm_blocks(105, f + 99)));
        }
        write_movie(name, movie_test::wrap(payloads, movie_test::Layout::User2048));
    }
    static void decoder_writes(long bytes) { setenv("STANDIN_BYTES", std::to_string(bytes).c_str(), 1); }

    std::string old_path_;
};

TEST_F(MoviePlayerStandIn, SkipSwitchGivesSkippedForEveryIndexWithoutShowingAnything) {
    player_record().skip_switch = true;
    for (unsigned index : {0u, 4u, 5u, 1000u}) {
        EXPECT_EQ(play(index), SOV_NATIVE_MOVIE_SKIPPED) << index;
        EXPECT_EQ(sov_native_movie_presented_frames(), 0u);
    }
    EXPECT_EQ(player_record().frames_done, 0);
    EXPECT_EQ(player_record().hook_swaps, 0);
}

TEST_F(MoviePlayerStandIn, IndexFiveFailsWithHdMoviesOnOrOff) {
    for (bool hd : {false, true}) {
        if (hd) use_hd_movie(4, {1, 2, 3});
        EXPECT_EQ(play(5), SOV_NATIVE_MOVIE_ERROR);
        EXPECT_TRUE(has(err_, "[sov-native] Unsupported movie index 5.\n")) << err_;
    }
    EXPECT_EQ(player_record().frames_done, 0);
}

TEST_F(MoviePlayerStandIn, UnmappedOrMissingMovieFailsBeforeAnyPicture) {
    EXPECT_EQ(play(2), SOV_NATIVE_MOVIE_ERROR);
    EXPECT_TRUE(has(err_, "[sov-native] Could not open movie ")) << err_;
    EXPECT_EQ(player_record().uploads, 0);
}

TEST_F(MoviePlayerStandIn, FrameLimitShowsThatManyFramesAndEndsInOrder) {
    disc_movie("END1.STR", 0);
    sov_native_movie_set_frame_limit(10);
    decoder_writes(10 * kDiscFrame);
    EXPECT_EQ(play(2), SOV_NATIVE_MOVIE_OK) << err_;
    EXPECT_EQ(sov_native_movie_presented_frames(), 10u);
    EXPECT_EQ(player_record().vsyncs, 40);
    // Pages alternate, starting with the top one.
    ASSERT_EQ(player_record().upload_pages.size(), 10u);
    EXPECT_EQ(player_record().upload_pages[0], 0);
    EXPECT_EQ(player_record().upload_pages[1], 240);
    // The stand-in's first bytes 7, 38, 69 as five-bit components, bit 15 set on every pixel.
    EXPECT_EQ(player_record().first_upload[0], 0x8000 | 0 | 4 << 5 | 8 << 10);
    EXPECT_TRUE(player_record().every_pixel_bit15);
    // Without sound the game's own sound is never paused.
    EXPECT_EQ(player_record().pauses, 0);
    EXPECT_EQ(player_record().hook_swaps, 2);
}

TEST_F(MoviePlayerStandIn, HdMovieShowsTwiceTheLimitWithItsOwnSound) {
    use_hd_movie(0, {0});
    sov_native_movie_set_frame_limit(10);
    decoder_writes(20 * kHdFrame);
    setenv("STANDIN_AUDIO_BYTES", std::to_string(5880 * 30 + 100).c_str(), 1);
    EXPECT_EQ(play(0), SOV_NATIVE_MOVIE_OK) << err_;
    EXPECT_TRUE(has(err_, "[sov-native] The Remaster's movie system/movie/opening.\n")) << err_;
    EXPECT_EQ(sov_native_movie_presented_frames(), 20u);
    EXPECT_EQ(player_record().hd_frames, 20);
    EXPECT_EQ(player_record().vsyncs, 40);
    EXPECT_EQ(player_record().uploads, 0);
    EXPECT_EQ(player_record().pauses, 1);
    EXPECT_EQ(player_record().gains_asked, 1);
}

TEST_F(MoviePlayerStandIn, DecoderEndingWrongFails) {
    struct Case {
        long bytes;
        const char* exit;
        const char* message;
    } cases[] = {
        {9 * kDiscFrame, "0", "[sov-native] Movie RGB24 stream ended early after 9/10 frames.\n"},
        {11 * kDiscFrame, "0", "[sov-native] Movie RGB24 decoder exceeded or failed at frame limit 10: extra bytes=1"},
        {10 * kDiscFrame, "1", "[sov-native] ffmpeg video decode failed: wait status=0x1 wait error=0 close error=0.\n"},
        {9 * kDiscFrame + 5, "0", "[sov-native] Movie ended with a partial RGB24 frame (5/230400 bytes) after 9 frames"},
    };
    disc_movie("END1.STR", 0);
    sov_native_movie_set_frame_limit(10);
    for (const Case& c : cases) {
        decoder_writes(c.bytes);
        setenv("STANDIN_EXIT", c.exit, 1);
        EXPECT_EQ(play(2), SOV_NATIVE_MOVIE_ERROR) << c.message;
        EXPECT_TRUE(has(err_, c.message)) << err_;
    }
}

TEST_F(MoviePlayerStandIn, SoundShorterThanPrimingFailsBeforeAnyPicture) {
    disc_movie("FIN.STR", 3);
    decoder_writes(5 * kDiscFrame);
    EXPECT_EQ(play(4), SOV_NATIVE_MOVIE_ERROR);
    EXPECT_TRUE(has(err_, "[sov-native] Movie does not contain the 4 audio frames required for ZEMO-style priming.\n"))
        << err_;
    EXPECT_EQ(player_record().uploads, 0);
    EXPECT_EQ(player_record().pauses, 1);
}

TEST_F(MoviePlayerStandIn, SoundRunningOutLetsThePictureGoOn) {
    disc_movie("FIN.STR", 6);
    sov_native_movie_set_frame_limit(10);
    decoder_writes(10 * kDiscFrame);
    EXPECT_EQ(play(4), SOV_NATIVE_MOVIE_OK) << err_;
    EXPECT_EQ(sov_native_movie_presented_frames(), 10u);
}

TEST_F(MoviePlayerStandIn, CrossFadesMovieOneOutOverEightFrames) {
    disc_movie("POST.STR", 30);
    sov_native_movie_set_frame_limit(30);
    decoder_writes(30 * kDiscFrame);
    player_record().presses = {{3, kCross}};
    EXPECT_EQ(play(1), SOV_NATIVE_MOVIE_SKIPPED) << err_;
    EXPECT_EQ(sov_native_movie_presented_frames(), 10u);  // the frame of the press is the first of eight
}

TEST_F(MoviePlayerStandIn, SkipButtonsPerMovie) {
    struct Case {
        unsigned movie;
        const char* file;
        std::uint16_t buttons;
        std::uint8_t device;
        SovNativeMovieStatus status;
        unsigned frames;
    } cases[] = {
        {0, "OPEN.STR", kStart, 0, SOV_NATIVE_MOVIE_SKIPPED, 3},
        {0, "OPEN.STR", kUp, 0, SOV_NATIVE_MOVIE_OK, 12},            // directions don't skip
        {0, "OPEN.STR", kStart, 0xFF, SOV_NATIVE_MOVIE_OK, 12},      // no pad connected
        {1, "POST.STR", kCross, 0, SOV_NATIVE_MOVIE_SKIPPED, 3},     // no sound: at once
        {1, "POST.STR", 0x0020, 1, SOV_NATIVE_MOVIE_OK, 12},         // Right is not a skip button
        {2, "END1.STR", 0xFFFF, 0, SOV_NATIVE_MOVIE_OK, 12},
        {3, "STAFF.STR", 0xFFFF, 2, SOV_NATIVE_MOVIE_OK, 12},
        {4, "FIN.STR", 0xFFFF, 0, SOV_NATIVE_MOVIE_OK, 12},
    };
    sov_native_movie_set_frame_limit(12);
    decoder_writes(12 * kDiscFrame);
    for (const Case& c : cases) {
        disc_movie(c.file, 0);
        player_record().frames_done = 0;
        player_record().presses = {{3, c.buttons}};
        player_record().device_type = c.device;
        EXPECT_EQ(play(c.movie), c.status) << c.movie << " " << c.buttons;
        EXPECT_EQ(sov_native_movie_presented_frames(), c.frames) << c.movie << " " << c.buttons;
    }
}

TEST_F(MoviePlayerStandIn, QuitMidMovieReleasesEverything) {
    for (unsigned sound : {0u, 30u}) {
        disc_movie("OPEN.STR", sound);
        decoder_writes(30 * kDiscFrame);
        player_record().quit_at_frame = player_record().frames_done + 4;
        EXPECT_EQ(play(0), SOV_NATIVE_MOVIE_SKIPPED) << err_;
        EXPECT_EQ(sov_native_movie_presented_frames(), 4u);
    }
    EXPECT_EQ(player_record().pauses, 1);
}

// The disc movie's decoder reads the prepared file as its descriptor 3, whose name was removed
// before the decoder started: a crash during the movie leaves nothing in the temporary folder.
TEST_F(MoviePlayerStandIn, TheDiscMovieIsReadThroughItsDescriptorWithItsNameGone) {
    const std::filesystem::path record = folder_ / "record.txt";
    setenv("STANDIN_RECORD", record.c_str(), 1);
    disc_movie("END1.STR", 0);
    sov_native_movie_set_frame_limit(3);
    decoder_writes(3 * kDiscFrame);
    EXPECT_EQ(play(2), SOV_NATIVE_MOVIE_OK) << err_;
    unsetenv("STANDIN_RECORD");
    const std::string text = slurp(record);
    EXPECT_TRUE(has(text, "arg -i\narg /dev/fd/3\n")) << text;
    const std::size_t at = text.find("fd 3 " + (temp_ / "sov-native-movie-").string());
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(text.find('\n', at) - 10, 10), " (deleted)") << text;
}

// The HD movie's separate sound track goes to a temporary file that its decoder reads through a
// descriptor: the file has no name while the movie plays.
TEST_F(MoviePlayerStandIn, TheHdMoviesSeparateSoundHasNoNameWhileItPlays) {
    use_hd_movie(1, {0});
    const movie_sound::Bytes data(2230 * 2, 0x5A);
    std::filesystem::create_directories(folder_ / "remaster" / "sound");
    movie_test::write_file(folder_ / "remaster" / "sound" / "music_0013.psb",
                           movie_sound::container(movie_sound::wma_format(), {0xB6, 0x08, 0, 0, 0x6C, 0x11, 0, 0}, data));
    sov_native_movie_set_frame_limit(5);
    decoder_writes(10 * kHdFrame);
    setenv("STANDIN_AUDIO_BYTES", std::to_string(5880 * 15 + 100).c_str(), 1);
    int frames_seen = 0;
    std::vector<std::string> named;
    player_record().on_hd_frame = [&](const void*) {
        ++frames_seen;
        for (const std::string& name : movie_test::movie_temp_files(temp_)) named.push_back(name);
    };
    EXPECT_EQ(play(1), SOV_NATIVE_MOVIE_OK) << err_;
    EXPECT_FALSE(has(err_, "Could not read the Remaster's sound")) << err_;
    EXPECT_EQ(player_record().pauses, 1);  // the sound played
    EXPECT_EQ(frames_seen, 10);
    EXPECT_TRUE(named.empty());
}

TEST_F(MoviePlayerStandIn, HdFallsBackToTheDiscWhenItsDecoderCannotStart) {
    use_hd_movie(2, {0});
    disc_movie("END1.STR", 0);
    sov_native_movie_set_frame_limit(3);
    decoder_writes(3 * kDiscFrame);
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(play(2), SOV_NATIVE_MOVIE_ERROR);
    EXPECT_TRUE(has(err_, "[sov-native] Could not start ffmpeg for the Remaster's movie ")) << err_;
    EXPECT_TRUE(has(err_, "[sov-native] Could not start ffmpeg for movie video.\n")) << err_;
}

}  // namespace
