// The text raster: glyphs rendered with their shadow at any pixel into 16-bit words of 4 pixels,
// a window's region cleared and scrolled, and the changed span uploaded as at most three rectangles.
#include <algorithm>
#include <cstring>

#include "common/encoded_text.h"
#include "core/ps1_memory.h"
#include "gpu/draw_hooks.h"
#include "overlays/field/field_world.h"
#include "overlays/field/field_scene.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

using namespace field_text;

// Text is drawn glyph by glyph through a small strip: the blit paints a glyph there at its offset
// within a word, then stores whole words into the raster, and row_carry hands the partly filled
// last word to the next glyph. Positions run along bands of line_height rows, so a line that
// reaches the right edge goes on at the left of the band below. Drawing only widens the dirty span
// that mark_dirty_at_cursor opened, and clearing marks the whole region. field_text_queue_uploads
// then turns that span into requests, so it has to run before the span is marked anew.
constexpr int k_words_per_row = FIELD_TEXT_RASTER_ROW_BYTES / 2;
constexpr int k_strip_bytes = 10;  ///< 20 pixels a row
constexpr int k_strip_words = k_strip_bytes / 2;
constexpr int k_strip_pixels = k_strip_bytes * 2;
constexpr int k_vram_x = 960;
constexpr int k_vram_y = 384;

// No range check is made here: callers clip the word and row first, or the reference points
// outside the raster.
std::uint16_t& raster_word(int word, int row) {
    return reinterpret_cast<std::uint16_t*>(field_text_raster() + row * FIELD_TEXT_RASTER_ROW_BYTES)[word];
}

void set_strip_pixel(std::uint8_t* row, int pixel, int value) {
    // The widest case fits: a 16-column mask starting at pixel 3 ends at pixel 18 of 0-19.
    if (pixel < 0 || pixel >= k_strip_pixels) return;
    std::uint8_t& b = row[pixel / 2];
    // The left pixel of each pair is the low nibble; the other nibble is kept, so neighbouring
    // pixels survive.
    b = (pixel & 1) ? static_cast<std::uint8_t>((b & 0x0F) | (value << 4)) : static_cast<std::uint8_t>((b & 0xF0) | value);
}

// Draws the columns of `mask` (bit 15 the first) from strip pixel `first`, `columns` wide.
void paint(std::uint8_t* row, std::uint32_t mask, int first, int columns, int value) {
    for (int k = 0; k < columns && k < 16; ++k)
        if (mask & (0x8000u >> k)) set_strip_pixel(row, first + k, value);
}

// Colour indices of the glyph and its shadow, and how many columns the shadow reaches past the
// glyph's own width.
struct Inks {
    int ink, shadow, extra;
};

Inks inks_of(const FieldTextState* s) {
    if (plain_style(s)) return {6, 7, 2};
    // Colours 0-5 take index pairs from 2 upwards: colour 0 gives 2 and 3, colour 5 gives 12 and
    // 13. Larger values share 14 and 15.
    if (s->text_color <= 5) return {2 + 2 * s->text_color, 3 + 2 * s->text_color, 1};
    return {14, 15, 1};
}

// Copies `count` words of `rows` rows from raster word position `from` to `to`, each side going on
// at word 0 of its next band past word 63; rows past the raster are left alone.
void move_words(Position from, Position to, int count, int rows) {
    for (int i = 0; i < count; ++i) {
        const Position src = band_step(from.u, from.v, 4 * i, rows);
        const Position dst = band_step(to.u, to.v, 4 * i, rows);
        for (int r = 0; r < rows; ++r) {
            if (dst.v + r >= FIELD_TEXT_RASTER_ROWS) break;
            // A source row below the raster reads as 0, so the destination is blanked instead of
            // keeping old pixels.
            raster_word(dst.u / 4, dst.v + r) = src.v + r < FIELD_TEXT_RASTER_ROWS ? raster_word(src.u / 4, src.v + r) : 0;
        }
    }
}

// Follows a line across the band edge as move_words does, whereas zero_span clears a plain
// rectangle clipped to the raster.
void zero_words(Position at, int count, int rows) {
    for (int i = 0; i < count; ++i) {
        const Position p = band_step(at.u, at.v, 4 * i, rows);
        for (int r = 0; r < rows && p.v + r < FIELD_TEXT_RASTER_ROWS; ++r) raster_word(p.u / 4, p.v + r) = 0;
    }
}

void zero_span(int first_word, int end_word, int first_row, int rows) {
    for (int r = first_row; r < first_row + rows && r < FIELD_TEXT_RASTER_ROWS; ++r) {
        if (r < 0) continue;
        for (int w = std::max(first_word, 0); w < std::min(end_word, k_words_per_row); ++w) raster_word(w, r) = 0;
    }
}

