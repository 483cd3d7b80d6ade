// Drawing at internal resolution 1 against the console's rules worked out on the CPU: the model
// against columns captured on the console, coverage of triangle edges, quads that share a slanted
// edge, Gouraud ramps, stretched textures and dithering; then the same shared edges at higher
// internal resolutions, which must never crack or overlap.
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
struct Cell {
    int x, y, w, h;
};
constexpr Cell kCell{256, 256, 96, 48};
// The console captures' rows of one-pixel-high quads, drawn at the origin.
constexpr Cell kRows{0, 0, 256, 256};

// The low five bits of the polygon command byte. AddPrim puts them on 0x20, so kGouraud | kQuad
// becomes 0x38, the code BuildScene uses for POLY_G4.
enum : std::uint8_t { kGouraud = 0x10, kQuad = 0x08, kTextured = 0x04, kSemi = 0x02, kRaw = 0x01 };

struct Prim {
    std::uint8_t flags;
    // Three corners, or four with kQuad in the order top left, top right, bottom left, bottom
    // right, since a quad is drawn as triangles 0-1-2 and 1-2-3. Without kGouraud the colours of
    // corners 1 to 3 are ignored.
    std::vector<Corner> corners;  // in cell coordinates
    std::uint16_t page = 0, clut = 0;
};

struct Spot {
    int x, y;
    // Compared with the model's 15-bit colour, so it is given without the mask bit.
    std::uint16_t want;
};

struct Case {
    const char* what;
    // The mode word's dither bit. Whether a primitive is dithered depends on its flags as well,
    // see Model.
    bool dither;
    std::uint16_t mode;  // the drawing mode's page: untextured primitives take their semi-transparency from it
    std::vector<Prim> prims;
    std::vector<Spot> spots;  // pixels worked out by hand, in cell coordinates
};

// Leaves the top byte clear for the command code. Components must lie in 0 to 255, or they run
// into the next one.
std::uint32_t Rgb(const Corner& c) {
    return static_cast<std::uint32_t>(c.r) | static_cast<std::uint32_t>(c.g) << 8 | static_cast<std::uint32_t>(c.b) << 16;
}

