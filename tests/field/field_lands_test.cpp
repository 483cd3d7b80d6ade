// Unlocking and awarding artifacts, the double award with its consolation item, land states,
// distances and the reset, on the saved game's land records.
#include "field_item_fixture.h"
#include "main/game_state.h"
#include "overlays/field/records/field_lands.h"
#include "overlays/field/script/field_script_calls.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

// Puts land records into chosen states, calls the land functions on them, and reads back the
// state, the award order, the item counts and the list of awarded lands. The helpers set flag bits
// straight in the saved game, so they skip the bookkeeping that a real award does on the artifact
// count and order. Item ids and list slots start with recognisable values, which lets a result
// show which entry was used or left unwritten.
class FieldLandsTest : public FieldItemTest {
protected:
    void SetUp() override {
        FieldItemTest::SetUp();
        // Entry d holds item 100 + d, so the index of a raised item count names the distance that
        // was looked up: item 107 means distance 7.
        for (int d = 0; d < FIELD_LAND_DISTANCE_ITEMS; ++d) g_field_land_distance_items[d] = static_cast<std::uint8_t>(100 + d);
        for (FieldLandRecord& land : game().lands) land.cell = FIELD_LAND_CELL_NONE;
    }
    FieldLandFlags& flags(int land) { return game().lands[land].flags; }
    void unlocked(int land) { flags(land).artifact_unlocked = 1; }
    // Obtained but not placed is what counts as waiting. The artifact count and order stay as they
    // were, so awards made after this still number from 1.
    void waiting(int land) {
        flags(land).artifact_unlocked = 1;
        flags(land).artifact_obtained = 1;
    }
    std::vector<std::int32_t> award(std::int32_t first, std::int32_t second, std::int32_t* count) {
        // The -1 fill tells a slot the award left alone from the 255 that ends its list.
        std::int32_t out[3] = {-1, -1, -1};
        *count = field_award_land_artifacts(first, second, out);
        return {out[0], out[1], out[2]};
    }
};

TEST_F(FieldLandsTest, UnlockingAndAwardingFollowTheStates) {
    EXPECT_EQ(field_get_land_state(5), 0);
    field_unlock_land_artifact(5);
    EXPECT_EQ(field_get_land_state(5), 1);
    field_award_land_artifact(5);
    EXPECT_EQ(field_get_land_state(5), 2);
    EXPECT_EQ(game().control.artifact_count, 1);
    EXPECT_EQ(game().lands[5].artifact_order, 1);
    flags(5).placed = 1;
    EXPECT_EQ(field_get_land_state(5), 3);
    flags(5).cleared = 1;
    EXPECT_EQ(field_get_land_state(5), 4);
    // Land 64 is one past the last valid index: both calls must leave the count at 1 and the state
    // at 0.
    field_unlock_land_artifact(64);
    field_award_land_artifact(64);
    EXPECT_EQ(game().control.artifact_count, 1) << "only 0-63";
    EXPECT_EQ(field_get_land_state(64), 0);
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8001, 115, 64, 0}));
}

TEST_F(FieldLandsTest, ADoubleAwardGivesBothWhenFewAreWaiting) {
    unlocked(3);
    unlocked(7);
    waiting(10);
    waiting(11);
    std::int32_t count = 0;
    EXPECT_EQ(award(3, 7, &count), (std::vector<std::int32_t>{3, 7, 255}));
    EXPECT_EQ(count, 2);
    // The two lands set up as waiting took no order numbers, so the awarded ones get 1 and 2.
    EXPECT_EQ(game().lands[3].artifact_order, 1);
    EXPECT_EQ(game().lands[7].artifact_order, 2);
}

TEST_F(FieldLandsTest, ThreeWaitingOrALockedSecondAwardTheFirstOnly) {
    unlocked(3);
    unlocked(7);
    waiting(10);
    waiting(11);
    waiting(12);
    std::int32_t count = 0;
    EXPECT_EQ(award(3, 7, &count), (std::vector<std::int32_t>{3, 255, -1}));
    EXPECT_EQ(count, 1);
    EXPECT_EQ(field_get_land_state(7), 1);

    flags(12).placed = 1;
    unlocked(8);
    EXPECT_EQ(award(8, 9, &count), (std::vector<std::int32_t>{8, 255, -1})) << "land 9 is locked";
    EXPECT_EQ(count, 1);
}

// Cells pack x in the low four bits and y in the high four. From (2, 2) to (0, 4) is 2 + 2 = 4
// steps, and placement order 3 makes the distance 7, hence item 107.
TEST_F(FieldLandsTest, NothingAwardedGivesTheConsolationItemOfTheCurrentLandsDistance) {
    game().lands[0].cell = 0x22;  // home at (2, 2)
    game().lands[6].cell = 0x40;  // (0, 4)
    game().lands[6].placement_order = 3;
    g_current_land = 6;
    waiting(4);
    std::int32_t count = 0;
    // Land 4 already has its artifact and 255 names no land, so the list holds just its end mark.
    EXPECT_EQ(award(4, 255, &count), (std::vector<std::int32_t>{255, -1, -1}));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(field_get_land_distance(6), 7);
    EXPECT_EQ(game().item_counts[107], 1);

    game().lands[6].placement_order = 200;
    // The distance is now 4 + 200 = 204, which is held to table entry 31.
    award(255, 255, &count);
    EXPECT_EQ(game().item_counts[131], 1) << "distances beyond 31 give the last item";
}

TEST_F(FieldLandsTest, TheHomeLandsDistanceIsItsPlacementOrder) {
    game().lands[0].cell = 0x31;
    game().lands[0].placement_order = 5;
    EXPECT_EQ(field_get_land_distance(0), 5);
}

TEST_F(FieldLandsTest, AResetTakesEveryLandOffTheMapAndKeepsLand24Uncleared) {
    for (int k = 0; k < FIELD_LAND_RECORD_COUNT; ++k) {
        waiting(k);
        flags(k).placed = 1;
        game().lands[k].cell = 0x11;
        game().lands[k].levels[3] = 9;
        game().lands[k].placement_order = 4;
    }
    // Land 2 is locked while still obtained and placed, to show that the reset keeps the unlocked
    // bit as it finds it.
    flags(2).artifact_unlocked = 0;
    game().control.artifact_count = 40;
    game().control.placed_land_count = 30;
    field_reset_lands();
    EXPECT_EQ(game().control.artifact_count, 0);
    EXPECT_EQ(game().control.placed_land_count, 0);
    for (int k = 0; k < FIELD_LAND_RECORD_COUNT; ++k) {
        // The reset also sets the cleared bit on these lands, yet the state must come out as 0 or
        // 1: cleared does not count for a land that is off the map.
        const int state = field_get_land_state(k);
        EXPECT_TRUE(state == 0 || state == 1) << "land " << k;
        EXPECT_EQ(flags(k).placed, 0);
        EXPECT_EQ(game().lands[k].cell, FIELD_LAND_CELL_NONE);
        EXPECT_EQ(game().lands[k].levels[3], 0);
        EXPECT_EQ(flags(k).cleared, k == FIELD_LAND_24 ? 0 : 1) << "land " << k;
    }
    EXPECT_EQ(flags(2).artifact_unlocked, 0);
    EXPECT_EQ(flags(5).artifact_unlocked, 1);
}

}  // namespace
