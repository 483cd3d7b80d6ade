// The window contents that show the card: kit texts, slot labels, the mode title, the entry list
// and the portraits of a save.
#include <cstring>

#include "common/card_edition_layout.h"
#include "common/card_menu.h"
#include "common/card_menu_private.h"
#include "common/card_names.h"
#include "common/card_screen_services.h"
#include "libgpu.h"

namespace {

// A colour of 0x80 in each channel makes the GPU draw a texture at its own brightness.
constexpr std::uint8_t k_unmodulated = 0x80;
constexpr std::int32_t k_no_icon = 127;
// Portraits from this number on take their palette through the golem routine.
constexpr std::int32_t k_golem_icons = 79;
constexpr std::int32_t k_icon_places = 5;
constexpr std::int32_t k_icon_size = 48;
constexpr std::int32_t k_palette_bytes = 32;
// Two pixels share a byte at 4 bits each: 48 * 48 / 2 = 1152 bytes.
constexpr std::int32_t k_icon_bytes = k_icon_size * k_icon_size / 2;
constexpr std::int32_t k_icon_vram_x = 320;
// 208 + 48 - 1 = 255, so the portraits end on the last line of a 256-line texture page.
constexpr std::int32_t k_icon_vram_y = 208;
constexpr std::int32_t k_palette_vram_y = 498;
// A palette id is y * 64 + x / 16: 498 * 64 = 31872 = 0x7C80. Its low six bits are zero, leaving
// room for the place number.
constexpr std::uint16_t k_icon_clut = 0x7C80;  // VRAM x 0, y 498
constexpr std::uint16_t k_glyph_page = 5;      // the glyph cache's 4-bit page at x 320
constexpr std::int32_t k_list_clip = 100;

const CardScreenServices& services() { return card_screen_services(); }

std::uint8_t* text_at(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t color, std::int32_t x,
                      std::int32_t y, std::int32_t flags) {
    return card_menu_field_text(prim, ot, text, color, x, y, flags);
}

// The slot label: the current slot bright, the other dimmed (a dark tile, or the HD dim style).
std::uint8_t* slot_label(std::int32_t slot, u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    // The draw function type has no parameter for the screen, so it is taken from the current
    // binding. Positions are fixed ones with the caller's offset subtracted.
    CardScreen& s = card_screen_current();
    const std::uint8_t* text = card_text(s, slot == 0 ? 6 : 7);
    const bool current = s.kit.slot == slot;
    if (s.kind != CARD_SCREEN_PARTNER_HERO && services().cards_on()) {
        // HD text is placed by its baseline and field text by its top, hence 11 here and 1 in the
        // fallback.
        const CardHdRequest hd =
            card_hd_text(prim, ot, text, CARD_SLOT_LABEL_TEXT_X - xo, 11 - yo, CARD_ALIGN_CENTRE, current ? SOV_CARDS_TEXT_TITLE : SOV_CARDS_TEXT_DIM);
        if (hd.accepted) return hd.next;
        return services().draw_text(prim, ot, text, current ? 1 : 3, CARD_SLOT_LABEL_TEXT_X - xo, 1 - yo, CARD_ALIGN_CENTRE);
    }
    // This route is also used by the partner hero screen when the HD cards are on.
    prim = services().draw_text(prim, ot, text, CARD_COLOR_TEXT, CARD_SLOT_LABEL_TEXT_X - xo, -yo, CARD_ALIGN_CENTRE);
    if (!current) prim = card_draw_tile(prim, ot, -xo, -yo, CARD_SLOT_LABEL_WIDTH, 16, 16, 16, 16, true);
    return prim;
}

}  // namespace

CardHdRequest card_hd_text(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t x,
                           std::int32_t baseline, std::int32_t align, std::int32_t style) {
    // The packet is built through a copy of the cursor, so that a refusal can return `prim`
    // unmoved and the caller can reuse the space.
    std::uint8_t* cursor = prim;
    // Null keeps the packet out of the ordering table until the answer is known; otherwise a
    // refused text would leave an unfinished sprite linked.
    std::uint32_t* code = card_hd_packet(cursor, nullptr, x, baseline);
    if (services().cards_text(code, reinterpret_cast<const char*>(text), x, baseline, align, style) == 0)
        return {prim, false};
    AddPrim(ot, prim);
    return {cursor, true};
}