// The masks keep a negative x from spreading its sign bits over y: x = -1 becomes 0xFFFF in the
// low half.
std::uint32_t Xy(int x, int y) { return (static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (static_cast<std::uint32_t>(x) & 0xFFFF); }

// Packs a primitive as the GPU reads it: the command word with corner 0's colour, then for each
// corner its colour (Gouraud, from corner 1 on), position and texture word. A flat triangle takes
// 4 words, a textured Gouraud quad 1 + 3 + 4 + 4 = 12.
void AddPrim(PacketList& list, const Prim& p) {
    const auto code = static_cast<std::uint8_t>(0x20 | p.flags);
    std::vector<std::uint32_t> words{static_cast<std::uint32_t>(code) << 24 | Rgb(p.corners[0])};
    for (std::size_t j = 0; j < p.corners.size(); ++j) {
        const Corner& c = p.corners[j];
        if (j > 0 && (p.flags & kGouraud)) words.push_back(Rgb(c));
        words.push_back(Xy(c.x, c.y));
        if (p.flags & kTextured) {
            // The CLUT travels in the upper half of corner 0's texture word and the page in corner
            // 1's; the later corners leave it zero.
            const std::uint32_t extra = j == 0 ? p.clut : j == 1 ? p.page : 0;
            words.push_back(extra << 16 | static_cast<std::uint32_t>(c.v) << 8 | static_cast<std::uint32_t>(c.u));
        }
    }
    list.AddPacked(words);
}

// The captures' texture: two 15-bit texels, red then green.
constexpr int kTexRedGreenX = 960;
const std::uint16_t kRed = Rgb5(31, 0, 0), kGreen = Rgb5(0, 31, 0);

// Texel tells the textures apart by comparing these whole page values, so a primitive must use one
// of them unchanged: the same texture with other blend bits would be taken for the 4-bit one.
const std::uint16_t kPage4 = GetTPage(0, 0, kTex4X, 0), kPage15 = GetTPage(2, 0, kTex15X, 0);
const std::uint16_t kPageRedGreen = GetTPage(2, 0, kTexRedGreenX, 0);
const std::uint16_t kClut4 = GetClut(kClut4X, kClut4Y);

// What a texture fetch finds in VRAM after DrawOnDevice's uploads, worked out from the same
// formulas. The two must change together, or the model and the device sample different textures.
std::uint16_t Texel(std::uint16_t page, int u, int v) {
    if (page == kPage15) return Tex15(u, v);
    if (page == kPageRedGreen) return v != 0 || u > 1 ? 0 : u == 0 ? kRed : kGreen;
    return Clut4(Tex4Index(u, v));
}

/// The console's picture of a case in its cell, over black.
Image Model(const Case& c, Cell cell = kCell) {
    Image img{cell.w, cell.h, std::vector<std::uint16_t>(static_cast<std::size_t>(cell.w * cell.h), 0)};
    for (const Prim& p : c.prims) {
        console::Shading s;
        s.textured = (p.flags & kTextured) != 0;
        s.raw = s.textured && (p.flags & kRaw) != 0;
        // The mode bit alone is not enough: a flat polygon that is untextured or raw stays
        // undithered even with it set.
        s.dither = c.dither && ((p.flags & kGouraud) || (s.textured && !s.raw));
        // Bits 5 and 6 of the page choose the blend. Mode 1, adding, is the one passed on to the
        // model, so a case with kSemi has to select it, as GetTPage(0, 1, 0, 0) does.
        s.additive = (p.flags & kSemi) != 0 && (((s.textured ? p.page : c.mode) >> 5) & 3) == 1;
        s.texel = [page = p.page](int u, int v) { return Texel(page, u, v); };
        std::vector<Corner> at = p.corners;
        for (Corner& k : at) {
            // A flat primitive takes corner 0's colour throughout. The quads sharing an edge in
            // kCases rely on this: their first corner is grey 64 and the others keep At's default
            // red.
            if (!(p.flags & kGouraud)) k.r = at[0].r, k.g = at[0].g, k.b = at[0].b;
            k.x += cell.x, k.y += cell.y;
        }
        console::DrawTriangle(img, cell.x, cell.y, console::Triangle(at[0], at[1], at[2]), s);
        // The second triangle shares edge 1-2 with the first but has its own planes for colour and
        // texture, so a quad is not one smooth surface, and where the halves overlap the second
        // lies on top.
        if (at.size() == 4) console::DrawTriangle(img, cell.x, cell.y, console::Triangle(at[1], at[2], at[3]), s);
    }
    return img;
}

// Clears the cell, uploads the textures, draws the case at the current internal resolution and
// reads the cell back. The black background matches the zeroed image Model starts from.
Image DrawOnDevice(const Case& c, Cell cell = kCell) {
    Clear(cell.x, cell.y, cell.w, cell.h, 0, 0, 0);
    UploadTextures();
    // Stretched over more pixels, the 15-bit texture's rightmost column rounds up to the next one.
    std::uint16_t column16[16];
    // For example, u runs from 0 to 16 over 32 pixels in one case; its last pixel, x = 31, falls
    // on 15.5 and shows u = 16.
    for (int v = 0; v < 16; ++v) column16[v] = Tex15(16, v);
    Write(kTex15X + 16, 0, 1, 16, column16);
    const std::uint16_t red_green[2] = {kRed, kGreen};
    Write(kTexRedGreenX, 0, 2, 1, red_green);
    PacketList list;
    // The area's end is inclusive, hence the -1. The offset lets the packets carry cell
    // coordinates, and the zero window leaves texture coordinates unwrapped.
    list.AddWords({AreaStart(cell.x, cell.y), AreaEnd(cell.x + cell.w - 1, cell.y + cell.h - 1), Offset(cell.x, cell.y),
                   Mode(c.mode, c.dither), Window(0, 0, 0, 0)});
    for (const Prim& p : c.prims) AddPrim(list, p);
    list.Draw();
    Image img = Read(cell.x, cell.y, cell.w, cell.h);
    // Texels of the 15-bit texture with u below 8 carry the mask bit. Dropping it leaves the
    // comparison to colours alone.
    for (std::uint16_t& p : img.px) p &= 0x7FFF;
    return img;
}

std::string Hex(std::uint16_t p) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", p);
    return text;
}

/// How many pixels differ, and where the first one is.
std::string Differences(const Image& got, const Image& want) {
    // Walks want's size and indexes got with the same coordinates, so both images must have the
    // same dimensions. An empty result means they are equal.
    int differing = 0;
    std::string first;
    for (int y = 0; y < want.h; ++y) {
        for (int x = 0; x < want.w; ++x) {
            if (got.At(x, y) == want.At(x, y)) continue;
            if (differing++ == 0) {
                first = std::to_string(x) + "," + std::to_string(y) + ": " + Hex(got.At(x, y)) + " for " + Hex(want.At(x, y));
            }
        }
    }
    return differing == 0 ? "" : std::to_string(differing) + " differ, first at " + first;
}

