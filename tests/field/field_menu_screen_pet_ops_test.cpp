// The menu operations that open screens, read the workshop's and the ring menu's results, publish
// the guest, and look after the pets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field_menu_ops_fixture.h"
#include "field_script_var_fakes.h"
#include "overlays/field/field_session.h"
#include "overlays/field/menu_ops/field_menu_ops.h"
#include "overlays/field/menu_ops/field_menu_tables.h"
#include "overlays/field/runtime/field_runtime_context.h"
#include "overlays/field/script/field_script.h"
#include "overlays/field/script/field_script_commands.h"

namespace {

using Strings = std::vector<std::string>;

// Indexing the map creates a missing variable with the value 0, so an unset variable reads as 0.
std::int32_t var_12040(void) { return script_var_fakes::variables()[{0, 12040}]; }

// Each operation is run with its own first screen number, so opening another operation's sequence
// would show in the log.
TEST_F(FieldMenuOpsTest, WorkshopOperationsOpenTheirSequencesEndedEvenWithoutAnEndWord) {
    struct Case {
        void (*op)(void);
        std::int32_t* sequence;
    };
    const Case cases[] = {
        {&field_menu_choose_golem_parts, g_field_gosub_golem_parts_sequence},
        {&field_menu_choose_block_components, g_field_gosub_block_components_sequence},
        {&field_menu_choose_logic_blocks, g_field_gosub_logic_blocks_sequence},
        {&field_menu_choose_color_material, g_field_gosub_color_material_sequence},
        {&field_menu_choose_equipment, g_field_gosub_equipment_sequence},
        {&field_menu_choose_pending_equipment, g_field_gosub_equipment_sequence},
        {&field_menu_choose_produce, g_field_gosub_produce_sequence},
        {&field_menu_choose_pet, g_field_gosub_pet_sequence},
        {&field_menu_choose_instrument, g_field_gosub_instrument_sequence},
    };
    // The numbers run from 10 to 18. Two operations share the equipment sequence, which works
    // because the words are written again before each call.
    int id = 10;
    for (const Case& c : cases) {
        c.sequence[0] = id;
        c.sequence[1] = 254;
        c.sequence[2] = 0;
        log().clear();
        c.op();
        EXPECT_EQ(log(), Strings{"gosub " + std::to_string(id)});
        ++id;
    }
    // Three screens and no end word: the copy ends after them.
    const std::int32_t three[3] = {4, 5, 6};
    // This overwrites the 254 the loop left in the second word. The log helper reads on until it
    // meets 254 or has eight words, so "gosub 4 5 6" appears only if the operation passes on a
    // sequence with an end word added.
    std::memcpy(g_field_gosub_pet_sequence, three, sizeof three);
    log().clear();
    field_menu_choose_pet();
    EXPECT_EQ(log(), Strings{"gosub 4 5 6"});
}

TEST_F(FieldMenuOpsTest, WorkshopResultsAndScreens) {
    // The first value, 42, goes to half 18 and the number of values, 2, to half 22. The state
    // returns to 0 once the result has been taken.
    set_results({42, 7});
    g_field_gosub_state = 2;
    field_menu_store_gosub_result();
    EXPECT_EQ(g_field_gosub_state, 0);
    EXPECT_EQ(half(18), 42);
    EXPECT_EQ(half(22), 2);

    g_field_gosub_state = 2;
    // These bytes match the modes expected in the log: 1 for the second carda call and 3 for niki.
    // The save screen's mode is 0.
    set_byte(1, 1);
    set_byte(30, 3);
    field_menu_open_save_screen();
    field_menu_open_carda();
    EXPECT_EQ(g_field_gosub_state, 0);
    field_menu_restore_field_mode();
    EXPECT_EQ(g_field_niki_state, 3);
    EXPECT_EQ(log(), (Strings{"carda 0", "carda 1", "niki 3"}));
}

TEST_F(FieldMenuOpsTest, TheGuestsPresenceChoosesTheAddPartnerMode) {
    // The guest is character 1, and an empty name means there is none: the variable becomes 255,
    // and 128 once a name is set.
    field_menu_publish_guest_presence();
    EXPECT_EQ(var_12040(), 255);
    field_menu_publish_guest_name();
    EXPECT_EQ(byte(0), 0);
    EXPECT_EQ(macro(0), "");
    std::strcpy(reinterpret_cast<char*>(game().characters[1].name), "Guest");
    field_menu_publish_guest_presence();
    EXPECT_EQ(var_12040(), 128);
    field_menu_publish_guest_name();
    EXPECT_EQ(byte(0), 'G');
    EXPECT_EQ(macro(0), "Guest");

    // Three runs leave only two log lines: 128 opens mode 1, 255 opens mode 0, and 0 opens
    // nothing.
    for (const std::int32_t presence : {128, 255, 0}) {
        script_var_fakes::variables()[{0, 12040}] = presence;
        field_menu_open_addhero();
    }
    EXPECT_EQ(log(), (Strings{"addhero 1", "addhero 0"}));
}

TEST_F(FieldMenuOpsTest, RingSelectionReportsTheChoiceOrTheCursor) {
    // A result of -1 means nothing was chosen, so half 20 takes the cursor's entry, 5, and half 22
    // is 1. With a choice of 3, half 22 is 0 and the cursor is ignored.
    menu_ops::world().ring_result = -1;
    menu_ops::world().ring_cursor_entry = 5;
    field_menu_read_ring_selection();
    EXPECT_EQ(half(22), 1);
    EXPECT_EQ(half(20), 5);
    menu_ops::world().ring_result = 3;
    field_menu_read_ring_selection();
    EXPECT_EQ(half(22), 0);
    EXPECT_EQ(half(20), 3);
}

// Starts each pet test with five named pets, Pet0 to Pet4, of species 10 to 14. The differing
// species let a test tell which record an operation read.
class FieldMenuPetTest : public FieldMenuOpsTest {
protected:
    void SetUp() override {
        FieldMenuOpsTest::SetUp();
        for (int i = 0; i < 5; ++i) {
            PetRecord& p = pet(i);
            std::snprintf(reinterpret_cast<char*>(p.name), sizeof p.name, "Pet%d", i);
            p.species = static_cast<std::uint8_t>(10 + i);
        }
    }
    static PetRecord& pet(int i) { return game().pets[i]; }
};

TEST_F(FieldMenuPetTest, DescribingTheChosenPet) {
    pet(1).status.flags.egg = 1;
    pet(1).egg_species = 4;
    pet(2).status.flags.grazing = 1;
    game().joined_pet = 3;
    struct Case {
        std::int32_t index, kind, state;
    };
    // One case for each special state: an egg, a grazing pet, whose state is 1, and the joined
    // pet, which reports 254 instead of a kind.
    for (const Case c : {Case{1, 87, 0}, Case{2, 30, 1}, Case{3, 254, 0}}) {
        set_results({c.index});
        field_menu_describe_selected_pet();
        EXPECT_EQ(half(16), c.kind) << c.index;
        EXPECT_EQ(half(18), c.state) << c.index;
        EXPECT_EQ(half(22), 1);
    }
    // With no result, half 22 becomes 0 and half 16 must keep its old value, which the 99 makes
    // visible.
    set_results({});
    set_half(16, 99);
    field_menu_describe_selected_pet();
    EXPECT_EQ(half(16), 99);
    EXPECT_EQ(half(22), 0);

    // Index 7 is past the five pets, so the operation records a diagnostic and leaves half 16
    // alone. The 39 is also this operation's position in the k_ops list of the table test.
    set_results({7});
    field_menu_describe_selected_pet();
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8002, 39, 7, 0}));
    EXPECT_EQ(half(16), 99);
}

