// Work that no count of instructions sees, each bounded: closing handlers nested through
// coroutine.close, compiling, keys that would all fall in one bucket of a table, chains of
// weak-keyed entries the collector goes over, back-references of patterns and the readers of
// scene files; and the log lines that carry a mod's text. Each attack runs in a child process, so
// that a crash or a hold fails the test instead of the suite.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "cd/cd_disc_root.h"
#include "data/scene_builder.h"
#include "mods/mod_log.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_budget_support.h"
#include "mods/mods_host.h"
#include "support/address_sanitizer.h"
#include "ui/notices.h"

using mod_scripts_test::global_integer;
using mod_scripts_test::global_text;
using mod_scripts_test::k_budget_text;
using mod_scripts_test::k_memory_text;
using sov::mods::ModScripts;

namespace {


bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ModBoundsTest : public ::testing::Test {
protected:
    std::filesystem::path folder_ = fresh_test_folder("mod-bounds");

    /// What starting `script` and then running its frame hook once gives, in a child process:
    /// "ran" with the global `result`, the start error, or the stop reason; none when the child
    /// crashed or never finished.
    std::optional<std::string> outcome_in_child(const std::string& script) {
        return mod_scripts_test::in_child(folder_, [&] {
            std::string error;
            auto scripts = mod_scripts_test::start(folder_, script, error);
            if (!scripts) return "start: " + error;
            scripts->hook(SOV_MOD_HOOK_FRAME, 0);
            if (scripts->stopped()) return "stopped: " + std::string(sov_native_notice_detail(sov_native_notice_count() - 1));
            return "ran " + global_text(*scripts, "result");
        });
    }

    void write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories((folder_ / path).parent_path());
        std::ofstream(folder_ / path, std::ios::binary) << bytes;
    }
};

// Closing handlers, each closing the coroutine before it from deep inside gsub calls; `failed`
// keeps the error of a close that failed.
constexpr const char* k_nested_closes =
    "local function nest(n, k) if n == 0 then return k() end ('x'):gsub('x', function() nest(n - 1, k) end) end\n"
    "local co = false\n"
    "for i = 1, 35 do\n"
    "  local prev = co\n"
    "  co = coroutine.create(function()\n"
    "    local c <close> = setmetatable({}, {__close = function() if prev then nest(150, function()\n"
    "      local ok, e = coroutine.close(prev) if not ok then failed = e end end) end end})\n"
    "    coroutine.yield()\n"
    "  end)\n"
    "  coroutine.resume(co)\n"
    "end\n";

// The table `chain` with the metatable `metatable` (weak keys by default) linking 100,000
// shuffled keys, each to the next, from `first`; `kept()` counts the links still there.
std::string shuffled_chain(const std::string& metatable = "{__mode = 'k'}") {
    return "local K = {} for i = 1, 100000 do K[i] = {} end sov.random(1):shuffle(K)\n"
           "local chain = setmetatable({}, " + metatable + ") for i = 1, #K - 1 do chain[K[i]] = K[i + 1] end\n"
           "local first = K[1] K = nil\n"
           "local function kept() local n, k = 0, first while chain[k] do k = chain[k] n = n + 1 end return n end\n";
}

}  // namespace

// Closing handlers run from the closer's count of C calls: nested deep enough, an inner close
// reaches Lua's limit of C calls and fails with its error, where a count started afresh
// overflowed the C stack. The outer closes go on, at start-up and in a frame hook alike.
TEST_F(ModBoundsTest, NestedClosesFailInsteadOfOverflowingTheStack) {
    for (const std::string& run : {std::string("result = tostring(coroutine.close(co)) .. ' ' .. tostring(failed)"),
                                   std::string("sov.on('frame', function() result = tostring(coroutine.close(co)) .. "
                                               "' ' .. tostring(failed) end)")}) {
        SCOPED_TRACE(run);
        const std::optional<std::string> outcome = outcome_in_child(k_nested_closes + run);
        ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
        EXPECT_TRUE(contains(*outcome, "ran true ") && contains(*outcome, "C stack overflow")) << *outcome;
    }
}

