// The home-land selection's drawing: its pictures as grids of sprites, the hero, the zoomed world
// map, the cell shading and preview, the confirming mask and the widescreen margins. Everything is
// linked at entry 0, so what is linked last is drawn first.
#include <algorithm>
#include <initializer_list>

#include "gpu/draw_hooks.h"
#include "gpu/widescreen.h"
#include "overlays/wsel/wsel_screen.h"

namespace {

// Draw mode words that set just the blend: bits 5 and 6 hold 2 for subtracting and 1 for adding.
constexpr std::uint32_t k_subtractive = 0xE1000040;
constexpr std::uint32_t k_additive = 0xE1000020;
constexpr int k_piece_width = 128;
constexpr int k_piece_height = 256;
constexpr int k_cell = 16;
constexpr int k_preview_cells = 6;

// Packs depth into bits 7 and 8, blend into 5 and 6, the page row into 4 and the page column into
// 0 to 3. Depth 1, blend 2 and page 704, 256 give 0xE10000DB.
std::uint32_t draw_mode_word(int pixel_mode, int blend, int page_x, int page_y) {
    return 0xE1000000u | static_cast<std::uint32_t>((pixel_mode & 3) << 7 | (blend & 3) << 5 |
                                                    ((page_y / 256) & 1) << 4 | ((page_x / 64) & 0xF));
}

// The tile is semi-transparent but carries no blend of its own. The caller links a draw mode after
// its tiles, and that mode takes effect before them.
void tile(std::uint8_t*& prim, OT_TYPE* ot, int x, int y, int w, int h, int grey) {
    TILE* t = screen_take<TILE>(prim);
    SetTile(t);
    SetSemiTrans(t, 1);
    t->r0 = t->g0 = t->b0 = static_cast<u_char>(grey);
    t->x0 = static_cast<short>(x);
    t->y0 = static_cast<short>(y);
    t->w = static_cast<short>(w);
    t->h = static_cast<short>(h);
    AddPrim(ot, t);
}

// One pass over a sprite record: its pieces, each after its draw mode, then the HD art hook.
std::uint8_t* sprite_pass(std::uint8_t* prim, OT_TYPE* ot, int index, const WselSprite& s, int x, int y, int grey,
                          bool semi, int blend, int shadow) {
    std::uint8_t* first = nullptr;
    int count = 0;
    const bool four_bit = s.tpage_mode == 0;
    // Distance from one piece to the next, with both packets rounded up to 8 bytes. It has to
    // match what screen_take consumes, because the art hook gets just the first piece, this stride
    // and the count.
    const int stride =
        static_cast<int>(((sizeof(SPRT) + 7) & ~std::size_t{7}) + ((sizeof(DR_TPAGE) + 7) & ~std::size_t{7}));
    int page_y = s.tpage_y;
    int v = s.v;
    bool room = true;
    // The first row starts at the sprite's own v and ends at the page's bottom; later rows start
    // at v 0 one page down. With v 0, a height of 300 becomes rows of 256 and 44.
    for (int top = 0; room && top < s.height; page_y += 256, v = 0) {
        const int h = std::min(s.height - top, k_piece_height - v);
        int page_x = s.tpage_x;
        int u = s.u;
        for (int left = 0; left < s.width;) {
            room = wsel_frame_sprite_room(prim, static_cast<std::size_t>(stride), index);
            // Running out of room ends both loops. Pieces already linked stay, and count covers
            // exactly those.
            if (!room) break;
            const int w = std::min(s.width - left, k_piece_width);
            SPRT* piece = screen_take<SPRT>(prim);
            if (first == nullptr) first = reinterpret_cast<std::uint8_t*>(piece);
            SetSprt(piece);
            SetSemiTrans(piece, semi ? 1 : 0);
            piece->r0 = piece->g0 = piece->b0 = static_cast<u_char>(grey);
            piece->x0 = static_cast<short>(x + left);
            piece->y0 = static_cast<short>(y + top);
            piece->u0 = static_cast<u_char>(u);
            piece->v0 = static_cast<u_char>(v);
            piece->w = static_cast<short>(w);
            piece->h = static_cast<short>(h);
            piece->clut = screen_clut(s.clut_x, s.clut_y);
            AddPrim(ot, piece);
            // Linked after the piece and therefore run before it, so each piece is drawn with its
            // own page and blend.
            AddPrim(ot, screen_draw_mode(prim, draw_mode_word(s.tpage_mode, blend, page_x, page_y)));
            ++count;
            left += w;
            // At 4 bits, 128 texels span 32 words, half a page, so u alternates while the page
            // number changes every second piece: x 640 and 672 both lie on page 10, with u 0 and
            // 128. At 8 bits the same width spans 64 words, and the next page starts at u 0.
            page_x += four_bit ? 32 : 64;
            u = four_bit ? (u + 128) % 256 : 0;
        }
        top += h;
    }
    if (first != nullptr) sov_draw_wsel_picture(screen_code(first), stride, count, index, shadow, x, y);
    return prim;
}

}  // namespace

