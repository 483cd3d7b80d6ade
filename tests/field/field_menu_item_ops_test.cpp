// The item, pending-record and shared-item operations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game_diagnostic.h"
#include "field_menu_ops_fixture.h"
#include "main/main_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/script/field_script_commands.h"
#include "overlays/niki/card_transfer.h"

namespace {

using Diagnostic = std::vector<std::int32_t>;

// Reads up to the first zero byte, so a record whose first name byte is 0 gives an empty string
// even if the other letters are still there.
std::string name_of(const FieldItemRecord& r) { return reinterpret_cast<const char*>(r.name); }

// Helpers for three sets of records: the inventory, the pending records in the saved game, and the
// shared items in a global of their own. A record is held while its first name byte is set. One
// without that byte but with a value is away, and its first letter waits in `special_ids`. With
// neither it is empty. Many tests below turn on these three states.
class FieldMenuItemTest : public FieldMenuOpsTest {
protected:
    static FieldItemRecord& item(int i) { return game().items[i]; }
    static FieldItemRecord& pending(int i) { return game().pending_items[i]; }
    static FieldItemRecord& shared(int i) { return g_field_shared_items[i]; }
    // Each entry gets its own key from 1000 up, so none is taken for the small keys used by the
    // pending records.
    static void fill_inventory(void) {
        for (int i = 0; i < 100; ++i) item(i) = keyed_item("full", 1000 + i);
    }
    /// A record set aside: no name, its first name byte kept in `special_ids` byte 0, a value.
    static FieldItemRecord away_item(const char* name, std::int32_t value) {
        FieldItemRecord r = keyed_item(name, 900);
        r.special_ids[0] = r.name[0];
        r.name[0] = 0;
        r.value = value;
        return r;
    }
    static std::vector<std::uint8_t> saved(void) {
        return std::vector<std::uint8_t>(g_saved_game.bytes, g_saved_game.bytes + sizeof g_saved_game);
    }
    // Compares with the snapshot from `saved`, byte by byte. The pending records are covered, but
    // the shared items need a snapshot of their own.
    static bool unchanged(const std::vector<std::uint8_t>& before) {
        return std::memcmp(before.data(), g_saved_game.bytes, before.size()) == 0;
    }
};

TEST_F(FieldMenuItemTest, InventoryCounts) {
    item(0) = item_of(1, 2);
    item(3) = item_of(1, 4);
    item(7) = item_of(2, 4);
    field_menu_count_free_inventory();
    EXPECT_EQ(byte(31), 97);
    // Half 16 carries the question and the answer, here the category and then its count, so it has
    // to be set again before each call.
    set_half(16, 1);
    field_menu_count_inventory_kind();
    EXPECT_EQ(half(16), 2);
    // With 97 entries free, a need of 99 lacks 2. A need that fits answers 0 and does not go
    // negative.
    for (const auto& [need, missing] : {std::pair{99, 2}, std::pair{97, 0}, std::pair{5, 0}}) {
        set_half(16, need);
        field_menu_count_missing_inventory_space();
        EXPECT_EQ(half(16), missing) << need;
    }
    game().golems_created = 250;
    field_menu_fill_free_inventory();
    EXPECT_EQ(game().golems_created, 3);
    field_menu_count_free_inventory();
    EXPECT_EQ(byte(31), 0);
    EXPECT_EQ(item(50).info.category, 1u);
}

TEST_F(FieldMenuItemTest, NamesRowsAndTheChosenItem) {
    struct Case {
        std::uint32_t category, type;
        std::int32_t row;
    };
    // Each category's names start at their own row: type 5 is row 5 in category 0, 5 + 11 = 16 in
    // category 1 and 5 + 23 = 28 in category 2.
    for (const Case c : {Case{0, 5, 5}, Case{1, 5, 16}, Case{2, 5, 28}}) {
        item(4) = item_of(c.category, c.type);
        set_half(16, 4);
        field_menu_item_name_row();
        EXPECT_EQ(half(16), c.row);
    }
    set_half(16, 4);
    field_menu_publish_inventory_item();
    EXPECT_EQ(macro(0), "item");

    item(4).derived.bytes[0] = 6;
    // Above the largest figure that is reported, so the answer is 99 instead of 150.
    item(4).derived.bytes[2] = 150;
    set_results({4});
    field_menu_describe_selected_item();
    EXPECT_EQ((std::vector<std::int32_t>{byte(1), byte(2), byte(3), byte(4)}), (std::vector<std::int32_t>{4, 5, 6, 99}));
    // Without a chosen item the first three answers are 255 and the figure is 0, which overwrites
    // what the call before left there.
    set_results({});
    field_menu_describe_selected_item();
    EXPECT_EQ((std::vector<std::int32_t>{byte(1), byte(2), byte(3), byte(4)}), (std::vector<std::int32_t>{255, 255, 255, 0}));
}

// The inventory ends at index 99. An operation given 100 must record a diagnostic with that index
// and return before it changes its operand or the saved game.
TEST_F(FieldMenuItemTest, AnInventoryIndexAbove99IsRefused) {
    for (const auto op : {&field_menu_publish_inventory_item, &field_menu_item_name_row, &field_menu_publish_item_texts,
                          &field_menu_remove_record_cards}) {
        set_half(16, 100);
        const auto before = saved();
        op();
        EXPECT_EQ(diagnostic()[0], 0x8002);
        EXPECT_EQ(diagnostic()[2], 100);
        EXPECT_EQ(half(16), 100);
        EXPECT_TRUE(unchanged(before));
    }
    set_results({130});
    // A marker: it is still 9 after the refused call, so no partial description was written.
    set_byte(1, 9);
    field_menu_describe_selected_item();
    EXPECT_EQ(diagnostic(), (Diagnostic{0x8002, 88, 130, 0}));
    EXPECT_EQ(byte(1), 9);
}

TEST_F(FieldMenuItemTest, ItemTextsComeFromTheSceneAndStayInside) {
    // Resource 259 is a 4-byte header, rows of 28 bytes with one 16-bit offset per column, and
    // then the strings. Offsets count from the end of the header: row 1, column 3 has its entry at
    // byte 4 + 28 + 6 = 38, and its offset of 56 leads to the string at byte 60.
    std::vector<std::uint8_t> texts(4 + 28 * 2 + 40, 0);
    put16(texts, 4 + 28 * 1 + 2 * 3, 28 * 2);  // row 1, column 3
    std::memcpy(texts.data() + 4 + 28 * 2, "Sharp", 6);
    put16(texts, 4 + 2 * 12, 28 * 2 + 6);  // row 0, column 12
    std::memcpy(texts.data() + 4 + 28 * 2 + 6, "Edge", 5);
    // The notes have a single row of offsets. Column 3 has its entry at byte 10, and offset 8
    // leads to byte 12. Column 12 would need bytes 28 and 29, but the resource is only 22 bytes
    // long.
    std::vector<std::uint8_t> notes(4 + 8 + 10, 0);
    put16(notes, 4 + 2 * 3, 8);
    std::memcpy(notes.data() + 4 + 8, "Old", 4);
    set_resources({{259, texts}, {260, notes}});
    struct Case {
        std::uint8_t row, column;
        const char* name;
        const char* text;
        const char* note;
    };
    // In turn, so that each item's macros replace the one's before: row 5 lies past resource 259,
    // column 12's note entry past resource 260.
    const Case cases[] = {
        {1, 3, "Blade", "Sharp", "Old"}, {0, 12, "Axe", "Edge", ""}, {5, 3, "Club", "", "Old"}, {1, 3, "Blade", "Sharp", "Old"},
        {5, 12, "Dirk", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << int{c.row} << " column " << int{c.column});
        // Clears the diagnostic, so that one left by an earlier case is not taken for this one's.
        record_game_diagnostic(0, 0, 0, 0);
        item(2) = keyed_item(c.name, 5);
        item(2).derived.bytes[0] = c.row;
        item(2).derived.bytes[1] = c.column;
        set_half(16, 2);
        field_menu_publish_item_texts();
        EXPECT_EQ(macro(0), c.name);
        EXPECT_EQ(macro(1), c.text);
        EXPECT_EQ(macro(2), c.note);
        // Text and note fail separately: the one that can be read is still published and the other
        // macro becomes empty, but either failure records the diagnostic. Its last value packs row
        // and column, as in 5 << 8 | 12 = 1292.
        const bool inside = *c.text != 0 && *c.note != 0;
        EXPECT_EQ(diagnostic()[0], inside ? 0 : 0x8002);
        if (!inside) EXPECT_EQ(diagnostic(), (Diagnostic{0x8002, 96, 2, c.row << 8 | c.column}));
    }
}

// Every request uses up one card. The two requests for 5 remove both fives, leaving 255, 7, 255,
// and the requests themselves turn into 255. An unused request is 255 from the start.
TEST_F(FieldMenuItemTest, RecordCardsAreMatchedOnceEach) {
    item(8).special_ids[0] = 5;
    item(8).special_ids[1] = 7;
    item(8).special_ids[2] = 5;
    set_half(16, 8);
    set_half(0, 5);
    set_half(2, 5);
    set_half(4, 255);
    field_menu_remove_record_cards();
    EXPECT_EQ((std::vector<std::int32_t>{half(6), half(8), half(10)}), (std::vector<std::int32_t>{255, 7, 255}));
    EXPECT_EQ((std::vector<std::int32_t>{half(0), half(2), half(4)}), (std::vector<std::int32_t>{255, 255, 255}));
    // Only the script's halves change; the item record keeps its cards.
    EXPECT_EQ(item(8).special_ids[0], 5);

    set_results({8});
    field_menu_load_record_cards();
    EXPECT_EQ((std::vector<std::int32_t>{half(0), half(2), half(4)}), (std::vector<std::int32_t>{5, 7, 5}));
}

TEST_F(FieldMenuItemTest, ACopiedTemplateItemStaysInsideResource5) {
    // Room for the header and exactly two records of 64 bytes. Template 1 ends at byte 132, the
    // end of the resource, so template 2 is the first index to be refused.
    std::vector<std::uint8_t> templates(4 + 2 * 64, 0);
    std::memcpy(templates.data() + 4 + 64, "Second", 7);
    set_resources({{5, templates}});
    set_byte(0, 1);
    field_menu_copy_resource_item();
    EXPECT_EQ(name_of(item(0)), "Second");
    EXPECT_EQ(macro(0), "Second");
    set_byte(0, 2);
    field_menu_copy_resource_item();
    EXPECT_EQ(diagnostic(), (Diagnostic{0x8002, 90, 2, 0}));
    EXPECT_EQ(item(1).name[0], 0);
}

TEST_F(FieldMenuItemTest, AddingAPendingRecord) {
    pending(0) = keyed_item("Held", 7);
    pending(0).value = 3;
    item(0) = keyed_item("Same", 7);
    item(1) = keyed_item("Keyless", 0);
    item(2) = keyed_item("New", 8);
    struct Case {
        std::int32_t index, answer;
    };
    // Item 0 has the key of a record that is already pending and is answered with 3. Item 1 has
    // key 0, which cannot identify it, and is answered with 2. Neither may be moved.
    for (const Case c : {Case{0, 3}, Case{1, 2}}) {
        set_results({c.index});
        const auto before = saved();
        field_menu_add_pending_record();
        EXPECT_EQ(byte(31), c.answer);
        EXPECT_TRUE(unchanged(before));
    }
    set_results({2});
    // Answer 1 means moved: the record goes to the first empty pending place with value 1, and its
    // inventory entry is cleared.
    field_menu_add_pending_record();
    EXPECT_EQ(byte(31), 1);
    EXPECT_EQ(name_of(pending(1)), "New");
    EXPECT_EQ(pending(1).value, 1);
    EXPECT_EQ(name_of(item(2)), "");
    set_results({});
    // A marker that the answer 0 for an empty choice has to replace.
    set_byte(31, 9);
    field_menu_add_pending_record();
    EXPECT_EQ(byte(31), 0);
    for (int i = 2; i < 4; ++i) pending(i) = keyed_item("Other", 20 + i);
    set_results({0});
    // A new key, so that the item is no longer a duplicate and only the lack of a free pending
    // place can turn it down.
    item(0).key.first = 99;
    field_menu_add_pending_record();
    EXPECT_EQ(byte(31), 0);
    field_menu_count_free_pending_items();
    EXPECT_EQ(byte(31), 0);
}

// Held records with value 0 are dropped and the other held ones move down into free places, so
// "Last" goes from 3 to 0. An away record keeps its index and its value, and the held ones are
// packed around it.
TEST_F(FieldMenuItemTest, CompactingKeepsAwayRecordsAndMovesHeldOnes) {
    pending(0) = keyed_item("Spent", 1);  // held with value 0
    pending(1) = away_item("Away", 4);
    pending(3) = keyed_item("Last", 3);
    pending(3).value = 2;
    field_menu_compact_pending_items();
    EXPECT_EQ(name_of(pending(0)), "Last");
    EXPECT_EQ(pending(0).value, 2);
    EXPECT_EQ(pending(1).name[0], 0);
    EXPECT_EQ(pending(1).value, 4);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(pending(i).name[0], 0) << i;
        EXPECT_EQ(pending(i).value, 0) << i;
    }
}

