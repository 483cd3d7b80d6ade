// A sprite text copied to its own 256 x 16 VRAM row and drawn as one scaled, slanted quad (the
// duel panel's labels), with an optional fading copy and a black outline behind it.
#include <cstring>

#include "field/field_host.h"
#include "gpu/graphics_calls.h"
#include "main/render_buffers.h"
#include "overlays/field/field_session.h"
#include "overlays/field/render/field_fade.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

// Draws a short text as one stretched quad, which needs its glyphs in a texture row of their own.
// The checked entry point tests the geometry and finds how much room is left behind the output
// cursor, then calls the unchecked one. That one typesets the text into a sprite, copies the
// sprite's pixels from the shared raster to VRAM row block `scratch_row`, and adds the quads to
// the ordering table. The pixels stay in VRAM until the quads are drawn, so texts shown in the
// same frame need different rows.
constexpr short k_row_vram_x = 320;
constexpr int k_row_height = 16;
// 64 VRAM words hold 256 texels of 4 bits.
constexpr int k_row_words = 64;
// Also serves as the height of the rectangle cleared before a copy, so it has to stay equal to
// `k_row_height`.
constexpr int k_rows = 16;
constexpr std::uint16_t k_row_tpage = 37;  ///< 4-bit page at VRAM (320, 0)
constexpr int k_raster_vram_x = 960;
constexpr int k_raster_vram_y = 256;  ///< VRAM row of texture v 0
constexpr int k_slant_limit = 32767;
constexpr int k_scale_limit = 4096;
constexpr std::size_t k_quad_bytes = sizeof(POLY_FT4);
constexpr std::size_t k_outlined_bytes = 5 * sizeof(POLY_FT4);

// Copies the template, shifts it and advances `out` past the new quad. `AddPrim` links at the head
// of the entry, so a quad taken later is drawn earlier. Shade 0x80 leaves the texture's colours as
// they are; 0 turns them black.
POLY_FT4* take_quad(std::uint8_t*& out, const POLY_FT4& from, int dx, int dy, std::uint8_t shade, OT_TYPE* ot) {
    auto* q = reinterpret_cast<POLY_FT4*>(out);
    *q = from;
    q->r0 = q->g0 = q->b0 = shade;
    q->x0 = static_cast<short>(q->x0 + dx), q->x1 = static_cast<short>(q->x1 + dx);
    q->x2 = static_cast<short>(q->x2 + dx), q->x3 = static_cast<short>(q->x3 + dx);
    q->y0 = static_cast<short>(q->y0 + dy), q->y1 = static_cast<short>(q->y1 + dy);
    q->y2 = static_cast<short>(q->y2 + dy), q->y3 = static_cast<short>(q->y3 + dy);
    AddPrim(ot, q);
    out += k_quad_bytes;
    return q;
}

bool inside(const void* p, const void* begin, const void* end) {
    const auto a = reinterpret_cast<std::uintptr_t>(p);
    return a >= reinterpret_cast<std::uintptr_t>(begin) && a < reinterpret_cast<std::uintptr_t>(end);
}

bool aligned4(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 3) == 0; }

// The end of the block `output` may be written up to, or nullptr when it lies in neither the half's
// arena nor the half's primitive buffer of the workspace.
const std::uint8_t* room_end(const std::uint8_t* output, const FieldRenderHalf& half, int index) {
    if (inside(output, half.primitive_arena, half.primitive_arena + field_primitive_arena_bytes))
        return half.primitive_arena + field_primitive_arena_bytes;
    const FieldWorkspace* w = field_workspace();
    const std::uint8_t* first = w->primitive_buffers[0];
    const std::uint8_t* second = w->primitive_buffers[1];
    const std::uint8_t* top = w->top;
    if (first == nullptr || second == nullptr || !aligned4(first) || !aligned4(second) || !(first < second) ||
        !(second < top) || second - first != top - second)
        return nullptr;
    const std::uint8_t* begin = index == 0 ? first : second;
    const std::uint8_t* end = index == 0 ? second : top;
    return inside(output, begin, end) ? end : nullptr;
}

}  // namespace

