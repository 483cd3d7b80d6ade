// The name entry's drawing: the background, buttons and tabs, the glyph animation, the help line,
// the hand, the grid's arrows and cells and the name strip. The table is drawn from entry 15 down
// to 0, and within an entry the packet linked last is drawn first.
#include <cstring>

#include "gpu/draw_hooks.h"
#include "overlays/gname/gname_screen.h"
#include "overlays/screens/screen_field_calls.h"
#include "overlays/screens/screen_frame.h"

namespace {

// Texture page x 320, y 0, 4-bit, blend mode 0.
constexpr std::uint32_t k_draw_mode = 0xE1000005;
constexpr int k_palette_row = 498;
constexpr int k_sprite_stride = 32;
constexpr int k_glyph_strip_cap = 2;
constexpr int k_glyph_mark = 3;
constexpr int k_glyph_hand = 20;
constexpr int k_background_pieces = 20;
// Slots of the append animation (x, y, glyph, duration), three per frame: 22 on the NTSC-U disc,
// 21 on the Japanese one, so that the seventh frame is the last whole one of both.
constexpr int k_anim_slot_bytes = 4;
constexpr int k_anim_slots = sizeof g_glyph_append_anim_frames / k_anim_slot_bytes;
constexpr int k_anim_frames = 7;
constexpr int k_grid_help = 12;
constexpr int k_text_colour = 1;
constexpr int k_align_left = 0;
constexpr int k_align_centre = 2;
constexpr int k_row_cells = 10;

enum Entry : int {
    ENTRY_TEXT = 0,
    ENTRY_HAND = 8,
    ENTRY_TITLE = 9,
    ENTRY_GRID = 10,
    ENTRY_BUTTONS = 11,
    ENTRY_ANIMATION = 12,
    ENTRY_MARK = 13,
    ENTRY_STRIP = 14,
    ENTRY_BACKGROUND = 15,
};

static_assert(sizeof(SPRT) == k_sprite_stride, "the HD art reads glyph sprites 32 bytes apart");

struct Builder {
    GnameRenderContext& ctx;
    OT_TYPE* at(int entry) { return &ctx.ot[entry]; }
    std::uint8_t*& cursor(void) { return ctx.prim_cursor; }