TEST_F(FieldMenuPetTest, GrazingIsSentRecalledAndCounted) {
    field_menu_count_grazing_pets();
    EXPECT_EQ(half(22), 40);  // no workshop result
    set_results({2});
    field_menu_send_selected_pet_grazing();
    set_results({4});
    field_menu_send_selected_pet_grazing();
    field_menu_count_grazing_pets();
    EXPECT_EQ(half(22), 2);
    // The last result is still 4, so this recalls pet 4. Pet 2 keeps grazing until it is recalled
    // as the joined pet.
    field_menu_recall_selected_pet();
    EXPECT_EQ(pet(4).status.flags.grazing, 0u);
    game().joined_pet = 2;
    field_menu_recall_joined_pet();
    EXPECT_EQ(pet(2).status.flags.grazing, 0u);

    pet(0).status.flags.grazing = 1;
    // Byte 25 is a position in the list of pet indices that starts at byte 29. Position 2
    // therefore reads byte 31, which names pet 0.
    set_byte(25, 2);
    set_byte(31, 0);
    field_menu_recall_cursor_pet();
    EXPECT_EQ(pet(0).status.flags.grazing, 0u);

    game().joined_pet = 5;
    std::vector<std::uint8_t> pets(sizeof game().pets);
    // Copies all five records, so that a write to any of them for the out-of-range index 5 would
    // be noticed.
    std::memcpy(pets.data(), game().pets, pets.size());
    field_menu_recall_joined_pet();
    EXPECT_EQ(diagnostic(), (std::vector<std::int32_t>{0x8002, 50, 5, 0}));
    EXPECT_EQ(std::memcmp(pets.data(), game().pets, pets.size()), 0);
}

