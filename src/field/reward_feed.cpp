#include "field/reward_feed.h"

#include <algorithm>

namespace {

constexpr int k_rows = 16;
constexpr int k_visible = 4;
constexpr std::int32_t k_amount_cap = 99999999;
// Rows slide in over frames 0 to 5, stay, and fade over frames 96 to 115.
constexpr std::int32_t k_slide_frames = 6;
constexpr std::int32_t k_fade_start = 96;
constexpr std::int32_t k_lifetime = 116;

struct FeedRow {
    SovRewardFeedKind kind;
    const void* text;
    std::int32_t amount;
    std::int32_t frames;
};

struct Feed {
    FeedRow rows[k_rows];
    int count;
};

Feed s_feed{};

void remove_row(int index) {
    std::copy(s_feed.rows + index + 1, s_feed.rows + s_feed.count, s_feed.rows + index);
    --s_feed.count;
}

}  // namespace

void sov_reward_feed_add(SovRewardFeedKind kind, const void* text, std::int32_t amount) {
    if (kind == SOV_REWARD_FEED_ITEM && !text) return;
    if (kind != SOV_REWARD_FEED_ITEM) text = nullptr;
    for (int i = 0; i < s_feed.count; ++i) {
        FeedRow& row = s_feed.rows[i];
        if (row.kind != kind || row.text != text) continue;
        const std::int64_t total = static_cast<std::int64_t>(row.amount) + amount;
        row.amount = static_cast<std::int32_t>(std::min<std::int64_t>(total, k_amount_cap));
        // A merged row stays lit and restarts its time without sliding in again.
        if (i < k_visible && row.frames >= k_slide_frames + 1) row.frames = k_slide_frames;
        return;
    }
    if (s_feed.count == k_rows) remove_row(0);
    s_feed.rows[s_feed.count++] = FeedRow{kind, text, std::min(amount, k_amount_cap), 0};
}

int sov_reward_feed_advance(void) {
    // Exactly the rows visible at the frame's start age; a row moving up into a removed row's
    // place is the next one to age.
    int aging = std::min(s_feed.count, k_visible);
    int i = 0;
    while (aging-- > 0) {
        if (++s_feed.rows[i].frames >= k_lifetime) remove_row(i);
        else ++i;
    }
    return sov_reward_feed_visible();
}

int sov_reward_feed_visible(void) { return std::min(s_feed.count, k_visible); }

int sov_reward_feed_row(int index, SovRewardFeedRow* row) {
    if (!row || index < 0 || index >= sov_reward_feed_visible()) return 0;
    const FeedRow& r = s_feed.rows[index];
    row->kind = r.kind;
    row->text = r.text;
    row->amount = r.amount;
    row->brightness = 128;
    row->slide = 0;
    if (r.frames < k_slide_frames) {
        row->slide = (k_slide_frames - r.frames) * 48 / k_slide_frames;
        row->brightness = (r.frames * 128 + 128) / 7;
    } else if (r.frames >= k_fade_start && r.frames < k_lifetime) {
        row->brightness = (14848 - r.frames * 128) / 20;
    }
    return 1;
}

void sov_reward_feed_clear(void) { s_feed = Feed{}; }
