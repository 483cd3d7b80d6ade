// The partner-hero screen on temporary card folders: adding another game's hero as the partner,
// returning the partner into the save it came from, and card failures that keep the partner.
#include "overlays/addhero/addhero.h"

#include <gtest/gtest.h>

#include <cstring>

#include "addhero_fixture.h"
#include "common/card_menu.h"
#include "common/card_save_file.h"
#include "common/script_shared_globals.h"
#include "main/main_globals.h"
#include "overlays/niki/card_transfer.h"
#include "saves/memory_card.h"

namespace {

const std::string k_own = "BASLUS-0472901-1";
const std::string k_origin = "BASLUS-0472903-3";
class AddheroTest : public AddheroScreenTest {};

TEST_F(AddheroTest, AddingTakesTheOtherHeroAndKeepsThePartnersPadBit) {
    // The 0x80 bit of the info byte stays with the running partner, so both of its values are
    // tried, each against the opposite bit in the other hero.
    for (const std::uint8_t running_pad : {0x80, 0x00}) {
        TestCardRoot root;
        root.put(0, k_own, transfer_save(0x1111, 1, 0));
        Bytes other = transfer_save(0x2222, 5, 0, 4);
        // A varying pattern exposes a copy that is short or shifted; the 0xAA fill below exposes
        // bytes that were never replaced.
        for (std::size_t i = 0; i < k_record; ++i) other[k_at_hero + i] = static_cast<std::uint8_t>(i * 7 + 1);
        // For running_pad 0x80 the other hero gets 0x05 and the partner 0x81, and the result must
        // be 0x85: low bits from the other hero, top bit from the partner.
        other[k_at_hero + k_info] = static_cast<std::uint8_t>(0x05 | (running_pad ^ 0x80));
        reseal(other);
        root.put(0, k_origin, other);
        std::memset(partner(), 0xAA, k_record);
        partner()[k_info] = static_cast<std::uint8_t>(0x01 | running_pad);
        card_fakes::install();
        enter(20, 0);
        ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
        // The running game's own save cannot be chosen.
        select_row(0);
        press(CARD_PAD_CONFIRM);
        run_until(0, [&] { return prompt_open(); }, 10);
        EXPECT_FALSE(prompt_open());
        select_row(1);
        press(CARD_PAD_CONFIRM);
        ASSERT_LT(run_until(0, [&] { return prompt_open(); }), 80);
        press(CARD_PAD_LEFT);
        // The predicate never holds, so it can't be what stops the run; result_ then tells how the
        // screen ended.
        EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
        EXPECT_EQ(result_, 1);
        Bytes expected(other.begin() + k_at_hero, other.begin() + k_at_hero + k_record);
        expected[k_info] = static_cast<std::uint8_t>(0x05 | running_pad);
        EXPECT_EQ(Bytes(partner(), partner() + k_record), expected) << int(running_pad);
        // A later return finds the save to write into by this pair of ids.
        EXPECT_EQ(g_saved_game.layout.guest_origin.game_id, 0x2222);
        EXPECT_EQ(g_saved_game.layout.guest_origin.save_id, 5);
        EXPECT_EQ(g_saved_game.layout.guest_loaded, 1);
    }
}

// Slot 0 holds the origin game's other save (save id 6) before the origin save itself.
TEST_F(AddheroTest, ReturningWritesThePartnerIntoTheOriginSaveThenLetsItGo) {
    TestCardRoot root;
    // Both saves have the same game id, so a match on that alone could write into the decoy; the
    // save id has to match too.
    const Bytes decoy = transfer_save(0x2222, 6, 0, 5);
    root.put(0, "BASLUS-0472902-2", decoy);
    const Bytes origin = transfer_save(0x2222, 5, 0, 6);
    root.put(0, k_origin, origin);
    guest_partner();
    // Copied now because a successful return clears the partner.
    const Bytes sent(partner(), partner() + k_record);
    enter(20, 1);
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    EXPECT_EQ(partner()[0], 0x5C);  // nothing let go before the write
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(result_, 2);
    EXPECT_EQ(partner()[0], 0);
    EXPECT_EQ(root.get(0, "BASLUS-0472902-2"), decoy);
    const Bytes written = root.get(0, k_origin);
    // Checked first, as the iterators below would run past the end of a short or missing file.
    ASSERT_EQ(written.size(), SAVE_FILE_BYTES);
    Bytes expected = sent;
    // The saved record differs from the partner in one bit: the info byte 0x03 is written as 0x83.
    expected[k_info] |= 0x80;
    EXPECT_EQ(Bytes(written.begin() + k_at_hero, written.begin() + k_at_hero + k_record), expected);
    EXPECT_EQ(validate_save_file(written.data()), 1);
    EXPECT_EQ(sov::launcher::SovSave::validate(written), sov::launcher::SovSave::Status::Valid);
}

TEST_F(AddheroTest, AWriteFailingForGoodKeepsThePartnerAndTheOldSave) {
    TestCardRoot root;
    const Bytes origin = transfer_save(0x2222, 5, 0);
    root.put(0, k_origin, origin);
    fill_card(root, 14);
    guest_partner();
    enter(20, 1);
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    // Set only once the page is open, so the failure hits the write of the partner and not the
    // steps that lead there.
    g_fail_writes = true;
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(result_, 3);
    EXPECT_EQ(partner()[0], 0x5C);
    EXPECT_EQ(root.get(0, k_origin), origin);
}

TEST_F(AddheroTest, AKilledReturnLeavesAValidSave) {
    TestCardRoot root;
    fill_card(root, 14);
    root.put(0, k_origin, transfer_save(0x2222, 5, 0));
    // The action sets up the partner and enters the screen itself, so it can be run again without
    // relying on what an earlier run left in the partner.
    kill_during_transfers(root, k_origin, 112, [&] {
        guest_partner();
        enter(20, 1);
        run_until(0, [&] { return page(244); });
        press(CARD_PAD_LEFT);
        run_until(CARD_PAD_CONFIRM, [] { return false; });
    });
}

TEST_F(AddheroTest, CancelEndsWithThreeAndChangesNothing) {
    TestCardRoot root;
    root.put(0, k_origin, transfer_save(0x2222, 5, 0));
    guest_partner();
    // Cleared so that the 3 checked at the end can't be left over from an earlier test.
    g_field_addhero_cancel_result = 0;
    enter(20, 1);
    ASSERT_LT(run_until(0, [&] { return page(244); }), 80);
    press(CARD_PAD_CANCEL);  // to the give-up choice
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(result_, 3);
    EXPECT_EQ(partner()[0], 0x5C);
    card_fakes::install();
    enter(20, 0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    // While adding, cancel at the list ends the screen directly, without the give-up choice that
    // the return goes through.
    EXPECT_EQ(run_until(CARD_PAD_CANCEL, [] { return false; }), -1);
    EXPECT_EQ(result_, 3);
    EXPECT_EQ(g_field_addhero_cancel_result, 3);
}

// The other game's record name may lack its terminator: it is copied whole with the record, and
// the summary name is drawn from its 21 bytes only.
TEST_F(AddheroTest, UnterminatedNamesStayBounded) {
    TestCardRoot root;
    Bytes other = transfer_save(0x2222, 5, 0);
    // 24 bytes more than fill the 21-byte summary name, so no terminator is left in it.
    std::memset(other.data() + k_at_name, 'M', 24);
    std::memset(other.data() + k_at_hero, 'H', 24);
    reseal(other);
    root.put(0, k_origin, other);
    enter(20, 0);
    ASSERT_LT(run_until(0, [&] { return listed(); }), 80);
    // Emptied so that the name found next must have been drawn after this point.
    card_fakes::recorder().calls.clear();
    press(0);
    EXPECT_TRUE(drew(std::string(21, 'M')));
    press(CARD_PAD_CONFIRM);
    ASSERT_LT(run_until(0, [&] { return prompt_open(); }), 80);
    press(CARD_PAD_LEFT);
    EXPECT_EQ(run_until(CARD_PAD_CONFIRM, [] { return false; }), -1);
    EXPECT_EQ(Bytes(partner(), partner() + 24), Bytes(24, 'H'));
}

TEST_F(AddheroTest, AMissingFrameOrCursorStopsTheField) {
    TestCardRoot root;
    enter(20, 0);
    // EXPECT_EXIT runs the statement in a child process, so the screen here lives on for the
    // second check, where the frame is present and only its cursor is null.
    EXPECT_EXIT(addhero_state_step(nullptr), ::testing::ExitedWithCode(3), "ADDHERO frame or cursor missing");
    render_->primitive_cursor = nullptr;
    EXPECT_EXIT(addhero_state_step(render_.get()), ::testing::ExitedWithCode(3), "ADDHERO frame or cursor missing");
}

}  // namespace
