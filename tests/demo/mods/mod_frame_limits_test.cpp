// Frame hooks that try to hold the game, under the demo's scripted player, which plays from the
// title into the field and on into its second room: one function of six million instructions
// registered a hundred times, which the one budget of a frame stops at its second call, and loops
// over a chain of 1,990 __index tables or over two equal strings of 1 MiB, which the processor-time
// limit stops after 5 seconds. The mod's log line names the hook and the line; the mod never runs
// again, and the player walks on into the next room.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "demo/mods/mod_attacks.h"

namespace {

using namespace std::chrono_literals;

// Every attack says when the field starts and which frames it saw.
constexpr const char* k_watch =
    "sov.on('scene_enter', function(scene) print('entered scene ' .. scene) end)\n"
    "sov.on('frame', function() print('frame') end)\n";

struct FrameAttack {
    const char* name;
    const char* script;  ///< follows k_watch: its lines start at line 3
    const char* stop;    ///< the end of the mod's log line when it is stopped
};

void PrintTo(const FrameAttack& c, std::ostream* os) { *os << c.name; }

const FrameAttack k_attacks[] = {
    {"registered_100_times",
     "local function work() for i = 1, 6e6 do end end\n"
     "for i = 1, 100 do sov.on('frame', work) end\n",
     "frame: main.lua:3: it ran for more than 10 million instructions at once\n"},
    {"index_chain",
     "local t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t}) end\n"
     "sov.on('frame', function() while true do local v = t.x end end)\n",
     "frame: main.lua:4: it ran for more than 5 seconds at once\n"},
    {"equal_strings",
     "local a, b = ('x'):rep(1 << 20), ('x'):rep(1 << 20)\n"
     "sov.on('frame', function() while true do local same = a == b end end)\n",
     "frame: main.lua:4: it ran for more than 5 seconds at once\n"},
};

// Only a guard against a run that never gets there; the player reaches each in well under a minute.
constexpr auto k_reach_limit = 300s;

using ModFrameLimits = demo_mods::AttackSuite<FrameAttack>;

TEST_P(ModFrameLimits, StopsTheModAndThePlayerWalksOn) {
    ASSERT_TRUE(why_.empty()) << why_;
    const FrameAttack& c = GetParam();
    const auto game = start(work_->edition.play, c.name, std::string(k_watch) + c.script,
                            {"SOV_DEMO_HOLD_AT=walk to villager"});
    ASSERT_TRUE(game->started());

    const std::string mod = std::string("[sov-native] mod ") + demo_mods::k_attack_id + ": ";
    ASSERT_TRUE(game->wait_for_err(mod + "entered scene ", k_reach_limit)) << "the field never started\n" << game->err();
    const std::string stopped = std::string("[sov-native] mods: ") + demo_mods::k_attack_id + " stopped: ";
    ASSERT_TRUE(game->wait_for_err(stopped + c.stop, demo_mods::k_hang_guard))
        << "the frame hook held the game for " << demo_mods::k_hang_guard.count() << " s\n"
        << game->err();
    EXPECT_TRUE(game->wait_for_err("demo: holding at step \"walk to villager\"", k_reach_limit))
        << "the player didn't get to the second room\n"
        << game->err();
    EXPECT_EQ(demo_mods::count_of(game->err(), mod + "frame\n"), 1) << "the mod ran after it was stopped\n" << game->err();
    EXPECT_EQ(demo_mods::count_of(game->err(), stopped), 1) << game->err();
    demo_mods::expect_quits_when_told(*game);
}

INSTANTIATE_TEST_SUITE_P(Attacks, ModFrameLimits, testing::ValuesIn(k_attacks),
                         [](const testing::TestParamInfo<FrameAttack>& info) { return std::string(info.param.name); });

}  // namespace
