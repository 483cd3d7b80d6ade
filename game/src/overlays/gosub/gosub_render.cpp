// Drawing of the crafting screens' panels: the framed panels with their opening and closing
// animation, the list window with its rows, highlights, scroll markers and scroll bar, the
// companion portraits and the preview of the logic block two components make.
#include <cstring>

#include "common/overlay_kits.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/field_world.h"
#include "overlays/field/records/field_combination_rules.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/gosub/gosub_globals.h"
#include "overlays/screens/screen_frame.h"

namespace {

// Builds the frame's drawing packets in the render half's primitive buffer and links them all to
// entry 0 of its ordering table. Since AddPrim puts a packet in front of those already linked,
// code runs from the topmost thing to the bottom one: content first, then frame, background and
// draw mode. Drawing functions take the next free packet address and return the one after their
// own packets, which the caller must carry on. gosub_update_and_render_elements sets the half and
// the full-screen environment before any helper uses them, and it also advances the opening and
// closing steps.
constexpr std::int32_t k_full_steps = 8;
constexpr std::int32_t k_block_row_height = 32;
constexpr std::int32_t k_companion_row_height = 48;
constexpr int k_portraits = 5;
constexpr int k_golem_portrait_base = 65;
constexpr int k_portrait_side = 48;
// Two pixels share a byte: 48 * 48 / 2 is 1152 bytes.
constexpr std::size_t k_portrait_pixel_bytes = k_portrait_side * k_portrait_side / 2;
constexpr int k_portrait_palette_row = 498;
constexpr std::uint32_t k_panel_mode = 0xE1000045;
// Columns of a portrait row's third line: first label and value, second label and value.
constexpr int k_third_label_x = 48;
constexpr int k_third_value_x = SOV_JP ? 84 : 72;
constexpr int k_third_second_label_x = SOV_JP ? 120 : 100;
constexpr int k_third_second_value_x = SOV_JP ? 156 : 176;

/// The half indicator of the frame in force: 1 when the render half draws at VRAM y 240.
std::int32_t s_half;
DRAWENV s_full_screen;

// Tests only for zero, so a display y of 240 works as a flag as well as 1 does.
std::int32_t half_top(std::int32_t flag) { return flag != 0 ? 240 : 8; }

// An environment takes effect for packets linked before it, as those are drawn after it. To clip
// some content, link the content first and its environment next.
std::uint8_t* link_env(std::uint8_t* prim, OT_TYPE* ot, DRAWENV* env) {
    DR_ENV* packet = screen_take<DR_ENV>(prim);
    SetDrawEnv(packet, env);
    AddPrim(ot, packet);
    return prim;
}

std::uint8_t* tile(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   std::uint32_t rgb, bool semi) {
    TILE* t = screen_take<TILE>(prim);
    SetTile(t);
    SetSemiTrans(t, semi ? 1 : 0);
    // The colour holds red in its low byte and blue in the third: 0xFFFF00 is red 0, green 255,
    // blue 255.
    t->r0 = static_cast<u_char>(rgb);
    t->g0 = static_cast<u_char>(rgb >> 8);
    t->b0 = static_cast<u_char>(rgb >> 16);
    t->x0 = static_cast<short>(x);
    t->y0 = static_cast<short>(y);
    t->w = static_cast<short>(w);
    t->h = static_cast<short>(h);
    AddPrim(ot, t);
    return prim;
}

// Writes a line straight into packet memory and returns the slot behind it, so calls can be
// chained. Colour bytes are ordered as in tile.
LINE_F2* line(LINE_F2* l, OT_TYPE* ot, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
              std::uint32_t rgb) {
    *l = LINE_F2{};
    SetLineF2(l);
    l->r0 = static_cast<u_char>(rgb);
    l->g0 = static_cast<u_char>(rgb >> 8);
    l->b0 = static_cast<u_char>(rgb >> 16);
    l->x0 = static_cast<short>(x0);
    l->y0 = static_cast<short>(y0);
    l->x1 = static_cast<short>(x1);
    l->y1 = static_cast<short>(y1);
    AddPrim(ot, l);
    return l + 1;
}

// The four cut-corner lines of a box grown by `grow` pixels on each side.
LINE_F2* ring(LINE_F2* l, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
              std::int32_t grow, std::uint32_t rgb) {
    const std::int32_t c = 4;
    // With x 10, w 100 and grow 1 the sides lie at 9 and 111, and the top line runs from 13 to
    // 107. The 4 pixels left out at both ends form the cut corners; a negative grow moves the ring
    // inwards.
    const std::int32_t x0 = x - grow, y0 = y - grow, x1 = x + w + grow, y1 = y + h + grow;
    l = line(l, ot, x0 + c, y0, x1 - c, y0, rgb);
    l = line(l, ot, x1, y0 + c, x1, y1 - c, rgb);
    l = line(l, ot, x1 - c, y1, x0 + c, y1, rgb);
    return line(l, ot, x0, y0 + c, x0, y1 - c, rgb);
}

// A missing text draws nothing and uses no packet memory, so callers can pass a row's name
// unchecked.
std::uint8_t* text(std::uint8_t* prim, OT_TYPE* ot, const std::uint8_t* s, int colour, std::int32_t x,
                   std::int32_t y, int align) {
    if (s == nullptr) return prim;
    return field_draw_text(prim, ot, s, colour, x, y, align);
}

std::uint8_t* number(std::uint8_t* prim, OT_TYPE* ot, std::int32_t value, int colour, std::int32_t x, std::int32_t y,
                     int align) {
    const FieldVec2s at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    return field_draw_number(ot, prim, value, colour, &at, align);
}

// Expects the fields as gosub_build_logic_block_list stores them: block id in detail_group and
// shape in detail_variant. While a panel opens, x_off is subtracted to hold the content still on
// screen; y arrives already shifted.
std::uint8_t* draw_block_row(std::uint8_t* prim, OT_TYPE* ot, const GosubListRow& row, std::int32_t x_off,
                             std::int32_t y) {
    prim = gosub_draw_composite_icon(prim, ot, 12 - x_off, y, static_cast<std::uint8_t>(row.detail_group),
                                     static_cast<std::uint8_t>(row.detail_variant));
    prim = text(prim, ot, row.name, row.text_color, 76 - x_off, y + 8, 0);
    if ((row.flags & GOSUB_ROW_IN_USE) != 0)
        prim = text(prim, ot, gosub_text(GOSUB_TEXT_MESSAGES, 32), row.text_color, 272 - x_off, y + 8, 1);
    return prim;
}

// The detail fields change meaning with the flags. For an egg detail_variant is the stage, for a
// hatched pet it is the level, and for a golem detail_id is the logic class. The egg test comes
// first because an egg row also carries the pet flag.
std::uint8_t* draw_companion_row(std::uint8_t* prim, OT_TYPE* ot, const GosubListRow& row, std::int32_t x_off,
                                 std::int32_t y, std::int32_t portrait) {
    const int c = row.text_color;
    prim = gosub_draw_portrait(prim, ot, &row, -x_off, y, portrait);
    prim = text(prim, ot, row.name, c, 48 - x_off, y, 0);
    const bool egg = (row.flags & GOSUB_ROW_EGG) != 0;
    if (egg) {
        // Stages 0 to 2 pick messages 50 to 52.
        prim = text(prim, ot, gosub_text(GOSUB_TEXT_MESSAGES, 50 + row.detail_variant), c, 48 - x_off, y + 16, 0);
    } else if ((row.flags & GOSUB_ROW_PET) != 0) {
        prim = text(prim, ot, gosub_text(GOSUB_TEXT_MESSAGES, 34), c, 48 - x_off, y + 16, 0);
        prim = number(prim, ot, row.detail_variant, c, 84 - x_off, y + 16, 0);
        prim = text(prim, ot, gosub_text(GOSUB_TEXT_PET_SPECIES, static_cast<std::uint8_t>(row.detail_id)), c,
                    132 - x_off, y + 16, 0);
    } else {
        prim = text(prim, ot, gosub_text(GOSUB_TEXT_GOLEM_KINDS, static_cast<std::uint8_t>(row.detail_id)), c,
                    48 - x_off, y + 16, 0);
    }
    prim = text(prim, ot, gosub_text(GOSUB_TEXT_MESSAGES, 35), c, k_third_label_x - x_off, y + 32, 0);
    prim = number(prim, ot, row.secondary_value, c, k_third_value_x - x_off, y + 32, 0);
    prim = text(prim, ot, gosub_text(GOSUB_TEXT_MESSAGES, 36), c, k_third_second_label_x - x_off, y + 32, 0);
    prim = number(prim, ot, row.primary_value, c, k_third_second_value_x - x_off, y + 32, 0);
    // One status at most is shown: joined comes before egg, and egg before grazing. -1 leaves the
    // place empty.
    std::int32_t status = -1;
    if (row.detail_group != 0) status = 37;
    else if (egg) status = 48;
    else if ((row.flags & GOSUB_ROW_GRAZING) != 0) status = 55;
    if (status >= 0)
        prim = text(prim, ot, gosub_text(GOSUB_TEXT_MESSAGES, status), c, g_gosub_window_width - 12 - x_off, y + 32, 1);
    return prim;
}

// Down and up markers, the scroll thumb and the scroll bar of the list window.
std::uint8_t* draw_scroll_bar(std::uint8_t* prim, OT_TYPE* ot, const GosubElement& e) {
    const std::int32_t x = static_cast<std::int32_t>(e.x), y = static_cast<std::int32_t>(e.y);
    const std::int32_t w = static_cast<std::int32_t>(e.width), h = static_cast<std::int32_t>(e.height);
    // The down marker appears only while rows remain below the window, the up marker only after
    // scrolling away from the top.
    if (g_gosub_scroll_y + h < g_gosub_row_height * g_gosub_row_count)
        prim = gosub_emit_scroll_marker(prim, ot, x + w - 16, y + h, 0);
    if (g_gosub_scroll_y != 0) prim = gosub_emit_scroll_marker(prim, ot, x + w - 16, y, 1);
    // Linked after the markers and so drawn just before them, this frees them from the clipping of
    // the bar's panel, which is linked below.
    prim = link_env(prim, ot, &s_full_screen);
    // Both values are divisors below; an empty list gets a bar without a thumb.
    if (g_gosub_row_count > 0 && g_gosub_row_height > 0) {
        // The thumb takes the share of rows that fit. With h 132, rows of 16 and 16 rows in the
        // list, 8 fit and the thumb is 66 high; at scroll 64 its top is 4 * 132 / 16 = 33.
        std::int32_t thumb = h * (h / g_gosub_row_height) / g_gosub_row_count;
        // A thumb within 2 pixels of the bar's height, or longer because the list is short, fills
        // the bar exactly.
        if (thumb >= h - 2) thumb = h;
        const std::int32_t top = (g_gosub_scroll_y / g_gosub_row_height) * h / g_gosub_row_count;
        prim = tile(prim, ot, 1, top, 6, thumb, 0xFFFF00, false);
    }
    return gosub_emit_panel(prim, ot, x + w + 3, y, 10, h, s_half);
}

}  // namespace

