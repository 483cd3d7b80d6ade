// The sandbox's standard libraries: every C function a script can reach is the sandbox's own,
// which charges the work of the call; the functions it rewrote behave as Lua's do (checked
// against a plain Lua state running the same code); calls whose work grows with their data are
// stopped by the budget at once; and allocation and the collector's work are charged.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "mods/mod_costs.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"
#include "ui/notices.h"

using mod_scripts_test::global_integer;
using mod_scripts_test::global_text;
using mod_scripts_test::k_budget_text;
using sov::mods::ModScripts;

namespace {

constexpr const char* k_libraries[] = {"_G", "string", "table", "math", "utf8", "coroutine"};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ModLibraryCostsTest : public ::testing::Test {
protected:
    std::filesystem::path folder_ = fresh_test_folder("mod-library-costs");

    std::unique_ptr<ModScripts> started(const std::string& script) { return mod_scripts_test::started(folder_, script); }
    /// The start error of `script` run in a child process, or none when it never finished.
    std::optional<std::string> start_error_in_child(const std::string& script) {
        return mod_scripts_test::in_child(folder_, [&] {
            std::string error;
            auto scripts = mod_scripts_test::start(folder_, script, error);
            return scripts ? std::string("started") : error;
        });
    }
};

// Every C function of the libraries (and the string metatable's) in `L`, by name.
std::vector<std::pair<std::string, lua_CFunction>> library_functions(lua_State* L) {
    std::vector<std::pair<std::string, lua_CFunction>> functions;
    const auto collect = [&](const std::string& prefix) {
        for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1))
            if (lua_type(L, -2) == LUA_TSTRING && lua_iscfunction(L, -1))
                functions.emplace_back(prefix + lua_tostring(L, -2), lua_tocfunction(L, -1));
    };
    for (const char* library : k_libraries) {
        lua_getglobal(L, library);
        collect(std::string(library) + ".");
        lua_pop(L, 1);
    }
    lua_pushliteral(L, "");
    lua_getmetatable(L, -1);
    collect("string metatable.");
    lua_pop(L, 2);
    return functions;
}

// A script that sets the global `outcome` to what `chunk` (a function body returning a string)
// gives, or to its error.
std::string outcome_script(const std::string& chunk) {
    return "outcome = (function() local ok, result = pcall(function()\n" + chunk +
           "\nend) return tostring(ok) .. ': ' .. tostring(result) end)()";
}

// What the script gives in a plain Lua state with all of Lua's libraries.
std::string plain_outcome(const std::string& script) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    std::string text;
    if (luaL_loadbufferx(L, script.data(), script.size(), "@main.lua", "t") != LUA_OK || lua_pcall(L, 0, 0, 0) != LUA_OK) {
        text = std::string("raised ") + lua_tostring(L, -1);
    } else {
        lua_getglobal(L, "outcome");
        text = lua_tostring(L, -1);
    }
    lua_close(L);
    return text;
}

}  // namespace

TEST_F(ModLibraryCostsTest, EveryLibraryFunctionIsTheSandboxs) {
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    std::vector<lua_CFunction> originals;
    for (const auto& [name, function] : library_functions(plain)) originals.push_back(function);
    lua_close(plain);

    auto scripts = started("");
    ASSERT_NE(scripts, nullptr);
    const auto functions = library_functions(scripts->state());
    EXPECT_GT(functions.size(), 90u);
    for (const auto& [name, function] : functions)
        EXPECT_EQ(std::find(originals.begin(), originals.end(), function), originals.end())
            << name << " is the library's own function, which nothing charges";
}

