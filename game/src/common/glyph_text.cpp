// Texts drawn through the glyph cache, and the game's encoded text turned into Shift-JIS.
#include <cstdlib>

#include "common/glyph_cache.h"
#include "libgpu.h"

namespace {

// Page 5 starts at VRAM x 5 * 64 = 320, y 0, where the glyph tiles are uploaded.
constexpr std::uint32_t k_draw_mode_page5_4bit = 0xE1000005;
// Sixteen two-byte codes and the spare byte.
constexpr int k_chart_row_bytes = 33;
constexpr int k_chart_two_byte_base = 412;
constexpr std::uint8_t k_two_byte_first = 0x19;
constexpr std::uint8_t k_two_byte_last = 0x1F;
// The chart's zero as the decimal text's leading-zero test sees it.
constexpr std::uint8_t k_zero_code[2] = {0x82, 0x4F};
constexpr std::uint8_t k_long_vowel[2] = {0x81, 0x5B};
constexpr std::uint8_t k_full_width_space[2] = {0x81, 0x40};

// Goes by the top bit alone, so any byte from 0x80 up is paired with the one after it; half-width
// katakana can't be passed as single bytes.
bool is_lead(std::uint8_t byte) { return (byte & 0x80) != 0; }

// Two-byte code `index` of a table, or nothing (0, 0: the end of a text) beyond its size.
void chart_code(const std::uint8_t* table, std::size_t size, std::size_t offset, std::uint8_t out[2]) {
    if (table == nullptr || offset + 2 > size) {
        out[0] = out[1] = 0;
        return;
    }
    out[0] = table[offset];
    out[1] = table[offset + 1];
}

// Shift-JIS code of an ASCII byte 0x21-0x7F.
std::uint32_t ascii_code(std::uint8_t byte) {
    // The punctuation lies in its own row: '!' becomes 0x8540, while '0' becomes 0x824F and 'A'
    // 0x8260. Lower case starts one code later than the same offset would give, with 'a' at
    // 0x8281.
    if (byte <= 0x2F) return 0x851Fu + byte;
    if (byte >= 'a' && byte <= 'z') return 0x8220u + byte;
    return 0x821Fu + byte;
}

// Characters before the first byte below 0x20; a lead byte with nothing behind it ends the text.
std::int32_t count_characters(const std::uint8_t* text) {
    // Must stop where the drawing loop stops, or aligned text would shift. Spaces count, and so do
    // characters that turn out to have no glyph.
    std::int32_t count = 0;
    for (std::size_t i = 0; text[i] >= 0x20; ++count) {
        if (!is_lead(text[i])) {
            ++i;
            continue;
        }
        if (text[i + 1] == 0) break;
        i += 2;
    }
    return count;
}

}  // namespace

std::uint8_t* draw_cached_text(GlyphCache& cache, std::uint8_t* prim, u_long* ot, const std::uint8_t* text,
                               std::int32_t x, std::int32_t y, std::int32_t palette, std::int32_t alignment) {
    // Counted ahead because alignment needs the full width before the first sprite: three
    // characters move x left by 24 when centred and by 48 when right-aligned.
    const std::int32_t count = count_characters(text);
    if (alignment == 2)
        x -= count * (GLYPH_ADVANCE / 2);
    else if (alignment == 1)
        x -= count * GLYPH_ADVANCE;
    // Set after the alignment shift, so a wrapped line starts under the first character.
    cache.line_start_x = x;
    cache.cursor_x = x;
    cache.cursor_y = y;
    for (std::size_t i = 0;;) {
        const std::uint8_t byte = text[i];
        if (byte < 0x20) break;
        std::uint32_t code;
        if (byte == 0x20) {
            // A space moves the pen without using a slot or a sprite, and without the wrap test
            // that a sprite makes.
            cache.cursor_x += GLYPH_ADVANCE;
            ++i;
            continue;
        }
        if (is_lead(byte)) {
            if (text[i + 1] == 0) break;
            code = static_cast<std::uint32_t>(byte) << 8 | text[i + 1];
            i += 2;
        } else {
            code = ascii_code(byte);
            ++i;
        }
        prim = render_cached_glyph(cache, prim, ot, code, palette);
    }
    // Linked last, so it runs before the sprites: texture page 5 with 4-bit texels.
    auto* mode = reinterpret_cast<DR_TPAGE*>(prim);
    // One word follows the tag. The packet is written even for an empty text, so the buffer needs
    // room for it beyond one sprite per visible character.
    mode->len = 1;
    mode->code[0] = k_draw_mode_page5_4bit;
    AddPrim(ot, mode);
    return prim + sizeof(DR_TPAGE);
}

