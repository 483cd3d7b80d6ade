#pragma once
// The edition's HD fonts: PSB containers of 8-bit coverage sheets and a table from each UTF-8
// character to its rectangle, advance and baseline. Shared by the width query and the text pictures.
#include <cstddef>
#include <cstdint>

struct SovPsb;

/// A letter found in a font: its object, rectangle (x, y, w, h) and sheet.
struct SovFontGlyph {
    const SovPsb* psb;
    std::size_t letter;
    int rect[4];
    const std::uint8_t* atlas;
    int stride;
};

/// The letter `key` (one UTF-8 character) of a font-shaped container; 0, or -1 when missing or
/// not inside its sheet.
int sov_font_letter(const SovPsb* psb, const char* key, SovFontGlyph* glyph);
/// The letter in font `file`, else the Latin font, else the Japanese font; 0 or -1.
int sov_font_line_glyph(const char* file, const char* key, SovFontGlyph* glyph);
