// Start-up scripts that try to hold the game or crash it, run by the shipped game program on the
// demo disc. Single instructions whose work grows with their data (lookups through a chain of
// 1,990 tables or by keys of 8 MiB, comparing strings of 1 or 8 MiB, a `for` whose limit is a
// number written in ten million digits, next over an emptied array, rehashes beside a big one,
// select over 400,000 arguments) and calls whose formats, digits or collector steps do the work
// are charged for it, so the budget stops them (or, in a build several times slower, the time
// limit may first); compiling a source whose compiler's work grows with its square (a chain of
// `or` or of `elseif`, directly or through require) is stopped by the limit of 5 seconds of the
// game thread's processor time, and so is one script listed forty times, its runs together; calls
// that would do minutes of work in one go (table.move through the chain, sorting references to one
// string of 1 MiB, a back-reference over 2 MB, the scene readers walking a crafted scene) are
// stopped by the budget before they have done much of it, and a scene crafted to take gigabytes by
// the memory limit. Each is stopped, with the line it was on, within half a second past the limit. Work Lua used to do in one instruction or one step of its
// collector (keys that all fall in one bucket, a chain of weak-keyed entries, compiling after such
// a chain was built) and closing handlers nested through coroutine.close now run to their end at
// once, and so do ordinary scripts, the collector's options and a print of several lines. The game
// goes on to its opening movie and quits when asked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/mods/mod_attacks.h"
#include "mods/mod_honest_scripts.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* k_budget = "it ran for more than 10 million instructions at once";
constexpr const char* k_time = "its scripts ran for more than 5 seconds at start-up";
// Work charged at its time: the budget stops it after about a second of it, or, in a build
// several times slower (the sanitizers'), the time limit may first. Either is within the limit.
constexpr const char* k_either = "it...";

// Every script's first line, so that its processor time is measured from there; a script that
// runs to its end says so last.
constexpr const char* k_start = "print('attack starts')\n";
constexpr const char* k_end = "\nprint('attack ends')\n";

struct StartupAttack {
    std::string name;
    std::string script;  ///< follows k_start: its lines start at line 2
    /// What the stop line says after "stopped: " up to its end, or, ending in "...", from its start;
    /// empty: the script runs to its end.
    std::string stop;
    double most;  ///< processor time it may take, in seconds
    /// The script is compiled in a mod of its own, after one that only marks the start.
    bool compiled = false;
    /// Further scripts of its manifest, and modules (name or path, and text).
    std::vector<std::pair<std::string, std::string>> scripts = {};
    std::vector<std::pair<std::string, std::string>> modules = {};
    /// The text that follows the stop line's start, when only its start is given.
    const char* follows = nullptr;
};

void PrintTo(const StartupAttack& c, std::ostream* os) { *os << c.name; }

#define CHAIN "local t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t, __newindex = t}) end\n"
#define MIB_STRING "local s = ('x'):rep(1 << 20)\n"

constexpr double k_quarter = demo_mods::k_time_limit_seconds / 4 * demo_mods::k_build_slowdown;
// A whole budget of ordinary work: its charges are the work's time within a factor of two, so it
// takes two seconds at most, and a fraction more for the instructions.
constexpr double k_whole_budget = 2.2 * demo_mods::k_build_slowdown;
constexpr double k_most = demo_mods::k_most_seconds;

std::string at(int line, const char* text) {
    const std::string end = text[std::string(text).size() - 1] == '.' ? "" : "\n";
    return "main.lua:" + std::to_string(line) + ": " + text + end;
}

std::string elseif_chain() {
    std::string source = "local x = 0 if x == 0 then";
    for (int i = 1; i < 80000; ++i) source += " elseif x == " + std::to_string(i) + " then";
    return source + " end\n";
}

// 2^bits distinct constants that the unpatched hash put in one bucket of the compiler's table.
std::string colliding_constants(int bits) {
    std::string source = "local t = {";
    for (long k = 1; k < (1L << bits); ++k) source += std::to_string(k * ((1L << (bits + 1)) - 1)) + ",";
    return source + "}\n";
}

constexpr const char* k_forty_times =
    "local t = {} for i = 1, 150000 do t['k' .. i] = i end for i = 1, 150000 do t['k' .. i] = nil end\n";