// Each case, a function body returning a string, runs in a plain Lua state and in the sandbox;
// the answers and error texts must be the same. Proxies log every metamethod call, so the order
// of the reads and writes is compared too.
TEST_F(ModLibraryCostsTest, RewrittenFunctionsBehaveAsLuas) {
    const std::string proxy =
        "local log = {}\n"
        "local function proxy(t, n)\n"
        "  return setmetatable({}, {__index = function(_, k) log[#log + 1] = 'r' .. tostring(k) return t[k] end,\n"
        "    __newindex = function(_, k, v) log[#log + 1] = 'w' .. tostring(k) .. '=' .. tostring(v) t[k] = v end,\n"
        "    __len = function() log[#log + 1] = '#' return n or #t end})\n"
        "end\n"
        "local function show(t, n) local s = {} for i = 1, n do s[i] = tostring(rawget(t, i)) end\n"
        "  return table.concat(s, ',') .. ' | ' .. table.concat(log, ' ') end\n";
    const char* const cases[] = {
        // insert and remove, through proxies, with every position and argument error.
        "local t = {1, 2, 3} local p = proxy(t) table.insert(p, 2, 9) return show(t, 4)",
        "local t = {1, 2, 3} local p = proxy(t) table.insert(p, 7) return show(t, 4)",
        "local t = {1, 2, 3} local p = proxy(t) table.insert(p, 4, 7) return show(t, 4)",
        "local t = {1, 2, 3} table.insert(t, 5, 1) return 'no'",
        "local t = {1, 2, 3} table.insert(t, 0, 1) return 'no'",
        "local t = {} table.insert(t, 1, 2, 3) return 'no'",
        "table.insert(5, 1) return 'no'",
        "table.insert(setmetatable({}, {__index = {}}), 1) return 'no'",
        "local t = {1, 2, 3} local p = proxy(t) local v = table.remove(p, 1) return tostring(v) .. ' ' .. show(t, 3)",
        "local t = {1, 2, 3} local p = proxy(t) local v = table.remove(p) return tostring(v) .. ' ' .. show(t, 3)",
        "local t = {} local v = table.remove(t) return tostring(v) .. #t",
        "local t = {1, 2, 3} local v = table.remove(t, 4) return tostring(v) .. #t",
        "local t = {1, 2, 3} table.remove(t, 5) return 'no'",
        "local p = proxy({}, 0) local v = table.remove(p, 0) return tostring(v) .. ' ' .. table.concat(log, ' ')",
        // move forwards, backwards, overlapping, between tables and through proxies.
        "local t = {1, 2, 3, 4, 5} table.move(t, 1, 3, 2) return show(t, 5)",
        "local t = {1, 2, 3, 4, 5} table.move(t, 2, 5, 1) return show(t, 5)",
        "local a, b = {1, 2, 3}, {} local r = table.move(a, 1, 3, 2, b) return tostring(r == b) .. show(b, 4)",
        "local a = {1, 2, 3} local p = proxy({}) table.move(a, 1, 3, 1, p) return table.concat(log, ' ')",
        "local t = proxy({1, 2, 3, 4}) table.move(t, 1, 3, 2) return table.concat(log, ' ')",
        "table.move({}, 1, math.maxinteger, 2) return 'no'",
        "table.move({}, -1, math.maxinteger, 1) return 'no'",
        "table.move({1}, 1, 1, math.maxinteger) return 'ok'",
        "table.move({1, 2}, 1, 2, math.maxinteger) return 'no'",
        "table.move({}, 3, 1, 1) return 'empty'",
        // concat with separators, ranges, numbers, bad values and proxies.
        "return table.concat({1, 2.5, 'x'}, '-')",
        "return table.concat({'a', 'b', 'c'}, ', ', 2, 3)",
        "return '[' .. table.concat({'a'}, ',', 3, 2) .. ']'",
        "return table.concat({'a', {}, 'c'})",
        "return table.concat({'a', 'b'}, '', 1, 3)",
        "local p = proxy({'x', 'y', 'z'}) local s = table.concat(p, '+') return s .. ' ' .. table.concat(log, ' ')",
        "local p = proxy({'x', 'y', 'z'}) local s = table.concat(p, '+', 2, 3) return s .. ' ' .. table.concat(log, ' ')",
        // unpack over ranges and proxies.
        "return select('#', table.unpack({1, 2, nil, 4}, 1, 4)) .. table.concat({table.unpack({1, 2, 3}, 2)}, ',')",
        "return select('#', table.unpack({}, 5, 4))",
        "local p = proxy({7, 8}) local a, b = table.unpack(p) return a + b .. ' ' .. table.concat(log, ' ')",
        "table.unpack({}, 1, 1e8) return 'no'",
        "table.unpack({}, math.mininteger, math.maxinteger) return 'no'",
        // sort with and without comparators, of strings and numbers, and its errors.
        "local t = {5, 3, 8, 1, 9, 2} table.sort(t) return table.concat(t, ',')",
        "local t = {'pear', 'apple', 'fig', 'apple'} table.sort(t) return table.concat(t, ',')",
        "local t = {5, 3, 8, 1} table.sort(t, function(a, b) return a > b end) return table.concat(t, ',')",
        "local t = {3, 'a', 2} table.sort(t) return 'no'",
        "local t = {} for i = 1, 100 do t[i] = i % 7 end table.sort(t, function() return true end) return 'no'",
        "table.sort({1, 2}, 5) return 'no'",
        "table.sort({1}, 5) table.sort({}, 'x') return 'short lists take anything'",
        "local t = {3, 1, 2} local p = proxy(t) table.sort(p) return show(t, 3)",
        "local t = {{v = 2}, {v = 1}} local mt = {__lt = function(a, b) return a.v < b.v end}\n"
        "for _, x in ipairs(t) do setmetatable(x, mt) end table.sort(t) return t[1].v .. t[2].v",
        // ipairs, pairs and next.
        "local s = '' for i, v in ipairs(proxy({1, 2, 3})) do s = s .. i .. '=' .. v .. ';' end return s .. table.concat(log, ' ')",
        "local s = 0 for i, v in ipairs({1, 2, nil, 4}) do s = s + v end return s",
        "ipairs() return 'no'",
        "local f, t, k = pairs({}) return tostring(f == next) .. tostring(k)",
        "local t = setmetatable({}, {__pairs = function(t) return function(_, k) if not k then return 1, 'one' end end, t, nil end})\n"
        "local s = '' for k, v in pairs(t) do s = s .. k .. v end return s",
        "local t = {a = 1} return tostring(next(t)) .. tostring(next(t, 'a'))",
        "next({}, 'missing') return 'no'",
        // coroutines.
        "local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) return c * 2 end)\n"
        "local r = {coroutine.resume(co, 1, 2)} local s = {coroutine.resume(co, 5)} local d = {coroutine.resume(co)}\n"
        "return table.concat({tostring(r[1]), r[2], tostring(s[1]), s[2], tostring(d[1]), d[2], coroutine.status(co)}, ' ')",
        "local f = coroutine.wrap(function() error('inside') end) f() return 'no'",
        "local f = coroutine.wrap(function() error({}) end) local ok, e = pcall(f) return type(e)",
        "local f = coroutine.wrap(function() return 1 end) f() f() return 'no'",
        "coroutine.resume(coroutine.running()) return 'no'",
        "local ok, e = coroutine.resume(coroutine.running()) return tostring(ok) .. e",
        "local co = coroutine.create(function() coroutine.close(coroutine.running()) end) return select(2, coroutine.resume(co))",
        "local co co = coroutine.create(function() local inner = coroutine.create(function() return coroutine.close(co) end)\n"
        "return coroutine.resume(inner) end) return tostring(select(3, coroutine.resume(co)))",
        "local closed = false local co = coroutine.create(function() local x <close> = setmetatable({}, {__close = function()\n"
        "closed = true end}) coroutine.yield() end) coroutine.resume(co) local ok = coroutine.close(co)\n"
        "return tostring(ok) .. tostring(closed) .. coroutine.status(co)",
        "local co = coroutine.create(function() local x <close> = setmetatable({}, {__close = function() error('c') end})\n"
        "coroutine.yield() end) coroutine.resume(co) return table.concat({tostring(coroutine.close(co))}, ' ') .. select(2, coroutine.close(co))",
        "coroutine.close(5) return 'no'",
        "coroutine.resume(5) return 'no'",
        "coroutine.create(5) return 'no'",
        // string functions with costs of their own.
        "return table.concat({string.unpack('<i2zB', string.pack('<i2zB', 513, 'name', 7))}, ',')",
        "string.unpack('z', 'abc') return 'no'",
        "return table.concat({string.byte('hello', -3, -1)}, ',') .. string.char(72, 105) .. ('%5.1f|%q'):format(3.14159, 'a\\n')",
        "return string.rep('ab', 3, '-') .. string.rep('x', 0) .. string.rep('x', -1) .. ('Mixed'):upper() .. ('abc'):reverse()",
        "return ('10' + 5) .. ' ' .. ('3' * '4') .. ' ' .. (-'2') .. ' ' .. ('7' // 2)",
        "return 'x' + 1",
        "return math.max(3, 9, 1) .. math.min(3, 9, 1) .. math.max('b', 'a') .. math.max(2.5)",
        "math.max() return 'no'",
        "math.max(1, 'a') return 'no'",
        // utf8 with ranges and offsets.
        "local s = 'a\\u{E4}\\u{20AC}b' return utf8.len(s) .. ' ' .. table.concat({utf8.codepoint(s, 1, -1)}, ',') ..\n"
        "' ' .. utf8.offset(s, 3) .. ' ' .. utf8.offset(s, -1) .. ' ' .. tostring(utf8.offset(s, 9)) .. ' ' .. utf8.char(72, 228)",
        "local s = '' for p, c in utf8.codes('a\\u{E4}b') do s = s .. p .. ':' .. c .. ';' end return s",
        "for p, c in utf8.codes('a\\x80') do end return 'no'",
        "return tostring(utf8.len('a\\x80b'))",
        "utf8.offset('a\\u{E4}', 1, 3) return 'no'",
        // the base library.
        "return tostring(12) .. tostring(1.5) .. tostring(nil) .. tonumber('0x10') .. tonumber('z', 36) .. tostring(tonumber('x'))",
        "error('plain') return 'no'",
        "error('no position', 0) return 'no'",
        "local ok, e = pcall(error, {code = 7}) return type(e) .. e.code",
        "return select('#', assert(1, 2, 3)) .. select(-1, 'a', 'b') .. type(print) .. rawlen({1, 2}) .. tostring(rawequal('a', 'a'))",
        "return type(collectgarbage('count')) .. tostring(collectgarbage('isrunning')) .. type(collectgarbage('step'))",
    };
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const std::string script = outcome_script(proxy + c);
        auto scripts = started(script);
        ASSERT_NE(scripts, nullptr);
        EXPECT_EQ(global_text(*scripts, "outcome"), plain_outcome(script));
    }
}