// One upload request at the packet cursor: straight from the raster, or its rows' words copied
// one after another into the packet area first.
void queue_rect(std::uint8_t** cursor, int u, int v, int words, int rows, bool copy) {
    if (words <= 0 || rows <= 0) return;
    // A last band that hangs over the raster's bottom is shortened; one that starts below it gives
    // no request.
    rows = std::min(rows, FIELD_TEXT_RASTER_ROWS - v);
    if (rows <= 0) return;
    const void* data = &raster_word(u / 4, v);
    std::uint8_t* p = align8(*cursor);
    // An upload reads its rows back to back, but raster rows lie a full row apart, so a narrower
    // rectangle must be packed first. A full-width one is already contiguous and the request
    // points at the raster itself.
    if (copy) {
        auto* out = reinterpret_cast<std::uint16_t*>(p);
        for (int r = 0; r < rows; ++r)
            for (int w = 0; w < words; ++w) *out++ = raster_word(u / 4 + w, v + r);
        data = p;
        // The cursor has to pass the copied words before queue_upload runs, or the request would
        // be written over them.
        p = align8(reinterpret_cast<std::uint8_t*>(out));
    }
    *cursor = p;
    // One raster word of 4 pixels is one 16-bit VRAM pixel, hence u / 4 in x and the width in
    // words.
    queue_upload(cursor, RECT{static_cast<short>(k_vram_x + u / 4), static_cast<short>(k_vram_y + v),
                              static_cast<short>(words), static_cast<short>(rows)},
                 data);
}

}  // namespace

// The request itself lives in the packet area, so that memory must have room for it and stay
// untouched until the queue has used it.
void field_text::queue_upload(std::uint8_t** cursor, RECT rect, const void* data) {
    std::uint8_t* p = align8(*cursor);
    auto* request = reinterpret_cast<FieldImageReq*>(p);
    *request = {nullptr, rect, data};
    field_queue_vram_upload(request);
    *cursor = p + sizeof(FieldImageReq);
}

// Draws one glyph at the window's pen and moves the pen by `width`. A negative code draws a blank
// of that width, which the typesetter uses for indents.
void field_text_blit_glyph(FieldTextState* s, int code, int width) {
    const int x = s->width - s->remaining_width;
    sov_draw_text_window_glyph(hook_window(s), hook_line(s), x, code < 0 ? 0x20 : code, s->text_color);
    // Two rows more than the glyph, for the plain style's outline above and below it.
    const int rows = std::min<int>(s->line_height, FIELD_TEXT_GLYPH_ROWS + 2);
    const bool at_line_start = s->remaining_width == s->width;
    std::uint8_t* strip = sov_native_scratchpad;
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* row = strip + r * k_strip_bytes;
        std::memset(row, 0, k_strip_bytes);
        // Whole words are stored later, so the previous glyph's pixels in a shared word must be in
        // the strip first. At a line's start the carry still belongs to the line before and is
        // left out.
        if (!at_line_start) std::memcpy(row, &s->row_carry[r], 2);
    }
    const Inks inks = inks_of(s);
    std::uint16_t m[FIELD_TEXT_GLYPH_ROWS] = {};
    if (code >= 0) field_text_glyph_rows(field_font(), code, m);
    const auto mask = [&](int r) -> std::uint32_t { return r >= 0 && r < FIELD_TEXT_GLYPH_ROWS ? m[r] : 0; };
    const int first = x & 3;
    const int columns = width + inks.extra;
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* row = strip + r * k_strip_bytes;
        std::uint32_t shadow, ink;
        if (plain_style(s)) {
            // Row r holds the glyph's row r - 1 one pixel right, outlined on every side.
            ink = mask(r - 1) >> 1;
            shadow = 0;
            for (int rr = r - 2; rr <= r; ++rr) shadow |= mask(rr) | mask(rr) >> 1 | mask(rr) >> 2;
        } else {
            ink = mask(r);
            // The shadow falls one pixel right, one down, and diagonally.
            shadow = mask(r - 1) | mask(r - 1) >> 1 | mask(r) >> 1;
        }
        // Shadow first, so that the ink covers it where they overlap.
        paint(row, shadow, first, columns, inks.shadow);
        paint(row, ink, first, columns, inks.ink);
    }

    // Copy into the raster, going on at the next band past word 63.
    const int room = s->remaining_width + (plain_style(s) ? 4 : 0);
    // Rounds up to whole words, held to the room left on the line. With x = 10, width 7 and one
    // extra column, first is 2 and columns 8, so (8 + 2 + 3) / 4 = 3 words; with only 5 pixels
    // left it is 2.
    const int count = std::min((std::min(room, columns) + first + 3) / 4, k_strip_words);
    const Position dest = band_step(s->cursor_u, s->cursor_v, x, s->line_height);
    Position end{dest.u, dest.v};
    for (int i = 0; i < count; ++i) {
        int word = dest.u / 4 + i;
        int band_v = dest.v;
        while (word >= k_words_per_row) {
            word -= k_words_per_row;
            band_v += s->line_height;
        }
        // A band that doesn't fit whole in the raster is not written, though the end position
        // still moves on.
        if (band_v + rows <= FIELD_TEXT_RASTER_ROWS) {
            for (int r = 0; r < rows; ++r) {
                std::uint16_t w;
                std::memcpy(&w, strip + r * k_strip_bytes + 2 * i, 2);
                raster_word(word, band_v + r) = w;
            }
        }
        // The end is exclusive and stays in the glyph's band: after the last word of a row, u is
        // the full row width, not 0 in the next band.
        end = {4 * (word + 1), band_v};
    }
    if (count > 0) {
        s->dirty_end_u = static_cast<std::int16_t>(end.u);
        s->dirty_end_v = static_cast<std::int16_t>(end.v);
    }
    // The word where the next glyph starts. With first 2 and width 7 that is word 2, whose first
    // pixel is this glyph's shadow column.
    const int carry = std::min((first + width) / 4, k_strip_words - 1);
    for (int r = 0; r < rows; ++r) std::memcpy(&s->row_carry[r], strip + r * k_strip_bytes + 2 * carry, 2);
    s->remaining_width = static_cast<std::int16_t>(s->remaining_width - width);
}