std::vector<StartupAttack> attacks() {
    std::vector<StartupAttack> list = {
        // Single instructions whose work grows with their data, each charged for it.
        {"index_chain", CHAIN "while true do local v = t.x end\n", at(3, k_either), k_most},
        {"newindex_chain", CHAIN "while true do t.x = 1 end\n", at(3, k_either), k_most},
        {"equal_strings", "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\nwhile true do local same = a == b end\n",
         at(3, k_either), k_most},
        {"less_strings", "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\nwhile true do local less = a < b end\n",
         at(3, k_either), k_most},
        {"less_or_equal_strings",
         "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\nwhile true do local less = a <= b end\n", at(3, k_either),
         k_most},
        // Each comparison takes milliseconds: the work past a tick's worth calls the count at once.
        {"equal_8_mib_strings",
         "local a, b = ('x'):rep(8 << 20), ('x'):rep(8 << 20)\nwhile true do local same = a == b end\n", at(3, k_either),
         k_most},
        {"lookup_by_8_mib_strings",
         "local a, b = ('x'):rep(8 << 20) .. 'a', ('x'):rep(8 << 20) .. 'b' local t = {[a] = 1}\n"
         "while true do local v = t[b] end\n",
         at(3, k_either), k_most},
        // Lua turns the limit into a number each time the loop starts, reading ten million digits.
        {"number_in_digits", "local s = ('1'):rep(10000000)\nwhile true do for i = 1, s do break end end\n",
         at(3, k_either), k_most},
        {"number_in_digits_in_a_coroutine",
         "local s = ('1'):rep(10000000)\ncoroutine.wrap(function() while true do for i = 1, s do break end end end)()\n",
         at(3, k_either), k_most},
        {"next_over_an_emptied_array",
         "local t = {} for i = 1, 1 << 20 do t[i] = i end for i = 1, (1 << 20) - 1 do t[i] = nil end\n"
         "while true do next(t) end\n",
         at(3, k_either), k_most},
        {"rehash_beside_a_big_array",
         "local t, n = {a = 1}, 0 for i = 1, 1 << 20 do t[i] = i end\n"
         "while true do n = n + 1 local k = 'k' .. n t[k] = 1 t[k] = nil end\n",
         at(3, k_either), k_most},
        {"select_of_many_arguments",
         "local args = {} for i = 1, 400000 do args[i] = i end\n"
         "local function count(...) while true do local n = select('#', ...) end end count(table.unpack(args))\n",
         at(3, k_either), k_most},
        // Library calls whose formats, digits or collector steps do the work.
        {"unpack_of_a_long_format", "local f = (' '):rep(15000000) .. 'b'\nwhile true do string.unpack(f, 'a') end\n",
         at(3, k_either), k_most},
        {"failing_unpacks", "local f = (' '):rep(15000000) .. 'i4'\nwhile true do pcall(string.unpack, f, 'a') end\n",
         at(3, k_either), k_most},
        // Literal runs without the end command: all 4.2 MB are read before it fails.
        {"failing_sov_unpacks",
         "local s = '\\0' .. (string.char(239) .. ('a'):rep(240)):rep(17500)\nwhile true do pcall(sov.unpack, s) end\n",
         at(3, k_either), k_most},
        {"huge_precisions", "while true do string.format('%99.99f', 1e308) end\n", at(2, k_either), k_most},
        {"pack_padding", "local f = ('x'):rep(1000000)\nwhile true do string.pack(f) end\n", at(3, k_either), k_most},
        {"packsize_of_a_long_format", "local f = ('i'):rep(4000000)\nwhile true do string.packsize(f) end\n",
         at(3, k_either), k_most},
        {"basic_collector_steps",
         "local keep = {} for i = 1, 150000 do keep[i] = {i} end\nwhile true do collectgarbage('step', 0) end\n",
         at(3, k_either), k_most},
        {"young_collections",
         "collectgarbage('generational') local keep = {} for i = 1, 1000000 do keep[i] = i end\n"
         "while true do keep[1] = {} collectgarbage('step', 0) end\n",
         at(3, k_either), k_most},
        // Compiling, stopped by the time limit: the script's own source, or a module it requires.
        {"or_chain", demo_mods::or_chain(), std::string("main.lua: ") + k_time + "\n", k_most, true},
        {"elseif_chain", elseif_chain(), std::string("main.lua: ") + k_time + "\n", k_most, true},
        {"required_or_chain", "require('chain')\n", at(2, k_time), k_most, false, {}, {{"scripts/chain.lua", demo_mods::or_chain()}}},
        // One call of the library, stopped by the budget.
        {"move_through_chain", CHAIN "table.move(t, 1, 9000000, 1, {})\n", at(3, k_budget), k_most},
        {"concat_through_chain",
         "local t = setmetatable({}, {__index = function() return 'x' end})\n"
         "for i = 1, 1990 do t = setmetatable({}, {__index = t}) end table.concat(t, '', 1, 9000000)\n",
         // The lookups through the chain pay where they are made: the budget may run out in the
         // function at its end.
         "main.lua:...", k_most, false, {}, {}, k_budget},
        {"unpack_through_chain", CHAIN "local v = table.unpack(t, 1, 900000)\n", at(3, k_budget), k_most},
        {"insert_through_chain",
         CHAIN "setmetatable(t, {__index = getmetatable(t).__index, __newindex = getmetatable(t).__newindex,\n"
               "  __len = function() return 9000000 end}) table.insert(t, 1, 'x')\n",
         at(4, k_budget), k_most},
        {"remove_through_chain",
         CHAIN "setmetatable(t, {__index = getmetatable(t).__index, __newindex = getmetatable(t).__newindex,\n"
               "  __len = function() return 9000000 end}) table.remove(t, 1)\n",
         at(4, k_budget), k_most},
        {"gsub_through_chain", CHAIN "local r = (('x'):rep(1000000)):gsub('x', t)\n", at(3, k_budget), k_most},
        {"sort_references_to_a_long_string", MIB_STRING "local t = {} for i = 1, 20000 do t[i] = s end table.sort(t)\n",
         at(3, k_budget), k_most},
        {"max_of_long_strings",
         MIB_STRING "local t = {} for i = 1, 100000 do t[i] = s end local m = math.max(table.unpack(t))\n",
         at(3, k_budget), k_most},
        {"format_long_strings", "local s = ('\\n'):rep(2 << 20)\nwhile true do local q = string.format('%q', s) end\n",
         at(3, k_budget), k_most},
        {"back_reference", "local r = ('a'):rep(2e6):find('^(a*)%1b')\n", at(2, k_budget), k_most},
        // The budget stops it; in a build several times slower (the sanitizers') the time limit may first.
        {"scene_reader_walks", demo_mods::scene_script("16000", "(" DEMO_MODS_WALKS "):rep(60)") + "sov.scenes.facts(scene)\n",
         at(6, k_either), k_most},
        // Arrays of a few hundred bytes for each of four million instructions, past the memory.
        {"scene_reader_memory", demo_mods::scene_script("1", "string.char(0x06):rep(4 << 20)") + "sov.scenes.read(scene)\n",
         "it used more than its 32 MB of memory\n", k_most},
        // An ordinary script working as hard as it can: the table of 300,000 string keys filled
        // and cleared, names made and sorted, text joined, matched and formatted, objects made.
        {"ordinary_work",
         "local t, parts, seed = {}, {}, 1 for i = 1, 100 do parts[i] = 'p' .. i end\n"
         "local Point = {} Point.__index = Point\n"
         "function Point.new(x, y) return setmetatable({x = x, y = y}, Point) end\n"
         "function Point:length() return math.sqrt(self.x * self.x + self.y * self.y) end\n"
         "while true do\n"
         "  for i = 1, 300000 do t['k' .. i] = i end\n"
         "  for i = 1, 300000 do t['k' .. i] = nil end\n"
         "  local names = {} for i = 1, 2000 do seed = seed * 1103515245 % 2147483648 names[i] = 'name' .. seed end\n"
         "  table.sort(names)\n"
         "  local line, count, sum = table.concat(parts, ','), 0, 0\n"
         "  for w in line:gmatch('p(%d+)') do count = count + tonumber(w) end\n"
         "  for i = 1, 2000 do sum = sum + Point.new(i, count):length() end\n"
         "  local text = string.format('%d names, %.2f', #names, sum) .. ' at ' .. (sum / 7)\n"
         "end\n",
         "main.lua:...", k_whole_budget, false, {}, {}, k_budget},
        // Bounded now, each runs to its end at once.
        {"nested_closes", std::string(demo_mods::k_nested_closes) + "coroutine.close(co)\n", "", k_quarter},
        {"colliding_integer_keys",
         "local M, t = (1 << 19) - 1, {} for k = 1, 1 << 18 do t[k * M] = true end t[0] = true\n", "", k_quarter},
        {"colliding_constants", colliding_constants(18), "", k_quarter, true},
        {"ephemeron_chain", std::string(demo_mods::k_ephemeron_chain) + "collectgarbage()\n", "", k_quarter},
        // The collector steps while the second script compiles, outside of what the first ran.
        {"ephemeron_chain_then_compiling", demo_mods::k_ephemeron_chain, "", k_quarter, false,
         {{"second.lua", colliding_constants(15) + "collectgarbage('step', 100)\n"}}},
        // One script listed forty times, each run spending a third of its budget: together past
        // the one limit of the mod's start-up.
        {"listed_forty_times", k_forty_times, "main.lua...", k_most, false,
         std::vector<std::pair<std::string, std::string>>(39, {"main.lua", std::string(k_start) + k_forty_times}), {},
         k_time},
        {"collector_options",
         "local a = collectgarbage('generational', 40, 200) local b = collectgarbage('incremental', 300, 60, 12)\n"
         "local c = collectgarbage('setpause', 200) local d = collectgarbage('setstepmul', 100)\n"
         "assert(a == 'incremental' and b == 'generational' and c == 300 and d == 60)\n",
         "", k_quarter},
    };
    for (const mod_honest::Script& honest : mod_honest::k_scripts) list.push_back({honest.name, honest.body, "", k_quarter});
    return list;
}

