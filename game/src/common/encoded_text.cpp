/*
 * Decodes the game's byte strings one code at a time and looks up bitmaps, widths and insert
 * strings in the field font. The decoder settles how many bytes a code takes, and the byte-length
 * walk steps by that, while the glyph count goes by raw bytes. Font lookups test each offset
 * against the font's size and answer with blank rows, width 0 or null instead of reading past it.
 * The functions keep no state of their own, though glyphs from 0x100 up also depend on what the
 * revised text supplies.
 */
#include "common/encoded_text.h"

#include "core/ps1_memory.h"
#include "remaster/remaster_text_glyphs.h"

namespace {

// Console RAM 0x801E1200 (the font) and 0x801ED000 (the text workspace that follows it).
constexpr std::size_t k_font_ram_offset = 0x784800;
// Both offsets are four times the console address within its 2 MB: 0x1E1200 * 4 = 0x784800 and
// 0x1ED000 * 4 = 0x7B4000, which leaves 0x2F800 bytes.
constexpr std::size_t k_font_region_bytes = 0x7B4000 - k_font_ram_offset;

// Twelve rows of two bytes. The 224 one-byte glyphs 0x20-0xFF fill 224 * 24 = 0x1500 bytes,
// exactly up to the width table.
constexpr std::size_t k_glyph_bytes = 24;
constexpr std::size_t k_width_table = 0x1500;
constexpr std::size_t k_expansion_table = 0x1580;
constexpr std::int32_t k_first_expansion = 0x14;
constexpr std::int32_t k_first_glyph = 0x20;

// Widths the table doesn't give: 0x80 ends a word like a space; the two-byte and extended glyphs
// fall back when the revised text reports no width.
constexpr std::int32_t k_wide_space_width = 12;
constexpr std::int32_t k_high_glyph_width = 9;
constexpr std::int32_t k_extended_glyph_width = 12;

// Subtracts instead of adding offset and bytes, so a huge offset can't wrap around and pass.
bool fits(const FieldFont& font, std::size_t offset, std::size_t bytes) {
    return font.data != nullptr && offset <= font.size && bytes <= font.size - offset;
}

bool is_two_byte_lead(std::uint8_t byte) { return byte >= 0x19 && byte <= 0x1F; }

}  // namespace

FieldFont field_font(void) { return {sov_native_ram + k_font_ram_offset, k_font_region_bytes}; }

// Bytes 0x41 0x19 0x05 0x42 0x00 count as 3. The decoder reads 0x1A-0x1E as one-byte codes, so
// this isn't a count of decoded codes.
std::uint32_t field_count_text_glyphs(const std::uint8_t* text) {
    std::uint32_t count = 0;
    for (const std::uint8_t* p = text; *p != 0; ++p) {
        ++count;
        // A lead byte right before the terminator doesn't take it along.
        if (is_two_byte_lead(*p) && p[1] != 0) ++p;
    }
    return count;
}

const std::uint8_t* field_text_expansion(const FieldFont& font, std::int32_t index) {
    if (index < k_first_expansion) return nullptr;
    // Entries are two-byte little-endian offsets counted from the table's own start: index 0x15
    // reads the entry at 0x1582, and an offset of 0x120 there leads to 0x16A0.
    const std::size_t entry = k_expansion_table + 2 * static_cast<std::size_t>(index - k_first_expansion);
    if (!fits(font, entry, 2)) return nullptr;
    const std::size_t start = k_expansion_table + (font.data[entry] | (font.data[entry + 1] << 8));
    // Checks just the string's first byte; whoever reads on must stop at the font's end.
    if (!fits(font, start, 1)) return nullptr;
    return font.data + start;
}

void field_text_glyph_rows(const FieldFont& font, std::int32_t code, std::uint16_t rows[FIELD_TEXT_GLYPH_ROWS]) {
    if (code >= FIELD_TEXT_TWO_BYTE_BASE) {
        if (const std::uint16_t* revised = sov_native_text_glyph(code)) {
            for (int i = 0; i < FIELD_TEXT_GLYPH_ROWS; ++i) rows[i] = revised[i];
            return;
        }
    }
    // The console takes every other code from the same formula, even where it reads the width
    // table or the expansions as a bitmap (two-byte glyphs without a revised one).
    const std::size_t offset = static_cast<std::size_t>(code - k_first_glyph) * k_glyph_bytes;
    // The code is tested first because a code below 0x20 makes the unsigned offset meaningless.
    // Glyph 0x41 lies at 33 * 24 = 792.
    const bool inside = code >= k_first_glyph && fits(font, offset, k_glyph_bytes);
    for (int i = 0; i < FIELD_TEXT_GLYPH_ROWS; ++i)
        rows[i] = inside ? static_cast<std::uint16_t>(font.data[offset + 2 * i] | (font.data[offset + 2 * i + 1] << 8))
                         : 0;
}

