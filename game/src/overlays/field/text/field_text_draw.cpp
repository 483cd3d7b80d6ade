// Text windows on screen: the nine-part frame, the text lines cut out of the raster, the portrait
// with its shadow and the prompt or choice cursor; while opening or closing, the same parts
// stretched into a quad that grows from the window's centre or its anchor.
#include <algorithm>
#include <cstring>

#include "gpu/draw_hooks.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

using namespace field_text;

// Turns a window's state into GPU packets at the caller's packet cursor.
// `field_text_render_window` picks the route: an open window is built from sprites at fixed
// positions, while an opening or closing one is built from textured quads squeezed into a
// transition quad. Both routes share the `layout_*` templates, which cut frame, text lines and
// portrait into window-local `Piece`s and hand them to a callback, `sprite` or `quad`. The
// primitives gather in a `Chain`, which is linked into `tag1` as one block before the cursor is
// written back.
constexpr std::uint8_t k_sprite_raw = 0x65;
constexpr std::uint8_t k_sprite_semi = 0x66;
constexpr std::uint8_t k_sprite16_raw = 0x7D;
constexpr std::uint8_t k_quad_raw = 0x2D;
constexpr std::uint8_t k_quad_semi = 0x2E;
constexpr std::uint8_t k_grey = 0x80;
constexpr std::uint16_t k_quad_tpage = 0x1F;  ///< 4-bit page at (960, 256)
constexpr int k_piece = 64;
constexpr int k_side_chunk = 32;
constexpr int k_portrait_size = 48;
// The 48 portrait pixels plus an 8-pixel gap to the text.
constexpr int k_portrait_gap = 56;   ///< what a portrait inside the frame adds to its width
// The raster lies at VRAM row 384 and the texture page starts at row 256, so raster row 0 is
// texture row 128.
constexpr int k_raster_v = 128;      ///< texture row of raster row 0
constexpr int k_screen_height = 224;
// The middle image appears twice, so the cursor swings back and forth instead of jumping from the
// last image to the first.
constexpr std::uint8_t k_cursor_u[4] = {96, 112, 128, 112};

bool portrait_inside(const FieldTextState* s) {
    return s->portrait != nullptr && placement(s) != FIELD_TEXT_PLACEMENT_OUTSIDE;
}
bool portrait_left(const FieldTextState* s) { return s->portrait != nullptr && placement(s) == 0; }
int inner_width(const FieldTextState* s) { return s->width + (portrait_inside(s) ? k_portrait_gap : 0); }
int portrait_slot(const FieldTextState* s) { return (s->flags & FIELD_TEXT_PORTRAIT_SLOT) ? 1 : 0; }

// A packet chain built at the packet cursor, linked at the head of an ordering-table entry.
struct Chain {
    std::uint8_t* cursor;
    P_TAG* first = nullptr;
    P_TAG* last = nullptr;

    template <class T>
    T* take(std::uint8_t len, std::uint8_t code) {
        cursor = align8(cursor);
        T* p = reinterpret_cast<T*>(cursor);
        std::memset(p, 0, sizeof(T));
        cursor += sizeof(T);
        auto* tag = reinterpret_cast<P_TAG*>(p);
        tag->len = len;
        // A code of 0 leaves the command to the caller: `tpage` writes the whole command word
        // itself afterwards.
        if (code != 0) tag->code = code;
        if (last != nullptr) last->addr = reinterpret_cast<u_long>(p);
        else first = tag;
        last = tag;
        return p;
    }
    void tpage(std::uint32_t mode) { take<DR_TPAGE>(1, 0)->code[0] = mode; }
    // Splices the chain in front of what the entry already holds: the last packet takes over the
    // old head, then the entry points at the first. The old head must be read before it is
    // replaced. A window linked later is therefore drawn earlier, behind those linked before it.
    // An empty chain leaves the entry as it was.
    void link(OT_TYPE* entry) {
        if (first == nullptr) return;
        last->addr = entry->tag;
        entry->tag = reinterpret_cast<u_long>(first);
    }
};

std::uint32_t* code_word(void* packet) { return reinterpret_cast<std::uint32_t*>(&static_cast<P_TAG*>(packet)->r0); }