std::uint8_t* wsel_draw_sprite(std::uint8_t* prim, OT_TYPE* ot, int index) {
    const WselSprite& s = wsel_sprites()[index];
    if (index != WSEL_SPRITE_CURSOR)
        return sprite_pass(prim, ot, index, s, s.x, s.y, s.brightness, s.semi_trans != 0, s.blend_mode, 0);
    // The cursor is drawn twice, shifted by one pixel up-left and one down-right. The second pass,
    // with grey 0 and no blending, is linked later and so lies beneath the first as its shadow.
    prim = sprite_pass(prim, ot, index, s, s.x - 1, s.y - 1, s.brightness, s.semi_trans != 0, s.blend_mode, 0);
    return sprite_pass(prim, ot, index, s, s.x + 1, s.y + 1, 0, false, 0, 1);
}

std::uint8_t* wsel_draw_hero(std::uint8_t* poly, OT_TYPE* ot, int alternate) {
    const WselSprite& s = wsel_sprites()[alternate != 0 ? WSEL_SPRITE_HERO_ALTERNATE : WSEL_SPRITE_HERO];
    const auto* pose = reinterpret_cast<const WselHeroPose*>(alternate != 0 ? g_wsel_hero_poses_alternate
                                                                             : g_wsel_hero_poses_default);
    // Pose offsets, sizes and texture coordinates count in steps of 8 pixels: a width of 4 covers
    // 32 pixels and ends at x + 31.
    const int x = s.x - 8 * pose->x_offset + 32;
    const int y = s.y - 8 * pose->y_offset + 40;
    POLY_FT4* hero = screen_take<POLY_FT4>(poly);
    screen_textured_quad(hero, x, y, x + 8 * pose->width - 1, y + 8 * pose->height - 1, 8 * pose->u, 8 * pose->v,
         8 * (pose->u + pose->width) - 1, 8 * (pose->v + pose->height) - 1);
    SetSemiTrans(hero, s.semi_trans != 0 ? 1 : 0);
    hero->tpage = GetTPage(s.tpage_mode, s.blend_mode, s.tpage_x, s.tpage_y);
    hero->clut = screen_clut(s.clut_x, s.clut_y);
    AddPrim(ot, hero);

    const WselSprite& shade = wsel_sprites()[WSEL_SPRITE_HERO_SHADOW];
    POLY_FT4* shadow = screen_take<POLY_FT4>(poly);
    // The shadow takes its position from the hero and its texture page, palette and blending from
    // its own record. Being linked after the hero, it is drawn underneath.
    screen_textured_quad(shadow, s.x, s.y + 32, s.x + 32, s.y + 42, 184, 6, 216, 16);
    SetSemiTrans(shadow, shade.semi_trans != 0 ? 1 : 0);
    shadow->tpage = GetTPage(shade.tpage_mode, shade.blend_mode, shade.tpage_x, shade.tpage_y);
    shadow->clut = screen_clut(shade.clut_x, shade.clut_y);
    AddPrim(ot, shadow);
    return poly;
}

// Stretches a fixed 128 x 120 texel part of the world map over the current zoom rectangle. While
// fading, the quad is blended additively and the art hook is skipped.
std::uint8_t* wsel_draw_zoom_quad(std::uint8_t* prim, OT_TYPE* ot, int shade, bool fading) {
    const WselSprite& map = wsel_sprites()[WSEL_SPRITE_WORLD_MAP];
    POLY_FT4* q = screen_take<POLY_FT4>(prim);
    screen_textured_quad(q, g_wsel_zoom_rect[0], g_wsel_zoom_rect[1], g_wsel_zoom_rect[2], g_wsel_zoom_rect[3], 96, 48,
                         224, 168);
    q->r0 = q->g0 = q->b0 = static_cast<u_char>(shade);
    SetSemiTrans(q, fading ? 1 : 0);
    q->tpage = GetTPage(1, fading ? 1 : 0, map.tpage_x, map.tpage_y);
    q->clut = screen_clut(map.clut_x, map.clut_y);
    AddPrim(ot, q);
    if (!fading) sov_draw_wsel_zoom(screen_code(q));
    return prim;
}

std::uint8_t* wsel_draw_margins(std::uint8_t* prim, OT_TYPE* ot) {
    const int m = sov_native_widescreen_margin();
    if (m == 0) return prim;
    // Covers the strips from -m to 0 and from 320 to 320 + m; a zero margin has already returned
    // with nothing linked.
    for (const int x : {-m, 320}) {
        TILE* t = screen_take<TILE>(prim);
        SetTile(t);
        SetSemiTrans(t, 1);
        t->r0 = 32;
        t->g0 = 64;
        t->b0 = 48;
        t->x0 = static_cast<short>(x);
        t->w = static_cast<short>(m);
        t->h = 224;
        AddPrim(ot, t);
        AddPrim(ot, screen_draw_mode(prim, k_subtractive));
    }
    return prim;
}