std::int32_t field_text_glyph_width(const FieldFont& font, std::int32_t code) {
    // Tested before the two-byte range, which would otherwise catch these codes too and give them
    // its narrower fallback.
    if (code >= FIELD_TEXT_EXTENDED_BASE) {
        const int width = sov_native_text_glyph_width(code);
        return width != 0 ? width : k_extended_glyph_width;
    }
    if (code >= FIELD_TEXT_TWO_BYTE_BASE) {
        const int width = sov_native_text_glyph_width(code);
        return width != 0 ? width : k_high_glyph_width;
    }
    if (code > 0x80) return k_high_glyph_width;
    if (code == 0x80) return k_wide_space_width;
    if (code < k_first_glyph) return 0;
    // Just 0x20-0x7F get this far, one byte of width each.
    const std::size_t entry = k_width_table + static_cast<std::size_t>(code - k_first_glyph);
    return fits(font, entry, 1) ? font.data[entry] : 0;
}

std::size_t field_text_bytes(const std::uint8_t* text, const std::uint8_t* end) {
    const bool revised = sov_native_text_in_use() != 0;
    for (const std::uint8_t* at = text; at < end;) {
        // The revised flag matters for the length: 0x1F with a second byte of 0x20 or more takes
        // three bytes with it and two without.
        const FieldTextCode c = field_text_decode(at, end, revised);
        // A code cut off by the end decodes as an end that takes no byte.
        if (c.length == 0) return 0;
        at += c.length;
        if (c.kind == FIELD_TEXT_END) return static_cast<std::size_t>(at - text);
    }
    return 0;
}

// Starts from an end of length 0, the answer for missing bytes, and fills in the kind once the
// operands are known to be there. A caller must test for length 0 before stepping, or it would
// stay on the same byte.
FieldTextCode field_text_decode(const std::uint8_t* text, const std::uint8_t* end, bool revised_text) {
    auto have = [&](std::int32_t bytes) { return end == nullptr || end - text >= bytes; };
    FieldTextCode c{FIELD_TEXT_END, 0, false, 0, 0};
    if (!have(1)) return c;
    c.code = text[0];
    c.length = 1;
    auto operands = [&](std::int32_t count) {
        // Resets the whole result, so a code cut short never shows a kind or value half filled in.
        if (!have(1 + count)) {
            c = {FIELD_TEXT_END, 0, false, 0, 0};
            return false;
        }
        c.length = 1 + count;
        return true;
    };
    const std::uint8_t b = c.code;
    if (b >= k_first_glyph) {
        c.kind = FIELD_TEXT_GLYPH;
        c.value = b;
    } else if (b == 0x00 || b == 0x06) {
        c.kind = FIELD_TEXT_END;
    } else if (b >= 0x08 && b <= 0x0A) {
        c.kind = FIELD_TEXT_SPACES;
        // 0x08, 0x09 and 0x0A give 2, 3 and 4 spaces.
        c.value = b - 0x06;
    } else if (b == 0x0B) {
        if (operands(1)) {
            c.kind = FIELD_TEXT_SPACES;
            c.value = text[1];
        }
    } else if (b == 0x0D || b == 0x10) {
        if (operands(1)) {
            c.kind = FIELD_TEXT_CONTROL;
            c.value = text[1];
        }
    } else if (b == 0x0E) {
        if (operands(1)) {
            c.kind = FIELD_TEXT_MACRO;
            c.value = text[1];
        }
    } else if (b == 0x0F) {
        c.kind = FIELD_TEXT_INLINE;
    } else if (b == 0x12) {
        if (operands(2)) {
            c.kind = FIELD_TEXT_EXPANSION;
            c.space_first = text[1] == 0;
            // One-byte codes reach expansions up to 0x1E, so operand 0 continues at 31 (0x1F).
            c.value = text[2] + 31;
        }
    } else if ((b >= 0x14 && b <= 0x18) || (b >= 0x1A && b <= 0x1E)) {
        c.kind = FIELD_TEXT_EXPANSION;
        c.value = b;
    } else if (b == 0x19) {
        if (operands(1)) {
            c.kind = FIELD_TEXT_GLYPH;
            c.value = FIELD_TEXT_TWO_BYTE_BASE + text[1];
        }
    } else if (b == 0x1F) {
        if (!operands(1)) return c;
        const std::uint8_t hi = text[1];
        if (hi < 0x20 || !revised_text) {
            c.kind = FIELD_TEXT_EXPANSION;
            c.value = hi + 31;
        } else if (operands(2)) {
            c.kind = FIELD_TEXT_GLYPH;
            // Seven bits come from the low byte, whose top bit is ignored: hi 0x21, lo 0x85 gives
            // 128 + 5 + 4096 = 4229.
            c.value = (((hi - 32) << 7) | (text[2] & 0x7F)) + FIELD_TEXT_EXTENDED_BASE;
        }
    } else {
        c.kind = FIELD_TEXT_CONTROL;  // 0x01-0x05, 0x07, 0x0C, 0x11, 0x13
    }
    return c;
}
