#pragma once
// Starting a scripted mod from script text in a fresh folder, and registering hook functions
// straight into its hooks registry.
#include <lua.hpp>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "mods/mod_scripts.h"
#include "support/test_files.h"

namespace mod_scripts_test {

/// The texts a mod is stopped with when it spends its budget, its time or its memory.
constexpr const char* k_budget_text = "it ran for more than 10 million instructions at once";
constexpr const char* k_time_text = "it ran for more than 5 seconds at once";
constexpr const char* k_memory_text = "it used more than its 32 MB of memory";

/// The processor time these tests give a run: a thousand times the game's, so that what they
/// check the budget charges is what stops a run, however busy the machine (the attack tests on
/// the demo disc run the game's own limit).
inline sov::mods::ModScripts::Limits far_time() {
    return {sov::mods::ModScripts::k_nanoseconds_per_tick * 1000};
}

inline std::unique_ptr<sov::mods::ModScripts> start(const std::filesystem::path& folder, const std::string& script,
                                                    std::string& error, const std::string& game = "SLUS-04729") {
    std::ofstream(folder / "main.lua", std::ios::binary) << script;
    return sov::mods::ModScripts::start("tester", folder, {"main.lua"}, game, true, error, far_time());
}

/// Starts the script, which must start: a start error fails the test.
inline std::unique_ptr<sov::mods::ModScripts> started(const std::filesystem::path& folder, const std::string& script) {
    std::string error;
    auto scripts = start(folder, script, error);
    EXPECT_NE(scripts, nullptr) << error;
    return scripts;
}

/// Appends the function that `chunk` ("return function(...) ... end") returns to `hook`.
inline void add_hook(sov::mods::ModScripts& scripts, int hook, const std::string& chunk) {
    lua_State* L = scripts.state();
    ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), LUA_OK) << lua_tostring(L, -1);
    lua_call(L, 0, 1);  // a handful of instructions: the budget hook can't fire
    lua_getfield(L, LUA_REGISTRYINDEX, sov::mods::ModScripts::k_hooks_key);
    lua_rawgeti(L, -1, hook + 1);
    lua_pushvalue(L, -3);
    lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
    lua_pop(L, 3);
}

/// A global of the mod's state as text ("" when it is not a string).
inline std::string global_text(sov::mods::ModScripts& scripts, const char* name) {
    lua_State* L = scripts.state();
    lua_getglobal(L, name);
    std::size_t size = 0;
    const char* bytes = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &size) : "";
    std::string text(bytes, size);
    lua_pop(L, 1);
    return text;
}

/// A global of the mod's state as an integer (0 when it is not one).
inline lua_Integer global_integer(sov::mods::ModScripts& scripts, const char* name) {
    lua_State* L = scripts.state();
    lua_getglobal(L, name);
    const lua_Integer value = lua_isinteger(L, -1) ? lua_tointeger(L, -1) : 0;
    lua_pop(L, 1);
    return value;
}

/// Bytes of the C heap in use, blocks of their own mappings included: a Lua error unwinds past C++
/// frames without their destructors, so what such a frame held shows here after its state is gone.
inline std::size_t heap_in_use() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// Runs `body` in a child process and gives back the text it returned there, or none when the
/// child did not finish: one that hangs is killed after `guard_seconds`, so a hang fails the test
/// instead of holding up the suite. The guard only catches hangs; it measures nothing.
inline std::optional<std::string> in_child(const std::filesystem::path& folder,
                                           const std::function<std::string()>& body, int guard_seconds = 30) {
    const std::filesystem::path out = folder / "child-result.txt";
    std::filesystem::remove(out);
    const pid_t child = fork();
    if (child == 0) {
        {
            std::ofstream(out, std::ios::binary) << body();
        }
        _exit(0);
    }
    for (int waited = 0; waited < guard_seconds * 100; ++waited) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
            std::ifstream in(out, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return std::nullopt;
}

}  // namespace mod_scripts_test
