#pragma once
// The battle rewards feed: reward rows that slide in at the side of the field screen after a fight,
// merge repeated rewards and fade out. The field's text engine draws the rows.
#include <cstdint>

enum SovRewardFeedKind : std::int32_t {
    SOV_REWARD_FEED_EXPERIENCE = 0,
    SOV_REWARD_FEED_LUCRE = 1,
    SOV_REWARD_FEED_ITEM = 2,
};
static_assert(sizeof(SovRewardFeedKind) == 4);

/// One visible row as the drawer sees it.
struct SovRewardFeedRow {
    SovRewardFeedKind kind;
    const void* text;        ///< items: the item's identity, whose name the drawer looks up; else none
    std::int32_t amount;
    std::int32_t brightness; ///< 0 to 128
    std::int32_t slide;      ///< horizontal offset in pixels
};

/// Adds a reward (items need `text`); merges it into a row of the same kind and identity.
void sov_reward_feed_add(SovRewardFeedKind kind, const void* text, std::int32_t amount);
/// Ages the visible rows by one frame; the number of visible rows.
int sov_reward_feed_advance(void);
/// The number of visible rows, at most 4.
int sov_reward_feed_visible(void);
/// Fills `row` for a visible index: 1, else 0.
int sov_reward_feed_row(int index, SovRewardFeedRow* row);
/// Empties the feed.
void sov_reward_feed_clear(void);