Corner At(int x, int y, int r = 0xFF, int g = 0, int b = 0) { return Corner{x, y, r, g, b, 0, 0}; }
// The default colour 0x80 is the neutral value of modulation: texels keep their own colour.
Corner Tex(int x, int y, int u, int v, int r = 0x80, int g = 0x80, int b = 0x80) { return Corner{x, y, r, g, b, u, v}; }

std::uint16_t T15(int u, int v) { return Tex15(u, v) & 0x7FFF; }

// Grey 64 in 8 bits is 8 in 5 bits. When added to black, a pixel drawn twice would show 16 and a
// missed one 0, so this value proves a single drawing.
const std::uint16_t kGrey8 = Rgb5(8, 8, 8);

/// The captures' shapes: quads one pixel high, row k at y = k from x = 0 to x = k, textured (u 0 on
/// the left corners, 1 on the right ones, colour 0x80) or shaded from red on the left to green.
Case CapturedRows(bool textured, bool dither) {
    Case c{textured ? "textured rows" : "Gouraud rows", dither, 0, {}, {}};
    // Row number and width are the same k, so a test finds the quad of width w on line w. Row 0
    // would have no width and is left out.
    for (int k = 1; k < kRows.h; ++k) {
        if (textured) {
            c.prims.push_back({kQuad | kTextured, {Tex(0, k, 0, 0), Tex(k, k, 1, 0), Tex(0, k + 1, 0, 0), Tex(k, k + 1, 1, 0)}, kPageRedGreen});
        } else {
            c.prims.push_back({kGouraud | kQuad, {At(0, k, 255, 0, 0), At(k, k, 0, 255, 0), At(0, k + 1, 255, 0, 0), At(k, k + 1, 0, 255, 0)}});
        }
    }
    return c;
}

// The spots pin down the rules. Edges: pixels on a right, bottom or slanted right edge are left
// out, so (4,3) is drawn and (4,4) is not. Ramps round to whole 8-bit steps before losing three
// bits: red at x = 8 of 64 is 31.875, which becomes 32 and then 4, where cutting off would give 3.
// Dithering adds its offset after that rounding: at (8,0) the offset is -4, so 32, 64, 223 become
// 28, 60, 219 and then 3, 7, 27.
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
     {{7, 0, Rgb5(3, 0, 0)}, {8, 0, Rgb5(4, 0, 0)}, {63, 0, Rgb5(31, 0, 0)}, {8, 1, Rgb5(4, 0, 3)}, {0, 7, Rgb5(0, 0, 21)}}},
    {"stretched and mirrored textures", false, 0,
     {{kQuad | kTextured | kRaw, {Tex(0, 0, 0, 0), Tex(32, 0, 16, 0), Tex(0, 16, 0, 16), Tex(32, 16, 16, 16)}, kPage15},
      {kQuad | kTextured | kRaw, {Tex(34, 0, 0, 0), Tex(82, 0, 16, 0), Tex(34, 8, 0, 8), Tex(82, 8, 16, 8)}, kPage15},
      {kQuad | kTextured | kRaw, {Tex(0, 20, 0, 0), Tex(16, 20, 16, 0), Tex(0, 36, 0, 8), Tex(16, 36, 16, 8)}, kPage4, kClut4},
      {kQuad | kTextured | kRaw, {Tex(20, 20, 15, 0), Tex(36, 20, 0, 0), Tex(20, 36, 15, 16), Tex(36, 36, 0, 16)}, kPage15}},
     {{0, 0, T15(0, 0)}, {1, 0, T15(1, 0)}, {2, 0, T15(1, 0)}, {16, 5, T15(8, 5)}, {31, 15, T15(16, 15)},
      {35, 2, T15(0, 2)}, {36, 2, T15(1, 2)}, {81, 7, T15(16, 7)},
      {5, 23, static_cast<std::uint16_t>(Clut4(Tex4Index(5, 2)) & 0x7FFF)},
      {20, 24, T15(15, 4)}, {21, 24, T15(14, 4)}, {28, 24, T15(8, 4)}, {35, 24, T15(1, 4)}}},
    {"dithered Gouraud ramp", true, 0,
     {{kGouraud | kQuad, {At(0, 0, 0, 64, 255), At(64, 0, 255, 64, 0), At(0, 8, 0, 64, 255), At(64, 8, 255, 64, 0)}}},
     {{8, 0, Rgb5(3, 7, 27)}, {9, 0, Rgb5(4, 8, 27)}, {10, 1, Rgb5(5, 8, 27)}, {0, 0, Rgb5(0, 7, 31)}, {1, 0, Rgb5(0, 8, 31)}}},
    {"dithered, modulated texture", true, 0,
     {{kGouraud | kTextured, {Tex(0, 0, 0, 0, 255, 128, 64), Tex(40, 4, 15, 0, 128, 128, 128), Tex(8, 30, 0, 15, 64, 200, 255)}, kPage15}},
     {{1, 1, Rgb5(0, 0, 16)}, {0, 0, 0}}},
};

