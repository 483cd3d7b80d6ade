/*
 * Checks the switch table's lookups between ids, names and record numbers, both there and back,
 * and what they give for ids and names that don't exist.
 */
#include <gtest/gtest.h>

#include "mods/switches.h"

TEST(SwitchNames, NamesAndRecordNumbersFollowTheIds) {
    EXPECT_STREQ(sov_native_switch_name(SOV_SWITCH_ALWAYS_RUN), "always_run");
    EXPECT_STREQ(sov_native_switch_name(SOV_SWITCH_QUICK_ROOM_CHANGES), "quick_room_changes");
    EXPECT_STREQ(sov_native_switch_name(SOV_SWITCH_BATTLE_REWARDS_FEED), "battle_rewards_feed");
    for (int id = 0; id < SOV_SWITCH_COUNT; ++id) {
        EXPECT_EQ(sov_native_switch_find(sov_native_switch_name(id)), id);
        EXPECT_EQ(sov_native_switch_record_number(id), id);
    }
    // 15 is the first id past the last switch, 14, so adding a switch means changing this list.
    for (int bad : {-1, 15, 1000}) {
        EXPECT_EQ(sov_native_switch_name(bad), nullptr);
        EXPECT_EQ(sov_native_switch_record_number(bad), -1);
        EXPECT_EQ(sov_native_switch_from_record_number(bad), -1);
    }
    EXPECT_EQ(sov_native_switch_from_record_number(14), 14);
}

TEST(SwitchNames, FindIsExactAndCaseSensitive) {
    EXPECT_EQ(sov_native_switch_find("battle_rewards_feed"), 14);
    // Near misses: other case, a trailing space, a mere prefix and a different separator.
    for (const char* name : {"Always_run", "ALWAYS_RUN", "always_run ", "always", "", "always-run"})
        EXPECT_EQ(sov_native_switch_find(name), -1) << name;
    EXPECT_EQ(sov_native_switch_find(nullptr), -1);
}
