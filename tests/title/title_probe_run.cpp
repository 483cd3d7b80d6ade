/*
 * Runs the probe program on a freshly written disc folder and checks the files it leaves behind. A
 * test makes a ProbeFolder, passes its path to run_title_probe, then hands the same path and the
 * process result to the golden checks, which look in the "frames" folder the probe was told to
 * write to. The folder object must outlive those checks, since its destructor deletes the
 * read-backs.
 */
#include "title/title_probe_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/address_sanitizer.h"
#include "support/gpu_driver.h"
#include "support/test_files.h"
#include "title/title_disc.h"

namespace title_test {

ProbeFolder::ProbeFolder(const std::string& prefix) : path(fresh_test_folder(prefix)) {}

ProbeFolder::~ProbeFolder() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

std::vector<std::string> headless_environment(const std::filesystem::path& work) {
    const std::filesystem::path home = work / "home";
    std::filesystem::create_directories(home);
    std::vector<std::string> env = {"SDL_VIDEO_DRIVER=offscreen",
                                    "SDL_AUDIO_DRIVER=dummy",
                                    "SOV_NO_ERROR_DIALOG=1",
                                    "HOME=" + home.string(),
                                    "XDG_DATA_HOME=" + (home / "data").string(),
                                    "XDG_STATE_HOME=" + (home / "state").string(),
                                    "TEMP=" + work.string()};
    // The shipped game program has no test code that keeps the driver loaded for the leak checker.
    if (SOV_ADDRESS_SANITIZER) env.push_back(std::string("LD_PRELOAD=") + gpu_test::k_software_driver);
    return env;
}

ProcessResult run_title_probe(const std::filesystem::path& work, const std::vector<std::string>& env) {
    const std::filesystem::path disc = work / "disc";
    std::filesystem::create_directories(work / "frames");
    // Returns before any process starts, with the reason where callers print the run's error
    // output.
    if (!write_title_disc(disc)) return {-1, "", "the title test disc could not be written in " + disc.string()};
    std::vector<std::string> all = headless_environment(work);
    all.push_back("SOV_TITLE_PROBE_DIR=" + (work / "frames").string());
    all.insert(all.end(), env.begin(), env.end());
    return run_process(SOV_TITLE_PROBE, {disc.string()}, all, work.string());
}

// A file that can't be opened yields no characters, so a missing file and an empty one look the
// same; the golden check treats both as absent.
std::vector<char> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expect_golden_frame(const std::filesystem::path& work, const std::string& name, const ProcessResult& run) {
    expect_golden_file(work / "frames" / name,
                       std::filesystem::path(SOV_SOURCE_DIR) / "tests/fixtures/title" / ("process_" + name), run);
}

void expect_golden_file(const std::filesystem::path& got_path, const std::filesystem::path& stored, const ProcessResult& run) {
    const std::vector<char> got = read_bytes(got_path);
    // This comes before the update branch, so a run that drew nothing can't replace a stored image
    // with an empty one. The assertion leaves only this function; the calling test goes on to its
    // next frame.
    ASSERT_FALSE(got.empty()) << got_path << " was not drawn\n" << run.err;
    if (std::getenv("SOV_UPDATE_SNAPSHOTS") != nullptr) {
        std::ofstream(stored, std::ios::binary).write(got.data(), static_cast<std::streamsize>(got.size()));
        return;
    }
    // Reached only when comparing. The match is byte for byte, including the width and height the
    // probe writes ahead of the pixels.
    const std::vector<char> want = read_bytes(stored);
    ASSERT_FALSE(want.empty()) << stored << " is missing; SOV_UPDATE_SNAPSHOTS=1 writes it";
    EXPECT_TRUE(got == want) << got_path << " differs from " << stored;
}

}  // namespace title_test
