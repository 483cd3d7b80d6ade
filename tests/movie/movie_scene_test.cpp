// In-scene movies with a stand-in decoder first on PATH: the skip switch, refused configurations,
// the second buffer's place, frame pacing and uploads, the end of the stream and shutdown.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cd/cd_disc_root.h"
#include "mods/switches.h"
#include "movie/movie.h"
#include "movie/movie_scene.h"
#include "movie/movie_test_str.h"
#include "movie/movie_test_support.h"
#include "support/test_files.h"
#include "ruze/gpu/graph_table_recorder.h"
#include "ruze/mdec.h"
#include "support/fake_video_time.h"

namespace {

// The resource number that is served by MOVIE/GIRA.STR, the one movie that SetUp puts on the test
// disc.
constexpr int kGira = 0x16A6;
constexpr std::uint16_t kWidth = 32;
constexpr std::uint16_t kHeight = 16;
// 32 * 16 * 3 = 1536 bytes of RGB24, the figure that reappears in the expected read failure
// message.
constexpr std::size_t kFrameBytes = std::size_t{kWidth} * kHeight * 3;
// The exact value is 16683333.3 ns. Rounding up keeps a run of blanks from falling short: four
// make 66733336 ns against the exact 66733333.3.
constexpr std::uint64_t kBlankNs = 16683334;  // a little over 1001/60000 s

// One recorded transfer to VRAM. The pixels are copied, so later use of the source buffer cannot
// change what a test compares.
struct Upload {
    RECT rect;
    std::vector<std::uint16_t> pixels;
};
// Global because the upload hook is a plain function pointer and its lambda can capture nothing.
std::vector<Upload> g_uploads;

class SceneMovie : public movie_test::MovieFolderTest {
protected:
    void SetUp() override {
        MovieFolderTest::SetUp();
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        const std::filesystem::path bin = folder_ / "bin";
        std::filesystem::create_directories(bin);
        std::filesystem::create_symlink(MOVIE_STANDIN_PATH, bin / "ffmpeg");
        setenv("PATH", (bin.string() + ":" + old_path_).c_str(), 1);
        // Tests set these variables and leave them set, so each set-up clears them; otherwise one
        // test's flood or exit code would carry over into the next.
        for (const char* name : {"STANDIN_RECORD", "STANDIN_BYTES", "STANDIN_EXIT"}) unsetenv(name);

        const std::filesystem::path disc = folder_ / "disc";
        std::filesystem::create_directories(disc / "MOVIE");
        movie_test::write_file(disc / "MOVIE" / "GIRA.STR",
                               movie_test::wrap(movie_test::grey_movie(kWidth, kHeight, 3), movie_test::Layout::User2048));
        ASSERT_EQ(sov_native_cd_set_disc_root(disc.c_str()), 0);

        gpu_.Install();
        // Put in after Install so that this hook is the one in force.
        _gpucb.dws = [](RECT* r, u_long* p) {
            const auto* px = reinterpret_cast<const std::uint16_t*>(p);
            // Masking with 0x7FFF drops the top bit of each dimension before they are multiplied;
            // a frame here gives 32 * 16 = 512 pixels of 16 bits.
            g_uploads.push_back({*r, std::vector<std::uint16_t>(px, px + (r->w & 0x7FFF) * (r->h & 0x7FFF))});
            return 0;
        };
        g_uploads.clear();
        fake_video_time::install();
        g_movie_state = {};
        // The game supplies the first buffer's place and size before movie_init, which derives the
        // second buffer from it.
        g_movie_state.rects[0] = {100, 256, kWidth, kHeight};
    }
    void TearDown() override {
        // Shutdown comes first so that a decoder left running by a failed test is gone before the
        // clock, PATH and folder are taken away. It must therefore also be harmless when no movie
        // is active.
        sov_native_field_movie_shutdown();
        sov_native_switch_set_setting(SOV_SWITCH_SKIP_MOVIES, 0);
        fake_video_time::remove();
        setenv("PATH", old_path_.c_str(), 1);
        MovieFolderTest::TearDown();
    }

    // Sets the output length of decoders started afterwards; 3 frames become "4608".
    static void stand_in_writes(std::size_t frames) {
        setenv("STANDIN_BYTES", std::to_string(frames * kFrameBytes).c_str(), 1);
    }
    static void blanks(int n) { fake_video_time::advance(kBlankNs * static_cast<std::uint64_t>(n)); }