    SPRT* glyph(int entry, int index, int x, int y) {
        const GnameGlyph g = gname_glyph(index);
        SPRT* s = screen_take<SPRT>(cursor());
        SetSprt(s);
        s->r0 = s->g0 = s->b0 = 0x80;
        s->x0 = static_cast<short>(x);
        s->y0 = static_cast<short>(y);
        s->u0 = static_cast<u_char>(g.u);
        s->v0 = static_cast<u_char>(g.v);
        s->w = static_cast<short>(g.width);
        s->h = static_cast<short>(g.height);
        s->clut = screen_clut(16 * g.clut_column, k_palette_row);
        AddPrim(at(entry), s);
        return s;
    }
    void hooked_glyph(int entry, int index, int x, int y) {
        SPRT* s = glyph(entry, index, x, y);
        sov_draw_gname_glyph(screen_code(s), 1, k_sprite_stride, index);
    }
    void draw_mode(int entry) { AddPrim(at(entry), screen_draw_mode(cursor(), k_draw_mode)); }
    void text(int entry, const std::uint8_t* text, int x, int y, int align) {
        if (sov_draw_text_hd() != 0 && text[0] != 0) {
            std::uint8_t* mark = cursor();
            SPRT* s = screen_take<SPRT>(cursor());
            if (sov_draw_text(screen_code(s), reinterpret_cast<const char*>(text), k_text_colour, x, y + 10, align,
                              nullptr, nullptr) != 0) {
                AddPrim(at(entry), s);
                return;
            }
            cursor() = mark;
        }
        // A text makes at most one sprite a byte; the image's texts may be as long as its table, so a
        // text keeps only the characters whose sprites fit before three quarters of the packet area
        // (the windows, the name strip and the hand drawn after it keep the rest).
        const auto* end = reinterpret_cast<const std::uint8_t*>(ctx.packets) + sizeof ctx.packets / 4 * 3;
        const std::size_t fits = cursor() < end ? static_cast<std::size_t>(end - cursor()) / sizeof(SPRT) : 0;
        std::uint8_t cut[sizeof ctx.packets / sizeof(SPRT) + 1];
        std::size_t length = 0;
        while (text[length] != 0) {
            const int bytes = gname_glyph_bytes(text + length);
            if (length + static_cast<std::size_t>(bytes) > fits) break;
            length += static_cast<std::size_t>(bytes);
        }
        std::memcpy(cut, text, length);
        cut[length] = 0;
        cursor() = field_draw_text(cursor(), at(entry), cut, k_text_colour, x, y, align);
    }
    // The loop shows this buffer while it draws the table under the other buffer's environment, so
    // that is the frame's own (a buffer outside the loop's pair keeps its own).
    const DRAWENV& frame_env(void) const {
        const GnameRenderContext* pair = g_render_buf_base;
        if (pair != nullptr && &ctx == &pair[0]) return pair[1].draw_env;
        if (pair != nullptr && &ctx == &pair[1]) return pair[0].draw_env;
        return ctx.draw_env;
    }
    // A window of the frame: its own environment drawn first, the frame's own drawn last to restore it.
    void window_close(int entry) {
        DRAWENV frame = frame_env();
        DR_ENV* env = screen_take<DR_ENV>(cursor());
        SetDrawEnv(env, &frame);
        AddPrim(at(entry), env);
    }
    void window_open(int entry, int x, int y, int w, int h) {
        const DRAWENV& frame = frame_env();
        DRAWENV inner = frame;
        inner.clip = RECT{static_cast<short>(frame.clip.x + x), static_cast<short>(frame.clip.y + y),
                          static_cast<short>(w), static_cast<short>(h)};
        inner.ofs[0] = inner.clip.x;
        inner.ofs[1] = inner.clip.y;
        inner.isbg = 0;
        DR_ENV* env = screen_take<DR_ENV>(cursor());
        SetDrawEnv(env, &inner);
        AddPrim(at(entry), env);
    }
};

void background(Builder& b) {
    RECT none{0, 0, 0, 0};
    auto* window = screen_take<DR_TWIN>(b.cursor());
    SetTexWindow(window, &none);
    AddPrim(b.at(ENTRY_BACKGROUND), window);
    SPRT* first = nullptr;
    for (int i = 0; i < k_background_pieces; ++i) {
        const std::uint8_t* piece = g_layout_sprite_sequence + 8 * i;
        const std::uint32_t xy = screen_u32_at(piece + 4);
        SPRT* s = b.glyph(ENTRY_BACKGROUND, static_cast<int>(screen_u32_at(piece) % 39),
                          static_cast<std::int16_t>(xy & 0xFFFF), static_cast<std::int16_t>(xy >> 16));
        if (first == nullptr) first = s;
    }
    sov_draw_gname_background(screen_code(first), k_sprite_stride, k_background_pieces);
    auto* again = screen_take<DR_TWIN>(b.cursor());
    SetTexWindow(again, &none);
    AddPrim(b.at(ENTRY_BACKGROUND), again);
    b.draw_mode(ENTRY_BACKGROUND);
}

void buttons_and_tabs(Builder& b) {
    for (int r = 2; r <= 12; ++r) {
        // Record 9, the fourth panel tab, has a piece only on the Japanese disc.
        if (r == 2 + GNAME_MODE_FIRST_TAB + 3 && !SOV_JP) continue;
        const GnameCursorRecord rec = gname_cursor_record(r);
        const int p = r - 2 == g_activated_entry ? 1 : 0;
        SPRT* s = b.glyph(ENTRY_BUTTONS, rec.glyph % 39, rec.x - 1 + p, rec.y - 9 + p);
        SPRT* shadow = b.glyph(ENTRY_BUTTONS, rec.glyph % 39, rec.x + 2 - 2 * p, rec.y - 8 + 2 - 2 * p);
        shadow->r0 = shadow->g0 = shadow->b0 = 0;
        SetSemiTrans(shadow, 1);
        sov_draw_gname_glyph(screen_code(s), 2, k_sprite_stride, rec.glyph);
    }
    b.draw_mode(ENTRY_BUTTONS);
}

void glyph_animation(Builder& b) {
    b.hooked_glyph(ENTRY_MARK, k_glyph_mark, 232, 4);
    for (int i = 0; i < 3; ++i) {
        const int slot = 3 * g_glyph_append_anim_frame + i;
        if (slot >= k_anim_slots) break;
        const std::uint8_t* s = g_glyph_append_anim_frames + k_anim_slot_bytes * slot;
        if (s[2] != 0) b.hooked_glyph(ENTRY_ANIMATION, s[2] % 39, 232 + s[0], 4 + s[1]);
    }
    if (g_glyph_append_anim_timer != 0 && --g_glyph_append_anim_timer == 0) {
        ++g_glyph_append_anim_frame;
        if (g_glyph_append_anim_frame >= k_anim_frames || 3 * g_glyph_append_anim_frame >= k_anim_slots) {
            g_glyph_append_anim_frame = 0;
            g_glyph_append_anim_timer = 0;
        } else {
            g_glyph_append_anim_timer =
                g_glyph_append_anim_frames[k_anim_slot_bytes * (3 * g_glyph_append_anim_frame) + 3];
        }
    }
    b.draw_mode(ENTRY_MARK);
}

void arrows(Builder& b) {
    const int rows = g_char_last_row + 1;
    for (int r = 0; r < 2; ++r) {
        const bool shown = r == 0 ? g_scroll_pos != 0 : rows > 5 && g_scroll_pos / 16 != g_char_last_row - 4;
        if (!shown) continue;
        const GnameCursorRecord rec = gname_cursor_record(r);
        b.hooked_glyph(ENTRY_TEXT, rec.glyph % 39, rec.x, rec.y);
    }
    b.draw_mode(ENTRY_TEXT);
}

void grid(Builder& b) {
    b.window_close(ENTRY_GRID);
    int first = 0, count = 0;
    gname_panel_cells(g_char_panel, &first, &count);
    g_char_last_col = -1;
    g_char_last_row = 0;
    for (int k = 0; k < count; ++k) {
        const int column = k % k_row_cells;
        const int row = k / k_row_cells;
        const int y = 16 * row - g_scroll_pos;
        if (y >= -11 && y <= 79)
            b.text(ENTRY_GRID, gname_table_text(GNAME_TABLE_PANEL, first + k), 16 * column, y, k_align_left);
        g_char_last_col = column;
        g_char_last_row = row;
    }
    b.window_open(ENTRY_GRID, 96, 96, 160, 80);
}

void name_strip(Builder& b) {
    b.window_close(ENTRY_STRIP);
    b.text(ENTRY_STRIP, g_active_name, 16, 8, k_align_left);
    b.hooked_glyph(ENTRY_STRIP, k_glyph_strip_cap, 0, 0);
    b.draw_mode(ENTRY_STRIP);
    b.window_open(ENTRY_STRIP, 240 - g_strip_width, 16, g_strip_width, 32);
}

}  // namespace

void gname_draw(GnameRenderContext* render_ctx) {
    Builder b{*render_ctx};
    background(b);
    buttons_and_tabs(b);
    glyph_animation(b);
    const int help =
        g_navigation_mode == GNAME_MODE_GRID ? k_grid_help : gname_cursor_record(g_navigation_mode + 2).help_entry;
    b.text(ENTRY_TEXT, gname_table_text(GNAME_TABLE_PANEL, help), 176, 200, k_align_centre);
    b.hooked_glyph(ENTRY_HAND, k_glyph_hand, g_cursor_x, g_cursor_y);
    b.draw_mode(ENTRY_HAND);
    arrows(b);
    b.text(ENTRY_TITLE, gname_panel_label(), sov_draw_gname_tab_shift() + 35, 71, k_align_centre);
    grid(b);
    name_strip(b);
}