// Each of these would hold the game for minutes in one call, if the call were charged by its
// arguments alone; each is stopped by the budget before it has done much of its work.
TEST_F(ModLibraryCostsTest, CallsThatGrowWithTheirDataAreStoppedAtOnce) {
    const std::string chain = "local t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t, __newindex = t}) end\n";
    const std::string long_string = "local s = ('x'):rep(1 << 20)\n";
    const std::string cases[] = {
        chain + "table.move(t, 1, 9000000, 1, {})",
        chain + "table.move({}, 1, 9000000, 1, t)",
        "local t = setmetatable({}, {__index = function() return 'x' end})\n"
        "for i = 1, 1990 do t = setmetatable({}, {__index = t}) end table.concat(t, '', 1, 9000000)",
        chain + "table.unpack(t, 1, 900000)",
        chain + "setmetatable(t, {__index = getmetatable(t).__index, __newindex = getmetatable(t).__newindex,\n"
                "  __len = function() return 9000000 end}) table.insert(t, 1, 'x')",
        chain + "setmetatable(t, {__index = getmetatable(t).__index, __newindex = getmetatable(t).__newindex,\n"
                "  __len = function() return 9000000 end}) table.remove(t, 1)",
        chain + "while true do for i, v in ipairs(t) do end end",
        chain + "(('x'):rep(1e6)):gsub('x', t)",
        // __len answers once small, then huge: a length asked for twice would let the second run free.
        "local calls = 0\n"
        "local t = setmetatable({}, {__len = function() calls = calls + 1 return calls == 1 and 1 or 1e15 end})\n"
        "table.insert(t, 1, 'x') table.insert(t, 1, 'x')",
        long_string + "local t = {} for i = 1, 20000 do t[i] = s end table.sort(t)",
        long_string + "local t = {} for i = 1, 5000 do t[i] = s end table.sort(t, function(a, b) return a < b end)",
        long_string + "local t = {} for i = 1, 100000 do t[i] = s end local m = math.max(table.unpack(t))",
        "local s = ('\\n'):rep(2 << 20) while true do local q = string.format('%q', s) end",
        "local s = ('1'):rep(8 << 20) while true do local n = s + 1 end",
        "local s = ('1'):rep(8 << 20) while true do local n = tonumber(s) end",
        "local s = ('\\xe4\\xbd\\xa0'):rep(2 << 20) while true do local n = utf8.len(s) end",
        "local s = ('a'):rep(8 << 20) while true do local u = s:upper() end",
        "local keep = {} for i = 1, 200000 do keep[i] = {} end while true do collectgarbage() end",
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(script);
        const std::optional<std::string> error = start_error_in_child(script);
        ASSERT_TRUE(error.has_value()) << "the script never finished";
        EXPECT_TRUE(contains(*error, k_budget_text)) << *error;
    }
}

