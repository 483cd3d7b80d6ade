#pragma once
// The title probe build of the game program, run headless on the title test disc.
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace title_test {

/// Frames the retail opening movie shows when nothing skips it.
inline constexpr const char* k_full_movie_frames = "2098";

/// A fresh folder for one test's run, removed with all it holds when the test ends, failed or not
/// (the disc and the movie's temporary files take about 60 MB).
struct ProbeFolder {
    explicit ProbeFolder(const std::string& prefix);
    ~ProbeFolder();
    ProbeFolder(const ProbeFolder&) = delete;
    ProbeFolder& operator=(const ProbeFolder&) = delete;
    std::filesystem::path path;
};

/// The environment of a headless game run in `work`: the offscreen video and dummy audio drivers,
/// no error dialog, the user folders below `work`/home and temporary files in `work`; under the
/// leak checker, the GPU driver kept loaded (support/gpu_driver.h).
std::vector<std::string> headless_environment(const std::filesystem::path& work);

/// Writes the title test disc into `work`/disc and runs the probe on it with the offscreen video
/// and dummy audio drivers, its user folders and temporary files under `work` and its read-backs
/// in `work`/frames; `env` adds variables ("NAME=value"). A disc that can't be written gives exit
/// code -1 and says so in `err`.
ProcessResult run_title_probe(const std::filesystem::path& work, const std::vector<std::string>& env = {});

/// The whole file as bytes (empty when it can't be read).
std::vector<char> read_bytes(const std::filesystem::path& path);

/// Compares the read-back `name` in `work`/frames with tests/fixtures/title/process_<name>
/// (written instead when SOV_UPDATE_SNAPSHOTS is set).
void expect_golden_frame(const std::filesystem::path& work, const std::string& name, const ProcessResult& run);
/// Compares the read-back file `got` with the committed golden file `stored` (written instead when
/// SOV_UPDATE_SNAPSHOTS is set); the run's error output explains a missing read-back.
void expect_golden_file(const std::filesystem::path& got, const std::filesystem::path& stored, const ProcessResult& run);

}  // namespace title_test
