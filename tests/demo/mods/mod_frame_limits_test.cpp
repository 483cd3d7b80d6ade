// Frame hooks that try to hold the game or crash it, under the demo's scripted player, which plays
// from the title into the field and on into its second room. Each round is one game with one
// attack mod or several, whose frame hooks all run in the first frame of the field, one mod after
// the other: one function of six million instructions registered a hundred times, which the one
// budget of a frame stops at its second call; loops over a chain of 1,990 __index tables, over
// strings of 1 or 8 MiB compared, over a number in ten million digits (also inside a coroutine),
// over next, rehashes, varargs, lookups by long keys, formats, digits and collector steps, all
// charged for their work, which the budget stops (or, in a build several times slower, the time
// limit); a module whose compiling takes seconds, which the processor-time limit stops after 5
// seconds; single calls of the library through the chain or over long strings, a back-reference
// and the scene readers over a crafted scene, which the budget stops; and an ordinary hook working
// as hard as it can, which its budget stops within two seconds. Each stopped mod's
// log line names the hook and the line, and it never runs again. Hooks whose work Lua used to do
// in one instruction or one step of its collector (a chain of weak-keyed entries collected every
// frame, keys that all fall in one bucket) and closing handlers nested through coroutine.close
// run to their end every frame. The player walks on into the next room.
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
// Work charged at its time: the budget stops it after about a second of it, or, in a build
// several times slower (the sanitizers'), the time limit may first.
constexpr const char* k_either = "4: it ran for more than ";

struct FrameAttack {
    std::string script;  ///< follows k_watch: its lines start at line 3
    /// The end of the mod's log line when it is stopped, after "frame: main.lua:" ("" when only the
    /// budget's text is known to follow); none when the hook runs to its end every frame, where it
    /// prints "frame done".
    const char* stop;
    double most;  ///< processor time the frame hook may take, in seconds
    std::vector<std::pair<std::string, std::string>> modules = {};
};

struct FrameRound {
    std::string name;
    std::vector<FrameAttack> attacks;  ///< one mod each, in load order
};

void PrintTo(const FrameRound& c, std::ostream* os) { *os << c.name; }

#define CHAIN "local t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t}) end\n"

constexpr double k_most = demo_mods::k_most_seconds;
constexpr double k_quarter = demo_mods::k_time_limit_seconds / 4 * demo_mods::k_build_slowdown;
// A whole budget of ordinary work: its charges are the work's time within a factor of two, so it
// takes two seconds at most, and a fraction more for the instructions.
constexpr double k_whole_budget = 2.2 * demo_mods::k_build_slowdown;

std::vector<FrameRound> rounds() {
    return {
    {"registered_100_times",
     {{"local function work() for i = 1, 6e6 do end end\nfor i = 1, 100 do sov.on('frame', work) end\n",
       "3: it ran for more than 10 million instructions at once\n", k_most}}},
    {"index_chain",
     {{CHAIN "sov.on('frame', function() while true do local v = t.x end end)\n",
       k_either, k_most}}},
    {"equal_strings",
     {{"local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\n"
       "sov.on('frame', function() while true do local same = a == b end end)\n",
       k_either, k_most}}},
    {"long_instructions_and_long_calls",
     {
         {"local a, b = ('x'):rep(8 << 20), ('x'):rep(8 << 20)\n"
          "sov.on('frame', function() while true do local same = a == b end end)\n",
          k_either, k_most},
         {"local s = ('1'):rep(10000000)\n"
          "sov.on('frame', function() coroutine.wrap(function() while true do for i = 1, s do break end end end)() end)\n",
          k_either, k_most},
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
          "", k_whole_budget},
     }},
    {"charged_work",
     {
         {"local t = {} for i = 1, 1 << 20 do t[i] = i end for i = 1, (1 << 20) - 1 do t[i] = nil end\n"
          "sov.on('frame', function() while true do next(t) end end)\n",
          k_either, k_most},
         {"local t, n = {a = 1}, 0 for i = 1, 1 << 20 do t[i] = i end\n"
          "sov.on('frame', function() while true do n = n + 1 local k = 'k' .. n t[k] = 1 t[k] = nil end end)\n",
          k_either, k_most},
         {"local args = {} for i = 1, 400000 do args[i] = i end\n"
          "local function count(...) while true do select('#', ...) end end sov.on('frame', function() count(table.unpack(args)) end)\n",
          k_either, k_most},
         {"local a, b = ('x'):rep(8 << 20) .. 'a', ('x'):rep(8 << 20) .. 'b' local t = {[a] = 1}\n"
          "sov.on('frame', function() while true do local v = t[b] end end)\n",
          k_either, k_most},
         {"local f = (' '):rep(15000000) .. 'i4'\n"
          "sov.on('frame', function() while true do pcall(string.unpack, f, 'a') end end)\n",
          k_either, k_most},
         {"local s = '\\0' .. (string.char(239) .. ('a'):rep(240)):rep(17500)\n"
          "sov.on('frame', function() while true do pcall(sov.unpack, s) end end)\n",
          k_either, k_most},
         {"local f, g = ('x'):rep(1000000), ('i'):rep(4000000)\n"
          "sov.on('frame', function() while true do string.format('%99.99f', 1e308) string.pack(f) string.packsize(g) end end)\n",
          k_either, k_most},
         {"local keep = {} for i = 1, 150000 do keep[i] = {i} end\n"
          "sov.on('frame', function() while true do collectgarbage('step', 0) end end)\n",
          k_either, k_most},
         {"collectgarbage('generational') local keep = {} for i = 1, 1000000 do keep[i] = i end\n"
          "sov.on('frame', function() while true do keep[1] = {} collectgarbage('step', 0) end end)\n",
          k_either, k_most},
     }},
    {"bounded_calls",
     {
         {"sov.on('frame', function()\n  require('chain')\nend)\n", "4: it ran for more than 5 seconds at once\n", k_most,
          {{"scripts/chain.lua", demo_mods::or_chain()}}},
         {"local s = ('a'):rep(2e6)\nsov.on('frame', function() local r = s:find('^(a*)%1b') end)\n",
          "4: it ran for more than 10 million instructions at once\n", k_most},
         {demo_mods::scene_script("16000", "(" DEMO_MODS_WALKS "):rep(60)") +
              "sov.on('frame', function() sov.scenes.facts(scene) end)\n",
          "7: it ran for more than ", k_most},  // the budget, or the time limit in a slower build
     }},
    {"bounded_work_runs_on",
     {
         {std::string(demo_mods::k_nested_closes) + "sov.on('frame', function() coroutine.close(co) print('frame done') end)\n",
          nullptr, k_quarter},
         {"local K = {} for i = 1, 25000 do K[i] = {} end sov.random(1):shuffle(K)\n"
          "local chain = setmetatable({}, {__mode = 'k'}) for i = 1, #K - 1 do chain[K[i]] = K[i + 1] end\n"
          "local first = K[1] K = nil\n"
          "sov.on('frame', function() collectgarbage() print('frame done') end)\n",
          nullptr, k_quarter},
         {"sov.on('frame', function()\n"
          "  if not built then local M, t = (1 << 19) - 1, {} for k = 1, 1 << 18 do t[k * M] = true end t[0] = true end\n"
          "  built = true print('frame done')\n"
          "end)\n",
          nullptr, k_quarter},
     }},
    };
}