// Allocation is charged: every new object its measured time, every byte too. A loop that makes one
// object a turn gets far fewer turns than its instructions alone would give.
TEST_F(ModLibraryCostsTest, AllocationIsCharged) {
    using namespace sov::mods;
    const struct {
        const char* body;
        std::int64_t object;
    } cases[] = {
        {"n = n + 1 local t = {}", cost::k_object},
        {"n = n + 1 local s = 'key' .. n", cost::k_string},
        {"n = n + 1 local f = function() return n end", cost::k_object},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // Each turn runs at least four instructions and makes its object.
        const std::int64_t most = cost::instructions(10000000) / (cost::instructions(4) + c.object);
        auto scripts = started(std::string("n = 0 sov.on('frame', function() while true do ") + c.body + " end end)");
        ASSERT_NE(scripts, nullptr);
        scripts->hook(SOV_MOD_HOOK_FRAME, 0);
        ASSERT_TRUE(scripts->stopped());
        EXPECT_TRUE(contains(sov_native_notice_detail(sov_native_notice_count() - 1), k_budget_text));
        EXPECT_LE(global_integer(*scripts, "n"), most);
        EXPECT_GT(global_integer(*scripts, "n"), most / 4);
    }
}

// The collector's mode and pace are the script's to set, as in Lua, within Lua's defaults: a pause
// of at least 200, a step multiplier of 4 to 100, steps of 2^10 to 2^13 bytes, minor collections
// at 20 % or more and major ones at 100 % or more. The options answer what Lua answers.
TEST_F(ModLibraryCostsTest, TheCollectorsModeAndPaceAreTheScripts) {
    const char* const in_range[] = {
        "return collectgarbage('generational') .. collectgarbage('incremental') .. collectgarbage('incremental')",
        "return collectgarbage('generational', 40, 200) .. collectgarbage('generational', 20, 100) .. "
        "collectgarbage('incremental', 300, 60, 12)",
        "return collectgarbage('setpause', 300) .. ',' .. collectgarbage('setpause', 200) .. ',' .. "
        "collectgarbage('setstepmul', 60) .. ',' .. collectgarbage('setstepmul', 100)",
        "collectgarbage('incremental', 0, 0, 0) return collectgarbage('setpause', 250) .. ',' .. "
        "collectgarbage('setstepmul', 100)",
    };
    for (const char* c : in_range) {
        SCOPED_TRACE(c);
        const std::string script = outcome_script(c);
        auto scripts = started(script);
        ASSERT_NE(scripts, nullptr);
        EXPECT_EQ(global_text(*scripts, "outcome"), plain_outcome(script));
    }
    // Out of range, each setting is kept at its bound; what the next call answers shows it.
    const struct {
        const char* script;
        const char* kept;
    } clamped[] = {
        {"collectgarbage('setpause', 100) return collectgarbage('setpause', 200)", "true: 200"},
        {"collectgarbage('setpause') return collectgarbage('setpause', 200)", "true: 200"},
        {"collectgarbage('setpause', 5000) return collectgarbage('setpause', 200)", "true: 1000"},
        {"collectgarbage('setstepmul', 1000) return collectgarbage('setstepmul', 100)", "true: 100"},
        {"collectgarbage('setstepmul', -4) return collectgarbage('setstepmul', 100)", "true: 4"},
        {"collectgarbage('incremental', 50, 400, 40) return collectgarbage('setpause', 200) .. ',' .. "
         "collectgarbage('setstepmul', 100)",
         "true: 200,100"},
    };
    for (const auto& c : clamped) {
        SCOPED_TRACE(c.script);
        auto scripts = started(outcome_script(c.script));
        ASSERT_NE(scripts, nullptr);
        EXPECT_EQ(global_text(*scripts, "outcome"), c.kept);
    }
    auto scripts = started("local before = collectgarbage('count') collectgarbage('stop') collectgarbage('restart')\n"
                           "collectgarbage() collectgarbage('step', 10) kept = tostring(collectgarbage('isrunning'))");
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(global_text(*scripts, "kept"), "true");
}
