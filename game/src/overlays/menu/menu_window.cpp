// One window of a slot: its scroll step, its contents clipped to the interior, the title counter
// with the list's scroll arrows, and the frame built from texture pieces of the menu picture.
#include "common/script_shared_globals.h"
#include "gpu/draw_hooks.h"
#include "main/render_buffers.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/records/saved_game_layout.h"
#include "overlays/field/scene/field_background.h"
#include "overlays/menu/menu.h"
#include "overlays/menu/menu_draw.h"
#include "overlays/menu/menu_globals.h"
#include "overlays/screens/screen_field_calls.h"

namespace {

using menu_draw::clut_frame;

constexpr int k_tile = 96;
constexpr int k_slash_glyph = 11;
constexpr int k_row_height = 16;

// Texture windows of the four edges (x, y in the menu picture) and the corners' texels.
constexpr int k_top_edge = 208 | 8 << 8, k_bottom_edge = 208 | 136 << 8;
// Both edge pairs pack x in the low byte and y in the next one, which the builders split again
// with & 0xFF and >> 8 & 0xFF: 208 | 144 << 8 is x 208, y 144.
constexpr int k_left_edge = 208 | 144 << 8, k_right_edge = 216 | 144 << 8;
constexpr int k_interior_uv = 160 | 160 << 8;
// Ordered top left, top right, bottom left, bottom right; corner_x and corner_y in frame_pieces
// keep the same order and are read with the same index.
constexpr int k_corner_uv[4] = {208 | 112 << 8, 216 | 112 << 8, 208 | 120 << 8, 216 | 120 << 8};

// The item pages whose title also counts the bag's records in use.
bool item_page(std::int32_t node) { return node == 1 || node == 4 || node == 19 || node == 22 || node == 25; }

// Stops at the first record with an empty name, so a record behind a gap is not counted: names in
// records 0, 1 and 3 give 2. The bound is tested before the record is read, so a full bag ends the
// loop without reading past the array.
int leading_items_in_use(void) {
    int n = 0;
    while (n < SAVED_GAME_ITEMS && g_saved_game_ctx->items[n].name[0] != 0) ++n;
    return n;
}

// Moves by the remaining distance over the remaining steps. Dividing anew on each call makes up
// for the truncation, and the last step divides by 1 and lands on the target: from 0 to 10 in 3
// steps gives 3, 6, 10.
void scroll_step(MenuSlot& slot) {
    const int steps = slot.lerp_steps;
    if (steps > 0) {
        slot.lerp_cur_a = static_cast<std::uint16_t>(slot.lerp_cur_a + (slot.lerp_target_a - slot.lerp_cur_a) / steps);
        slot.lerp_cur_b = static_cast<std::uint16_t>(slot.lerp_cur_b + (slot.lerp_target_b - slot.lerp_cur_b) / steps);
        --slot.lerp_steps;
    } else {
        // With no steps left the target is taken over at once, so a target set without steps jumps
        // there on the next call.
        slot.lerp_cur_a = slot.lerp_target_a;
        slot.lerp_cur_b = slot.lerp_target_b;
    }
}

std::uint8_t* scroll_arrows(std::uint8_t* cursor, OT_TYPE* ot, const MenuSlot& slot, int x, int y, int w, int h) {
    // The scroll is kept as 16 unsigned bits and read back as signed, so 0xFFFF counts as -1 in
    // the tests below.
    const int scroll = static_cast<std::int16_t>(slot.lerp_cur_b);
    bool drawn = false;
    if (scroll != 0) {
        menu_draw::sprite(cursor, ot, x + w - 16, y, 16, 16, 128, 16, menu_draw::clut_arrows);
        drawn = true;
    }
    // The lower arrow shows while more rows remain below than the height less 16 holds. With h 112
    // and 10 rows, 96 < 160 - scroll is true up to scroll 63 and false at 64, where the last row
    // is in view.
    if (h - 16 < static_cast<int>(menu_nav::count(slot.navigation)) * k_row_height - scroll) {
        menu_draw::sprite(cursor, ot, x + w - 16, y + h - 8, 16, 16, 128, 32, menu_draw::clut_arrows);
        drawn = true;
    }
    // Within one entry the packet linked last is drawn first, so the draw mode goes in after the
    // sprites that need it. Without an arrow there is nothing to set it for.
    if (drawn) menu_draw::draw_mode(cursor, ot);
    return cursor;
}

std::uint8_t* slash(std::uint8_t* cursor, OT_TYPE* ot, const FieldVec2s& at) {
    SPRT* next = field_draw_sprite_glyph(reinterpret_cast<SPRT*>(cursor), ot, k_slash_glyph, &at, 0);
    return reinterpret_cast<std::uint8_t*>(next);
}

// Prints selected / count and, on the item pages, / records in use. The start is measured from the
// right edge of the window; the third number moves it 32 further left, from -72 to -104.
std::uint8_t* title_counter(std::uint8_t* cursor, OT_TYPE* ot, const MenuSlot& slot, const MenuRect& rect) {
    const bool items = item_page(g_menu_scene_type);
    const int count = static_cast<int>(menu_nav::count(slot.navigation));
    // The index is zero-based and shown from 1; an empty list shows 0 rather than a 1 with no row
    // behind it.
    const int selected = count == 0 ? 0 : static_cast<int>(menu_nav::selected(slot.navigation)) + 1;
    FieldVec2s at{static_cast<std::int16_t>(rect.x + rect.w + (items ? -104 : -72)), rect.y};
    cursor = static_cast<std::uint8_t*>(field_draw_sprite_number(ot, cursor, selected, 3, &at, 0));
    cursor = slash(cursor, ot, at);
    at.x = static_cast<std::int16_t>(at.x + 8);
    cursor = static_cast<std::uint8_t*>(field_draw_sprite_number(ot, cursor, count, 3, &at, 0));
    if (items) {
        cursor = slash(cursor, ot, at);
        at.x = static_cast<std::int16_t>(at.x + 8);
        cursor = static_cast<std::uint8_t*>(field_draw_sprite_number(ot, cursor, leading_items_in_use(), 3, &at, 0));
    }
    return scroll_arrows(cursor, ot, slot, rect.x, rect.y, rect.w, rect.h);
}

// The pieces come out in reverse of their linking: draw mode, corners, interior, then the edges
// with their texture windows. The window of 255 by 255 is linked first, so it takes effect after
// the last edge and before the contents and title that were linked earlier into this entry.
std::uint8_t* frame_pieces(std::uint8_t* cursor, OT_TYPE* ot, const MenuRect& rect) {
    const int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
    menu_draw::texture_window(cursor, ot, 0, 0, 255, 255);
    // The edges run between the 8 pixel corners, hence the length w - 16. Below a height of 16 the
    // top and bottom strips would overlap, and at a width of 16 nothing is left between the
    // corners.
    if (h >= 16 && w - 16 > 0) {
        const MenuRectU16 top{static_cast<std::uint16_t>(x + 8), static_cast<std::uint16_t>(y),
                              static_cast<std::int16_t>(w - 16), 8};
        cursor = menu_build_h_edge(cursor, ot, &top, k_top_edge);
        const MenuRectU16 bottom{static_cast<std::uint16_t>(x + 8), static_cast<std::uint16_t>(y + h - 8),
                                 static_cast<std::int16_t>(w - 16), 8};
        cursor = menu_build_h_edge(cursor, ot, &bottom, k_bottom_edge);
    }
    // The sides need more width than the top and bottom do: a window 24 wide and 40 high gets its
    // horizontal edges but not these.
    if (w >= 32 && h - 16 > 0) {
        const MenuRectU16 left{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y + 8), 8,
                               static_cast<std::int16_t>(h - 16)};
        cursor = menu_build_v_edge(cursor, ot, &left, k_left_edge);
        const MenuRectU16 right{static_cast<std::uint16_t>(x + w - 8), static_cast<std::uint16_t>(y + 8), 8,
                                static_cast<std::int16_t>(h - 16)};
        cursor = menu_build_v_edge(cursor, ot, &right, k_right_edge);
    }
    // Needs no size test: w and h are signed, and the fill loops do not run for zero or negative
    // sizes.
    const MenuRectU16 interior{static_cast<std::uint16_t>(x + 8), static_cast<std::uint16_t>(y + 8),
                               static_cast<std::int16_t>(w - 16), static_cast<std::int16_t>(h - 16)};
    cursor = menu_fill_window_interior(cursor, ot, &interior, k_interior_uv);
    const int corner_x[4] = {x, x + w - 8, x, x + w - 8};
    const int corner_y[4] = {y, y, y + h - 8, y + h - 8};
    for (int i = 0; i < 4; ++i) cursor = menu_emit_corner(cursor, ot, corner_x[i], corner_y[i], k_corner_uv[i]);
    menu_draw::draw_mode(cursor, ot);
    return cursor;
}

