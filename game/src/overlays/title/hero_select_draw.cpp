// The hero screen's drawing from the layout table of the title image, and its texture uploads.
// Every part's packets stay inside the frame's packet area, whatever sizes the image gives: a part
// or strip piece that no longer fits is not drawn.
#include <cstdio>

#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "overlays/title/title_menu.h"

namespace {

constexpr int k_layout_entries = 27;
constexpr int k_texture_slots = 11;
constexpr std::uint32_t k_draw_mode = 0xE1000000;
constexpr std::uint32_t k_additive_mode = 0xE1000025;
constexpr int k_strip_piece = 128;
// Pictures are laid out from an origin 32 pixels right of and 40 pixels below the part's position.
constexpr int k_picture_x = 32;
constexpr int k_picture_y = 40;

enum LayoutType : std::uint8_t {
    LAYOUT_HIDDEN = 0,
    LAYOUT_BAR = 2,
    LAYOUT_MIRRORED_QUAD = 3,
    LAYOUT_SPRITE = 4,
};

std::uint32_t texture_page(const SaveLayoutTex& slot, const SaveLayoutEntry& e, int page_x) {
    const std::uint32_t mode = save_layout_tex_mode(slot.control);
    return (mode & 3) << 7 | ((e.flags >> 2) & 3u) << 5 | ((slot.tex_y >> 8) & 1u) << 4 |
           ((slot.tex_y >> 9) & 1u) << 11 | ((static_cast<std::uint32_t>(page_x) / 64) & 0xF);
}

const SaveLayoutTex& slot_of(const SaveLayoutEntry& e) { return g_save_layout_tex_table[e.tex_slot]; }

// The screen says once each time it opens that its parts ran out of room.
bool s_full_noted = false;

// The packets a part builds, from a cursor to the end of the frame's packet area.
struct Packets {
    std::uint8_t*& cursor;
    const std::uint8_t* end;
    /// True when `bytes` more fit; else noted once.
    bool room(std::size_t bytes) {
        if (screen_has_room(cursor, end, bytes)) return true;
        if (!s_full_noted)
            std::fprintf(stderr, "[sov-native] TITLE hero screen parts fill the frame's packet area; the rest are "
                                 "not drawn.\n");
        s_full_noted = true;
        return false;
    }
};
constexpr std::size_t k_sprite_and_mode = screen_packet_bytes<SPRT> + screen_packet_bytes<DR_TPAGE>;

// The picture of weapon k while its page is open (slide target on its side), else the first.
const SlotUvRect& picture(const SlotUvRect* table, bool open) {
    return table[open ? g_slot_selected_index + 1 : 0];
}

void bar(Packets& packets, OT_TYPE* ot, const SaveLayoutEntry& e, int s, int dy) {
    if (!packets.room(screen_packet_bytes<TILE> + screen_packet_bytes<DR_TPAGE>)) return;
    std::uint8_t*& cursor = packets.cursor;
    TILE* tile = screen_take<TILE>(cursor);
    SetTile(tile);
    SetSemiTrans(tile, 1);
    tile->r0 = 64;
    tile->x0 = static_cast<short>(s + e.tile_x);
    tile->y0 = static_cast<short>(e.tile_y + dy);
    tile->w = static_cast<short>(e.width);
    tile->h = static_cast<short>(e.height);
    AddPrim(ot, tile);
    AddPrim(ot, screen_draw_mode(cursor, k_additive_mode));
}

// The weapon picture as a quad whose texture runs right to left: the picture is mirrored.
void mirrored_quad(Packets& packets, OT_TYPE* ot, const SaveLayoutEntry& e, int s, int dy) {
    if (!packets.room(screen_packet_bytes<POLY_FT4>)) return;
    const SaveLayoutTex& slot = slot_of(e);
    const SlotUvRect& r = picture(g_save_slot_panel_uv_table, g_slot_slide_x > 0);
    const int left = s + e.x - 8 * r.ox + k_picture_x;
    const int top = e.y + dy - 8 * r.oy + k_picture_y;
    const int right = left + 8 * r.w - 1;
    const int bottom = top + 8 * r.h - 1;
    POLY_FT4* quad = screen_take<POLY_FT4>(packets.cursor);
    SetPolyFT4(quad);
    SetSemiTrans(quad, e.flags & 2);
    quad->r0 = quad->g0 = quad->b0 = 0x80;
    quad->x0 = quad->x2 = static_cast<short>(left);
    quad->x1 = quad->x3 = static_cast<short>(right);
    quad->y0 = quad->y1 = static_cast<short>(top);
    quad->y2 = quad->y3 = static_cast<short>(bottom);
    quad->u0 = quad->u2 = static_cast<u_char>(8 * (r.u + r.w) - 1);
    quad->u1 = quad->u3 = static_cast<u_char>(8 * r.u);
    quad->v0 = quad->v1 = static_cast<u_char>(8 * r.v);
    quad->v2 = quad->v3 = static_cast<u_char>(8 * (r.v + r.h) - 1);
    quad->clut = screen_clut(slot.clut_x, slot.clut_y);
    quad->tpage = static_cast<u_short>(texture_page(slot, e, slot.tex_x));
    AddPrim(ot, quad);
}

SPRT* sprite(std::uint8_t*& cursor, const SaveLayoutTex& slot, int x, int y, int u, int v, int w, int h) {
    SPRT* sprt = screen_take<SPRT>(cursor);
    SetSprt(sprt);
    sprt->r0 = sprt->g0 = sprt->b0 = 0x80;
    sprt->x0 = static_cast<short>(x);
    sprt->y0 = static_cast<short>(y);
    sprt->u0 = static_cast<u_char>(u);
    sprt->v0 = static_cast<u_char>(v);
    sprt->clut = screen_clut(slot.clut_x, slot.clut_y);
    sprt->w = static_cast<short>(w);
    sprt->h = static_cast<short>(h);
    return sprt;
}

void picture_sprite(Packets& packets, OT_TYPE* ot, const SaveLayoutEntry& e, int s, int dy) {
    if (!packets.room(k_sprite_and_mode)) return;
    std::uint8_t*& cursor = packets.cursor;
    const SaveLayoutTex& slot = slot_of(e);
    const SlotUvRect& r = picture(g_save_slot_sprite_uv_table, g_slot_slide_x < 0);
    AddPrim(ot, sprite(cursor, slot, s + e.x - 8 * r.ox + k_picture_x, e.y + dy - 8 * r.oy + k_picture_y, 8 * r.u,
                       8 * r.v, 8 * r.w, 8 * r.h));
    AddPrim(ot, screen_draw_mode(cursor, k_draw_mode + texture_page(slot, e, slot.tex_x)));
}

// A strip wider than a texture page is cut into pieces of at most 128 pixels, each with the page
// that holds it: half a page on for 4-bit textures (u flips by 128), a whole page for the others.
void strip(Packets& packets, OT_TYPE* ot, int index, const SaveLayoutEntry& e, int s, int dy) {
    std::uint8_t*& cursor = packets.cursor;
    const SaveLayoutTex& slot = slot_of(e);
    const bool four_bit = save_layout_tex_mode(slot.control) == 0;
    const bool follows = (e.flags & 1) != 0;
    const int x = e.x + (follows ? s : 0);
    const int y = e.y + (follows ? dy : 0);
    int page_x = slot.tex_x;
    int u = e.u0 & 0xFF;
    for (int done = 0; done < e.width && packets.room(k_sprite_and_mode); done += k_strip_piece) {
        const int width = e.width - done < k_strip_piece ? e.width - done : k_strip_piece;
        SPRT* piece = sprite(cursor, slot, x + done, y, u, e.v0 & 0xFF, width, e.height);
        SetSemiTrans(piece, e.flags & 2);
        sov_draw_hero_select_strip(screen_code(piece), index, x, y);
        AddPrim(ot, piece);
        AddPrim(ot, screen_draw_mode(cursor, k_draw_mode + texture_page(slot, e, page_x)));
        if (four_bit) {
            page_x += 32;
            u ^= 128;
        } else {
            page_x += 64;
            u = 0;
        }
    }
}

}  // namespace