// Builds the sprite at `prim` and moves the caller's pointer past it, so the caller must use the
// updated pointer afterwards. Coordinates and sizes are cut to 16 bits.
std::uint32_t* card_hd_packet(std::uint8_t*& prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                              std::int32_t h) {
    auto* p = reinterpret_cast<SPRT*>(prim);
    SetSprt(p);
    p->r0 = p->g0 = p->b0 = k_unmodulated;
    p->x0 = static_cast<short>(x);
    p->y0 = static_cast<short>(y);
    p->w = static_cast<short>(w);
    p->h = static_cast<short>(h);
    if (ot != nullptr) AddPrim(ot, p);
    prim += sizeof(SPRT);
    // The three colour bytes and the code byte lie next to each other, so the address of the first
    // one serves as the address of the whole word.
    return reinterpret_cast<std::uint32_t*>(&p->r0);
}

std::uint8_t* card_draw_tile(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                             std::int32_t h, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool semi) {
    auto* t = reinterpret_cast<TILE*>(prim);
    SetTile(t);
    // Has to follow SetTile, which writes the code byte whose transparency bit is changed here.
    SetSemiTrans(t, semi ? 1 : 0);
    t->r0 = r;
    t->g0 = g;
    t->b0 = b;
    t->x0 = static_cast<short>(x);
    t->y0 = static_cast<short>(y);
    t->w = static_cast<short>(w);
    t->h = static_cast<short>(h);
    AddPrim(ot, t);
    return prim + sizeof(TILE);
}

// Writes a drawing environment into the primitive stream. `display_y` is added to both the clip
// and the origin, so they stay in the same part of video memory.
std::uint8_t* card_window_inside(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h, std::int32_t display_y, std::int32_t trim_h) {
    DRAWENV inside;
    // With x 10 and w 100 the clip starts at 12 and is 96 wide, which leaves 2 pixels free on
    // either side.
    SetDefDrawEnv(&inside, x + 2, display_y + y + 2, w - 4, h - trim_h);
    inside.ofs[0] = static_cast<short>(x);
    inside.ofs[1] = static_cast<short>(display_y + y);
    auto* env = reinterpret_cast<DR_ENV*>(prim);
    // Packs the settings into the packet, so the local `inside` is not needed after the return.
    SetDrawEnv(env, &inside);
    AddPrim(ot, env);
    return prim + sizeof(DR_ENV);
}

std::uint8_t* card_hd_window_art(std::uint8_t* prim, u_long* ot, std::int32_t x, std::int32_t y, std::int32_t w,
                                 std::int32_t h) {
    for (std::int32_t i = 0; i < 2; ++i) {
        std::uint32_t* code = card_hd_packet(prim, ot, x, y, w, h);
        services().cards_picture(code, 6, x, y, w, h);
    }
    return prim;
}

bool card_name_has_prefix(const char* name, const std::uint8_t* prefix, std::size_t compared) {
    // The null test must come first, because the prefix globals may not have been found. A name
    // that ends before `compared` characters matches only if the prefix ends at the same place.
    return prefix != nullptr && std::strncmp(name, reinterpret_cast<const char*>(prefix), compared) == 0;
}

char card_entry_mark(const char* name) {
    // A listed name can fill its field without a terminator, so it is copied into a longer zeroed
    // buffer before the digits are skipped. A name that ends right after its digits gives '\0'.
    char terminated[CARD_LIST_ROWS + 1] = {};
    std::memcpy(terminated, name, CARD_LIST_ROWS);
    return *skip_hex_digits(terminated + CARD_PREFIX_COMPARED);
}

