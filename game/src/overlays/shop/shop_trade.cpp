// Window 0 of the shop: the yes/no prompts, which run the trade when the player says yes, and the
// notices.
#include <algorithm>

#include "common/script_shared_globals.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/shop/shop_globals.h"
#include "overlays/shop/shop_pad.h"

namespace {

constexpr int k_sound_move = 125;
constexpr int k_sound_close = 127;
constexpr int k_sound_trade = 180;
constexpr int k_pan_centre = 128;
constexpr std::int32_t k_color_normal = 4;
constexpr std::int32_t k_color_dim = 5;
constexpr std::int32_t k_color_notice = 6;
constexpr std::int32_t k_text_question = 26;
constexpr std::int32_t k_text_yes = 27;
constexpr std::int32_t k_text_no = 28;
constexpr std::int32_t k_notice_texts[] = {6, 29};

void free_prompt_window(void) {
    ShopWindowFields f = shop_window_fields(g_shop_windows[SHOP_WINDOW_PROMPT]);
    f.state = SHOP_WINDOW_FREE;
    shop_window_set_fields(g_shop_windows[SHOP_WINDOW_PROMPT], f);
}

// The prompt's pad handling while it is open; `trade` runs on yes.
void prompt_input(void (*trade)(std::int32_t)) {
    if (shop_window_fields(g_shop_windows[SHOP_WINDOW_PROMPT]).state != SHOP_WINDOW_OPEN) return;
    const std::uint32_t pad = g_pad_input;
    // A direction wins over confirm in the same frame: the choice flips between 0 (yes) and 1 (no)
    // and nothing else happens.
    if (pad & shop_pad::any_direction) {
        field_play_sound(k_sound_move, k_pan_centre);
        g_shop_confirm_choice ^= 1;
        return;
    }
    if ((pad & shop_pad::confirm) && g_shop_confirm_choice == 0) {
        // The trade plays its own sound and closes the prompt through finish_trade, so the closing
        // steps below are skipped.
        trade(g_shop_quantity);
        return;
    }
    // Confirm gets here only with no chosen; cancel alone closes the prompt on either choice.
    if (pad & (shop_pad::confirm | shop_pad::cancel)) {
        free_prompt_window();
        field_play_sound(k_sound_close, k_pan_centre);
        g_shop_prompt_active = 0;
        field_reset_input_repeat();
    }
}

std::uint8_t* draw_prompt(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t xi, std::int32_t yi) {
    cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_question), k_color_normal, 96 - xi, 0 - yi, 2);
    const std::int32_t yes = g_shop_confirm_choice == 0 ? k_color_normal : k_color_dim;
    const std::int32_t no = g_shop_confirm_choice == 1 ? k_color_normal : k_color_dim;
    cursor = shop_draw_text(cursor, ot, shop_field_text(k_text_yes), yes, 64 - xi, 16 - yi, 2);
    return shop_draw_text(cursor, ot, shop_field_text(k_text_no), no, 128 - xi, 16 - yi, 2);
}

// After a trade: quantity 1, the prompt gone at once, and the press that said yes used up, so the
// list input later in the same frame does not take it as a confirm that opens the prompt again.
void finish_trade(void) {
    g_shop_quantity = 1;
    g_shop_prompt_active = 0;
    free_prompt_window();
    field_reset_input_repeat();
}

}  // namespace

