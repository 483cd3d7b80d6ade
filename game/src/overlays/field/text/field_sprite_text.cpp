// Sprite text: window 1 as a scratch window whose one 4080-pixel line runs through the raster in
// bands of 256 x 12; each text is typeset after the last and cut into one sprite per band it
// covers, and the used part of the line goes up to VRAM at once, at most two rectangles a frame.
#include <algorithm>
#include <cstring>

#include "gpu/graphics_calls.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text_internal.h"
#include "remaster/remaster_text.h"

namespace {

using namespace field_text;

constexpr int k_scratch_window = 1;
constexpr int k_scratch_line = 4080;
constexpr int k_scratch_rows = 12;
constexpr int k_bands = FIELD_TEXT_RASTER_ROWS / k_scratch_rows;
constexpr int k_words_per_band = k_band / 4;
constexpr int k_raster_v = 128;  ///< texture row of raster row 0
constexpr short k_vram_x = 960;
constexpr short k_vram_y = 384;
constexpr int k_alt_style_limit = 8;  ///< styles below it use the alternative palette

FieldTextState* scratch(void) { return field_text_window(k_scratch_window); }

int used_pixels(const FieldTextState* s) { return k_scratch_line - s->remaining_width; }

}  // namespace

void field_text_reset_scratch(void) {
    FieldTextState* timed = field_text_window(0);
    if (window_state(timed) == FIELD_TEXT_TIMED) {
        release_portrait(timed);
        set_window_state(timed, FIELD_TEXT_CLOSED);
    }
    FieldTextState* s = scratch();
    s->flags = FIELD_TEXT_SCRATCH | FIELD_TEXT_INSTANT;
    s->width = s->remaining_width = s->line_advance = k_scratch_line;
    s->line_height = k_scratch_rows;
    s->cursor_u = s->cursor_v = 0;
    s->region_start_u = s->region_start_v = 0;
    s->dirty_start_u = s->dirty_start_v = 0;
    s->region_end_u = s->dirty_end_u = k_band;
    s->region_end_v = s->dirty_end_v = FIELD_TEXT_RASTER_ROWS;
    s->text_cursor = s->macro_cursor = s->glyph_cursor = nullptr;
    s->flow_code = s->line_count = s->choice_count = s->pending_spaces = 0;
    s->text_color = s->scroll_timer = s->needs_init = 0;
}

int field_text_build_measured_sprites(std::uint8_t* prim, const std::uint8_t* text, int text_style,
                                      std::int32_t* text_width) {
    FieldTextState* s = scratch();
    text = reinterpret_cast<const std::uint8_t*>(sov_native_text_item_name(reinterpret_cast<const char*>(text)));
    s->last_was_break = 1;
    s->text_color = static_cast<std::uint8_t>(text_style & 7);
    s->macro_cursor = s->glyph_cursor = nullptr;
    s->pending_spaces = 0;
    s->flow_code = FIELD_TEXT_FLOW_NONE;
    s->text_cursor = text;
    std::memset(s->row_carry, 0, sizeof(std::uint16_t) * k_scratch_rows);
    const int start = used_pixels(s);
    if (text != nullptr) field_text_typeset(s, 0);
    const int width = std::max(used_pixels(s) - start, 0);
    if (text_width != nullptr) *text_width = width;
    s->remaining_width = static_cast<std::int16_t>(s->remaining_width & ~3);

    // The raster holds eight bands: a text past them is cut there rather than read from the VRAM
    // below the raster.
    const int end = std::min(std::max(used_pixels(s), start), k_bands * k_band);
    const std::uint16_t clut = text_style < k_alt_style_limit ? field_workspace()->text_alt_clut
                                                              : field_workspace()->text_clut;
    auto* sprites = reinterpret_cast<SPRT*>(prim);
    int count = 0;
    for (int at = start & ~3; at < end && count < FIELD_SPRITE_TEXT_MAX_SPRITES;) {
        const int band_end = (at / k_band + 1) * k_band;
        const int w = std::min(end, band_end) - at;
        SPRT& sp = sprites[count++];
        sp.u0 = static_cast<u_char>(at % k_band);
        sp.v0 = static_cast<u_char>(k_raster_v + k_scratch_rows * (at / k_band));
        sp.w = static_cast<short>(w);
        sp.h = k_scratch_rows;
        sp.clut = clut;
        at += w;
    }
    return count;
}

int field_text_build_sprites(std::uint8_t* prim, const std::uint8_t* text, int style) {
    return field_text_build_measured_sprites(prim, text, style, nullptr);
}

int sov_native_field_quad_build_sprites(std::uint8_t* sprites, const std::uint8_t* text, int style) {
    const int count = field_text_build_sprites(sprites, text, style);
    return count == 0 ? 2 : count;
}

void field_text_upload_immediate_cache(void) {
    const int used = used_pixels(scratch());
    if (used <= 0) return;
    int words = (used + used % 4 + 5) / 4;
    const int full_bands = std::min(words / k_words_per_band, k_bands);
    std::uint8_t* raster = field_text_raster();
    if (full_bands > 0) {
        RECT all{k_vram_x, k_vram_y, k_words_per_band, static_cast<short>(k_scratch_rows * full_bands)};
        sov_graphics_upload(&all, raster);
        words %= k_words_per_band;
    }
    if (words == 0 || full_bands >= k_bands) return;
    // The last band's rows packed one after the other in place: each row moves down to a place
    // no later than its own, so nothing is overwritten before it is moved.
    std::uint8_t* band = raster + full_bands * k_scratch_rows * FIELD_TEXT_RASTER_ROW_BYTES;
    for (int r = 1; r < k_scratch_rows; ++r)
        std::memmove(band + r * words * 2, band + r * FIELD_TEXT_RASTER_ROW_BYTES, static_cast<std::size_t>(words) * 2);
    RECT rest{k_vram_x, static_cast<short>(k_vram_y + k_scratch_rows * full_bands), static_cast<short>(words),
              k_scratch_rows};
    sov_graphics_upload(&rest, band);
}
