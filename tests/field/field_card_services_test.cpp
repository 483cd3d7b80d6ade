// The mods' money and party services, the memory card's clock and the known-save flags on the real
// field code; the clock card comes in through the card services' seam.
#include <gtest/gtest.h>

#include <cstring>

#include "core/frame_wait.h"
#include "main/main_globals.h"
#include "mods/mod_field_services.h"
#include "overlays/field/actors/field_actor_globals.h"
#include "overlays/field/records/field_card_clock.h"
#include "overlays/field/records/saved_game.h"
#include "overlays/field/script/field_script.h"

namespace {

// The services run on a zeroed save and zeroed party arrays. The clock card is a table of plain
// function pointers, so the answers it gives live in static members that a test sets beforehand.
class FieldCardServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(&g_saved_game, 0, sizeof g_saved_game);
        g_field_game_state = &g_saved_game.layout;
        std::memset(g_field_player_records, 0, sizeof g_field_player_records);
        std::memset(g_field_object_states, 0, sizeof g_field_object_states);
        g_field_card_clock_valid = 0;
        std::memset(&g_field_card_clock_snapshot, 0, sizeof g_field_card_clock_snapshot);
        std::memset(g_field_known_save_codes, 0, sizeof g_field_known_save_codes);
        s_card_type = 1;
        s_sync_results.clear();
        s_syncs = 0;
        s_time_result = 0;
    }
    // The card and the game state pointer are global. Leaving the card in place would break the
    // test that starts out without one.
    void TearDown() override {
        field_set_clock_card(nullptr);
        g_field_game_state = nullptr;
    }

    // Presence is bit 0 of the player record, while HP sits in the object state with the same
    // index. Both have to be set for the services to see a living member.
    static void member(int slot, std::uint32_t hp, std::uint32_t maximum) {
        g_field_player_records[slot].head |= 1;
        g_field_object_states[slot].current_hp = hp;
        g_field_object_states[slot].maximum_hp = maximum;
    }

    // The clock card: its type, the results of successive synchronisations, the time it reads.
    static inline int s_card_type = 1;
    static inline std::vector<int> s_sync_results;
    static inline int s_syncs = 0;
    static inline int s_time_result = 0;
    static inline FieldCardClockBcd s_time{};
    static int card_type(int) { return s_card_type; }
    // Answers are handed out in order, and 0 follows once the list has run out. The counter
    // doubles as the index into the list, so a test that sets a new list must also reset it.
    static int sync(int, int, int* result) {
        *result = s_syncs < static_cast<int>(s_sync_results.size()) ? s_sync_results[s_syncs] : 0;
        ++s_syncs;
        return 0;
    }
    static int get_time(int, void* time) {
        std::memcpy(time, &s_time, sizeof s_time);
        return s_time_result;
    }
    static constexpr FieldClockCard k_card = {card_type, sync, get_time};
};

TEST_F(FieldCardServicesTest, ModsMoveMoneyOnlyForPositiveAmounts) {
    g_saved_game.layout.money = 100;
    EXPECT_EQ(field_mod_money(), 100);
    EXPECT_EQ(field_mod_add_money(0), 0);
    EXPECT_EQ(field_mod_add_money(-5), 0);
    EXPECT_EQ(field_mod_add_money(50), 1);
    EXPECT_EQ(field_mod_spend_money(-1), 0);
    // Spending needs more money than the amount: with 150 held, 150 is refused and 149 leaves 1.
    // The balance therefore cannot reach 0 through this service.
    EXPECT_EQ(field_mod_spend_money(150), 0);  // not more than held
    EXPECT_EQ(field_mod_spend_money(149), 1);
    EXPECT_EQ(field_mod_money(), 1);
}

TEST_F(FieldCardServicesTest, ModsSeeAndHealOnlyPresentLivingMembers) {
    member(0, 30, 80);
    member(1, 0, 80);
    g_field_object_states[2].current_hp = 10;  // not active
    // The -7 values show that a refused query leaves both outputs untouched, so callers must check
    // the result before they use them.
    std::int32_t hp = -7, maximum = -7;
    EXPECT_EQ(field_mod_party_member(3, &hp, &maximum), 0);
    EXPECT_EQ(field_mod_party_member(-1, &hp, &maximum), 0);
    EXPECT_EQ(field_mod_party_member(2, &hp, &maximum), 0);
    EXPECT_EQ(hp, -7);
    EXPECT_EQ(maximum, -7);
    EXPECT_EQ(field_mod_party_member(0, &hp, &maximum), 1);
    EXPECT_EQ(hp, 30);
    EXPECT_EQ(maximum, 80);

    EXPECT_EQ(field_mod_heal(1, 50), 0);  // at 0 HP
    EXPECT_EQ(g_field_object_states[1].current_hp, 0u);
    EXPECT_EQ(field_mod_heal(0, 0), 0);
    EXPECT_EQ(field_mod_heal(2, 5), 0);
    EXPECT_EQ(g_field_object_states[2].current_hp, 10u);
    // 30 + 70 would be 100, so the heal stops at the maximum of 80 and still reports success.
    EXPECT_EQ(field_mod_heal(0, 70), 1);
    EXPECT_EQ(g_field_object_states[0].current_hp, 80u);
}

