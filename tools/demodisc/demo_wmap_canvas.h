#pragma once
// Drawing the world map's generated pictures: a canvas of palette indices (or 15-bit colours)
// with a few shapes, and the TIM files and raw VRAM blocks the map uploads.
#include <cstdint>
#include <vector>

namespace demo_wmap {

/// A picture of `w` x `h` values: palette indices of 4- or 8-bit pictures, or 15-bit colours.
struct Canvas {
    int w = 0, h = 0;
    std::vector<std::uint16_t> px;

    Canvas(int width, int height, std::uint16_t fill = 0)
        : w(width), h(height), px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}
    void set(int x, int y, std::uint16_t v) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = v;
    }
    std::uint16_t get(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    void rect(int x0, int y0, int x1, int y1, std::uint16_t v) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) set(x, y, v);
    }
    /// A filled ellipse centred on (cx, cy) with radii rx, ry.
    void ellipse(int cx, int cy, int rx, int ry, std::uint16_t v) {
        for (int y = cy - ry; y <= cy + ry; ++y)
            for (int x = cx - rx; x <= cx + rx; ++x) {
                const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) set(x, y, v);
            }
    }
    /// A filled triangle with its apex at (cx, top) and its base from cx - half to cx + half at `bottom`.
    void peak(int cx, int top, int bottom, int half, std::uint16_t v) {
        for (int y = top; y <= bottom; ++y) {
            const int span = (y - top) * half / (bottom - top > 0 ? bottom - top : 1);
            for (int x = cx - span; x <= cx + span; ++x) set(x, y, v);
        }
    }
    /// Every pixel of value `inside` next to one of value `outside` becomes `edge`.
    void outline(std::uint16_t inside, std::uint16_t outside, std::uint16_t edge) {
        Canvas copy = *this;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (copy.get(x, y) != inside) continue;
                const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1 || copy.get(x - 1, y) == outside ||
                                    copy.get(x + 1, y) == outside || copy.get(x, y - 1) == outside ||
                                    copy.get(x, y + 1) == outside;
                if (border) set(x, y, edge);
            }
    }
    /// Copies `from` with its top-left corner at (x, y); index 0 of `from` is left out.
    void paste(const Canvas& from, int x, int y) {
        for (int j = 0; j < from.h; ++j)
            for (int i = 0; i < from.w; ++i)
                if (from.get(i, j) != 0) set(x + i, y + j, from.get(i, j));
    }
};

/// A 15-bit colour from red, green and blue of 0-31 (never 0, which the console draws clear).
constexpr std::uint16_t rgb15(int r, int g, int b) {
    const auto c = static_cast<std::uint16_t>((r & 31) | (g & 31) << 5 | (b & 31) << 10);
    return c != 0 ? c : 0x0400;
}

/// A 15-bit colour that blends where its primitive is drawn semi-transparent (bit 15 set).
constexpr std::uint16_t glow(std::uint16_t colour) { return static_cast<std::uint16_t>(colour | 0x8000); }

/// The halfwords of a 4-bit (`bits` 4) or 8-bit picture: texel x in bits 4 (x % 4) (4 bits) or
/// 8 (x % 2) (8 bits) of halfword x / 4 (x / 2) of its row; 16-bit pictures are their own halfwords.
std::vector<std::uint16_t> pack_texels(const Canvas& c, int bits);

/// A TIM of one image block at (x, y), with a palette block first when `palette` is not empty
/// (`palette_w` entries a row at (px, py)).
std::vector<std::uint8_t> tim(int bits, int x, int y, const Canvas& image, int px = 0, int py = 0,
                              const std::vector<std::uint16_t>& palette = {}, int palette_w = 16);

}  // namespace demo_wmap
