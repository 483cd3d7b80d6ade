// Drawing at internal resolution 1 against the console's rules worked out on the CPU: coverage of
// triangle edges, quads that share a slanted edge, Gouraud ramps, stretched textures and dithering;
// then the same shared edges at higher internal resolutions, which must never crack or overlap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console_raster.h"
#include "gpu/gpu_draw.h"
#include "gpu/gpu_pixels.h"
#include "gpu_scene.h"

namespace {

using namespace gpu_test;
using console::Corner;

// Every case draws into a cell of VRAM whose origin is a multiple of 4, so the dither pattern
// lines up with the cell's own coordinates.
constexpr int kCellX = 256, kCellY = 256, kCellW = 96, kCellH = 48;

enum : std::uint8_t { kGouraud = 0x10, kQuad = 0x08, kTextured = 0x04, kSemi = 0x02, kRaw = 0x01 };

struct Prim {
    std::uint8_t flags;
    std::vector<Corner> corners;  // in cell coordinates
    std::uint16_t page = 0, clut = 0;
};

struct Spot {
    int x, y;
    std::uint16_t want;
};

struct Case {
    const char* what;
    bool dither;
    std::uint16_t mode;  // the drawing mode's page: untextured primitives take their semi-transparency from it
    std::vector<Prim> prims;
    std::vector<Spot> spots;  // pixels worked out by hand, in cell coordinates
};

std::uint32_t Rgb(const Corner& c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16;
}

std::uint32_t Xy(int x, int y) { return (static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (static_cast<std::uint32_t>(x) & 0xFFFF); }

void AddPrim(PacketList& list, const Prim& p) {
    const auto code = static_cast<std::uint8_t>(0x20 | p.flags);
    std::vector<std::uint32_t> words{static_cast<std::uint32_t>(code) << 24 | Rgb(p.corners[0])};
    for (std::size_t j = 0; j < p.corners.size(); ++j) {
        const Corner& c = p.corners[j];
        if (j > 0 && (p.flags & kGouraud)) words.push_back(Rgb(c));
        words.push_back(Xy(c.x, c.y));
        if (p.flags & kTextured) {
            const std::uint32_t extra = j == 0 ? p.clut : j == 1 ? p.page : 0;
            words.push_back(extra << 16 | static_cast<std::uint32_t>(c.v) << 8 | static_cast<std::uint32_t>(c.u));
        }
    }
    list.AddPacked(words);
}

const std::uint16_t kPage4 = GetTPage(0, 0, kTex4X, 0), kPage15 = GetTPage(2, 0, kTex15X, 0);
const std::uint16_t kClut4 = GetClut(kClut4X, kClut4Y);

std::uint16_t Texel(std::uint16_t page, int u, int v) {
    if (page == kPage15) return Tex15(u, v);
    return Clut4(Tex4Index(u, v));
}

/// The console's picture of a case in its cell, over black.
Image Model(const Case& c) {
    Image img{kCellW, kCellH, std::vector<std::uint16_t>(kCellW * kCellH, 0)};
    for (const Prim& p : c.prims) {
        console::Shading s;
        s.textured = (p.flags & kTextured) != 0;
        s.raw = s.textured && (p.flags & kRaw) != 0;
        s.dither = c.dither && ((p.flags & kGouraud) || (s.textured && !s.raw));
        s.additive = (p.flags & kSemi) != 0 && (((s.textured ? p.page : c.mode) >> 5) & 3) == 1;
        s.texel = [page = p.page](int u, int v) { return Texel(page, u, v); };
        std::vector<Corner> at = p.corners;
        for (Corner& k : at) {
            if (!(p.flags & kGouraud)) k.r = at[0].r, k.g = at[0].g, k.b = at[0].b;
            k.x += kCellX, k.y += kCellY;
        }
        console::DrawTriangle(img, kCellX, kCellY, console::Triangle(at[0], at[1], at[2]), s);
        if (at.size() == 4) console::DrawTriangle(img, kCellX, kCellY, console::Triangle(at[1], at[3], at[2]), s);
    }
    return img;
}

Image DrawOnDevice(const Case& c) {
    Clear(kCellX, kCellY, kCellW, kCellH, 0, 0, 0);
    UploadTextures();
    PacketList list;
    list.AddWords({AreaStart(kCellX, kCellY), AreaEnd(kCellX + kCellW - 1, kCellY + kCellH - 1), Offset(kCellX, kCellY),
                   Mode(c.mode, c.dither), Window(0, 0, 0, 0)});
    for (const Prim& p : c.prims) AddPrim(list, p);
    list.Draw();
    Image img = Read(kCellX, kCellY, kCellW, kCellH);
    for (std::uint16_t& p : img.px) p &= 0x7FFF;
    return img;
}

Corner At(int x, int y, int r = 0xFF, int g = 0, int b = 0) { return Corner{x, y, r, g, b, 0, 0}; }
Corner Tex(int x, int y, int u, int v, int r = 0x80, int g = 0x80, int b = 0x80) { return Corner{x, y, r, g, b, u, v}; }

std::uint16_t T15(int u, int v) { return Tex15(u, v) & 0x7FFF; }

const std::uint16_t kRed = Rgb5(31, 0, 0), kGrey8 = Rgb5(8, 8, 8);

const Case kCases[] = {
    {"triangle edges", false, 0,
     {{0, {At(0, 0), At(8, 0), At(0, 8)}},
      {0, {At(0, 20), At(10, 30), At(0, 30)}},
      {0, {At(14, 2), At(29, 6), At(18, 19)}},
      {0, {At(40, 1), At(31, 14), At(47, 18)}}},
     {{0, 0, kRed}, {7, 0, kRed}, {8, 0, 0}, {0, 7, kRed}, {0, 8, 0}, {4, 3, kRed}, {3, 4, kRed}, {4, 4, 0},
      {0, 20, 0}, {1, 22, kRed}, {2, 22, 0}, {0, 29, kRed}, {8, 29, kRed}, {9, 29, 0}, {0, 30, 0}}},
    {"quads sharing a slanted edge, added to black", false, GetTPage(0, 1, 0, 0),
     {{kQuad | kSemi, {At(0, 0, 64, 64, 64), At(9, 0), At(0, 20), At(15, 20)}},
      {kQuad | kSemi, {At(9, 0, 64, 64, 64), At(24, 0), At(15, 20), At(24, 20)}}},
     {{0, 0, kGrey8}, {8, 0, kGrey8}, {9, 0, kGrey8}, {10, 0, kGrey8}, {11, 6, kGrey8}, {12, 7, kGrey8},
      {13, 15, kGrey8}, {14, 19, kGrey8}, {15, 19, kGrey8}, {23, 19, kGrey8}, {24, 0, 0}, {0, 20, 0}}},
    {"Gouraud ramps", false, 0,
     {{kGouraud | kQuad, {At(0, 0, 0, 0, 0), At(64, 0, 255, 0, 0), At(0, 8, 0, 0, 200), At(64, 8, 255, 0, 200)}},
      {kGouraud, {At(2, 12, 255, 16, 0), At(70, 18, 0, 255, 64), At(20, 46, 32, 0, 255)}}},
     {{8, 0, Rgb5(3, 0, 0)}, {9, 0, Rgb5(4, 0, 0)}, {63, 0, Rgb5(31, 0, 0)}, {8, 1, Rgb5(3, 0, 3)}, {0, 7, Rgb5(0, 0, 21)}}},
    {"stretched and mirrored textures", false, 0,
     {{kQuad | kTextured | kRaw, {Tex(0, 0, 0, 0), Tex(32, 0, 16, 0), Tex(0, 16, 0, 16), Tex(32, 16, 16, 16)}, kPage15},
      {kQuad | kTextured | kRaw, {Tex(34, 0, 0, 0), Tex(82, 0, 16, 0), Tex(34, 8, 0, 8), Tex(82, 8, 16, 8)}, kPage15},
      {kQuad | kTextured | kRaw, {Tex(0, 20, 0, 0), Tex(16, 20, 16, 0), Tex(0, 36, 0, 8), Tex(16, 36, 16, 8)}, kPage4, kClut4},
      {kQuad | kTextured | kRaw, {Tex(20, 20, 15, 0), Tex(36, 20, 0, 0), Tex(20, 36, 15, 16), Tex(36, 36, 0, 16)}, kPage15}},
     {{0, 0, T15(0, 0)}, {1, 0, T15(0, 0)}, {2, 0, T15(1, 0)}, {16, 5, T15(8, 5)}, {31, 15, T15(15, 15)},
      {36, 2, T15(0, 2)}, {37, 2, T15(1, 2)}, {81, 7, T15(15, 7)},
      {5, 23, static_cast<std::uint16_t>(Clut4(Tex4Index(5, 1)) & 0x7FFF)},
      {20, 24, T15(15, 4)}, {21, 24, T15(14, 4)}, {28, 24, T15(7, 4)}, {35, 24, T15(0, 4)}}},
    {"dithered Gouraud ramp", true, 0,
     {{kGouraud | kQuad, {At(0, 0, 0, 64, 255), At(64, 0, 255, 64, 0), At(0, 8, 0, 64, 255), At(64, 8, 255, 64, 0)}}},
     {{8, 0, Rgb5(3, 7, 27)}, {9, 0, Rgb5(4, 8, 27)}, {10, 1, Rgb5(5, 8, 27)}, {0, 0, Rgb5(0, 7, 31)}, {1, 0, Rgb5(0, 8, 31)}}},
    {"dithered, modulated texture", true, 0,
     {{kGouraud | kTextured, {Tex(0, 0, 0, 0, 255, 128, 64), Tex(40, 4, 15, 0, 128, 128, 128), Tex(8, 30, 0, 15, 64, 200, 255)}, kPage15}},
     {{1, 1, Rgb5(0, 0, 16)}, {0, 0, 0}}},
};

class GpuRasterRulesTest : public DeviceDrawTest {
protected:
    void TearDown() override { Ruze_VideoSetInternalResolution(1); }
};

std::string Hex(std::uint16_t p) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", p);
    return text;
}

TEST_F(GpuRasterRulesTest, ResolutionOneDrawsWhatTheConsoleDraws) {
    for (const Case& c : kCases) {
        const Image want = Model(c);
        for (const Spot& s : c.spots) {
            ASSERT_EQ(Hex(want.At(s.x, s.y)), Hex(s.want)) << c.what << ": the model at " << s.x << "," << s.y;
        }
        const Image got = DrawOnDevice(c);
        int differing = 0;
        std::string first;
        for (int y = 0; y < kCellH; ++y) {
            for (int x = 0; x < kCellW; ++x) {
                if (got.At(x, y) == want.At(x, y)) continue;
                if (differing++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y) + ": " + Hex(got.At(x, y)) + " for " + Hex(want.At(x, y));
                }
            }
        }
        EXPECT_EQ(differing, 0) << c.what << ", first at " << first;
    }
}