// Columns captured on the console for the rows of thin quads, dithering off.
TEST(ConsoleModelTest, StepsTheCapturedRowsAsTheConsoleDid) {
    // The first column showing the green texel. Exact rounding of x / w would put it at 50 for
    // width 100 and 125 for width 250, but the captures have 52 and 128, so a model that divides
    // exactly fails here.
    struct FirstGreen {
        int w, column;  // -1: none
    };
    std::vector<FirstGreen> firsts = {{1, -1}, {2, 1},  {3, 2},  {4, 2},   {5, 3},   {6, 4},   {7, 4},  {8, 4},
                                      {9, 5},  {10, 6}, {11, 6}, {100, 52}, {101, 52}, {102, 52}, {103, 53}};
    for (int w = 250; w <= 255; ++w) firsts.push_back({w, 128});
    const Image textured = Model(CapturedRows(true, false), kRows);
    for (const FirstGreen& f : firsts) {
        // With no green column, the whole row is expected red.
        const int first = f.column < 0 ? f.w : f.column;
        for (int x = 0; x < f.w; ++x) {
            ASSERT_EQ(Hex(textured.At(x, f.w)), Hex(x < first ? kRed : kGreen)) << "width " << f.w << ", column " << x;
        }
        EXPECT_EQ(textured.At(f.w, f.w), 0) << "width " << f.w << ": the right edge is not drawn";
    }

    // Shades from column 0 rightwards; a list may stop before the row does, as the one for width
    // 100 does after twelve columns.
    struct Shades {
        int w;
        std::vector<std::pair<int, int>> red_green;
    };
    // Width 8, column 4 shows the rounding: red and green are both 127.5, become 128 and give 16
    // each.
    const Shades shades[] = {
        {3, {{31, 0}, {21, 10}, {10, 21}}},
        {5, {{31, 0}, {25, 6}, {19, 12}, {12, 19}, {6, 25}}},
        {8, {{31, 0}, {27, 4}, {23, 8}, {19, 12}, {16, 16}, {12, 19}, {8, 23}, {4, 27}}},
        {10, {{31, 0}, {28, 3}, {25, 6}, {22, 9}, {19, 12}, {16, 16}, {12, 19}, {9, 22}, {6, 25}, {3, 28}}},
        {100, {{31, 0}, {31, 0}, {31, 0}, {30, 1}, {30, 1}, {30, 1}, {30, 1}, {29, 2}, {29, 2}, {29, 2}, {28, 3}, {28, 3}}},
    };
    const Image shaded = Model(CapturedRows(false, false), kRows);
    for (const Shades& s : shades) {
        for (std::size_t x = 0; x < s.red_green.size(); ++x) {
            const auto [r, g] = s.red_green[x];
            EXPECT_EQ(Hex(shaded.At(static_cast<int>(x), s.w)), Hex(Rgb5(r, g, 0))) << "width " << s.w << ", column " << x;
        }
    }
}

class GpuRasterRulesTest : public DeviceDrawTest {
protected:
    // The loops below leave the resolution at 4, or at whatever value a failed assertion stopped
    // on. This runs in either case, so the setting does not leak into later tests.
    void TearDown() override { Ruze_VideoSetInternalResolution(1); }
};

TEST_F(GpuRasterRulesTest, ResolutionOneDrawsWhatTheConsoleDraws) {
    for (const Case& c : kCases) {
        const Image want = Model(c);
        for (const Spot& s : c.spots) {
            // The hand-worked pixels check the model first and end the test if it is wrong, since
            // the device comparison below means nothing against a wrong model.
            ASSERT_EQ(Hex(want.At(s.x, s.y)), Hex(s.want)) << c.what << ": the model at " << s.x << "," << s.y;
        }
        EXPECT_EQ(Differences(DrawOnDevice(c), want), "") << c.what;
    }
}

