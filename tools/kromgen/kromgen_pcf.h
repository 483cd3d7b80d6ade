#pragma once
// A reader for X11 bitmap fonts in the portable compiled format (PCF), gzip-compressed or plain:
// enough of it to draw one glyph by its encoding into a fixed cell.
#include <cstdint>
#include <string>
#include <vector>

namespace kromgen {

struct PcfGlyph {
    int left = 0, right = 0, ascent = 0, descent = 0;
    std::size_t bitmap = 0;  // offset of the glyph's first row in PcfFont::bitmaps
};

struct PcfFont {
    int ascent = 0, descent = 0;  // the font's cell above and below the baseline
    std::vector<PcfGlyph> glyphs;
    std::vector<std::uint8_t> bitmaps;
    std::uint32_t bitmap_format = 0;
    // Encoding table: byte1 rows of byte2 columns, 0xFFFF where no glyph is.
    unsigned min_byte1 = 0, max_byte1 = 0, min_byte2 = 0, max_byte2 = 0;
    std::vector<std::uint16_t> encodings;
};

/// Reads a PCF file (gzip or plain); false with a reason when it is not a readable PCF font.
bool pcf_read(const std::string& path, PcfFont& font, std::string& error);
/// Draws the glyph of a two-byte encoding into a width x height cell (one byte per pixel, 0 or 1,
/// rows top first, the font's ascent at the top); false when the font has no glyph for it.
bool pcf_draw(const PcfFont& font, unsigned encoding, int width, int height, std::vector<std::uint8_t>& cell);

}  // namespace kromgen
