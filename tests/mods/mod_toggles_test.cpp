// The mod toggle table: capacity, texts, the listener and holds.
#include <gtest/gtest.h>

#include <string>

#include "mods/mod_toggles.h"

namespace {

// The listener is a plain function without a context argument, so its calls are counted in a
// global.
int g_calls = 0;
void count_call() { ++g_calls; }

// The table is shared by the whole process. It is reset before each test, so that row numbers
// start at 0, and again afterwards, so that no rows are left for other tests.
class ModTogglesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_native_mod_toggles_reset();
        g_calls = 0;
    }
    void TearDown() override { sov_native_mod_toggles_reset(); }
};

TEST_F(ModTogglesTest, SixtyFourRowsAtMost) {
    for (int i = 0; i < 64; ++i) ASSERT_EQ(sov_native_mod_toggles_add("m", "M", "d"), i);
    // A full table answers -1 and keeps its 64 rows.
    EXPECT_EQ(sov_native_mod_toggles_add("m", "M", "d"), -1);
    EXPECT_EQ(sov_native_mod_toggles_count(), 64);
    sov_native_mod_toggles_reset();
    EXPECT_EQ(sov_native_mod_toggles_count(), 0);
    EXPECT_EQ(sov_native_mod_toggles_add("m", "M", "d"), 0);
}

TEST_F(ModTogglesTest, TextsAreCutToTheirFields) {
    // The id is cut from 70 bytes to 64 and the name from 130 to 127. The description has 513
    // bytes and ends at 510, because its last character is dropped whole and not split.
    const std::string long_id(70, 'i');
    const std::string long_name(130, 'n');
    // 510 bytes and a three-byte character: the character does not fit whole.
    const std::string description = std::string(510, 'd') + "\xE2\x82\xAC";
    ASSERT_EQ(sov_native_mod_toggles_add(long_id.c_str(), long_name.c_str(), description.c_str()), 0);
    // Null texts are stored as empty ones, so a null from a getter below can only mean a bad row.
    ASSERT_EQ(sov_native_mod_toggles_add(nullptr, "", nullptr), 1);
    EXPECT_EQ(sov_native_mod_toggles_id(0), long_id.substr(0, 64));
    EXPECT_EQ(sov_native_mod_toggles_name(0), long_name.substr(0, 127));
    EXPECT_EQ(sov_native_mod_toggles_description(0), description.substr(0, 510));
    EXPECT_STREQ(sov_native_mod_toggles_id(1), "");
    EXPECT_STREQ(sov_native_mod_toggles_name(1), "");
    EXPECT_STREQ(sov_native_mod_toggles_description(1), "");
    // The nearest numbers outside the valid rows 0 and 1.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(sov_native_mod_toggles_id(bad), nullptr);
        EXPECT_EQ(sov_native_mod_toggles_name(bad), nullptr);
        EXPECT_EQ(sov_native_mod_toggles_description(bad), nullptr);
        EXPECT_EQ(sov_native_mod_toggles_wanted(bad), 0);
        EXPECT_EQ(sov_native_mod_toggles_on(bad), 0);
    }
}

TEST_F(ModTogglesTest, ListenerHearsEachChangeOnce) {
    ASSERT_EQ(sov_native_mod_toggles_add("m", "M", ""), 0);
    sov_native_mod_toggles_set_listener(count_call);
    EXPECT_EQ(sov_native_mod_toggles_wanted(0), 1);
    // A new row starts on, and 5 counts as on, so nothing changes.
    sov_native_mod_toggles_set(0, 5);  // already on
    EXPECT_EQ(g_calls, 0);
    sov_native_mod_toggles_set(0, 0);
    sov_native_mod_toggles_set(0, 0);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(sov_native_mod_toggles_on(0), 0);
    // Neither row exists: the calls are ignored and the listener stays quiet.
    sov_native_mod_toggles_set(1, 1);
    sov_native_mod_toggles_set(-1, 1);
    EXPECT_EQ(g_calls, 1);
    sov_native_mod_toggles_set_listener(nullptr);
    sov_native_mod_toggles_set(0, 1);
    EXPECT_EQ(g_calls, 1);
}

TEST_F(ModTogglesTest, HeldRowsIgnoreChangesUntilRelease) {
    ASSERT_EQ(sov_native_mod_toggles_add("a", "A", ""), 0);
    ASSERT_EQ(sov_native_mod_toggles_add("b", "B", ""), 1);
    sov_native_mod_toggles_set(0, 0);
    sov_native_mod_toggles_hold(0, 0);  // pins row 1 on as well
    sov_native_mod_toggles_set(0, 1);
    sov_native_mod_toggles_set(1, 0);
    // While held, set still records the wanted value, but what is on stays pinned.
    EXPECT_EQ(sov_native_mod_toggles_on(0), 0);
    EXPECT_EQ(sov_native_mod_toggles_wanted(0), 1);
    EXPECT_EQ(sov_native_mod_toggles_on(1), 1);
    // There is no row 5; this call must not disturb the release, after which each row takes its
    // wanted value: row 0 goes on and row 1 off.
    sov_native_mod_toggles_hold(5, 1);
    sov_native_mod_toggles_release();
    EXPECT_EQ(sov_native_mod_toggles_on(0), 1);
    EXPECT_EQ(sov_native_mod_toggles_on(1), 0);
}

}  // namespace