const std::vector<StartupAttack> k_attacks = attacks();

using ModStartupLimits = demo_mods::AttackSuite<StartupAttack>;

TEST_P(ModStartupLimits, StopsTheScriptOrLetsItEndAndTheGameGoesOn) {
    ASSERT_TRUE(why_.empty()) << why_;
    const StartupAttack& c = GetParam();
    const bool runs = c.stop.empty();
    const std::string body = runs ? c.script + k_end : c.script;
    std::vector<demo_mods::AttackMod> mods;
    if (c.compiled) mods.emplace_back(k_start);
    mods.emplace_back(c.compiled ? body : k_start + body, c.scripts, c.modules);
    const auto game = start(SOV_PROGRAM, c.name, mods);
    ASSERT_TRUE(game->started());

    const std::string id = demo_mods::attack_id(mods.size() - 1);
    const std::string started = std::string("[sov-native] mod ") + demo_mods::k_attack_id + ": attack starts";
    const std::string stopped = "[sov-native] mods: " + id + "'s scripts stopped: ";
    const bool whole = !runs && c.stop.substr(c.stop.size() - 3) != "...";
    const std::string until = runs ? "[sov-native] mod " + id + ": attack ends"
                                   : stopped + (whole ? c.stop : c.stop.substr(0, c.stop.size() - 3));
    const std::optional<double> seconds = demo_mods::seconds_between(*game, started, until);
    ASSERT_TRUE(seconds.has_value()) << "the script held the game for " << demo_mods::k_hang_guard.count() << " s\n"
                                     << game->err();
    RecordProperty("processor_seconds", std::to_string(*seconds));
    EXPECT_LT(*seconds, c.most) << "processor time of the run";
    EXPECT_GE(*seconds, 0) << "the game thread's processor time couldn't be read";
    if (c.follows) {
        EXPECT_NE(game->err().find(c.follows, game->err().find(stopped)), std::string::npos) << game->err();
    }
    EXPECT_TRUE(game->wait_for_err("[sov-native] Prepared SoV STR: ", 120s)) << "no opening movie\n" << game->err();
    if (runs) {
        EXPECT_NE(game->err().find("[sov-native] mods: loaded " + id + " "), std::string::npos) << game->err();
        EXPECT_EQ(game->err().find(stopped), std::string::npos) << game->err();
    }
    demo_mods::expect_quits_when_told(*game);
}

