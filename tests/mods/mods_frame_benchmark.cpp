// The cost of the frame hook, which the field calls every frame, with eight mods whose frame
// functions do nothing: the fixed price of running mods at all. Time per iteration is per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "mods/mods_host.h"

namespace {

void frame_hook_of_eight_mods(benchmark::State& state) {
    const auto mods = std::filesystem::temp_directory_path() / "mods-frame-benchmark";
    std::filesystem::remove_all(mods);
    std::string list;
    for (int i = 0; i < 8; ++i) {
        const std::string id = "m" + std::to_string(i);
        std::filesystem::create_directories(mods / id);
        std::ofstream(mods / id / "mod.json") << R"({"id": ")" << id
                                              << R"(", "name": "M", "version": "1.0.0", "game": "SLUS-04729", )"
                                                 R"("api": 6, "scripts": ["main.lua"]})";
        std::ofstream(mods / id / "main.lua") << "sov.on('frame', function() end)";
        list += id + "\n";
    }
    std::ofstream(mods / "mods.ini") << list;
    setenv("SOV_MODS_DIR", mods.c_str(), 1);
    if (sov_native_mods_start("SLUS-04729") != 8) state.SkipWithError("the mods didn't load");
    for (auto _ : state) sov_native_mods_hook(SOV_MOD_HOOK_FRAME, 0);
    sov_native_mods_stop();
    std::filesystem::remove_all(mods);
}
BENCHMARK(frame_hook_of_eight_mods)->Unit(benchmark::kMicrosecond);

}  // namespace
