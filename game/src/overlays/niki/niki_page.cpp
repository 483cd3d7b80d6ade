// The item-exchange screen's delivery page (the other mode): the partner is found by the identity
// that the collect recorded, and the field's shared records go back as its pending items.
#include <cstring>

#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_screen_services.h"
#include "overlays/field/field_session.h"
#include "overlays/field/records/saved_game_records.h"
#include "overlays/niki/card_transfer.h"
#include "overlays/niki/niki.h"

namespace {

std::uint32_t partner_identity(void) {
    return static_cast<std::uint16_t>(g_field_niki_partner_game_id) |
           static_cast<std::uint32_t>(static_cast<std::uint16_t>(g_field_niki_partner_save_id)) << 16;
}

// The shared records become the partner's pending items, counted by their non-empty names.
void store_shared_items(SaveFile& file) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(&file);
    std::memcpy(bytes + SAVE_AT_PENDING_ITEMS, g_field_shared_items, SAVE_PENDING_ITEM_BYTES);
    std::uint8_t count = 0;
    for (std::size_t i = 0; i < 4; ++i) count += bytes[SAVE_AT_PENDING_ITEMS + i * sizeof(FieldItemRecord)] != 0;
    bytes[SAVE_AT_PENDING_COUNT] = count;
}

const CardTransferPage k_page = {
    partner_identity,
    57,
    56,
    store_shared_items,
    [](CardScreen&) { g_field_niki_state = 0; },
    [](CardScreen&) { g_field_niki_state = 2; },
    [](CardScreen&) { g_field_niki_addhero_state = 3; },
    [](CardScreen&) { niki_switch_card_slot(); },
};

}  // namespace

std::uint8_t* niki_draw_state_page(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return card_transfer_draw_page(niki_screen(), k_page, ot, prim, xo, yo);
}

void niki_open_secondary_status_dialog(int message) {
    g_field_niki_state = 2;
    card_transfer_open_second_dialog(niki_screen(), card_menu_draw_save_status_dialog, message);
}