TEST_F(FieldMenuItemTest, TakingAndRestoringPendingItems) {
    pending(0) = keyed_item("First", 1);
    pending(0).value = 1;
    pending(1) = keyed_item("Second", 2);
    pending(1).value = 1;
    set_byte(2, 0);
    // The item goes to the first free inventory entry, and the pending records behind it close the
    // gap, which is why "Second" is at 0 afterwards.
    field_menu_take_pending_item();
    EXPECT_EQ(name_of(item(0)), "First");
    EXPECT_EQ(name_of(pending(0)), "Second");
    EXPECT_EQ(pending(1).name[0], 0);

    // Into a full inventory the item stays pending.
    fill_inventory();
    const auto before = saved();
    field_menu_take_pending_item();
    EXPECT_TRUE(unchanged(before));

    pending(2) = away_item("Back", 6);
    // Finds the away record, puts its first letter back and hands its value over in word 8. The
    // record's own value becomes 0, so the same value cannot be handed out twice.
    field_menu_restore_pending_item();
    EXPECT_EQ(byte(2), 2);
    EXPECT_EQ(word(8), 6);
    EXPECT_EQ(name_of(pending(2)), "Back");
    EXPECT_EQ(pending(2).value, 0);
    EXPECT_EQ(macro(0), "Back");

    // Nothing away: value 0, and the records are compacted (the restored one had value 0).
    field_menu_restore_pending_item();
    EXPECT_EQ(byte(2), 255);
    EXPECT_EQ(word(8), 0);
    EXPECT_EQ(pending(2).name[0], 0);
}

