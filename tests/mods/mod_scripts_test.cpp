/*
 * Starts small Lua scripts through ModScripts and checks how a mod is refused, stopped, or answers
 * the game's hooks. Start-up tests read the error text that a failed start leaves. Most hook tests
 * start an empty script, put Lua functions into its registry with add_hook, call the host-side
 * method and then check its result, stopped() and the newest notice. Notices and planned edits are
 * kept outside the ModScripts object, so tests look at the last notice or compare counts instead
 * of expecting an empty list.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mods/mod_edits.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"
#include "ui/notices.h"

using mod_scripts_test::add_hook;
using mod_scripts_test::global_text;
using mod_scripts_test::k_budget_text;
using mod_scripts_test::k_memory_text;
using sov::mods::ModScripts;

namespace {


// GoogleTest builds a new fixture for each test, so folder_ is set up again each time. Within one
// test, each start through the helpers overwrites the same main.lua.
class ModScriptsTest : public ::testing::Test {
protected:
    std::filesystem::path folder_ = fresh_test_folder("mod-scripts");

    // The start has to fail: a script that does start is reported with its text, and the caller
    // then gets an empty error.
    std::string start_error(const std::string& script) {
        std::string error;
        EXPECT_EQ(mod_scripts_test::start(folder_, script, error), nullptr) << script;
        return error;
    }
    std::unique_ptr<ModScripts> started(const std::string& script = "") {
        return mod_scripts_test::started(folder_, script);
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(ModScriptsTest, EscapeRoutesAreClosed) {
    // Each name is pasted into a Lua expression, so a route that is still open fails the assert
    // and shows up as a start error. ('').dump goes through the string metatable, which
    // string.dump alone would not cover.
    for (const char* name : {"io", "os", "debug", "package", "load", "loadfile", "dofile", "string.dump",
                             "('').dump"}) {
        SCOPED_TRACE(name);
        started(std::string("assert(") + name + " == nil)");
    }
    // The script API's table is there, with its version.
    auto scripts = started("version = tostring(sov.api)");
    // global_text gives "" for anything but a string, hence the tostring in the script.
    EXPECT_EQ(global_text(*scripts, "version"), "6");
}

TEST_F(ModScriptsTest, PrecompiledChunksAreRefused) {
    lua_State* plain = luaL_newstate();
    ASSERT_EQ(luaL_loadstring(plain, "x = 1"), LUA_OK);
    std::string bytecode;
    // lua_dump may hand the chunk over in several pieces, so the writer appends each one;
    // returning 0 tells Lua to go on. The copy in bytecode outlives the state closed below.
    lua_dump(
        plain,
        [](lua_State*, const void* p, std::size_t n, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
            return 0;
        },
        &bytecode, 0);
    lua_close(plain);
    EXPECT_TRUE(contains(start_error(bytecode), "binary chunk"));
}

TEST_F(ModScriptsTest, TheBudgetCannotBeDodged) {
    // The first scripts loop in Lua and catch the budget's error with pcall, xpcall or a
    // coroutine, so it has to come back outside the catcher. The others put their work inside
    // library calls or string operations, where one instruction does a lot: table.insert at 1 with
    // a length of 1 << 40 would move that many entries, and string.rep of '' makes no bytes that
    // the memory cap could stop.
    const char* const scripts[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "while true do xpcall(function() while true do end end, function() while true do end end) end",
        "while true do coroutine.resume(coroutine.create(function() while true do end end)) end",
        "local co = coroutine.wrap(function() while true do pcall(coroutine.yield) end end)\n"
        "while true do pcall(co) end",
        "string.find(('a'):rep(1e6), '.-.-.-.-b')",
        "while true do pcall(string.find, ('a'):rep(1e6), '.-.-.-.-b') end",
        "for _ in ('a'):rep(1e5):gmatch('.-.-.-b') do end",
        "string.rep('', 1 << 62)",
        "table.move({}, 1, 1 << 50, 1, {})",
        "local t = setmetatable({}, {__len = function() return 1 << 40 end}) table.insert(t, 1, 0)",
        "local s = ('x'):rep(1 << 20) while true do local t = s .. 'y' end",
        "local s = ('x'):rep(1 << 22) while true do pcall(utf8.len, s) end",
        "local s = ('x'):rep(1 << 20) while true do pcall(string.find, s, s .. 'y', 1, true) end",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        // The text tells which limit ended the script, since time and memory stop a mod with texts
        // of their own.
        EXPECT_TRUE(contains(start_error(script), k_budget_text));
    }
}

TEST_F(ModScriptsTest, FinalizersAndDeepRecursionStopTheModOnly) {
    EXPECT_TRUE(contains(start_error("setmetatable({}, {__gc = function() while true do end end})"), "__gc"));
    // A metatable without __gc must still be accepted, or the refusal above would be too wide.
    started("local t = setmetatable({}, {__index = function() return 1 end}) assert(t.x == 1)");
    // None of these recursions ends by itself. In f the addition still waits for the inner call,
    // so it is no tail call and the stack grows; the others recurse through gsub, __index and
    // __tostring.
    for (const char* script : {"local function f() return 1 + f() end f()",
                               "local function g(s) return (s:gsub('.', g)) end g('ab')",
                               "local t = setmetatable({}, {}) getmetatable(t).__index = function(s, k) return s[k] end "
                               "return t.x",
                               "local function h() return tostring(setmetatable({}, {__tostring = h})) end h()"}) {
        SCOPED_TRACE(script);
        // The texts may differ with the stack that runs out, so any error will do; getting this
        // far shows that the process survived.
        EXPECT_FALSE(start_error(script).empty());
    }
}

TEST_F(ModScriptsTest, MemoryIsCappedAndFreeingIsAlwaysAllowed) {
    // Built from 1 MiB pieces: forty million repetitions of one byte would spend the budget first.
    EXPECT_EQ(start_error("local s = ('x'):rep(1024 * 1024):rep(40)"), k_memory_text);
    // A memory error caught by pcall leaves the script running. string.rep holds a buffer and its
    // result at once, so each 12 MiB string peaks near 24 MiB; if the first one still counted, the
    // second would need about 36 and pass the cap.
    started("local ok = pcall(string.rep, ('x'):rep(1024 * 1024), 40) assert(not ok)\n"
            "local big = ('y'):rep(1024 * 1024):rep(12) big = nil collectgarbage()\n"
            "local again = ('z'):rep(1024 * 1024):rep(12)");
}

TEST_F(ModScriptsTest, StartFailuresName) {
    std::string error;
    // The start helper writes main.lua itself, so a missing file needs a direct call.
    EXPECT_EQ(ModScripts::start("tester", folder_, {"missing.lua"}, "SLUS-04729", false, error), nullptr);
    EXPECT_EQ(error, "its script missing.lua can't be read");
    EXPECT_TRUE(contains(start_error("x = = 1"), "main.lua:1:"));
    const std::string raised = start_error("error('broken')");
    EXPECT_TRUE(contains(raised, "main.lua:1: broken")) << raised;
    EXPECT_TRUE(contains(raised, "stack traceback")) << raised;
    // Error values that are not strings are turned into text: by __tostring where there is one,
    // else as Lua's type and address, of which only the type can be checked.
    EXPECT_TRUE(contains(start_error("error(setmetatable({}, {__tostring = function() return 'custom' end}))"), "custom"));
    EXPECT_TRUE(contains(start_error("error({})"), "table: "));

    // A script reached through a link out of the mod's folder can't be read.
    const auto outside = fresh_test_folder("mod-scripts-outside");
    std::ofstream(outside / "evil.lua") << "x = 1";
    // create_symlink throws when the link exists already, so folder_ has to be fresh here.
    std::filesystem::create_symlink(outside / "evil.lua", folder_ / "evil.lua");
    EXPECT_EQ(ModScripts::start("tester", folder_, {"evil.lua"}, "SLUS-04729", false, error), nullptr);
    EXPECT_EQ(error, "its script evil.lua can't be read");
    EXPECT_EQ(ModScripts::start("tester", folder_, {"../mod-scripts-outside/evil.lua"}, "SLUS-04729", false, error),
              nullptr);
}

TEST_F(ModScriptsTest, FileLoadHookKeepsLengths) {
    const std::string path = "BIN/FIELD.BIN";
    // `hook` is a chunk returning the hook function, `changed` is what file_load has to return,
    // and `stop` is the whole notice text, or null when the mod must keep running.
    struct Case {
        const char* hook;
        bool changed;
        const char* stop;
    };
    const Case cases[] = {
        {"return function(p, b) return nil end", false, nullptr},
        {"return function(p, b) return b end", false, nullptr},
        {"return function(p, b) assert(p == 'BIN/FIELD.BIN') return 'XYZ' end", true, nullptr},
        {"return function(p, b) return b:sub(2) end", false,
         "file_load: it returned 2 bytes for BIN/FIELD.BIN, which has 3; a file has to keep its length"},
        {"return function(p, b) return 7 end", false, "file_load: it returned a number for BIN/FIELD.BIN, not bytes or nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        auto scripts = started();
        add_hook(*scripts, SOV_MOD_HOOK_FILE_LOAD, c.hook);
        ASSERT_TRUE(scripts->wants(SOV_MOD_HOOK_FILE_LOAD));
        std::uint8_t data[3] = {'a', 'b', 'c'};
        // Earlier cases may have left notices, so a quiet run is judged by an unchanged count.
        const int before = sov_native_notice_count();
        EXPECT_EQ(scripts->file_load(path.c_str(), data, sizeof data), c.changed);
        // A refused answer leaves the buffer as it was: b:sub(2) gives "bc", and the data stays
        // "abc".
        EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 3), c.changed ? "XYZ" : "abc");
        EXPECT_EQ(scripts->stopped(), c.stop != nullptr);
        if (c.stop) {
            ASSERT_GT(sov_native_notice_count(), 0);
            EXPECT_STREQ(sov_native_notice_detail(sov_native_notice_count() - 1), c.stop);
            EXPECT_FALSE(scripts->wants(SOV_MOD_HOOK_FILE_LOAD));
        } else {
            EXPECT_EQ(sov_native_notice_count(), before);
        }
    }
}

TEST_F(ModScriptsTest, ArtifactAwardWantsAWholeNumberInRange) {
    struct Case {
        const char* answer;
        int land;
        const char* stop;
    };
    // 2.0 is refused although it is whole, because Lua keeps it as a float, and '2' is not
    // converted from text. 10 is the first integer past the range.
    const Case cases[] = {
        {"nil", 3, nullptr},
        {"7", 7, nullptr},
        {"1.5", 3, "artifact_award: it returned a number, and the answer has to be a whole number from 0 to 9, or nil"},
        {"2.0", 3, "artifact_award: it returned a number, and the answer has to be a whole number from 0 to 9, or nil"},
        {"'2'", 3, "artifact_award: it returned a string, and the answer has to be a whole number from 0 to 9, or nil"},
        {"10", 3, "artifact_award: it returned 10, and the answer has to be a whole number from 0 to 9, or nil"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        auto scripts = started();
        add_hook(*scripts, SOV_MOD_HOOK_ARTIFACT_AWARD, std::string("return function(land) return ") + c.answer + " end");
        // The 3 passed in comes back for nil and for each refused answer.
        EXPECT_EQ(scripts->value(SOV_MOD_HOOK_ARTIFACT_AWARD, 3, 0, 9), c.land);
        EXPECT_EQ(scripts->stopped(), c.stop != nullptr);
        if (c.stop) {
            EXPECT_STREQ(sov_native_notice_detail(sov_native_notice_count() - 1), c.stop);
        }
    }
    // Each hook sees the answer of the one before it.
    auto scripts = started();
    add_hook(*scripts, SOV_MOD_HOOK_ARTIFACT_AWARD, "return function(land) return land + 1 end");
    add_hook(*scripts, SOV_MOD_HOOK_ARTIFACT_AWARD, "return function(land) return land * 2 end");
    // (2 + 1) * 2 is 6; in the opposite order the hooks would give 5.
    EXPECT_EQ(scripts->value(SOV_MOD_HOOK_ARTIFACT_AWARD, 2, 0, 9), 6);
}

TEST_F(ModScriptsTest, HooksRunWithTheirBudgetsAndStopForGood) {
    auto scripts = started();
    add_hook(*scripts, SOV_MOD_HOOK_SCENE_ENTER, "return function(scene) seen = tostring(scene) end");
    // An empty numeric loop takes about one instruction a pass, so this is some 20 million: twice
    // what an ordinary call may run.
    add_hook(*scripts, SOV_MOD_HOOK_GAME_START, "return function(seed) for i = 1, 2e7 do end seeded = tostring(seed) end");
    scripts->hook(SOV_MOD_HOOK_SCENE_ENTER, 42);
    EXPECT_EQ(global_text(*scripts, "seen"), "42");
    EXPECT_EQ(scripts->scene(), 42);
    // game_start has a hundred times the budget: 20 million instructions pass there.
    scripts->game_start(1234u);
    EXPECT_FALSE(scripts->stopped());
    EXPECT_EQ(global_text(*scripts, "seeded"), "1234");
    scripts->hook(SOV_MOD_HOOK_BATTLE_START, 0);  // none registered: nothing happens
    EXPECT_FALSE(scripts->wants(SOV_MOD_HOOK_BATTLE_START));
    EXPECT_FALSE(scripts->wants(7));

    add_hook(*scripts, SOV_MOD_HOOK_FRAME, "return function() for i = 1, 2e7 do end end");
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    ASSERT_TRUE(scripts->stopped());
    const std::string reason = sov_native_notice_detail(sov_native_notice_count() - 1);
    // rfind from position 0 matches only at the very start, so the reason has to begin with the
    // hook's name.
    EXPECT_EQ(reason.rfind("frame: ", 0), 0u) << reason;
    EXPECT_TRUE(contains(reason, k_budget_text)) << reason;
    EXPECT_STREQ(sov_native_notice_subject(sov_native_notice_count() - 1), "tester");
    // The stop covers each hook, also those that ran well before.
    for (int hook = 0; hook < SOV_MOD_HOOK_COUNT; ++hook) EXPECT_FALSE(scripts->wants(hook));
    scripts->hook(SOV_MOD_HOOK_SCENE_ENTER, 7);  // stopped: the hook no longer runs
    EXPECT_EQ(global_text(*scripts, "seen"), "42");
}

TEST_F(ModScriptsTest, PlannedEditsApplyAndAFailingEditStopsTheMod) {
    auto scripts = started();
    std::string error;
    // Edits left under the same mod name by an earlier test would upset the count below.
    sov::mods::mod_edits().clear_all();
    ASSERT_TRUE(sov::mods::mod_edits().add("tester", "BIN/A.BIN", 1, "\x7F", error));
    std::uint8_t data[4] = {};
    EXPECT_TRUE(scripts->apply_edits("BIN/A.BIN", data, sizeof data));
    EXPECT_EQ(data[1], 0x7F);
    EXPECT_FALSE(scripts->apply_edits("BIN/A.BIN", data, 0));
    // One byte at offset 1 needs a file of at least 2 bytes: it fitted in 4, but not in 1.
    EXPECT_FALSE(scripts->apply_edits("BIN/A.BIN", data, 1));  // the edit ends past the file
    EXPECT_TRUE(scripts->stopped());
    // Stopping the mod also drops its planned edits.
    EXPECT_EQ(sov::mods::mod_edits().count("tester"), 0u);
    EXPECT_EQ(std::string(sov_native_notice_detail(sov_native_notice_count() - 1)).rfind("edit: ", 0), 0u);
}