// Draws one text with the HD art when possible and with the field's font otherwise; `y` is the top
// of the text in both cases.
std::uint8_t* card_menu_field_text(std::uint8_t* prim, u_long* ot, const std::uint8_t* text, std::int32_t color,
                                   std::int32_t x, std::int32_t y, std::int32_t flags) {
    // Null and empty texts go directly to the field's drawing, so no HD request is made for them.
    if (!services().cards_on() || text == nullptr || text[0] == 0)
        return services().draw_text(prim, ot, text, color, x, y, flags);
    // Adding 10 turns the top position into the baseline that the HD side expects.
    const CardHdRequest hd = card_hd_text(prim, ot, text, x, y + 10, flags,
                                          color == CARD_COLOR_ACTIVE ? SOV_CARDS_TEXT_FAINT : SOV_CARDS_TEXT_ROW);
    if (hd.accepted) return hd.next;
    // A refused active text keeps its own colour and flags. Other colours are replaced by the
    // plain text colour with an outline, as in the HD list.
    if (color == CARD_COLOR_ACTIVE) return services().draw_text(prim, ot, text, color, x, y, flags);
    return services().draw_text(prim, ot, text, CARD_COLOR_TEXT, x, y, flags | CARD_TEXT_OUTLINE);
}

// The slot is fixed by the function because a window's draw function gets no argument that could
// carry it; the slot 1 version differs only in that number.
std::uint8_t* card_menu_draw_card_slot0_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return slot_label(0, ot, prim, xo, yo);
}

std::uint8_t* card_menu_draw_card_slot1_label(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    return slot_label(1, ot, prim, xo, yo);
}

std::uint8_t* card_menu_draw_mode_title(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    // Mode 1 has its own title; the other modes share text 34.
    const std::uint8_t* text = card_text(s, s.menu.mode == 1 ? 35 : 34);
    if (s.kind != CARD_SCREEN_PARTNER_HERO && services().cards_on()) {
        const CardHdRequest hd = card_hd_text(prim, ot, text, 120 - xo, 12 - yo, CARD_ALIGN_CENTRE, SOV_CARDS_TEXT_TITLE);
        if (hd.accepted) return hd.next;
        return services().draw_text(prim, ot, text, 1, 120 - xo, 2 - yo, CARD_ALIGN_CENTRE);
    }
    return services().draw_text(prim, ot, text, CARD_COLOR_TEXT, 120 - xo, -yo, CARD_ALIGN_CENTRE);
}

// Draws either a status message or the list, since `entry_state` holds both: the values from 248
// to 255 are handled here as status, and smaller ones are passed on as a row count.
std::uint8_t* card_menu_draw_entry_list(u_long* ot, std::uint8_t* prim, std::int32_t xo, std::int32_t yo) {
    CardScreen& s = card_screen_current();
    CardKit& kit = s.kit;
    // With the card art on the driver draws the list as HD rows.
    if (s.kind != CARD_SCREEN_PARTNER_HERO && services().cards_on()) return prim;
    // Captures `prim` by reference, so successive calls follow one another in the packet buffer;
    // the three lines of state 255 depend on this.
    auto centred = [&](std::int32_t n, std::int32_t y) {
        prim = text_at(prim, ot, card_text(s, n), CARD_COLOR_TEXT, 132 - xo, y - yo, CARD_ALIGN_CENTRE);
    };
    switch (kit.entry_state) {
    case 248:
    case 249: centred(26, 0); return prim;
    case 250: centred(1, 0); return prim;
    case 251: centred(8, 0); return prim;
    case 252: centred(9, 0); return prim;
    case 253: centred(2, 0); return prim;
    case 254: return prim;
    case 255:
        centred(0, 0);
        centred(15, 14);
        centred(89, 28);
        return prim;
    default: break;
    }
    // While a scan is running the entries may be incomplete, so neither rows nor cursor are drawn.
    if (kit.entry_scan_active != 0) return prim;
    // The null full name means that text 51 cannot be chosen from this list.
    return card_menu_draw_entry_rows(s, ot, prim, xo, yo, {CARD_ROW_RANK_X, 242, CARD_ALIGN_RIGHT, 264, nullptr});
}

