// The game program on the title test disc with the full opening movie: movie 0 plays all its
// frames with its sound before the title, and the game goes on into the title instead of stopping;
// a run in which the player presses Cross during the movie skips the rest of it to the same title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/test_files.h"
#include "title/title_probe_run.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Movie temporary files (the prepared stream, the sound) left in the run's temporary folder.
int movie_temp_files(const std::filesystem::path& work) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work))
        n += entry.path().filename().string().rfind("sov-native-movie-", 0) == 0 ? 1 : 0;
    return n;
}

TEST(MovieSovProcess, OpeningMoviePlaysInFullBeforeTheTitle) {
    const title_test::ProbeFolder folder("sov-movie-process");
    const auto& work = folder.path;
    const ProcessResult run = title_test::run_title_probe(work);
    EXPECT_TRUE(has(run.err, "[sov-native] Prepared SoV STR: 2048-byte source sectors, 4196 video sectors, 2098 ZEMO "
                             "stereo frames.\n"))
        << run.err;
    EXPECT_FALSE(has(run.err, "[sov-native] Movie 0 playback failed.")) << run.err;
    EXPECT_EQ(slurp(work / "frames" / "movie.txt"), title_test::k_full_movie_frames) << run.err;
    EXPECT_EQ(run.exit_code, 0) << run.err;  // the title was reached and the probe quit there
    EXPECT_EQ(movie_temp_files(work), 0);
}

TEST(MovieSovProcess, CrossDuringTheOpeningMovieSkipsItToTheTitle) {
    const title_test::ProbeFolder folder("sov-movie-process");
    const auto& work = folder.path;
    const ProcessResult run = title_test::run_title_probe(work, {"SOV_TITLE_PROBE_SKIP_AT=30"});
    EXPECT_FALSE(has(run.err, "[sov-native] Movie 0 playback failed.")) << run.err;
    const int shown = std::atoi(slurp(work / "frames" / "movie.txt").c_str());
    EXPECT_GE(shown, 30) << run.err;
    EXPECT_LE(shown, 33) << run.err;  // the press ends the movie at one of its next skip checks
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(movie_temp_files(work), 0);
    title_test::expect_golden_frame(work, "frame0.bin", run);
}

}  // namespace
