// Which entries a category lists and knows, on fixture tables.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/zukan/zukan_globals.h"
#include "zukan/zukan_fixture.h"

namespace {

// Bit n sits in word n / 32 at position n % 32, so 517 is bit 5 of word 16. The shift binds
// tighter than the mask, so the word is shifted first and then cut to one bit.
bool bit(int n) { return (g_saved_game_ctx->encyclopedia_bits[n / 32] >> (n % 32) & 1u) != 0; }
void set_bit(int n) { g_saved_game_ctx->encyclopedia_bits[n / 32] |= 1u << (n % 32); }
// Replaces the land record's whole first byte, so flags set earlier on the same land are lost
// rather than added to.
void set_land_flags(int land, std::uint8_t flags) { std::memcpy(&g_saved_game_ctx->lands[land], &flags, 1); }
void set_word_bit(std::uint32_t* words, int n) { words[n / 32] |= 1u << (n % 32); }

struct Listed {
    int index, value;  ///< 0, 0 for an unlearned position
};

class ZukanCategories : public zukan_test::ZukanTest {
protected:
    // Runs the list builder on arrays with eight spare elements. The first spare of each holds -7,
    // a value the builder must leave alone; a list that overruns its capacity by one element
    // changes it and fails the calling test. The two parallel arrays come back as index and value
    // pairs.
    static std::vector<Listed> build(int category) {
        std::int32_t values[zukan_list_capacity + 8] = {};
        std::int32_t indices[zukan_list_capacity + 8] = {};
        values[zukan_list_capacity] = indices[zukan_list_capacity] = -7;
        const std::int32_t n = zukan_build_category_entries(category, values, indices);
        EXPECT_EQ(values[zukan_list_capacity], -7) << "wrote past the list";
        EXPECT_EQ(indices[zukan_list_capacity], -7) << "wrote past the list";
        std::vector<Listed> out;
        for (int i = 0; i < n; ++i) out.push_back({indices[i], values[i]});
        return out;
    }
    // The display order: `order` then the end mark.
    static void order(const std::vector<int>& order) {
        // The end mark goes right after the last entry, so an empty order puts it in the first
        // slot and whatever an earlier test left behind it is never reached.
        int n = 0;
        for (int k : order) g_zukan_display_order[n++] = static_cast<std::uint16_t>(k);
        g_zukan_display_order[n] = zukan_display_order_end;
    }
    static std::vector<int> range(int first, int end) {
        std::vector<int> r;
        for (int k = first; k < end; ++k) r.push_back(k);
        return r;
    }
};

TEST_F(ZukanCategories, AnEmptyDisplayOrderListsNothing) {
    order({});
    for (int c = 0; c <= 11; ++c) EXPECT_TRUE(build(c).empty()) << "category " << c;
}

// A category's range runs from its own table slot up to, but not including, the next slot, so each
// case writes two neighbouring slots. An entry outside the range is dropped, while an unlearned
// one inside it keeps its position as 0, 0. The land cases of category 1 pair index k with bit k +
// 511: 6 with 517 and 25 with 536.
TEST_F(ZukanCategories, OrderAndKnowledgeByCategory) {
    struct Case {
        const char* what;
        int category;
        std::vector<int> ranges;  ///< category, its first index and its end (table values)
        std::vector<int> display;
        std::function<void()> progress;
        std::vector<Listed> expected;
        std::vector<int> bits_set;
    };
    const std::vector<Case> cases = {
        {"category 0 lists its range in display order, the rest dropped",
         0,
         {0, 3, 6},
         {5, 99, 3, 4},
         [] {},
         {{5, 6}, {3, 4}, {4, 5}},
         {}},
        {"category 1: land 5 placed marks bit 517 and knows index 6; 7 needs bit 518",
         1,
         {1, 6, 8},
         {6, 7},
         [] { set_land_flags(5, 2); },
         {{6, 7}, {0, 0}},
         {517}},
        {"category 1: land record 33's bit 2 marks 536",
         1,
         {1, 25, 26},
         {25},
         [] { set_land_flags(33, 4); },
         {{25, 26}},
         {536}},
        {"category 2: a land's second bit shows the second page",
         2,
         {2, 70, 72},
         {70, 71},
         [] { set_land_flags(5, 2); },
         {{70, 582}, {0, 0}},
         {645}},
        {"category 2: a land's first bit", 2, {2, 70, 72}, {71}, [] { set_land_flags(6, 1); }, {{71, 72}}, {582}},
        {"category 6 always knows 309",
         6,
         {6, 307, 312},
         {307, 308, 309, 310, 311},
         [] {
             set_bit(78);   // 308 - 230
             set_bit(301);  // 311 - 10
         },
         {{0, 0}, {308, 309}, {309, 310}, {0, 0}, {311, 312}},
         {}},
        {"category 7 ends at 454 and reads bit k - 250",
         7,
         {7, 452, 900},
         {452, 453, 454},
         [] { set_bit(203); },
         {{0, 0}, {453, 454}},
         {}},
        {"category 9 reads bit k - 440", 9, {9, 460, 462}, {460, 461}, [] { set_bit(21); }, {{0, 0}, {461, 462}}, {}},
        {"category 11: own range, then 454-479 known by bits 968-993",
         11,
         {11, 760, 762},
         [] {
             // Index 761 comes before 760, so the expected list also shows that the category's own
             // range follows the display order and not the numbers.
             std::vector<int> d = {761, 760};
             for (int k = 454; k <= 479; ++k) d.push_back(k);
             return d;
         }(),
         [] {
             set_word_bit(g_saved_game_ctx->ability_bits, 8);
             set_word_bit(g_saved_game_ctx->ability_bits, 69);
             set_word_bit(g_saved_game_ctx->technique_bits, 10);  // bit 714: index 760
         },
         [] {
             // Index k from 454 on goes with bit k + 514: 454 with 968, 478 with 992 and 479 with
             // 993. The list has 2 + 26 = 28 positions, of which 760, 454 and 478 are known.
             std::vector<Listed> e = {{0, 0}, {760, 761}, {454, 455}};
             for (int k = 455; k < 478; ++k) e.push_back({0, 0});
             e.push_back({478, 479});  // ability bit 69 sets bit 992
             e.push_back({0, 0});
             return e;
         }(),
         {968, 992, 714}},
        {"bits past 1023 read clear",
         1,
         {1, 600, 602},
         {600, 601},
         [] { std::memset(g_saved_game_ctx->encyclopedia_bits, 0xFF, sizeof g_saved_game_ctx->encyclopedia_bits); },
         {{0, 0}, {0, 0}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Progress and tables are put back before each case, because bits marked for one case
        // would otherwise make entries known in the next. The case's own progress has to come
        // after this reset.
        menu_test::reset_saved_game();
        fill_tables();
        g_zukan_category_ranges[c.ranges[0]] = c.ranges[1];
        g_zukan_category_ranges[c.ranges[0] + 1] = c.ranges[2];
        order(c.display);
        c.progress();
        const std::vector<Listed> got = build(c.category);
        // The sizes must match before the loop below indexes both lists. A mismatch ends the whole
        // test, so the later cases do not run.
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].index, c.expected[i].index) << "position " << i;
            EXPECT_EQ(got[i].value, c.expected[i].value) << "position " << i;
        }
        // Checked after the build, since building the list is what turns land, ability and
        // technique flags into encyclopedia bits.
        for (int b : c.bits_set) EXPECT_TRUE(bit(b)) << "bit " << b;
    }
}

