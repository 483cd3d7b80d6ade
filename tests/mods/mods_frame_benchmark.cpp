// The cost of the frame hook, which the field calls every frame: with eight mods whose frame
// functions do nothing (the fixed price of running mods at all), and with one mod whose frame
// function does an ordinary frame's work of about 15,000 instructions, where the budget's count
// hook and the processor-time check run some fifteen times. Time per iteration is per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mods/mods_host.h"

namespace {

// Starts one mod per script, each with its main.lua, in a fresh mods folder; false when not all load.
bool start_mods(const std::filesystem::path& mods, const std::vector<std::string>& scripts) {
    std::filesystem::remove_all(mods);
    std::string list;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        const std::string id = "m" + std::to_string(i);
        std::filesystem::create_directories(mods / id);
        std::ofstream(mods / id / "mod.json") << R"({"id": ")" << id
                                              << R"(", "name": "M", "version": "1.0.0", "game": "SLUS-04729", )"
                                                 R"("api": 6, "scripts": ["main.lua"]})";
        std::ofstream(mods / id / "main.lua") << scripts[i];
        list += id + "\n";
    }
    std::ofstream(mods / "mods.ini") << list;
    setenv("SOV_MODS_DIR", mods.c_str(), 1);
    return sov_native_mods_start("SLUS-04729") == static_cast<int>(scripts.size());
}

void run_frames(benchmark::State& state, const std::vector<std::string>& scripts) {
    const auto mods = std::filesystem::temp_directory_path() / "mods-frame-benchmark";
    if (!start_mods(mods, scripts)) state.SkipWithError("the mods didn't load");
    for (auto _ : state) sov_native_mods_hook(SOV_MOD_HOOK_FRAME, 0);
    for (std::size_t i = 0; i < scripts.size(); ++i)
        if (!sov_native_mods_running(static_cast<int>(i))) state.SkipWithError("a mod was stopped");
    sov_native_mods_stop();
    std::filesystem::remove_all(mods);
}

void frame_hook_of_eight_mods(benchmark::State& state) {
    run_frames(state, std::vector<std::string>(8, "sov.on('frame', function() end)"));
}
BENCHMARK(frame_hook_of_eight_mods)->Unit(benchmark::kMicrosecond);

void ordinary_frame_hook(benchmark::State& state) {
    run_frames(state, {"local t = {} for i = 1, 64 do t[i] = i end\n"
                       "sov.on('frame', function()\n"
                       "  local sum = 0\n"
                       "  for r = 1, 40 do for i = 1, #t do sum = sum + t[i] * 2 end end\n"
                       "  last = sum\n"
                       "end)"});
}
BENCHMARK(ordinary_frame_hook)->Unit(benchmark::kMicrosecond);

}  // namespace
