// The gameplay switch store: settings, mod values, holds.
#include <gtest/gtest.h>

#include "mods/switches.h"

namespace {

class SwitchStoreTest : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }
    // The store is process-wide, so holds, mod values and settings all have to go, both before and
    // after a test.
    static void clean() {
        sov_native_switch_release();
        sov_native_switch_clear_mods();
        for (int id = 0; id < SOV_SWITCH_COUNT; ++id) sov_native_switch_set_setting(id, 0);
    }
};

TEST_F(SwitchStoreTest, BadIdsReadOffAndChangeNothing) {
    // 15 is the first id past the last switch.
    for (int bad : {-1, 15, 1 << 20}) {
        sov_native_switch_set_setting(bad, 1);
        sov_native_switch_set_by_mod(bad, 1, "m");
        sov_native_switch_hold(bad, 1);
        EXPECT_EQ(sov_native_switch(bad), 0);
        EXPECT_EQ(sov_native_switch_wanted(bad), 0);
        EXPECT_EQ(sov_native_switch_setting(bad), 0);
        EXPECT_EQ(sov_native_switch_mod(bad), nullptr);
    }
    // The bad holds did not start pinning.
    sov_native_switch_set_by_mod(SOV_SWITCH_SKIP_MOVIES, 1, "m");
    // While switches are pinned, a mod's change doesn't show, so reading 1 here proves that
    // nothing is held.
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_SKIP_MOVIES), 1);
}

TEST_F(SwitchStoreTest, ModValueOverridesTheSettingAndTheLastModWins) {
    // The check on b below compares pointers, not text: the store hands back the pointer it was
    // given, so a mod's name has to live as long as its switch value.
    static const char a[] = "a.mod";
    static const char b[] = "b.mod";
    sov_native_switch_set_setting(SOV_SWITCH_SKIP_MOVIES, 1);
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_SKIP_MOVIES), 1);
    EXPECT_EQ(sov_native_switch_setting(SOV_SWITCH_SKIP_MOVIES), 1);
    sov_native_switch_set_by_mod(SOV_SWITCH_SKIP_MOVIES, 1, a);
    sov_native_switch_set_by_mod(SOV_SWITCH_SKIP_MOVIES, 0, b);
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_SKIP_MOVIES), 0);
    EXPECT_EQ(sov_native_switch_mod(SOV_SWITCH_SKIP_MOVIES), b);
    // A value without a mod name is ignored, so b's 0 still stands.
    sov_native_switch_set_by_mod(SOV_SWITCH_SKIP_MOVIES, 1, nullptr);
    EXPECT_EQ(sov_native_switch_wanted(SOV_SWITCH_SKIP_MOVIES), 0);
    sov_native_switch_clear_mods();
    EXPECT_EQ(sov_native_switch_mod(SOV_SWITCH_SKIP_MOVIES), nullptr);
    // The mods' values covered the setting without changing it, so its 1 shows again.
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_SKIP_MOVIES), 1);
}

TEST_F(SwitchStoreTest, HeldSwitchSurvivesClearingTheModsUntilRelease) {
    sov_native_switch_set_by_mod(SOV_SWITCH_ALWAYS_RUN, 1, "m");
    // The first hold pins every switch at its wanted value.
    sov_native_switch_hold(SOV_SWITCH_NO_CONTINUE, 1);
    sov_native_switch_clear_mods();
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 1);
    // Wanted is what the switch would be without the hold: no mod and no setting, so 0.
    EXPECT_EQ(sov_native_switch_wanted(SOV_SWITCH_ALWAYS_RUN), 0);
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_NO_CONTINUE), 1);
    // Later holds change one switch only.
    sov_native_switch_set_by_mod(SOV_SWITCH_SKIP_BATTLES, 1, "m");
    // The mod turned SKIP_BATTLES on after the first hold had pinned it at 0, and this second hold
    // must not pick up the new value.
    sov_native_switch_hold(SOV_SWITCH_NO_CONTINUE, 0);
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_NO_CONTINUE), 0);
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_SKIP_BATTLES), 0);
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 1);
    sov_native_switch_release();
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_ALWAYS_RUN), 0);
    // With the pins gone, the change made during the hold finally shows.
    EXPECT_EQ(sov_native_switch(SOV_SWITCH_SKIP_BATTLES), 1);
}

}  // namespace
