// The game program on a synthetic disc whose resident image carries fixture sound-driver tables:
// the sound driver starts and the game reaches its first state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cd/cd_test_compressor.h"
#include "game/audio/zemo_fixture_disc.h"
#include "support/run_process.h"
#include "support/test_files.h"
#include "title/title_probe_run.h"

namespace {

void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
}

// A small compressed image whose first word is `id`, as the overlay tests write them.
std::vector<std::uint8_t> overlay(std::uint32_t id, std::size_t size = 64) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7 + id);
    for (int b = 0; b < 4; ++b) image[b] = static_cast<std::uint8_t>(id >> (8 * b));
    return cd_test::compress(image);
}

TEST(SovSoundStartupTest, TheDriverStartsFromTheDiscTablesAndTheFirstStateIsReached) {
    const std::filesystem::path work = fresh_test_folder("sov-sound-start");
    const std::filesystem::path disc = work / "disc";
    zemo_fixture::write_resident(disc);
    write(disc / "BIN/FIELD.BIN", overlay(4));
    write(disc / "BIN/TITLE.BIN", overlay(16));
    write(disc / "BIN/MOVIE.BIN", overlay(0x4D4F5649));
    write(disc / "MAP/FDATA/FONT.PRS", overlay(0x464F4E54, 256));

    // The time limit only guards the test. The program runs headless as the other game-program
    // tests run it (under the leak checker with the software GPU driver kept loaded), its user
    // folders in the test's own folder.
    const ProcessResult r = run_process("/usr/bin/timeout", {"60", SOV_PROGRAM, disc.string()},
                                        title_test::headless_environment(work), work.string());
    // This disc has no movie file: playing the first state's movie fails, which ends the game as an
    // error (exit code 1). A sanitizer's report ends a program with the same code, so its output
    // must hold none.
    EXPECT_EQ(sanitizer_report_lines(r.err), std::vector<std::string>{}) << r.err;
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_EQ(r.err.find("ZEMO/SPU initialization failed"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Failed to initialize PSY-Z host audio output"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ZEMO console-style"), std::string::npos) << r.err;
    for (const char* sound : {"zemo", "sound", "song", "ZEMO"})
        EXPECT_EQ(r.err.find(std::string(sound) + " is not built yet"), std::string::npos) << r.err;
    // The first state (the opening movie) ran, and its failure is what ended the game.
    EXPECT_NE(r.err.find("[sov-native] Movie 0 playback failed."), std::string::npos) << r.err;
}

}  // namespace
