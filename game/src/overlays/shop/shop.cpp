// The shop's entry and frame: the list built for buying or selling, the windows opened, and once
// a frame the windows drawn, the list input, the scroll and the leaving.
#include <cstdio>
#include <cstring>

#include "common/script_shared_globals.h"
#include "field/field_host.h"
#include "gpu/draw_hooks.h"
#include "main/render_buffers.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/shop/shop_globals.h"
#include "overlays/shop/shop_pad.h"

namespace {

constexpr int k_sound_refuse = 120;
constexpr int k_sound_move = 125;
constexpr int k_sound_close = 127;
constexpr int k_pan_centre = 128;
constexpr std::int32_t k_line_height = 16;
constexpr std::int32_t k_scroll_frames = 4;
constexpr std::int32_t k_page_moves = 7;
/// The field's menu frame style of the shop's windows.
constexpr std::uint32_t k_frame_style = 32;

struct WindowPlace {
    std::int32_t x, y, width, height;
};
constexpr WindowPlace k_prompt{64, 112, 192, 32};
constexpr WindowPlace k_notice{32, 112, 256, 16};
constexpr WindowPlace k_money{160, 32, 122, 20};
constexpr WindowPlace k_list{8, 56, 294, 116};
constexpr WindowPlace k_detail{10, 176, 300, 36};
constexpr WindowPlace k_title{32, 32, 112, 20};

// Starts the window at step 1; draw_window then moves it on by one step a frame. Steps 1 to 7 are
// drawn as a growing box, and reaching 8 makes the window open.
void open_window(std::int32_t index, const WindowPlace& place, ShopWindowDrawFn draw) {
    ShopWindow& window = g_shop_windows[index];
    shop_window_set_fields(window, {SHOP_WINDOW_OPENING, 1, place.x, place.y, place.width, place.height});
    window.draw = draw;
}

std::uint32_t window_state(std::int32_t index) { return shop_window_fields(g_shop_windows[index]).state; }

// The sell list: item records first, then every stackable kind held, as far as the buffer goes.
std::int32_t build_sell_list(const SavedGameLayout& saved) {
    // Counts the lines written and is also the next free slot. Record 3 becomes id 0x8003 with a
    // count of 1; a stackable kind keeps its plain id and the number held.
    std::int32_t count = 0;
    // The first record without a name ends the walk, so the records must be packed: one behind a
    // gap would not be listed.
    for (std::int32_t n = 0; n < SAVED_GAME_ITEMS && saved.items[n].name[0] != 0; ++n)
        g_shop_entry_buffer[count++] = {static_cast<std::uint16_t>(shop_record_id + n), 1, saved.items[n].value};
    for (std::int32_t id = 0; id < shop_sell_price_count; ++id) {
        if (saved.item_counts[id] == 0) continue;
        if (count == shop_entry_capacity) {
            // 100 records and more than 236 kinds cannot all be listed; the rest stay off the list.
            static bool s_reported = false;
            if (!s_reported) std::fprintf(stderr, "[sov-native] shop: sell list cut at %d lines\n", count);
            s_reported = true;
            break;
        }
        g_shop_entry_buffer[count++] = {static_cast<std::uint16_t>(id), saved.item_counts[id],
                                        g_shop_item_sell_prices[id]};
    }
    return count;
}

void scroll_into_view(void) {
    const std::int32_t y = k_line_height * g_shop_cursor;
    if (y - g_shop_scroll_y >= 101) g_shop_scroll_target = y - 96;
    else if (y - g_shop_scroll_y < 0) g_shop_scroll_target = y;
    // Set even when the target has not changed, so a plain move also holds back list input while
    // the count runs down.
    g_shop_scroll_frames = k_scroll_frames;
}

// One move of the cursor, wrapping at both ends; true when it lands on the first or last line.
bool move_cursor(bool down) {
    // The next line may have less stock than the one being left, so the quantity starts again from
    // 1.
    g_shop_quantity = 1;
    // Needs at least one line: with none, `last` would be -1 and an upward move would put the
    // cursor there. list_input masks movement for an empty list.
    const std::int32_t last = g_shop_entry_count - 1;
    if (down) g_shop_cursor = g_shop_cursor >= last ? 0 : g_shop_cursor + 1;
    else g_shop_cursor = g_shop_cursor <= 0 ? last : g_shop_cursor - 1;
    return g_shop_cursor == 0 || g_shop_cursor == last;
}

// Selling goes straight to its prompt. Buying checks the money for the full quantity first, then
// the room; no trade happens here.
void confirm_line(const ShopEntry& line) {
    if (!g_shop_is_buying) {
        shop_open_sell_prompt();
        return;
    }
    const SavedGameLayout& saved = *g_saved_game_ctx;
    // In 64 bits: a wrapped product must not pass the money check.
    const auto total = static_cast<std::uint64_t>(g_shop_quantity) * static_cast<std::uint32_t>(line.price);
    if (saved.money < total) {
        field_play_sound(k_sound_refuse, k_pan_centre);
        return;
    }
    // Room for a single piece is enough to open the prompt, whatever the quantity: one free
    // record, or fewer than 99 held of a stackable item.
    const bool room = line.id >= shop_record_id ? field_find_free_inventory_record() != nullptr
                                                : saved.item_counts[line.id] < shop_stack_limit;
    if (room) {
        shop_open_buy_prompt();
        return;
    }
    shop_open_notice(0);
    field_play_sound(k_sound_refuse, k_pan_centre);
}

void list_input(void) {
    std::uint32_t pad = g_pad_input;
    if (g_shop_entry_count <= 0) {
        // Nothing to move over or pick: only leaving works.
        pad &= shop_pad::cancel;
    }
    if (pad & (shop_pad::up | shop_pad::down | shop_pad::l1 | shop_pad::r1)) {
        const bool paged = (pad & (shop_pad::l1 | shop_pad::r1)) != 0;
        const bool down = paged ? (pad & shop_pad::r1) != 0 : (pad & shop_pad::down) != 0;
        for (std::int32_t i = 0; i < (paged ? k_page_moves : 1); ++i)
            if (move_cursor(down)) break;
        field_play_sound(k_sound_move, k_pan_centre);
        scroll_into_view();
        return;
    }
    if (pad & shop_pad::left) {
        if (g_shop_quantity >= 2) {
            field_play_sound(k_sound_move, k_pan_centre);
            --g_shop_quantity;
        }
        return;
    }
    if (pad & shop_pad::right) {
        const ShopEntry& line = g_shop_entries[g_shop_cursor];
        // A count of 0 means unlimited stock and leaves the limit of 99; otherwise a stock of 5
        // stops the quantity at 5.
        const std::int32_t limit = line.count == 0 ? shop_stack_limit : line.count;
        if (g_shop_quantity < limit) {
            field_play_sound(k_sound_move, k_pan_centre);
            ++g_shop_quantity;
        }
        return;
    }
    if (pad & shop_pad::confirm) {
        const ShopEntry& line = g_shop_entries[g_shop_cursor];
        // The sold-out id 0xFFFF lies above 0x8000, so without this test it would pass for item
        // record 32767.
        if (line.id != shop_sold_out) confirm_line(line);
        return;
    }
    if (pad & shop_pad::cancel) {
        field_play_sound(k_sound_close, k_pan_centre);
        // Left until the player leaves, because lines name records by index: packing them while
        // lines can still be picked could make 0x8003 mean another item.
        if (!g_shop_is_buying) field_compact_inventory();
        field_restore_fade_target();
        shop_close_all_windows();
    }
}

}  // namespace

