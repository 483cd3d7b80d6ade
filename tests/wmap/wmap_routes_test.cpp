// Routes across the grid, a travel day's growth, and the land entry with its redirections, land
// swaps and encyclopedia entries, on synthetic saved games.
#include <utility>
#include <vector>

#include "main/game_state.h"
#include "main/main_globals.h"
#include "overlays/wmap/wmap_calls.h"
#include "overlays/wmap/wmap_routes.h"
#include "wmap_test_support.h"

namespace {

using wmap_test::WmapTest;
using Cells = std::vector<std::pair<int, int>>;

using WmapRouteTest = WmapTest;

// Runs the route builder on arrays with four spare entries beyond its capacity and returns the
// cells it counted. Every entry starts at -77, a value no grid cell has, so a spare pair that no
// longer adds up to -154 shows a write past the end.
Cells route(int sx, int sy, int ex, int ey) {
    std::int32_t xs[wmap_route_capacity + 4], ys[wmap_route_capacity + 4];
    for (int i = 0; i < wmap_route_capacity + 4; ++i) xs[i] = ys[i] = -77;
    const int count = wmap_build_route(sx, sy, ex, ey, xs, ys);
    for (int i = wmap_route_capacity; i < wmap_route_capacity + 4; ++i) EXPECT_EQ(xs[i] + ys[i], -154) << "past the end";
    Cells cells;
    for (int i = 0; i < count; ++i) cells.emplace_back(xs[i], ys[i]);
    return cells;
}

TEST_F(WmapRouteTest, StraightWalksFromCellsWithoutLand) {
    // The longer remaining distance moves first: 2 against 1 steps x to (1, 0), the tie at 1
    // against 1 steps y to (1, 1), and x finishes.
    EXPECT_EQ(route(0, 0, 2, 1), (Cells{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));  // equal distances: y first
    EXPECT_EQ(route(3, 3, 3, 3), (Cells{{3, 3}}));
    EXPECT_EQ(route(5, 0, 0, 0), (Cells{{5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}));
    // A destination far off the grid still stops at the arrays' 32 entries.
    EXPECT_EQ(route(0, 0, 60, 0).size(), 32u);
}

TEST_F(WmapRouteTest, LandSearchTakesShortestChainWithLowerIdsWalkingBack) {
    put_land(5, 0, 0, true);
    put_land(9, 1, 1, true);
    put_land(7, 1, 0, true);
    put_land(3, 0, 1, true);
    // Lands 3 and 7 offer chains of equal length; the route passes land 3 at (0, 1) in both
    // directions, so the choice doesn't depend on which end is the start.
    EXPECT_EQ(route(0, 0, 1, 1), (Cells{{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(route(1, 1, 0, 0), (Cells{{1, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(route(0, 0, 1, 0), (Cells{{0, 0}, {1, 0}}));  // next to the start: two cells
}

TEST_F(WmapRouteTest, LandSearchFollowsTheChainAroundAGap) {
    // 0 at (0,0) .. 4 at (2,2) only through (0,1),(0,2),(1,2); (1,0) and (1,1) are empty.
    put_land(0, 0, 0, true);
    put_land(1, 0, 1, true);
    put_land(2, 0, 2, true);
    put_land(3, 1, 2, true);
    put_land(4, 2, 2, true);
    put_land(6, 2, 0, true);  // near in cells, joined to nothing
    EXPECT_EQ(route(0, 0, 2, 2), (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}));
}

TEST_F(WmapRouteTest, UnreachableDestinationsGiveTheStartAlone) {
    put_land(0, 0, 0, true);
    put_land(1, 1, 0, true);
    put_land(6, 3, 0, true);  // no chain to it
    // The empty cell (2, 0) breaks the chain. The route still holds one cell, and it does not fall
    // back to the straight walk used when no land is placed.
    EXPECT_EQ(route(0, 0, 3, 0), (Cells{{0, 0}}));
    EXPECT_EQ(route(0, 0, 4, 4), (Cells{{0, 0}}));  // no land there
    EXPECT_EQ(route(0, 0, 0, 0), (Cells{{0, 0}}));  // the start itself
}

using WmapGrowthTest = WmapTest;

TEST_F(WmapGrowthTest, BlockingEventLeavesEverythingAsItWas) {
    game().flag_bits[0] = 1u << 11;
    // Weekday 2 and a hatch counter of 7 on a named pet would both move on an ordinary day, to 3
    // and 8, so unchanged values show that the update was held back.
    game().control.weekday = 2;
    game().pets[0].name[0] = 'P';
    game().pets[0].hatch_counter = 7;
    game().menu_slots[0].slots[0].counters[0] = 9;
    wmap_update_travel_growth();
    EXPECT_EQ(game().control.weekday, 2);
    EXPECT_EQ(game().pets[0].hatch_counter, 7);
    EXPECT_EQ(game().menu_slots[0].slots[0].counters[0], 9);
}

TEST_F(WmapGrowthTest, WeekdayWrapsAndPetsCountWithinTheirRange) {
    game().control.weekday = 5;
    // An egg counts down and stays at 0, a pet that is no egg counts up and stays at 0xFFFF, and
    // an unused entry, one with an empty name, keeps its value.
    const struct {
        bool used, egg;
        std::uint16_t before, after;
    } pets[] = {{true, true, 0, 0}, {true, true, 5, 4}, {true, false, 0xFFFF, 0xFFFF}, {true, false, 7, 8},
                {false, false, 7, 7}};
    for (int i = 0; i < 5; ++i) {
        game().pets[i].name[0] = pets[i].used ? 'P' : 0;
        game().pets[i].status.flags.egg = pets[i].egg;
        game().pets[i].hatch_counter = pets[i].before;
    }
    wmap_update_travel_growth();
    EXPECT_EQ(game().control.weekday, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(game().pets[i].hatch_counter, pets[i].after) << i;
}

TEST_F(WmapGrowthTest, CountersGrowByLandLevelsAndWeekdayWithinZeroTo255) {
    game().control.weekday = 3;  // becomes 4: counter 2 is the day's
    for (auto& level : land(0).levels) level = 0;
    // A level counts as its distance from 3: land 0's zeros take 3 off, 3 changes nothing and 8
    // adds 5. Group 0 of the menu slots follows land 0, and the two other groups used here follow
    // land 32.
    for (auto& level : land(32).levels) level = 3;
    land(32).levels[0] = 8;  // out of the usual range: +5, +1 on entry 0
    FieldMenuSlot& home = game().menu_slots[0].slots[7];
    home.counters[2] = 1;  // 0 + 1 - 3 = -2: stops at 0
    home.counters[0] = 10;  // -3 + 1
    home.counters[5] = 10;  // -3
    FieldMenuSlot& orchard = game().menu_slots[1].slots[0];
    // 250 + 5 + 1 is 256, one more than a byte holds, so a missing clamp would show as 0.
    orchard.counters[0] = 250;  // +6: stops at 255
    orchard.counters[2] = 250;  // +1
    FieldMenuSlot& other = game().menu_slots[3].slots[4];
    other.counters[1] = 4;  // +1
    other.counters[3] = 4;  // 0
    wmap_update_travel_growth();
    EXPECT_EQ(home.counters[2], 0);
    EXPECT_EQ(home.counters[0], 8);
    EXPECT_EQ(home.counters[5], 7);
    EXPECT_EQ(orchard.counters[0], 255);
    EXPECT_EQ(orchard.counters[2], 251);
    EXPECT_EQ(other.counters[1], 5);
    EXPECT_EQ(other.counters[3], 4);
}

class WmapLandEntryTest : public WmapTest {
protected:
    void SetUp() override {
        WmapTest::SetUp();
        g_wmap_land_scenes = scenes_;
        g_wmap_land_music_ids = music_;
        // Both tables have four entries per land, indexed 4 * land + entry slot. Filling them with
        // 1000 + i and i lets a test read the index used straight from the result.
        for (int i = 0; i < 256; ++i) {
            scenes_[i] = static_cast<std::uint16_t>(1000 + i);
            music_[i] = static_cast<std::uint8_t>(i);
        }
        // Flags 9 and 27 redirect the entry. One table names the land whose scene and music are
        // used, the other the land that becomes current, and the values differ so that a mix-up
        // shows.
        for (int b = 0; b < 64; ++b) {
            g_wmap_flag_event_lands[b] = static_cast<std::uint8_t>(b == 9 ? 40 : b == 27 ? 41 : 0);
            g_wmap_flag_event_current_lands[b] = static_cast<std::uint8_t>(b == 9 ? 50 : b == 27 ? 51 : 0);
        }
        g_field_entry_scene = 0;
        g_field_music_id = 0;
    }
    std::uint16_t scenes_[256];
    std::uint8_t music_[256];
};

TEST_F(WmapLandEntryTest, EntersTheLandUnderThePartyBySlot) {
    put_land(7, 2, 3, true);
    land(7).flags.entry_slot = 2;
    game().flag_bits[0] = 1u << 2;  // not a redirecting bit
    wmap_commit_land_entry(2, 3);
    EXPECT_EQ(g_field_entry_scene, 1000 + 4 * 7 + 2);
    EXPECT_EQ(g_field_music_id, 4 * 7 + 2);
    EXPECT_EQ(g_current_land, 7);
    EXPECT_EQ(game().flag_bits[0], 1u << 2);
    EXPECT_EQ(game().control.reset_words, 1);
}

TEST_F(WmapLandEntryTest, SeveralRedirectionsAreClearedAndTheHighestDecides) {
    put_land(7, 2, 3, true);
    land(41).flags.entry_slot = 1;
    game().flag_bits[0] = (1u << 9) | (1u << 27) | (1u << 3);
    wmap_commit_land_entry(2, 3);
    EXPECT_EQ(game().flag_bits[0], 1u << 3);
    // Bit 27 beats bit 9: land 41 at slot 1 gives index 165, so scene 1165, while the current land
    // comes from the second table as 51.
    EXPECT_EQ(g_field_entry_scene, 1000 + 4 * 41 + 1);
    EXPECT_EQ(g_field_music_id, 4 * 41 + 1);
    EXPECT_EQ(g_current_land, 51);
}

TEST_F(WmapLandEntryTest, Flag13PutsLand23InPlaceOfLand16AndFlag12BringsItBack) {
    put_land(16, 0, 2, false);  // its left neighbour is off the map
    put_land(4, 1, 2, true);    // right
    put_land(5, 0, 1, true);    // up
    land(16).placement_order = 3;
    land(16).artifact_order = 9;
    for (int s = 0; s < 8; ++s) land(16).levels[s] = static_cast<std::uint8_t>(s);
    land(4).levels[4] = 2;  // raised to 5
    land(5).levels[4] = 6;  // kept
    land(23).flags.cleared = 1;
    land(23).flags.entry_slot = 3;
    put_land(9, 4, 4, true);
    game().flag_bits[0] = 1u << 13;
    wmap_commit_land_entry(4, 4);

    const FieldLandRecord& to = land(23);
    EXPECT_TRUE(to.flags.placed && to.flags.artifact_obtained && !to.flags.cleared);
    EXPECT_EQ(to.flags.entry_slot, 3);
    EXPECT_EQ(to.cell, 0x20);
    EXPECT_EQ(to.placement_order, 3);
    EXPECT_EQ(to.artifact_order, 9);
    EXPECT_EQ(std::vector<int>(to.levels, to.levels + 8), (std::vector<int>{0, 1, 2, 3, 6, 5, 6, 7}));
    // The vacated record keeps values from before the swap: entry 0 holds the old level 4, entry 2
    // the right neighbour's 2 from before its raise to 5, and entry 3 the upper neighbour's 6.
    // Entries 1 and 4 have no neighbour to record and keep their old 1 and 4.
    const FieldLandRecord& gone = land(16);
    EXPECT_FALSE(gone.flags.placed || gone.flags.artifact_obtained || gone.flags.cleared);
    EXPECT_EQ(gone.cell, FIELD_LAND_CELL_NONE);
    EXPECT_EQ(gone.placement_order + gone.artifact_order, 0);
    // level 0 keeps its own spirit 4; levels 1-4 the left (none), right, up and down (none) neighbours'.
    EXPECT_EQ(std::vector<int>(gone.levels, gone.levels + 5), (std::vector<int>{4, 1, 2, 6, 4}));
    EXPECT_EQ(land(4).levels[4], 5);
    EXPECT_EQ(land(5).levels[4], 6);

    game().flag_bits[0] = 1u << 12;
    land(23).levels[0] = 1;
    wmap_commit_land_entry(4, 4);
    const FieldLandRecord& back = land(16);
    EXPECT_TRUE(back.flags.placed && back.flags.artifact_obtained && back.flags.cleared);
    EXPECT_EQ(back.cell, 0x20);
    EXPECT_EQ(back.placement_order, 3);
    // Level 4 comes back as the 4 parked in land 16's level 0, not as land 23's 6, while level 0
    // takes the 1 that land 23 was given meanwhile.
    EXPECT_EQ(back.levels[4], 4);
    EXPECT_EQ(back.levels[0], 1);
    EXPECT_EQ(land(23).cell, FIELD_LAND_CELL_NONE);
    EXPECT_FALSE(land(23).flags.placed);
    for (std::uint8_t level : land(23).levels) EXPECT_EQ(level, 0);
    EXPECT_EQ(land(4).levels[4], 5);  // the neighbours keep their levels
}

TEST_F(WmapLandEntryTest, EncyclopediaMarksPlacedObtainedAndCleared33) {
    put_land(3, 1, 1, true);
    land(6).flags.artifact_obtained = 1;
    put_land(40, 2, 2, true);  // beyond land 32: not an entry
    land(33).flags.cleared = 1;
    wmap_unlock_land_encyclopedia_entries();
    auto bit = [&](int b) { return (game().encyclopedia_bits[b / 32] >> (b % 32)) & 1u; };
    // Placed, obtained and cleared bits start at 512, 576 and 640. 536 and 664 are 512 + 24 and
    // 640 + 24, so clearing land 33 is expected to fill the placed and cleared bits of entry 24.
    for (int b : {512 + 3, 576 + 3, 640 + 3, 576 + 6, 536, 664}) EXPECT_EQ(bit(b), 1u) << b;
    for (int b : {512 + 6, 640 + 6, 512 + 40, 576 + 40, 640 + 40}) EXPECT_EQ(bit(b), 0u) << b;
}

}  // namespace