// Runs once for the frame: draws every element that is not inactive, moves its transition on by
// one step and stores the packet position back for whatever draws next.
void gosub_update_and_render_elements(FieldRenderHalf* render) {
    g_gosub_render = render;
    s_half = render->display_rect.y;
    sov_graphics_default_drawing(&s_full_screen, 0, half_top(s_half), 320, 224);
    OT_TYPE* ot = &render->ordering_table[0];
    std::uint8_t* prim = render->primitive_cursor;
    // Element 0, where dialogs live, is linked first and therefore drawn last, above the other
    // elements.
    for (GosubElement& e : g_gosub_elements) {
        if (e.state == GOSUB_ELEMENT_STATE_INACTIVE) continue;
        if (e.draw_handler == gosub_draw_item_list) prim = draw_scroll_bar(prim, ot, e);
        // Drawn after this element's content, this ends its clipping before the elements linked
        // earlier are drawn.
        prim = link_env(prim, ot, &s_full_screen);
        const std::int32_t w = static_cast<std::int32_t>(e.width), h = static_cast<std::int32_t>(e.height);
        const std::int32_t x = static_cast<std::int32_t>(e.x), y = static_cast<std::int32_t>(e.y);
        if (e.state == GOSUB_ELEMENT_STATE_ACTIVE) {
            if (e.draw_handler != nullptr) prim = e.draw_handler(ot, prim, 0, 0);
            prim = gosub_emit_panel(prim, ot, x, y, w, h, s_half);
            continue;
        }
        const std::int32_t s = static_cast<std::int32_t>(e.transition_step);
        // The panel grows around its centre in eighths. A width of 232 at step 4 gives 116 with an
        // offset of 58; the handler gets that offset and subtracts it, so the content stays in
        // place while the frame opens over it.
        const std::int32_t aw = w * s / k_full_steps, ah = h * s / k_full_steps;
        const std::int32_t ox = (w - aw) / 2, oy = (h - ah) / 2;
        if (e.draw_handler != nullptr) prim = e.draw_handler(ot, prim, ox, oy);
        prim = gosub_emit_panel(prim, ot, x + ox, y + oy, aw, ah, s_half);
        if (e.state == GOSUB_ELEMENT_STATE_ENTERING) {
            e.transition_step = static_cast<std::uint64_t>(s + 1);
            // Step 7 is the last one drawn while entering; from the next frame the element is
            // drawn at full size.
            if (s + 1 >= k_full_steps) e.state = GOSUB_ELEMENT_STATE_ACTIVE;
        } else {
            // While something closes, the dialog leaves its message mode, in which confirm or
            // cancel simply dismisses it. A dialog opened later is treated as a choice unless this
            // is set again.
            g_gosub_dialog_accepting_input = 0;
            e.transition_step = static_cast<std::uint64_t>(s > 0 ? s - 1 : 0);
            // Steps 1 and 0 both end the closing, so the stored step does not go below 0.
            if (s - 1 <= 0) e.state = GOSUB_ELEMENT_STATE_INACTIVE;
        }
    }
    // Without this, later drawing in the frame would overwrite the packets just linked.
    render->primitive_cursor = prim;
}

