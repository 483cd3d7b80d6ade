// The golem roster operations: creating and dismissing golems, the roster's display groups, the
// joined golem's class and colour, and the logic block list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_menu_ops_fixture.h"
#include "main/main_globals.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

// Runs the golem roster operations against the saved game and checks both what they store and what
// they answer. Each test fills records and roster slots, passes its operands through the script's
// words, halves or results, calls an operation and reads the answer from the same variable area. A
// roster slot holds a record number, with 3 for an empty slot; `joined_golem` uses the same
// numbering. The low half of `golem_count` is the count, and its upper half is a saved group that
// must survive changes to the count.
class FieldMenuGolemTest : public FieldMenuOpsTest {
protected:
    void SetUp() override {
        FieldMenuOpsTest::SetUp();
        std::memset(g_field_logic_block_classes, 0, sizeof g_field_logic_block_classes);
        std::memset(g_field_golem_palette_slots, 0, sizeof g_field_golem_palette_slots);
    }
    // Puts the record into a roster slot without touching `golem_count`, so a test that depends on
    // the count sets it itself. The name is copied without a length check and must fit the record.
    static void set_golem(int record, int slot, const char* name = "Golem") {
        std::strcpy(reinterpret_cast<char*>(game().golem_records[record].name), name);
        game().golem_order[slot] = static_cast<std::uint8_t>(record);
    }
    static std::string name_of(const std::uint8_t* name) { return reinterpret_cast<const char*>(name); }
    static std::vector<int> order() {
        return {game().golem_order[0], game().golem_order[1], game().golem_order[2]};
    }
    // The name given by `item_of` is replaced, so that a test can tell which inventory entry ended
    // up where.
    static void add_item(int index, const char* name) {
        game().items[index] = item_of(1, 2);
        std::strcpy(reinterpret_cast<char*>(game().items[index].name), name);
    }
};

// A part and a slot are chosen as for a valid creation, so the full roster is what stops it. The
// snapshot covers the whole saved game, which shows that neither the part nor the counters were
// used up.
TEST_F(FieldMenuGolemTest, CreatingWithAFullRosterChangesNothing) {
    for (int r = 0; r < 3; ++r) set_golem(r, r);
    game().golems_created = 17;
    game().golem_count = 3;
    add_item(0, "part");
    set_results({0});
    set_word(0, 1);
    std::vector<std::uint8_t> saved(g_saved_game.bytes, g_saved_game.bytes + sizeof g_saved_game);
    field_menu_create_golem();
    EXPECT_EQ(std::memcmp(saved.data(), g_saved_game.bytes, saved.size()), 0);
    EXPECT_TRUE(log().empty());
}

TEST_F(FieldMenuGolemTest, CreatingIntoAShownSlotMovesThatGolemAndTakesTheParts) {
    set_golem(2, 0, "Old");
    game().golem_count = 0x21;
    game().golems_created = 200;
    add_item(0, "arm");
    add_item(1, "keep");
    add_item(2, "leg");
    // The order of the choice is the order of the parts: entry 2 becomes source item 0 and entry 0
    // becomes source item 1.
    set_results({2, 0});
    set_word(0, 0);
    field_menu_create_golem();
    // The new golem takes slot 0 in record 1, and old record 2 moves to the empty slot 1. Slot 2
    // stays empty.
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    // Only the low half counts up, from 1 to 2; the 2 in the upper half stays.
    EXPECT_EQ(game().golem_count, 0x22);
    // The creation counter stays at 200 here, while the next test sees 5 become 6.
    EXPECT_EQ(game().golems_created, 200);
    const GolemRecord& golem = game().golem_records[1];
    EXPECT_EQ(name_of(golem.source_items[0].name), "leg");
    EXPECT_EQ(name_of(golem.source_items[1].name), "arm");
    EXPECT_EQ(golem.source_items[2].name[0], 0);
    EXPECT_EQ(golem.source_items[3].name[0], 0);
    // The inventory is compacted behind the parts taken.
    EXPECT_EQ(name_of(game().items[0].name), "keep");
    EXPECT_EQ(game().items[1].name[0], 0);
    EXPECT_EQ(log(), std::vector<std::string>{"palettes"});

}