// One textured piece in window-local coordinates.
struct Piece {
    int x, y, w, h;
    int u, v;
    std::uint16_t clut;
    bool shadow;
};

// The nine-part frame of inner width `W`, local to the frame's top-left.
template <class Emit>
void layout_frame(int W, int height, std::uint16_t clut, Emit emit) {
    // One 8-pixel border row: left corner, middle pieces of at most 64, right corner. `W` = 150
    // gives middles of 64, 64 and 22, the last cut short from the same texture strip. The whole
    // frame measures `W` + 16 by `height` + 16.
    const auto row = [&](int y, int v) {
        emit(Piece{0, y, 8, 8, 0, v, clut, false});
        for (int x = 0; x < W; x += k_piece) emit(Piece{8 + x, y, std::min(k_piece, W - x), 8, 8, v, clut, false});
        emit(Piece{8 + W, y, 8, 8, 72, v, clut, false});
    };
    row(0, 240);
    // The sides and the background repeat every 32 rows; a height of 48 gives chunks of 32 and 16.
    for (int y = 0; y < height; y += k_side_chunk) {
        const int h = std::min(k_side_chunk, height - y);
        emit(Piece{0, 8 + y, 8, h, 224, 224, clut, false});
        for (int x = 0; x < W; x += k_piece)
            emit(Piece{8 + x, 8 + y, std::min(k_piece, W - x), h, 160, 224, clut, false});
        emit(Piece{8 + W, 8 + y, 8, h, 232, 224, clut, false});
    }
    row(height + 8, 248);
}

// Line `i`: its pieces cut at band ends, local to the frame, risen by `rise` rows.
template <class Emit>
void layout_line(const FieldTextState* s, int i, int rise, Emit emit) {
    Position at{s->region_start_u, s->region_start_v};
    for (int k = 0; k < i; ++k) at = band_step(at.u, at.v, s->line_advance, s->line_height);
    int x = portrait_left(s) ? 64 : 8;
    int y = 8 + k_line_pixels * i - rise;
    int top_cut = 0;
    // The first line may not rise into the border, so it stays at y 8 and loses rows from its top
    // instead. With a line height of 12 and a rise of 5, the 7 rows from texture row 5 on are
    // drawn. Once nothing remains, no piece is emitted, and callers must cope with that.
    if (i == 0 && rise > 0) {
        top_cut = rise;
        y = 8;
        if (top_cut >= s->line_height) return;
    }
    for (int left = s->line_advance; left > 0;) {
        // A piece stops at the band's end. A 200-pixel line starting at u 200 becomes a piece of
        // 56, then one of 144 from u 0 in the next band.
        const int w = std::min(left, k_band - at.u);
        emit(Piece{x, y, w, s->line_height - top_cut, at.u, k_raster_v + at.v + top_cut, field_workspace()->text_clut,
                   false});
        x += w;
        left -= w;
        at = {0, at.v + s->line_height};
    }
}

// The portrait and its shadow, local to the frame.
template <class Emit>
void layout_portrait(const FieldTextState* s, Emit emit) {
    // On the left the portrait covers 8 to 56 and the text starts at 64. Otherwise it starts at
    // `width` + 16, which for an inside portrait ends exactly at the right border (`width` + 64)
    // and for an outside one is just past the frame.
    const int px = (placement(s) != 0 ? s->width + 16 : 8);
    const int v = portrait_slot(s) == 0 ? 16 : 64;
    const std::uint16_t text_clut = field_workspace()->text_clut;
    // The shadow is the same picture, shaded black, semi-transparent and shifted by 2 pixels. It
    // must be emitted first so that the portrait covers it.
    emit(Piece{px + 2, s->height / 2 - 14, k_portrait_size, k_portrait_size, 208, v, text_clut, true});
    emit(Piece{px, s->height / 2 - 16, k_portrait_size, k_portrait_size, 208, v,
               field_workspace()->portrait_clut[portrait_slot(s)], false});
}

