#pragma once
// The item-exchange screen on the card-transfer fixture, and the delivery every test of it starts.
#include <cstring>
#include <initializer_list>

#include "card_transfer_fixtures.h"
#include "common/script_shared_globals.h"
#include "overlays/field/field_session.h"
#include "overlays/niki/card_transfer.h"
#include "overlays/niki/niki.h"

class NikiScreenTest : public CardTransferTest {
protected:
    void SetUp() override {
        CardTransferTest::SetUp();
        step_ = niki_update_frame;
        screen_ = niki_screen;
    }
    /// Starts a delivery to the partner (game 0x2222, save 5); the shared records in `filled` hold
    /// 0x40 + their index, the others are empty.
    void start_delivery(std::initializer_list<int> filled = {}) {
        g_field_niki_state = 9;
        g_field_niki_partner_game_id = 0x2222;
        g_field_niki_partner_save_id = 5;
        std::memset(g_field_shared_items, 0, sizeof(FieldItemRecord) * 4);
        for (int i : filled) std::memset(&g_field_shared_items[i], 0x40 + i, sizeof(FieldItemRecord));
        enter(19, 1);
    }
};
