#pragma once
// Shift-JIS text from the console's kanji ROM for the card screens: each character's 16 x 15 glyph
// becomes a 4-bit tile in VRAM x 320-383, y 0-255 (texture page 5), one of 256 slots kept while the
// character is drawn every frame, and is drawn as a 16 x 16 sprite.
#include <cstddef>
#include <cstdint>

#include "ruze/types.h"

constexpr int GLYPH_CACHE_SLOTS = 256;
constexpr int GLYPH_TILE_BYTES = 128;
constexpr int GLYPH_ADVANCE = 16;

/// One slot: the Shift-JIS code it holds (0 = free) and bit 0 set while drawn this frame.
struct GlyphCacheEntry {
    std::uint16_t code;
    std::uint16_t flags;
};
static_assert(sizeof(GlyphCacheEntry) == 4);

/// The glyph charts of a screen's image: rows of 16 two-byte Shift-JIS codes and a spare byte.
struct GlyphCharts {
    const std::uint8_t* single_byte_chart;  ///< 824 bytes (412 in the continue screen)
    std::size_t single_byte_chart_size;
    const std::uint8_t* decimal_digits;  ///< the codes of 0-9 first
    std::size_t decimal_digits_size;
    const std::uint8_t* hex_digits;  ///< the codes of 0-9 and A-F first
    std::size_t hex_digits_size;
};

struct GlyphCache {
    GlyphCacheEntry entries[GLYPH_CACHE_SLOTS];
    std::uint8_t raster[GLYPH_CACHE_SLOTS * GLYPH_TILE_BYTES];  ///< tiles rendered this frame
    std::size_t raster_cursor;
    std::int32_t cursor_x, cursor_y;  ///< the pen
    std::int32_t line_start_x;        ///< where a wrapped line starts
    std::int32_t upload_x, upload_y;  ///< VRAM offset of the last tile uploaded
    GlyphCharts charts;
};

/// Frees every slot and clears the raster buffer (a screen's start).
void reset_glyph_cache(GlyphCache& cache);
/// Rewinds the raster buffer and clears every slot's drawn bit (a frame's start).
void begin_glyph_cache_frame(GlyphCache& cache);
/// Frees the slots not drawn this frame (a frame's end).
void evict_unused_glyphs(GlyphCache& cache);
/// Draws one Shift-JIS character at the pen in text colour `palette`; a code without a glyph, or
/// with every slot taken, draws nothing and keeps the pen. Returns the next free primitive.
std::uint8_t* render_cached_glyph(GlyphCache& cache, std::uint8_t* prim, u_long* ot, std::uint32_t code,
                                  std::int32_t palette);
/// Marks a slot drawn, fills and links its sprite at the pen and advances the pen (nothing for a
/// slot outside the cache).
std::uint8_t* emit_glyph_sprite(GlyphCache& cache, std::uint8_t* sprite, u_long* ot, std::int32_t cache_slot,
                                std::int32_t palette);

/// Draws a NUL-terminated text of one- and two-byte characters; alignment 0 left edge at x, 1 right
/// edge at x, 2 centred on x. Returns the next free primitive.
std::uint8_t* draw_cached_text(GlyphCache& cache, std::uint8_t* prim, u_long* ot, const std::uint8_t* text,
                               std::int32_t x, std::int32_t y, std::int32_t palette, std::int32_t alignment);
/// Draws 0-255 as two hexadecimal digits of the chart in colour 0.
void draw_hex_byte(GlyphCache& cache, std::uint8_t* prim, u_long* ot, std::int32_t value, std::int32_t x,
                   std::int32_t y, std::int32_t alignment);
/// Draws -99,999 to 99,999 in decimal, a long-vowel mark before a negative value.
std::uint8_t* draw_signed_decimal(GlyphCache& cache, std::uint8_t* prim, u_long* ot, std::int32_t value, std::int32_t x,
                                  std::int32_t y, std::int32_t palette, std::int32_t alignment);
/// Converts game-encoded text into two-byte Shift-JIS codes from the chart, then a NUL; writes at
/// most `capacity` bytes with the NUL, whole characters only.
void expand_text_glyph_codes(const GlyphCharts& charts, std::uint8_t* dst, std::size_t capacity,
                             const std::uint8_t* src);