// Record 2 fills two slots, so no slot is empty although record 0 is unused. With nowhere to move
// the shown golem, only the entry of slot 0 is replaced: 2, 2, 1 becomes 0, 2, 1. The data of
// record 2 must survive, because slot 1 still refers to it.
TEST_F(FieldMenuGolemTest, CreatingOverAGolemWithNoEmptySlotOverwritesItInTheRoster) {
    set_golem(2, 0, "Shown");
    set_golem(2, 1, "Shown");
    set_golem(1, 2);
    game().golems_created = 5;
    set_word(0, 0);
    field_menu_create_golem();
    EXPECT_EQ(order(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(game().golems_created, 6);
    EXPECT_EQ(name_of(game().golem_records[2].name), "Shown");
}

TEST_F(FieldMenuGolemTest, DismissingReturnsThePartsThatFit) {
    set_golem(1, 2);
    game().golem_count = 0x12;
    GolemRecord& golem = game().golem_records[1];
    const char* parts[4] = {"p0", "p1", "p2", "p3"};
    for (int i = 0; i < 4; ++i) {
        golem.source_items[i] = item_of(0, 1);
        std::strcpy(reinterpret_cast<char*>(golem.source_items[i].name), parts[i]);
    }
    // With 98 entries taken, only 98 and 99 are left, so the first two of the four parts come
    // back.
    for (int i = 0; i < 98; ++i) add_item(i, "full");
    // `logic_type` holds the owner's record number. Block 5 belongs to golem 1 and is released:
    // owner 3, not placed, but with its id and rotation kept. Block 6 belongs to golem 0 and must
    // stay placed.
    LogicBlock& owned = game().logic_blocks[5];
    owned.logic_type = 1;
    owned.placed = 1;
    owned.id = 9;
    owned.rotation = 2;
    game().logic_blocks[6].logic_type = 0;
    game().logic_blocks[6].placed = 1;
    set_word(0, 2);
    field_menu_dismiss_golem();
    EXPECT_EQ(name_of(game().items[98].name), "p0");
    EXPECT_EQ(name_of(game().items[99].name), "p1");
    EXPECT_EQ(golem.name[0], 0);
    EXPECT_EQ(game().golem_order[2], 3);
    EXPECT_EQ(game().golem_count, 0x11);
    EXPECT_EQ(owned.logic_type, 3u);
    EXPECT_EQ(owned.placed, 0u);
    EXPECT_EQ(owned.id, 9u);
    EXPECT_EQ(owned.rotation, 2u);
    EXPECT_EQ(game().logic_blocks[6].placed, 1u);
}

// `golem_display_order` has two bits for each group, lowest group first, and they name the slot in
// which that group is shown. Refreshing must turn any stored value into a permutation of slots 0
// to 2, because duplicates or a 3 would leave a slot without a group.
TEST_F(FieldMenuGolemTest, RefreshingNormalisesTheDisplayGroups) {
    struct Case {
        std::uint8_t stored;
        std::uint8_t normalised;
    };
    // Group 0 in slot a; group 1 in b, or the lowest slot free of a and c; group 2 in the rest.
    for (const Case c : {Case{0x3F, 2 | 0 << 2 | 1 << 4}, Case{0x24, 0 | 1 << 2 | 2 << 4}, Case{0x11, 1 | 0 << 2 | 2 << 4},
                         Case{0x0A, 2 | 1 << 2 | 0 << 4}, Case{0xD8, 0 | 2 << 2 | 1 << 4 | 0xC0}}) {
        // Example 0x0A stores slots 2, 2, 0. Group 0 keeps slot 2, group 1 collides with it and
        // takes slot 1, and group 2 gets slot 0. Case 0xD8 shows that the top two bits are carried
        // over unchanged.
        game().golem_display_order = c.stored;
        set_word(0, 0);
        field_menu_refresh_golem_order();
        EXPECT_EQ(game().golem_display_order, c.normalised) << int(c.stored);
    }
    // Statuses: the joined golem 3, another golem its record, an empty slot 4 + its group.
    set_golem(2, 0);
    set_golem(0, 2);
    game().joined_golem = 0;
    game().golem_display_order = 0x3F;
    set_word(0, 1);
    field_menu_refresh_golem_order();
    // Halves 6, 8 and 10 are the statuses of slots 0, 1 and 2. The order 0x3F normalises to slots
    // 2, 0, 1, so the empty slot 1 has group 2 and reports 4 + 2 = 6.
    EXPECT_EQ(half(6), 2);
    EXPECT_EQ(half(8), 6);
    EXPECT_EQ(half(10), 3);
    // Half 28 is the group of the chosen slot 1, and half 30 that of the joined golem's slot 2.
    EXPECT_EQ(half(28), 2);
    EXPECT_EQ(half(30), 0);
}

TEST_F(FieldMenuGolemTest, SwappingExchangesTheGroupsOfTheSlotAndTheJoinedGolem) {
    set_golem(1, 2);
    game().joined_golem = 1;
    game().golem_display_order = 2 | 0 << 2 | 1 << 4;
    set_word(0, 0);
    field_menu_swap_golem_order();
    // Slot 0 had group 1; slot 2 (the joined golem's) had group 0.
    EXPECT_EQ(game().golem_display_order, 0 | 2 << 2 | 1 << 4);
    EXPECT_EQ(half(10), 1);
    EXPECT_EQ(half(28), 2);

    // Choosing the joined golem's own slot has nothing to exchange: the order stays and both
    // answers are 3.
    set_word(0, 2);
    field_menu_swap_golem_order();
    EXPECT_EQ(half(10), 3);
    EXPECT_EQ(half(28), 3);
    EXPECT_EQ(game().golem_display_order, 0 | 2 << 2 | 1 << 4);
}

// Blocks 0 to 2 belong to the joined golem and have classes 0, 3 and 1. Changing to class 3 keeps
// the first two and releases the third. Block 3 has the same id as block 2 but another owner, so
// the class change must pass over it.
TEST_F(FieldMenuGolemTest, AClassChangeUnplacesOnlyBlocksOfAnotherClass) {
    set_golem(2, 0);
    game().joined_golem = 2;
    g_field_logic_block_classes[4] = 0;
    g_field_logic_block_classes[5] = 3;
    g_field_logic_block_classes[6] = 1;
    const int ids[] = {4, 5, 6, 6};
    for (int i = 0; i < 4; ++i) {
        LogicBlock& b = game().logic_blocks[i];
        b.id = static_cast<std::uint32_t>(ids[i]);
        b.logic_type = 2;
        b.placed = 1;
    }
    game().logic_blocks[3].logic_type = 1;  // another golem's
    game().logic_block_count = 4;
    set_half(28, 3);
    field_menu_set_golem_class();
    EXPECT_EQ(game().golem_records[2].logic_layout.logic_class, 3u);
    // The class is also kept in the second byte of the character's info, and both copies must
    // agree.
    EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&game().characters[2].info)[1], 3);
    EXPECT_EQ(game().logic_blocks[0].placed, 1u);  // class 0: any class
    EXPECT_EQ(game().logic_blocks[1].placed, 1u);  // the new class
    EXPECT_EQ(game().logic_blocks[2].placed, 0u);
    EXPECT_EQ(game().logic_blocks[2].logic_type, 3u);
    EXPECT_EQ(game().logic_blocks[3].placed, 1u);

    // With nobody joined, the call must not write a class to any record; record 2 still has 3.
    game().joined_golem = 3;
    set_half(28, 1);
    field_menu_set_golem_class();
    EXPECT_EQ(game().golem_records[2].logic_layout.logic_class, 3u);
}

