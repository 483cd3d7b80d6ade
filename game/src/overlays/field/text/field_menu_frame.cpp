// A menu window's frame: a subtractive rectangle that darkens the scene, eight-pixel corners and
// edges from the frame texture in the 4-bit page at VRAM (256, 256), and a drawing environment
// that clips the content to the inside; the scroll arrows and the frame texture's upload.
#include <algorithm>
#include <cstring>

#include "gpu/draw_hooks.h"
#include "gpu/graphics_calls.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/text/field_menu_windows.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

// Builds a window's frame as GPU packets in the caller's buffer and links them into one
// ordering-table entry. AddPrim puts each packet in front of the earlier ones, so the code runs in
// the reverse of the drawing order. Every builder moves the cursor past what it wrote, and the
// public functions return it for the next one. The style global picks the palette and shifts the
// texture column.
constexpr std::uint32_t k_sprite_page = 0xE1000014;
constexpr std::uint32_t k_subtractive_page = 0xE1000054;
constexpr std::uint16_t k_palette[2] = {0x7CD0, 0x7D10};  ///< VRAM (256, 499) and (256, 500)
constexpr int k_u = 64;
constexpr int k_v = 224;
constexpr int k_corner = 8;
constexpr int k_edge = 16;
constexpr int k_screen_width = 320;
constexpr int k_screen_height = 224;

// First VRAM row of the drawing area in the half that display_y selects; it is a flag, not a row.
int area_row(int display_y) { return display_y == 0 ? 8 : 240; }

int style_shift(void) { return static_cast<int>(g_field_menu_frame_style); }
std::uint16_t palette(void) { return k_palette[g_field_menu_frame_style != 0 ? 1 : 0]; }

template <class T>
T* take(std::uint8_t*& cursor) {
    auto* p = reinterpret_cast<T*>(cursor);
    std::memset(p, 0, sizeof(T));
    cursor += sizeof(T);
    return p;
}

void page(std::uint8_t*& cursor, OT_TYPE* ot, std::uint32_t word) { cursor = field_text::link_page(cursor, ot, word); }

SPRT* piece(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h, int u, int v) {
    auto* s = take<SPRT>(cursor);
    SetSprt(s);
    // 0x80 in each channel leaves the texture's colours unchanged.
    s->r0 = s->g0 = s->b0 = 0x80;
    s->x0 = static_cast<short>(x);
    s->y0 = static_cast<short>(y);
    s->w = static_cast<short>(w);
    s->h = static_cast<short>(h);
    s->u0 = static_cast<u_char>(style_shift() + u);
    s->v0 = static_cast<u_char>(v);
    s->clut = palette();
    AddPrim(ot, s);
    return s;
}

// SetDefDrawEnv also moves the drawing offset to (x, y), so whatever is drawn after this packet
// counts its coordinates from that corner. With isbg 0 the packet does not fill the area first.
void clip_env(std::uint8_t*& cursor, OT_TYPE* ot, int x, int y, int w, int h) {
    DRAWENV env;
    SetDefDrawEnv(&env, x, y, w, h);
    env.isbg = 0;
    DR_ENV* packet = take<DR_ENV>(cursor);
    SetDrawEnv(packet, &env);
    AddPrim(ot, packet);
}

}  // namespace

std::uint8_t* field_draw_menu_frame(std::uint8_t* packet, OT_TYPE* ot, int x, int y, int width, int height,
                                    int display_y, int bright) {
    // Linked at the head in reverse: the page comes first on screen, the inside's clipping last.
    clip_env(packet, ot, x + 2, y + 2 + area_row(display_y), width - 4, height - 4);
    // The frame's sprites start here and lie one after the other; the drawing hook below walks
    // them by size and count, so no other packet may be taken in between.
    SPRT* first = reinterpret_cast<SPRT*>(packet);
    int count = 0;
    const auto add = [&](int px, int py, int w, int h, int u, int v) {
        piece(packet, ot, px, py, w, h, u, v);
        ++count;
    };
    // The pieces straddle the rectangle's border: an 8-pixel corner at x - 4 covers four pixels on
    // either side of it.
    add(x - 4, y - 4, k_corner, k_corner, k_u, k_v);
    add(x + width - 4, y - 4, k_corner, k_corner, k_u + 24, k_v);
    add(x - 4, y + height - 4, k_corner, k_corner, k_u, k_v + 24);
    add(x + width - 4, y + height - 4, k_corner, k_corner, k_u + 24, k_v + 24);
    // The edges fill what the corners leave, in 16-pixel pieces with a shorter last one: a width
    // of 100 leaves 92, which is five pieces of 16 and one of 12.
    for (int at = 0; at < width - 8; at += k_edge) {
        const int w = std::min(k_edge, width - 8 - at);
        add(x + 4 + at, y - 4, w, k_corner, k_u + 8, k_v);
        add(x + 4 + at, y + height - 4, w, k_corner, k_u + 8, k_v + 24);
    }
    for (int at = 0; at < height - 8; at += k_edge) {
        const int h = std::min(k_edge, height - 8 - at);
        add(x - 4, y + 4 + at, k_corner, h, k_u, k_v + 8);
        add(x + width - 4, y + 4 + at, k_corner, h, k_u + 24, k_v + 8);
    }
    const bool art = sov_draw_field_menu_frame(reinterpret_cast<std::uint32_t*>(&first->r0), sizeof(SPRT), count, x,
                                               y, width, height) != 0;
    // When the hook returns nonzero the darkening rectangle is left out. Otherwise it is linked
    // after the pieces and so lies beneath them.
    if (!art) {
        auto* shade = take<TILE>(packet);
        SetTile(shade);
        SetSemiTrans(shade, 1);
        // The colour is subtracted from the scene, so a nonzero bright darkens it more.
        shade->r0 = shade->g0 = shade->b0 = bright != 0 ? 0xA0 : 0x30;
        shade->x0 = static_cast<short>(x);
        shade->y0 = static_cast<short>(y);
        shade->w = static_cast<short>(width);
        shade->h = static_cast<short>(height);
        AddPrim(ot, shade);
    }
    page(packet, ot, k_subtractive_page);
    return packet;
}

std::uint8_t* field_draw_menu_scroll_arrow(std::uint8_t* buffer, OT_TYPE* ot, int x, int y, int up) {
    SPRT* s = piece(buffer, ot, x - 4, y - 8, k_corner, k_edge, up != 0 ? k_u + 8 : k_u + 16, k_v + 8);
    sov_draw_field_menu_arrow(reinterpret_cast<std::uint32_t*>(&s->r0), sizeof(SPRT), 1, x, y, up);
    // Linked after the sprite, so the GPU selects the page before it draws the arrow.
    page(buffer, ot, k_sprite_page);
    return buffer;
}

std::uint8_t* field_menu::screen_env(std::uint8_t* cursor, OT_TYPE* ot, int display_y) {
    clip_env(cursor, ot, 0, area_row(display_y), k_screen_width, k_screen_height);
    return cursor;
}

void field_load_menu_frame_image(void) {
    RECT palettes{256, 499, 16, 2};
    sov_graphics_upload(&palettes, g_field_menu_frame_image);
    // Column 272 is 64 four-bit pixels right of the page's 256, and row 480 is 224 below its top,
    // matching k_u and k_v. The palettes before the pixels take 2 x 16 x 2 = 64 bytes.
    RECT pixels{272, 480, 16, 32};
    sov_graphics_upload(&pixels, g_field_menu_frame_image + 64);
}