INSTANTIATE_TEST_SUITE_P(Attacks, ModStartupLimits, testing::ValuesIn(k_attacks),
                         [](const testing::TestParamInfo<StartupAttack>& info) { return info.param.name; });

// A print of several lines writes each with the mod's prefix, and control bytes as Lua's %q does:
// no mod's text reads as a line of the game's own.
using ModLogLines = demo_mods::AttackSuite<int>;

TEST_F(ModLogLines, EachLineOfAModsTextCarriesItsPrefix) {
    ASSERT_TRUE(why_.empty()) << why_;
    const auto game = start(SOV_PROGRAM, "log_lines",
                            {demo_mods::AttackMod("print('one\\n[sov-native] mods: other stopped: fake\\rline')\n"
                                                  "print('done')\n")});
    ASSERT_TRUE(game->started());
    ASSERT_TRUE(game->wait_for_err("[sov-native] mod attack: done\n", demo_mods::k_hang_guard)) << game->err();
    EXPECT_TRUE(game->wait_for_err("[sov-native] Prepared SoV STR: ", 120s)) << "no opening movie\n" << game->err();
    EXPECT_NE(game->err().find("[sov-native] mod attack: one\n"
                               "[sov-native] mod attack: [sov-native] mods: other stopped: fake\\13line\n"),
              std::string::npos)
        << game->err();
    EXPECT_EQ(game->err().find("\n[sov-native] mods: other stopped"), std::string::npos) << game->err();
    demo_mods::expect_quits_when_told(*game);
}

}  // namespace
