// The staged item's level tracks, slot chain, item scripts and last pass on the real field code,
// with a scene records section holding only the item tables.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "core/game_diagnostic.h"
#include "mods/switches.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/field_equipment.h"
#include "overlays/field/records/field_item_creation.h"
#include "overlays/field/records/field_item_staging.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

constexpr std::uint32_t k_keep_low = 1u << 30;
constexpr std::uint32_t k_release_high = 1u << 31;
constexpr std::size_t k_scripts = 0x1000;
constexpr std::uint8_t k_record_op = 0x01;

std::vector<std::uint8_t> s_tables;
std::vector<int> s_ran;
bool s_return = true;

/// Notes where it runs, then returns (or keeps its frame when `s_return` is off).
void record_op(void) {
    s_ran.push_back(static_cast<int>(field_script_frame()->pc - s_tables.data()));
    if (s_return) field_script_return();
    else field_script_yield();
}

class FieldItemStagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&g_field_runtime_context, 0, sizeof g_field_runtime_context);
        g_field_runtime = &g_field_runtime_context;
        g_field_item_staging = &g_field_runtime_context.item_staging;
        g_field_script = &g_field_runtime_context.events[0].script;
        s_tables.assign(k_scripts + 0x800, k_record_op);
        std::memset(s_tables.data(), 0, k_scripts);
        g_field_scene_record_table = reinterpret_cast<std::uint32_t*>(s_tables.data());
        g_field_scene_portraits = s_tables.data() + s_tables.size();
        g_field_item_tables = reinterpret_cast<FieldItemTables*>(s_tables.data());
        std::memset(g_field_script_op_table, 0, sizeof g_field_script_op_table);
        g_field_script_op_table[k_record_op] = record_op;
        s_ran.clear();
        s_return = true;
        std::memset(g_field_stat_modifier_values, 0, sizeof g_field_stat_modifier_values);
        std::memset(g_field_stat_modifier_limits, 0, sizeof g_field_stat_modifier_limits);
        for (int s = 0; s < SOV_SWITCH_COUNT; ++s) sov_native_switch_hold(s, 0);
        record_game_diagnostic(0, 0, 0, 0);
    }
    void TearDown() override {
        sov_native_switch_release();
        g_field_scene_record_table = nullptr;
        g_field_scene_portraits = nullptr;
        g_field_item_tables = nullptr;
        g_field_script = nullptr;
    }

    static FieldItemStaging& s(void) { return g_field_runtime_context.item_staging; }
    static std::uint8_t* bytes(void) { return reinterpret_cast<std::uint8_t*>(&s()); }
    static std::uint8_t& cost(int k) { return bytes()[12 + 2 * k]; }
    static std::uint8_t& level(int k) { return bytes()[12 + 2 * k + 1]; }
    static std::uint8_t& stat(int k) { return bytes()[32 + k]; }
    static std::uint8_t& base_stat(int k) { return bytes()[80 + k]; }
    static std::int32_t pool(void) { return static_cast<std::int32_t>(s().pool); }
    static void set_slots(std::array<std::uint8_t, 6> values) { std::memcpy(s().slots, values.data(), 6); }
    static std::array<std::uint8_t, 6> slots(void) {
        std::array<std::uint8_t, 6> out{};
        std::memcpy(out.data(), s().slots, 6);
        return out;
    }
    /// Slot value `v`'s script word `w` points at k_scripts + 16 v + 4 w.
    static int script_of(int v, int w) { return static_cast<int>(k_scripts) + 16 * v + 4 * w; }
    static void fill_slot_scripts(void) {
        for (int v = 0; v < static_cast<int>(FIELD_ITEM_SLOT_SCRIPT_VALUES); ++v)
            for (int w = 0; w < 4; ++w) {
                const auto offset = static_cast<std::uint16_t>(script_of(v, w) % 0x10000);
                std::memcpy(&s_tables[FIELD_ITEM_SLOT_SCRIPTS + 8 * v + 2 * w], &offset, 2);
            }
    }
};

TEST_F(FieldItemStagingTest, RaisingPricesEachLevelAtTheCostDoubledPerLevel) {
    struct Case {
        std::uint8_t cost, level;
        std::int32_t pool;
        std::uint8_t level_after;
        std::int32_t pool_after;
    };
    const Case cases[] = {
        {3, 2, 12, 3, 0},          // 3 x 2^2
        {3, 2, 11, 2, 11},         // one short: nothing
        {0, 2, 4, 3, 0},           // a cost of 0 is priced as 1
        {1, 14, 16384, 15, 0},     // 14 is the last level that rises
        {1, 15, 1 << 30, 15, 1 << 30},
        {1, 0, -5, 0, -5},         // the pool is compared signed
    };
    for (const Case& c : cases) {
        cost(2) = c.cost;
        level(2) = c.level;
        s().pool = static_cast<std::uint32_t>(c.pool);
        field_raise_staged_level(2);
        EXPECT_EQ(level(2), c.level_after) << int(c.cost) << "/" << int(c.level);
        EXPECT_EQ(pool(), c.pool_after) << int(c.cost) << "/" << int(c.level);
    }
}