std::uint8_t* gosub_emit_panel(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                               std::int32_t h, std::int32_t flag) {
    // Linked back to front: the draw mode draws first and the inside's environment last, so the
    // element's content that follows is placed and clipped in the panel.
    DRAWENV inside;
    // Leaves a 2 pixel border on all sides. For x 10, y 20 and the upper half, the inside starts
    // at 12, 30.
    sov_graphics_default_drawing(&inside, x + 2, y + 2 + half_top(flag), w - 4, h - 4);
    prim = link_env(prim, ot, &inside);
    prim = gosub_emit_panel_corners(prim, ot, x, y, w, h);
    // The twelve lines of the three rings go directly into packet memory, so the pointer is turned
    // back into a byte position only after the last one.
    auto* l = reinterpret_cast<LINE_F2*>(prim);
    // Black rings one pixel outside and one pixel inside give the white ring a dark edge on both
    // sides.
    l = ring(l, ot, x, y, w, h, 1, 0x000000);
    l = ring(l, ot, x, y, w, h, -1, 0x000000);
    l = ring(l, ot, x, y, w, h, 0, 0xFFFFFF);
    prim = reinterpret_cast<std::uint8_t*>(l);
    // Semi-transparency mode 2 subtracts: the background darkens what lies beneath.
    prim = tile(prim, ot, x, y, w, h, 0xC0C0C0, true);
    DR_TPAGE* mode = screen_draw_mode(prim, k_panel_mode);
    AddPrim(ot, mode);
    return prim;
}

