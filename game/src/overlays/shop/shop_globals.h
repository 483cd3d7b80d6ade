/*
 * Declares the state that the shop's frame code and window drawing share from one frame to the
 * next. shop_init must run first, since it sets the list, its pointers and the work buffer; after
 * that the list input moves the cursor, quantity and scroll target, and the drawing reads them.
 */
#pragma once
// Globals of the SHOP image (storage and codecs generated from its table).
#include <cstddef>
#include <cstdint>

#include "overlays/shop/shop.h"

struct FieldItemRecord;

constexpr std::int32_t shop_sell_price_count = 256;

/// The disc's size differs by edition: `shop_text_archive_size` gives it.
extern std::uint8_t g_shop_text_archive[];
std::size_t shop_text_archive_size(void);
extern std::uint16_t g_shop_item_sell_prices[shop_sell_price_count];
extern std::int32_t g_shop_title_text_id;
extern std::int32_t g_shop_frame_index;
extern std::int32_t g_shop_is_buying;
extern std::int32_t g_shop_finished;
extern std::int32_t g_shop_confirm_choice;  ///< 0 yes, 1 no
extern std::int32_t g_shop_prompt_active;
extern std::int32_t g_shop_notice_active;
extern std::int32_t g_shop_notice_id;
extern std::int32_t g_shop_quantity;
extern std::int32_t g_shop_scroll_y;
extern std::int32_t g_shop_scroll_target;
extern std::int32_t g_shop_scroll_frames;
extern ShopEntry g_shop_entry_buffer[shop_entry_capacity];
extern std::int32_t g_shop_entry_count;
extern std::int32_t g_shop_cursor;
extern std::uint8_t* g_shop_work_end;
extern ShopPacketBuffer* g_shop_work_buffer;
// The caller's records when buying, the saved game's own when selling; ids from 0x8000 index into
// it.
extern FieldItemRecord* g_shop_item_records;
extern ShopEntry* g_shop_entries;
extern ShopWindow g_shop_windows[shop_window_count];
