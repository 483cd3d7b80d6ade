#pragma once
// Pictures of the demo disc: an indexed canvas of 4- or 8-bit pixels with a few drawing helpers
// (boxes, frames, discs, lines of the demo's 5 x 7 dot font), packed into VRAM words or into a
// TIM picture with its palette. Every screen that carries a picture of its own draws it here.
#include <cstdint>
#include <string>
#include <vector>

namespace demo_disc {

/// A 15-bit colour from red, green and blue of 0-31.
constexpr std::uint16_t rgb15(int r, int g, int b) { return static_cast<std::uint16_t>(r | g << 5 | b << 10); }

/// Rows of a glyph of the dot font: seven rows of five dots, bit 4 the leftmost; null for a
/// character the font lacks (a space draws nothing).
const std::uint8_t* dot_glyph(char c);

struct Canvas {
    /// Width in pixels (a multiple of 4 at 4 bits, of 2 at 8 bits), height in rows, bits a pixel.
    Canvas(int width, int height, int bits);
    int width, height, bits;
    std::vector<std::uint8_t> pixels;  ///< one index a pixel, row by row

    void put(int x, int y, int index);
    void fill(int x, int y, int w, int h, int index);
    /// A rectangle's one-pixel outline.
    void frame(int x, int y, int w, int h, int index);
    /// A panel: `face` inside, `light` on its top and left edges, `dark` on the bottom and right.
    void panel(int x, int y, int w, int h, int face, int light, int dark);
    /// Scroll arrows `2 * half` pixels wide and `half` rows high from (x, y): the up arrow widens
    /// downwards from its two middle pixels, the down arrow narrows downwards to them.
    void up_arrow(int x, int y, int half, int index);
    void down_arrow(int x, int y, int half, int index);
    /// A filled disc of radius `r` centred on (cx, cy).
    void disc(int cx, int cy, int r, int index);
    /// `text` in the dot font from (x, y), each dot `scale` pixels, glyphs 6 dots apart.
    void text(int x, int y, const std::string& text, int index, int scale = 1);
    /// Width in pixels of `text` at `scale`.
    static int text_width(const std::string& text, int scale = 1);

    /// The pixels as VRAM words, row by row (4 or 2 pixels a word).
    std::vector<std::uint16_t> words(void) const;
};

/// A TIM of `canvas` with `palette` (16 or 256 colours a row, `rows` rows) at VRAM (clut_x,
/// clut_y) and the pixels at (x, y).
std::vector<std::uint8_t> canvas_tim(const Canvas& canvas, const std::vector<std::uint16_t>& palette, int palette_width,
                                     int x = 0, int y = 0, int clut_x = 0, int clut_y = 0);

/// Colour 0 stays clear; the others get the semi-transparency bit the game's uploads expect.
std::vector<std::uint16_t> opaque(std::vector<std::uint16_t> palette);

}  // namespace demo_disc
