// The counted pattern functions against Lua's own: the same calls must give the same results.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "mods/mod_scripts_support.h"

namespace {

// Each expression's results (or error) as one line.
const char* const k_calls[] = {
    "string.find('hello world', 'o w')",
    "string.find('hello world', 'l+')",
    "string.find('hello', 'l', 1, true)",
    "string.find('a.b', '.', 1, true)",
    "string.find('hello', '')",
    "string.find('hello', '', 10)",
    "string.find('hello', 'lo', -2)",
    "string.find('hello', 'x*', 3)",
    "string.match('key = value', '(%w+)%s*=%s*(%w+)')",
    "string.match('  trim  ', '^%s*(.-)%s*$')",
    "string.match('hello', '()ll()')",
    "string.match('THE (quick) fox', '%((%a+)%)')",
    "string.match('f(a(b)c)d', '%b()')",
    "string.match('THE quick', '%f[%a]%a+', 4)",
    "string.match('abcabc', '(abc)%1')",
    "string.match('[x]', '[%[]x[]]')",
    "string.match('a-z', '[a%-z]+')",
    "string.match('x=10,y=20', 'y=(%d+)')",
    "string.match('aaa', 'a-b')",
    "string.match('aaab', '^a-b$')",
    "string.match('aXb', 'a[^%l]b')",
    "string.match('hello', '.-(l+)(.*)')",
    "string.match('\\0a\\0', '%z?a')",
    "string.match('x', '[')",
    "string.match('x', '%')",
    "string.match('x', '(()')",
    "string.match('x', '%1')",
    "string.match('x', 'x)')",
    "string.match('x', '%f')",
    "string.match('x', '%b')",
    "string.gsub('hello world', 'o', '0')",
    "string.gsub('hello world', '(%w+)', '<%1>')",
    "string.gsub('hello world', '%w+', '%0 %0', 1)",
    "string.gsub('abc', '', '-')",
    "string.gsub('hello', 'l', {l = 'L'})",
    "string.gsub('hello', '(h)(e)', function(a, b) return b .. a end)",
    "string.gsub('hello', 'l', function() return false end)",
    "string.gsub('abc', '%w', '%2')",
    "string.gsub('abc', '%w', '%%')",
    "string.gsub('abc', '%w', '%x')",
    "string.gsub('abc', '^a', 'A')",
    "string.gsub('one two', '()(%a+)', '%1')",
    "string.gsub('abc', '.', {a = 1, b = true})",
    "(function() local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
    "return table.concat(t, ';') end)()",
    "(function() local n = 0 for _ in ('abc'):gmatch('') do n = n + 1 end return n end)()",
    "(function() local t = {} for w in ('one two  three'):gmatch('%a*') do t[#t + 1] = '[' .. w .. ']' end "
    "return table.concat(t) end)()",
    "(function() local t = {} for a in ('hello'):gmatch('l', 4) do t[#t + 1] = a end return #t end)()",
};

// Builds one Lua chunk that runs the calls in order and leaves one line for each in the global
// results. show counts with select('#', ...) so that nil results are kept: find('hello world', 'o
// w') gives true|5|7 and match('aaa', 'a-b') gives true|nil. A call added to the table must not
// return a table or function, whose printed address would differ between two states.
std::string script() {
    std::string text =
        "local function show(ok, ...)\n"
        "  local t = {tostring(ok)}\n"
        "  for i = 1, select('#', ...) do t[#t + 1] = tostring((select(i, ...))) end\n"
        "  return table.concat(t, '|')\n"
        "end\n"
        "local lines = {}\n";
    // pcall turns a bad pattern such as '[' into a line with false and the message, and the calls
    // after it still run.
    for (const char* call : k_calls) text += "lines[#lines + 1] = show(pcall(function() return " + std::string(call) + " end))\n";
    text += "results = table.concat(lines, '\\n')\n";
    return text;
}

}  // namespace

TEST(LuaPatterns, MatchTheStandardLibrary) {
    lua_State* plain = luaL_newstate();
    luaL_openlibs(plain);
    const std::string text = script();
    // Lua can put the chunk name and line in front of an error message, and the messages are
    // compared too, so the name given here matters.
    ASSERT_EQ(luaL_loadbuffer(plain, text.data(), text.size(), "@main.lua"), LUA_OK);
    ASSERT_EQ(lua_pcall(plain, 0, 0, 0), LUA_OK) << lua_tostring(plain, -1);
    lua_getglobal(plain, "results");
    std::size_t size = 0;
    // The size is needed because the '%z?a' call puts a zero byte in the text, where a plain C
    // string would end. The bytes belong to the Lua state, so they are copied before lua_close.
    const char* bytes = lua_tolstring(plain, -1, &size);
    const std::string expected(bytes, size);
    lua_close(plain);

    std::string error;
    const auto scripts = mod_scripts_test::start(fresh_test_folder("lua-patterns"), script(), error);
    ASSERT_NE(scripts, nullptr) << error;
    const std::string actual = mod_scripts_test::global_text(*scripts, "results");
    // Compared line by line for a readable failure.
    std::size_t a = 0;
    std::size_t e = 0;
    for (const char* call : k_calls) {
        // Lines are matched to calls by position, so a result with a line break in it would shift
        // the lines after it. The last line has no newline: find gives npos, and substr then takes
        // the rest.
        const std::size_t a_end = actual.find('\n', a);
        const std::size_t e_end = expected.find('\n', e);
        EXPECT_EQ(actual.substr(a, a_end - a), expected.substr(e, e_end - e)) << call;
        // After the last line the position stays at the size, where substr gives an empty string.
        // Past the size it would throw, so too few lines show up as mismatches and not as an
        // exception.
        a = a_end == std::string::npos ? actual.size() : a_end + 1;
        e = e_end == std::string::npos ? expected.size() : e_end + 1;
    }
}