// Fails without changing anything when the next line would start at the region's end; the
// typesetter then starts a scroll. The test is for equality, so the region must be a whole number
// of line_advance steps long.
bool field_text::next_line(FieldTextState* s) {
    const Position next = band_step(s->cursor_u, s->cursor_v, s->line_advance, s->line_height);
    if (next.u == s->region_end_u && next.v == s->region_end_v) return false;
    s->cursor_u = static_cast<std::int16_t>(next.u);
    s->cursor_v = static_cast<std::int16_t>(next.v);
    s->remaining_width = s->width;
    ++s->line_count;
    return true;
}

// Opens an empty span at the pen, rounded down to a word because the blit rewrites that whole
// word. It must come before the glyphs, which move only the end.
void field_text::mark_dirty_at_cursor(FieldTextState* s) {
    const Position at = band_step(s->cursor_u, s->cursor_v, s->width - s->remaining_width, s->line_height);
    s->dirty_start_u = s->dirty_end_u = static_cast<std::int16_t>(at.u & ~3);
    s->dirty_start_v = s->dirty_end_v = static_cast<std::int16_t>(at.v);
}

void field_text_clear_window(FieldTextState* s) {
    s->line_count = 0;
    s->cursor_u = s->region_start_u;
    s->cursor_v = s->region_start_v;
    s->remaining_width = s->width;
    const int lh = s->line_height;
    const int start_word = s->region_start_u / 4;
    const int end_word = s->region_end_u / 4;
    // The region may start and end in mid-row. With lh 14, start (64, 0) and end (128, 28), this
    // clears words 16-63 of rows 0-13, all of rows 14-27, and words 0-31 of rows 28-41.
    if (s->region_start_v == s->region_end_v) {
        zero_span(start_word, end_word, s->region_start_v, lh);
    } else {
        zero_span(start_word, k_words_per_row, s->region_start_v, lh);
        zero_span(0, k_words_per_row, s->region_start_v + lh, s->region_end_v - (s->region_start_v + lh));
        zero_span(0, end_word, s->region_end_v, lh);
    }
    s->dirty_start_u = s->region_start_u;
    s->dirty_start_v = s->region_start_v;
    s->dirty_end_u = s->region_end_u;
    s->dirty_end_v = s->region_end_v;
    sov_draw_text_window_clear(window_slot(s));
}

// Lines move up from the first to the last, so each is read before it is overwritten, and the
// freed last line is blanked. Only the cursor is set; remaining_width, line_count and the dirty
// span stay as they were.
void field_text_scroll_window(FieldTextState* s) {
    const int lh = s->line_height;
    const int words = (s->line_advance + 3) / 4;
    Position line{s->region_start_u, s->region_start_v};
    for (int i = 1; i < line_total(s); ++i) {
        const Position next = band_step(line.u, line.v, s->line_advance, lh);
        move_words(next, line, words, lh);
        line = next;
    }
    zero_words(line, words, lh);
    s->cursor_u = static_cast<std::int16_t>(line.u);
    s->cursor_v = static_cast<std::int16_t>(line.v);
}

void field_text_queue_uploads(FieldTextState* s, std::uint8_t** cursor) {
    const int lh = s->line_height;
    const int start_u = s->dirty_start_u, start_v = s->dirty_start_v;
    const int end_u = s->dirty_end_u, end_v = s->dirty_end_v;
    const bool one_band = start_v == end_v;
    // A span that goes on in another band fills its first band to the right edge.
    const int first_end = one_band ? end_u : k_band;
    const int first_words = (first_end - start_u) / 4;
    // An empty span gives 0 words here, and queue_rect drops it.
    queue_rect(cursor, start_u, start_v, first_words, lh, first_words != k_words_per_row);
    if (one_band) return;
    const int middle = end_v - (start_v + lh);
    if (middle > 0) queue_rect(cursor, 0, start_v + lh, k_words_per_row, middle, false);
    // An end at u 0 means that the last band holds nothing to send.
    if (end_u != 0) queue_rect(cursor, 0, end_v, end_u / 4, lh, true);
}