SPRT* sprite(Chain& c, const Piece& p, int ox, int oy) {
    SPRT* s = c.take<SPRT>(4, p.shadow ? k_sprite_semi : k_sprite_raw);
    const std::uint8_t shade = p.shadow ? 0 : k_grey;
    s->r0 = s->g0 = s->b0 = shade;
    s->x0 = static_cast<short>(ox + p.x);
    s->y0 = static_cast<short>(oy + p.y);
    s->u0 = static_cast<u_char>(p.u);
    s->v0 = static_cast<u_char>(p.v);
    s->clut = p.clut;
    s->w = static_cast<short>(p.w);
    s->h = static_cast<short>(p.h);
    return s;
}

constexpr int k_sprite_stride = sizeof(SPRT);
constexpr int k_quad_stride = sizeof(POLY_FT4);
// Words of a primitive from its code word on (the tag word before it is not offered).
constexpr int k_sprite_words = (k_sprite_stride - 4) / 4;
constexpr int k_quad_words = (k_quad_stride - 4) / 4;

void prompt(FieldTextState* s, Chain& c) {
    const FieldWorkspace* w = field_workspace();
    // The portrait may have left `draw_mode1` in force, so the mode is set again before the
    // prompt.
    c.tpage(w->draw_mode0);
    if (s->flow_code == FIELD_TEXT_FLOW_CHOICE) {
        SPRT_16* cursor = c.take<SPRT_16>(3, k_sprite16_raw);
        cursor->r0 = cursor->g0 = cursor->b0 = k_grey;
        cursor->x0 = static_cast<short>(s->x + (portrait_left(s) ? 56 : 14));
        cursor->y0 = static_cast<short>(s->y + k_line_pixels * (s->choice_start_line + s->choice_index));
        cursor->u0 = k_cursor_u[s->prompt_frame & 3];
        cursor->v0 = 224;
        cursor->clut = w->prompt_clut;
        return;
    }
    SPRT* p = c.take<SPRT>(4, k_sprite_raw);
    p->r0 = p->g0 = p->b0 = k_grey;
    // Centres the 16-pixel prompt on the frame: 28 is half the width an inside portrait adds, and
    // the 8-pixel border cancels against half the prompt.
    p->x0 = static_cast<short>(s->x + s->width / 2 + (portrait_inside(s) ? 28 : 0));
    p->y0 = static_cast<short>(s->y + s->height + 6);
    p->u0 = 240;
    p->v0 = static_cast<u_char>(224 + 8 * s->prompt_frame);
    p->clut = w->prompt_clut;
    p->w = 16;
    p->h = 8;
    sov_draw_text_window_prompt(code_word(p), s->prompt_frame);
}

// Maps window-local points into the quad, row by row then across.
struct QuadMap {
    const FieldTextQuad& q;
    int width, height;
    void at(int px, int py, short& x, short& y) const {
        const int lx = q.x0 + (q.x2 - q.x0) * py / height, ly = q.y0 + (q.y2 - q.y0) * py / height;
        const int rx = q.x1 + (q.x3 - q.x1) * py / height, ry = q.y1 + (q.y3 - q.y1) * py / height;
        x = static_cast<short>(lx + (rx - lx) * px / width);
        y = static_cast<short>(ly + (ry - ly) * px / width);
    }
};

POLY_FT4* quad(Chain& c, const QuadMap& map, const Piece& p) {
    POLY_FT4* f = c.take<POLY_FT4>(9, p.shadow ? k_quad_semi : k_quad_raw);
    const std::uint8_t shade = p.shadow ? 0 : k_grey;
    f->r0 = f->g0 = f->b0 = shade;
    map.at(p.x, p.y, f->x0, f->y0);
    map.at(p.x + p.w, p.y, f->x1, f->y1);
    map.at(p.x, p.y + p.h, f->x2, f->y2);
    map.at(p.x + p.w, p.y + p.h, f->x3, f->y3);
    // Texture coordinates are bytes: a piece ending at 256, such as the portrait (208 + 48), would
    // wrap to 0 and be drawn from the wrong texels, so the end is held at 255.
    const auto u_end = static_cast<u_char>(std::min(p.u + p.w, 255));
    const auto v_end = static_cast<u_char>(std::min(p.v + p.h, 255));
    f->u0 = f->u2 = static_cast<u_char>(p.u);
    f->u1 = f->u3 = u_end;
    f->v0 = f->v1 = static_cast<u_char>(p.v);
    f->v2 = f->v3 = v_end;
    f->clut = p.clut;
    // Each quad names its own texture page, which is why the transition chain holds no page
    // packets.
    f->tpage = k_quad_tpage;
    return f;
}

}  // namespace