    GraphTableRecorder gpu_;
    std::string old_path_;
};

TEST_F(SceneMovie, SkipSwitchMarksTheMovieOverWithoutADecoder) {
    sov_native_switch_set_setting(SOV_SWITCH_SKIP_MOVIES, 1);
    movie_init(kGira, 1, 302, 0);
    EXPECT_EQ(g_movie_state.resource_index, static_cast<std::uint32_t>(kGira));
    EXPECT_EQ(g_movie_state.current_frame, 302u);
    EXPECT_EQ(g_movie_state.total_frames, 302u);
    EXPECT_EQ(g_movie_state.end_of_stream, 1);
    EXPECT_EQ(g_movie_state.end_state, 2);
    EXPECT_TRUE(movie_test::no_children());
    // Eight blanks would be time enough for a frame, so the empty upload list shows that update
    // really does nothing here.
    blanks(8);
    movie_update();
    EXPECT_TRUE(g_uploads.empty());
}

TEST_F(SceneMovie, RefusedConfigurationsStopTheField) {
    stand_in_writes(3);
    // Each row departs in one value from the accepted set of kGira, mode 1, 3 frames, visible 0
    // and width 32. 0x16A8 passes the configuration check and fails later, at preparation, as its
    // movie is not on the disc. Width 48 fails against the movie's 32.
    struct Case {
        int resource, mode, frames, visible;
        short width;
        const char* reason;
    } cases[] = {
        {kGira + 1, 1, 3, 0, kWidth, "invalid in-scene movie configuration"},
        {kGira, 0, 3, 0, kWidth, "invalid in-scene movie configuration"},
        {kGira, 1, 3, 2, kWidth, "invalid in-scene movie configuration"},
        {0x16A4, 1, 3, 0, kWidth, "invalid in-scene movie configuration"},
        {0x16B2, 1, 3, 0, kWidth, "invalid in-scene movie configuration"},
        {kGira, 1, 0, 0, kWidth, "invalid in-scene movie configuration"},
        {0x16A8, 1, 3, 0, kWidth, "in-scene movie resource preparation failed"},
        {kGira, 1, 3, 0, 48, "in-scene movie dimensions or audio unsupported"},
    };
    for (const Case& c : cases) {
        g_movie_state.rects[0].w = c.width;
        // EXPECT_EXIT runs the call in a separate process, so stopping with code 3 does not end
        // the test and leaves no movie state behind for the next row.
        EXPECT_EXIT(movie_init(c.resource, c.mode, c.frames, c.visible), testing::ExitedWithCode(3),
                    std::string("FIELD stopped: ") + c.reason)
            << std::hex << c.resource;
    }
}

TEST_F(SceneMovie, SecondBufferBesideTheFirstOrAt512) {
    stand_in_writes(3);
    // The first buffer at x 100 puts the second at 100 + 32 = 132 on the same line. From x 800 it
    // goes to (512, 0), although 832 to 864 would still lie inside the 1024 pixel width of VRAM,
    // so the choice is not merely a question of room.
    struct Case {
        RECT first, second;
    } cases[] = {{{100, 256, kWidth, kHeight}, {132, 256, kWidth, kHeight}},
                 {{800, 100, kWidth, kHeight}, {512, 0, kWidth, kHeight}}};
    for (const Case& c : cases) {
        g_movie_state.rects[0] = c.first;
        movie_init(kGira, 1, 3, 1);
        const RECT& r = g_movie_state.rects[1];
        EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{c.second.x, c.second.y, c.second.w, c.second.h}));
        // rects[2] is a copy of the buffer that chunk_idx selects, here number 1.
        EXPECT_EQ(std::memcmp(&g_movie_state.rects[2], &g_movie_state.rects[1], sizeof(RECT)), 0) << "visible 1";
        EXPECT_EQ(g_movie_state.chunk_idx, 1);
        sov_native_field_movie_shutdown();
    }
    // Past VRAM's bottom edge.
    g_movie_state.rects[0] = {100, 500, kWidth, kHeight};
    // 500 + 16 = 516 goes past the 512 lines of VRAM.
    EXPECT_EXIT(movie_init(kGira, 1, 3, 0), testing::ExitedWithCode(3), "in-scene movie rectangle outside VRAM");
}