// Draws the rows in view and the cursor. Callers vary the columns, the cursor width and the full
// name to recognise through `layout`.
std::uint8_t* card_menu_draw_entry_rows(CardScreen& s, u_long* ot, std::uint8_t* prim, std::int32_t xo,
                                        std::int32_t yo, const CardEntryRowsLayout& layout) {
    CardKit& kit = s.kit;
    // A value that is not a row count draws nothing. Zero is accepted and draws only the cursor.
    if (kit.entry_state < 0 || kit.entry_state > CARD_LIST_ROWS) return prim;
    const std::int32_t slot = kit.slot == 1 ? 1 : 0;
    for (std::int32_t i = 0; i < kit.entry_state; ++i) {
        const std::int32_t row_y = i * CARD_ROW_HEIGHT - kit.scroll_y;
        // Tests the row's bottom edge. Unscrolled, row 6 ends at 98 and is drawn, while row 7 ends
        // at 112 and is skipped; a row partly above the top is kept.
        if (row_y + CARD_ROW_HEIGHT < 0 || row_y + CARD_ROW_HEIGHT > k_list_clip) continue;
        const std::int32_t y = row_y + 1 - yo;
        const char* name = kit.entries[slot][i].name;
        // Ranks are read only for the first CARD_RANKED_ROWS entries; rows beyond them count as
        // unranked, so the array is not read past that limit.
        const std::int32_t rank = i < CARD_RANKED_ROWS ? kit.entry_ranks[i] : -1;
        if (rank >= 0) {
            // y goes in the upper half and x in the lower half of one word. The mask keeps the
            // sign bits of a negative x from overwriting y.
            prim = services().draw_number(ot, prim, kit.entry_suffix_values[i], CARD_COLOR_TEXT,
                                          (y << 16) | ((CARD_ROW_NUMBER_X - xo) & 0xFFFF), 0);
            prim = text_at(prim, ot, card_text(s, 23), CARD_COLOR_TEXT, 112 - xo, y, CARD_ALIGN_LEFT);
            // Tested before the low ranks, so a lone save with rank 0 gets text 27 and not 28.
            if (rank == kit.rank_count - 1)
                prim = text_at(prim, ot, card_text(s, 27), CARD_COLOR_TEXT, layout.age_x - xo, y, CARD_ALIGN_LEFT);
            else if (rank <= 1)
                prim = text_at(prim, ot, card_text(s, 28), CARD_COLOR_TEXT, layout.age_x - xo, y, CARD_ALIGN_LEFT);
            if (card_entry_mark(name) == '+')
                prim = text_at(prim, ot, card_text(s, 88), CARD_COLOR_TEXT, layout.plus_x - xo, y, layout.plus_align);
        }
        // The first matching prefix decides and 4 remains if none does. The full name is tried
        // last, and only its first nine characters count.
        std::int32_t kind = 4;
        if (card_name_has_prefix(name, kit.names.save_prefix, CARD_PREFIX_COMPARED))
            kind = 3;
        else if (card_name_has_prefix(name, kit.names.pocketstation_prefix, CARD_PREFIX_COMPARED))
            kind = 29;
        else if (card_name_has_prefix(name, kit.names.new_save_prefix, CARD_NEW_SAVE_COMPARED))
            kind = 10;
        else if (card_name_has_prefix(name, layout.card_full_name, 9))
            kind = 51;
        prim = text_at(prim, ot, card_text(s, kind), CARD_COLOR_TEXT, 1 - xo, y, CARD_ALIGN_LEFT);
    }
    // AddPrim places the cursor ahead of what the entry already holds, so it is drawn before
    // primitives linked there earlier. It is placed by the selected row without the clip test used
    // for rows.
    return card_draw_tile(prim, ot, -xo, kit.selected_row * CARD_ROW_HEIGHT - kit.scroll_y - yo, layout.cursor_width,
                          CARD_ROW_HEIGHT, 240, 128, 240, true);
}

