// Scripts that try to get past the sandbox's budget: finalizers and closing handlers, which Lua may
// run with hooks off, work split across coroutines, and library loops that run in C.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "mods/mod_costs.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"
#include "ui/notices.h"

using mod_scripts_test::global_integer;
using mod_scripts_test::k_budget_text;
using sov::mods::ModScripts;

namespace {

// What one call may run: 10,000 ticks of 1,000 instructions.
constexpr lua_Integer k_call_instructions = 10000000;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ModSandboxTest : public ::testing::Test {
protected:
    std::filesystem::path folder_ = fresh_test_folder("mod-sandbox");

    std::unique_ptr<ModScripts> started(const std::string& script) {
        return mod_scripts_test::started(folder_, script);
    }
    /// Starts the script in a child process: its start error ("" when it started and its
    /// objects were collected), or none when it never finished.
    std::optional<std::string> start_in_child(const std::string& script) {
        return mod_scripts_test::in_child(folder_, [&] {
            std::string error;
            auto scripts = mod_scripts_test::start(folder_, script, error);
            if (scripts) lua_gc(scripts->state(), LUA_GCCOLLECT);
            return error;
        });
    }
    /// Runs the script's frame hook, which must be stopped by the budget.
    void stopped_by_budget(ModScripts& scripts) {
        scripts.hook(SOV_MOD_HOOK_FRAME, 0);
        ASSERT_TRUE(scripts.stopped());
        const std::string reason = sov_native_notice_detail(sov_native_notice_count() - 1);
        EXPECT_TRUE(contains(reason, std::string("frame: ")) && contains(reason, k_budget_text)) << reason;
    }
};

}  // namespace

TEST_F(ModSandboxTest, BuiltInMetatablesAreOutOfReach) {
    started("assert(getmetatable(sov.bytes('x')) == 'sov.bytes')\n"
            "assert(getmetatable(sov.random(1)) == 'sov.random')\n"
            "assert(getmetatable('') == 'string')\n"
            "assert(#sov.bytes('abc') == 3 and sov.random(1):int(5, 5) == 5 and ('x'):rep(2) == 'xx')");
}

// Lua runs finalizers with hooks off: a looping one would hang the game for good.
TEST_F(ModSandboxTest, NoRouteInstallsAFinalizer) {
    const char* const loop = "function() while true do end end";
    const struct {
        std::string script;
        const char* error;  // part of the start error; "" when the script starts
    } cases[] = {
        {std::string("getmetatable(sov.bytes('x')).__gc = ") + loop +
             " for i = 1, 100 do sov.bytes('y') end collectgarbage()",
         "attempt to index a string value"},
        {std::string("getmetatable(sov.random(1)).__gc = ") + loop +
             " for i = 1, 100 do sov.random(i) end collectgarbage()",
         "attempt to index a string value"},
        {std::string("rawset(getmetatable(sov.bytes('x')), '__gc', ") + loop + ") sov.bytes('y') collectgarbage()",
         "bad argument #1 to 'rawset'"},
        {std::string("getmetatable('').__gc = ") + loop, "attempt to index a string value"},
        {std::string("setmetatable({}, {__gc = ") + loop + "}) collectgarbage()", "__gc"},
        {"setmetatable({}, {__gc = false}) collectgarbage()", "__gc"},
        // A field added after setmetatable doesn't mark the table, whichever way it is written.
        {std::string("local mt = {} local t = setmetatable({}, mt) mt.__gc = ") + loop + " t = nil collectgarbage()",
         ""},
        {std::string("local mt = {} local t = setmetatable({}, mt) rawset(mt, '__gc', ") + loop +
             ") t = nil collectgarbage()",
         ""},
        {std::string("local t = setmetatable({}, setmetatable({}, {__index = {__gc = ") + loop +
             "}})) t = nil collectgarbage()",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::optional<std::string> error = start_in_child(c.script);
        ASSERT_TRUE(error.has_value()) << "the script never finished";
        if (*c.error == '\0') {
            EXPECT_EQ(*error, "");
        } else {
            EXPECT_TRUE(contains(*error, c.error)) << *error;
        }
    }
}

// A coroutine stopped by the budget stopped inside the count hook, which leaves that thread's
// hooks off; closing it must not run its closing handlers.
TEST_F(ModSandboxTest, ClosingHandlersNeverRunWithHooksOff) {
    const std::string closable = "local closable = setmetatable({}, {__close = function() while true do end end})\n";
    const std::string scripts[] = {
        closable + "coroutine.wrap(function() local x <close> = closable while true do end end)()",
        closable +
            "local co = coroutine.create(function() local x <close> = closable while true do end end)\n"
            "local y <close> = setmetatable({}, {__close = function() coroutine.close(co) end})\n"
            "coroutine.resume(co)",
        closable +
            "local co = coroutine.create(function() local x <close> = closable while true do end end)\n"
            "local y <close> = setmetatable({}, {__close = function() pcall(coroutine.close, co) end})\n"
            "pcall(coroutine.resume, co)",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        const std::optional<std::string> error = start_in_child(script);
        ASSERT_TRUE(error.has_value()) << "the script never finished";
        EXPECT_TRUE(contains(*error, k_budget_text)) << *error;
    }
}

// Each closing handler the failing call unwinds through would otherwise get a fresh thousand
// instructions: a thousand of them would run the call ten times past its budget.
TEST_F(ModSandboxTest, ClosingHandlersRunNothingOnceTheBudgetIsSpent) {
    const char* const handlers[] = {
        "function() return {__close = function() closes = closes + 1 while true do end end} end",
        "function() return {__close = coroutine.wrap(function() closes = closes + 1 while true do end end)} end",
    };
    for (const char* handler : handlers) {
        SCOPED_TRACE(handler);
        auto scripts = started(std::string("closes = 0\nlocal handler = ") + handler +
                               "\n"
                               "local function dive(depth)\n"
                               "  local x <close> = setmetatable({}, handler())\n"
                               "  if depth > 0 then dive(depth - 1) end\n"
                               "  while true do end\n"
                               "end\n"
                               "sov.on('frame', function() dive(1000) end)");
        ASSERT_NE(scripts, nullptr);
        stopped_by_budget(*scripts);
        EXPECT_EQ(global_integer(*scripts, "closes"), 0);
    }
}

// Each new coroutine counts its instructions from zero, and the hook fires only every thousand
// of them: short coroutines in a loop must still spend the budget of the call.
TEST_F(ModSandboxTest, TheBudgetHoldsHoweverWorkIsSplitAcrossCoroutines) {
    const char* const loops[] = {
        "while true do coroutine.wrap(function() for i = 1, 100 do steps = steps + 1 end end)() end",
        "while true do coroutine.resume(coroutine.create(function() for i = 1, 100 do steps = steps + 1 end end)) end",
        "local function spawn(depth)\n"
        "  if depth == 0 then for i = 1, 100 do steps = steps + 1 end return end\n"
        "  coroutine.wrap(spawn)(depth - 1)\n"
        "end\n"
        "while true do spawn(4) end",
        "local co = coroutine.wrap(function() while true do steps = steps + 1 coroutine.yield() end end)\n"
        "while true do co() end",
    };
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        auto scripts = started(std::string("steps = 0\nsov.on('frame', function()\n") + loop + "\nend)");
        ASSERT_NE(scripts, nullptr);
        stopped_by_budget(*scripts);
        // Every counted step is at least one instruction.
        EXPECT_GT(global_integer(*scripts, "steps"), 0);
        EXPECT_LE(global_integer(*scripts, "steps"), k_call_instructions);
    }
}

