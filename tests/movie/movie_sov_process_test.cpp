// `sov` on the title test disc with the full opening movie: movie 0 plays all its frames with its
// sound before the title, and the game goes on into the title instead of stopping. Needs the
// title screens and the sound driver, so it is built only with SOV_MOVIE_PROCESS_TEST; the title
// test disc is the folder named by SOV_TITLE_TEST_DISC.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "movie/movie_test_str.h"
#include "support/run_process.h"
#include "support/test_files.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(MovieSovProcess, OpeningMoviePlaysInFullBeforeTheTitle) {
    const char* title_disc = std::getenv("SOV_TITLE_TEST_DISC");
    ASSERT_NE(title_disc, nullptr) << "SOV_TITLE_TEST_DISC names the title screens' test disc";
    const auto folder = fresh_test_folder("sov-movie-process");
    const auto disc = folder / "disc";
    std::filesystem::copy(title_disc, disc, std::filesystem::copy_options::recursive);
    movie_test::write_opening_movie(disc);
    // The game runs on into the title until the time-out ends it.
    const ProcessResult run = run_process(
        find_on_path("timeout"), {"--signal=TERM", "60", SOV_PROGRAM, disc.string()},
        {"SDL_VIDEO_DRIVER=offscreen", "SDL_AUDIO_DRIVER=dummy", "SOV_NO_ERROR_DIALOG=1", "TEMP=" + folder.string()});
    EXPECT_TRUE(has(run.err, "[sov-native] Prepared SoV STR: 2048-byte source sectors, 4196 video sectors, 2098 ZEMO "
                             "stereo frames.\n"))
        << run.err;
    EXPECT_FALSE(has(run.err, "[sov-native] Movie 0 playback failed.")) << run.err;
    EXPECT_FALSE(has(run.err, "isn't supported yet")) << run.err;
    EXPECT_EQ(run.exit_code, 124) << run.err;  // still running at the time-out: past the movie, in the title
    std::filesystem::remove_all(folder);
}

}  // namespace