TEST_F(FieldMenuGolemTest, TheBlockListTakesFortyAndIsEmptiedBy255) {
    // Filling the blocks with ones shows which bits an added block writes: the upper 15 bits must
    // still be set afterwards.
    std::memset(game().logic_blocks, 0xFF, sizeof game().logic_blocks);
    set_half(24, 0x17);
    set_half(26, 0x25);
    for (int id = 0; id < 41; ++id) {
        set_half(28, 64 + id);
        field_menu_add_logic_block();
    }
    EXPECT_EQ(game().logic_block_count, 40);
    std::uint32_t word;
    std::memcpy(&word, &game().logic_blocks[39], sizeof word);
    // The last block was added with 64 + 39 = 103, of which the low six bits, 39, are stored.
    // Halves 26 and 24 keep only their low four bits: 0x25 gives 5 and 0x17 gives 7. The owner
    // bits are 3, so a new block belongs to no golem.
    EXPECT_EQ(word, 0xFFFE0000u | 3u | 39u << 2 | 5u << 8 | 7u << 12);
    field_menu_check_logic_blocks_full();
    EXPECT_EQ(half(16), 1);
    set_half(28, 255);
    field_menu_add_logic_block();
    EXPECT_EQ(game().logic_block_count, 0);
    field_menu_check_logic_blocks_full();
    EXPECT_EQ(half(16), 0);
}