LINE_F2* gosub_emit_panel_outline(LINE_F2* l, OT_TYPE* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                  std::int32_t h, std::int32_t color) {
    return ring(l, ot, x, y, w, h, 0, static_cast<std::uint32_t>(color));
}

std::uint8_t* gosub_emit_scroll_marker(std::uint8_t* prim, OT_TYPE* ot, std::int32_t x, std::int32_t y,
                                       std::int32_t flag) {
    // Flag 1 points up, any other value down. For y 100 the down marker has its tip at 108 and its
    // base at 96, the up marker its tip at 92 and its base at 104.
    const std::int32_t a = flag == 1 ? y - 8 : y + 8;
    const std::int32_t b = flag == 1 ? y + 4 : y - 4;
    // A pulse between 112 and 172 over 32 frames.
    const std::uint32_t t = g_frame_counter;
    // Bit 4 chooses between counting up and down: frame 0 gives 172, frames 15 and 16 give 112,
    // and frame 31 gives 172 again, so the brightness has no jump.
    const auto grey = static_cast<u_char>((((t & 16) != 0 ? t : ~t) & 15) * 4 + 112);
    LINE_F4* outline = screen_take<LINE_F4>(prim);
    SetLineF4(outline);
    outline->r0 = outline->g0 = outline->b0 = grey;
    outline->x0 = static_cast<short>(x);
    outline->y0 = static_cast<short>(a);
    outline->x1 = static_cast<short>(x - 6);
    outline->y1 = static_cast<short>(b);
    outline->x2 = static_cast<short>(x + 6);
    outline->y2 = static_cast<short>(b);
    outline->x3 = static_cast<short>(x);
    outline->y3 = static_cast<short>(a);
    AddPrim(ot, outline);
    // Linked after the outline, the filled triangle is drawn beneath it.
    POLY_F3* fill = screen_take<POLY_F3>(prim);
    SetPolyF3(fill);
    fill->x0 = static_cast<short>(x);
    fill->y0 = static_cast<short>(a);
    fill->x1 = static_cast<short>(x - 6);
    fill->y1 = static_cast<short>(b);
    fill->x2 = static_cast<short>(x + 6);
    fill->y2 = static_cast<short>(b);
    AddPrim(ot, fill);
    return prim;
}