// Each set has four records, so index 4 is the first one refused. The shared items are compared
// separately as 4 * 64 = 256 bytes, since they lie outside the saved game.
TEST_F(FieldMenuItemTest, RecordsAbove3AreRefused) {
    for (const auto op : {&field_menu_take_pending_item, &field_menu_describe_pending_item, &field_menu_set_aside_shared_item,
                          &field_menu_describe_shared_item}) {
        set_byte(2, 4);
        set_byte(3, 9);
        const auto before = saved();
        const std::vector<std::uint8_t> shared_before(reinterpret_cast<std::uint8_t*>(g_field_shared_items),
                                                      reinterpret_cast<std::uint8_t*>(g_field_shared_items) + 256);
        op();
        EXPECT_EQ(diagnostic()[0], 0x8002);
        EXPECT_EQ(diagnostic()[2], 4);
        EXPECT_EQ(byte(3), 9);
        EXPECT_TRUE(unchanged(before));
        EXPECT_EQ(std::memcmp(shared_before.data(), g_field_shared_items, 256), 0);
    }
}

TEST_F(FieldMenuItemTest, DescribingAPendingItem) {
    name_item(9);
    pending(0) = keyed_item("Known", 4);
    pending(1) = keyed_item("Strange", 5);
    pending(1).info.category = 1;
    pending(1).info.item_type = 2;
    pending(1).info.material = 9;
    // The same key as pending record 0, which makes that record known and its answer in byte 3 a
    // 2.
    game().characters[0].instruments[2] = keyed_item("Mine", 4);
    set_byte(2, 0);
    field_menu_describe_pending_item();
    EXPECT_EQ(byte(6), 2);
    EXPECT_EQ(byte(3), 2);
    EXPECT_EQ(macro(0), "Known");
    set_byte(2, 1);
    field_menu_describe_pending_item();
    EXPECT_EQ(byte(3), 0);
    EXPECT_EQ(macro(0), "Strange");
    EXPECT_EQ(byte(4), 1);
    EXPECT_EQ(byte(5), 13);
    // Type 2 in category 1 gives name row 2 + 11 = 13, the same row rule as for inventory items.
    EXPECT_EQ(macro(1), "I9");
    set_byte(2, 3);
    // Record 3 is empty and is answered with 1, unlike the 0 for a held record whose key is not
    // found.
    field_menu_describe_pending_item();
    EXPECT_EQ(byte(3), 1);
}

