// The PocketStation pet transfer on its own (the field never opens modes 2 and 3): reward items, a
// pet that is already on the ranch, a ranch without room, a pet taken back, and the sync step that
// stops the field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "carda_test_support.h"
#include "common/card_events.h"
#include "common/card_steps.h"
#include "main/main_globals.h"

namespace {

// Runs the transfer without reading a card: a test begins a mode, puts a hand-made block into the
// work buffer and then calls the transfer functions directly or pretends with file_read() that the
// read has finished. Pets and item counts are zeroed so that free records and totals are known.
class CardaPetTransferTest : public CardaScreenTest {
protected:
    void SetUp() override {
        CardaScreenTest::SetUp();
        std::memset(&g_saved_game.layout.pets, 0, sizeof g_saved_game.layout.pets);
        std::memset(g_saved_game.layout.item_counts, 0, sizeof g_saved_game.layout.item_counts);
    }
    // The transfer block of the file in the work buffer.
    void put_transfer(const CardPetTransfer& t) {
        std::memcpy(carda_screen().card.save_blob + CARD_PET_TRANSFER_AT, &t, sizeof t);
    }
    // Experience 100 and growth 3 are kept apart in the block, so a test can see whether the
    // growth was added when the pet is restored.
    static CardPetTransfer transfer_with_pet(std::int32_t unique_id) {
        CardPetTransfer t{};
        std::memcpy(t.pet.name, "TRAVELLER", 9);
        t.pet.unique_id = unique_id;
        t.pet.progress.level = 4;
        t.pet.progress.experience = 100;
        t.growth_delta = 3;
        return t;
    }
    // Name and id together make the record a taken one; the records SetUp zeroed stay free.
    static void name_pet(int slot, std::int32_t unique_id) {
        std::memcpy(g_saved_game.layout.pets[slot].name, "HOMEPET", 7);
        g_saved_game.layout.pets[slot].unique_id = unique_id;
    }
    // The file has been read: the flow panel takes it on the next frame.
    void file_read(std::int32_t mode) {
        // Sets the state a finished read leaves behind: no progress display, the idle program
        // running, and the entry state the flow panel acts on.
        kit().entry_state = 244;
        screen().menu.progress_active = 0;
        kit().step = screen().programs.idle.bytes;
        frame();
    }
};

TEST_F(CardaPetTransferTest, RewardsAddAtMostFiftyItemsAndSkipThoseAlreadyAtNinetyNine) {
    begin(2);
    CardPetTransfer t = transfer_with_pet(77);
    // More than the 50 entries the rewards field holds, so the count must be cut down before the
    // items are taken.
    t.reward_count = 200;
    for (int i = 0; i < 50; ++i) t.rewards[i] = static_cast<std::uint8_t>(10 + i);
    t.reserved[0] = 200;  // past the rewards field: never taken
    put_transfer(t);
    g_saved_game.layout.item_counts[12] = 99;
    g_saved_game.layout.item_counts[13] = 98;
    carda_apply_save_items();
    const CardaTransfer& got = carda_screen().transfer;
    // Fifty rewards, ids 10 to 59, less item 12, which is already at 99. Item 13 goes from 98 to
    // 99 and still counts as received.
    EXPECT_EQ(got.received_item_count, 49);
    EXPECT_EQ(got.growth_delta, 3);
    EXPECT_EQ(got.saved_record_copy.unique_id, 77);
    EXPECT_EQ(g_saved_game.layout.item_counts[12], 99);
    EXPECT_EQ(g_saved_game.layout.item_counts[13], 99);
    EXPECT_EQ(g_saved_game.layout.item_counts[59], 1);
    EXPECT_EQ(g_saved_game.layout.item_counts[200], 0);
    EXPECT_EQ(std::count(got.received_item_ids, got.received_item_ids + got.received_item_count, 12), 0);
    // The ids are packed without gaps: 10, 11, then 13 in the place the skipped 12 would have had.
    EXPECT_EQ(got.received_item_ids[2], 13);

    // Applying the items only kept a copy of the pet; this second call writes it to the chosen
    // slot and adds the growth, 100 + 3 = 103.
    g_field_card_pet_slot = 2;
    carda_restore_active_record();
    const PetRecord& pet = g_saved_game.layout.pets[2];
    EXPECT_EQ(pet.unique_id, 77);
    EXPECT_EQ(pet.progress.level, 4u);
    EXPECT_EQ(pet.progress.experience, 103u);
    EXPECT_EQ(card_fakes::count("level ups 2"), 1);
}

TEST_F(CardaPetTransferTest, APetAlreadyOnTheRanchStopsTheTransfer) {
    for (const std::int32_t mode : {2, 3}) {
        begin(mode);
        name_pet(1, 4242);
        put_transfer(transfer_with_pet(4242));
        file_read(mode);
        EXPECT_EQ(kit().entry_state, 233) << mode;
        EXPECT_EQ(carda_screen().transfer.pet_already_on_ranch, 1);
        // With no step program left the card sequence has nothing more to run, so the refused
        // transfer goes no further.
        EXPECT_EQ(kit().step, nullptr);
        EXPECT_EQ(card_fakes::count("sound 123"), 1);
        shutdown_card_events(kit());
        // The counts are totals since the last reset, so the second mode needs an empty recorder
        // to find exactly one sound again.
        card_fakes::recorder() = card_fakes::Recorder{};
    }
}

TEST_F(CardaPetTransferTest, TakingBackWithoutAFreePetRecordGivesSlotFiveAndClosesEverything) {
    begin(3);
    // Takes all five records, 0 to 4. The slot found is then 5, one past the last, which stands
    // for no free record.
    for (int slot = 0; slot < 5; ++slot) name_pet(slot, 100 + slot);
    put_transfer(transfer_with_pet(999));
    file_read(3);
    EXPECT_EQ(g_field_card_pet_slot, 5);
    EXPECT_EQ(g_field_card_overlay_mode, 7);
    for (const CardMenuElement& e : screen().menu.elements) EXPECT_EQ(card_element_state(e), CARD_ELEMENT_FREE);
    EXPECT_EQ(card_fakes::count("fade 8"), 1);
    EXPECT_EQ(frame(), 1);  // the list window is gone: the screen ends
}

TEST_F(CardaPetTransferTest, APetTakenBackFillsTheFirstFreeRecordAndListsItsRewards) {
    TestCardRoot root;
    root.put(0, "BAPOCKET0001", 0xC000);
    begin(3);
    name_pet(0, 1);
    name_pet(1, 2);
    CardPetTransfer t = transfer_with_pet(999);
    t.reward_count = 2;
    t.rewards[0] = 5;
    t.rewards[1] = 6;
    put_transfer(t);
    // Names the file the transfer is to delete, as the read that would have set the path is
    // skipped. 12 is the length of the name.
    card_slot_path(kit().selected_save_path, 0, "BAPOCKET0001", 12);
    file_read(3);
    EXPECT_EQ(g_field_card_overlay_mode, 5);
    // Slots 0 and 1 are taken, so the pet goes to 2, and the same number is handed back through
    // the first gosub result.
    EXPECT_EQ(g_field_card_pet_slot, 2);
    EXPECT_EQ(g_gosub_result_values[0], 2);
    EXPECT_EQ(g_saved_game.layout.pets[2].unique_id, 999);
    EXPECT_FALSE(std::filesystem::exists(root.slot(0) / "BAPOCKET0001"));
    // The list window now draws the received items and no longer the card's files.
    EXPECT_EQ(screen().menu.elements[CARD_MENU_LIST].draw, carda_draw_item_list);
    EXPECT_EQ(carda_screen().transfer.received_item_count, 2);
}

TEST_F(CardaPetTransferTest, ReachingTheSyncStepStopsTheField) {
    begin(2);
    // Static because the screen keeps pointers to these bytes, and the fixture still has to tear
    // down after the test body has ended.
    static const std::uint8_t sync[] = {24, 0};
    carda_screen().card.programs.card_check = {sync, sizeof sync};
    kit().step = sync;
    // The exit happens in a child process, so the stop can be checked without ending the test
    // program.
    EXPECT_EXIT(carda_advance_card_sequence(carda_screen().card), testing::ExitedWithCode(3),
                "FIELD stopped: PocketStation sync");
}

}  // namespace