const std::vector<FrameRound> k_rounds = rounds();

// Only a guard against a run that never gets there; the player reaches each in well under a minute.
constexpr auto k_reach_limit = 300s;

using ModFrameLimits = demo_mods::AttackSuite<FrameRound>;

TEST_P(ModFrameLimits, StopsTheModsOrLetsThemRunAndThePlayerWalksOn) {
    ASSERT_TRUE(why_.empty()) << why_;
    const FrameRound& c = GetParam();
    std::vector<demo_mods::AttackMod> mods;
    for (const FrameAttack& attack : c.attacks) mods.emplace_back(k_watch + attack.script, std::vector<std::pair<std::string, std::string>>{}, attack.modules);
    const auto game = start(work_->edition.play, c.name, mods, {"SOV_DEMO_HOLD_AT=walk to villager"});
    ASSERT_TRUE(game->started());

    const std::string first = std::string("[sov-native] mod ") + demo_mods::k_attack_id + ": ";
    ASSERT_TRUE(game->wait_for_err(first + "entered scene ", k_reach_limit)) << "the field never started\n" << game->err();
    for (std::size_t i = 0; i < c.attacks.size(); ++i) {
        const FrameAttack& attack = c.attacks[i];
        SCOPED_TRACE(demo_mods::attack_id(i));
        const std::string mod = "[sov-native] mod " + demo_mods::attack_id(i) + ": ";
        const std::string stopped = "[sov-native] mods: " + demo_mods::attack_id(i) + " stopped: frame: main.lua:";
        const std::string end = attack.stop ? stopped + attack.stop : mod + "frame done\n";
        const std::optional<double> seconds = demo_mods::seconds_between(*game, mod + "frame\n", end);
        ASSERT_TRUE(seconds.has_value()) << "the frame hook held the game for " << demo_mods::k_hang_guard.count()
                                         << " s\n"
                                         << game->err();
        RecordProperty("processor_seconds_" + demo_mods::attack_id(i), std::to_string(*seconds));
        EXPECT_LT(*seconds, attack.most) << "processor time of the frame hook";
        if (attack.stop && *attack.stop == '\0') {
            EXPECT_NE(game->err().find(k_budget, game->err().find(stopped)), std::string::npos) << game->err();
        }
    }
    EXPECT_TRUE(game->wait_for_err("demo: holding at step \"walk to villager\"", k_reach_limit))
        << "the player didn't get to the second room\n"
        << game->err();
    for (std::size_t i = 0; i < c.attacks.size(); ++i) {
        const std::string id = demo_mods::attack_id(i);
        const int frames = demo_mods::count_of(game->err(), "[sov-native] mod " + id + ": frame\n");
        const int stops = demo_mods::count_of(game->err(), "[sov-native] mods: " + id + " stopped: frame: ");
        if (c.attacks[i].stop) {
            EXPECT_EQ(frames, 1) << id << " ran after it was stopped\n" << game->err();
            EXPECT_EQ(stops, 1) << game->err();
        } else {
            EXPECT_GT(frames, 1) << id << " didn't run on\n" << game->err();
            EXPECT_EQ(stops, 0) << game->err();
        }
    }
    demo_mods::expect_quits_when_told(*game);
}

INSTANTIATE_TEST_SUITE_P(Attacks, ModFrameLimits, testing::ValuesIn(k_rounds),
                         [](const testing::TestParamInfo<FrameRound>& info) { return info.param.name; });

}  // namespace