TEST_F(FieldMenuPetTest, PendingEffectsArePublishedAndAFourthIsIgnored) {
    name_item(100);
    name_item(101);
    pet(3).status.effects[0] = 100;
    // Both 255 and 254 mark a free place, so the two additions fill places 1 and 2 and the third
    // finds none.
    pet(3).status.effects[1] = 255;
    pet(3).status.effects[2] = 254;
    set_half(16, 3);
    // An effect is stored as one byte, so 0x165 is cut to 0x65, which is 101.
    set_half(18, 0x165);
    field_menu_add_pet_pending_effect();
    field_menu_add_pet_pending_effect();
    EXPECT_EQ(pet(3).status.effects[1], 0x65);
    EXPECT_EQ(pet(3).status.effects[2], 0x65);
    set_half(18, 101);
    field_menu_add_pet_pending_effect();
    EXPECT_EQ(pet(3).status.effects[0], 100);
    EXPECT_EQ(pet(3).status.effects[3], 0);

    pet(3).status.effects[2] = 101;
    field_menu_publish_pet_pending_effects();
    EXPECT_EQ(half(22), 3);
    EXPECT_EQ(macro(0), "I100");
    EXPECT_EQ(macro(2), "I101");
    EXPECT_EQ(macro(3), "Pet3");
}

TEST_F(FieldMenuPetTest, HatchingNamesANamelessEgg) {
    // Byte 18 selects the pet and byte 17 gives the new species. Pet 2 has its name cleared and
    // gets a one-letter one; pet 3 keeps its own.
    for (const int index : {2, 3}) {
        pet(index).status.flags.egg = 1;
        set_byte(18, index);
        set_byte(17, 33);
        if (index == 2) std::memset(pet(2).name, 0, sizeof pet(2).name);
        field_menu_hatch_pet();
        EXPECT_EQ(pet(index).species, 33);
        EXPECT_EQ(pet(index).status.flags.egg, 0u);
    }
    EXPECT_EQ(pet(2).name[0], 0x41);
    EXPECT_EQ(pet(2).name[1], 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(pet(3).name), "Pet3");
}

TEST_F(FieldMenuPetTest, TheGrazingListRunsIntoTheContextsNextWord) {
    for (int i = 0; i < 5; ++i) pet(i).status.flags.grazing = 1;
    field_menu_list_grazing_pets();
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(byte(n), 10 + n);
        EXPECT_EQ(byte(29 + n), n);
        EXPECT_EQ(macro(n), "Pet" + std::to_string(n));
    }
    // The indices start at byte 29, so the fourth and fifth fall on bytes 32 and 33, the first two
    // of pad020. The list relies on that neighbouring space when all five pets graze.
    EXPECT_EQ(g_field_runtime_context.pad020[0], 3);
    EXPECT_EQ(g_field_runtime_context.pad020[1], 4);

    // The cursor's pet: its companion flags' low byte and its name.
    pet(4).companion_flags = 0x1234;
    // Byte 28 is both input and output: it holds pet index 4 before the call and 0x34, the low
    // byte of 0x1234, after it.
    set_byte(28, 4);
    field_menu_publish_cursor_pet();
    EXPECT_EQ(byte(28), 0x34);
    EXPECT_EQ(macro(3), "Pet4");
}

TEST_F(FieldMenuPetTest, SwappingTheJoinedPetIntoTheList) {
    // Position 1 in the list is byte 29 + 1 = 30, which holds pet 4. The swap hands 4 over as the
    // workshop result, puts the joined pet 2 in its place and sends that pet grazing.
    set_byte(28, 1);
    set_byte(30, 4);
    game().joined_pet = 2;
    g_field_gosub_state = 2;
    field_menu_swap_joined_pet();
    EXPECT_EQ(g_field_gosub_state, 0);
    EXPECT_EQ(g_gosub_result_count, 1);
    EXPECT_EQ(g_gosub_result_values[0], 4);
    EXPECT_EQ(byte(30), 2);
    EXPECT_EQ(pet(2).status.flags.grazing, 1u);
    EXPECT_EQ(half(20), 12);
    EXPECT_EQ(macro(1), "Pet2");

    // A joined index of 5 or more is written but marks no pet.
    game().joined_pet = 5;
    set_half(20, 0);
    field_menu_swap_joined_pet();
    EXPECT_EQ(byte(30), 5);
    EXPECT_EQ(g_gosub_result_values[0], 2);
    EXPECT_EQ(half(20), 0);
    int grazing = 0;
    // The one grazing pet is pet 2 from the first swap.
    for (int i = 0; i < 5; ++i) grazing += pet(i).status.flags.grazing;
    EXPECT_EQ(grazing, 1);
}

TEST_F(FieldMenuPetTest, SpeciesValueNameAndCount) {
    pet(1).extra_growth.sale_price = 1500;
    set_results({1});
    field_menu_load_pet_value();
    EXPECT_EQ(word(0), 1500);
    // Byte 2 picks the text macro that receives the name, here 6, while half 16 receives the pet's
    // index.
    set_byte(2, 6);
    field_menu_publish_selected_pet_name();
    EXPECT_EQ(half(16), 1);
    EXPECT_EQ(macro(6), "Pet1");
    // Half 16 goes in as a pet index and comes back as that pet's species: 4 becomes 14.
    set_half(16, 4);
    field_menu_load_pet_species();
    EXPECT_EQ(half(16), 14);
    std::memset(pet(0).name, 0, sizeof pet(0).name);
    field_menu_count_pets();
    EXPECT_EQ(half(22), 4);
}

}  // namespace