std::uint8_t* render_save_layout_prims(std::uint8_t* cursor, const std::uint8_t* end, OT_TYPE* ot) {
    Packets packets{cursor, end};
    const int dy = g_slot_slide_y_lerped;
    for (int e = 0; e < k_layout_entries; ++e) {
        const SaveLayoutEntry& part = g_save_layout_table[e];
        const int s = sov_draw_hero_select_slide(e, g_slot_slide_x_lerped);
        // A part naming a texture slot the table does not have is not drawn.
        if (part.type != LAYOUT_BAR && part.type != LAYOUT_HIDDEN && part.tex_slot >= k_texture_slots) continue;
        switch (part.type) {
        case LAYOUT_HIDDEN:
            break;
        case LAYOUT_BAR:
            bar(packets, ot, part, s, dy);
            break;
        case LAYOUT_MIRRORED_QUAD:
            mirrored_quad(packets, ot, part, s, dy);
            break;
        case LAYOUT_SPRITE:
            picture_sprite(packets, ot, part, s, dy);
            break;
        default:
            strip(packets, ot, e, part, s, dy);
            break;
        }
    }
    return cursor;
}

void upload_save_layout_textures(void) {
    s_full_noted = false;
    for (int i = 0; i < k_texture_slots; ++i) {
        SaveLayoutTex& slot = g_save_layout_tex_table[i];
        ScreenTim tim{};
        if (!screen_tim_read(slot.src, title_image_bytes_left(slot.src), &tim) || !tim.has_palette) {
            std::fprintf(stderr, "[sov-native] TITLE hero screen texture %d is not a TIM with a palette; skipped.\n", i);
            continue;
        }
        const int width = tim.image.w & 1023;
        const int height = tim.image.h & 1023;
        slot.control = save_layout_tex_control(tim.flags & 7, static_cast<std::uint32_t>(width),
                                               static_cast<std::uint32_t>(height));
        RECT palette{static_cast<short>(slot.clut_x), static_cast<short>(slot.clut_y),
                     static_cast<short>(tim.palette.w * tim.palette.h), 1};
        sov_graphics_upload(&palette, tim.palette.pixels);
        RECT image{static_cast<short>(slot.tex_x), static_cast<short>(slot.tex_y), static_cast<short>(width),
                   static_cast<short>(height)};
        sov_graphics_upload(&image, tim.image.pixels);
    }
}
