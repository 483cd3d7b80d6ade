// The mod option table with its preferred choices, and the seed store.
#include <gtest/gtest.h>

#include <string>

#include "mods/mod_options.h"
#include "mods/mod_seed.h"

namespace {

// The listener is a plain function without arguments, so it can only count through a global.
int g_calls = 0;
void count_call() { ++g_calls; }

// The option table is shared by the whole program, so it is emptied before and after each test and
// indices start at 0 again. The preferred choices aren't part of that reset, so tests use option
// names of their own where it matters.
class ModOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_native_mod_options_reset();
        g_calls = 0;
    }
    void TearDown() override { sov_native_mod_options_reset(); }
    // An option of mod "m" with choices a, b, c.
    static int abc(const char* option, int default_choice = 0) {
        // The default is given before any choice exists, so it can't be checked at this point and
        // may turn out to be past the end.
        const int o = sov_native_mod_options_add("m", "Mod", option, "Option", "", default_choice);
        for (const char* c : {"a", "b", "c"}) sov_native_mod_options_add_choice(o, c, c, "");
        return o;
    }
};

// The table takes 64 options, and an option takes 16 choices. All 64 share one mod and option id,
// so adding doesn't look for duplicates.
TEST_F(ModOptionsTest, SixtyFourOptionsOfSixteenChoices) {
    for (int i = 0; i < 64; ++i) ASSERT_EQ(sov_native_mod_options_add("m", "", "o", "", "", 0), i);
    EXPECT_EQ(sov_native_mod_options_add("m", "", "o", "", "", 0), -1);
    EXPECT_EQ(sov_native_mod_options_count(), 64);
    // The 17 ids run from "0" to "16", and the last is dropped without an error. Each id is a
    // temporary string, so the table has to keep its own copy of the text.
    for (int c = 0; c < 17; ++c) sov_native_mod_options_add_choice(0, std::to_string(c).c_str(), "", "");
    EXPECT_EQ(sov_native_mod_options_choice_count(0), 16);
    EXPECT_STREQ(sov_native_mod_options_choice_id(0, 15), "15");
    EXPECT_EQ(sov_native_mod_options_choice_id(0, 16), nullptr);
}

TEST_F(ModOptionsTest, TextsAndBadIndices) {
    // That makes 128 bytes, of which 126 are kept: a cut at 127 would leave half of the two-byte
    // character, so all of it goes. The description is plain ASCII and is cut at exactly 511.
    const std::string mod_name = std::string(126, 'n') + "\xC3\xA9";  // the last character would be cut in two
    const std::string description(600, 'd');
    const int o = sov_native_mod_options_add("m", mod_name.c_str(), "speed", nullptr, description.c_str(), 0);
    sov_native_mod_options_add_choice(o, "fast", "Fast", nullptr);
    EXPECT_EQ(sov_native_mod_options_mod_name(o), mod_name.substr(0, 126));
    EXPECT_EQ(sov_native_mod_options_description(o), description.substr(0, 511));
    EXPECT_STREQ(sov_native_mod_options_name(o), "");
    EXPECT_STREQ(sov_native_mod_options_choice_name(o, 0), "Fast");
    EXPECT_STREQ(sov_native_mod_options_choice_description(o, 0), "");
    // The table has one option with one choice, so -1 and 1 are the nearest bad indices on each
    // side. Text getters answer null, choice getters -1, and the count and the flag 0.
    for (int bad : {-1, 1}) {
        EXPECT_EQ(sov_native_mod_options_mod(bad), nullptr);
        EXPECT_EQ(sov_native_mod_options_id(bad), nullptr);
        EXPECT_EQ(sov_native_mod_options_choice_count(bad), 0);
        EXPECT_EQ(sov_native_mod_options_chosen(bad), -1);
        EXPECT_EQ(sov_native_mod_options_in_effect(bad), -1);
        EXPECT_EQ(sov_native_mod_options_game_choice(bad), -1);
        EXPECT_EQ(sov_native_mod_options_per_game(bad), 0);
        EXPECT_EQ(sov_native_mod_options_choice_id(o, bad), nullptr);
    }
    EXPECT_EQ(sov_native_mod_options_find("m", "speed"), o);
    EXPECT_EQ(sov_native_mod_options_find("m", "other"), -1);
    EXPECT_EQ(sov_native_mod_options_find(nullptr, "speed"), -1);
}

TEST_F(ModOptionsTest, ChosenFallsBackToTheFirstChoice) {
    // Default 5 is past the three choices, so the first one counts instead.
    const int o = abc("x", 5);
    EXPECT_EQ(sov_native_mod_options_chosen(o), 0);
    EXPECT_EQ(sov_native_mod_options_in_effect(o), 0);
    sov_native_mod_options_set_listener(count_call);
    // The valid indices are 0 to 2, so 3 is ignored and the listener isn't called.
    sov_native_mod_options_choose(o, 3);
    EXPECT_EQ(g_calls, 0);
    sov_native_mod_options_choose(o, 2);
    // Choosing the same choice again still calls the listener, hence two calls.
    sov_native_mod_options_choose(o, 2);
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(sov_native_mod_options_chosen(o), 2);
}