TEST_F(GpuRasterRulesTest, CapturedRowsStepAsTheConsoleWithAndWithoutDithering) {
    for (bool textured : {true, false}) {
        for (bool dither : {false, true}) {
            const Case c = CapturedRows(textured, dither);
            // The textured rows are modulated by 0x80 rather than raw, so dithering applies to
            // them as well as to the Gouraud rows.
            EXPECT_EQ(Differences(DrawOnDevice(c, kRows), Model(c, kRows)), "") << c.what << (dither ? ", dithered" : "");
        }
    }
}

// Random shaded, textured and dithered triangles and quads, whose planes rarely land on whole
// steps: every pixel, wherever its value falls between steps, is the console's.
TEST_F(GpuRasterRulesTest, RandomPolygonsDrawWhatTheConsoleDraws) {
    // A fixed seed gives the same polygons on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    auto random = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        // Takes the upper half because the low bits of such a generator repeat after short
        // periods. The result lies in 0 to n - 1, and n must be positive.
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
    };
    int covered = 0, differing = 0;
    for (int k = 0; k < 200; ++k) {
        const bool textured = random(2) == 1, quad = random(2) == 1;
        Prim p{static_cast<std::uint8_t>(kGouraud | (textured ? kTextured : 0) | (quad ? kQuad : 0)), {}, kPage15};
        for (int j = 0; j < (quad ? 4 : 3); ++j) {
            // Braces evaluate their values from left to right, which fixes the order of the random
            // calls; function arguments would leave that order to the compiler. Corners may fall
            // in any order, so quads can cross themselves.
            p.corners.push_back(Corner{random(kCell.w), random(kCell.h), random(256), random(256), random(256), random(16), random(16)});
        }
        const Case c{"random", random(2) == 1, 0, {p}, {}};
        const Image want = Model(c);
        const Image got = DrawOnDevice(c);
        for (std::size_t i = 0; i < got.px.size(); ++i) {
            covered += want.px[i] != 0;
            differing += got.px[i] != want.px[i];
        }
    }
    // Guards against passing on empty pictures: 200 polygons must leave on average more than 250
    // pixels that are not black.
    EXPECT_GT(covered, 50000);
    EXPECT_EQ(differing, 0);
}

// A 48 x 48 square cut into quads whose inner corners are moved off the grid, drawn adding grey to
// black: every pixel of the square, at every internal resolution, is drawn exactly once.
TEST_F(GpuRasterRulesTest, SharedEdgesNeverCrackOrOverlapAtAnyInternalResolution) {
    constexpr int kCells = 4, kStep = 12, kSide = kCells * kStep, kBorder = 2;
    Corner grid[kCells + 1][kCells + 1];
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            const bool inner = i > 0 && i < kCells && j > 0 && j < kCells;
            // Inner corners move by -3 to 3 pixels, so neighbours along a row or column stay at
            // least 6 of the 12 pixels apart. Corner i = 1, j = 2 moves by (3, 3) to (15, 27).
            // Outer corners stay put, keeping the outline an exact square.
            const int dx = inner ? (i * 7 + j * 3) % 7 - 3 : 0, dy = inner ? (i * 5 + j * 11) % 7 - 3 : 0;
            grid[j][i] = At(i * kStep + dx, j * kStep + dy, 64, 64, 64);
        }
    }
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(Ruze_VideoSetInternalResolution(n), 0);
        ASSERT_EQ(Ruze_VideoGetInternalResolution(), n);
        // Needed for each resolution, because adding would build on the grey of the round before.
        // The border is cleared too, so that pixels drawn outside the square show up.
        Clear(kCell.x - kBorder, kCell.y - kBorder, kSide + 2 * kBorder, kSide + 2 * kBorder, 0, 0, 0);
        PacketList list;
        // The drawing area spans all of VRAM, so clipping cannot hide a pixel drawn beyond the
        // square.
        list.AddWords({AreaStart(0, 0), AreaEnd(1023, 511), Offset(kCell.x, kCell.y), Mode(GetTPage(0, 1, 0, 0))});
        for (int j = 0; j < kCells; ++j) {
            for (int i = 0; i < kCells; ++i) {
                // Adjoining quads take their common corners from the same grid points, so each
                // inner edge is drawn from both sides with identical ends.
                AddPrim(list, Prim{kQuad | kSemi, {grid[j][i], grid[j][i + 1], grid[j + 1][i], grid[j + 1][i + 1]}});
            }
        }
        list.Draw();
        // Above resolution 1 the picture is checked in the scaled target, where one VRAM pixel
        // covers n x n target pixels; reading VRAM back at its own size could miss a thin crack.
        SDL_GPUTexture* target = n == 1 ? g_gpu.vram_render : g_gpu.scaled_vram_render;
        ASSERT_NE(target, nullptr);
        const int side = (kSide + 2 * kBorder) * n;
        std::uint8_t* rgb = AllocRgb888Region(target, (kCell.x - kBorder) * n, (kCell.y - kBorder) * n, side, side);
        ASSERT_NE(rgb, nullptr);
        int wrong = 0;
        std::string first;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // In target pixels: at n = 2 the square spans 4 to 99 of the 104 read.
                const bool inside = x >= kBorder * n && x < (kBorder + kSide) * n && y >= kBorder * n && y < (kBorder + kSide) * n;
                // Red stands for the whole pixel, as the grey has three equal components.
                const int got = rgb[(y * side + x) * 3];
                if (got == (inside ? sov_gpu_expand5(8) : 0)) continue;
                if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(got);
            }
        }
        std::free(rgb);
        EXPECT_EQ(wrong, 0) << "at " << n << "x, first target pixel " << first;
    }
}

