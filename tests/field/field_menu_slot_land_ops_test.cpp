// The slot-group, object and land operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_menu_ops_fixture.h"
#include "main/game_state.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"

namespace {

using Ints = std::vector<std::int32_t>;

// Starts each test with empty slots and one effect resource, then drives the operations through
// the script's local bytes and halves. The helpers read the same global game state that the
// operations change, so a test can check a group straight after a call.
class FieldMenuSlotTest : public FieldMenuOpsTest {
protected:
    void SetUp() override {
        FieldMenuOpsTest::SetUp();
        // Index 255 marks an empty slot, and `used` counts by the same value. Without this pass,
        // zeroed slots would count as used, since 0 is an index like 100.
        for (FieldMenuSlotGroup& g : game().menu_slots)
            for (FieldMenuSlot& s : g.slots) s.entry.index = 255;
        // Any slot effect resource: every roll gives result code 96.
        set_resources({{11, std::vector<std::uint8_t>(4 + 8 * 16 + 64, 0)}});
    }
    static FieldMenuSlotGroup& group(int g) { return game().menu_slots[g]; }
    static int used(int g) {
        int n = 0;
        for (const FieldMenuSlot& s : group(g).slots) n += s.entry.index != 255 ? 1 : 0;
        return n;
    }
};

TEST_F(FieldMenuSlotTest, PreparingAndChoosingStockItems) {
    // Named items publish as "I" and their number, which lets the macro checks below tell which
    // item was picked.
    for (const int id : {88, 90, 96}) name_item(id);
    game().item_counts[90] = 4;
    game().item_counts[93] = 1;
    group(2).flags.capacity = 3;
    group(2).flags.item_slot_count = 2;
    group(2).flags.item_count = 2;
    // Stale list entries and the stale item count of 2 above must both be gone after the
    // preparation, which writes 255 over the entries.
    std::memset(group(2).items, 7, 4);
    // Local byte 31 picks the group, so the results land in group 2.
    set_byte(31, 2);
    field_menu_prepare_action_items();
    EXPECT_EQ((Ints{byte(0), byte(1), byte(2), byte(5)}), (Ints{0, 0, 4, 1}));
    // The low eight bits stand for items 88 to 95 and stay set where stock exists. 0xDB clears 0,
    // 1, 3, 4, 6 and 7, leaving bit 2 for item 90 and bit 5 for item 93.
    EXPECT_EQ(half(8), 0x1FFF & ~0xDB);
    EXPECT_EQ(byte(10), 3);
    EXPECT_EQ(byte(15), 2);
    EXPECT_EQ(macro(4), "I90");
    EXPECT_EQ(group(2).flags.item_count, 0u);
    EXPECT_EQ(group(2).items[3], 255);

    // The choice counts from item 88, so 2 means item 90. Its stock in local byte 2 falls from 4
    // to 3 with the first add.
    set_half(20, 2);
    field_menu_add_action_item();
    EXPECT_EQ(byte(11), 1);
    EXPECT_EQ(group(2).flags.item_count, 1u);
    // One listed item asks for 1 + 2 = 3 plants, which just fits the free room of 3, so byte 12
    // stays 0. The second item raises the demand to 4 and the byte to 1.
    EXPECT_EQ(byte(12), 0);
    EXPECT_EQ(byte(2), 3);
    EXPECT_EQ(group(2).items[0], 90);
    EXPECT_EQ(macro(0), "I90");
    EXPECT_EQ(byte(10), 2);
    field_menu_add_action_item();
    EXPECT_EQ(byte(11), 2);
    EXPECT_EQ(byte(12), 1);  // room 3 below 1 + 3
    // The list is full at its slot count: the next one goes to entry 2, past the listed ones.
    field_menu_add_action_item();
    EXPECT_EQ(byte(11), 3);
    EXPECT_EQ(group(2).items[2], 90);

    // With every slot used the preparation offers no slot count; no stock names entry 96.
    std::memset(game().item_counts + 88, 0, 8);
    // Three used slots fill the capacity of 3 set at the top, leaving no room to plant.
    for (int k = 0; k < 3; ++k) group(2).slots[k].entry.index = 100;
    field_menu_prepare_action_items();
    EXPECT_EQ(byte(15), 255);
    EXPECT_EQ(macro(4), "I96");
    EXPECT_EQ(half(8), 0x1F00);
    EXPECT_EQ(byte(10), 1);
    set_half(20, 5);
    field_menu_publish_chosen_action_item();
    // Choice 5 is item 93, which is not among the items named at the start. The empty text must
    // replace the "I96" left by the preparation.
    EXPECT_EQ(macro(4), "");
}

TEST_F(FieldMenuSlotTest, FillingPlantsTheFreeSlotsUpToTheItemCountPlusTwo) {
    // Planting is the smaller of the free room and the item count plus two. Capacity 3 with one
    // slot used leaves 2, below 1 + 2 = 3, so 2 are planted. Capacity 8 with none used plants the
    // full 3.
    struct Case {
        std::uint32_t capacity, item_count;
        int used_before, planted;
    };
    // The last case has three used slots against a capacity of 1. The room is then negative and
    // has to count as none.
    for (const Case c : {Case{3, 1, 1, 2}, Case{8, 1, 0, 3}, Case{2, 0, 2, 0}, Case{1, 0, 3, 0}}) {
        FieldMenuSlotGroup& g = group(1);
        for (FieldMenuSlot& s : g.slots) s.entry.index = 255;
        // The used slots are taken from the end of the group. With capacity 3 and slot 7 used, the
        // room is 2, so used slots count wherever they lie and not just within the first three.
        for (int k = 0; k < c.used_before; ++k) g.slots[7 - k].entry.index = 100;
        g.flags.capacity = c.capacity;
        g.flags.item_count = c.item_count;
        g.flags.item_slot_count = 2;
        g.items[0] = 91;
        g.items[1] = 255;
        game().item_counts[91] = 5;
        set_byte(31, 1);
        field_menu_fill_action_slots();
        EXPECT_EQ(used(1), c.used_before + c.planted) << c.capacity << " " << c.item_count;
        // The stock drops by one in each case, also where the item count is 0 or nothing is
        // planted. What is consumed follows the list entries, not the count.
        EXPECT_EQ(game().item_counts[91], 4);
        EXPECT_EQ(g.flags.item_count, 0u);
        EXPECT_EQ(g.items[0], 255);
    }
    // A drawn slot that is used is drawn again; an empty one is planted from the effects.
    for (FieldMenuSlot& s : group(1).slots) s.entry.index = 255;
    group(1).slots[3].entry.index = 100;
    group(1).flags.capacity = 8;
    group(1).flags.item_count = 0;
    // A 15-bit roll spread over eight slots gives 32768 / 8 = 4096 per slot, so this one points at
    // slot 3, the used one.
    FieldMenuOpsTest::next_random(3 * 4096);
    field_menu_fill_action_slots();
    // The slot used beforehand plus the 0 + 2 planted ones.
    EXPECT_EQ(used(1), 3);
}

// The group stores four list entries, but a slot count of 6 lets the position run past them. Slot
// 0 holds known values, so a write beyond the list would show up there.
TEST_F(FieldMenuSlotTest, AListLongerThanFourEntriesStaysInsideTheGroup) {
    FieldMenuSlotGroup& g = group(0);
    g.flags.capacity = 8;
    g.flags.item_slot_count = 6;
    std::memset(g.items, 89, 4);
    g.slots[0].handle = 0x55;
    g.slots[0].entry.index = 100;
    set_byte(31, 0);
    set_half(20, 1);
    set_byte(1, 3);
    field_menu_add_action_item();
    // The position still advances to entry 6, reported as 7, and the stock byte of item 89 still
    // falls. Only the store into the list is held back.
    EXPECT_EQ(byte(11), 7);
    EXPECT_EQ(byte(1), 2);
    EXPECT_EQ(g.slots[0].handle, 0x55);
    EXPECT_EQ(g.slots[0].entry.index, 100u);

    // Planting takes one from each listed stack, never below 0.
    game().item_counts[89] = 0;
    g.flags.item_count = 0;
    field_menu_fill_action_slots();
    EXPECT_EQ(game().item_counts[89], 0);
    // Slot 0 was used before, and an item count of 0 plants two more.
    EXPECT_EQ(used(0), 3);
}

TEST_F(FieldMenuSlotTest, ReleasingResettingAndLoadingASlot) {
    name_item(95);
    // Objects 4 to 11 map onto slots 0 to 7, so object 6 in local byte 13 is slot 2.
    FieldMenuSlot& s = group(3).slots[2];
    s.entry.index = 95;
    s.handle = 0x1202;
    s.counters[4] = 8;
    set_byte(31, 3);
    set_byte(13, 6);
    field_menu_load_action_slot();
    EXPECT_EQ(byte(29), 2);
    EXPECT_EQ(byte(28), 95);
    EXPECT_EQ(macro(0), "I95");

    // The stock starts at 99 and has to read 99 after both releases, so a release cannot carry it
    // past that value.
    game().item_counts[95] = 99;
    field_menu_release_action_slot();
    EXPECT_EQ(game().item_counts[95], 99);
    EXPECT_EQ(s.entry.index, 255u);
    EXPECT_EQ(s.handle, 0);
    EXPECT_EQ(s.counters[4], 0);
    // The second release meets a slot whose handle is already 0 and must give the same stock.
    s.entry.index = 95;
    field_menu_release_action_slot();
    EXPECT_EQ(game().item_counts[95], 99);

    s.entry.index = 94;
    s.counters[1] = 3;
    field_reset_menu_action_slot();
    // Copying the whole entry checks all 32 bits. Comparing the index alone would miss other
    // fields that the reset left behind.
    std::uint32_t entry;
    std::memcpy(&entry, &s.entry, sizeof entry);
    EXPECT_EQ(entry, 0xFFFFFFFFu);
    EXPECT_EQ(s.counters[1], 0);
    // A reset empties the slot without returning its item, so the stock of item 94 stays 0.
    EXPECT_EQ(game().item_counts[94], 0);

    // Objects outside 4-11 and groups above 3 are refused.
    set_byte(13, 12);
    s.entry.index = 94;
    field_menu_release_action_slot();
    EXPECT_EQ(s.entry.index, 94u);
    EXPECT_EQ(diagnostic()[0], 0x8002);
    set_byte(31, 4);
    set_byte(13, 6);
    field_menu_release_action_slot();
    // The third diagnostic value is the refused group number, 4.
    EXPECT_EQ((Ints{diagnostic()[0], diagnostic()[2]}), (Ints{0x8002, 4}));
    EXPECT_EQ(s.entry.index, 94u);
}

// Counter 0 steers the slot. At 0 it becomes 1 and the others wait; after that a call adds 9 to
// the counters, until counter 0 has reached 240.
TEST_F(FieldMenuSlotTest, CountersRipenAndStopAt240) {
    FieldMenuSlot& ripening = group(0).slots[0];
    FieldMenuSlot& fresh = group(3).slots[7];
    ripening.entry.index = 100;
    fresh.entry.index = 101;
    ripening.counters[0] = 235;
    ripening.counters[5] = 250;
    group(1).slots[1].counters[0] = 5;  // unused: left alone
    field_menu_advance_action_counters();
    // 235 is still below the limit, so it gains a full 9 and comes to rest at 244 rather than 240.
    EXPECT_EQ(ripening.counters[0], 244);
    // 250 + 9 = 259 wraps to 3 in a byte, as the limit is tested on counter 0.
    EXPECT_EQ(ripening.counters[5], 3);
    EXPECT_EQ(fresh.counters[0], 1);
    EXPECT_EQ(fresh.counters[1], 0);
    EXPECT_EQ(group(1).slots[1].counters[0], 5);
    field_menu_advance_action_counters();
    EXPECT_EQ(ripening.counters[0], 244);
    EXPECT_EQ(fresh.counters[0], 10);
    EXPECT_EQ(fresh.counters[1], 9);

    group(0).flags.item_count = 3;
    group(0).slots[4].handle = 2;
    group(0).slots[4].entry.index = 97;
    group(0).slots[4].counters[0] = 6;
    // Unlike a release, this reset leaves the counters as they were: counter 0 of slot 4 keeps its
    // 6.
    field_menu_reset_group0_slots();
    EXPECT_EQ(used(0), 0);
    EXPECT_EQ(group(0).slots[4].handle, 0);
    EXPECT_EQ(group(0).slots[4].counters[0], 6);
    EXPECT_EQ(group(0).flags.item_count, 0u);
}

// Positions hold 256 steps per unit. The expected moves match a third of the remaining distance,
// rounded away from zero: from 10 the step is 4, from 6 and 4 it is 2, and from 2 and 1 it is 1.
// This rounding lets the object arrive instead of stalling one unit short.
TEST_F(FieldMenuOpsTest, EasingAnObjectTowardItsTarget) {
    menu_ops::world().positions[9] = Vec3i{10 * 256, -5 * 256, 3 * 256};
    set_half(12, 9);
    set_half(20, 0);
    set_half(22, 3);
    set_half(24, 0);  // target y 0, above the object
    Ints xs;
    Ints ys;
    for (int i = 0; i < 6; ++i) {
        field_menu_ease_object();
        xs.push_back(menu_ops::world().positions[9].x / 256);
        ys.push_back(menu_ops::world().positions[9].y / 256);
    }
    EXPECT_EQ(xs, (Ints{6, 4, 2, 1, 0, 0}));
    // Once x and z are on target, y eases in the same call.
    EXPECT_EQ(ys, (Ints{-5, -5, -5, -5, -3, -2}));

    // Lowering: whole units less the local half 18 in y.
    menu_ops::world().positions[9] = Vec3i{-700, 1000, 513};
    set_half(18, 2);
    field_menu_lower_object();
    EXPECT_EQ(menu_ops::world().positions[9].x, -2 * 256);
    EXPECT_EQ(menu_ops::world().positions[9].y, 1 * 256);
    EXPECT_EQ(menu_ops::world().positions[9].z, 2 * 256);

    set_half(14, 4);
    field_menu_reset_object();
    set_half(28, 7);
    field_menu_select_distance_bucket();
    EXPECT_EQ(log(), (std::vector<std::string>{"reset actor 9 4 4 0 0 0", "distance bucket 7"}));
}

// Facings split a turn of 256 into eight sectors of 32, rounded down: 100 / 32 = 3 gives the
// direction of 96, and 255 / 32 = 7 that of 224, not of 0. Facing 300 gives 9, outside the eight,
// so x and z get no offset.
TEST_F(FieldMenuOpsTest, PlacingBesideTheLeaderByItsFacing) {
    struct Case {
        std::int32_t facing;
        std::int32_t x, z;      // actor of local byte 13
        std::int32_t x12, z12;  // actor 12
    };
    const Case cases[] = {{0, 20, 0, 10, 0},     {32, 10, -10, 8, -8}, {64, 0, -12, 0, -10},  {100, -10, -10, -8, -8},
                          {128, -20, 0, -10, 0}, {160, -10, 10, -8, 8}, {192, 0, 12, 0, 10}, {255, 10, 10, 8, 8},
                          {300, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        menu_ops::world().positions[0] = Vec3i{100 * 256, 40 * 256, 50 * 256};
        menu_ops::world().facings[0] = c.facing;
        set_byte(13, 5);
        field_place_actor_beside_actor0();
        field_place_actor_0c_beside_actor0();
        const Vec3i a = menu_ops::world().positions[5];
        const Vec3i b = menu_ops::world().positions[12];
        // The first actor is also raised by 12, from y 40 to 28, even for the facing without a
        // direction. Actor 12 keeps the leader's y.
        EXPECT_EQ((Ints{a.x / 256, a.y / 256, a.z / 256}), (Ints{100 + c.x, 28, 50 + c.z})) << c.facing;
        EXPECT_EQ((Ints{b.x / 256, b.y / 256, b.z / 256}), (Ints{100 + c.x12, 40, 50 + c.z12})) << c.facing;
    }
}

TEST_F(FieldMenuOpsTest, ObjectValuesAndTextsStayInsideTheirResources) {
    // After 4 leading bytes come two 16-bit values per object. Three objects fit, so object 2 is
    // the last valid one and object 3 has to be refused.
    std::vector<std::uint8_t> values(4 + 4 * 3, 0);
    put16(values, 4 + 4 * 2, 0xFFF6);
    put16(values, 6 + 4 * 2, 33);
    std::vector<std::uint8_t> texts(4 + 4 + 8, 0);
    // Text offsets count from behind the 4 leading bytes: entry 1 holds 4, so its text begins at
    // byte 8.
    put16(texts, 4 + 2 * 1, 4);
    std::memcpy(texts.data() + 8, "Gate", 5);
    set_resources({{257, texts}, {258, values}});
    set_half(12, 2);
    set_half(14, 0);
    field_menu_lookup_object_value();
    EXPECT_EQ(half(14), -10);
    // Half 14 is both selector and result. The -10 from the first lookup is not 0, so this call
    // picks the second value.
    field_menu_lookup_object_value();
    EXPECT_EQ(half(14), 33);
    set_half(12, 255);
    field_menu_lookup_object_value();
    EXPECT_EQ(half(14), -1);
    set_half(12, 3);
    set_half(14, 0);
    field_menu_lookup_object_value();
    EXPECT_EQ(half(14), 0);
    EXPECT_EQ(diagnostic(), (Ints{0x8002, 37, 3, 0}));

    set_half(12, 1);
    field_menu_publish_object_text();
    EXPECT_EQ(macro(0), "Gate");
    // The offset of object 40 would lie at byte 4 + 80 = 84, far past the 16 bytes of the
    // resource.
    set_half(12, 40);
    field_menu_publish_object_text();
    EXPECT_EQ(diagnostic(), (Ints{0x8002, 38, 40, 0}));
}

// Clears both element tables and makes land 7 current, so that only the levels and favourites a
// test sets can give weight.
class FieldMenuLandTest : public FieldMenuOpsTest {
protected:
    void SetUp() override {
        FieldMenuOpsTest::SetUp();
        std::memset(g_field_weekday_favored_elements, 0, sizeof g_field_weekday_favored_elements);
        std::memset(g_field_element_pairs, 0, sizeof g_field_element_pairs);
        g_current_land = 7;
    }
    // The list must hold eight levels, one per element, as each is read without a check.
    static void levels(std::vector<int> l) {
        for (int k = 0; k < 8; ++k) game().lands[7].levels[k] = static_cast<std::uint8_t>(l[k]);
    }
    // Runs the draw in both modes on the same roll. Mode 0 answers in local byte 5 and mode 1 in
    // byte 6, with 255 for no element.
    static Ints draw(std::int32_t random) {
        Ints out;
        for (int mode = 0; mode < 2; ++mode) {
            set_byte(0, mode);
            next_random(random);
            field_menu_draw_land_element();
        }
        return {byte(5), byte(6)};
    }
};

TEST_F(FieldMenuLandTest, LowLevelsDrawNoElement) {
    levels({2, 2, 2, 2, 2, 2, 2, 2});
    // Being favoured does not help element 1 at level 2.
    g_field_weekday_favored_elements[3] = 1;
    game().control.weekday = 3;
    for (const std::int32_t r : {0, 16384, 32767}) EXPECT_EQ(draw(r), (Ints{255, 255})) << r;
}

TEST_F(FieldMenuLandTest, AFavouredElementAtLevel3HasWeight1) {
    levels({0, 0, 3, 0, 0, 0, 0, 0});
    g_field_weekday_favored_elements[5] = 2;
    game().control.weekday = 5;
    // Mode 1 gives element 2 only for a draw of 162 of 648.
    EXPECT_EQ(draw(8192), (Ints{2, 2}));
    // 8243 * 648 / 32768 is just over 163, one past the single value that element 2 holds in mode
    // 1. Mode 0 has a total weight of 1, so it still gives element 2.
    EXPECT_EQ(draw(8243), (Ints{2, 255}));
    // Past the table a weekday favours no element.
    game().control.weekday = 9;
    EXPECT_EQ(draw(8192), (Ints{255, 255}));
}

TEST_F(FieldMenuLandTest, TheDrawWalksTheCumulativeWeights) {
    // Weights: element 0 level 5 -> 16, element 4 level 4 -> 1, element 7 level 9 -> 81.
    levels({5, 0, 0, 0, 4, 0, 0, 9});
    g_field_weekday_favored_elements[0] = 6;
    struct Case {
        std::int32_t random, mode0, mode1;
    };
    // Mode 0 draws from 98; mode 1 from 648 with element k at 81 k.
    for (const Case c : {Case{0, 0, 0}, Case{5349, 0, 255}, Case{5350, 4, 255}, Case{5685, 7, 255}, Case{16384, 7, 4},
                         Case{32767, 7, 7}}) {
        EXPECT_EQ(draw(c.random), (Ints{c.mode0, c.mode1})) << c.random;
    }
}

TEST_F(FieldMenuOpsTest, AffinityWeighsBothValues) {
    g_field_element_pairs[3] = 5;
    set_byte(6, 0b10'01'00'11);  // fields: 3, 0, 1, 2
    set_byte(7, 1);
    set_half(16, 100);
    set_half(18, 100);
    set_byte(4, 2);
    set_byte(8, 4);
    set_byte(10, 0);
    set_byte(3, 5);
    set_byte(5, 0x53);  // low nibble 3 pairs with 5; high nibble 5 is 5
    field_menu_apply_affinity();
    // (100 / 10 + 2 * 1 * 2) * 11 and (100 / 10 + 2 * 3 * 10) * 11.
    EXPECT_EQ(half(16), 154);
    EXPECT_EQ(half(18), 770);

    set_byte(10, 1);
    // Results are held between 0 and 32767. 30000 / 10 * 11 is already 33000, more than a signed
    // half can store, and the negative start ends at 0.
    set_half(16, -2000);
    set_half(18, 30000);
    field_menu_apply_affinity();
    EXPECT_EQ(half(16), 0);
    EXPECT_EQ(half(18), 32767);
}

TEST_F(FieldMenuOpsTest, DefaultLandsAndTheCurrentLand) {
    // Land 6 is not a default land, so a flag set beforehand shows that the reset also clears.
    game().lands[6].flags.artifact_obtained = 1;
    field_reset_default_lands();
    for (const int land : {0, 7, 23, 32}) EXPECT_EQ(game().lands[land].flags.artifact_obtained, 1u) << land;
    for (const int land : {6, 14, 20, 28, 33}) EXPECT_EQ(game().lands[land].flags.artifact_obtained, 0u) << land;
    EXPECT_EQ(game().control.artifact_count, 29);
    // The order number of land 23 equals the artifact count.
    EXPECT_EQ(game().lands[23].artifact_order, 29);
    g_current_land = 12;
    field_reset_current_land();
    EXPECT_EQ(g_current_land, 0);
}

}  // namespace