// A preference can arrive before its option, and is then applied as the choices are added, or
// after it, and then changes the option at once and calls the listener.
TEST_F(ModOptionsTest, PreferredChoiceBeforeAndAfterTheOptionExists) {
    sov_native_mod_options_prefer("m", "early", "c");
    sov_native_mod_options_prefer("m", "early", "b");  // replaces
    sov_native_mod_options_set_listener(count_call);
    const int early = abc("early");
    EXPECT_EQ(sov_native_mod_options_chosen(early), 1);
    EXPECT_EQ(g_calls, 0);  // adding choices never calls the listener

    const int late = abc("late");
    // No choice has this id, so the option stays on its default.
    sov_native_mod_options_prefer("m", "late", "zzz");  // remembered, changes nothing
    EXPECT_EQ(sov_native_mod_options_chosen(late), 0);
    EXPECT_EQ(g_calls, 0);
    sov_native_mod_options_prefer("m", "late", "c");
    EXPECT_EQ(sov_native_mod_options_chosen(late), 2);
    EXPECT_EQ(g_calls, 1);
    sov_native_mod_options_prefer(nullptr, "late", "a");
    EXPECT_EQ(sov_native_mod_options_chosen(late), 2);

    // The preferences outlive a reset of the table.
    sov_native_mod_options_reset();
    // The option is added again with default 0, yet gets index 2 from the remembered "c". The call
    // with a null mod left that entry alone.
    EXPECT_EQ(sov_native_mod_options_chosen(abc("late")), 2);
}

// Asks for 300 preferences where at most 256 fit, then adds each option to see which were
// remembered. The list stays full afterwards, so a test that needs a new preference kept has to
// run before this one.
TEST_F(ModOptionsTest, FullPreferredListTakesNoNewOptions) {
    // The list lives for the whole run, so other tests of this program may have filled a few places.
    for (int i = 0; i < 300; ++i) sov_native_mod_options_prefer("full", std::to_string(i).c_str(), "b");
    sov_native_mod_options_prefer("full", "0", "c");  // an existing entry still changes
    int kept = 0;
    for (int i = 0; i < 300; ++i) {
        // The table holds only 64 options, so it is emptied for each of the 300.
        sov_native_mod_options_reset();
        const int o = sov_native_mod_options_add("full", "", std::to_string(i).c_str(), "", "", 0);
        for (const char* c : {"a", "b", "c"}) sov_native_mod_options_add_choice(o, c, c, "");
        const int chosen = sov_native_mod_options_chosen(o);
        if (i == 0) {
            EXPECT_EQ(chosen, 2);
        } else if (chosen == 1) {
            // If kept equals i, every option before this one was kept too, so there is no gap.
            EXPECT_EQ(kept, i) << "the kept options are the first ones";
        }
        // The default is choice 0 and the preferences are "b" or "c", so anything but 0 means it
        // was remembered.
        kept += chosen != 0;
    }
    EXPECT_LE(kept, 256);
    // Leaves room for up to six entries from other tests.
    EXPECT_GE(kept, 250);
}

// A game choice set too early is stored but hidden: it reads as -1 until the option is marked per
// game, and then the 2 shows up. While it is hidden or invalid, the ordinary choice, 1, is in
// effect.
TEST_F(ModOptionsTest, GameChoiceCountsOnlyForPerGameOptions) {
    const int o = abc("x", 1);
    sov_native_mod_options_set_game_choice(o, 2);
    EXPECT_EQ(sov_native_mod_options_game_choice(o), -1);
    EXPECT_EQ(sov_native_mod_options_in_effect(o), 1);
    sov_native_mod_options_set_per_game(o);
    EXPECT_EQ(sov_native_mod_options_per_game(o), 1);
    EXPECT_EQ(sov_native_mod_options_game_choice(o), 2);
    EXPECT_EQ(sov_native_mod_options_in_effect(o), 2);
    // An index past the end clears the game choice and doesn't keep the earlier 2.
    sov_native_mod_options_set_game_choice(o, 7);
    EXPECT_EQ(sov_native_mod_options_game_choice(o), -1);
    EXPECT_EQ(sov_native_mod_options_in_effect(o), 1);
}

TEST(ModSeed, CurrentSeedOnlyOnceSet) {
    sov_native_mod_seed_reset();
    std::uint32_t seed = 77;
    EXPECT_EQ(sov_native_mod_seed_current(&seed), 0);
    // Without a current seed the caller's variable is left untouched.
    EXPECT_EQ(seed, 77u);
    sov_native_mod_seed_set_wanted(9);
    // Any nonzero value reads back as 1.
    EXPECT_EQ(sov_native_mod_seed_wanted(), 1);
    sov_native_mod_seed_set_current(0xDEADBEEF);
    EXPECT_EQ(sov_native_mod_seed_current(&seed), 1);
    EXPECT_EQ(seed, 0xDEADBEEFu);
    sov_native_mod_seed_reset();
    // A new value, so a leftover seed from above would be noticed.
    seed = 5;
    EXPECT_EQ(sov_native_mod_seed_current(&seed), 0);
    EXPECT_EQ(seed, 5u);
    EXPECT_EQ(sov_native_mod_seed_wanted(), 0);
}

}  // namespace