void draw_hex_byte(GlyphCache& cache, std::uint8_t* prim, u_long* ot, std::int32_t value, std::int32_t x,
                   std::int32_t y, std::int32_t alignment) {
    const GlyphCharts& c = cache.charts;
    // Two codes of two bytes and the NUL that ends them; 0x3F puts the chart's 3 first and its F
    // second. Higher bits of the value are dropped.
    std::uint8_t text[5] = {};
    chart_code(c.hex_digits, c.hex_digits_size, static_cast<std::size_t>((value >> 4) & 0xF) * 2, text);
    chart_code(c.hex_digits, c.hex_digits_size, static_cast<std::size_t>(value & 0xF) * 2, text + 2);
    // The next free primitive isn't handed back, so the caller has to allow for two sprites and
    // the draw mode itself.
    draw_cached_text(cache, prim, ot, text, x, y, 0, alignment);
}

std::uint8_t* draw_signed_decimal(GlyphCache& cache, std::uint8_t* prim, u_long* ot, std::int32_t value, std::int32_t x,
                                  std::int32_t y, std::int32_t palette, std::int32_t alignment) {
    const GlyphCharts& c = cache.charts;
    // Keeps the last five digits: 123456 draws as 23456.
    std::int32_t magnitude = std::abs(value) % 100000;
    std::uint8_t digits[5][2];
    for (int d = 4; d >= 0; --d, magnitude /= 10)
        chart_code(c.decimal_digits, c.decimal_digits_size, static_cast<std::size_t>(magnitude % 10) * 2, digits[d]);
    // Stops at the last digit so that 0 still draws one zero; 405 is held as 00405 and starts at
    // index 2.
    int first = 0;
    while (first < 4 && digits[first][0] == k_zero_code[0] && digits[first][1] == k_zero_code[1]) ++first;
    // Mark, five digits and NUL: 2 + 10 + 1 bytes.
    std::uint8_t text[13] = {};
    std::size_t n = 0;
    if (value < 0) {
        text[n++] = k_long_vowel[0];
        text[n++] = k_long_vowel[1];
    }
    for (int d = first; d < 5; ++d) {
        text[n++] = digits[d][0];
        text[n++] = digits[d][1];
    }
    return draw_cached_text(cache, prim, ot, text, x, y, palette, alignment);
}

void expand_text_glyph_codes(const GlyphCharts& charts, std::uint8_t* dst, std::size_t capacity,
                             const std::uint8_t* src) {
    // With no room even for the NUL, the destination is left untouched.
    if (capacity == 0) return;
    std::size_t n = 0;
    // Each round needs two bytes for the code and one for the NUL: capacity 5 takes two characters
    // and ends with the NUL at index 4.
    for (std::size_t i = 0; src[i] != 0 && n + 3 <= capacity;) {
        const std::uint8_t a = src[i];
        std::size_t at;
        bool charted = true;
        if (a >= k_two_byte_first && a <= k_two_byte_last) {
            const std::uint8_t b = src[i + 1];
            if (b == 0) break;
            // Only lead 0x19 has chart entries.
            charted = a == k_two_byte_first;
            // 0x19 0x23 reads at 412 + 33 * 2 + 2 * 3 = 484. A 412-byte chart ends before these
            // entries, so there such glyphs turn into spaces.
            at = k_chart_two_byte_base + k_chart_row_bytes * (b / 16u) + 2u * (b % 16u);
            i += 2;
        } else {
            // 'A' (0x41) is row 2, column 1: 66 + 2 = 68. Control codes below 0x19 share the first
            // entry with the space, and their operands are not skipped.
            at = a <= 0x20 ? 0 : k_chart_row_bytes * ((a - 0x20u) / 16u) + 2u * (a % 16u);
            ++i;
        }
        // Codes without an entry in this image's chart become a full-width space.
        if (charted && charts.single_byte_chart != nullptr && at + 2 <= charts.single_byte_chart_size) {
            dst[n] = charts.single_byte_chart[at];
            dst[n + 1] = charts.single_byte_chart[at + 1];
        } else {
            dst[n] = k_full_width_space[0];
            dst[n + 1] = k_full_width_space[1];
        }
        n += 2;
    }
    dst[n] = 0;
}