// string.rep pays for every repetition before it starts, and for the memory of its result (a
// buffer and the string) as it allocates them: a loop of calls is stopped once the calls have cost
// the budget, and runs through at half of that.
TEST_F(ModSandboxTest, StringRepPaysForRepetitionsAndBytes) {
    using namespace sov::mods;
    const double budget = static_cast<double>(cost::instructions(k_call_instructions));
    const struct {
        const char* call;
        double repetitions;
        double bytes;
    } cases[] = {
        {"string.rep('', 1e6)", 1e6, 0},
        {"string.rep('abcdefgh', 5e5)", 5e5, 4e6},
        // The separators' bytes count too.
        {"string.rep('a', 5e5, 'bcdefghijklmnop')", 5e5, 8e6},
    };
    for (const auto& c : cases) {
        const double each = c.repetitions * cost::k_repetition + 2 * c.bytes * cost::k_allocated_byte;
        const auto calls = static_cast<long>(budget / each);
        for (const bool spends : {true, false}) {
            const std::string loop = "for i = 1, " + std::to_string(spends ? 2 * calls : calls / 2) + " do local s = " +
                                     c.call + " end";
            SCOPED_TRACE(loop);
            auto scripts = started("sov.on('frame', function() " + loop + " end)");
            ASSERT_NE(scripts, nullptr);
            if (spends) {
                stopped_by_budget(*scripts);
            } else {
                scripts->hook(SOV_MOD_HOOK_FRAME, 0);
                EXPECT_FALSE(scripts->stopped());
            }
        }
    }
    // More repetitions than the whole budget pays for are refused before any is made.
    const std::optional<std::string> error = start_in_child("local s = string.rep('', 1e12)");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(contains(*error, k_budget_text)) << *error;
}

// A shuffle pays for the two reads and two writes of every entry of the list.
TEST_F(ModSandboxTest, ShufflesPayByTheListLength) {
    using namespace sov::mods;
    auto scripts = started("local list = {} for i = 1, 10000 do list[i] = i end\n"
                           "local generator = sov.random(7)\n"
                           "shuffles = 0\n"
                           "sov.on('frame', function()\n"
                           "  while true do\n"
                           "    generator:shuffle(list) shuffles = shuffles + 1 for i = 1, 1000 do end\n"
                           "  end\n"
                           "end)");
    ASSERT_NE(scripts, nullptr);
    stopped_by_budget(*scripts);
    const std::int64_t round = 10000 * 4 * cost::k_element + cost::instructions(1000);
    EXPECT_GT(global_integer(*scripts, "shuffles"), 0);
    EXPECT_LE(global_integer(*scripts, "shuffles"), cost::instructions(k_call_instructions) / round + 1);
}
