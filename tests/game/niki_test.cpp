// The item-exchange screen on temporary card folders: collecting another game's pending items,
// delivering the field's shared records back into that save wherever it now lies, giving up, and
// card failures that must never cost the partner its save.
#include "overlays/niki/niki.h"

#include <gtest/gtest.h>

#include <cstring>

#include "niki_fixture.h"
#include "common/card_menu.h"
#include "common/card_save_file.h"
#include "common/card_steps.h"
#include "common/script_shared_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_records.h"
#include "overlays/niki/card_transfer.h"
#include "saves/memory_card.h"

namespace {

// The three names differ in product code and suffix, so all of these saves can lie in one card
// folder, and the tests can tell them apart by row and by path.
const std::string k_own = "BASLUS-0472901-1";
const std::string k_empty = "BASLUS-0472902-2";
const std::string k_partner = "BASLUS-0472903-3";

// Its start_delivery hides the fixture's and fills records 0, 1 and 3, leaving record 2 zero. The
// gap matters: a delivery must count filled records, not stop at the first empty one, to arrive at
// 3.
class NikiTest : public NikiScreenTest {
protected:
    // A delivery with three shared records.
    void start_delivery() { NikiScreenTest::start_delivery({0, 1, 3}); }
};

// Mode 0 of enter collects. The state starts at 7 and must become 1 only after the prompt is
// accepted, with the partner's two ids, slot and path kept for a later delivery.
TEST_F(NikiTest, CollectsThePendingItemsOfAnotherGamesSaveOnly) {
    TestCardRoot root;
    root.put(0, k_own, transfer_save(0x1111, 1, 2));
    root.put(0, k_empty, transfer_save(0x3333, 1, 0));
    const Bytes partner = transfer_save(0x2222, 5, 3);
    root.put(0, k_partner, partner);
    g_field_niki_state = 7;
    enter(19, 0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    // The running game's own save and a save without pending items are refused, with their notes.
    for (const auto& [row, note] : {std::pair{0, "C40"}, std::pair{1, "C39"}}) {
        select_row(row);
        // Cleared per row, so that the note and the single sound counted below come from this
        // confirm alone.
        card_fakes::recorder().calls.clear();
        press(CARD_PAD_CONFIRM);
        EXPECT_TRUE(drew(note)) << row;
        // The result is dropped on purpose: ten frames give a prompt time to open, and the next
        // line checks that none did.
        run_until(0, [&] { return prompt_open(); }, 10);
        EXPECT_FALSE(prompt_open()) << row;
        EXPECT_EQ(card_fakes::count("sound 120"), 1) << row;
    }
    select_row(2);
    press(CARD_PAD_CONFIRM);
    ASSERT_LT(run_until(0, [&] { return prompt_open(); }), 80);
    // Left moves to the accepting option before the confirm.
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(result_, 1);
    EXPECT_EQ(g_field_niki_state, 1);
    EXPECT_EQ(g_field_niki_partner_game_id, 0x2222);
    EXPECT_EQ(g_field_niki_partner_save_id, 5);
    EXPECT_EQ(g_field_niki_card_slot, 0);
    EXPECT_STREQ(g_field_niki_save_path, ("bu00:" + k_partner).c_str());
    // The 256 bytes are all four item records of 64 bytes, so the empty fourth place must match as
    // well as the three pending items.
    EXPECT_EQ(std::memcmp(g_field_shared_items, partner.data() + k_at_items, 256), 0);
}

TEST_F(NikiTest, CancelLeavesTheFieldsStateAndEndsWithThree) {
    TestCardRoot root;
    root.put(0, k_partner, transfer_save(0x2222, 5, 3));
    g_field_niki_state = 7;
    // Set to 1 beforehand so that the 3 expected below can only come from the cancel.
    g_field_niki_addhero_state = 1;
    enter(19, 0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    EXPECT_EQ(run_until(CARD_PAD_CANCEL, [] { return false; }), -1);
    EXPECT_EQ(g_field_niki_addhero_state, 3);
    EXPECT_EQ(g_field_niki_state, 7);
}

// The partner moved to slot 1; slot 0 holds a save of the same game id with another save id.
TEST_F(NikiTest, DeliversIntoThePartnerSaveFoundAgainByBothIdentityHalves) {
    TestCardRoot root;
    // The decoy shares the partner's file name and game id and differs only in save id, 6 against
    // 5. A search by name or by game id alone would stop at slot 0 and overwrite it.
    const Bytes decoy = transfer_save(0x2222, 6, 1);
    root.put(0, k_partner, decoy);
    const Bytes partner = transfer_save(0x2222, 5, 2, 9);
    root.put(1, k_partner, partner);
    start_delivery();
    ASSERT_LT(run_until(0, [&] { return page(247); }), 80);
    // A frame without buttons lets the page draw its note before the pad moves on to the other
    // slot.
    press(0);
    EXPECT_TRUE(drew("C52"));
    press(CARD_PAD_RIGHT);
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    EXPECT_EQ(niki_screen().kit.slot, 1);
    // The question stands on its second option here, so Left is needed before the confirm to
    // deliver.
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(g_field_niki_state, 0);
    EXPECT_EQ(card_fakes::count("sound 122"), 1);
    EXPECT_EQ(root.get(0, k_partner), decoy);
    const Bytes written = root.get(1, k_partner);
    ASSERT_EQ(written.size(), SAVE_FILE_BYTES);
    EXPECT_EQ(std::memcmp(written.data() + k_at_items, g_field_shared_items, 256), 0);
    // The save held a count of 2; the three filled records replace it with 3 rather than adding to
    // it.
    EXPECT_EQ(written[k_at_count], 3);
    // Everything ahead of the count must stay byte for byte as it was. The changed count and items
    // still have to leave a save that both the game's check and the launcher's accept.
    EXPECT_EQ(std::memcmp(written.data(), partner.data(), k_at_count), 0);
    EXPECT_EQ(validate_save_file(written.data()), 1);
    EXPECT_EQ(sov::launcher::SovSave::validate(written), sov::launcher::SovSave::Status::Valid);
}

// Walks both ways between the delivery choice (244) and the give-up question (243). Cancel
// switches between them without ending the screen; only accepting on 243 ends it, with state 2.
TEST_F(NikiTest, GivingUpTheDeliveryGivesTwoAndWritesNothing) {
    TestCardRoot root;
    const Bytes partner = transfer_save(0x2222, 5, 2);
    root.put(0, k_partner, partner);
    start_delivery();
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    press(CARD_PAD_CANCEL);
    EXPECT_TRUE(page(243));
    press(CARD_PAD_CANCEL);  // back to the delivery choice
    EXPECT_TRUE(page(244));
    press(CARD_PAD_CONFIRM);  // the second option declines
    EXPECT_TRUE(page(243));
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(g_field_niki_state, 2);
    EXPECT_EQ(root.get(0, k_partner), partner);
}

// Fourteen fillers and the partner's save take up the 15 blocks of a card, so there is no spare
// block to write a second copy into. The old save must survive even so.
TEST_F(NikiTest, AWriteFailingForGoodOnAFullCardKeepsThePartnersOldSave) {
    TestCardRoot root;
    const Bytes partner = transfer_save(0x2222, 5, 2);
    root.put(0, k_partner, partner);
    fill_card(root, 14);
    start_delivery();
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    // Switched on only once page 244 is up, so that finding the partner works and the failure
    // falls on the delivery's own write.
    g_fail_writes = true;
    press(CARD_PAD_LEFT);
    press(CARD_PAD_CONFIRM);
    // The list element getting another draw function shows that the screen has left its state
    // pages. State 2, the same as for giving up, must already be set by then and remain after the
    // closing confirm.
    ASSERT_LT(run_until(0, [&] { return niki_screen().menu.elements[CARD_MENU_LIST].draw != niki_draw_state_page; }),
              80);
    EXPECT_EQ(g_field_niki_state, 2);
    EXPECT_EQ(niki_screen().menu.dialog_state, 0);
    EXPECT_EQ(root.get(0, k_partner), partner);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(g_field_niki_state, 2);
}

// A writer killed at a random moment of the delivery leaves the old or the new save, valid.
TEST_F(NikiTest, AKilledDeliveryLeavesAValidSave) {
    TestCardRoot root;
    fill_card(root, 14);
    root.put(0, k_partner, transfer_save(0x2222, 5, 2));
    // The body asserts nothing, since it may be cut off at any step; what counts is the save left
    // on the card.
    kill_during_transfers(root, k_partner, 93, [&] {
        start_delivery();
        run_until(0, [&] { return page(244); });
        press(CARD_PAD_LEFT);
        run_until(CARD_PAD_CONFIRM, [] { return false; });
    });
}

// Another game's name may fill its 21 bytes without a terminator; the details draw those 21 only.
TEST_F(NikiTest, AnUnterminatedSummaryNameIsDrawnBounded) {
    TestCardRoot root;
    Bytes file = transfer_save(0x2222, 5, 1);
    // 24 bytes overrun the 21-byte name by three, so no terminator is left inside it. The file is
    // then resealed, because the edit would otherwise leave a save that no longer matches its
    // checksum.
    std::memset(file.data() + k_at_name, 'N', 24);
    reseal(file);
    root.put(0, k_partner, file);
    enter(19, 0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    card_fakes::recorder().calls.clear();
    press(0);
    EXPECT_TRUE(drew(std::string(21, 'N')));
}

TEST_F(NikiTest, AMissingFrameOrCursorStopsTheField) {
    TestCardRoot root;
    enter(19, 0);
    // EXPECT_EXIT runs the call in a child process, so the exit with code 3 ends neither this test
    // nor the screen state that the second case uses. That case passes a valid frame whose cursor
    // alone is null.
    EXPECT_EXIT(niki_update_frame(nullptr), ::testing::ExitedWithCode(3), "NIKI frame or cursor missing");
    render_->primitive_cursor = nullptr;
    EXPECT_EXIT(niki_update_frame(render_.get()), ::testing::ExitedWithCode(3), "NIKI frame or cursor missing");
}

}  // namespace