TEST_F(FieldItemStagingTest, LoweringRefundsTheCostOfTheLevelGivenBack) {
    cost(1) = 3;
    level(1) = 3;
    field_lower_staged_level(1);
    EXPECT_EQ(level(1), 2);
    EXPECT_EQ(pool(), 12);
    // A free track refunds nothing; level 0 stays.
    cost(4) = 0;
    level(4) = 2;
    field_lower_staged_level(4);
    EXPECT_EQ(level(4), 1);
    EXPECT_EQ(pool(), 12);
    level(5) = 0;
    field_lower_staged_level(5);
    EXPECT_EQ(level(5), 0);
    EXPECT_EQ(pool(), 12);
}

TEST_F(FieldItemStagingTest, PendingPurchasesAreConsumedWhetherOrNotTheyWereBought) {
    cost(0) = 1;
    cost(7) = 2;
    s().pending_levels[0] = 3;
    s().pending_levels[7] = 1;
    s().pool = 3;  // buys track 0's levels 0 and 1 (1 + 2), nothing more
    field_apply_pending_levels();
    EXPECT_EQ(level(0), 2);
    EXPECT_EQ(level(7), 0);
    EXPECT_EQ(pool(), 0);
    for (std::uint8_t p : s().pending_levels) EXPECT_EQ(p, 0);
}

TEST_F(FieldItemStagingTest, ChargesAreFreeWhileTheSlotClassIsZero) {
    EXPECT_EQ(field_can_pay_staged_cost(1000), -1);
    s().flags = 2;
    EXPECT_EQ(field_can_pay_staged_cost(1000), 0);
    s().pool = 1000;
    EXPECT_EQ(field_can_pay_staged_cost(1000), -1);
}

TEST_F(FieldItemStagingTest, ReplacementLooksAtSlotsFourThreeAndTwo) {
    set_slots({9, 9, 9, 9, 8, 9});
    EXPECT_EQ(field_replace_slot_value(0, 9, 40), 3);
    EXPECT_EQ(slots(), (std::array<std::uint8_t, 6>{9, 9, 9, 40, 8, 9}));
    EXPECT_EQ(field_replace_slot_value(0, 8, 41), 4);
    EXPECT_EQ(field_replace_slot_value(0, 9, 42), 2);
    EXPECT_EQ(field_replace_slot_value(0, 9, 43), 255);  // slots 0, 1 and 5 are never replaced
    EXPECT_EQ(slots(), (std::array<std::uint8_t, 6>{9, 9, 42, 40, 41, 9}));
    // Too little in the pool: nothing is replaced and nothing charged.
    s().flags = 1;
    s().pool = 4;
    EXPECT_EQ(field_replace_slot_value(5, 42, 1), 255);
    EXPECT_EQ(s().slots[2], 42);
    EXPECT_EQ(pool(), 4);
}

TEST_F(FieldItemStagingTest, TheChainShiftsUpWhileHeldValuesKeepTheirPlaces) {
    struct Case {
        std::array<std::uint8_t, 6> before;
        std::uint32_t flags;
        std::array<std::uint8_t, 6> after;
    };
    const Case cases[] = {
        {{5, 20, 255, 255, 255, 255}, 0, {255, 5, 20, 255, 255, 255}},
        // 83 is held in slot 4; 40 under it is dropped.
        {{5, 20, 30, 40, 83, 255}, 0, {255, 5, 20, 30, 83, 255}},
        {{5, 20, 30, 40, 83, 255}, k_release_high, {255, 5, 20, 30, 40, 83}},
        // A held value with room above it moves like any other.
        {{5, 20, 83, 255, 255, 255}, 0, {255, 5, 20, 83, 255, 255}},
        // 62-75 are held only with keep_low_slot: then 70 stays under the held 83 and 3 is dropped.
        {{1, 2, 3, 70, 83, 255}, k_keep_low, {255, 1, 2, 70, 83, 255}},
        {{1, 2, 3, 70, 83, 255}, 0, {255, 1, 2, 3, 83, 255}},
        // The chain ends at slot 5: its value stays and slot 4's value is written over.
        {{1, 2, 3, 4, 5, 6}, 0, {255, 1, 2, 3, 4, 6}},
    };
    for (const Case& c : cases) {
        std::memset(&s(), 0, sizeof s());
        std::memset(s().properties, 0x77, sizeof s().properties);
        set_slots(c.before);
        s().flags = c.flags;
        field_shift_slot_chain(0);
        EXPECT_EQ(slots(), c.after) << int(c.before[0]) << "," << int(c.before[1]) << "," << int(c.before[2]);
        for (std::uint8_t p : s().properties) EXPECT_EQ(p, 0x77);
    }
}

