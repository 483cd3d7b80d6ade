// Start-up scripts whose single instructions do work in proportion to their data, run by the
// shipped game program on the demo disc: a chain of 1,990 tables read or written through __index
// or __newindex, and two equal strings of 1 MiB compared with ==, < or <=, each in an endless
// loop. Counted as instructions they would hold the game for minutes; each is stopped once it has
// had 5 seconds of the game thread's processor time, with the line it was on, and the game goes
// on to its opening movie and quits when asked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demo/mods/mod_attacks.h"

namespace {

using namespace std::chrono_literals;

struct StartupAttack {
    const char* name;
    const char* script;  ///< its third line loops
};

void PrintTo(const StartupAttack& c, std::ostream* os) { *os << c.name; }

const StartupAttack k_attacks[] = {
    {"index_chain",
     "local t = {}\n"
     "for i = 1, 1990 do t = setmetatable({}, {__index = t}) end\n"
     "while true do local v = t.x end\n"},
    {"newindex_chain",
     "local t = {}\n"
     "for i = 1, 1990 do t = setmetatable({}, {__newindex = t}) end\n"
     "while true do t.x = 1 end\n"},
    {"equal_strings",
     "local a = ('x'):rep(1 << 20)\n"
     "local b = ('x'):rep(1 << 20)\n"
     "while true do local same = a == b end\n"},
    {"less_strings",
     "local a = ('x'):rep(1 << 20)\n"
     "local b = ('x'):rep(1 << 20)\n"
     "while true do local less = a < b end\n"},
    {"less_or_equal_strings",
     "local a = ('x'):rep(1 << 20)\n"
     "local b = ('x'):rep(1 << 20)\n"
     "while true do local less = a <= b end\n"},
};

using ModStartupLimits = demo_mods::AttackSuite<StartupAttack>;

TEST_P(ModStartupLimits, StopsTheScriptAndTheGameGoesOn) {
    ASSERT_TRUE(why_.empty()) << why_;
    const StartupAttack& c = GetParam();
    const auto game = start(SOV_PROGRAM, c.name, c.script);
    ASSERT_TRUE(game->started());

    const std::string stopped = std::string("[sov-native] mods: ") + demo_mods::k_attack_id +
                                "'s scripts stopped: main.lua:3: it ran for more than 5 seconds at once\n";
    ASSERT_TRUE(game->wait_for_err(stopped, demo_mods::k_hang_guard))
        << "the script held the game for " << demo_mods::k_hang_guard.count() << " s\n"
        << game->err();
    EXPECT_TRUE(game->wait_for_err("[sov-native] Prepared SoV STR: ", 120s)) << "no opening movie\n" << game->err();
    demo_mods::expect_quits_when_told(*game);
}

INSTANTIATE_TEST_SUITE_P(Attacks, ModStartupLimits, testing::ValuesIn(k_attacks),
                         [](const testing::TestParamInfo<StartupAttack>& info) { return std::string(info.param.name); });

}  // namespace