// Compiling is part of the run and paid for by the byte, at start-up and through require alike.
TEST_F(ModBoundsTest, CompilingIsPaidForByTheByte) {
    const std::string comment = "--[[" + std::string(30 << 20, 'x') + "]]\n";
    write("scripts/big.lua", comment);
    struct Case {
        std::string script;
        std::string outcome;
    };
    const Case cases[] = {
        {comment, std::string("start: main.lua: ") + k_budget_text},
        {"local x = 1\nrequire('big')", std::string("start: main.lua:2: ") + k_budget_text},
        {"sov.on('frame', function()\n  require('big')\nend)", std::string("stopped: frame: main.lua:2: ") + k_budget_text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        const std::optional<std::string> outcome = outcome_in_child(c.script);
        ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
        EXPECT_EQ(outcome->substr(0, c.outcome.size()), c.outcome) << *outcome;
    }
}

// Keys the unpatched hash put in one chain (multiples of 2^19 - 1 in a part of 2^19 nodes, floats
// sharing their high bits) spread like any others: the scripts run to their end at once.
TEST_F(ModBoundsTest, KeysMeantToCollideSpreadLikeAnyOthers) {
    const char* const scripts[] = {
        "local M, t = (1 << 19) - 1, {} for k = 1, 1 << 18 do t[k * M] = true end t[0] = true\n"
        "local n = 0 for _ in pairs(t) do n = n + 1 end result = tostring(n)",
        "local t = {} for k = 1, 1 << 17 do t[0.5 + k * 2^-40] = k end\n"
        "local n = 0 for _ in pairs(t) do n = n + 1 end result = tostring(n)",
    };
    const char* const counts[] = {"ran 262145", "ran 131072"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(scripts[i]);
        const std::optional<std::string> outcome = outcome_in_child(std::string(scripts[i]));
        ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
        EXPECT_EQ(*outcome, counts[i]);
    }
}

// A chain of weak-keyed entries laid out against the collector's order is collected in bounded
// time; what stays reachable is kept, what doesn't is cleared.
TEST_F(ModBoundsTest, EphemeronChainsAreCollectedInBoundedTime) {
    const std::optional<std::string> outcome =
        outcome_in_child(shuffled_chain() +
                         "collectgarbage() collectgarbage() local walked = kept()\n"
                         "first = nil collectgarbage() collectgarbage()\n"
                         "local left = 0 for _ in pairs(chain) do left = left + 1 end\n"
                         "result = walked .. ' ' .. left");
    ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
    EXPECT_EQ(*outcome, "ran 99999 0");

    // Lua's own test of chains: each value holds the key before it; dropping the last key frees all.
    const std::optional<std::string> suite = outcome_in_child(
        "local a = setmetatable({}, {__mode = 'k'}) local x = nil\n"
        "for i = 1, 100 do local n = {} a[n] = {k = {x}} x = n end collectgarbage()\n"
        "local n, i = x, 0 while n do n = a[n].k[1] i = i + 1 end\n"
        "x = nil collectgarbage() result = i .. ' ' .. tostring(next(a) == nil)");
    ASSERT_TRUE(suite.has_value()) << "the game crashed or hung";
    EXPECT_EQ(*suite, "ran 100 true");
}

// A weak-keyed cache whose values hold their own keys, beside a chain of 1,000 entries that stays
// reachable, gains 30,000 entries a frame: each frame's full collections clear them and keep the
// chain's, so the mod runs all its frames within its memory.
TEST_F(ModBoundsTest, WeakKeyedCachesAreClearedFrameAfterFrame) {
    const std::optional<std::string> outcome = mod_scripts_test::in_child(folder_, [&] {
        std::string error;
        auto scripts = mod_scripts_test::start(
            folder_,
            "local cache = setmetatable({}, {__mode = 'k'})\n"
            "first = {} local k = first for i = 1, 1000 do local v = {} cache[k] = v k = v end\n"
            "local left = {}\n"
            "sov.on('frame', function()\n"
            "  for i = 1, 30000 do local o = {} cache[o] = {owner = o} end\n"
            "  collectgarbage() collectgarbage()\n"
            "  local n = 0 for _ in pairs(cache) do n = n + 1 end\n"
            "  left[#left + 1] = n result = table.concat(left, ' ')\n"
            "end)",
            error);
        if (!scripts) return "start: " + error;
        for (int frame = 0; frame < 10; ++frame) {
            scripts->hook(SOV_MOD_HOOK_FRAME, 0);
            if (scripts->stopped()) return "stopped: " + std::string(sov_native_notice_detail(sov_native_notice_count() - 1));
        }
        return "ran " + global_text(*scripts, "result");
    });
    ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
    EXPECT_EQ(*outcome, "ran 1000 1000 1000 1000 1000 1000 1000 1000 1000 1000");
}

// At the memory limit a weak-keyed table whose growth is refused fails with the memory error, and
// the collections at the limit around it still go through a shuffled chain of 100,000 weak-keyed
// entries at once with the memory kept for them: Lua's rounds would take minutes.
TEST_F(ModBoundsTest, AtTheLimitWeakKeyedTablesFailToGrowAndChainsStillCollectAtOnce) {
    const std::optional<std::string> outcome = outcome_in_child(
        shuffled_chain() +
        "local keys = {} for i = 1, 100000 do keys[i] = {} end\n"
        "local small = setmetatable({}, {__mode = 'k'}) for i = 1, 40000 do small[keys[i]] = i end\n"
        "local function grow() for i = 40001, #keys do small[keys[i]] = i end end\n"
        "local fill local function fillup() while true do fill = {next = fill} end end\n"
        "pcall(fillup) local grew = pcall(grow) fill = nil collectgarbage()\n"
        "result = kept() .. ' ' .. tostring(grew)");
    ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
    EXPECT_EQ(*outcome, "ran 99999 false");
}

// A table filled before its metatable gets weak keys has no memory kept for the collector's index,
// and a mod at its memory limit can't have any: the collector then takes the index of that one
// collection from the C library, outside the mod's 32 MB, and frees it at once. So the emergency
// collection of the allocation refused at the limit and the full collection after it go through a
// shuffled chain of 100,000 links well within the time limit (Lua's rounds held the game 60 to 90
// seconds in each, where neither the count nor the alarm can act), keep exactly the reachable
// entries, and leave none of that memory behind.
TEST_F(ModBoundsTest, AtTheLimitChainsGivenWeakKeysLateStillCollectAtOnce) {
    const double time_limit = double(ModScripts::k_call_budget) * double(ModScripts::k_nanoseconds_per_tick) / 1e9;
    const double most = (time_limit + 0.5) * sov_build::k_slowdown;
    const std::string script =
        "collectgarbage('stop') local mt = {__mode = false}\n" + shuffled_chain("mt") +
        "for i = 1, 10000 do local o = {} chain[o] = {owner = o} end mt.__mode = 'k'\n"
        "local fill local function fillup() while true do fill = {next = fill} end end\n"
        "sov.on('frame', function()\n"
        "  local filled = pcall(fillup) fill = nil collectgarbage()\n"
        "  local left = 0 for _ in pairs(chain) do left = left + 1 end\n"
        "  result = tostring(filled) .. ' ' .. kept() .. ' ' .. left\n"
        "end)";
    const std::optional<std::string> outcome = mod_scripts_test::in_child(folder_, [&] {
        const std::size_t heap = mod_scripts_test::heap_in_use();
        std::string error;
        auto scripts = mod_scripts_test::start(folder_, script, error);
        if (!scripts) return "start: " + error;
        const std::int64_t start = mods_budget::thread_nanoseconds();
        scripts->hook(SOV_MOD_HOOK_FRAME, 0);
        const double seconds = double(mods_budget::thread_nanoseconds() - start) / 1e9;
        if (scripts->stopped()) return "stopped: " + std::string(sov_native_notice_detail(sov_native_notice_count() - 1));
        std::string ran = "ran " + global_text(*scripts, "result");
        if (seconds > most) ran += ", in " + std::to_string(seconds) + " s";
        scripts.reset();
        const std::size_t after = mod_scripts_test::heap_in_use();
        if (after > heap + (1u << 20)) ran += ", " + std::to_string(after - heap) + " bytes more of the C heap in use";
        return ran;
    });
    ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
    EXPECT_EQ(*outcome, "ran false 99999 99999");
}

// A back-reference compares up to its whole capture: the bytes it compares are paid for.
TEST_F(ModBoundsTest, BackReferencesPayForTheBytesTheyCompare) {
    const std::optional<std::string> outcome = outcome_in_child("local r = ('a'):rep(2e6):find('^(a*)%1b')");
    ASSERT_TRUE(outcome.has_value()) << "the game crashed or hung";
    EXPECT_TRUE(contains(*outcome, std::string("start: main.lua:1: ") + k_budget_text)) << *outcome;
    auto scripts = mod_scripts_test::started(folder_, "result = table.concat({('xabab'):find('(ab)%1')}, ',')");
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(global_text(*scripts, "result"), "2,5,ab");
}

// The scene readers pay for their walks while they work, and their arrays count against the mod's
// memory: a scene crafted to take minutes stops at the budget, one crafted to take gigabytes at
// the memory limit, and the memory it held is the mod's again afterwards.
TEST_F(ModBoundsTest, SceneReadersStopAtTheBudgetAndTheMemoryLimit) {
    using scene_fixture::Bytes;
    // Sixteen thousand entries each walking sixty thousand instructions to sixty scene changes.
    const Bytes door = {0x04, 0x0B, 0x00, 0x85, 0x01, 0x00, 0x05, 0x00, 0x01, 0x02, 0x03};
    Bytes code;
    for (int i = 0; i < 60000; ++i) {
        code.push_back(0x06);
        if ((i + 1) % 1000 == 0) code.insert(code.end(), door.begin(), door.end());
    }
    const Bytes walks = scene_fixture::SceneBuilder{}
                            .section(0, scene_fixture::le32(0))
                            .section(1, scene_fixture::event_scripts_raw(std::vector<std::uint16_t>(16000, 32000), code))
                            .build();
    // Four million one-byte instructions: some hundred bytes of arrays each.
    const Bytes huge = scene_fixture::SceneBuilder{}
                           .section(0, scene_fixture::le32(0))
                           .section(1, scene_fixture::event_scripts_raw({2}, Bytes(4 << 20, 0x06)))
                           .build();
    const auto disc = fresh_test_folder("mod-bounds-disc");
    std::ofstream(disc / "WALKS.BIN", std::ios::binary).write(reinterpret_cast<const char*>(walks.data()), walks.size());
    std::ofstream(disc / "HUGE.BIN", std::ios::binary).write(reinterpret_cast<const char*>(huge.data()), huge.size());
    ASSERT_EQ(sov_native_cd_set_disc_root(disc.c_str()), 0);

    const std::optional<std::string> walked =
        outcome_in_child("local s = sov.disc_file('WALKS.BIN')\nsov.on('frame', function()\n  sov.scenes.facts(s)\nend)");
    ASSERT_TRUE(walked.has_value()) << "the game crashed or hung";
    EXPECT_TRUE(contains(*walked, std::string("stopped: frame: main.lua:3: ") + k_budget_text)) << *walked;

    const std::optional<std::string> memory = outcome_in_child(
        "local s = sov.disc_file('HUGE.BIN') collectgarbage() local before = collectgarbage('count')\n"
        "local ok, e = pcall(sov.scenes.read, s) collectgarbage()\n"
        "result = tostring(ok) .. ' ' .. tostring(e) .. ' ' .. tostring(collectgarbage('count') - before < 64)\n"
        "sov.on('frame', function()\n  sov.scenes.read(s)\nend)");
    ASSERT_TRUE(memory.has_value()) << "the game crashed or hung";
    EXPECT_TRUE(contains(*memory, std::string("stopped: frame: ") + k_memory_text)) << *memory;

    auto scripts = mod_scripts_test::started(
        folder_, "local s = sov.disc_file('HUGE.BIN') collectgarbage() local before = collectgarbage('count')\n"
                 "local ok, e = pcall(sov.scenes.read, s) collectgarbage()\n"
                 "result = tostring(ok) .. ' ' .. tostring(e) .. ' ' .. tostring(collectgarbage('count') - before < 64)");
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(global_text(*scripts, "result"), "false not enough memory true");
    std::filesystem::remove_all(disc);
}

// A mod's text is logged as lines of its own: each line carries the prefix, other control bytes
// (C1 controls and bytes that aren't UTF-8 too) are written as Lua's %q writes them.
TEST(ModLog, EveryLineOfAModsTextCarriesItsPrefix) {
    const struct {
        std::string text;
        const char* lines;
    } cases[] = {
        {"plain text", "P: plain text\n"},
        {"two\nlines", "P: two\nP: lines\n"},
        {"[sov-native] mods: other stopped: x\n", "P: [sov-native] mods: other stopped: x\nP: \n"},
        {"tab\there, return\rand escape\x1b[2J", "P: tab\\9here, return\\13and escape\\27[2J\n"},
        {"digit after \x01" "2 and \x7f", "P: digit after \\0012 and \\127\n"},
        {std::string("nul\0byte", 8), "P: nul\\0byte\n"},
        {"utf-8 \xc3\xa4 stays", "P: utf-8 \xc3\xa4 stays\n"},
        // Japanese, the last character below the surrogates, one past them, and U+10FFFF.
        {"\xe6\x97\xa5\xe6\x9c\xac \xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf",
         "P: \xe6\x97\xa5\xe6\x9c\xac \xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf\n"},
        // U+009B (a terminal's control sequence introducer), U+0080 and U+009F; U+00A0 stays.
        {"csi \xc2\x9b" "2J \xc2\x80\xc2\x9f \xc2\xa0", "P: csi \\194\\155" "2J \\194\\128\\194\\159 \xc2\xa0\n"},
        // A lone continuation byte, a cut sequence, an overlong form, a surrogate, past U+10FFFF,
        // bytes that never start one.
        {"\x80 \xe6\x97 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xff\xfe",
         "P: \\128 \\230\\151 \\192\\175 \\237\\160\\128 \\244\\144\\128\\128 \\255\\254\n"},
        {"cut at the end \xe6", "P: cut at the end \\230\n"},
        {"", "P: \n"},
    };
    for (const auto& c : cases) EXPECT_EQ(sov::mods::mod_log_lines("P: ", c.text), c.lines) << c.text;
}

TEST_F(ModBoundsTest, PrintAndTheStopLineWriteLinesOfTheirOwn) {
    testing::internal::CaptureStderr();
    auto scripts = mod_scripts_test::started(folder_, "print('one\\ntwo\\r')\nsov.on('frame', function() error('bad\\nline', 0) end)");
    ASSERT_NE(scripts, nullptr);
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(contains(err, "[sov-native] mod tester: one\n[sov-native] mod tester: two\\13\n")) << err;
    EXPECT_TRUE(contains(err, "[sov-native] mods: tester stopped: frame: bad\n[sov-native] mods: tester stopped: line\n"
                              "[sov-native] mods: tester stopped: stack traceback:\n"
                              "[sov-native] mods: tester stopped: \\9[C]: in function 'error'\n"))
        << err;
}