// Order matters here: frame, text, portrait, prompt, each drawn over the ones before. A window
// with any style bit set gets no frame.
void field_text_build_window_packets(FieldTextState* s, std::uint8_t** cursor, FieldOrderingTags* ot) {
    const FieldWorkspace* w = field_workspace();
    Chain c{*cursor};
    c.tpage(w->draw_mode0);
    const int W = inner_width(s);
    const bool styled = (s->flags & FIELD_TEXT_STYLE_MASK) != 0;
    if (!styled) {
        SPRT* first = nullptr;
        int count = 0;
        layout_frame(W, s->height, w->window_clut, [&](const Piece& p) {
            SPRT* sp = sprite(c, p, s->x, s->y);
            if (first == nullptr) first = sp;
            ++count;
        });
        sov_draw_text_window_frame(code_word(first), k_sprite_words, k_sprite_stride, count, s->x, s->y, W + 16,
                                   s->height + 16, W + 16, s->height + 16);
    }
    if (s->height >= k_line_pixels) {
        // During a scroll the lines rise as the timer falls: a timer of 12 lifts them by 4 rows, a
        // timer of 4 by 12.
        const int rise = s->scroll_timer != 0 ? k_line_pixels - s->scroll_timer : 0;
        for (int i = 0; i < s->height / k_line_pixels; ++i) {
            SPRT* first = nullptr;
            int count = 0;
            layout_line(s, i, rise, [&](const Piece& p) {
                SPRT* sp = sprite(c, p, s->x, s->y);
                if (first == nullptr) first = sp;
                ++count;
            });
            if (first == nullptr) continue;
            // A line rising out of the top is cut at the window's first text row.
            const int top = s->y + 8;
            // The area keeps the line's uncut position even when the first line's sprites are
            // pinned to the top; `top` is passed separately as the limit.
            const int area[4] = {first->x0, top + k_line_pixels * i - rise, s->line_advance, 12};
            sov_draw_text_window_line(code_word(first), k_sprite_words, k_sprite_stride, count, hook_window(s), i,
                                      w->text_clut, area, s->line_advance, top);
        }
    }
    if (s->portrait != nullptr) {
        c.tpage(w->draw_mode1);
        layout_portrait(s, [&](const Piece& p) { sprite(c, p, s->x, s->y); });
    }
    const bool plain = plain_style(s);
    // Without a frame a waiting message shows no prompt, except that the plain style still needs
    // its choice cursor.
    if ((s->flow_code != 0 && !styled) || (plain && s->flow_code == FIELD_TEXT_FLOW_CHOICE)) prompt(s, c);
    c.link(&ot->tag1);
    *cursor = c.cursor;
}

// Frame 0 is a flat strip at three quarters of the width, and from frame 1 on just the height
// grows. For a 160 x 48 window without an inside portrait, frame 0 is 132 x 4, frame 2 is 176 x 34
// and frame 4 is the full 176 x 64.
void field_text_build_transition_quad(const FieldTextState* s, FieldTextQuad* quad, int frame) {
    const int w2 = inner_width(s) / 2, h2 = s->height / 2;
    int cx = s->x + w2 + 8, cy = s->y + h2 + 8;
    // With an anchor the centre travels from the anchor at frame 0 to the window's own centre at
    // frame 4. The anchor's y counts upwards from the bottom of the screen, hence the subtraction.
    if (s->flags & 0x00FF0000u) {
        cx = (frame * cx + (4 - frame) * s->transition_anchor_x) / 4;
        cy = (frame * cy + (4 - frame) * (k_screen_height - s->transition_anchor_y)) / 4;
    }
    const int k = frame <= 0 ? frame + 3 : 4;
    const int half_w = (w2 + 8) * k / 4;
    const int half_h = (h2 + 6) * frame / 4;
    const auto left = static_cast<std::int16_t>(cx - half_w), right = static_cast<std::int16_t>(cx + half_w);
    const auto top = static_cast<std::int16_t>(cy - half_h - 2), bottom = static_cast<std::int16_t>(cy + half_h + 2);
    *quad = {left, top, right, top, left, bottom, right, bottom};
}