TEST_F(SceneMovie, FramesComeEveryFourthBlankOnceTheFieldShowedTheLast) {
    stand_in_writes(3);
    movie_init(kGira, 1, 3, 0);
    EXPECT_EQ(g_movie_state.gpu_mode, 1);
    movie_update();
    blanks(3);
    movie_update();
    EXPECT_TRUE(g_uploads.empty()) << "three blanks are not enough";
    blanks(1);
    movie_update();
    // A second update at the same time must not upload again: the next frame needs both four more
    // blanks and frame_ready cleared.
    movie_update();
    ASSERT_EQ(g_uploads.size(), 1u);
    EXPECT_EQ(g_uploads[0].rect.x, 100);
    EXPECT_EQ(g_movie_state.current_frame, 1u);
    // The first frame went to buffer 0, so chunk_idx and rects[2] have moved on to buffer 1, where
    // the next upload is expected.
    EXPECT_EQ(g_movie_state.chunk_idx, 1);
    EXPECT_EQ(g_movie_state.rects[2].x, 100 + kWidth);
    EXPECT_EQ(g_movie_state.frame_ready, 1);

    // The stand-in's bytes are (i * 31 + 7) mod 256; pixels take each component's top five bits.
    for (std::size_t i = 0; i < g_uploads[0].pixels.size(); ++i) {
        // Pixel 0 takes bytes 7, 38 and 69, which shifted down by 3 are 0, 4 and 8. The result is
        // 0 | 4 << 5 | 8 << 10 = 8320, with the first component in the low bits and bit 15 clear.
        const auto byte = [](std::size_t n) { return static_cast<std::uint8_t>(n * 31 + 7) >> 3; };
        const std::uint16_t want = static_cast<std::uint16_t>(byte(3 * i) | byte(3 * i + 1) << 5 | byte(3 * i + 2) << 10);
        ASSERT_EQ(g_uploads[0].pixels[i], want) << i;
        ASSERT_EQ(g_uploads[0].pixels[i] & 0x8000, 0);
    }

    blanks(8);
    movie_update();
    EXPECT_EQ(g_uploads.size(), 1u) << "the field has not shown the last frame";
    // Clearing frame_ready plays the field's part of having shown the frame. The time was already
    // due, so the next update delivers without another blank, and delivers one frame although
    // eight blanks went by.
    g_movie_state.frame_ready = 0;
    movie_update();
    ASSERT_EQ(g_uploads.size(), 2u);
    EXPECT_EQ(g_uploads[1].rect.x, 100 + kWidth);
    EXPECT_EQ(g_movie_state.chunk_idx, 0);
}

TEST_F(SceneMovie, TheLastFrameEndsTheMovieAndReleasesEverything) {
    stand_in_writes(3);
    movie_init(kGira, 1, 3, 0);
    // The decoder reads the prepared file through a descriptor; its name is gone already.
    EXPECT_TRUE(movie_test::movie_temp_files(temp_).empty());
    // Each round meets both conditions for a frame. The third update also ends the decoder, so the
    // checks below hold without a call to shutdown.
    for (int i = 0; i < 3; ++i) {
        blanks(4);
        g_movie_state.frame_ready = 0;
        movie_update();
    }
    EXPECT_EQ(g_uploads.size(), 3u);
    EXPECT_EQ(g_movie_state.current_frame, 3u);
    EXPECT_EQ(g_movie_state.end_of_stream, 1);
    EXPECT_EQ(g_movie_state.end_state, 2);
    EXPECT_TRUE(movie_test::no_children());
    EXPECT_TRUE(movie_test::movie_temp_files(temp_).empty());
}

TEST_F(SceneMovie, DecoderThatMisbehavesStopsTheField) {
    const auto play = [](int frames) {
        movie_init(kGira, 1, frames, 0);
        for (int i = 0; i < frames; ++i) {
            blanks(4);
            g_movie_state.frame_ready = 0;
            movie_update();
        }
    };
    // One frame more than the movie declares: the three wanted frames are read, and the failure
    // comes when the decoder is brought to its end.
    stand_in_writes(4);
    EXPECT_EXIT(play(3), testing::ExitedWithCode(3),
                "FIELD movie 16A6 decoder termination failed: wait status=0x[0-9A-F]+ wait error=0 close error=0.*"
                "\n.*FIELD stopped: in-scene movie decoder termination failed");
    // 1536 + 10 bytes: the first frame is complete, the second read gets 10 bytes and then the
    // end, hence "1/3 frames" and "10/1536".
    setenv("STANDIN_BYTES", std::to_string(kFrameBytes + 10).c_str(), 1);
    EXPECT_EXIT(play(3), testing::ExitedWithCode(3),
                "FIELD movie 16A6 stopped after 1/3 frames: RGB24 bytes=10/1536 eof=1 error=0.*"
                "\n.*FIELD stopped: in-scene movie decoder read failed");
    stand_in_writes(3);
    // All three frames arrive in full, but a non-zero exit code still stops the field once the
    // last one has been read.
    setenv("STANDIN_EXIT", "1", 1);
    EXPECT_EXIT(play(3), testing::ExitedWithCode(3), "wait status=0x1 wait error=0 close error=0");
}