// Four tiles frame a clear 96 x 96 hole that starts 11 pixels inside the cursor. The sizes are
// worked out to meet the screen's edges: the lower tile starts at cursor.y + 107 and is 117 -
// cursor.y high, which ends at 224, and the right one ends at 320. One subtractive mode, linked
// last, serves all four.
std::uint8_t* wsel_draw_mask(std::uint8_t* prim, OT_TYPE* ot) {
    const WselSprite& cursor = wsel_sprites()[WSEL_SPRITE_CURSOR];
    const int left = cursor.x + 11;
    const int top = cursor.y + 11;
    const int shade = g_wsel_mask_shade;
    tile(prim, ot, 0, 0, 320, top, shade);
    tile(prim, ot, 0, top + 96, 320, 117 - cursor.y, shade);
    tile(prim, ot, 0, top, left, 96, shade);
    tile(prim, ot, cursor.x + 107, top, 213 - cursor.x, 96, shade);
    AddPrim(ot, screen_draw_mode(prim, k_subtractive));
    return prim;
}

std::uint8_t* wsel_draw_cell_shading(std::uint8_t* prim, OT_TYPE* ot) {
    const int cell = wsel_cursor_cell();
    const int cx = g_wsel_cursor[0];
    const int cy = g_wsel_cursor[1];
    // A cell outside the grid is treated as taken.
    const bool occupied = cell < 0 || cell >= wsel_cell_count || g_wsel_cell_occupied[cell] != 0;
    if (occupied) {
        for (int j = 0; j < k_preview_cells; ++j)
            for (int i = 0; i < k_preview_cells; ++i)
                tile(prim, ot, cx + k_cell * i, cy + k_cell * j, k_cell, k_cell, 96);
        AddPrim(ot, screen_draw_mode(prim, k_subtractive));
        return prim;
    }
    // For a free cell the preview shows just while this button bit is held.
    if ((g_wsel_buttons_held & 0x10) == 0) return prim;

    // The frame's own environment; the window's is the same with its clip and offset at the cell.
    DRAWENV normal = wsel_frame_draw_env();
    DRAWENV window = normal;
    // Clip and drawing offset share one corner, so the tiles below use coordinates relative to the
    // window and are cut to 96 x 96.
    window.clip = RECT{static_cast<short>(normal.clip.x + cx + 1), static_cast<short>(normal.clip.y + cy + 1), 96, 96};
    window.ofs[0] = window.clip.x;
    window.ofs[1] = window.clip.y;
    window.isbg = 0;
    // Linked first and so run last: it puts the normal environment back once the preview tiles are
    // drawn, and whatever is drawn afterwards is not clipped to the window.
    DR_ENV* restore = screen_take<DR_ENV>(prim);
    SetDrawEnv(restore, &normal);
    AddPrim(ot, restore);

    // Offset of the map's 16-pixel grid against the window. With ox 5, column 0 starts at -5 and
    // column 5 ends at 91, so a seventh column is needed to fill the last 5 pixels. The same holds
    // for rows.
    const int ox = (cx - g_wsel_map_scroll[0] - 16) % k_cell;
    const int oy = (cy - g_wsel_map_scroll[1] - 16) % k_cell;
    // Byte b of cell n's edge record, or 1 (no tile) for a neighbour past the table's end.
    const auto edge = [](int n, int b) {
        const long at = static_cast<long>(n) * wsel_edge_bytes + b;
        return n >= 0 && at < static_cast<long>(sizeof g_wsel_cell_edges) ? g_wsel_cell_edges[at] : 1;
    };
    for (int r = 0; r <= k_preview_cells; ++r) {
        for (int c = 0; c <= k_preview_cells; ++c) {
            int open;
            // The inner 6 x 6 tiles use the cell's own record; the seventh row, the seventh column
            // and the corner read the neighbouring cells' records.
            if (r < k_preview_cells && c < k_preview_cells) open = edge(cell, 6 * r + c);
            else if (r == k_preview_cells && c < k_preview_cells) open = edge(cell + wsel_grid_cells, 30 + c);
            else if (c == k_preview_cells && r < k_preview_cells) open = edge(cell + 1, 6 * r + 5);
            else open = edge(cell + wsel_grid_cells + 1, 35);
            if (open == 0) tile(prim, ot, k_cell * c - ox, k_cell * r - oy, k_cell, k_cell, 48);
        }
    }
    AddPrim(ot, screen_draw_mode(prim, k_additive));
    // Linked last, so the window takes effect before the additive mode and the tiles.
    DR_ENV* inner = screen_take<DR_ENV>(prim);
    SetDrawEnv(inner, &window);
    AddPrim(ot, inner);
    return prim;
}