// Lines with an id from shop_record_id up are item records that each take a free inventory slot;
// lower ids are stacks counted in item_counts. What does not fit is cut from the quantity before
// payment. Expects a quantity the player can afford, as the unsigned money would wrap below zero.
void shop_buy(std::int32_t quantity) {
    SavedGameLayout& saved = *g_saved_game_ctx;
    ShopEntry& line = g_shop_entries[g_shop_cursor];
    bool shortfall = false;
    if (line.id >= shop_record_id) {
        FieldItemRecord* first = field_find_free_inventory_record();
        const std::int32_t start = first == nullptr ? SAVED_GAME_ITEMS : static_cast<std::int32_t>(first - saved.items);
        std::int32_t free = 0;
        for (std::int32_t n = start; n < SAVED_GAME_ITEMS; ++n)
            if (saved.items[n].name[0] == 0) ++free;
        if (free < quantity) {
            quantity = free;
            shortfall = true;
        }
        const FieldItemRecord& source = g_shop_item_records[line.id - shop_record_id];
        for (std::int32_t i = 0; i < quantity; ++i) field_copy_inventory_record(&saved.items[start + i], &source);
    } else {
        const std::int32_t held = saved.item_counts[line.id];
        if (shop_stack_limit - held < quantity) {
            // With 95 held, a limit of 99 would cut a purchase of 10 to 4. The max keeps a stack
            // already over the limit from giving a negative quantity, which would take items away
            // and pay the player.
            quantity = std::max(shop_stack_limit - held, 0);
            shortfall = true;
        }
        saved.item_counts[line.id] = static_cast<std::uint8_t>(held + quantity);
    }
    field_play_sound(k_sound_trade, k_pan_centre);
    saved.money -= static_cast<std::uint32_t>(quantity) * static_cast<std::uint32_t>(line.price);
    // A count of 0 marks stock that does not run down. A counted line that reaches 0 must
    // therefore change its id to sold out, or it would then sell without end.
    if (line.count != 0) {
        line.count = static_cast<std::uint16_t>(line.count - quantity);
        if (line.count == 0) line.id = shop_sold_out;
    }
    finish_trade();
    // Comes after finish_trade, which frees window 0; a notice opened earlier would be closed with
    // the prompt.
    if (shortfall) shop_open_notice(1);
}

void shop_sell(std::int32_t quantity) {
    SavedGameLayout& saved = *g_saved_game_ctx;
    ShopEntry& line = g_shop_entries[g_shop_cursor];
    if (line.id >= shop_record_id) {
        // An empty first name byte is what shop_buy counts as a free slot. The record goes as a
        // whole whatever the quantity, though the payment multiplies by it, so record lines need a
        // quantity of 1.
        g_shop_item_records[line.id - shop_record_id].name[0] = 0;
        line.id = shop_sold_out;
    } else {
        saved.item_counts[line.id] = static_cast<std::uint8_t>(saved.item_counts[line.id] - quantity);
        line.count = static_cast<std::uint16_t>(line.count - quantity);
        if (line.count == 0) line.id = shop_sold_out;
    }
    field_play_sound(k_sound_trade, k_pan_centre);
    // Summed in 64 bits so the cap sees the true total: 4294967290 + 10 would wrap to 4 in 32 bits
    // and slip under it.
    const std::uint64_t money = saved.money + static_cast<std::uint64_t>(quantity) * static_cast<std::uint32_t>(line.price);
    saved.money = static_cast<std::uint32_t>(std::min<std::uint64_t>(money, shop_money_cap));
    finish_trade();
}

std::uint8_t* shop_draw_buy_prompt(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset) {
    // Input runs before drawing, so a changed choice shows in the same frame; the prompt is still
    // drawn once in the frame that closes it.
    prompt_input(shop_buy);
    return draw_prompt(ot, cursor, x_inset, y_inset);
}

std::uint8_t* shop_draw_sell_prompt(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset) {
    prompt_input(shop_sell);
    return draw_prompt(ot, cursor, x_inset, y_inset);
}

std::uint8_t* shop_draw_notice_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset,
                                      std::int32_t y_inset) {
    // Any other id would index outside the two notice texts.
    if (g_shop_notice_id < 0 || g_shop_notice_id > 1) return cursor;
    return shop_draw_text(cursor, ot, shop_field_text(k_notice_texts[g_shop_notice_id]), k_color_notice,
                          128 - x_inset, 0 - y_inset, 2);
}
