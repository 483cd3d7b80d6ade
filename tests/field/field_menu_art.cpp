#include "field_menu_art.h"

#include <cstdint>
#include <vector>

#include "gpu/gpu_scene.h"
#include "overlays/field/field_steps.h"
#include "overlays/field/text/field_menu_windows.h"

namespace text_test {

namespace {

using namespace gpu_test;

// The 32 x 32 frame area of the frame texture: a 2-pixel border (index 1) round the edge of the
// whole area, so corners, edges and sides join into one outline, and two arrows (index 3).
int frame_index(int u, int v) {
    // The second half (frame style 32) repeats the first.
    u &= 31;
    if (u >= 8 && u < 24 && v >= 8 && v < 24) {
        const int y = u < 16 ? 23 - v : v - 8, x = (u & 7);
        return (y < 8 && x >= 4 - y / 2 && x < 4 + y / 2) ? 3 : 0;
    }
    return (u < 2 || u >= 30 || v < 2 || v >= 30) ? 1 : 0;
}

}  // namespace

void load_menu_art(void) {
    std::uint16_t* palettes = reinterpret_cast<std::uint16_t*>(g_field_menu_frame_image);
    for (int i = 0; i < 32; ++i) palettes[i] = 0;
    palettes[1] = Rgb5(30, 26, 8);
    palettes[3] = Rgb5(31, 14, 2);
    palettes[16 + 1] = Rgb5(26, 30, 8);
    palettes[16 + 3] = Rgb5(31, 8, 20);
    std::uint8_t* pixels = g_field_menu_frame_image + 64;
    for (int v = 0; v < 32; ++v)
        for (int u = 0; u < 64; u += 2)
            pixels[v * 32 + u / 2] = static_cast<std::uint8_t>(frame_index(u, v) | (frame_index(u + 1, v) << 4));
    g_field_menu_frame_style = 0;
    field_load_menu_frame_image();

    // Digit sheet at VRAM (448, 32): glyph g is g + 1 dots down its middle columns.
    std::vector<std::uint16_t> digits(20 * 16, 0);
    for (int g = 0; g < 20; ++g)
        for (int row = 0; row < 8; ++row) {
            const bool on = row < (g % 10) + 1 || row == 7;
            const std::uint16_t word = on ? 0x0110 : 0;  // pixels 1 and 2 of the pair of words
            digits[static_cast<std::size_t>((row + 8 * (g / 10)) * 20 + 2 * (g % 10))] = word;
            digits[static_cast<std::size_t>((row + 8 * (g / 10)) * 20 + 2 * (g % 10) + 1)] = on ? 0x0011 : 0;
        }
    Write(448, 32, 20, 16, digits.data());
    std::uint16_t digit_palette[16] = {};
    digit_palette[1] = Rgb5(8, 31, 12);
    Write(48, 492, 16, 1, digit_palette);
    std::uint16_t text_palette[16] = {};
    text_palette[2] = Rgb5(31, 31, 31);
    text_palette[3] = Rgb5(4, 4, 6);
    Write(304, 508, 16, 1, text_palette);
    // Styles below 8 draw with the alternative palette: every ink light, from white to yellow.
    std::uint16_t alt_palette[16] = {};
    for (int i = 1; i < 16; ++i) alt_palette[i] = Rgb5(31, 31, 31 - i);
    Write(304, 511, 16, 1, alt_palette);
}

}  // namespace text_test