// Uploads one portrait's palette and image to the area reserved for place `index`, then links a
// quad that shows it. If an argument or the table entry is unusable, nothing is uploaded and
// `quad` is returned unmoved.
std::uint8_t* card_menu_draw_icon_highlight(CardScreen& screen, std::uint8_t* quad, u_long* ot, std::int32_t x,
                                            std::int32_t y, std::int32_t width, std::int32_t icon,
                                            std::int32_t index, std::int32_t row) {
    // Five places of 48 texels end at 239, which still fits the byte-sized texture coordinates.
    if (icon == k_no_icon || icon < 0 || index < 0 || index >= k_icon_places) return quad;
    // Portrait k: its palette 4 bytes before offset k, its image after the palette.
    const std::uint8_t* table = screen.icon_offsets;
    const auto entry = static_cast<std::size_t>(icon) * 4;
    if (table == nullptr || entry + 4 > screen.icon_offsets_size) return quad;
    std::int32_t offset;
    std::memcpy(&offset, table + entry, sizeof offset);
    // Computed in 64 bits so that a huge offset cannot overflow in the range check. An offset of
    // 400 puts the palette at 396 to 427 and the image at 428 to 1579; both must lie inside the
    // table.
    const std::int64_t palette_at = static_cast<std::int64_t>(offset) - 4;
    if (palette_at < 0 ||
        palette_at + k_palette_bytes + k_icon_bytes > static_cast<std::int64_t>(screen.icon_offsets_size))
        return quad;
    const std::uint8_t* palette = table + palette_at;
    RECT palette_area{static_cast<short>(index * 16), static_cast<short>(k_palette_vram_y), 16, 1};
    // Portraits 0 and 1 in row 1, and the golem ones, use a palette prepared in `icon_context`
    // instead of the one stored with the image.
    if ((row == 1 && icon <= 1) || icon >= k_golem_icons) {
        if (icon >= k_golem_icons)
            services().copy_golem_portrait_palette(screen.menu.icon_context, screen.menu.icon_palette);
        else
            services().copy_portrait_palette(screen.menu.icon_context, icon);
        services().upload(&palette_area, screen.menu.icon_context);
        // `icon_context` is reused by the next such portrait, so the upload has to finish before
        // this function returns. The other branch reads from the table, which is not rewritten
        // here.
        services().graphics_wait(0);
    } else {
        services().upload(&palette_area, palette);
    }
    // A rectangle's width counts 16-bit units, each holding four pixels, so 12 units make 48
    // pixels; the place number moves it by as much.
    RECT image_area{static_cast<short>(k_icon_vram_x + index * 12), static_cast<short>(k_icon_vram_y), 12,
                    static_cast<short>(k_icon_size)};
    services().upload(&image_area, palette + k_palette_bytes);
    auto* p = reinterpret_cast<POLY_FT4*>(quad);
    SetPolyFT4(p);
    p->r0 = p->g0 = p->b0 = k_unmodulated;
    const auto u0 = static_cast<u_char>(index * k_icon_size);
    // The right edge is the last texel of the portrait, not the first of its neighbour: place 1
    // covers 48 to 95.
    const auto u1 = static_cast<u_char>(index * k_icon_size + k_icon_size - 1);
    p->x0 = p->x2 = static_cast<short>(x);
    // Only the width on screen is up to the caller, and the image is stretched to it; the height
    // is fixed.
    p->x1 = p->x3 = static_cast<short>(x + width);
    p->y0 = p->y1 = static_cast<short>(y);
    p->y2 = p->y3 = static_cast<short>(y + k_icon_size - 1);
    p->u0 = p->u2 = u0;
    p->u1 = p->u3 = u1;
    p->v0 = p->v1 = static_cast<u_char>(k_icon_vram_y);
    p->v2 = p->v3 = static_cast<u_char>(255);
    p->clut = static_cast<u_short>(k_icon_clut | index);
    p->tpage = k_glyph_page;
    AddPrim(ot, p);
    return quad + sizeof(POLY_FT4);
}