// Handler of the list window. Coordinates are relative to the panel's inside, and the offsets are
// taken off so that rows keep their place during the opening and closing. Rows wholly outside the
// window produce no packets, while partly visible ones are left to the panel's clipping.
std::uint8_t* gosub_draw_item_list(OT_TYPE* ot, std::uint8_t* initial_prim, std::int32_t x_off, std::int32_t y_off) {
    std::uint8_t* prim = initial_prim;
    const std::int32_t scroll = g_gosub_scroll_y + y_off;
    const std::int32_t window_h = g_gosub_window_height;
    std::int32_t portraits = 0;
    for (std::int32_t i = 0; i < g_gosub_row_count && i < gosub_row_capacity; ++i) {
        const GosubListRow& row = g_gosub_rows[i];
        if (row.value == GOSUB_VALUE_LOGIC_BLOCK) {
            const std::int32_t y = i * k_block_row_height - g_gosub_scroll_y;
            if (y >= -31 && y < window_h) prim = draw_block_row(prim, ot, row, x_off, y - y_off);
        } else if (row.value == GOSUB_VALUE_COMPANION) {
            const std::int32_t y = i * k_companion_row_height - g_gosub_scroll_y;
            // Portrait slots are numbered by visible row, not by list row, since there are only
            // five. Five are enough for a window of 148: at scroll 47 the rows at -47, 1, 49, 97
            // and 145 are visible.
            if (y >= -47 && y < window_h) prim = draw_companion_row(prim, ot, row, x_off, y - y_off, portraits++);
        } else {
            const std::int32_t y = i * g_gosub_row_height - g_gosub_scroll_y;
            if (-g_gosub_row_height < y + 2 && y + 2 < window_h) {
                prim = text(prim, ot, row.name, row.text_color, 12 - x_off, y + 2 - y_off, 0);
                // A negative value means that the row shows no number.
                if (row.value >= 0)
                    prim = number(prim, ot, row.value, row.text_color, g_gosub_window_width - 12 - x_off,
                                  y + 2 - y_off, 1);
            }
        }
    }
    const std::int32_t w = g_gosub_window_width, h = g_gosub_row_height - 1;
    // The highlights are linked after the rows and so lie beneath the text. One pixel less than
    // the row height leaves a gap between neighbours.
    prim = tile(prim, ot, 1 - x_off, g_gosub_row_height * g_gosub_cursor_row - scroll, w, h, 0xF080F0, true);
    for (int k = 0; k < g_gosub_selection_count && k < gosub_pick_capacity; ++k)
        prim = tile(prim, ot, 1 - x_off, g_gosub_row_height * g_gosub_selected_rows[k] - scroll, w, h, 0x808080, true);
    return prim;
}