// Textures shrunk to half size on polygons with level and slanted edges: at every internal
// resolution each pixel shows a texel between the corners' texture coordinates, never one beside.
TEST_F(GpuRasterRulesTest, ShrunkTexturesStayWithinTheirCornersAtAnyInternalResolution) {
    // The first quad spreads 12 texels over 6 pixels, two per pixel. Raw texels without dithering
    // keep their exact colour, from which the check below reads u and v back.
    const Case c{"shrunk textures", false, 0,
                 {{kQuad | kTextured | kRaw, {Tex(0, 0, 2, 2), Tex(6, 0, 14, 2), Tex(0, 6, 2, 14), Tex(6, 6, 14, 14)}, kPage15},
                  {kTextured | kRaw, {Tex(13, 1, 2, 2), Tex(19, 4, 14, 8), Tex(9, 7, 8, 14)}, kPage15}},
                 {}};
    constexpr int kSide = 24;
    for (int n = 1; n <= 4; ++n) {
        ASSERT_EQ(Ruze_VideoSetInternalResolution(n), 0);
        // The returned image is not used: it has VRAM's size, while the check needs the target's
        // pixels.
        DrawOnDevice(c);
        SDL_GPUTexture* target = n == 1 ? g_gpu.vram_render : g_gpu.scaled_vram_render;
        ASSERT_NE(target, nullptr);
        std::uint8_t* rgb = AllocRgb888Region(target, kCell.x * n, kCell.y * n, kSide * n, kSide * n);
        ASSERT_NE(rgb, nullptr);
        // Inverts sov_gpu_expand5 by search; a value that matches no level ends at 31.
        auto five = [](int c8) {
            int c = 0;
            while (c < 31 && sov_gpu_expand5(static_cast<std::uint32_t>(c)) != c8) ++c;
            return c;
        };
        int drawn = 0, outside = 0;
        std::string first;
        for (int i = 0; i < kSide * n * kSide * n; ++i) {
            const std::uint8_t* p = rgb + i * 3;
            // Black means not drawn. No texel of the 16 x 16 texture is black, as its blue, 31 -
            // u, is at least 16.
            if (p[0] + p[1] + p[2] == 0) continue;
            ++drawn;
            // Tex15 stores 2u in red and 2v in green, so halving recovers them. Column 16 wraps to
            // red 0 and reads as u = 0, which still counts as outside.
            const int u = five(p[0]) / 2, v = five(p[1]) / 2;
            if (u >= 2 && u <= 14 && v >= 2 && v <= 14) continue;
            if (outside++ == 0) first = std::to_string(i % (kSide * n)) + "," + std::to_string(i / (kSide * n)) + " shows " + std::to_string(u) + "," + std::to_string(v);
        }
        std::free(rgb);
        // The quad covers 36 pixels and the triangle an area of 24, together 60 at resolution 1
        // and n * n times that above it. The lower bound leaves room for edges but fails if a
        // shape is missing.
        EXPECT_GT(drawn, 40 * n * n);
        EXPECT_EQ(outside, 0) << "at " << n << "x, first target pixel " << first;
    }
}

}  // namespace
