// What the crafting lists hold and what picks on them publish: materials, equipment, golem
// parts and companions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/script_shared_globals.h"
#include "gosub/gosub_fixture.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/gosub/gosub_globals.h"

namespace {

namespace pad = menu_test::pad;
using gosub_test::archive_text;
using gosub_test::GosubTest;

// Each test fills the saved game with held materials, equipment, golems or pets, then opens
// crafting screens by id, which turns those records into rows in g_gosub_rows. A pick confirms a
// row, and a completed choice ends up in g_gosub_result_values, in the order picked. The records
// must be in place before the list is built, because the rows are made at that moment. Everything
// passes through shared globals, so the tests read the rows, counts and colours directly after
// each step.
class Selection : public GosubTest {
protected:
    // Both species fields get the same number, so the egg flag and the hatch counter are what set
    // an egg's row apart from a hatched pet's.
    static void put_pet(int slot, const char* name, bool egg, int hatch_counter, int species = 2) {
        PetRecord& pet = g_saved_game_ctx->pets[slot];
        std::snprintf(reinterpret_cast<char*>(pet.name), sizeof pet.name, "%s", name);
        pet.species = static_cast<std::uint8_t>(species);
        pet.egg_species = static_cast<std::uint8_t>(species);
        pet.status.flags.egg = egg ? 1 : 0;
        pet.hatch_counter = static_cast<std::uint16_t>(hatch_counter);
    }
    static void put_golem(int record, const char* name) {
        GolemRecord& golem = g_saved_game_ctx->golem_records[record];
        std::snprintf(reinterpret_cast<char*>(golem.name), sizeof golem.name, "%s", name);
    }
    /// Moves the cursor to `row` and confirms it.
    void pick(int row) {
        // Setting the cursor directly skips the navigation, so a pick depends on the row number
        // alone and not on where the cursor stood.
        g_gosub_cursor_row = row;
        frame(pad::confirm);
        settle();
    }
};

TEST_F(Selection, MaterialsListHeldIdsInOrderWithTheirCounts) {
    // Held out of order on purpose: the rows must come out by id, 3 before 10, and 64 must not get
    // a row on screen 0.
    hold(10, 2);
    hold(3, 5);
    hold(64, 7);  // a secondary material
    open({0});
    ASSERT_EQ(g_gosub_row_count, 2);
    EXPECT_EQ(g_gosub_rows[0].index, 3);
    EXPECT_EQ(g_gosub_rows[0].value, 5);
    EXPECT_EQ(g_gosub_rows[1].index, 10);
    // Drops what opening recorded, so the count of 1 below covers a single drawn frame.
    clear_events();
    frame();
    const std::vector<std::string> t = texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "text 12,2 a0 c4 " + archive_text(0, 3)), t.end());
    EXPECT_EQ(menu_test::count("number 5 220,2 a1 c4"), 1);  // right-aligned at window width - 12
}

TEST_F(Selection, ColourMaterialsNameTheirColourFromTheImagesColourTable) {
    // The byte at the material's id in this table is the entry number of its colour name: 7 at
    // offset 100 makes row 1 read entry 7 of text table 11.
    gosub_.put8(sov_unit_gosub_table_gosub_item_colors, 100, 7);
    gosub_.put8(sov_unit_gosub_table_gosub_item_colors, 97, 3);
    // Opening has to replace this leftover: id 101 must show entry 0, not entry 9.
    g_gosub_item_colors[101] = 9;  // a value from before, which the image doesn't hold
    hold(97, 1);
    hold(100, 2);
    hold(101, 1);
    open({15});
    ASSERT_EQ(g_gosub_row_count, 3);
    const auto desc = [](int row) { return std::string(reinterpret_cast<const char*>(g_gosub_rows[row].desc)); };
    EXPECT_EQ(desc(0), archive_text(11, 3));
    EXPECT_EQ(desc(1), archive_text(11, 7));
    EXPECT_EQ(desc(2), archive_text(11, 0));
}