// The drawing environment that the list of this buffer is drawn with again (the other buffer's).
void restore_screen(std::uint8_t*& cursor, OT_TYPE* ot, const RenderContext* render_ctx) {
    menu_draw::drawing_area(cursor, ot, 0, menu_draw::half_offset(render_ctx->frame_parity), 320, 224);
}

}  // namespace

std::uint8_t* menu_emit_corner(std::uint8_t* sprite, OT_TYPE* ot_entry, std::int32_t x, std::int32_t y, std::int32_t uv) {
    menu_draw::sprite(sprite, ot_entry, x, y, 8, 8, uv & 0xFF, uv >> 8 & 0xFF, clut_frame);
    return sprite;
}

// Covers the rectangle with tiles of up to 96 by 96 that all start at the same texel; the last
// column and row are cut to what is left. An interior of 272 by 200 takes widths 96, 96, 80 and
// heights 96, 96, 8, nine sprites in all.
std::uint8_t* menu_fill_window_interior(std::uint8_t* sprite, OT_TYPE* ot_entry, const MenuRectU16* rect,
                                        std::int32_t uv) {
    for (int ty = 0; ty < rect->h; ty += k_tile)
        for (int tx = 0; tx < rect->w; tx += k_tile) {
            const int w = rect->w - tx < k_tile ? rect->w - tx : k_tile;
            const int h = rect->h - ty < k_tile ? rect->h - ty : k_tile;
            menu_draw::sprite(sprite, ot_entry, rect->x + tx, rect->y + ty, w, h, uv & 0xFF, uv >> 8 & 0xFF,
                              menu_draw::clut_interior);
        }
    return sprite;
}