TEST_F(FieldMenuItemTest, SettingAsideAndSynchronisingSharedItems) {
    shared(0) = keyed_item("Lent", 1);
    shared(1) = keyed_item("Other", 2);
    set_byte(24, 0);
    shared(0).special_ids[0] = 33;
    shared(1).special_ids[0] = 34;
    set_word(8, 12);
    // Setting aside first copies `special_ids[0]` to the script, to byte 24 for record 0 and byte
    // 25 for record 1. Only then can the first letter of the name take its place. The value comes
    // from word 8.
    for (const int s : {0, 1}) {
        set_byte(2, s);
        field_menu_set_aside_shared_item();
    }
    EXPECT_EQ(byte(24), 33);
    EXPECT_EQ(byte(25), 34);
    EXPECT_EQ(shared(0).name[0], 0);
    EXPECT_EQ(shared(0).special_ids[0], 'L');
    EXPECT_EQ(shared(0).value, 12);

    // Back from the diary: record 0 stays away (250), record 1 comes back and is copied over.
    set_byte(25, 250);
    set_byte(26, 71);
    set_byte(30, 1);
    g_field_niki_state = 0;
    field_menu_sync_shared_items();
    EXPECT_EQ(shared(0).name[0], 0);
    EXPECT_EQ(name_of(shared(1)), "Other");
    EXPECT_EQ(shared(1).special_ids[0], 71);
    EXPECT_EQ(name_of(item(0)), "Other");
    // Byte 30 follows the state just synchronised. A second call with the same state leaves it
    // alone, as checked further down.
    EXPECT_EQ(byte(30), 0);

    // Into the diary: held records without a value get 1.
    shared(2) = keyed_item("Fresh", 3);
    g_field_niki_state = 1;
    field_menu_sync_shared_items();
    EXPECT_EQ(shared(2).value, 1);
    EXPECT_EQ(byte(30), 1);
    field_menu_sync_shared_items();
    EXPECT_EQ(byte(30), 1);

    field_menu_clear_shared_items();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(shared(i).name[0] | shared(i).value, 0);
}

