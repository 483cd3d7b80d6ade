// Start-up scripts that try to hold the game, run by the shipped game program on the demo disc.
// Single instructions whose work grows with their data (lookups through a chain of 1,990 tables,
// comparing strings of 1 or 8 MiB, a `for` whose limit is a number written in ten million digits)
// are stopped by the limit of 5 seconds of the game thread's processor time; calls of the
// library that would do minutes of work in one go (table.move through the chain, sorting 20,000
// references to one string of 1 MiB, and the others below) are stopped by the budget before they
// have done much of it. Each is stopped, with the line it was on, within half a second past the
// limit, and the game goes on to its opening movie and quits when asked. An ordinary script that
// works as hard as it can is stopped by its budget within a quarter of the time limit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demo/mods/mod_attacks.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* k_budget = "it ran for more than 10 million instructions at once";
constexpr const char* k_time = "it ran for more than 5 seconds at once";

// Every script's first line, so that its processor time is measured from there.
constexpr const char* k_start = "print('attack starts')\n";

struct StartupAttack {
    const char* name;
    const char* script;  ///< follows k_start: its lines start at line 2
    int line;            ///< the line it is stopped on
    const char* stop;    ///< the text it is stopped with
    double most;         ///< processor time it may take, in seconds
};

void PrintTo(const StartupAttack& c, std::ostream* os) { *os << c.name; }

#define CHAIN "local t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t, __newindex = t}) end\n"
#define MIB_STRING "local s = ('x'):rep(1 << 20)\n"

constexpr double k_quarter = demo_mods::k_time_limit_seconds / 4;

const StartupAttack k_attacks[] = {
    // One instruction at a time, stopped by the time limit.
    {"index_chain", CHAIN "while true do local v = t.x end\n", 3, k_time, demo_mods::k_most_seconds},
    {"newindex_chain", CHAIN "while true do t.x = 1 end\n", 3, k_time, demo_mods::k_most_seconds},
    {"equal_strings", "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\nwhile true do local same = a == b end\n", 3,
     k_time, demo_mods::k_most_seconds},
    {"less_strings", "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\nwhile true do local less = a < b end\n", 3,
     k_time, demo_mods::k_most_seconds},
    {"less_or_equal_strings",
     "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\nwhile true do local less = a <= b end\n", 3, k_time,
     demo_mods::k_most_seconds},
    // Each comparison takes milliseconds: a thousand instructions between two looks at the clock
    // would take seconds.
    {"equal_8_mib_strings", "local a, b = ('x'):rep(8 << 20), ('x'):rep(8 << 20)\nwhile true do local same = a == b end\n",
     3, k_time, demo_mods::k_most_seconds},
    // Lua turns the limit into a number each time the loop starts, reading ten million digits.
    {"number_in_digits", "local s = ('1'):rep(10000000)\nwhile true do for i = 1, s do break end end\n", 3, k_time,
     demo_mods::k_most_seconds},
    {"number_in_digits_in_a_coroutine",
     "local s = ('1'):rep(10000000)\ncoroutine.wrap(function() while true do for i = 1, s do break end end end)()\n", 3,
     k_time, demo_mods::k_most_seconds},
    // One call of the library, stopped by the budget.
    {"move_through_chain", CHAIN "table.move(t, 1, 9000000, 1, {})\n", 3, k_budget, demo_mods::k_most_seconds},
    {"concat_through_chain",
     "local t = setmetatable({}, {__index = function() return 'x' end})\n"
     "for i = 1, 1990 do t = setmetatable({}, {__index = t}) end table.concat(t, '', 1, 9000000)\n",
     3, k_budget, demo_mods::k_most_seconds},
    {"unpack_through_chain", CHAIN "local v = table.unpack(t, 1, 900000)\n", 3, k_budget, demo_mods::k_most_seconds},
    {"insert_through_chain",
     CHAIN "setmetatable(t, {__index = getmetatable(t).__index, __newindex = getmetatable(t).__newindex,\n"
           "  __len = function() return 9000000 end}) table.insert(t, 1, 'x')\n",
     4, k_budget, demo_mods::k_most_seconds},
    {"remove_through_chain",
     CHAIN "setmetatable(t, {__index = getmetatable(t).__index, __newindex = getmetatable(t).__newindex,\n"
           "  __len = function() return 9000000 end}) table.remove(t, 1)\n",
     4, k_budget, demo_mods::k_most_seconds},
    {"gsub_through_chain", CHAIN "local r = (('x'):rep(1000000)):gsub('x', t)\n", 3, k_budget,
     demo_mods::k_most_seconds},
    {"sort_references_to_a_long_string", MIB_STRING "local t = {} for i = 1, 20000 do t[i] = s end table.sort(t)\n", 3,
     k_budget, demo_mods::k_most_seconds},
    {"max_of_long_strings",
     MIB_STRING "local t = {} for i = 1, 100000 do t[i] = s end local m = math.max(table.unpack(t))\n", 3, k_budget,
     demo_mods::k_most_seconds},
    {"format_long_strings", "local s = ('\\n'):rep(2 << 20)\nwhile true do local q = string.format('%q', s) end\n", 3,
     k_budget, demo_mods::k_most_seconds},
    // An ordinary script working as hard as it can: the table of 300,000 string keys filled and
    // cleared, names made and sorted, text joined, matched and formatted, objects made.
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
     0, k_budget, k_quarter},
};

using ModStartupLimits = demo_mods::AttackSuite<StartupAttack>;

TEST_P(ModStartupLimits, StopsTheScriptAndTheGameGoesOn) {
    ASSERT_TRUE(why_.empty()) << why_;
    const StartupAttack& c = GetParam();
    const auto game = start(SOV_PROGRAM, c.name, {std::string(k_start) + c.script});
    ASSERT_TRUE(game->started());

    std::string stopped = std::string("[sov-native] mods: ") + demo_mods::k_attack_id + "'s scripts stopped: main.lua:";
    if (c.line > 0) stopped += std::to_string(c.line) + ": " + c.stop + "\n";
    const std::optional<double> seconds =
        demo_mods::seconds_between(*game, std::string("[sov-native] mod ") + demo_mods::k_attack_id + ": attack starts",
                                   stopped);
    ASSERT_TRUE(seconds.has_value()) << "the script held the game for " << demo_mods::k_hang_guard.count() << " s\n"
                                     << game->err();
    RecordProperty("processor_seconds", std::to_string(*seconds));
    EXPECT_LT(*seconds, c.most) << "processor time of the run";
    EXPECT_GE(*seconds, 0) << "the game thread's processor time couldn't be read";
    if (c.line == 0) {
        const std::size_t at = game->err().find(stopped);
        EXPECT_NE(game->err().find(c.stop, at), std::string::npos) << game->err();
    }
    EXPECT_TRUE(game->wait_for_err("[sov-native] Prepared SoV STR: ", 120s)) << "no opening movie\n" << game->err();
    demo_mods::expect_quits_when_told(*game);
}

INSTANTIATE_TEST_SUITE_P(Attacks, ModStartupLimits, testing::ValuesIn(k_attacks),
                         [](const testing::TestParamInfo<StartupAttack>& info) { return std::string(info.param.name); });

}  // namespace
