/*
 * Runs short Lua scripts through ModScripts and checks what the sov functions return, refuse and
 * report. A script goes in through started, which expects it to run, or through error_of, which
 * hands back the error it stopped with. Results come back as Lua globals read with global_text,
 * while calls on the game end up in the global-scope field_mod functions, which work on g_field.
 * That record and the planned edits are shared by the whole process, so SetUp resets both before a
 * test. Tests that depend on the disc root or the random seed set it themselves before the script
 * that uses it starts.
 */
#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cd/cd_disc_root.h"
#include "core/game_random.h"
#include "mods/mod_edits.h"
#include "mods/mod_field_services.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"

using mod_scripts_test::add_hook;
using mod_scripts_test::global_text;
using sov::mods::ModScripts;

// The field's money and party, recorded.
namespace {
// Slot 1 is absent, so a party listing has to skip it and still give slot 2 its own number instead
// of renumbering it.
struct FakeField {
    int money = 500;
    std::vector<std::string> calls;
    std::int32_t hp[3] = {40, 0, 7};
    std::int32_t max_hp[3] = {50, 0, 9};
    bool present[3] = {true, false, true};
};
FakeField g_field;
}  // namespace

int field_mod_money(void) {
    g_field.calls.push_back("money");
    return g_field.money;
}
int field_mod_add_money(std::int32_t amount) {
    g_field.calls.push_back("add " + std::to_string(amount));
    g_field.money += amount;
    return 1;
}
int field_mod_spend_money(std::int32_t amount) {
    // The call is logged before the balance is checked, so a refused spend shows up in calls as
    // well.
    g_field.calls.push_back("spend " + std::to_string(amount));
    if (g_field.money <= amount) return 0;
    g_field.money -= amount;
    return 1;
}
// Leaves no entry in calls, and leaves both outputs untouched when the slot is out of range or
// empty. The range test has to come first, since present has three elements.
int field_mod_party_member(std::int32_t slot, std::int32_t* hp, std::int32_t* maximum_hp) {
    if (slot < 0 || slot > 2 || !g_field.present[slot]) return 0;
    *hp = g_field.hp[slot];
    *maximum_hp = g_field.max_hp[slot];
    return 1;
}
// Logs the request and reports success without changing hp, so tests look at calls to see a heal.
int field_mod_heal(std::int32_t slot, std::int32_t amount) {
    g_field.calls.push_back("heal " + std::to_string(slot) + " " + std::to_string(amount));
    return 1;
}

namespace {

class ScriptApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_field = FakeField{};
        sov::mods::mod_edits().clear_all();
    }
    // gtest builds a new fixture object for each test, so this initialiser runs again before each
    // SetUp.
    std::filesystem::path folder_ = fresh_test_folder("script-api");

    std::unique_ptr<ModScripts> started(const std::string& script) {
        return mod_scripts_test::started(folder_, script);
    }
    // The error a script stops with at start-up ("" when it runs).
    std::string error_of(const std::string& script) {
        std::string error;
        auto scripts = mod_scripts_test::start(folder_, script, error);
        // A script that starts gives "", in which no expected text can be found, so expect_error
        // fails for a script that should have been refused.
        return scripts ? "" : error;
    }
    void expect_error(const std::string& script, const std::string& text) {
        const std::string error = error_of(script);
        // Looks for the text anywhere in the error, so cases may give part of a message and leave
        // out the script position before it.
        EXPECT_NE(error.find(text), std::string::npos) << script << "\n" << error;
    }
};

}  // namespace

