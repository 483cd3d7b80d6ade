#pragma once
// The partner-hero screen on the card-transfer fixture, and the guest partner every return starts from.
#include <cstring>

#include "card_transfer_fixtures.h"
#include "main/main_globals.h"
#include "overlays/addhero/addhero.h"

class AddheroScreenTest : public CardTransferTest {
protected:
    static constexpr std::size_t k_record = 592;
    static constexpr std::size_t k_info = 24;
    void SetUp() override {
        CardTransferTest::SetUp();
        g_saved_game_ctx = &g_saved_game.layout;
        step_ = addhero_state_step;
        screen_ = addhero_screen;
    }
    static std::uint8_t* partner() { return reinterpret_cast<std::uint8_t*>(&g_saved_game.layout.characters[1]); }
    // A running partner that came from game 0x2222, save 5, with its own progress.
    static void guest_partner() {
        g_saved_game.layout.guest_origin = {0x2222, 5};
        g_saved_game.layout.guest_loaded = 1;
        std::memset(partner(), 0x5C, k_record);
        partner()[k_info] = 0x03;
    }
};