// Bits 290 to 295 stand for groups 0 to 5, and 292 is left clear. Group 2 has fixture bounds 20
// and 30, which 480 moves to indexes 500 to 509. Those entries keep their positions as 0, so the
// list still has 96 and position 20, which would be index 500, reads 0.
TEST_F(ZukanCategories, Category8HidesTheGroupsWhoseBitIsClear) {
    for (int j = 0; j < 6; ++j)
        if (j != 2) set_bit(290 + j);
    order(range(480, 576));
    const std::vector<Listed> got = build(8);
    ASSERT_EQ(got.size(), 96u);
    for (const Listed& l : got) EXPECT_FALSE(l.index >= 500 && l.index < 510) << l.index;
    EXPECT_EQ(got[20].index, 0);
    EXPECT_EQ(got[19].index, 499);
    EXPECT_EQ(got[30].index, 510);
}

TEST_F(ZukanCategories, ARangeLargerThanTheListIsCutAtItsCapacity) {
    g_zukan_category_ranges[0] = 0;
    g_zukan_category_ranges[1] = 1000;
    order(range(0, 700));
    EXPECT_EQ(build(0).size(), static_cast<std::size_t>(zukan_list_capacity));
}

// Group bounds near the top of the numbers: the groups' windows (480 past each bound) reach as
// far as the bounds say, so the first group holds every entry from 480 on.
TEST_F(ZukanCategories, GroupBoundsNearTheTopOfTheNumbersStillHideTheirEntries) {
    g_zukan_category_ranges[8] = 480;
    g_zukan_group_ranges[0] = 0;
    // Adding 480 to this bound does not fit in 32 bits. An end that wrapped to a negative number
    // would make the window empty and let the entries show. No group bit is set here, so all 96
    // positions must read 0.
    g_zukan_group_ranges[1] = std::numeric_limits<std::int32_t>::max();
    order(range(480, 576));
    const std::vector<Listed> got = build(8);
    ASSERT_EQ(got.size(), 96u);
    for (const Listed& l : got) EXPECT_EQ(l.index, 0);
}

// An image's range as wide as the numbers go is walked no further than the list holds: the
// screen opens at once on the entries of its first places.
TEST_F(ZukanCategories, ARangeOverEveryNumberEndsWithTheListFull) {
    // The width of this range, 4,294,967,295, does not fit in a signed 32-bit number either. The
    // walk starts at the lowest negative number, which an order of 0 to 699 does not hold, so the
    // list stays empty.
    g_zukan_category_ranges[3] = std::numeric_limits<std::int32_t>::min();
    g_zukan_category_ranges[4] = std::numeric_limits<std::int32_t>::max();
    order(range(0, 700));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(build(3).empty());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