TEST_F(ScriptApiTest, GeneratorsFollowTheSeededStream) {
    // The first line pins the exact stream of seed 42. Next, a:int(5, 5) has one possible result
    // but still uses up a draw, so b must draw once too before the two generators of seed 7 agree
    // again. Shuffled values are sorted before the comparison, which checks that none is lost or
    // doubled and leaves the order open.
    auto scripts = started(R"(
        local g = sov.random(42)
        out = string.format("%08x %08x %08x", g:int(0, 4294967295), g:int(0, 4294967295), g:int(0, 4294967295))
        local a, b = sov.random(7), sov.random(7)
        assert(a:int(5, 5) == 5)          -- one draw all the same
        b:int(0, 4294967295)
        assert(a:int(0, 4294967295) == b:int(0, 4294967295))
        local f = a:float()
        assert(f >= 0 and f < 1)
        local list = a:shuffle({1, 2, 3, 4, 5})
        table.sort(list)
        assert(table.concat(list, ",") == "1,2,3,4,5")
        assert(a:pick({"only"}) == "only")
    )");
    EXPECT_EQ(global_text(*scripts, "out"), "398cd254 d01e0fd6 5a79aec5");

    // The distance between these two ends doesn't fit a signed 64-bit integer, so the size check
    // has to hold up when that subtraction wraps.
    expect_error("sov.random(1):int(math.mininteger, math.maxinteger)", "a range can hold at most 2^32 numbers");
    // 0 to 4294967296 is 2^32 + 1 numbers, one too many; 0 to 4294967295 is accepted above.
    expect_error("sov.random(1):int(0, 4294967296)", "a range can hold at most 2^32 numbers");
    expect_error("sov.random(1):int(3, 2)", "the range 3 to 2 is empty");
    expect_error("sov.random(1):pick({})", "generator:pick got an empty list");
    // Methods check what they are called on.
    expect_error("sov.bytes('abcd').u8(sov.random(1), 0)", "bad argument #1");
    // Calling with a dot passes the byte buffer as the generator itself, and the argument check
    // has to notice the wrong type.
    expect_error("sov.random(1).int(sov.bytes('abcd'), 3)", "bad argument #1");
}

TEST_F(ScriptApiTest, MathRandomDrawsTheGamesNumbers) {
    auto scripts = started(R"(
        local f = math.random()
        assert(f >= 0 and f < 1)
        assert(math.random(1) == 1)
        for i = 1, 50 do local n = math.random(3, 5); assert(n >= 3 and n <= 5) end
    )");
    expect_error("math.random(3, 2)", "the range is empty");
    expect_error("math.random(1, 2, 3)", "math.random takes no more than two numbers");
    expect_error("math.randomseed(4)", "math.randomseed isn't available; mods use the game's random numbers");

    // The whole integer range takes v as it is: no modulo by a wrapped zero.
    sov_native_srand(99);
    // These are the two draws that a script's math.random is expected to make after the same seed.
    const auto a = static_cast<std::uint32_t>(sov_native_rand());
    const auto b = static_cast<std::uint32_t>(sov_native_rand());
    // The low 15 bits of a become bits 15 to 29 and the low 15 bits of b fill bits 0 to 14, which
    // gives 0 to 2^30 - 1. With a = 1 and b = 2, v is 32768 + 2 = 32770.
    const std::int64_t v = ((a << 15) & 0x3FFF8000u) | (b & 0x7FFFu);
    // Seeds again so that the script gets the same a and b; this has to come before started, which
    // runs the script.
    sov_native_srand(99);
    auto whole = started("out = tostring(math.random(math.mininteger, math.maxinteger))");
    EXPECT_EQ(global_text(*whole, "out"), std::to_string(INT64_MIN + v));
    // Scripts draw from the game's own sequence.
    sov_native_srand(99);
    started("math.random()");
    // If scripts had a sequence of their own, the first draw here after seeding with 99 would
    // still be a.
    EXPECT_NE(sov_native_rand(), static_cast<int>(a));
}

