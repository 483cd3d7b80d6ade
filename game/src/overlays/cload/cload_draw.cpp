// The continue screen's own drawing: the file list, header and slot labels, the details of the
// file under the cursor, the backdrop, scroll arrows and window frames.
#include <cstring>

#include "common/card_edition_layout.h"
#include "common/card_listing.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_names.h"
#include "common/card_screen_services.h"
#include "common/card_steps.h"
#include "libgpu.h"
#include "overlays/cload/cload.h"
#include "overlays/cload/cload_private.h"

namespace {

constexpr std::int32_t k_text_colour = 1;
constexpr std::int32_t k_dim_colour = 3;
// On the PlayStation GPU a colour of 0x80 leaves texels at their own brightness; lower values
// darken and higher ones brighten.
constexpr std::uint8_t k_unmodulated = 0x80;

const CardScreenServices& services() { return card_screen_services(); }
CardScreen& screen() { return cload_screen(); }

std::uint8_t* text(std::uint8_t* prim, u_long* ot, std::int32_t n, std::int32_t colour, std::int32_t x, std::int32_t y,
                   std::int32_t align) {
    return services().draw_text(prim, ot, card_text(screen(), n), colour, x, y, align);
}

// With the card art on, a label goes to the HD text first and to the field's text when it declines.
std::uint8_t* label(std::uint8_t* prim, u_long* ot, std::int32_t n, std::int32_t x, std::int32_t y, bool bright) {
    if (services().cards_on()) {
        const CardHdRequest hd = card_hd_text(prim, ot, card_text(screen(), n), x, y + 11, CARD_ALIGN_CENTRE,
                                              bright ? SOV_CARDS_TEXT_TITLE : SOV_CARDS_TEXT_DIM);
        // `hd.next` is the packet position behind the HD text. When the request is declined,
        // `prim` has not moved and the field's text is written there.
        if (hd.accepted) return hd.next;
    }
    return text(prim, ot, n, bright ? k_text_colour : k_dim_colour, x, y, CARD_ALIGN_CENTRE);
}

// Only the label of the slot the kit is on is drawn bright; the other one is dimmed.
std::uint8_t* slot_label(std::int32_t slot, u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return label(prim, ot, slot == 0 ? 6 : 7, CARD_SLOT_LABEL_TEXT_X - xo, -yo, screen().kit.slot == slot);
}

// Draws the message for a state that stands in place of a list. `done` tells the caller that there
// are no rows to draw, which holds for 254 too although it shows no text; any state not listed
// here clears it.
std::uint8_t* state_text(CardKit& kit, std::uint8_t* prim, u_long* ot, std::int32_t xo, std::int32_t yo, bool& done) {
    done = true;
    auto centred = [&](std::int32_t n, std::int32_t y) {
        prim = text(prim, ot, n, k_text_colour, 132 - xo, y - yo, CARD_ALIGN_CENTRE);
    };
    switch (kit.entry_state) {
    case 248:
    case 249: centred(26, 0); break;
    case 250: centred(1, 0); break;
    case 251: centred(8, 0); break;
    case 252: centred(9, 0); break;
    case 253: centred(2, 0); break;
    case 254: break;
    case 255:
        centred(0, 0);
        centred(15, 14);
        centred(89, 28);
        break;
    default: done = false;
    }
    return prim;
}

// Gives the number of the text that names a row's kind. The tests run in order and the first
// matching prefix decides; a name that matches none gets text 4.
std::int32_t row_kind(const CardKit& kit, const char* name) {
    if (card_name_has_prefix(name, kit.names.save_prefix, CARD_PREFIX_COMPARED)) return 3;
    if (card_name_has_prefix(name, kit.names.pocketstation_prefix, CARD_PREFIX_COMPARED)) return 29;
    if (card_name_has_prefix(name, kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED)) return 10;
    return 4;
}

}  // namespace