void field_text_build_transition_packets(FieldTextState* s, const FieldTextQuad* q, std::uint8_t** cursor,
                                         FieldOrderingTags* ot) {
    const FieldWorkspace* w = field_workspace();
    const int W = inner_width(s);
    // The map spans the full frame including its borders, so the local corners fall exactly on the
    // quad's corners.
    const QuadMap map{*q, W + 16, s->height + 16};
    const int min_x = std::min({q->x0, q->x1, q->x2, q->x3}), min_y = std::min({q->y0, q->y1, q->y2, q->y3});
    const int max_x = std::max({q->x0, q->x1, q->x2, q->x3}), max_y = std::max({q->y0, q->y1, q->y2, q->y3});
    Chain c{*cursor};
    const bool styled = (s->flags & FIELD_TEXT_STYLE_MASK) != 0;
    if (!styled) {
        POLY_FT4* first = nullptr;
        int count = 0;
        layout_frame(W, s->height, w->window_clut, [&](const Piece& p) {
            POLY_FT4* f = quad(c, map, p);
            if (first == nullptr) first = f;
            ++count;
        });
        sov_draw_text_window_frame(code_word(first), k_quad_words, k_quad_stride, count, min_x, min_y,
                                   max_x - min_x, max_y - min_y, W + 16, s->height + 16);
    }
    if (s->height >= k_line_pixels) {
        for (int i = 0; i < s->height / k_line_pixels; ++i) {
            POLY_FT4* first = nullptr;
            int count = 0;
            // No rise is applied, so the lines keep their resting places while the window is
            // stretched.
            layout_line(s, i, 0, [&](const Piece& p) {
                POLY_FT4* f = quad(c, map, p);
                if (first == nullptr) first = f;
                ++count;
            });
            if (first == nullptr) continue;
            // The transition quad scales the line's text units and its 12 glyph rows alike.
            const int area[4] = {first->x0, first->y0, s->line_advance * (max_x - min_x) / (W + 16),
                                 12 * (max_y - min_y) / (s->height + 16)};
            sov_draw_text_window_line(code_word(first), k_quad_words, k_quad_stride, count, hook_window(s), i,
                                      w->text_clut, area, s->line_advance, first->y0);
        }
    }
    if (s->portrait != nullptr) layout_portrait(s, [&](const Piece& p) { quad(c, map, p); });
    c.link(&ot->tag1);
    *cursor = c.cursor;
}

void field_text_render_window(FieldTextState* s, std::uint8_t** cursor, FieldOrderingTags* ot) {
    FieldTextQuad q;
    switch (window_state(s)) {
    case FIELD_TEXT_OPENING:
        field_text_build_transition_quad(s, &q, s->transition_frame);
        field_text_build_transition_packets(s, &q, cursor, ot);
        // The step comes after drawing: frames 0 to 3 are shown, and the full-size window follows
        // on the next call through the open state.
        if (++s->transition_frame > 3) set_window_state(s, FIELD_TEXT_OPEN);
        break;
    case FIELD_TEXT_OPEN: field_text_build_window_packets(s, cursor, ot); break;
    case FIELD_TEXT_CLOSING:
        // Here the count steps before drawing, so a transition starting at 0 shows frames 3, 2, 1
        // and 0 and the window becomes closed right after the flat strip was drawn.
        ++s->transition_frame;
        field_text_build_transition_quad(s, &q, 4 - s->transition_frame);
        field_text_build_transition_packets(s, &q, cursor, ot);
        if (s->transition_frame >= 4) set_window_state(s, FIELD_TEXT_CLOSED);
        break;
    default: break;
    }
}
