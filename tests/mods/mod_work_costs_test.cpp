// What a mod's work costs it where one instruction or one call does much: each kind of such work
// (inside the virtual machine, in the libraries, in sov) pays for what it does, so a loop of it is
// stopped by the budget after no more rounds than the budget pays for; the start-up runs of a mod
// share one limit of processor time; what sov.edit keeps counts against the mod's memory until
// the edits are dropped; native memory a function can't get is the mod's memory error; and
// ordinary scripts still end well inside their budget. The runs have the time limit far away
// (mod_scripts_support.h), so the budget is what stops them, on any machine.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "cd/cd_test_compressor.h"
#include "mods/mod_costs.h"
#include "mods/mod_edits.h"
#include "mods/mod_honest_scripts.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"
#include "mods/script_api.h"
#include "ui/notices.h"

using mod_scripts_test::global_integer;
using mod_scripts_test::k_budget_text;
using mod_scripts_test::k_memory_text;
using sov::mods::ModScripts;
namespace cost = sov::mods::cost;

namespace {

constexpr std::size_t k_mib = 1024 * 1024;

std::string last_notice() { return sov_native_notice_detail(sov_native_notice_count() - 1); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ModWorkCostsTest : public ::testing::Test {
protected:
    void SetUp() override { sov::mods::mod_edits().clear_all(); }
    void TearDown() override { sov::mods::mod_edits().clear_all(); }

    std::filesystem::path folder_ = fresh_test_folder("mod-work-costs");
};

struct Work {
    const char* name;
    const char* setup;  ///< runs at start-up
    const char* round;  ///< one round of the frame hook's loop
    double least;       ///< picoseconds each round is charged at least
};

// The string `bad_packed`: 4 MiB of the packed format (literal runs) that end without the end
// command, which sov.unpack reads through before it fails; its length.
std::size_t set_bad_packed(ModScripts& scripts) {
    std::vector<std::uint8_t> packed = cd_test::store(std::vector<std::uint8_t>(4 * k_mib, 0x5A));
    packed.pop_back();
    lua_pushlstring(scripts.state(), reinterpret_cast<const char*>(packed.data()), packed.size());
    lua_setglobal(scripts.state(), "bad_packed");
    return packed.size();
}

constexpr double k_eight_mib = 8.0 * k_mib;

const Work k_works[] = {
    {"next_over_an_emptied_array", "t = {} for i = 1, 1 << 18 do t[i] = i end for i = 1, (1 << 18) - 1 do t[i] = nil end",
     "next(t)", ((1 << 18) - 1) * double(cost::k_skipped_slot)},
    {"select_over_many_arguments",
     "args = {} for i = 1, 200000 do args[i] = i end\n"
     "function count(...) while true do n = n + 1 local k = select('#', ...) end end",
     "count(table.unpack(args))", 200000 * double(cost::k_moved_value)},
    {"equal_of_long_strings", "a, b = ('x'):rep(8 << 20), ('x'):rep(8 << 20)", "local e = a == b",
     k_eight_mib * cost::k_equal_byte},
    {"less_of_long_strings", "a, b = ('x'):rep(8 << 20), ('x'):rep(8 << 20)", "local l = a < b",
     k_eight_mib * cost::k_ordered_byte},
    // One call that compares its arguments: paid for before it makes the comparisons.
    {"math_max_of_long_strings", "s = ('x'):rep(1 << 20) t = {} for i = 1, 1000 do t[i] = s end",
     "math.max(table.unpack(t))", 1000 * k_eight_mib / 8 * cost::k_ordered_byte},
    {"lookup_by_a_long_string", "a, b = ('x'):rep(8 << 20) .. 'a', ('x'):rep(8 << 20) .. 'b' t = {[a] = 1}",
     "local v = t[b]", k_eight_mib * cost::k_equal_byte},
    {"a_for_limit_in_digits", "s = ('1'):rep(1000000)", "for i = 1, s do break end", 1e6 * cost::k_converted_byte},
    {"an_index_chain", "c = {} for i = 1, 1990 do c = setmetatable({}, {__index = c}) end", "local v = c.x",
     1990.0 * cost::k_chain_link},
    {"a_rehash_beside_a_big_array", "t = {a = 1} for i = 1, 1 << 18 do t[i] = i end",
     "local k = 'k' .. n t[k] = 1 t[k] = nil", (1 << 18) * double(cost::k_rehashed_slot) / 4},
    {"string_unpack_of_a_long_format", "f, d = ('x'):rep(1000000) .. 'b', ('a'):rep(1000001)",
     "string.unpack(f, d)", 1e6 * cost::k_format_byte},
    {"a_failing_string_unpack", "f, d = ('x'):rep(1000000) .. 'b', ('a'):rep(1000000)",
     "pcall(string.unpack, f, d)", 1e6 * cost::k_format_byte},
    {"a_failing_sov_unpack", "", "pcall(sov.unpack, bad_packed)", 0},  // by the bytes of bad_packed
    {"string_format_of_a_huge_fixed_number", "", "string.format('%99.99f', 1e308)",
     double(cost::k_format_item) + (100 + 2 * 308) * double(cost::k_format_digit)},
    {"string_pack_of_padding", "f = ('x'):rep(1000000)", "string.pack(f)", 1e6 * cost::k_format_byte},
    {"string_packsize_of_a_long_format", "f = ('i4'):rep(2000000)", "string.packsize(f)",
     4e6 * cost::k_format_byte},
    {"a_basic_step_of_the_collector", "keep = {} for i = 1, 150000 do keep[i] = {i} end",
     "collectgarbage('step', 0)", double(cost::k_collector_step)},
    {"a_young_collection", "collectgarbage('generational') keep = {} for i = 1, 1000000 do keep[i] = i end",
     "keep[1] = {} collectgarbage('step', 0)", 16e6 * cost::k_young_byte},
};

void PrintTo(const Work& work, std::ostream* os) { *os << work.name; }

class EveryKindOfWork : public ModWorkCostsTest, public ::testing::WithParamInterface<Work> {};

// Each kind of work the count of instructions doesn't see, done over and over in one frame: with
// every round paying at least `least`, the budget of ten million instructions at 100 ns stops the
// loop after at most 1 s / least rounds (unpaid, most would run hundreds of times more).
TEST_P(EveryKindOfWork, PaysForWhatItDoes) {
    const Work& work = GetParam();
    const double budget = static_cast<double>(cost::instructions(std::int64_t{ModScripts::k_call_budget} *
                                                                 ModScripts::k_instructions_per_tick));
    auto scripts = mod_scripts_test::started(
        folder_, std::string(work.setup) + "\nn = 0\nsov.on('frame', function() while true do n = n + 1 " + work.round +
                     " end end)");
    ASSERT_NE(scripts, nullptr);
    const double packed = static_cast<double>(set_bad_packed(*scripts));
    const double least = work.least > 0 ? work.least : packed * cost::k_packed_byte;
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    EXPECT_TRUE(scripts->stopped());
    EXPECT_TRUE(contains(last_notice(), k_budget_text)) << last_notice();
    EXPECT_LE(static_cast<double>(global_integer(*scripts, "n")), budget / least + 1);
}

INSTANTIATE_TEST_SUITE_P(Charges, EveryKindOfWork, testing::ValuesIn(k_works),
                         [](const testing::TestParamInfo<Work>& info) { return std::string(info.param.name); });

// Ordinary scripts, the heaviest of them sorting and making strings by the hundred thousand,
// end inside their budget, at start-up and in a frame hook.
TEST_F(ModWorkCostsTest, OrdinaryScriptsEndInsideTheirBudget) {
    for (const mod_honest::Script& script : mod_honest::k_scripts) {
        SCOPED_TRACE(script.name);
        EXPECT_NE(mod_scripts_test::started(folder_, std::string(script.body) + "\nstarted = 1"), nullptr);
        auto scripts =
            mod_scripts_test::started(folder_, std::string("sov.on('frame', function()\n") + script.body + "\nend)");
        ASSERT_NE(scripts, nullptr);
        scripts->hook(SOV_MOD_HOOK_FRAME, 0);
        EXPECT_FALSE(scripts->stopped()) << last_notice();
    }
}

// One script listed 300 times, each run of it far inside the limit: together they are not.
TEST_F(ModWorkCostsTest, AllStartUpRunsShareOneTimeLimit) {
    std::ofstream(folder_ / "main.lua") << "for i = 1, 20000 do end";
    const std::vector<std::string> scripts(300, "main.lua");
    std::string error;
    // A limit of 10 ms for the start-up (a microsecond a tick): each run takes some 0.2 ms.
    EXPECT_EQ(ModScripts::start("tester", folder_, scripts, "SLUS-04729", false, error, ModScripts::Limits{1000}),
              nullptr);
    EXPECT_TRUE(contains(error, "its scripts ran for more than 0 seconds at start-up")) << error;
    // With the game's own limit of 5 seconds all 300 run.
    error.clear();
    EXPECT_NE(ModScripts::start("tester", folder_, scripts, "SLUS-04729", false, error), nullptr) << error;
}

// What sov.edit keeps counts against the mod's 32 MiB: planning past it stops the mod with the
// memory text; a new game drops the edits and gives their memory back, so the same plan fits
// again; and an edit of more than half the memory can't be planned, since the mod holds its bytes
// while the store keeps a copy.
TEST_F(ModWorkCostsTest, PlannedEditsCountAgainstTheModsMemory) {
    auto greedy = mod_scripts_test::started(
        folder_, "local s = ('x'):rep(1 << 20)\n"
                 "sov.on('game_start', function() for i = 0, 99 do sov.edit('A/B.BIN', i << 20, s) planned = i + 1 end end)");
    ASSERT_NE(greedy, nullptr);
    greedy->game_start(std::nullopt);
    EXPECT_TRUE(greedy->stopped());
    EXPECT_EQ(last_notice(), std::string("game_start: ") + k_memory_text);
    EXPECT_LT(global_integer(*greedy, "planned"), 32);
    EXPECT_GT(global_integer(*greedy, "planned"), 20);
    EXPECT_EQ(sov::mods::mod_edits().count("tester"), 0u);
    greedy.reset();

    auto planner = mod_scripts_test::started(
        folder_, "local s = ('x'):rep(1 << 20)\n"
                 "sov.on('game_start', function() for i = 0, 19 do sov.edit('A/B.BIN', i << 20, s) end end)");
    ASSERT_NE(planner, nullptr);
    const std::size_t before = planner->memory_used();
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        sov::mods::mod_edits().clear_all();  // each new game
        planner->game_start(std::nullopt);
        ASSERT_FALSE(planner->stopped()) << last_notice();
        EXPECT_EQ(sov::mods::mod_edits().count("tester"), 20u);
        EXPECT_GE(planner->memory_used(), before + 20 * k_mib);
    }
    sov::mods::mod_edits().clear_all();
    EXPECT_LT(planner->memory_used(), before + 2 * k_mib);

    auto large = mod_scripts_test::started(
        folder_, "sov.on('game_start', function() sov.edit('A/B.BIN', 0, ('x'):rep(17 << 20)) end)");
    ASSERT_NE(large, nullptr);
    large->game_start(std::nullopt);
    EXPECT_EQ(last_notice(), std::string("game_start: ") + k_memory_text);
}

// Native memory a function of the script interface can't get stops the mod as its own memory
// does, with the memory text: the game never sees the failure.
int throws_bad_alloc(lua_State*) { throw std::bad_alloc(); }

int calls_natively(lua_State* state) { return sov::mods::call_native(state, throws_bad_alloc); }

TEST_F(ModWorkCostsTest, NativeMemoryFailuresAreTheModsMemoryError) {
    auto scripts = mod_scripts_test::started(folder_, "");
    ASSERT_NE(scripts, nullptr);
    lua_register(scripts->state(), "native", calls_natively);
    mod_scripts_test::add_hook(*scripts, SOV_MOD_HOOK_FRAME, "return function() native() end");
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    EXPECT_TRUE(scripts->stopped());
    EXPECT_EQ(last_notice(), std::string("frame: ") + k_memory_text);
}

}  // namespace