// Each step sets up a different way for the capture to fail, and after each one the snapshot must
// stay invalid.
TEST_F(FieldCardServicesTest, WithoutAClockCardNothingIsCaptured) {
    field_capture_card_clock();  // the host's card services: no clock card
    FieldCardClock clock{};
    EXPECT_EQ(field_get_card_clock(&clock), 0);
    field_set_clock_card(&k_card);
    s_card_type = 0;
    field_capture_card_clock();
    EXPECT_EQ(g_field_card_clock_valid, 0);
    // The card type is checked first, so with type 0 no synchronisation is even started.
    EXPECT_EQ(s_syncs, 0);
    // A synchronisation that answers neither 0 nor 3 stops the capture.
    s_card_type = 1;
    s_sync_results = {1};
    field_capture_card_clock();
    EXPECT_EQ(g_field_card_clock_valid, 0);
    // A read that asks for another synchronisation keeps its answer.
    s_syncs = 0;
    // Answer 3 still lets the read go ahead. The read returns 1, which leads to a second
    // synchronisation, and its answer of 2 rejects the capture. The same sequence ending in 0
    // succeeds in the next test.
    s_sync_results = {3, 2};
    s_time_result = 1;
    field_capture_card_clock();
    EXPECT_EQ(s_syncs, 2);
    EXPECT_EQ(g_field_card_clock_valid, 0);
}

TEST_F(FieldCardServicesTest, TheClockRunsOnFromItsCaptureWithoutChangingTheDate) {
    field_set_clock_card(&k_card);
    // The fields are BCD, so 0x59 means 59 and the two year bytes form 2024. For the weekday only
    // the low digit counts: 0x13 reads as 3.
    s_time = {{0x20, 0x24}, 0x12, 0x31, 0x13, 0x23, 0x59, 0x50};
    // A busy card (3) whose read asks for another synchronisation that then answers 0.
    s_sync_results = {3, 0};
    s_time_result = 1;
    field_capture_card_clock();
    ASSERT_EQ(g_field_card_clock_valid, 1);
    // Captured once per field entry: a later time is not taken.
    s_time.minute = 0x00;
    field_capture_card_clock();
    EXPECT_EQ(g_field_card_clock_snapshot.minute, 0x59);

    // 1200 frames at 60 per second are 20 seconds. 23:59:50 carries through seconds and minutes
    // into the hour, which reads 24 and does not wrap to 0, while the day stays 31.
    g_field_card_clock_vsync = sov_time_frames() - 1200;  // 20 seconds later
    FieldCardClock clock{};
    ASSERT_EQ(field_get_card_clock(&clock), 1);
    EXPECT_EQ(clock.year, 2024);
    EXPECT_EQ(clock.month, 12);
    EXPECT_EQ(clock.day, 31);
    EXPECT_EQ(clock.weekday, 3);
    EXPECT_EQ(clock.hour, 24);
    EXPECT_EQ(clock.minute, 0);
    EXPECT_EQ(clock.second, 10);
}

TEST_F(FieldCardServicesTest, KnownSaveNamesSetTheirFlagsOnly) {
    // Exactly 12 characters are copied, without a terminator, which is enough because the
    // comparison covers 12 characters.
    std::memcpy(g_field_known_save_codes[3], "SAVEDATA-003", 12);
    std::memcpy(g_field_known_save_codes[5], "SAVEDATA-005", 12);
    // Bits 0 and 10 are set beforehand to show that they survive. A match at index 3 adds bit 3,
    // so 0x401 becomes 0x409. The name ending in 004 matches neither stored code and changes
    // nothing.
    g_saved_game.layout.words[FIELD_KNOWN_SAVE_WORD] = 0x401;
    field_flag_known_save("SAVEDATA-003EXTRA");  // 12 characters compared
    EXPECT_EQ(g_saved_game.layout.words[FIELD_KNOWN_SAVE_WORD], 0x409);
    field_flag_known_save("SAVEDATA-004");
    EXPECT_EQ(g_saved_game.layout.words[FIELD_KNOWN_SAVE_WORD], 0x409);
}

}  // namespace