std::uint8_t* field_text_draw_scaled_quad_unchecked(std::uint8_t* output, OT_TYPE* ot, const std::uint8_t* text,
                                                    int style, int x, int y, int flags, int scratch_row, int x_scale,
                                                    int y_scale, int lower_x_offset, int add_fade_copy) {
    SPRT sprites[FIELD_SPRITE_TEXT_MAX_SPRITES];
    field_text_reset_scratch();
    const int count = sov_native_field_quad_build_sprites(reinterpret_cast<std::uint8_t*>(sprites), text, style);
    field_text_upload_immediate_cache();
    // A text that needs more than one sprite can't become a single quad: nothing is drawn and the
    // cursor comes back unchanged.
    if (count > 1) return output;
    const SPRT& sp = sprites[0];

    RECT row{k_row_vram_x, static_cast<short>(k_row_height * scratch_row), k_row_words, k_rows};
    // Clears the row first, or the tail of a longer text copied there earlier would show behind a
    // shorter one.
    sov_graphics_fill(&row, 0, 0, 0);
    sov_graphics_wait(0);
    // One VRAM word holds four texels, so u and width are divided by 4: u 64 and width 80 become x
    // 976 and 20 words.
    RECT from{static_cast<short>(k_raster_vram_x + sp.u0 / 4), static_cast<short>(k_raster_vram_y + sp.v0),
              static_cast<short>(sp.w / 4), sp.h};
    sov_graphics_copy(&from, k_row_vram_x, k_row_height * scratch_row);

    const int a = sp.w;
    // Scales are in 1/256: a scale of 512 makes an 80-pixel text 160 wide.
    const int b = x_scale * a / 256;
    // The low seven bits align the text to `x`: 1 puts its right edge there, 2 its middle, and
    // other values its left edge. Bit 7 asks for the outline.
    switch (flags & 0x7F) {
    case 1: x -= b; break;
    case 2: x -= x_scale * (a / 2) / 256; break;
    default: break;
    }
    POLY_FT4 q;
    std::memset(&q, 0, sizeof q);
    SetPolyFT4(&q);
    // The slant shifts the lower edge in unscaled pixels: an offset of 8 at scale 512 moves it 16
    // to the right.
    const int lower_x = x + x_scale * lower_x_offset / 256;
    const int lower_y = y + y_scale * (sp.h - 1) / 256;
    q.x0 = static_cast<short>(x), q.y0 = static_cast<short>(y);
    q.x1 = static_cast<short>(x + b), q.y1 = static_cast<short>(y);
    q.x2 = static_cast<short>(lower_x), q.y2 = static_cast<short>(lower_y);
    q.x3 = static_cast<short>(lower_x + b), q.y3 = static_cast<short>(lower_y);
    const auto v_top = static_cast<u_char>(k_row_height * scratch_row);
    // The last texel row rather than the one after it: in row 15 a 16-pixel text ends at 240 + 15
    // = 255, while one more would wrap to 0.
    const auto v_bottom = static_cast<u_char>(v_top + sp.h - 1);
    q.u0 = q.u2 = 0;
    q.u1 = q.u3 = static_cast<u_char>(a + 1);
    q.v0 = q.v1 = v_top;
    q.v2 = q.v3 = v_bottom;
    q.clut = sp.clut;
    q.tpage = k_row_tpage;

    std::uint8_t* out = output;
    const POLY_FT4* drawn = take_quad(out, q, 0, 0, 0x80, ot);
    if (add_fade_copy != 0) field_add_fade_prim(drawn, 0);
    if (flags & 0x80) {
        // Black copies linked after the text, so drawn before it: an outline behind the glyphs.
        take_quad(out, q, 1, 0, 0, ot);
        take_quad(out, q, -1, 0, 0, ot);
        take_quad(out, q, 0, 1, 0, ot);
        take_quad(out, q, 0, -1, 0, ot);
    }
    return out;
}

// Scales may run from -4096 to 4096, sixteen times in either direction, and a negative one mirrors
// the text.
std::uint8_t* field_text_draw_scaled_quad(std::uint8_t* output, OT_TYPE* ot, const std::uint8_t* text, int style,
                                          std::int32_t x, std::int32_t y, std::int32_t flags, std::int32_t row,
                                          std::int32_t xs, std::int32_t ys, std::int32_t slant, std::int32_t fade) {
    const auto in16 = [](std::int32_t v) { return v >= -32768 && v <= 32767; };
    const auto scale_ok = [](std::int32_t v) { return v >= -k_scale_limit && v <= k_scale_limit; };
    if (slant < -k_slant_limit - 1 || slant > k_slant_limit || !in16(x) || !in16(y) || text == nullptr ||
        row < 0 || row >= k_rows || !scale_ok(xs) || !scale_ok(ys))
        sov_native_field_fail("invalid duel text geometry/string");

    const std::uint8_t* end = nullptr;
    // The ordering-table entry decides the render half, and the output cursor must lie in memory
    // of that same half; a cursor from the other half yields no end and is refused.
    if (aligned4(output) && aligned4(ot) && g_field_render_context != nullptr) {
        for (int half = 0; half < 2 && end == nullptr; ++half) {
            const FieldRenderHalf& h = g_field_render_context[half];
            if (inside(ot, h.ordering_table, h.ordering_table + field_ordering_table_entries))
                end = room_end(output, h, half);
        }
    }
    if (end == nullptr) sov_native_field_fail("duel text cursor/tag outside render half");
    // The outline adds four quads to the one of the text. The room is checked for all of them
    // before anything is drawn.
    const std::size_t needed = (flags & 0x80) ? k_outlined_bytes : k_quad_bytes;
    if (static_cast<std::size_t>(end - output) < needed) sov_native_field_fail("duel text primitive arena exhausted");
    return field_text_draw_scaled_quad_unchecked(output, ot, text, style, x, y, flags, row, xs, ys, slant, fade);
}