// Random shaded, textured and dithered triangles, whose planes rarely land on whole steps: the
// interpolator's float rounding may only move a value that lies within a hair of a step.
TEST_F(GpuRasterRulesTest, RandomTrianglesDifferFromTheConsoleOnlyInRarePixels) {
    std::uint32_t seed = 12345;
    auto random = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    int covered = 0, differing = 0;
    for (int k = 0; k < 200; ++k) {
        const bool textured = random(2) == 1;
        Prim p{static_cast<std::uint8_t>(kGouraud | (textured ? kTextured : 0)), {}, kPage15};
        for (int j = 0; j < 3; ++j) {
            p.corners.push_back(Corner{random(kCellW), random(kCellH), random(256), random(256), random(256), random(16), random(16)});
        }
        const Case c{"random", random(2) == 1, 0, {p}, {}};
        const Image want = Model(c);
        const Image got = DrawOnDevice(c);
        for (std::size_t i = 0; i < got.px.size(); ++i) {
            covered += want.px[i] != 0;
            differing += got.px[i] != want.px[i];
        }
    }
    RecordProperty("differing_pixels", differing);
    EXPECT_GT(covered, 50000);
    EXPECT_LE(differing, covered / 5000);
}

// A 48 x 48 square cut into quads whose inner corners are moved off the grid, drawn adding grey to
// black: every pixel of the square, at every internal resolution, is drawn exactly once.
TEST_F(GpuRasterRulesTest, SharedEdgesNeverCrackOrOverlapAtAnyInternalResolution) {
    constexpr int kCells = 4, kStep = 12, kSide = kCells * kStep, kBorder = 2;
    Corner grid[kCells + 1][kCells + 1];
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const bool inner = i > 0 && i < kCells && j > 0 && j < kCells;
            const int dx = inner ? (i * 7 + j * 3) % 7 - 3 : 0, dy = inner ? (i * 5 + j * 11) % 7 - 3 : 0;
            grid[j][i] = At(i * kStep + dx, j * kStep + dy, 64, 64, 64);
        }
    }
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(Ruze_VideoSetInternalResolution(n), 0);
        ASSERT_EQ(Ruze_VideoGetInternalResolution(), n);
        Clear(kCellX - kBorder, kCellY - kBorder, kSide + 2 * kBorder, kSide + 2 * kBorder, 0, 0, 0);
        PacketList list;
        list.AddWords({AreaStart(0, 0), AreaEnd(1023, 511), Offset(kCellX, kCellY), Mode(GetTPage(0, 1, 0, 0))});
        for (int j = 0; j < kCells; ++j) {
            for (int i = 0; i < kCells; ++i) {
                AddPrim(list, Prim{kQuad | kSemi, {grid[j][i], grid[j][i + 1], grid[j + 1][i], grid[j + 1][i + 1]}});
            }
        }
        list.Draw();
        SDL_GPUTexture* target = n == 1 ? g_gpu.vram_render : g_gpu.scaled_vram_render;
        ASSERT_NE(target, nullptr);
        const int side = (kSide + 2 * kBorder) * n;
        std::uint8_t* rgb = AllocRgb888Region(target, (kCellX - kBorder) * n, (kCellY - kBorder) * n, side, side);
        ASSERT_NE(rgb, nullptr);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const bool inside = x >= kBorder * n && x < (kBorder + kSide) * n && y >= kBorder * n && y < (kBorder + kSide) * n;
                const int got = rgb[(y * side + x) * 3];
                if (got == (inside ? sov_gpu_expand5(8) : 0)) continue;
                if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(got);
            }
        }
        std::free(rgb);
        EXPECT_EQ(wrong, 0) << "at " << n << "x, first target pixel " << first;
    }
}

}  // namespace
