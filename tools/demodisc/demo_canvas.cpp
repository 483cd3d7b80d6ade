/*
 * Draws into one byte per pixel and packs the result only at the end, so the drawing code never
 * deals with 4- or 8-bit layouts. Every shape and letter comes down to put, which clips at the
 * edges, so callers may draw partly outside the canvas. Later drawing replaces earlier drawing.
 * Once the picture is finished, words packs the indices and canvas_tim puts them behind their
 * palette.
 */
#include "demodisc/demo_canvas.h"

#include <cstring>

#include "title/title_image.h"

namespace demo_disc {

namespace {

// The dot font: a 5 x 7 pattern for each printable character it has.
struct Glyph {
    // The search key; upper and lower case have separate entries.
    char code;
    // Top row first. The first row of 'A' is 14, binary 01110, which lights the three middle dots.
    std::uint8_t rows[7];
};
// Each row's five low bits, bit 4 the leftmost dot.
constexpr Glyph k_glyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'a', {0, 0, 14, 1, 15, 17, 15}},
    {'b', {16, 16, 22, 25, 17, 17, 30}}, {'c', {0, 0, 14, 16, 16, 17, 14}},   {'d', {1, 1, 13, 19, 17, 17, 15}},
    {'e', {0, 0, 14, 17, 31, 16, 14}},   {'f', {6, 9, 8, 28, 8, 8, 8}},       {'g', {0, 15, 17, 17, 15, 1, 14}},
    {'h', {16, 16, 22, 25, 17, 17, 17}}, {'i', {4, 0, 12, 4, 4, 4, 14}},      {'j', {2, 0, 6, 2, 2, 18, 12}},
    {'k', {16, 16, 18, 20, 24, 20, 18}}, {'l', {12, 4, 4, 4, 4, 4, 14}},      {'m', {0, 0, 26, 21, 21, 17, 17}},
    {'n', {0, 0, 22, 25, 17, 17, 17}},   {'o', {0, 0, 14, 17, 17, 17, 14}},   {'p', {0, 0, 30, 17, 30, 16, 16}},
    {'q', {0, 0, 13, 19, 15, 1, 1}},     {'r', {0, 0, 22, 25, 16, 16, 16}},   {'s', {0, 0, 14, 16, 14, 1, 30}},
    {'t', {8, 8, 28, 8, 8, 9, 6}},       {'u', {0, 0, 17, 17, 17, 19, 13}},   {'v', {0, 0, 17, 17, 17, 10, 4}},
    {'w', {0, 0, 17, 17, 21, 21, 10}},   {'x', {0, 0, 17, 10, 4, 10, 17}},    {'y', {0, 0, 17, 17, 15, 1, 14}},
    {'z', {0, 0, 31, 2, 4, 8, 31}},      {'0', {14, 17, 19, 21, 25, 17, 14}}, {'1', {4, 12, 4, 4, 4, 4, 14}},
    {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},     {'4', {2, 6, 10, 18, 31, 2, 2}},
    {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},   {'7', {31, 1, 2, 4, 8, 8, 8}},
    {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},   {'.', {0, 0, 0, 0, 0, 12, 12}},
    {',', {0, 0, 0, 0, 12, 4, 8}},       {'!', {4, 4, 4, 4, 4, 0, 4}},        {'?', {14, 17, 1, 2, 4, 0, 4}},
    {'\'', {4, 4, 8, 0, 0, 0, 0}},       {'-', {0, 0, 0, 31, 0, 0, 0}},       {':', {0, 12, 12, 0, 12, 12, 0}},
    {'+', {0, 4, 4, 31, 4, 4, 0}},       {'/', {1, 1, 2, 4, 8, 16, 16}},      {'(', {2, 4, 8, 8, 8, 4, 2}},
    {')', {8, 4, 2, 2, 2, 4, 8}},
};

}  // namespace

// Searches the table in order and returns a pointer into it, which stays valid for the whole run
// and must not be freed.
const std::uint8_t* dot_glyph(char c) {
    for (const Glyph& g : k_glyphs)
        if (g.code == c) return g.rows;
    return nullptr;
}

// Every pixel starts at index 0, so whatever isn't drawn on shows palette entry 0.
Canvas::Canvas(int w, int h, int b)
    : width(w), height(h), bits(b), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}

// Keeps the low 8 bits of the index whatever the canvas depth; on a 4-bit canvas callers must stay
// within 0 to 15, because words packs without masking.
void Canvas::put(int x, int y, int index) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(index);
}

// A zero or negative width or height draws nothing.
void Canvas::fill(int x, int y, int w, int h, int index) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) put(col, row, index);
}