TEST_F(FieldItemStagingTest, SlotScriptsRunFromSlotFiveDownWithTheirSlotsWord) {
    fill_slot_scripts();
    set_slots({255, 1, 2, 3, 160, 4});  // slot 0 free: nothing moves
    field_run_slot_scripts();
    EXPECT_EQ(s_ran, (std::vector<int>{script_of(4, 3), script_of(3, 2), script_of(2, 1), script_of(1, 0)}));
    s_ran.clear();
    set_slots({7, 255, 255, 255, 255, 255});  // slot 0 moves to slot 1 and runs its word 0
    field_run_slot_scripts();
    EXPECT_EQ(s_ran, (std::vector<int>{script_of(7, 0)}));
    EXPECT_EQ(slots(), (std::array<std::uint8_t, 6>{255, 7, 255, 255, 255, 255}));
}

TEST_F(FieldItemStagingTest, ItemScriptsNestUpToEightFramesAndRefuseTheNinth) {
    s_return = false;  // each script keeps its frame, so the next one needs a new frame
    for (int k = 0; k < 8; ++k) field_run_item_script(static_cast<std::int32_t>(k_scripts) + k);
    EXPECT_EQ(s_ran.size(), 8u);
    EXPECT_EQ(g_field_script->depth, 7);
    EXPECT_EQ(g_game_diagnostic_code, 0);
    field_run_item_script(static_cast<std::int32_t>(k_scripts) + 8);
    EXPECT_EQ(s_ran.size(), 8u);
    EXPECT_EQ(g_game_diagnostic_status, static_cast<std::int16_t>(FIELD_SCRIPT_DIAGNOSTIC));
    EXPECT_EQ(g_game_diagnostic_code, FIELD_SCRIPT_STACK_FULL);
    EXPECT_EQ(g_field_script->depth, 7);
}

TEST_F(FieldItemStagingTest, AnItemScriptOffsetIsTakenAsSixteenBitsAndItsFrameIsReused) {
    field_run_item_script(static_cast<std::int32_t>(0x10000 + k_scripts + 5));
    field_run_item_script(static_cast<std::int32_t>(k_scripts + 6));
    EXPECT_EQ(s_ran, (std::vector<int>{static_cast<int>(k_scripts) + 5, static_cast<int>(k_scripts) + 6}));
    EXPECT_EQ(g_field_script->depth, 0);
}

TEST_F(FieldItemStagingTest, FinishingGrantsFlagsAndClampsStats) {
    level(0) = 1;
    level(1) = 0;
    level(2) = 3;
    s().power_flag_mask = 0b0111;
    s().element_flag_mask = 0b1010;
    s().element_flags = 0x01;
    g_field_stat_modifier_values[2] = 1;
    g_field_stat_modifier_values[5] = -3;
    g_field_stat_modifier_values[9] = 4;
    g_field_stat_modifier_limits[2] = 3;  // pair 1: 3..7
    g_field_stat_modifier_limits[3] = 7;
    stat(0) = 0x12;  // own 2 (|1|) loses to base 5 (|-3|): 5, inside 3..7
    base_stat(0) = 5;
    stat(1) = 0x19;  // own 9 reaches the maximum 7
    base_stat(1) = 2;
    stat(2) = 0x90;  // bounds nibble 9: no limit
    base_stat(2) = 9;
    stat(3) = 0x10;  // 0 below the minimum 3
    field_finish_staged_item();
    EXPECT_EQ(s().power_flags, 0b0101);
    EXPECT_EQ(s().element_flags, 0b1010);
    EXPECT_EQ(stat(0), 0x15);
    EXPECT_EQ(stat(1), 0x17);
    EXPECT_EQ(stat(2), 0x99);
    EXPECT_EQ(stat(3), 0x13);
    EXPECT_EQ(pool(), 0);
}

TEST_F(FieldItemStagingTest, UnderJapaneseBalanceFlagsArePaidForWhenTheSlotClassCharges) {
    sov_native_switch_hold(SOV_SWITCH_JAPANESE_BALANCE, 1);
    s().flags = 1;
    s().pool = 16;
    level(0) = 1;
    level(1) = 1;
    level(3) = 1;
    s().power_flag_mask = 0b1011;
    s().power_flags = 0b1000;  // already held: not charged again
    s().element_flag_mask = 0b11;
    field_finish_staged_item();
    // Track 0 costs 8 (16 left before); track 1 then finds 8 below the 16 needed.
    EXPECT_EQ(s().power_flags, 0b1001);
    EXPECT_EQ(pool(), 8);
    EXPECT_EQ(s().element_flags, 0);
    // The pending purchases run first under this balance.
    std::memset(&s(), 0, sizeof s());
    s().pool = 9;
    s().pending_levels[2] = 1;
    s().power_flag_mask = 0b0100;
    field_finish_staged_item();
    EXPECT_EQ(level(2), 1);
    EXPECT_EQ(s().power_flags, 0b0100);
    EXPECT_EQ(pool(), 0);
}

}  // namespace
