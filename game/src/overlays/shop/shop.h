#pragma once
// The shop (SHOP image): a modal screen of the field that buys goods from a list the field passes
// or sells the player's belongings, with a quantity, a yes/no prompt and notices. The field's
// modal loop calls `sov_native_shop_update` once a frame until it answers non-zero.
#include <cstdint>

#include "overlays/shop/shop_records.h"

struct FieldItemRecord;
struct FieldRenderHalf;
struct OT_TYPE;

/// Lines the entry buffer holds.
constexpr std::int32_t shop_entry_capacity = 336;
constexpr std::int32_t shop_window_count = 8;
constexpr std::uint16_t shop_sold_out = 0xFFFF;
/// Ids from here on name an item record: 0x8000 + n is record n of `g_shop_item_records`.
constexpr std::uint16_t shop_record_id = 0x8000;
constexpr std::uint32_t shop_money_cap = 10000000;
/// Most of one stackable item the player can hold.
constexpr std::int32_t shop_stack_limit = 99;

enum ShopWindowIndex : std::int32_t {
    SHOP_WINDOW_PROMPT = 0,
    SHOP_WINDOW_MONEY = 1,
    SHOP_WINDOW_LIST = 2,
    SHOP_WINDOW_DETAIL = 3,
    SHOP_WINDOW_TITLE = 4,
};

// Entry and frame (shop.cpp).
/// Opens the shop; when not buying, the count, entries and item records are zero or none.
void shop_init(void* work, int buying, int entry_count, void* entries, void* item_records, int title_text_id);
/// One frame into the field's render half; non-zero once the shop is over.
std::int32_t sov_native_shop_update(FieldRenderHalf* render);
std::int32_t shop_update_unchecked(FieldRenderHalf* render);
void shop_open_buy_prompt(void);
void shop_open_sell_prompt(void);
/// Window 0 as notice `id` (0 full inventory or stack, 1 only part bought).
void shop_open_notice(std::int32_t id);
/// Every window that is not free starts closing.
void shop_close_all_windows(void);

// Prompts and trades (shop_trade.cpp).
std::uint8_t* shop_draw_buy_prompt(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset);
std::uint8_t* shop_draw_sell_prompt(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset);
std::uint8_t* shop_draw_notice_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset,
                                      std::int32_t y_inset);
/// Buys `quantity` of the cursor line (the buy prompt's yes).
void shop_buy(std::int32_t quantity);
/// Sells `quantity` of the cursor line (the sell prompt's yes).
void shop_sell(std::int32_t quantity);

// Windows (shop_render.cpp).
ShopPacketBuffer* shop_draw_windows(FieldRenderHalf* render, ShopPacketBuffer* buffer);
std::uint8_t* shop_draw_money_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset);
std::uint8_t* shop_draw_list_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset);
std::uint8_t* shop_draw_detail_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset,
                                      std::int32_t y_inset);
std::uint8_t* shop_draw_title_window(OT_TYPE* ot, std::uint8_t* cursor, std::int32_t x_inset, std::int32_t y_inset);
std::uint8_t* sov_native_shop_draw_menu_frame(std::uint8_t* prim, OT_TYPE* ot, int x, int y, int width, int height,
                                              int display_y, int bright);
std::uint8_t* sov_native_shop_draw_menu_scroll_arrow(std::uint8_t* prim, OT_TYPE* ot, int x, int y, int up);

// Texts (shop_text.cpp).
/// Entry `n` of section `section` of the shop's text archive; an empty text when it has none.
const std::uint8_t* shop_archive_text(std::int32_t section, std::int32_t n);
/// Entry `n` of the field's interface texts; an empty text when it has none.
const std::uint8_t* shop_field_text(std::int32_t n);
/// A text by the HD text rule: offered to the HD renderer, else drawn with the game's glyphs.
std::uint8_t* shop_draw_text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* text, std::int32_t color,
                             std::int32_t x, std::int32_t y, std::int32_t align);
std::uint8_t* shop_draw_number(std::uint8_t* prim, OT_TYPE* ot, std::int32_t value, std::int32_t color,
                               std::int32_t x, std::int32_t y, std::int32_t align);
/// The detail line's power comparison of a weapon: the brackets round the signed difference.
void shop_compose_power_difference(std::uint8_t* text, std::int32_t room, std::int32_t difference);
/// Material, joiner and type name of an item record.
void shop_compose_record_title(std::uint8_t* text, std::int32_t room, const FieldItemRecord& record);