TEST_F(Selection, EquipmentRowsComposeMaterialAndTypeWithinTheirBuffer) {
    put_equipment(0, 1, "Mail");
    FieldItemRecord& item = g_saved_game_ctx->items[0];
    item.info.material = 4;
    item.info.item_type = 2;
    item.derived.armor_values[0] = 3;
    item.derived.armor_values[3] = 4;
    put_equipment(1, 2, "Harp");
    open({5});
    ASSERT_EQ(g_gosub_row_count, 2);
    const GosubListRow& row = g_gosub_rows[0];
    const std::string desc = reinterpret_cast<const char*>(row.desc);
    // rfind with position 0 matches only at the start, so this says that the description begins
    // with the material's name; the next check says that it ends with the type's name.
    EXPECT_EQ(desc.rfind(archive_text(0, 4), 0), 0u);
    // For equipment kind 1 the type name sits 11 entries on in text table 2: item_type 2 reads
    // entry 13.
    EXPECT_EQ(desc.substr(desc.size() - archive_text(2, 13).size()), archive_text(2, 13));
    EXPECT_EQ(row.stats[3], 4);
    EXPECT_EQ(row.equipment_kind, 1);
    EXPECT_EQ(g_gosub_window_height, 132);

    // A material name longer than the buffer: the text stays inside its 80 bytes.
    std::uint8_t* archive = g_gosub_text_archive;
    // The archive holds 32-bit table offsets, table 0's at byte 4. Each table starts with 16-bit
    // string offsets counted from the table itself, so string 4's is at table0 + 8. memcpy reads
    // them without needing aligned addresses.
    std::uint32_t table0;
    std::memcpy(&table0, archive + 4, 4);
    std::uint16_t at;
    std::memcpy(&at, archive + table0 + 2 * 4, 2);
    // No terminator is left within these 200 bytes, so material name 4 alone is longer than the
    // whole 80-byte buffer.
    std::memset(archive + table0 + at, 'x', 200);  // runs over the following strings
    // Entering the screen again composes the rows anew from the altered archive.
    gosub_enter_screen(5);
    EXPECT_LT(std::strlen(reinterpret_cast<const char*>(g_gosub_rows[0].desc)), 80u);
    // Index 79 is the buffer's last byte and has to stay the terminator, however long the name is.
    EXPECT_EQ(g_gosub_text_buffers[0][79], 0);
}

TEST_F(Selection, GolemPartsTakeOneWeaponAndThreeArmourPieces) {
    put_equipment(0, 0, "Sword");
    put_equipment(1, 0, "Axe");
    // Four armour pieces, one more than a golem takes, so one is still unpicked at the end.
    for (int i = 2; i < 6; ++i) put_equipment(i, 1, "Mail");
    put_equipment(6, 2, "Harp");  // instruments are no golem parts
    open({9});
    ASSERT_EQ(g_gosub_row_count, 6);
    pick(0);
    // Taking one weapon greys the other, and the colour is what makes the next pick do nothing.
    EXPECT_EQ(g_gosub_rows[1].text_color, GOSUB_COLOR_DIM);
    pick(1);  // refused: greyed
    EXPECT_EQ(g_gosub_selection_count, 1);
    pick(3);
    pick(2);
    // One weapon and two armour pieces are chosen, but nothing is published until the set of four
    // is complete.
    EXPECT_EQ(g_gosub_result_count, 0);
    pick(5);
    ASSERT_EQ(g_gosub_result_count, 4);
    // The values follow the order of picking, 0, 3, 2, 5, not the order of the rows.
    EXPECT_EQ(g_gosub_result_values[0], 0);
    EXPECT_EQ(g_gosub_result_values[1], 3);
    EXPECT_EQ(g_gosub_result_values[2], 2);
    EXPECT_EQ(g_gosub_result_values[3], 5);
    EXPECT_EQ(frame(), 1);
}

TEST_F(Selection, GolemPartsWithoutAWeaponPublishNothing) {
    put_equipment(0, 0, "Sword");
    for (int i = 1; i < 5; ++i) put_equipment(i, 1, "Mail");
    open({9});
    pick(1);
    pick(2);
    pick(3);
    // Three armour pieces are the limit, so the fourth is greyed while the weapon, still needed,
    // stays open.
    EXPECT_EQ(g_gosub_rows[4].text_color, GOSUB_COLOR_DIM);
    EXPECT_EQ(g_gosub_rows[0].text_color, GOSUB_COLOR_NORMAL);
    EXPECT_EQ(g_gosub_result_count, 0);
    // Confirming a row that is already chosen gives it back, which brings the armour below its
    // limit.
    pick(2);  // taken back: the other armour is offered again
    EXPECT_EQ(g_gosub_rows[4].text_color, GOSUB_COLOR_NORMAL);
    pick(2);
    pick(0);
    EXPECT_EQ(g_gosub_result_count, 4);
    EXPECT_EQ(g_gosub_result_values[3], 0);  // the weapon last, as picked
}

