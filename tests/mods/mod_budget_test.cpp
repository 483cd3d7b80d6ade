// What one run of a mod's scripts may spend: every function the mod registered for a hook shares
// the one budget of that hook's occurrence, however many there are and however short each is; the
// budget error names the line that was running; and an interface function whose call runs out of
// budget frees what it holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "cd/cd_disc_root.h"
#include "mods/mod_scripts.h"
#include "mods/mod_scripts_support.h"
#include "mods/mods_host.h"
#include "ui/notices.h"

using mod_scripts_test::k_budget_text;
using sov::mods::ModScripts;

namespace {


class ModBudgetTest : public ::testing::Test {
protected:
    std::filesystem::path folder_ = fresh_test_folder("mod-budget");

    std::unique_ptr<ModScripts> started(const std::string& script) { return mod_scripts_test::started(folder_, script); }
    std::string start_error(const std::string& script) {
        std::string error;
        EXPECT_EQ(mod_scripts_test::start(folder_, script, error), nullptr) << script;
        return error;
    }
};

std::string last_notice() { return sov_native_notice_detail(sov_native_notice_count() - 1); }

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// One occurrence of `hook`, run the way the game runs it.
void run_hook(ModScripts& scripts, int hook) {
    std::uint8_t data[4] = {1, 2, 3, 4};
    if (hook == SOV_MOD_HOOK_FILE_LOAD) {
        scripts.file_load("BIN/FIELD.BIN", data, sizeof data);
    } else if (hook == SOV_MOD_HOOK_ARTIFACT_AWARD) {
        scripts.value(hook, 3, 0, 9);
    } else {
        scripts.hook(hook, 7);
    }
}

}  // namespace

TEST_F(ModBudgetTest, AllFunctionsOfOneHookShareTheBudgetOfItsOccurrence) {
    // Six million instructions fit the ten million of one occurrence; twice that does not, whether
    // it comes from one function or from two registered for the same hook.
    for (const int hook : {SOV_MOD_HOOK_SCENE_ENTER, SOV_MOD_HOOK_BATTLE_START, SOV_MOD_HOOK_BATTLE_END,
                           SOV_MOD_HOOK_FRAME, SOV_MOD_HOOK_FILE_LOAD, SOV_MOD_HOOK_ARTIFACT_AWARD}) {
        const std::string name = ModScripts::k_hook_names[hook];
        SCOPED_TRACE(name);
        const std::string spin = "local function spin() for i = 1, 6e6 do end end\n";
        auto once = started(spin + "sov.on('" + name + "', spin)");
        for (int occurrence = 0; occurrence < 3; ++occurrence) run_hook(*once, hook);
        EXPECT_FALSE(once->stopped()) << "each occurrence has a budget of its own";

        auto twice = started(spin + "sov.on('" + name + "', spin)\nsov.on('" + name + "', spin)");
        run_hook(*twice, hook);
        ASSERT_TRUE(twice->stopped());
        EXPECT_TRUE(starts_with(last_notice(), name + ": main.lua:1: " + k_budget_text)) << last_notice();
    }
}

TEST_F(ModBudgetTest, ManyShortFunctionsAddUpToTheBudget) {
    // Three hundred thousand registrations of a function of about forty-five instructions: none
    // of them alone reaches a tick of the count, all of them together are past the budget.
    auto scripts = started("local function short() local s = 0 for i = 1, 20 do s = s + i end end\n"
                           "for i = 1, 300000 do sov.on('frame', short) end");
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    ASSERT_TRUE(scripts->stopped());
    EXPECT_TRUE(starts_with(last_notice(), std::string("frame: main.lua:1: ") + k_budget_text)) << last_notice();
}

TEST_F(ModBudgetTest, TheBudgetErrorNamesTheLineThatWasRunning) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        // A loop in the main chunk, and one in a function it calls: the loop's own line.
        {"local x = 1\n\nwhile true do end", "main.lua:3: "},
        {"local function spin()\n  while true do end\nend\nspin()", "main.lua:2: "},
        // Work charged by a library function: the line that called it.
        {"local x = 1\nstring.rep('', 1 << 40)", "main.lua:2: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string error = start_error(c.script);
        EXPECT_TRUE(starts_with(error, std::string(c.error) + k_budget_text)) << error;
        EXPECT_NE(error.find("\nstack traceback:"), std::string::npos) << error;
    }
    auto scripts = started("sov.on('frame', function()\n  while true do end\nend)");
    scripts->hook(SOV_MOD_HOOK_FRAME, 0);
    ASSERT_TRUE(scripts->stopped());
    EXPECT_TRUE(starts_with(last_notice(), std::string("frame: main.lua:2: ") + k_budget_text)) << last_notice();
}

TEST_F(ModBudgetTest, DiscFilesFreesItsListWhenTheBudgetRunsOutInIt) {
    // Three hundred files take about a millisecond to list: after most of the budget is spent on
    // an empty loop, the listing is where it runs out.
    const auto disc = fresh_test_folder("mod-budget-disc");
    std::filesystem::create_directories(disc / "F");
    for (int i = 0; i < 300; ++i) std::ofstream(disc / "F" / ("FILE" + std::to_string(1000 + i) + ".BIN")) << "x";
    ASSERT_EQ(sov_native_cd_set_disc_root(disc.c_str()), 0);
    const std::string script = "sov.on('frame', function()\n"
                               "  for i = 1, 9900000 do end\n"
                               "  while true do sov.disc_files('F') end\n"
                               "end)";
    const auto run = [&] {
        auto scripts = started(script);
        scripts->hook(SOV_MOD_HOOK_FRAME, 0);
        EXPECT_TRUE(starts_with(last_notice(), std::string("frame: main.lua:3: ") + k_budget_text)) << last_notice();
    };
    run();  // the first run's one-off allocations are not counted
    const std::size_t before = mod_scripts_test::heap_in_use();
    for (int i = 0; i < 20; ++i) run();
    // A kept list is 300 strings and their array, some 10 KB a run.
    EXPECT_LT(mod_scripts_test::heap_in_use(), before + 20 * 1024) << "bytes still in use after 20 runs";
    std::filesystem::remove_all(disc);
}