// The width is split over both words: 294 is stored as 38 in the top byte of `frame` and 1 in bit
// 0 of `extent`, and comes back as 38 + 256.
ShopWindowFields shop_window_fields(const ShopWindow& window) {
    const std::uint32_t f = window.frame, e = window.extent;
    return {f & 7u,
            (f >> 3) & 15u,
            static_cast<std::int32_t>((f >> 7) & 0x1FFu),
            static_cast<std::int32_t>((f >> 16) & 0xFFu),
            static_cast<std::int32_t>(((f >> 24) & 0xFFu) + 256u * (e & 1u)),
            static_cast<std::int32_t>((e >> 1) & 0xFFu)};
}

// Cuts the fields to their bits: x and width must be 0 to 511, y and height 0 to 255, the step 0
// to 15, or they wrap without notice. The bits of `extent` above the height are kept.
void shop_window_set_fields(ShopWindow& window, const ShopWindowFields& f) {
    const auto width = static_cast<std::uint32_t>(f.width);
    window.frame = (f.state & 7u) | (f.anim_step & 15u) << 3 | (static_cast<std::uint32_t>(f.x) & 0x1FFu) << 7 |
                   (static_cast<std::uint32_t>(f.y) & 0xFFu) << 16 | (width & 0xFFu) << 24;
    window.extent = (window.extent & ~0x1FFu) | ((width >> 8) & 1u) | (static_cast<std::uint32_t>(f.height) & 0xFFu) << 1;
}