std::uint8_t* cload_draw_entry_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardKit& kit = screen().kit;
    bool done = false;
    prim = state_text(kit, prim, ot, xo, yo, done);
    // With the card art on, the state messages above are still drawn here, but the rows and the
    // cursor are not.
    if (done || kit.entry_scan_active != 0 || services().cards_on()) return prim;
    // From here on `entry_state` is the number of rows, and this bound keeps the loop inside the
    // listing.
    if (kit.entry_state < 0 || kit.entry_state > CARD_LIST_ROWS) return prim;
    const std::int32_t slot = kit.slot == 1 ? 1 : 0;
    for (std::int32_t i = 0; i < kit.entry_state; ++i) {
        const std::int32_t top = i * CARD_ROW_HEIGHT - kit.scroll_y;
        // Skips rows wholly outside the window but keeps those cut by its edge: a top of -13 or 72
        // is still drawn, -14 or 73 is not.
        if (top < -13 || top > 72) continue;
        const std::int32_t y = top - yo;
        const char* name = kit.entries[slot][i].name;
        // Rows past the ranked ones count as unranked, which also keeps the rank and suffix arrays
        // from being read beyond CARD_RANKED_ROWS.
        const std::int32_t rank = i < CARD_RANKED_ROWS ? kit.entry_ranks[i] : -1;
        if (rank >= 0) {
            // The position is packed with y in the upper and x in the lower 16 bits. The mask
            // keeps the sign bits of a negative x out of y: y 2 and x -8 give 0x2FFF8.
            prim = services().draw_number(ot, prim, kit.entry_suffix_values[i], k_text_colour,
                                          (y << 16) | ((CARD_ROW_NUMBER_X - xo) & 0xFFFF), CARD_ALIGN_RIGHT);
            prim = text(prim, ot, 23, k_text_colour, 112 - xo, y, CARD_ALIGN_LEFT);
            // The top rank is tested first, so it wins when few rows are ranked. With a count of
            // 5, rank 4 gets text 27, ranks 0 and 1 get text 28, and 2 and 3 get neither; with a
            // count of 1, rank 0 gets text 27.
            if (rank + 1 == kit.rank_count)
                prim = text(prim, ot, 27, k_text_colour, CARD_CLOAD_ROW_RANK_X - xo, y, CARD_ALIGN_LEFT);
            else if (rank <= 1)
                prim = text(prim, ot, 28, k_text_colour, CARD_CLOAD_ROW_RANK_X - xo, y, CARD_ALIGN_LEFT);
            if (card_entry_mark(name) == '+') prim = text(prim, ot, 88, k_text_colour, 248 - xo, y, CARD_ALIGN_LEFT);
        }
        prim = text(prim, ot, row_kind(kit, name), k_text_colour, -xo, y, CARD_ALIGN_LEFT);
    }
    // The cursor tile starts one pixel above the text of the selected row and scrolls along with
    // it.
    return card_draw_tile(prim, ot, -xo, kit.selected_row * CARD_ROW_HEIGHT - kit.scroll_y - 1 - yo, 264,
                          CARD_ROW_HEIGHT, 240, 128, 240, true);
}

std::uint8_t* cload_draw_header_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return label(prim, ot, 22, 80 - xo, -yo, true);
}

std::uint8_t* cload_draw_card_slot0_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return slot_label(0, ot, prim, xo, yo);
}

std::uint8_t* cload_draw_card_slot1_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return slot_label(1, ot, prim, xo, yo);
}

std::uint8_t* cload_draw_selected_entry_details(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return card_menu_draw_selected_details(screen(), ot, prim, xo, yo, {k_text_colour, CARD_TAGS_SAVE_ANY, nullptr});
}

std::uint8_t* cload_emit_scroll_arrow(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t up) {
    // Without the pictures there is no palette or texture page to draw from, so nothing is added
    // and the packet position is unchanged.
    if (!cload_pictures_loaded()) return prim;
    auto* p = reinterpret_cast<SPRT_16*>(prim);
    SetSprt16(p);
    p->r0 = p->g0 = p->b0 = k_unmodulated;
    p->x0 = static_cast<short>(x);
    p->y0 = static_cast<short>(y);
    p->u0 = 48;
    // Both arrows come from the third picture, the lower one 16 texels beneath the upper.
    p->v0 = up ? 0 : 16;
    p->clut = cload_picture_clut(2);
    AddPrim(ot, p);
    prim += sizeof(SPRT_16);
    auto* page = reinterpret_cast<DR_TPAGE*>(prim);
    // A sprite packet carries no texture page of its own. AddPrim links at the head of the entry,
    // so the page packet is added after the sprite in order to be drawn before it.
    SetDrawTPage(page, 0, 0, cload_picture_tpage(2));
    AddPrim(ot, page);
    return prim + sizeof(DR_TPAGE);
}

