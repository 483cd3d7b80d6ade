// The game program started as a process on a test-built disc folder: it passes the intro-movie
// state, reaches the title and draws the first menu frame and the frame that ends the fade-in as
// the committed golden images (16-bit VRAM words read back from the real GPU device at internal
// resolution 1). SOV_UPDATE_SNAPSHOTS=1 writes the golden images instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_process.h"
#include "title_disc.h"

namespace {

std::vector<char> read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TitleProcess, ReachesTheTitleAndDrawsItsGoldenFrames) {
    char templ[] = "/tmp/sov-title-process-XXXXXX";
    ASSERT_NE(mkdtemp(templ), nullptr);
    const std::filesystem::path work = templ;
    const std::filesystem::path disc = work / "disc";
    const std::filesystem::path frames = work / "frames";
    std::filesystem::create_directories(frames);
    std::filesystem::create_directories(work / "home");
    ASSERT_TRUE(title_test::write_title_disc(disc));

    const ProcessResult r = run_process(SOV_TITLE_PROBE, {disc.string()},
                                        {"SDL_VIDEO_DRIVER=offscreen", "SDL_AUDIO_DRIVER=dummy", "SOV_NO_ERROR_DIALOG=1",
                                         "HOME=" + (work / "home").string(),
                                         "XDG_CONFIG_HOME=" + (work / "home").string(),
                                         "XDG_DATA_HOME=" + (work / "home").string(),
                                         "SOV_TITLE_PROBE_DIR=" + frames.string()},
                                        work.string());
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const std::string golden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/title/";
    for (const char* name : {"frame0.bin", "frame19.bin"}) {
        const std::vector<char> got = read_all(frames / name);
        ASSERT_FALSE(got.empty()) << name << " was not drawn\n" << r.err;
        const std::string stored = golden + "process_" + name;
        if (std::getenv("SOV_UPDATE_SNAPSHOTS") != nullptr) {
            std::ofstream(stored, std::ios::binary).write(got.data(), static_cast<std::streamsize>(got.size()));
            continue;
        }
        EXPECT_TRUE(got == read_all(stored)) << name << " differs from " << stored;
    }
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
}

}  // namespace