void shop_init(void* work, int buying, int entry_count, void* entries, void* item_records, int title_text_id) {
    // `work` must hold two packet buffers, because the frames alternate between them.
    g_shop_work_buffer = static_cast<ShopPacketBuffer*>(work);
    field_set_default_fade_target();
    g_shop_frame_index = 0;
    g_shop_finished = 0;
    g_shop_is_buying = buying;
    g_shop_title_text_id = title_text_id;
    field_reset_input_repeat();
    g_shop_prompt_active = 0;
    g_shop_confirm_choice = 0;
    g_shop_entries = g_shop_entry_buffer;
    if (buying) {
        if (entry_count < 0 || entry_count > shop_entry_capacity || (entry_count > 0 && entries == nullptr))
            sov_native_field_fail("SHOP entry list invalid");
        // The lines are copied, so the caller's list is not needed after this call; the item
        // records are kept by pointer and must outlive the shop.
        if (entry_count > 0) std::memcpy(g_shop_entry_buffer, entries, sizeof(ShopEntry) * entry_count);
        g_shop_entry_count = entry_count;
        g_shop_item_records = static_cast<FieldItemRecord*>(item_records);
        shop_window_set_fields(g_shop_windows[SHOP_WINDOW_PROMPT],
                               {SHOP_WINDOW_FREE, 0, k_notice.x, k_notice.y, k_notice.width, k_notice.height});
        g_shop_windows[SHOP_WINDOW_PROMPT].draw = shop_draw_notice_window;
    } else {
        g_shop_entry_count = build_sell_list(*g_saved_game_ctx);
        g_shop_item_records = g_saved_game_ctx->items;
    }
    g_shop_scroll_frames = g_shop_scroll_target = g_shop_scroll_y = 0;
    g_shop_quantity = 1;
    g_shop_cursor = 0;
    g_shop_notice_active = 0;
    for (std::int32_t i = 5; i < shop_window_count; ++i)
        shop_window_set_fields(g_shop_windows[i], {SHOP_WINDOW_FREE, 0, 0, 0, 0, 0});
    g_field_menu_frame_style = k_frame_style;
    open_window(SHOP_WINDOW_MONEY, k_money, shop_draw_money_window);
    open_window(SHOP_WINDOW_LIST, k_list, shop_draw_list_window);
    open_window(SHOP_WINDOW_DETAIL, k_detail, shop_draw_detail_window);
    open_window(SHOP_WINDOW_TITLE, k_title, shop_draw_title_window);
}