// One sprite spans the whole edge, and the 16 by 8 texture window repeats the piece along it: a
// width of 272 shows it 17 times. The texels are chosen by the window, so the sprite's own u and v
// stay 0.
std::uint8_t* menu_build_h_edge(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, const MenuRectU16* rect,
                                std::int32_t texture_origin) {
    // The sprite is linked before its window, so the window is set when the sprite is drawn.
    menu_draw::sprite(packet_cursor, ot_entry, rect->x, rect->y, rect->w, rect->h, 0, 0, clut_frame);
    menu_draw::texture_window(packet_cursor, ot_entry, texture_origin & 0xFF, texture_origin >> 8 & 0xFF, 16, 8);
    return packet_cursor;
}

// The upright counterpart: an 8 by 16 window repeats down the sprite. The sprite must again be
// linked before its window.
std::uint8_t* menu_build_v_edge(std::uint8_t* packet_cursor, OT_TYPE* ot_entry, const MenuRectU16* rect,
                                std::int32_t texture_origin) {
    menu_draw::sprite(packet_cursor, ot_entry, rect->x, rect->y, rect->w, rect->h, 0, 0, clut_frame);
    menu_draw::texture_window(packet_cursor, ot_entry, texture_origin & 0xFF, texture_origin >> 8 & 0xFF, 8, 16);
    return packet_cursor;
}

// Places the arrows by the slot's own rectangle, whereas title_counter uses the rectangle that the
// window is drawn with.
std::uint8_t* menu_emit_slot_scroll_arrows(std::uint8_t* sprite, OT_TYPE* ot_entry, const MenuSlot* slot) {
    return scroll_arrows(sprite, ot_entry, *slot, slot->x, slot->y, slot->w, slot->h);
}

// Advances the scroll, then links contents, title and frame into one ordering table entry, so the
// frame is drawn first and the contents over it. The packets start at render_ctx->prim_cursor,
// which is not stored back here; the return value is the next free position.
std::uint8_t* menu_draw_window(MenuSlot* slot, RenderContext* render_ctx, const MenuRect* rect, MenuViewPos* view_origin,
                               std::int32_t cursor_enable) {
    scroll_step(*slot);
    OT_TYPE* ot = &render_ctx->ot[menu_nav::ot_entry(slot->navigation) % render_context_ordering_table_entries];
    std::uint8_t* cursor = render_ctx->prim_cursor;

    // The limits keep the clip area below, w - 16 by h - 16, larger than zero. A smaller window
    // still gets its title and frame.
    if (slot->content_cb != nullptr && rect->w > 32 && rect->h > 16) {
        // Because of the reversed order, the full area linked before the contents takes effect
        // after them, and the clip linked after the contents takes effect before them. Swapping
        // the two would leave the contents unclipped.
        restore_screen(cursor, ot, render_ctx);
        // Cleared before the callback so that a value from an earlier window cannot count. If it
        // is set afterwards, the clip, title and frame of this window are left out.
        g_menu_draw_early_out = 0;
        // The contents are told to take input just when this is the active slot, it is fully open
        // and the cursor is not suppressed; the caller's cursor_enable must agree as well.
        const bool has_input = g_active_slot == slot->index && g_menu_suppress_cursor == 0 &&
                               slot->active == MENU_SLOT_OPEN;
        cursor = slot->content_cb(ot, slot, cursor, view_origin, cursor_enable != 0 && has_input ? 1 : 0);
        if (g_menu_draw_early_out != 0) return cursor;
        menu_draw::drawing_area(cursor, ot, rect->x + 8, rect->y + 8 + menu_draw::half_offset(render_ctx->frame_parity),
                                rect->w - 16, rect->h - 16);
    }
    if (slot->has_title != 0) cursor = title_counter(cursor, ot, *slot, *rect);
    return frame_pieces(cursor, ot, *rect);
}