void Canvas::frame(int x, int y, int w, int h, int index) {
    fill(x, y, w, 1, index);
    fill(x, y + h - 1, w, 1, index);
    fill(x, y, 1, h, index);
    fill(x + w - 1, y, 1, h, index);
}

// Paint order settles the corners: the dark edges come last, so the top right and bottom left
// pixels end up dark.
void Canvas::panel(int x, int y, int w, int h, int face, int light, int dark) {
    fill(x, y, w, h, face);
    fill(x, y, w, 1, light);
    fill(x, y, 1, h, light);
    fill(x, y + h - 1, w, 1, dark);
    fill(x + w - 1, y, 1, h, dark);
}

// With half 4, row 0 covers 2 pixels from x + 3 and row 3 covers 8 from x.
void Canvas::up_arrow(int x, int y, int half, int index) {
    for (int row = 0; row < half; ++row) fill(x + half - 1 - row, y + row, 2 * row + 2, 1, index);
}

// With half 4, row 0 covers 8 pixels from x and row 3 covers 2 from x + 3.
void Canvas::down_arrow(int x, int y, int half, int index) {
    for (int row = 0; row < half; ++row) fill(x + row, y + row, 2 * (half - row), 1, index);
}

// Spans 2r + 1 pixels each way, centre included: radius 0 is one pixel, radius 1 a plus of five.
void Canvas::disc(int cx, int cy, int r, int index) {
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r) put(cx + dx, cy + dy, index);
}

// Lit dots alone are painted, so the background shows through between them. There is no wrapping:
// a long line runs on and is clipped at the edge.
void Canvas::text(int x, int y, const std::string& line, int index, int scale) {
    for (const char c : line) {
        if (const std::uint8_t* rows = dot_glyph(c))
            for (int r = 0; r < 7; ++r)
                for (int d = 0; d < 5; ++d)
                    if ((rows[r] >> (4 - d) & 1) != 0) fill(x + d * scale, y + r * scale, scale, scale, index);
        // Advances for characters without a glyph too, which is how a space gets its width. The
        // sixth dot is the gap between letters.
        x += 6 * scale;
    }
}

// Leaves out the gap after the last letter: two characters at scale 1 take 2 * 6 - 1 = 11 pixels.
// An empty line is 0 rather than -1.
int Canvas::text_width(const std::string& line, int scale) {
    return line.empty() ? 0 : static_cast<int>(line.size()) * 6 * scale - scale;
}

std::vector<std::uint16_t> Canvas::words(void) const {
    const int per_word = bits == 4 ? 4 : 2;
    std::vector<std::uint16_t> out(static_cast<std::size_t>(width / per_word) * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A width that isn't a whole number of words would push a row's last pixels into the
            // next row's word, hence the multiple the constructor asks for.
            std::uint16_t& w = out[static_cast<std::size_t>(y * (width / per_word) + x / per_word)];
            // The leftmost pixel takes the lowest bits: 4-bit indices 1, 2, 3, 4 pack to 0x4321.
            w = static_cast<std::uint16_t>(w | pixels[static_cast<std::size_t>(y * width + x)] << (bits * (x % per_word)));
        }
    return out;
}

std::vector<std::uint8_t> canvas_tim(const Canvas& canvas, const std::vector<std::uint16_t>& palette, int palette_width,
                                     int x, int y, int clut_x, int clut_y) {
    std::vector<std::uint8_t> tim;
    // The TIM header: the 0x10 identifier, then flags in which bit 3 announces a palette and the
    // low bits give the depth, 0 for 4-bit and 1 for 8-bit. The palette block must precede the
    // pixel block.
    title_test::put32(tim, 0x10);
    title_test::put32(tim, canvas.bits == 4 ? 0x08 : 0x09);
    title_test::put_tim_block(tim, clut_x, clut_y, palette_width, palette);
    const int per_word = canvas.bits == 4 ? 4 : 2;
    // The block's width counts 16-bit words, not pixels: 64 pixels at 4 bits make 16.
    title_test::put_tim_block(tim, x, y, canvas.width / per_word, canvas.words());
    return tim;
}

// Tests the colour's value, not its position, so a 0 at any index stays clear, pure black
// included; 0x001F becomes 0x801F. It works on its own copy and returns that.
std::vector<std::uint16_t> opaque(std::vector<std::uint16_t> palette) {
    for (std::uint16_t& c : palette)
        if (c != 0) c = static_cast<std::uint16_t>(c | 0x8000);
    return palette;
}

}  // namespace demo_disc
