#pragma once
// The mod the budget benchmarks run: a folder of its own beside a small disc, and the processor
// clock and the budget left, which its scripts read through two functions of the benchmark.
#include <lua.hpp>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "cd/cd_disc_root.h"
#include "mods/mod_scripts.h"

namespace mods_budget {

/// The mod's folder, beside a disc of fifty files of 4 KB and one of 1 MiB in its folder DATA
/// and 300 small ones in LIST.
inline const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "mods-budget-benchmark";
        std::filesystem::create_directories(p / "disc" / "DATA");
        std::filesystem::create_directories(p / "disc" / "LIST");
        for (int i = 0; i < 50; ++i)
            std::ofstream(p / "disc" / "DATA" / ("FILE" + std::to_string(i) + ".BIN")) << std::string(4096, 'x');
        std::ofstream(p / "disc" / "DATA" / "BIG.BIN") << std::string(1 << 20, 'x');
        for (int i = 0; i < 300; ++i) std::ofstream(p / "disc" / "LIST" / ("F" + std::to_string(1000 + i) + ".BIN")) << "x";
        sov_native_cd_set_disc_root((p / "disc").c_str());
        return p;
    }();
    return path;
}

/// Nanoseconds of processor time the calling thread has had.
inline std::int64_t thread_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

inline int lua_cpu(lua_State* state) {
    lua_pushinteger(state, thread_nanoseconds());
    return 1;
}

inline int lua_budget_left(lua_State* state) {
    lua_pushinteger(state, sov::mods::ModScripts::of(state).work_left());
    return 1;
}

inline int lua_instructions(lua_State* state) {
    lua_pushinteger(state, sov::mods::ModScripts::of(state).instructions_counted());
    return 1;
}

/// Starts the mod with `script` as its main.lua; its scripts may call cpu(), budget_left() (work
/// of mod_costs.h the run may still pay for) and instructions() (those counted so far) from then on.
inline std::unique_ptr<sov::mods::ModScripts> start(const std::string& script) {
    std::ofstream(folder() / "main.lua", std::ios::binary) << script;
    std::string error;
    auto scripts = sov::mods::ModScripts::start("bench", folder(), {"main.lua"}, "SLUS-04729", false, error);
    if (scripts) {
        lua_register(scripts->state(), "cpu", lua_cpu);
        lua_register(scripts->state(), "budget_left", lua_budget_left);
        lua_register(scripts->state(), "instructions", lua_instructions);
    }
    return scripts;
}

}  // namespace mods_budget
