// Numbers from the 8 x 8 digit sheet in the 4-bit page at VRAM (448, 0), and the black outline
// that digits and sprite texts get from four offset copies drawn behind them.
#include <cstring>

#include "overlays/field/actors/field_actor_records.h"
#include "overlays/field/text/field_sprite_text.h"
#include "overlays/field/text/field_text_internal.h"

namespace {

// Turns numbers into 8 x 8 sprites written one after the other into the caller's packet buffer.
// The number routine places the digits and calls the glyph routine for each, which adds the
// outline when flag 0x80 is set; the low seven bits of the flags choose the palette. Each routine
// returns the position after its last packet, and since later links are drawn first, outlines and
// the page are linked after the glyphs.
constexpr int k_glyph = 8;
constexpr int k_sheet_v = 32;
constexpr std::uint32_t k_digit_page = 0xE1000007;
constexpr std::uint16_t k_palette_1 = 0x7AC8;  ///< VRAM (128, 491)
constexpr std::uint16_t k_palette_2 = 0x7AC9;  ///< VRAM (144, 491)
constexpr std::uint16_t k_palette_other = 0x7B03;  ///< VRAM (48, 492)
constexpr int k_outline = 0x80;

std::uint16_t palette_of(int flags) {
    switch (flags & 0x7F) {
    case 1: return k_palette_1;
    case 2: return k_palette_2;
    default: return k_palette_other;
    }
}

}  // namespace

SPRT* field_add_sprite_outline(OT_TYPE* ordering_table, SPRT* sprite_cursor, int sprite_count) {
    static constexpr int k_offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // The sprites to outline must lie directly before the cursor and already be linked to the same
    // entry, or the copies would not end up behind them. The buffer needs room for four more per
    // sprite.
    const SPRT* first = sprite_cursor - sprite_count;
    SPRT* out = sprite_cursor;
    for (const auto& d : k_offsets) {
        for (int i = 0; i < sprite_count; ++i) {
            *out = first[i];
            // Black multiplies the texture's colours to 0, while its transparent pixels stay
            // transparent.
            out->r0 = out->g0 = out->b0 = 0;
            out->x0 = static_cast<short>(out->x0 + d[0]);
            out->y0 = static_cast<short>(out->y0 + d[1]);
            AddPrim(ordering_table, out);
            ++out;
        }
    }
    return out;
}

SPRT* field_draw_sprite_glyph(SPRT* sprite, OT_TYPE* ordering_table, int glyph, const FieldVec2s* position,
                              int flags) {
    std::memset(sprite, 0, sizeof *sprite);
    SetSprt(sprite);
    sprite->r0 = sprite->g0 = sprite->b0 = 0x80;
    sprite->x0 = position->x;
    sprite->y0 = position->y;
    // Glyphs 0-9 on the sheet's first row, 10-19 on the second; a larger quotient reads on below.
    sprite->u0 = static_cast<u_char>(k_glyph * (glyph % 10));
    // Glyph 13 gives u 24 and v 40.
    sprite->v0 = static_cast<u_char>(k_sheet_v + k_glyph * (glyph / 10));
    sprite->clut = palette_of(flags);
    sprite->w = sprite->h = k_glyph;
    AddPrim(ordering_table, sprite);
    SPRT* next = sprite + 1;
    if (flags & k_outline) next = field_add_sprite_outline(ordering_table, next, 1);
    return next;
}

void* field_draw_sprite_number(OT_TYPE* ordering_table, void* packet_cursor, int value, int digit_count,
                               FieldVec2s* position, int flags) {
    int divisor = 1;
    for (int i = 1; i < digit_count; ++i) divisor *= 10;
    int skipped = 0;
    // Skips a place for each leading zero: 57 in four places starts at divisor 1000, passes 1000
    // and 100, and draws 5 and 7 in the last two.
    while (skipped < digit_count && divisor > value) {
        position->x = static_cast<std::int16_t>(position->x + k_glyph);
        divisor /= 10;
        ++skipped;
    }
    auto* sprite = static_cast<SPRT*>(packet_cursor);
    // For 0 every place was skipped, so step back one place and draw a single 0 there. The divisor
    // has reached 0 by now and must not be divided by.
    if (skipped == digit_count) {
        position->x = static_cast<std::int16_t>(position->x - k_glyph);
        sprite = field_draw_sprite_glyph(sprite, ordering_table, value, position, flags);
        position->x = static_cast<std::int16_t>(position->x + k_glyph);
    } else {
        for (; skipped < digit_count; ++skipped) {
            // A value too large for its places is not cut: 123 in two places asks for glyph 12,
            // then 3.
            sprite = field_draw_sprite_glyph(sprite, ordering_table, value / divisor, position, flags);
            position->x = static_cast<std::int16_t>(position->x + k_glyph);
            value %= divisor;
            divisor /= 10;
        }
    }
    // Linked last, so the page is set before the digits are drawn.
    return field_text::link_page(sprite, ordering_table, k_digit_page);
}
