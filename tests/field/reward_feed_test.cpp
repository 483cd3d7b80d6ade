/*
 * Checks how the reward feed merges, caps, ages and drops its rows. A test adds rewards, moves
 * time on one frame per sov_reward_feed_advance call, and reads the visible rows by position,
 * oldest first. The feed is shared by the whole process, so the fixture clears it before and after
 * each test.
 */
#include <gtest/gtest.h>

#include "field/reward_feed.h"

namespace {

class RewardFeed : public ::testing::Test {
protected:
    void SetUp() override { sov_reward_feed_clear(); }
    void TearDown() override { sov_reward_feed_clear(); }

    // A missing row fails the test and names its index, but a zeroed row is still returned, so
    // later checks work on defined values.
    static SovRewardFeedRow row(int index) {
        SovRewardFeedRow r{};
        EXPECT_EQ(sov_reward_feed_row(index, &r), 1) << index;
        return r;
    }
    static void advance(int frames) {
        for (int i = 0; i < frames; ++i) sov_reward_feed_advance();
    }
};

const char k_item_a[] = "a";
const char k_item_b[] = "b";

TEST_F(RewardFeed, MergesSameKindAndIdentityAndCapsTheTotal) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 5);
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, k_item_a, 5);  // the text is kept for items only
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, k_item_a, 1);
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, k_item_b, 1);
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, k_item_a, 2);
    sov_reward_feed_add(SOV_REWARD_FEED_ITEM, nullptr, 7);  // an item without identity is ignored
    ASSERT_EQ(sov_reward_feed_visible(), 3);
    EXPECT_EQ(row(0).amount, 10);
    EXPECT_EQ(row(0).text, nullptr);
    EXPECT_EQ(row(1).amount, 3);
    EXPECT_EQ(row(1).text, k_item_a);
    EXPECT_EQ(row(2).text, k_item_b);

    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 99999990);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 20);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 2147483647);
    sov_reward_feed_clear();
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 99999990);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 20);
    // 99999990 + 20 would be 100000010, so the total stops at 99999999. Adding the largest int
    // next must stop there too instead of overflowing.
    EXPECT_EQ(row(0).amount, 99999999);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 2147483647);
    EXPECT_EQ(row(0).amount, 99999999);
}

TEST_F(RewardFeed, MergingIntoAVisibleRowRestartsItsTimeWithoutSlidingAgain) {
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 1);
    sov_reward_feed_add(SOV_REWARD_FEED_LUCRE, nullptr, 1);
    advance(50);
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 1);
    // Row 0 is back at frame 6: full brightness, no slide, and 110 more frames to live.
    EXPECT_EQ(row(0).brightness, 128);
    EXPECT_EQ(row(0).slide, 0);
    advance(66);  // lucre reaches 116 and goes; experience is at 72
    ASSERT_EQ(sov_reward_feed_visible(), 1);
    EXPECT_EQ(row(0).kind, SOV_REWARD_FEED_EXPERIENCE);
    // 72 + 43 = 115 is the last visible age; one more frame reaches 116 and removes the row.
    advance(43);
    EXPECT_EQ(sov_reward_feed_visible(), 1);
    advance(1);
    EXPECT_EQ(sov_reward_feed_visible(), 0);

    // A row shown for 3 frames keeps counting.
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 1);
    // Merging at age 3 leaves the age alone, so the slide stays at 24 and doesn't jump to 0.
    advance(3);
    sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 1);
    EXPECT_EQ(row(0).slide, (6 - 3) * 48 / 6);
}

TEST_F(RewardFeed, SeventeenthRewardDropsTheOldestAndHiddenRowsWaitTheirTurn) {
    // The items are all empty strings, so only their addresses tell them apart; compared by text,
    // they would merge into one row.
    static char items[17];
    for (int i = 0; i < 17; ++i) sov_reward_feed_add(SOV_REWARD_FEED_ITEM, &items[i], i);
    EXPECT_EQ(sov_reward_feed_visible(), 4);
    EXPECT_EQ(row(0).text, &items[1]);
    EXPECT_EQ(sov_reward_feed_row(4, nullptr), 0);
    SovRewardFeedRow r{};
    EXPECT_EQ(sov_reward_feed_row(4, &r), 0);
    EXPECT_EQ(sov_reward_feed_row(-1, &r), 0);

    sov_reward_feed_clear();
    for (int i = 0; i < 5; ++i) sov_reward_feed_add(SOV_REWARD_FEED_ITEM, &items[i], 1);
    EXPECT_EQ(sov_reward_feed_advance(), 4);
    // 1 + 114 puts the first four at age 115, so the fifth is still hidden and not ageing.
    advance(114);
    EXPECT_EQ(row(3).text, &items[3]);
    // The first four reach 116 together; the fifth moves up and ages from the next frame.
    EXPECT_EQ(sov_reward_feed_advance(), 1);
    EXPECT_EQ(row(0).text, &items[4]);
    EXPECT_EQ(row(0).slide, 48);
    sov_reward_feed_advance();
    EXPECT_EQ(row(0).slide, 40);
}

TEST_F(RewardFeed, SlideAndBrightnessFollowTheRowsAge) {
    struct Case {
        int frames, slide, brightness;
    };
    // The slide is (6 - age) * 48 / 6 until it reaches 0. The brightness values fit (age + 1) *
    // 128 / 7 rounded down at the start, giving 18, 109 and 128 at ages 0, 5 and 6, and (116 -
    // age) * 128 / 20 at the end, giving 128 at 96 and 6 at 115.
    const Case cases[] = {{0, 48, 18}, {5, 8, 109}, {6, 0, 128}, {95, 0, 128}, {96, 0, 128}, {115, 0, 6}};
    for (const Case& c : cases) {
        sov_reward_feed_clear();
        sov_reward_feed_add(SOV_REWARD_FEED_EXPERIENCE, nullptr, 1);
        advance(c.frames);
        const SovRewardFeedRow r = row(0);
        EXPECT_EQ(r.slide, c.slide) << c.frames;
        EXPECT_EQ(r.brightness, c.brightness) << c.frames;
    }
}

}  // namespace