std::uint8_t* cload_draw_backdrop(std::uint8_t* prim, u_long* ot) {
    if (cload_pictures_loaded()) {
        // The pieces join without a gap: 8 + 128 = 136, 136 + 128 = 264, and the last ends at 264
        // + 48 = 312. This leaves margins of 8 on both sides of a 320 wide screen.
        static constexpr std::int32_t k_x[CLOAD_PICTURES] = {8, 136, 264};
        static constexpr std::int32_t k_w[CLOAD_PICTURES] = {128, 128, 48};
        for (std::int32_t i = 0; i < CLOAD_PICTURES; ++i) {
            auto* p = reinterpret_cast<SPRT*>(prim);
            SetSprt(p);
            p->r0 = p->g0 = p->b0 = k_unmodulated;
            p->x0 = static_cast<short>(k_x[i]);
            p->y0 = 0;
            p->u0 = p->v0 = 0;
            p->w = static_cast<short>(k_w[i]);
            p->h = 224;
            p->clut = cload_picture_clut(i);
            AddPrim(ot, p);
            prim += sizeof(SPRT);
            auto* page = reinterpret_cast<DR_TPAGE*>(prim);
            // Set anew for each piece, because every picture has its own texture page; as with the
            // arrow, it is linked after its sprite to take effect first.
            SetDrawTPage(page, 0, 0, cload_picture_tpage(i));
            AddPrim(ot, page);
            prim += sizeof(DR_TPAGE);
        }
    }
    // The HD background's request is a sprite over the whole area: linked without the card art, it
    // would be drawn as it stands, its texture coordinates and palette whatever the buffer held
    // and its texture page whatever the last frame left, showing in the margins beside the backdrop.
    if (!services().cards_on()) return prim;
    std::uint32_t* code = card_hd_packet(prim, ot, 0, 0, 320, 224);
    services().cards_background(code, 32, 1);
    return prim;
}

std::uint8_t* cload_emit_window_frame(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                      std::int32_t h, std::int32_t display_y, std::int32_t filled) {
    prim = card_window_inside(prim, ot, x, y, w, h, display_y, 3);
    if (!filled) return prim;
    // The HD art takes the place of both the darkening tile and the outlines below.
    if (services().cards_on()) return card_hd_window_art(prim, ot, x, y, w, h);
    // A grey tile subtracted from the backdrop darkens the window.
    prim = card_draw_tile(prim, ot, x, y, w, h, 128, 128, 128, true);
    auto* mode = reinterpret_cast<DR_TPAGE*>(prim);
    // Blend mode 2 is background minus tile: 200 becomes 72, and 100 stops at 0. Linked after the
    // tile, the packet is drawn before it and so sets the mode in time.
    SetDrawTPage(mode, 0, 0, GetTPage(0, 2, 0, 0));
    AddPrim(ot, mode);
    prim += sizeof(DR_TPAGE);
    // A white outline between two black ones.
    static constexpr struct {
        // Distance by which the rectangle lies outside the window's edge, negative for inside. For
        // x 32 and width 256, a grow of 1 runs from 31 to 289 and -1 from 33 to 287.
        std::int32_t grow;
        std::uint8_t grey;
    } k_outlines[3] = {{-1, 0}, {1, 0}, {0, 255}};
    for (const auto& o : k_outlines) {
        const std::int32_t x0 = x - o.grow, y0 = y - o.grow, x1 = x + w + o.grow, y1 = y + h + o.grow;
        // Each side starts where the one before it ended, so the four lines close the rectangle.
        const std::int32_t sides[4][4] = {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
        for (const auto& l : sides) {
            // Three outlines of four sides take 12 line packets, for which the caller's buffer
            // needs room besides the tile and the mode packet.
            auto* line = reinterpret_cast<LINE_F2*>(prim);
            SetLineF2(line);
            line->r0 = line->g0 = line->b0 = o.grey;
            line->x0 = static_cast<short>(l[0]);
            line->y0 = static_cast<short>(l[1]);
            line->x1 = static_cast<short>(l[2]);
            line->y1 = static_cast<short>(l[3]);
            AddPrim(ot, line);
            prim += sizeof(LINE_F2);
        }
    }
    return prim;
}
