// Frame hooks that try to hold the game, under the demo's scripted player, which plays from the
// title into the field and on into its second room. Each round is one game with one attack mod
// or several, whose frame hooks all run in the first frame of the field, one mod after the other:
// one function of six million instructions registered a hundred times, which the one budget of a
// frame stops at its second call; loops over a chain of 1,990 __index tables, over strings of 1
// or 8 MiB compared, over a number in ten million digits (also inside a coroutine), which the
// processor-time limit stops after 5 seconds; single calls of the library through the chain or
// over long strings, which the budget stops; and an ordinary hook working as hard as it can,
// which its budget stops within a quarter of the time limit. Each mod's log line names the hook
// and the line; no mod runs again, and the player walks on into the next room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "demo/mods/mod_attacks.h"

namespace {

using namespace std::chrono_literals;

// Every attack says when the field starts and which frames it saw.
constexpr const char* k_watch =
    "sov.on('scene_enter', function(scene) print('entered scene ' .. scene) end)\n"
    "sov.on('frame', function() print('frame') end)\n";

constexpr const char* k_budget = "it ran for more than 10 million instructions at once\n";

struct FrameAttack {
    const char* script;  ///< follows k_watch: its lines start at line 3
    const char* stop;    ///< the end of the mod's log line when it is stopped, after "frame: main.lua:"
    double most;         ///< processor time the frame hook may take, in seconds
};

struct FrameRound {
    const char* name;
    std::vector<FrameAttack> attacks;  ///< one mod each, in load order
};

void PrintTo(const FrameRound& c, std::ostream* os) { *os << c.name; }

#define CHAIN "local t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t}) end\n"

constexpr double k_most = demo_mods::k_most_seconds;

const FrameRound k_rounds[] = {
    {"registered_100_times",
     {{"local function work() for i = 1, 6e6 do end end\nfor i = 1, 100 do sov.on('frame', work) end\n",
       "3: it ran for more than 10 million instructions at once\n", k_most}}},
    {"index_chain",
     {{CHAIN "sov.on('frame', function() while true do local v = t.x end end)\n",
       "4: it ran for more than 5 seconds at once\n", k_most}}},
    {"equal_strings",
     {{"local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\n"
       "sov.on('frame', function() while true do local same = a == b end end)\n",
       "4: it ran for more than 5 seconds at once\n", k_most}}},
    {"long_instructions_and_long_calls",
     {
         {"local a, b = ('x'):rep(8 << 20), ('x'):rep(8 << 20)\n"
          "sov.on('frame', function() while true do local same = a == b end end)\n",
          "4: it ran for more than 5 seconds at once\n", k_most},
         {"local s = ('1'):rep(10000000)\n"
          "sov.on('frame', function() coroutine.wrap(function() while true do for i = 1, s do break end end end)() end)\n",
          "4: it ran for more than 5 seconds at once\n", k_most},
         {CHAIN "sov.on('frame', function() table.move(t, 1, 9000000, 1, {}) end)\n",
          "4: it ran for more than 10 million instructions at once\n", k_most},
         {"local s = ('x'):rep(1 << 20) local t = {} for i = 1, 20000 do t[i] = s end\n"
          "sov.on('frame', function() table.sort(t) end)\n",
          "4: it ran for more than 10 million instructions at once\n", k_most},
         {CHAIN "sov.on('frame', function() local r = (('x'):rep(1000000)):gsub('x', t) end)\n",
          "4: it ran for more than 10 million instructions at once\n", k_most},
         {"local t, seed = {}, 1\n"
          "sov.on('frame', function()\n"
          "  while true do\n"
          "    for i = 1, 300000 do t['k' .. i] = i end\n"
          "    for i = 1, 300000 do t['k' .. i] = nil end\n"
          "    local names = {} for i = 1, 2000 do seed = seed * 1103515245 % 2147483648 names[i] = 'name' .. seed end\n"
          "    table.sort(names)\n"
          "    local text = string.format('%d names, %s', #names, table.concat(names, ',', 1, 50)) .. (seed / 3)\n"
          "  end\n"
          "end)\n",
          "", demo_mods::k_time_limit_seconds / 4},
     }},
};

// Only a guard against a run that never gets there; the player reaches each in well under a minute.
constexpr auto k_reach_limit = 300s;

using ModFrameLimits = demo_mods::AttackSuite<FrameRound>;

TEST_P(ModFrameLimits, StopsTheModsAndThePlayerWalksOn) {
    ASSERT_TRUE(why_.empty()) << why_;
    const FrameRound& c = GetParam();
    std::vector<std::string> scripts;
    for (const FrameAttack& attack : c.attacks) scripts.push_back(std::string(k_watch) + attack.script);
    const auto game = start(work_->edition.play, c.name, scripts, {"SOV_DEMO_HOLD_AT=walk to villager"});
    ASSERT_TRUE(game->started());

    const std::string first = std::string("[sov-native] mod ") + demo_mods::k_attack_id + ": ";
    ASSERT_TRUE(game->wait_for_err(first + "entered scene ", k_reach_limit)) << "the field never started\n" << game->err();
    for (std::size_t i = 0; i < c.attacks.size(); ++i) {
        const FrameAttack& attack = c.attacks[i];
        SCOPED_TRACE(demo_mods::attack_id(i));
        const std::string mod = "[sov-native] mod " + demo_mods::attack_id(i) + ": ";
        const std::string stopped = "[sov-native] mods: " + demo_mods::attack_id(i) + " stopped: frame: main.lua:";
        const std::optional<double> seconds = demo_mods::seconds_between(*game, mod + "frame\n", stopped + attack.stop);
        ASSERT_TRUE(seconds.has_value()) << "the frame hook held the game for " << demo_mods::k_hang_guard.count()
                                         << " s\n"
                                         << game->err();
        RecordProperty("processor_seconds_" + demo_mods::attack_id(i), std::to_string(*seconds));
        EXPECT_LT(*seconds, attack.most) << "processor time of the frame hook";
        if (*attack.stop == '\0') {
            EXPECT_NE(game->err().find(k_budget, game->err().find(stopped)), std::string::npos) << game->err();
        }
    }
    EXPECT_TRUE(game->wait_for_err("demo: holding at step \"walk to villager\"", k_reach_limit))
        << "the player didn't get to the second room\n"
        << game->err();
    for (std::size_t i = 0; i < c.attacks.size(); ++i) {
        const std::string id = demo_mods::attack_id(i);
        EXPECT_EQ(demo_mods::count_of(game->err(), "[sov-native] mod " + id + ": frame\n"), 1)
            << id << " ran after it was stopped\n"
            << game->err();
        EXPECT_EQ(demo_mods::count_of(game->err(), "[sov-native] mods: " + id + " stopped: "), 1) << game->err();
    }
    demo_mods::expect_quits_when_told(*game);
}

INSTANTIATE_TEST_SUITE_P(Attacks, ModFrameLimits, testing::ValuesIn(k_rounds),
                         [](const testing::TestParamInfo<FrameRound>& info) { return std::string(info.param.name); });

}  // namespace
