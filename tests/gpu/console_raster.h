#pragma once
// The console's drawing rules on the CPU, worked out exactly in integers, for the tests to hold the
// device's pictures against: a pixel is sampled at its top-left corner (integer coordinates); a
// sample on a left or top edge is drawn and one on a right or bottom edge is not; colours and
// texture coordinates are stepped from the triangle's leftmost corner in 12-bit fixed point: that
// corner's value plus one half, then per pixel right and down the plane's slopes, each cut toward
// zero to a whole 1/4096 from the cross products of the corners, and the integer part of the sum
// is the pixel's value; the 4 x 4 dither offsets are added to the 8-bit colour before it is cut to
// 5 bits.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "gpu_scene.h"

namespace gpu_test::console {

/// One corner: position after the drawing offset, 8-bit colour, texture coordinates.
struct Corner {
    int x, y;
    int r, g, b;
    int u, v;
};

/// How a triangle's pixels are coloured.
struct Shading {
    bool textured = false;
    bool raw = false;  // texels unmodulated
    bool dither = false;
    bool additive = false;  // semi-transparency B + F, for every pixel or texel with its mask bit
    /// The 16-bit texel at page coordinates; 0 is never drawn.
    std::function<std::uint16_t(int u, int v)> texel;
};

constexpr int kDither[4][4] = {{-4, 0, -3, 1}, {2, -2, 3, -1}, {-3, 1, -4, 0}, {3, -1, 2, -2}};

/// An edge function: twice the signed area of (a, b, p), positive inside a triangle wound as the
/// model winds it.
inline std::int64_t Edge(const Corner& a, const Corner& b, int px, int py) {
    return static_cast<std::int64_t>(b.x - a.x) * (py - a.y) - static_cast<std::int64_t>(b.y - a.y) * (px - a.x);
}

/// Whether a sample exactly on edge a-b is drawn: the interior lies to its right (a left edge),
/// or the edge is horizontal with the interior below (a top edge).
inline bool KeepsSamplesOnEdge(const Corner& a, const Corner& b) {
    const int dEdx = -(b.y - a.y), dEdy = b.x - a.x;
    return dEdx > 0 || (dEdx == 0 && dEdy > 0);
}

/// The console's pixel for one sample of a triangle, or -1 when it is not drawn there.
class Triangle {
public:
    /// Corners in the console's order: a quad's second triangle is its corners 1, 2, 3.
    Triangle(Corner a, Corner b, Corner c) : v_{a, b, c} {
        // Of two leftmost corners the console keeps the later one, except the last over the first.
        base_ = b.x <= a.x ? (c.x <= b.x ? c : b) : (c.x < a.x ? c : a);
        area_ = Edge(v_[0], v_[1], v_[2].x, v_[2].y);
        if (area_ < 0) {
            std::swap(v_[1], v_[2]);
            area_ = -area_;
        }
    }

    bool Covers(int x, int y) const {
        if (area_ == 0) return false;
        for (int i = 0; i < 3; ++i) {
            const Corner& a = v_[(i + 1) % 3];
            const Corner& b = v_[(i + 2) % 3];
            const std::int64_t e = Edge(a, b, x, y);
            if (e < 0 || (e == 0 && !KeepsSamplesOnEdge(a, b))) return false;
        }
        return true;
    }

    /// The 8-bit value the console steps to at (x, y): from the leftmost corner's value plus half,
    /// whole pixels of the x and y steps, each step the plane's slope in 1/4096 cut toward zero.
    int Value(int Corner::*value, int x, int y) const {
        const Corner &a = v_[0], &b = v_[1], &c = v_[2];
        auto cross = [&](std::int64_t ab1, std::int64_t ab2, std::int64_t bc1, std::int64_t bc2) { return ab1 * bc2 - bc1 * ab2; };
        const std::int64_t area = cross(b.x - a.x, b.y - a.y, c.x - b.x, c.y - b.y);
        const std::int64_t step_x = cross(b.*value - a.*value, b.y - a.y, c.*value - b.*value, c.y - b.y) * 4096 / area;
        const std::int64_t step_y = cross(b.x - a.x, b.*value - a.*value, c.x - b.x, c.*value - b.*value) * 4096 / area;
        const std::int64_t fixed = (static_cast<std::int64_t>(base_.*value) << 12) + 2048 + step_x * (x - base_.x) + step_y * (y - base_.y);
        return static_cast<int>((fixed >> 12) & 0xFF);
    }

    int MinX() const { return std::min({v_[0].x, v_[1].x, v_[2].x}); }
    int MaxX() const { return std::max({v_[0].x, v_[1].x, v_[2].x}); }
    int MinY() const { return std::min({v_[0].y, v_[1].y, v_[2].y}); }
    int MaxY() const { return std::max({v_[0].y, v_[1].y, v_[2].y}); }

private:
    Corner v_[3];
    Corner base_;
    std::int64_t area_ = 0;
};

inline int Cut5(int c8, bool dither, int x, int y) {
    if (dither) c8 += kDither[y & 3][x & 3];
    return std::clamp(c8, 0, 255) >> 3;
}

/// Draws a triangle into `img`, whose pixel (0, 0) is VRAM (ox, oy); mask bits are left as they
/// are, since the drawing pipelines write colour only.
inline void DrawTriangle(Image& img, int ox, int oy, const Triangle& tri, const Shading& s) {
    for (int y = std::max(tri.MinY(), oy); y <= std::min(tri.MaxY(), oy + img.h - 1); ++y) {
        for (int x = std::max(tri.MinX(), ox); x <= std::min(tri.MaxX(), ox + img.w - 1); ++x) {
            if (!tri.Covers(x, y)) continue;
            const int c8[3] = {tri.Value(&Corner::r, x, y), tri.Value(&Corner::g, x, y), tri.Value(&Corner::b, x, y)};
            int c5[3];
            bool blend = s.additive;
            if (s.textured) {
                const std::uint16_t texel = s.texel(tri.Value(&Corner::u, x, y), tri.Value(&Corner::v, x, y));
                if (texel == 0) continue;
                blend = blend && (texel & 0x8000) != 0;
                const int t5[3] = {R5(texel), G5(texel), B5(texel)};
                for (int i = 0; i < 3; ++i) c5[i] = s.raw ? t5[i] : Cut5(t5[i] * c8[i] >> 4, s.dither, x, y);
            } else {
                for (int i = 0; i < 3; ++i) c5[i] = Cut5(c8[i], s.dither, x, y);
            }
            std::uint16_t& out = img.px[static_cast<std::size_t>((y - oy) * img.w + (x - ox))];
            if (blend) {
                c5[0] = std::min(c5[0] + R5(out), 31);
                c5[1] = std::min(c5[1] + G5(out), 31);
                c5[2] = std::min(c5[2] + B5(out), 31);
            }
            out = static_cast<std::uint16_t>(Rgb5(c5[0], c5[1], c5[2]) | (out & 0x8000));
        }
    }
}

}  // namespace gpu_test::console