TEST_F(Selection, CompanionsListGolemsFirstAndEggStages) {
    // The entries are golem numbers in list order: 1 comes first, the 3 gives no row, and golem 0
    // is still listed after it.
    g_saved_game_ctx->golem_order[0] = 1;
    g_saved_game_ctx->golem_order[1] = 3;
    g_saved_game_ctx->golem_order[2] = 0;
    g_saved_game_ctx->joined_golem = 0;
    put_golem(0, "Gol0");
    put_golem(1, "Gol1");
    put_pet(0, "Egg5", true, 5, 10);
    // Slot 1 stays empty, so a pet row's index must be its slot and not its place in the list:
    // Egg6 is the second pet but has index 2.
    put_pet(2, "Egg6", true, 6);
    put_pet(3, "Egg31", true, 31);
    put_pet(4, "Pet", false, 0);
    g_saved_game_ctx->joined_pet = 4;
    gosub_build_companion_list(0);
    ASSERT_EQ(g_gosub_row_count, 6);
    struct Row {
        const char* name;
        int index, detail_id, variant, group;
        std::uint32_t flags;
    };
    // An egg's detail id is 72 plus its species: 10 gives 82 and 2 gives 74, while the hatched pet
    // keeps plain 2. The variant grows with the hatch counter: 5 gives 0, 6 gives 1 and 31 gives
    // 2. Group 1 marks the golem and the pet that have joined.
    const Row rows[] = {{"Gol1", 0, 0, 0, 0, 0},
                        {"Gol0", 0, 0, 0, 1, 0},
                        {"Egg5", 0, 82, 0, 0, GOSUB_ROW_PET | GOSUB_ROW_EGG},
                        {"Egg6", 2, 74, 1, 0, GOSUB_ROW_PET | GOSUB_ROW_EGG},
                        {"Egg31", 3, 74, 2, 0, GOSUB_ROW_PET | GOSUB_ROW_EGG},
                        {"Pet", 4, 2, 0, 1, GOSUB_ROW_PET}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const GosubListRow& r = g_gosub_rows[i];
        EXPECT_STREQ(reinterpret_cast<const char*>(r.name), rows[i].name);
        EXPECT_EQ(r.index, rows[i].index);
        EXPECT_EQ(static_cast<std::uint8_t>(r.detail_id), rows[i].detail_id);
        EXPECT_EQ(r.detail_variant, rows[i].variant);
        EXPECT_EQ(r.detail_group, rows[i].group);
        EXPECT_EQ(r.flags, rows[i].flags);
        EXPECT_EQ(r.value, GOSUB_VALUE_COMPANION);
    }
    // Mode 2 leaves out the pets and puts the golem's number in the index, where mode 0 had 0.
    gosub_build_companion_list(2);
    EXPECT_EQ(g_gosub_row_count, 2);
    EXPECT_EQ(g_gosub_rows[0].index, 1);  // the golem number in mode 2
}

TEST_F(Selection, AnEggCannotBeTakenAndKeepsEarlierResults) {
    hold(3, 1);
    put_pet(0, "Egg", true, 10);
    put_pet(1, "Pet", false, 0);
    open({0, 13});
    pick(0);
    ASSERT_EQ(g_gosub_result_count, 1);
    pick(0);
    // Element 0 must be showing the message before its text means anything, hence the ASSERT.
    ASSERT_EQ(g_gosub_elements[0].draw_handler, gosub_draw_message_dialog);
    EXPECT_EQ(reinterpret_cast<const char*>(g_gosub_dialog_text), archive_text(7, 49));
    EXPECT_EQ(g_gosub_selection_count, 0);
    EXPECT_EQ(g_gosub_result_count, 1);
    // A bare frame instead of pick(), since this confirm must be used up by the message and choose
    // no row.
    frame(pad::confirm);  // only closes the message
    EXPECT_EQ(g_gosub_elements[0].state, GOSUB_ELEMENT_STATE_INACTIVE);
    pick(1);
    ASSERT_EQ(g_gosub_result_count, 2);
    // Results add up over the screens: material 3 from the first, then pet slot 1 from the second.
    EXPECT_EQ(g_gosub_result_values[0], 3);
    EXPECT_EQ(g_gosub_result_values[1], 1);
}

}  // namespace