// Puts 0 or 1 in the display y for the length of the frame, depending on which half the drawing
// environment clips to, since shop_draw_windows takes its display_y from there. The old value is
// put back afterwards.
std::int32_t sov_native_shop_update(FieldRenderHalf* render) {
    if (render == nullptr) sov_native_field_fail("SHOP frame missing");
    const short saved_y = render->display_rect.y;
    render->display_rect.y = render->draw_env.clip.y >= 240 ? 1 : 0;
    const std::int32_t done = shop_update_unchecked(render);
    render->display_rect.y = saved_y;
    return done;
}

// Draws first and reads the list input after, so a cursor move shows in the next frame. Drawing
// also advances the window animations, which is why the money window's state is read after it.
std::int32_t shop_update_unchecked(FieldRenderHalf* render) {
    ShopPacketBuffer* buffer = g_shop_work_buffer + g_shop_frame_index;
    buffer->prim_cursor = buffer->packets;
    field_text_reset_scratch();
    sov_draw_shop_begin();
    shop_draw_windows(render, buffer);

    const std::uint32_t money_state = window_state(SHOP_WINDOW_MONEY);
    // The money window stands for the whole shop, as it opens and closes in step with the list,
    // detail and title. Until it is open the list takes no input; once it is free again the shop
    // is over.
    if (money_state != SHOP_WINDOW_OPEN) {
        if (money_state == SHOP_WINDOW_FREE) g_shop_finished = 1;
    } else if (g_shop_notice_active) {
        if (g_pad_input & (shop_pad::confirm | shop_pad::cancel)) {
            ShopWindowFields f = shop_window_fields(g_shop_windows[SHOP_WINDOW_PROMPT]);
            if (f.state != SHOP_WINDOW_FREE && f.state != SHOP_WINDOW_CLOSING) {
                f.state = SHOP_WINDOW_CLOSING;
                f.anim_step = 8;
                shop_window_set_fields(g_shop_windows[SHOP_WINDOW_PROMPT], f);
            }
        }
    } else if (!g_shop_prompt_active && g_shop_scroll_frames == 0) {
        list_input();
    }

    if (g_shop_scroll_frames != 0) {
        // Dividing by the frames left lands exactly on the target: for a distance of 16 the steps
        // are 16/4, 12/3, 8/2 and 4/1, four pixels each.
        g_shop_scroll_y += (g_shop_scroll_target - g_shop_scroll_y) / g_shop_scroll_frames;
        --g_shop_scroll_frames;
    } else {
        g_shop_scroll_y = g_shop_scroll_target;
    }

    sov_draw_shop_end();
    field_text_upload_immediate_cache();
    g_shop_frame_index ^= 1;
    if (!g_shop_finished) return 0;
    field_text_reset_windows();
    return 1;
}

void shop_open_buy_prompt(void) {
    g_shop_prompt_active = 1;
    g_shop_confirm_choice = 0;
    open_window(SHOP_WINDOW_PROMPT, k_prompt, shop_draw_buy_prompt);
    field_reset_input_repeat();
}

void shop_open_sell_prompt(void) {
    g_shop_prompt_active = 1;
    g_shop_confirm_choice = 0;
    open_window(SHOP_WINDOW_PROMPT, k_prompt, shop_draw_sell_prompt);
    field_reset_input_repeat();
}

// The active flag holds the list back until a closing window is drawn, when draw_window clears it.
void shop_open_notice(std::int32_t id) {
    g_shop_notice_id = id;
    g_shop_notice_active = 1;
    open_window(SHOP_WINDOW_PROMPT, k_notice, shop_draw_notice_window);
    field_reset_input_repeat();
}

void shop_close_all_windows(void) {
    for (ShopWindow& window : g_shop_windows) {
        ShopWindowFields f = shop_window_fields(window);
        if (f.state == SHOP_WINDOW_FREE) continue;
        f.state = SHOP_WINDOW_CLOSING;
        // Step 8 is full size, so the windows shrink together over the same eight frames, even one
        // that was still opening.
        f.anim_step = 8;
        shop_window_set_fields(window, f);
    }
}