TEST_F(FieldMenuGolemTest, ThePaletteComesFromTheColourMaterial) {
    set_golem(0, 1);
    set_word(0, 1);
    g_field_golem_palette_slots[2] = 17;
    g_field_golem_palette_slots[3] = 40;
    struct Case {
        std::int32_t material, palette;
    };
    // The table index is the material minus 96, so 98 reads entry 2 and gets 17. Entry 3 holds 40,
    // which is refused in favour of 0; materials 95 and 200 lie outside the table and also give 0.
    for (const Case c : {Case{98, 17}, Case{99, 0}, Case{95, 0}, Case{200, 0}}) {
        // A value other than 0 beforehand proves that the fallback is written and not just left
        // over.
        game().golem_records[0].palette = 9;
        set_results({c.material});
        field_menu_set_golem_palette();
        EXPECT_EQ(half(8), c.material);
        EXPECT_EQ(game().golem_records[0].palette, c.palette) << c.material;
    }
}

TEST_F(FieldMenuGolemTest, SlotQueriesAndTheJoinedGolem) {
    set_golem(1, 0, "Alpha");
    game().golem_records[1].logic_layout.logic_class = 5;
    struct Case {
        int slot, joined, state;
    };
    // Slot 1 is empty and slot 0 holds golem 1. The states are 1 for empty with nobody joined, 2
    // for empty with a golem joined, 3 for the joined golem itself and 4 for another golem.
    for (const Case c : {Case{1, 3, 1}, Case{1, 1, 2}, Case{0, 1, 3}, Case{0, 2, 4}}) {
        game().joined_golem = static_cast<std::int8_t>(c.joined);
        set_word(0, c.slot);
        field_menu_classify_golem_slot();
        EXPECT_EQ(half(4), c.state) << c.slot << " " << c.joined;
    }
    set_word(0, 0);
    field_menu_load_golem_class();
    EXPECT_EQ(half(6), 1);
    EXPECT_EQ(half(30), 5);
    field_menu_publish_golem_name();
    EXPECT_EQ(macro(0), "Alpha");
    set_word(0, 3);
    field_menu_publish_golem_name();
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8002, 10, 3, 0}));

    // A joined number above 3 is brought back to 3, meaning nobody, and the answer is 0. With
    // golem 1 joined, the answer depends on the type of character 2: 1 for type 4 and 2 for type
    // 3.
    game().joined_golem = 7;
    game().characters[2].info.kind.type = 4;
    field_menu_check_golem_creation();
    EXPECT_EQ(game().joined_golem, 3);
    EXPECT_EQ(half(16), 0);
    game().joined_golem = 1;
    field_menu_check_golem_creation();
    EXPECT_EQ(half(16), 1);
    game().characters[2].info.kind.type = 3;
    field_menu_check_golem_creation();
    EXPECT_EQ(half(16), 2);

    // The failure rate exists twice, in the golem's record and in the character's first
    // instrument, and both must be cleared together.
    game().golem_records[1].failure_rate = 30;
    game().characters[2].instruments[0].derived.golem_source.layout.failure_rate = 30;
    field_menu_clear_golem_failure_rate();
    EXPECT_EQ(game().golem_records[1].failure_rate, 0);
    EXPECT_EQ(game().characters[2].instruments[0].derived.golem_source.layout.failure_rate, 0u);

    set_half(6, 2);
    field_menu_set_active_golem();
    EXPECT_EQ(game().joined_golem, 2);
    // The saved group is the upper half of the count byte: 0x53 gives 5.
    game().golem_count = 0x53;
    field_menu_load_golem_saved_group();
    EXPECT_EQ(byte(18), 5);
}

}  // namespace