TEST_F(ScriptApiTest, ByteBuffersReadAndWriteLittleEndian) {
    // Bytes 4 to 7 are 5, 6, 7 and 128, so u32(4) is 0x80070605, while byte 7 read as signed is
    // -128 and u16(0) is 1 + 2 * 256 = 513. Written back, 0x11223344 is stored as 0x44 0x33 0x22
    // 0x11, which the Lua string spells in decimal as 68, 51, 34 and 17.
    auto scripts = started(R"(
        local b = sov.bytes("\1\2\3\4\5\6\7\128")
        assert(#b == 8)
        out = string.format("%x %d %d", b:u32(4), b:s8(7), b:u16(0))
        b:s8(0, -128); assert(b:u8(0) == 128)
        b:u8(0, 255); assert(b:s8(0) == -1)
        b:u32(0, 0x11223344); assert(b:string():sub(1, 4) == "\68\51\34\17")
    )");
    EXPECT_EQ(global_text(*scripts, "out"), "80070605 -128 513");

    struct Case {
        const char* script;
        const char* text;
    };
    // A read has to fit with its full width: u32 at offset 5 would need bytes 5 to 8 of 0 to 7, so
    // 4 is the last good offset. The largest and smallest integers are there because adding the
    // width to an offset such as math.maxinteger would wrap.
    const Case cases[] = {
        {"sov.bytes('12345678'):u32(5)", "offset 5 is outside the 8 bytes (offsets start at 0)"},
        {"sov.bytes('12345678'):u8(-1)", "offset -1 is outside the 8 bytes"},
        {"sov.bytes('12345678'):u16(math.maxinteger)", "offset 9223372036854775807 is outside the 8 bytes"},
        {"sov.bytes('12345678'):u32(math.mininteger)", "offset -9223372036854775808 is outside the 8 bytes"},
        {"sov.bytes(''):u8(0)", "offset 0 is outside the 0 bytes"},
        {"sov.bytes('1'):u8(0, 256)", "256 doesn't fit in 1 byte"},
        {"sov.bytes('1'):s8(0, -129)", "-129 doesn't fit in 1 byte"},
        {"sov.bytes('12'):u16(0, math.maxinteger)", "9223372036854775807 doesn't fit in 2 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        expect_error(c.script, c.text);
    }
}

TEST_F(ScriptApiTest, GameStateWorksOnlyInsideHooks) {
    // Code at the top level of a script runs at start-up, outside any hook.
    expect_error("sov.money()", "sov.money only works inside a hook, while FIELD is running");
    expect_error("sov.party()", "sov.party only works inside a hook, while FIELD is running");

    auto scripts = started("");
    // The hook leaves its results in globals for the checks below. The or chain moves on to the
    // next call as long as the one before gave false or nil, so all four bad requests are tried:
    // zero, one past the 32-bit maximum, a negative amount and slot 3.
    add_hook(*scripts, SOV_MOD_HOOK_FRAME, R"(return function()
        local before = sov.money()
        added = sov.add_money(25)
        refused = sov.add_money(0) or sov.add_money(2147483648) or sov.spend_money(-1) or sov.heal(3, 5)
        spent = sov.spend_money(10000)
        local party = sov.party()
        members = #party .. ":" .. party[1].slot .. "/" .. party[1].hp .. "/" .. party[1].max_hp ..
                  "," .. party[2].slot
        healed = sov.heal(2, 5)
        money = tostring(before) .. "->" .. tostring(sov.money())
    end)");
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    // An error inside the hook stops the scripts and would leave the globals unset, so the later
    // checks would mean nothing.
    ASSERT_FALSE(scripts->stopped());
    EXPECT_EQ(global_text(*scripts, "members"), "2:0/40/50,2");
    EXPECT_EQ(global_text(*scripts, "money"), "500->525");
    // Out-of-range amounts never reach the field.
    EXPECT_EQ(g_field.calls, (std::vector<std::string>{"money", "add 25", "spend 10000", "heal 2 5", "money"}));
}

TEST_F(ScriptApiTest, EditsArePlannedOnlyAtGameStart) {
    auto scripts = started("");
    // The same sov.edit call that is fine at game start raises an error in a frame hook, and that
    // stops the scripts.
    add_hook(*scripts, SOV_MOD_HOOK_FRAME, "return function() sov.edit('A/B.BIN', 0, 'x') end");
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    EXPECT_TRUE(scripts->stopped());

    struct Case {
        const char* call;
        const char* text;  // "" when it is planned
    };
    // One byte at 2147483647 would end at 2^31, past the signed 32-bit range, so it is refused
    // just like a negative offset.
    const Case cases[] = {
        {"sov.edit('A/B.BIN', 4, 2, 0x1234)", ""},
        {"sov.edit('A/B.BIN', 0, 3, 1)", "sov.edit changes 1, 2 or 4 bytes for a number, not 3"},
        {"sov.edit('A/B.BIN', 0, 1, 256)", "256 doesn't fit in 1 byte"},
        {"sov.edit('A/B.BIN', 0, '')", "sov.edit needs an offset from 0 and something to put there"},
        {"sov.edit('A/B.BIN', -1, 'x')", "sov.edit needs an offset from 0"},
        {"sov.edit('A/B.BIN', 2147483647, 'x')", "sov.edit needs an offset from 0"},
        {"sov.edit('A/B.BIN', math.maxinteger, 'x')", "sov.edit needs an offset from 0"},
        {"sov.edit('../B.BIN', 0, 'x')", "sov.edit needs a path on the disc like"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // Drops the edit planned by an earlier case; otherwise count would include it.
        sov::mods::mod_edits().clear_all();
        // Each case needs its own scripts, because a refused edit stops the ones that asked for
        // it.
        auto planner = started("");
        add_hook(*planner, SOV_MOD_HOOK_GAME_START, std::string("return function() ") + c.call + " end");
        planner->game_start(std::nullopt);
        EXPECT_EQ(planner->stopped(), *c.text != '\0');
        EXPECT_EQ(sov::mods::mod_edits().count("tester"), *c.text ? 0u : 1u);
    }
}

TEST_F(ScriptApiTest, RefusedEditsKeepNothing) {
    // An edit refused for its offset, or because it overlaps another mod's, holds nothing of its
    // bytes or of the refusal's text once the error is raised.
    const std::string script = "sov.on('game_start', function()\n"
                               "  local big = ('x'):rep(65536)\n"
                               "  for i = 1, 100 do assert(not pcall(sov.edit, 'A/B.BIN', -1, big)) end\n"
                               "  for i = 1, 100 do assert(not pcall(sov.edit, 'A/B.BIN', 2, big)) end\n"
                               "end)";
    // The other mod holds bytes 0 to 3, so the script's edits at offset 2 collide at bytes 2 and
    // 3, while those at -1 fail on the offset. The pcall around each keeps the hook running, so
    // one game_start goes through all 200 refusals.
    const auto plan = [&] {
        sov::mods::mod_edits().clear_all();
        std::string error;
        ASSERT_TRUE(sov::mods::mod_edits().add("other", "A/B.BIN", 0, "abcd", error));
        auto scripts = started(script);
        scripts->game_start(std::nullopt);
        EXPECT_FALSE(scripts->stopped());
        EXPECT_EQ(sov::mods::mod_edits().count("tester"), 0u);
    };
    plan();  // the first run's one-off allocations are not counted
    // The scripts were local to plan and are gone by now, and the one edit left is the other
    // mod's, as it will be after the second run.
    const std::size_t before = mod_scripts_test::heap_in_use();
    plan();
    // A kept copy is 64 KiB an edit, a kept refusal some 100 bytes.
    EXPECT_LT(mod_scripts_test::heap_in_use(), before + 8 * 1024) << "bytes still in use after 200 refusals";
}

TEST_F(ScriptApiTest, DiscFilesFollowThePathRule) {
    const auto disc = fresh_test_folder("script-api-disc");
    std::filesystem::create_directories(disc / "ANA" / "MAPINFO");
    std::ofstream(disc / "ANA" / "MAPINFO" / "B.IMG", std::ios::binary) << "abc";
    std::ofstream(disc / "ANA" / "A.BIN", std::ios::binary) << "z";
    std::ofstream(disc / "BIG.BIN", std::ios::binary).close();
    // One byte over the limit, so the file can't fit however little else the script uses.
    std::filesystem::resize_file(disc / "BIG.BIN", ModScripts::k_memory_limit + 1);  // sparse
    ASSERT_EQ(sov_native_cd_set_disc_root(disc.c_str()), 0);

    // A folder is listed with everything below it, in sorted order and with paths from the disc's
    // root. A well-formed path that isn't there gives nil, as does asking for the files of
    // something that is a file.
    auto scripts = started(R"(
        assert(sov.disc_file("ANA/MAPINFO/B.IMG") == "abc")
        assert(sov.disc_file("ANA/MISSING.IMG") == nil)
        assert(table.concat(sov.disc_files("ANA"), ",") == "ANA/A.BIN,ANA/MAPINFO/B.IMG")
        assert(#sov.disc_files() == 3)
        assert(sov.disc_files("ANA/A.BIN") == nil)
        assert(sov.disc_files("NONE") == nil)
    )");
    // Malformed paths raise an error instead of giving nil: a slash at either end, a step up, a
    // space, 256 characters, and nothing at all.
    for (const std::string& bad : std::vector<std::string>{"/ANA/A.BIN", "ANA/", "ANA/../A.BIN", "ANA/A .BIN",
                                                           std::string(256, 'A'), ""}) {
        SCOPED_TRACE(bad);
        expect_error("sov.disc_file('" + bad + "')",
                     "sov.disc_file needs a path on the disc like \"ANA/MAPINFO/BON_1F00.IMG\", not " + bad);
    }
    expect_error("sov.disc_files('ANA//X')", "sov.disc_files needs a folder on the disc like \"ANA/MAPINFO\"");
    // A file past the memory cap is refused as a memory error before anything is read.
    expect_error("sov.disc_file('BIG.BIN')", "it used more than its 32 MB of memory");
    expect_error("sov.unpack('not packed')", "sov.unpack got bytes that aren't a compressed file from the disc");
}

TEST_F(ScriptApiTest, RequireLoadsTheModsOwnModulesOnce) {
    std::filesystem::create_directories(folder_ / "scripts" / "ui");
    std::ofstream(folder_ / "scripts" / "ui" / "panel.lua", std::ios::binary)
        << "loads = (loads or 0) + 1; return {name = 'panel'}";
    std::ofstream(folder_ / "scripts" / "plain.lua", std::ios::binary) << "x = 1";
    // The dot in "ui.panel" stands for a folder, giving scripts/ui/panel.lua. That module adds 1
    // to loads each time it runs, so "1" shows that the second require gave back the first table.
    // plain.lua returns nothing, and require then gives true, as in standard Lua.
    auto scripts = started(R"(
        local a = require("ui.panel")
        local b = require("ui.panel")
        assert(a == b and a.name == "panel")
        assert(require("plain") == true)
        out = tostring(loads)
    )");
    EXPECT_EQ(global_text(*scripts, "out"), "1");

    for (const char* bad : {".panel", "panel.", "ui..panel", "ui/panel", "ui-panel", ""}) {
        SCOPED_TRACE(bad);
        expect_error(std::string("require('") + bad + "')",
                     "require can only load the mod's own scripts, by names like \"helpers\" or \"ui.panel\"");
    }
    expect_error("require('absent')", "the mod has no scripts/absent.lua for require \"absent\"");
    // A link that leads out of the mod loads nothing.
    const auto outside = fresh_test_folder("script-api-outside");
    std::ofstream(outside / "evil.lua", std::ios::binary) << "return 1";
    // The name is well formed and the link's target exists, so it is where the link leads that
    // must make this fail, with the same message as an absent script.
    std::filesystem::create_symlink(outside / "evil.lua", folder_ / "scripts" / "evil.lua");
    expect_error("require('evil')", "the mod has no scripts/evil.lua for require \"evil\"");
}

TEST_F(ScriptApiTest, InterfaceSurface) {
    const auto surface = ModScripts::api_surface();
    // Stops the test before the fixed positions 1 and 18 are read from a list that is too short.
    ASSERT_GE(surface.size(), 27u);
    EXPECT_EQ(surface.front(), "sov.api");
    EXPECT_EQ(surface[1], "sov.on");
    EXPECT_EQ(surface[18], "sov.edit");
    EXPECT_EQ(surface.back(), "hook artifact_award");
    // The names follow the order of the surface list: "on" is first here and at index 1 there, and
    // "edit" is eighteenth here and at index 18 there.
    auto scripts = started(R"(
        local names = {"on", "log", "switch", "money", "add_money", "spend_money", "party", "heal", "scene", "game",
                       "seed", "option", "disc_file", "disc_files", "unpack", "bytes", "random", "edit"}
        for _, name in ipairs(names) do assert(type(sov[name]) == "function", name) end
        assert(sov.log == print and sov.game() == "SLUS-04729" and sov.scene() == nil)
        assert(sov.switch("always_run") == false)
        sov.on("frame", function() end)
    )");
    expect_error("sov.switch('flying')", "there's no switch called flying");
    expect_error("sov.on('tick', print)", "there's no hook called tick");
    expect_error("sov.option('speed')", "sov.option: there's no option speed in this mod's mod.json");
}