TEST_F(FieldMenuItemTest, DescribingASharedItemWeighsItsFigure) {
    name_item(3);
    pending(0) = keyed_item("Pending", 40);
    shared(0) = keyed_item("Seen", 40);
    set_byte(2, 0);
    field_menu_describe_shared_item();
    // A shared item whose key is already among the pending records is answered with 2; the "Far"
    // items below have an unknown key and get 0.
    EXPECT_EQ(byte(3), 2);

    struct Case {
        std::uint32_t category;
        std::uint32_t nibbles;
        std::int32_t figure;
    };
    // Armour sums its four values; the nibbles decide "low" (below 41).
    for (const Case c : {Case{1, 0x22222222u, 100}, Case{1, 0x66666666u, static_cast<std::int16_t>(0x8000 + 100)},
                         Case{0, 0, 30}}) {
        shared(1) = keyed_item("Far", 41);
        shared(1).info.category = c.category & 3;
        shared(1).info.material = 3;
        shared(1).bonus_nibbles.word = c.nibbles;
        shared(1).stat_nibbles.word = 0x00000011u;
        if (c.category == 1)
            for (std::uint16_t& v : shared(1).derived.armor_values) v = 25;
        else
            shared(1).derived.weapon.power = 30;
        shared(1).value = 1234;
        set_byte(2, 1);
        field_menu_describe_shared_item();
        EXPECT_EQ(byte(3), 0);
        EXPECT_EQ(half(6), c.figure) << c.category;
        EXPECT_EQ(word(8), 1234);
        // Byte 12 is the number of decimal digits in the value: 4 for 1234, and 1 for the 5 used
        // below.
        EXPECT_EQ(byte(12), 4);
        EXPECT_EQ(macro(1), "I3");
    }
    // An instrument is low while its first derived byte is 0.
    shared(1).info.category = 2;
    // A first derived byte other than 0 means the instrument is not low, so its figure, taken from
    // byte 2, carries the top bit.
    shared(1).derived.bytes[0] = 1;
    shared(1).derived.bytes[2] = 77;
    shared(1).value = 5;
    field_menu_describe_shared_item();
    EXPECT_EQ(half(6), static_cast<std::int16_t>(0x8000 + 77));
    EXPECT_EQ(byte(12), 1);
}

}  // namespace