// Uploads the row's picture and palette to VRAM and draws it as a sprite. The count is the
// portrait slot within this frame and must differ between portraits shown together, or they would
// overwrite each other.
std::uint8_t* gosub_draw_portrait(std::uint8_t* prim, OT_TYPE* ot, const GosubListRow* row, std::int32_t x,
                                  std::int32_t y, std::int32_t count) {
    if (count < 0 || count >= k_portraits) return prim;
    std::uint32_t entry = static_cast<std::uint8_t>(row->detail_id);
    // Pets and eggs use their detail_id as the archive entry directly; golems start at entry 65.
    if ((row->flags & GOSUB_ROW_PET) == 0) entry += k_golem_portrait_base;
    // A portrait whose offsets lead outside the archive is left out.
    const std::size_t size = sizeof g_gosub_portrait_archive;
    // The archive begins with 4-byte offsets, and the entry's own offset must lie inside it before
    // it can be read.
    if (4 * (static_cast<std::size_t>(entry) + 1) > size) return prim;
    std::uint32_t offset;
    std::memcpy(&offset, g_gosub_portrait_archive + 4 * entry, sizeof offset);
    // The palette's 32 bytes start 4 before the offset and end where the pixels begin, 28 after
    // it. So the offset must be at least 4, and 28 + 1152 bytes must follow it.
    if (offset < 4 || offset > size || size - offset < 28 + k_portrait_pixel_bytes) return prim;
    // Even and odd frames use separate places, so an upload leaves the picture of the frame before
    // untouched.
    const std::int32_t p = static_cast<std::int32_t>(g_gosub_frame_parity & 1);
    // A VRAM word holds four pixels, so 48 pixels are 12 words wide. Slot 2 on an odd frame goes
    // to x 344, y 48 and is read at u 96, v 48; its palette lies at x 112.
    RECT pixels{static_cast<short>(320 + 12 * count), static_cast<short>(48 * p), 12, 48};
    sov_graphics_upload(&pixels, g_gosub_portrait_archive + offset + 28);
    const std::int32_t clut_x = 16 * count + 80 * p;
    RECT palette{static_cast<short>(clut_x), k_portrait_palette_row, 16, 1};
    sov_graphics_upload(&palette, g_gosub_portrait_archive + offset - 4);
    SPRT* s = screen_take<SPRT>(prim);
    SetSprt(s);
    s->r0 = s->g0 = s->b0 = 0x80;
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->u0 = static_cast<u_char>(48 * count);
    s->v0 = static_cast<u_char>(48 * p);
    s->clut = screen_clut(clut_x, k_portrait_palette_row);
    s->w = k_portrait_side;
    s->h = k_portrait_side;
    AddPrim(ot, s);
    return gosub_finish_glyph_run(prim, ot);
}

std::uint8_t* gosub_draw_block_preview(OT_TYPE* ot, std::uint8_t* initial_prim, std::int32_t x_off,
                                       std::int32_t y_off) {
    // Cleared first, so each early return below leaves 0, meaning that no block is on offer.
    g_gosub_block_id = 0;
    // With both components picked the cursor stays on the second, so the block found for the pair
    // holds while the player answers the confirmation.
    if (g_gosub_selection_count == 0) return initial_prim;
    const std::int32_t picked = g_gosub_selected_rows[0];
    // The first pick cannot be combined with itself, and an empty list has no row under the
    // cursor.
    if (g_gosub_cursor_row == picked || g_gosub_cursor_row < 0 || g_gosub_cursor_row >= g_gosub_row_count)
        return initial_prim;
    // The recipe search needs equipment slots of the saved game, which the rows keep in index, not
    // row numbers.
    std::int32_t records[3] = {g_gosub_rows[picked].index, g_gosub_rows[g_gosub_cursor_row].index, 0};
    std::int32_t level = 0, shape = 0;
    const std::int32_t id = golem_find_logic_block_recipe(records, &level, &shape);
    g_gosub_block_level = level;
    g_gosub_block_shape = shape;
    g_gosub_block_id = id;
    if (id == 0) return initial_prim;
    std::uint8_t* prim = gosub_draw_composite_icon(initial_prim, ot, 12 - x_off, -y_off, id, shape);
    std::uint8_t name[gosub_text_buffer_bytes];
    const std::uint8_t* block_name = gosub_text(GOSUB_TEXT_BLOCK_NAMES, id);
    encoded_text_copy_bounded(name, sizeof name, block_name, gosub_text_end(block_name));
    // Same form as in the block list: the level is added only when it is not 0.
    if (level != 0) {
        const std::uint8_t* plus = gosub_field_ui_text(11);
        encoded_text_append_bounded(name, sizeof name, plus, gosub_text_end(plus));
        std::uint8_t digits[64];  // a wide minus text and ten two-byte digits
        field_format_number(digits, level, 1);
        encoded_text_append_bounded(name, sizeof name, digits, digits + sizeof digits);
    }
    return text(prim, ot, name, GOSUB_COLOR_NORMAL, 76 - x_off, 10 - y_off, 0);
}