TEST_F(SceneMovie, ShutdownReapsARunningDecoderAndANewMovieReplacesTheOld) {
    setenv("STANDIN_BYTES", "flood", 1);
    movie_init(kGira, 1, 3, 0);
    // Starting again without a shutdown must end the first decoder as well; the single shutdown
    // below would otherwise leave a child for no_children to find.
    movie_init(kGira, 1, 3, 0);
    EXPECT_TRUE(movie_test::movie_temp_files(temp_).empty());
    sov_native_field_movie_shutdown();
    EXPECT_TRUE(movie_test::no_children());
    EXPECT_TRUE(movie_test::movie_temp_files(temp_).empty());
    blanks(4);
    movie_update();
    EXPECT_TRUE(g_uploads.empty());
}

// The decoder reads the prepared file as its descriptor 3; the file's name went before it started,
// so a file that takes that name later is never removed by the movie's clean-up.
TEST_F(SceneMovie, TheDecoderReadsThePreparedFileWhoseNameIsGone) {
    const std::filesystem::path record = folder_ / "record.txt";
    setenv("STANDIN_RECORD", record.c_str(), 1);
    stand_in_writes(3);
    movie_init(kGira, 1, 3, 0);
    blanks(4);
    movie_update();  // the stand-in records its start before it writes the first frame
    ASSERT_EQ(g_uploads.size(), 1u);
    const std::string text = slurp(record);
    // The two lines are searched for as one text because the descriptor path has to follow -i
    // directly.
    EXPECT_NE(text.find("arg -i\narg /dev/fd/3\n"), std::string::npos) << text;
    const std::string head = "fd 3 " + (temp_ / "sov-native-movie-").string();
    const std::size_t at = text.find(head);
    ASSERT_NE(at, std::string::npos) << text;
    // Skips the 5 characters of "fd 3 " and stops before the line break, leaving the link text
    // alone.
    const std::string line = text.substr(at + 5, text.find('\n', at) - at - 5);
    const std::string deleted = " (deleted)";
    // Guards the subtraction below, which would wrap round for a line shorter than the suffix.
    ASSERT_GT(line.size(), deleted.size());
    ASSERT_EQ(line.substr(line.size() - deleted.size()), deleted) << line;
    const std::filesystem::path former = line.substr(0, line.size() - deleted.size());
    // A new, unrelated file now takes the former name. A clean-up that went by name would delete
    // it at shutdown.
    movie_test::write_file(former, {7});
    sov_native_field_movie_shutdown();
    EXPECT_TRUE(std::filesystem::exists(former));
    std::filesystem::remove(former);
}

// A game killed while its movie plays leaves no temporary file behind.
TEST_F(SceneMovie, AGameKilledDuringItsMovieLeavesNoTemporaryFile) {
    setenv("STANDIN_BYTES", "flood", 1);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    // The forked process plays the game. SIGKILL cannot be caught, so neither TearDown nor an exit
    // handler runs in it, and nothing is left to tidy up by name.
    if (game == 0) {
        movie_init(kGira, 1, 3, 0);
        blanks(4);
        movie_update();
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(game, &status, 0), game);
    // Makes sure the process got as far as its own SIGKILL; a movie that stopped the field would
    // have exited with code 3 and proved nothing about the temporary file.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_TRUE(movie_test::movie_temp_files(temp_).empty());
}

TEST(SceneMovieMdec, PreparingTheDecoderLoadsTheDefaultTables) {
    // Resetting first ensures that the values below were loaded by the preparation and are not
    // left from earlier use.
    Ruze_MdecResetState();
    sov_movie_prepare_decoder(nullptr);
    EXPECT_EQ(g_ruze_mdec.tables.luma[0], 2);
    // The stored entry is the constant without its low four bits: 23170 >> 4 = 1448.
    EXPECT_EQ(g_ruze_mdec.tables.horizontal[0], 23170 >> 4);
}

}  // namespace
