// The scroll list of the list windows: the cursor follows the rows' navigation entries, the page
// keys move a window's height at a time, and the view scrolls to keep the cursor's row inside.
#include "common/script_shared_globals.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/ui/field_pad_input.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_globals.h"

namespace {

constexpr std::uint32_t k_up = 0x1000, k_down = 0x4000, k_left = 0x8000, k_cancel = 0x40;
constexpr std::uint32_t k_page_up = 0x4, k_page_down = 0x8;
constexpr int k_row = 16;
constexpr std::uint8_t k_scroll_frames = 4;

// A selected row outside the navigation table falls back to row 0, so the result can index
// `entries` without a further check.
std::uint32_t selected_row(const ScrollListState& state) {
    const std::uint32_t row = menu_nav::selected(state.navigation);
    return row < menu_scroll_nav_entry_count ? row : 0;
}

// Moves the cursor by the pad word; true when it moved.
bool move(ScrollListState& state, const std::uint32_t* entries) {
    const std::uint32_t count = menu_nav::count(state.navigation);
    if (count == 0) return false;
    std::uint32_t pad = g_pad_input;
    int repeats = 1;
    bool paging = false;
    if ((pad & k_page_down) != 0) {
        // A page key becomes a plain direction in the shared pad word too, so code that reads
        // `g_pad_input` later sees only up or down. The step count is the rows that fit less one:
        // a height of 112 gives (112 - 16) / 16 = 6.
        pad = g_pad_input = k_down;
        repeats = (state.h - 16) / k_row;
        paging = true;
    } else if ((pad & k_page_up) != 0) {
        pad = g_pad_input = k_up;
        repeats = (state.h - 16) / k_row;
        paging = true;
    }
    if ((pad & (k_up | k_down)) == 0) return false;
    std::uint32_t row = selected_row(state);
    const std::uint32_t start = row;
    for (int i = 0; i < repeats; ++i) {
        // Paging stops at the last or first row, while a single step follows the entry's link from
        // those rows as well.
        if (paging && (pad & k_down) != 0 && row + 1 >= count) break;
        if (paging && (pad & k_up) != 0 && row == 0) break;
        row = (pad & k_down) != 0 ? menu_nav_entry::next(entries[row]) : menu_nav_entry::previous(entries[row]);
        // A link has 9 bits and can name a row up to 511, so it is checked before it indexes
        // `entries` again.
        if (row >= menu_scroll_nav_entry_count) row = 0;
    }
    state.navigation = menu_nav::with_selected(state.navigation, row);
    scroll_list_update_target(&state, entries);
    // A page press that was already at the end reports no move and stays silent; a single step
    // counts as a move even if its link leads back to the same row.
    return row != start || !paging;
}

}  // namespace

// Changes the target only when the row lies outside the view. With a height of 112 and scroll 0, a
// row at y 96 exceeds 112 - 32 = 80, so the target becomes 96 - 112 + 32 = 16; a row above the
// view becomes the new top.
std::int32_t scroll_list_update_target(ScrollListState* state, const std::uint32_t* entries) {
    const std::int32_t y = static_cast<std::int32_t>(menu_nav_entry::y(entries[selected_row(*state)]));
    const std::int32_t scroll = static_cast<std::int16_t>(state->lerp_cur_b);
    if (y - scroll > state->h - 32) state->lerp_target_b = static_cast<std::uint16_t>(y - state->h + 32);
    else if (y < scroll) state->lerp_target_b = static_cast<std::uint16_t>(y);
    state->lerp_steps = k_scroll_frames;
    return y;
}

std::uint8_t* scroll_list_draw(std::uint8_t* prim_buf, OT_TYPE* ot, ScrollListState* state,
                               const std::uint32_t* entries, MenuViewPos* view_origin, std::int32_t active) {
    if (active != 0) {
        if (move(*state, entries)) menu_play_se(MENU_SOUND_MOVE, menu_sound_volume);
        // Left also counts as cancel for whatever reads the pad word after this point. If a page
        // key was handled just before, the word holds only the direction and Left is gone.
        if ((g_pad_input & k_left) != 0) g_pad_input |= k_cancel;
    }
    const int column = sov_draw_menu_columns() != 0 ? 0 : 4;
    // An empty list still reads entry 0 here, so the ring must be written even for no rows.
    const int row_y = static_cast<int>(menu_nav_entry::y(entries[selected_row(*state)]));
    const int scroll_x = static_cast<std::int16_t>(state->lerp_cur_a);
    const int scroll_y = static_cast<std::int16_t>(state->lerp_cur_b);
    prim_buf = menu_emit_cursor(prim_buf, ot, column - view_origin->x - scroll_x, row_y - view_origin->y - scroll_y,
                                active);
    // The cursor's place again, now with the slot's own position added, for code that works
    // outside the window's coordinates.
    g_menu_default_view_pos.x = static_cast<std::int16_t>(state->x + column - scroll_x - view_origin->x + 8);
    g_menu_default_view_pos.y = static_cast<std::int16_t>(row_y + state->y - view_origin->y - scroll_y + 8);
    return prim_buf;
}
