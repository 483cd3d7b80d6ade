/*
 * Draws characters from 256 VRAM tiles, rendering a tile only when its code isn't in a slot yet. A
 * miss takes a free slot, renders into the raster buffer, links the sprite and uploads the tile; a
 * hit just links a sprite. Reset the cache before first use, then in each frame begin, draw and
 * evict in that order, since eviction goes by the drawn bits that beginning a frame clears and
 * drawing sets.
 */
#include "common/glyph_cache.h"

#include <cstring>

#include "gpu/graphics_calls.h"
#include "libgpu.h"
#include "ruze/krom.h"

namespace {

constexpr int k_tiles_per_row = 16;
constexpr int k_tile_rows = 15;  // the 16th row stays as the screen cleared the area
constexpr int k_krom_row_bytes = 2;
constexpr int k_tile_row_bytes = 8;
constexpr int k_vram_x = 320;
constexpr std::uint16_t k_drawn = 1;
// The CLUT word packs y * 64 + x / 16: 511 * 64 + 19 = 0x7FD3.
constexpr std::uint16_t k_glyph_clut = 0x7FD3;  // VRAM x 304, y 511
constexpr std::uint8_t k_unmodulated = 0x80;
constexpr std::int32_t k_wrap_x = 640;

// Returns the lowest match, so searching for code 0 finds the first free slot.
std::int32_t find_slot(const GlyphCache& cache, std::uint32_t code) {
    for (std::int32_t s = 0; s < GLYPH_CACHE_SLOTS; ++s)
        if (cache.entries[s].code == code) return s;
    return -1;
}

void render_tile(const std::uint8_t* glyph, std::uint8_t* tile, std::int32_t palette) {
    // Colour 0 gives texel value 2, colour 1 gives 4; the mask keeps the value within four bits.
    const auto ink = static_cast<std::uint8_t>((palette * 2 + 2) & 0xF);
    for (int row = 0; row < k_tile_rows; ++row) {
        const unsigned bits =
            static_cast<unsigned>(glyph[row * k_krom_row_bytes]) << 8 | glyph[row * k_krom_row_bytes + 1];
        for (int k = 0; k < k_tile_row_bytes; ++k) {
            const bool left = (bits >> (15 - 2 * k)) & 1;
            const bool right = (bits >> (14 - 2 * k)) & 1;
            // The left pixel goes into the low nibble, as 4-bit textures store it: in colour 0, a
            // lit left pixel alone gives 0x02 and both lit give 0x22.
            tile[row * k_tile_row_bytes + k] = static_cast<std::uint8_t>((left ? ink : 0) | (right ? ink << 4 : 0));
        }
    }
}

void upload_tile(GlyphCache& cache, std::int32_t slot) {
    // Width counts 16-bit VRAM words, so 4 hold 16 texels. Slot 37 goes to x 320 + 5 * 4 = 340, y
    // 32.
    RECT area{static_cast<short>(k_vram_x + (slot % k_tiles_per_row) * 4),
              static_cast<short>((slot / k_tiles_per_row) * 16), 4, k_tile_rows};
    sov_graphics_upload(&area, cache.raster + cache.raster_cursor);
    // Waited for at once, so the raster area can be reused.
    sov_graphics_wait(0);
    cache.upload_x = (slot * 4) & 0x3C;
    cache.upload_y = slot & 0xF0;
    cache.raster_cursor += GLYPH_TILE_BYTES;
}

}  // namespace

void reset_glyph_cache(GlyphCache& cache) {
    for (GlyphCacheEntry& e : cache.entries) e = {};
    std::memset(cache.raster, 0, sizeof cache.raster);
    cache.raster_cursor = 0;
}

void begin_glyph_cache_frame(GlyphCache& cache) {
    cache.raster_cursor = 0;
    // The codes stay, so tiles from the last frame can still be hit.
    for (GlyphCacheEntry& e : cache.entries) e.flags = 0;
}

void evict_unused_glyphs(GlyphCache& cache) {
    for (GlyphCacheEntry& e : cache.entries)
        if ((e.flags & k_drawn) == 0) e.code = 0;
}

std::uint8_t* emit_glyph_sprite(GlyphCache& cache, std::uint8_t* sprite, u_long* ot, std::int32_t cache_slot,
                                std::int32_t) {
    // Returning the same pointer tells the caller that no primitive space was used.
    if (cache_slot < 0 || cache_slot >= GLYPH_CACHE_SLOTS) return sprite;
    cache.entries[cache_slot].flags |= k_drawn;
    auto* p = reinterpret_cast<SPRT_16*>(sprite);
    SetSprt16(p);
    p->r0 = p->g0 = p->b0 = k_unmodulated;
    p->x0 = static_cast<short>(cache.cursor_x);
    p->y0 = static_cast<short>(cache.cursor_y);
    p->u0 = static_cast<u_char>((cache_slot % k_tiles_per_row) * 16);
    p->v0 = static_cast<u_char>((cache_slot / k_tiles_per_row) * 16);
    p->clut = k_glyph_clut;
    AddPrim(ot, p);
    const std::int32_t old_x = cache.cursor_x;
    cache.cursor_x += GLYPH_ADVANCE;
    // Wraps as soon as the next glyph's right edge would reach 640: after a glyph at x 608, the
    // pen returns to the line start.
    if (old_x + 2 * GLYPH_ADVANCE >= k_wrap_x) {
        cache.cursor_x = cache.line_start_x;
        cache.cursor_y += GLYPH_ADVANCE;
    }
    return sprite + sizeof(SPRT_16);
}

std::uint8_t* render_cached_glyph(GlyphCache& cache, std::uint8_t* prim, u_long* ot, std::uint32_t code,
                                  std::int32_t palette) {
    // Slots store 16 bits, so a wider code would never match its own entry.
    code &= 0xFFFF;
    // Code 0 marks a free slot, so it is never looked up as a character.
    const std::int32_t hit = code != 0 ? find_slot(cache, code) : -1;
    if (hit >= 0) return emit_glyph_sprite(cache, prim, ot, hit, palette);
    const u_long glyph = sov_native_card_krom(code);
    if (code == 0 || glyph == RUZE_KROM_NONE) return prim;
    const std::int32_t slot = find_slot(cache, 0);
    // With all slots taken the character is skipped; slots come free at eviction.
    if (slot < 0) return prim;
    // Only a missed begin-of-frame can run the cursor off the buffer; its tiles are all uploaded.
    if (cache.raster_cursor + GLYPH_TILE_BYTES > sizeof cache.raster) cache.raster_cursor = 0;
    render_tile(reinterpret_cast<const std::uint8_t*>(glyph), cache.raster + cache.raster_cursor, palette);
    cache.entries[slot] = {static_cast<std::uint16_t>(code), k_drawn};
    std::uint8_t* next = emit_glyph_sprite(cache, prim, ot, slot, palette);
    // Comes after rendering because it moves the raster cursor past the tile just filled.
    upload_tile(cache, slot);
    return next;
}
