// The title menu's drawing: the backdrop in five 64-pixel columns, the caption, the items and the
// blinking cursor, and the uploads of the title's pictures.
#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "overlays/title/title_menu.h"

namespace {

// Picture A sits at VRAM x 320 in 4-bit colour: texture page 5, palettes on row 480.
constexpr int k_menu_page = 5;
constexpr int k_palette_row = 480;
// The backdrop (picture B) is 16-bit colour at x 320, y 256: pages 0x115 to 0x119.
constexpr int k_backdrop_page = 0x115;
constexpr int k_backdrop_columns = 5;
constexpr int k_row_height = 16;
constexpr int k_item_spacing = 12;
// The notice line at the foot of the screen; the Japanese picture's line sits 12 pixels further right.
constexpr int k_notice_x = SOV_JP ? 112 : 100;
constexpr int k_notice_y = 200;

}  // namespace

void upload_tim(const std::uint8_t* tim, int x, int y, int clut_x, int clut_y) {
    ScreenTim picture{};
    if (screen_tim_read(tim, title_image_bytes_left(tim), &picture)) screen_upload_tim(picture, x, y, clut_x, clut_y);
}

std::uint8_t* emit_menu_item_quad(OT_TYPE* ot_head, std::uint8_t* prim, int tex_row, int x, int y, int u0_base,
                                  int width, int clut_index) {
    POLY_FT4* quad = screen_take<POLY_FT4>(prim);
    screen_textured_quad(quad, x, y, x + width, y + k_row_height, u0_base, k_row_height * tex_row, u0_base + width,
                  k_row_height * tex_row + k_row_height);
    quad->clut = screen_clut(16 * (clut_index & 0x3F), k_palette_row);
    quad->tpage = k_menu_page;
    AddPrim(ot_head, quad);
    return prim;
}

void render_title_backdrop(ScreenFrame* frame) {
    // Linked at the last entry, so they draw first; consecutive, as the HD art reads them.
    OT_TYPE* last = &frame->ordering_table[screen_ordering_table_entries - 1];
    POLY_FT4* first = nullptr;
    for (int i = 0; i < k_backdrop_columns; ++i) {
        POLY_FT4* quad = screen_take<POLY_FT4>(*frame);
        if (first == nullptr) first = quad;
        screen_textured_quad(quad, 64 * i, 0, 64 * i + 64, 224, 0, 8, 64, 232);
        quad->tpage = static_cast<u_short>(k_backdrop_page + i);
        AddPrim(last, quad);
    }
    const int stride = static_cast<int>((sizeof(POLY_FT4) + 7) & ~std::size_t{7});
    sov_draw_title_backdrop(screen_code(first), stride, k_backdrop_columns);
}

void render_title_menu_items(ScreenFrame* frame) {
    OT_TYPE* head = &frame->ordering_table[0];
    auto* caption = reinterpret_cast<POLY_FT4*>(frame->primitive_cursor);
    frame->primitive_cursor = emit_menu_item_quad(head, frame->primitive_cursor, 0, k_notice_x, k_notice_y, 0, 128, 1);
    sov_draw_title_menu(screen_code(caption), 0, 0, 0);

    int rank = 0;
    for (int i = 0; i < 16; ++i) {
        if (g_title_menu_item_flags[2 * i] == 0) continue;
        const bool selected = rank == g_title_visible_item_rank;
        auto* item = reinterpret_cast<POLY_FT4*>(frame->primitive_cursor);
        frame->primitive_cursor = emit_menu_item_quad(head, frame->primitive_cursor, 1 + i, 136,
                                                      160 + k_item_spacing * rank, 0, 128, selected ? 1 : 2);
        sov_draw_title_menu(screen_code(item), 1, i, selected ? 1 : 0);
        ++rank;
    }

    auto* cursor = reinterpret_cast<POLY_FT4*>(frame->primitive_cursor);
    const int u = g_cursor_blink_u_offsets[(g_title_anim_frame / 4) % 4];
    frame->primitive_cursor = emit_menu_item_quad(head, frame->primitive_cursor, 7, 120,
                                                  157 + k_item_spacing * g_title_visible_item_rank, u, 16, 0);
    sov_draw_title_menu(screen_code(cursor), 2, 0, 0);
    ++g_title_anim_frame;
}
