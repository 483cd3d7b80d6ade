// The game program started as a process on a test-built disc folder: it plays the opening movie in
// full, reaches the title and draws the first menu frame and the frame that ends the fade-in as
// the committed golden images (16-bit VRAM words read back from the real GPU device at internal
// resolution 1). SOV_UPDATE_SNAPSHOTS=1 writes the golden images instead of comparing.
#include <gtest/gtest.h>

#include "support/test_files.h"
#include "title/title_probe_run.h"

namespace {

TEST(TitleProcess, ReachesTheTitleAndDrawsItsGoldenFrames) {
    const title_test::ProbeFolder folder("sov-title-process");
    const auto& work = folder.path;
    const ProcessResult run = title_test::run_title_probe(work);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(slurp(work / "frames" / "movie.txt"), title_test::k_full_movie_frames) << run.err;
    for (const char* name : {"frame0.bin", "frame19.bin"}) title_test::expect_golden_frame(work, name, run);
}

}  // namespace
