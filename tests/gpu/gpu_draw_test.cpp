// Drawing on the real device (software Vulkan when there is no GPU): the reference scene against
// its golden image, VRAM transfers, copies and fills, and the batcher's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gpu/gpu_draw.h"
#include "gpu/gpu_pixels.h"
#include "gpu_scene.h"

namespace {

using namespace gpu_test;

const std::string kGolden = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/scene.sovv";

class GpuDrawTest : public DeviceDrawTest {};

// The largest difference over the three colour channels, in 5-bit steps. The mask bit is not
// compared.
int ChannelDistance(std::uint16_t a, std::uint16_t b) {
    return std::max({std::abs(R5(a) - R5(b)), std::abs(G5(a) - G5(b)), std::abs(B5(a) - B5(b))});
}

// The wanted values may lie outside 0 to 31, so callers can pass the plain blending sum: 39 is
// compared as 31 and -23 as 0, as a saturating blend stores them. One step of rounding is allowed
// per channel.
void ExpectNear5(std::uint16_t got, int r, int g, int b, const char* what) {
    EXPECT_LE(std::abs(R5(got) - std::clamp(r, 0, 31)), 1) << what;
    EXPECT_LE(std::abs(G5(got) - std::clamp(g, 0, 31)), 1) << what;
    EXPECT_LE(std::abs(B5(got) - std::clamp(b, 0, 31)), 1) << what;
}

// All 65,536 values must survive the trip to RGBA and back, mask bit included. The widened values
// fit repeating the top bits below: 16 gives 16 x 8 + 16 / 4 = 132, and 31 gives 248 + 7 = 255.
TEST(GpuPixelTest, ConversionRoundTripsEveryValue) {
    for (std::uint32_t p = 0; p < 65536; ++p) {
        std::uint8_t rgba[4];
        sov_gpu_pixel_to_rgba(static_cast<std::uint16_t>(p), rgba);
        ASSERT_EQ(sov_gpu_rgba_to_pixel(rgba), p);
    }
    EXPECT_EQ(sov_gpu_expand5(0), 0);
    EXPECT_EQ(sov_gpu_expand5(1), 8);
    EXPECT_EQ(sov_gpu_expand5(16), 132);
    EXPECT_EQ(sov_gpu_expand5(31), 255);
    std::uint8_t rgba[4];
    // Black with only the mask bit set: the colour bytes stay 0 and the bit travels in alpha.
    sov_gpu_pixel_to_rgba(0x8000, rgba);
    EXPECT_EQ(rgba[0] + rgba[1] + rgba[2], 0);
    EXPECT_EQ(rgba[3], 255);
}

// 256 x 256 pixels hold each 16-bit value exactly once, so a change to any colour or mask bit on
// the way through the device shows up.
TEST_F(GpuDrawTest, UploadAndDownloadRoundTripEveryValue) {
    std::vector<std::uint16_t> all(65536);
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint16_t>(i);
    Write(256, 256, 256, 256, all.data());
    const Image back = Read(256, 256, 256, 256);
    EXPECT_EQ(back.px, all);
}

TEST_F(GpuDrawTest, UploadPastTheRightEdgeIsClampedAndOversizeIsSkipped) {
    Clear(0, 0, 1023, 16, 0, 0, 0);
    Clear(1016, 0, 8, 16, 0, 0, 0);  // the clear stops at 1023 columns
    // From x 1000 only 24 of the 100 columns fit. The source rows are still 100 pixels apart, so
    // clamping the width must not change the step between rows: row 1 starts at strip[100], not
    // strip[24]. The row number in the green channel would reveal a wrong step.
    std::vector<std::uint16_t> strip(100 * 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 100; ++x) strip[static_cast<std::size_t>(y * 100 + x)] = Rgb5(x % 32, y, 7, true);
    }
    Write(1000, 0, 100, 10, strip.data());
    const Image right = Read(1000, 0, 24, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 24; ++x) ASSERT_EQ(right.At(x, y), Rgb5(x % 32, y, 7, true)) << x << "," << y;
    }
    // 100 - 24 = 76 columns fall past the edge; these are the places they would land in if they
    // wrapped.
    const Image left = Read(0, 0, 76, 10);
    EXPECT_TRUE(std::all_of(left.px.begin(), left.px.end(), [](std::uint16_t p) { return p == 0; }))
        << "columns past the edge are not wrapped to the left";

    // 513 rows are one more than VRAM has. The upload is skipped whole rather than clamped, so the
    // corner keeps its cleared 0 and does not turn 0x7FFF.
    std::vector<std::uint16_t> huge(1024 * 513, 0x7FFF);
    Write(0, 0, 1024, 513, huge.data());
    EXPECT_EQ(Read(0, 0, 1, 1).At(0, 0), 0);
}

TEST_F(GpuDrawTest, DownloadOutsideVramIsRefused) {
    std::uint16_t sentinel[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    // One rectangle for each way out: past the right edge (1022 + 4 > 1024), a negative x, past
    // the bottom (511 + 2 > 512) and a negative width. The sentinel has room for four pixels, the
    // most that any of them asks for.
    for (RECT r : {RECT{1022, 0, 4, 1}, RECT{-1, 0, 2, 1}, RECT{0, 511, 1, 2}, RECT{0, 0, -2, 1}}) {
        GPU_DataRead(&r, reinterpret_cast<u_long*>(sentinel));
        Ruze_GpuExeque();
        EXPECT_EQ(sentinel[0], 0xAAAA);
    }
}

TEST_F(GpuDrawTest, FillsStoreFiveBitsAndClearTheMaskBit) {
    // Starting from 0xFFFF sets every mask bit, so the test can tell a fill that clears the bit
    // from one that leaves it alone.
    std::vector<std::uint16_t> masked(64 * 4, 0xFFFF);
    Write(0, 300, 64, 4, masked.data());
    // The low three bits of each byte are dropped, not rounded: 0x17 (23) becomes 2, 0x88 (136)
    // becomes 17 and 0xFF becomes 31.
    Clear(0, 300, 64, 4, 0x17, 0x88, 0xFF);
    const Image img = Read(0, 300, 64, 4);
    EXPECT_TRUE(std::all_of(img.px.begin(), img.px.end(), [](std::uint16_t p) { return p == Rgb5(2, 17, 31); }));
}

// The console copies overlapping rectangles row by row from the top.
std::vector<std::uint16_t> ModelCopy(std::vector<std::uint16_t> vram, int w0, int sx, int sy, int w, int h, int dx, int dy) {
    for (int row = 0; row < h; ++row) {
        // The row is buffered before it is written, so overlap within a row does no harm. Overlap
        // between rows does matter: in the downward case (source y 2, target y 6) row 4 reads y 6,
        // which row 0 has already overwritten in part.
        std::vector<std::uint16_t> line(vram.begin() + (sy + row) * w0 + sx, vram.begin() + (sy + row) * w0 + sx + w);
        std::copy(line.begin(), line.end(), vram.begin() + (dy + row) * w0 + dx);
    }
    return vram;
}

TEST_F(GpuDrawTest, VramCopies) {
    struct Case {
        const char* what;
        int sx, sy, w, h, dx, dy;
    };
    const Case cases[] = {
        {"apart", 0, 0, 16, 8, 40, 20},
        {"one-pixel strip one to the right", 2, 3, 20, 1, 3, 3},
        {"same rows, overlapping left", 10, 0, 20, 8, 4, 0},
        {"overlapping downwards", 4, 2, 16, 12, 8, 6},
        {"overlapping upwards", 4, 10, 16, 12, 6, 4},
        {"onto itself", 5, 5, 10, 10, 5, 5},
    };
    constexpr int kW = 64, kH = 32;
    std::vector<std::uint16_t> base(kW * kH);
    // 37 is odd, so the 2,048 values stay distinct even after wrapping at 16 bits, and any
    // misplaced pixel is noticed. Many have the mask bit set, which a copy must keep.
    for (int i = 0; i < kW * kH; ++i) base[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 37 + 11);
    for (const Case& c : cases) {
        Write(0, 0, kW, kH, base.data());
        PacketList list;
        // The packet is the command, the source, the target and the size, each position or size
        // with y or height in the upper half: source (2, 3) becomes 0x00030002.
        list.AddWords({0x80000000u, static_cast<std::uint32_t>(c.sy << 16 | c.sx), static_cast<std::uint32_t>(c.dy << 16 | c.dx),
                       static_cast<std::uint32_t>(c.h << 16 | c.w)});
        list.Draw();
        EXPECT_EQ(Read(0, 0, kW, kH).px, ModelCopy(base, kW, c.sx, c.sy, c.w, c.h, c.dx, c.dy)) << c.what;
    }
}

TEST_F(GpuDrawTest, SceneMatchesTheConsoleRulesAndItsGoldenImage) {
    DrawScene();
    const Image img = Read(0, 0, 256, 128);
    // The picture is saved before any check, so it is there to look at even when an assertion ends
    // the test early.
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) SavePpm(dump, img);
    const std::uint16_t bg = Rgb5(8, 8, 16);

    EXPECT_EQ(img.At(10, 10), Rgb5(31, 0, 0)) << "flat triangle";
    EXPECT_EQ(img.At(39, 39), bg) << "outside the triangle";
    for (int v = 0; v < 16; ++v) {
        for (int u = 0; u < 16; ++u) {
            // Index 0 is transparent here and leaves the background. The mask bit of a 4-bit CLUT
            // entry or a direct texel is stripped from the expected value, because the frame holds
            // only the colour.
            const int i4 = Tex4Index(u, v), i8 = Tex8Index(u, v);
            ASSERT_EQ(img.At(164 + u, 4 + v), i4 ? Clut4(i4) & 0x7FFF : bg) << "4-bit CLUT " << u << "," << v;
            ASSERT_EQ(img.At(184 + u, 4 + v), i8 ? Clut8(i8) : bg) << "8-bit CLUT " << u << "," << v;
            ASSERT_EQ(img.At(204 + u, 4 + v), Tex15(u, v) & 0x7FFF) << "15-bit direct " << u << "," << v;
            ASSERT_EQ(img.At(4 + u, 44 + v), i4 ? Clut4(i4) & 0x7FFF : bg) << "raw sprite " << u << "," << v;
        }
    }
    // Semi-transparency of F = (31, 16, 2) over B = (8, 8, 16), within one step of the console.
    const char* names[] = {"B/2+F/2", "B+F", "B-F", "B+F/4"};
    // Left unclamped, since ExpectNear5 clamps them. Red, for example: (8 + 31) / 2 = 19, 8 + 31 =
    // 39, 8 - 31 = -23 and 8 + 31 / 4 = 15.
    const int want[4][3] = {{19, 12, 9}, {39, 24, 18}, {-23, -8, 14}, {15, 12, 16}};
    for (int abr = 0; abr < 4; ++abr) {
        ExpectNear5(img.At(96 + abr * 20, 52), want[abr][0], want[abr][1], want[abr][2], names[abr]);
    }
    // Textured: texels with the mask bit are blended, texels without it stay opaque.
    for (int u : {0, 7, 8, 15}) {
        const std::uint16_t t = Tex15(u, 5);
        // Columns 0 to 7 hold texels with the mask bit and columns 8 to 15 texels without it, so
        // the chosen columns test both ends of each half. Opaque texels must match exactly;
        // blended ones may be a step off.
        if (u < 8) {
            ExpectNear5(img.At(168 + u, 49), 8 - R5(t), 8 - G5(t), 16 - B5(t), "B-T");
            ExpectNear5(img.At(188 + u, 49), (8 + R5(t)) / 2, (8 + G5(t)) / 2, (16 + B5(t)) / 2, "B/2+T/2");
        } else {
            EXPECT_EQ(img.At(168 + u, 49), t) << "opaque texel in mode 2";
            EXPECT_EQ(img.At(188 + u, 49), t) << "opaque texel in mode 0";
        }
    }
    EXPECT_EQ(img.At(140, 70), Rgb5(31, 31, 31)) << "a line of length 0 covers one pixel";
    EXPECT_EQ(img.At(141, 70), bg);
    EXPECT_EQ(img.At(140, 71), bg);
    for (int u = 0; u < 16; ++u) {
        // The texture window forces bit 3 of u to 1, so columns 0 to 7 show texels 8 to 15 and
        // columns 8 to 15 show the same ones again: u 3 and u 11 both read texel 11.
        const int wu = (u & 0xF7) | 8;
        EXPECT_EQ(img.At(150 + u, 72), Tex4Index(wu, 2) ? Clut4(Tex4Index(wu, 2)) & 0x7FFF : bg) << "window " << u;
    }
    EXPECT_EQ(img.At(192, 104), Rgb5(30, 16, 6)) << "fill";
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) ASSERT_EQ(img.At(200 + x, 80 + y), img.At(4 + x, 4 + y)) << "copy";
    }
    EXPECT_EQ(img.At(68 + 3, 44 + 3), Rgb5(31, 0, 0)) << "8x8 tile";
    EXPECT_EQ(img.At(80, 44), Rgb5(0, 31, 0)) << "1x1 tile";
    EXPECT_EQ(img.At(81, 44), bg);

    // The comparison with the whole golden image comes last, so a broken drawing rule is first
    // reported by the named checks above.
    EXPECT_EQ(GoldenMismatch(kGolden, img), "");
}

TEST_F(GpuDrawTest, SceneAtInternalResolutionTwoDownsamplesToTheSamePicture) {
    ASSERT_EQ(Ruze_VideoSetInternalResolution(2), 0);
    ASSERT_EQ(Ruze_VideoGetInternalResolution(), 2);
    DrawScene();
    const Image img = Read(0, 0, 256, 128);
    Image golden;
    ASSERT_TRUE(LoadGolden(kGolden, golden));
    // Tolerance: edges sampled on the finer grid may land on the other side of a pixel (about 0.4%
    // of this scene), so at most 1% of the pixels may differ by more than one 5-bit step.
    int differing = 0;
    for (int y = 0; y < img.h; ++y) {
        // Each comparison adds 0 or 1. With 256 x 128 pixels the limit below comes to 327.
        for (int x = 0; x < img.w; ++x) differing += ChannelDistance(img.At(x, y), golden.At(x, y)) > 1;
    }
    RecordProperty("differing_pixels", differing);
    EXPECT_LE(differing, img.w * img.h / 100);
    EXPECT_EQ(img.At(10, 10), Rgb5(31, 0, 0));
    // A refused resolution returns -1 and must leave the current one in force.
    EXPECT_EQ(Ruze_VideoSetInternalResolution(9), -1);
    EXPECT_EQ(Ruze_VideoGetInternalResolution(), 2);
}

TEST_F(GpuDrawTest, OverlappingSubtractiveSpritesAreDrawnOneAfterTheOther) {
    UploadTextures();
    Clear(300, 300, 16, 16, 0xF8, 0xF8, 0xF8);
    PacketList list;
    // The clip stays clear of the texture page, so both sprites share one batch.
    list.AddWords({AreaStart(0, 256), AreaEnd(511, 511), Mode(GetTPage(2, 2, kTex15X, 0))});
    for (int u : {8, 0}) {  // opaque texels first, then texels with the mask bit over them
        auto& s = list.Add<SPRT_8>(3, 0x77);
        // Both sprites cover the same 8 x 8 pixels, but the second takes its texels from eight
        // columns further left, the half with the mask bit.
        s.x0 = 300, s.y0 = 300, s.u0 = static_cast<u_char>(u), s.v0 = 4;
    }
    list.Draw();
    // Pixel (303, 302) is offset (3, 2) in both sprites, so they read texels (11, 6) and (3, 6).
    // Had both been blended against the picture from before the batch, the second would subtract
    // from the white clear, giving 31 - over instead of under - over.
    const std::uint16_t under = Tex15(8 + 3, 4 + 2), over = Tex15(3, 4 + 2);
    ExpectNear5(Read(303, 302, 1, 1).At(0, 0), R5(under) - R5(over), G5(under) - G5(over), B5(under) - B5(over),
                "second sprite subtracts from the first one's opaque texels");
}

TEST_F(GpuDrawTest, HdQuadSamplesItsTextureLayer) {
    // A page cell: clut = layer x 256 + cell, cell 1 being the 64 x 64 texels at column 64.
    ASSERT_EQ(sov_hd_texture_create(0, 2, 128, 1), 0);
    std::vector<std::uint8_t> cell(64 * 64 * 4);
    for (std::size_t i = 0; i < cell.size(); i += 4) cell[i] = 0, cell[i + 1] = 255, cell[i + 2] = 0, cell[i + 3] = 255;
    // Only cell 1 of layer 1 is filled with green, so a quad that picks another layer or cell
    // cannot produce the green expected below.
    ASSERT_EQ(sov_hd_texture_upload(0, 1, 64, 0, 64, 64, cell.data()), 0);
    EXPECT_EQ(sov_hd_texture_upload(1, 0, 0, 0, 4, 4, cell.data()), -1) << "no texture in slot 1";
    Clear(400, 400, 32, 32, 0, 0, 0);
    Ruze_GpuExeque();  // the clear is queued; run it before drawing directly
    Draw_SetAreaStart(0, 0);
    Draw_SetAreaEnd(1023, 511);
    // The quad is 16 pixels wide and spans 64 texels, four texels to a pixel. Its right edge is at
    // x 416, so the pixel read at x 420 must stay black.
    const std::int16_t xy[8] = {400, 400, 416, 400, 400, 416, 416, 416};
    const std::uint16_t uv[8] = {0, 0, 64, 0, 0, 64, 64, 64};
    EXPECT_EQ(sov_hd_quad(xy, uv, 0x808080FFu, 0, 0x1000, 1 * 256 + 1), 4);
    // sov_hd_quad only adds to the batch; the flush draws it before the pixels are read.
    Draw_FlushBuffer();
    EXPECT_EQ(Read(408, 408, 1, 1).At(0, 0), Rgb5(0, 31, 0));
    EXPECT_EQ(Read(420, 408, 1, 1).At(0, 0), Rgb5(0, 0, 0));
    sov_hd_texture_release(0);
    EXPECT_EQ(g_gpu.hd_textures[0], nullptr);
}

TEST_F(GpuDrawTest, VramDumpIsRgbOfTheWholeImage) {
    Clear(0, 0, 1023, 511, 0, 0, 0);
    Clear(1000, 500, 4, 4, 0xFF, 0x80, 0x08);
    Ruze_GpuExeque();
    int w = 0, h = 0;
    std::uint8_t* rgb = Ruze_VideoAllocVramDump(&w, &h);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 512);
    // Three bytes per pixel and 1,024 pixels per row, with no padding. (1001, 501) lies inside the
    // small filled square, whose colour is stored as 5-bit 31, 16, 1 and widened again to 255,
    // 132, 8.
    const std::uint8_t* p = rgb + (501 * 1024 + 1001) * 3;
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], sov_gpu_expand5(16));
    EXPECT_EQ(p[2], sov_gpu_expand5(1));
    EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
    // The dump belongs to the caller and is released with free.
    std::free(rgb);
}

TEST_F(GpuDrawTest, TexturedSpriteSeesWhatTheSameBatchDrewFirst) {
    Clear(600, 300, 16, 16, 0, 0, 0);
    Clear(700, 300, 16, 16, 0, 0, 0);
    PacketList list;
    list.AddWords({AreaStart(0, 0), AreaEnd(1023, 511), Mode(GetTPage(2, 0, 576, 256))});
    auto& tile = list.Add<TILE_16>(2, 0x78);
    tile.r0 = 0xFF;
    tile.x0 = 600, tile.y0 = 300;
    auto& sprite = list.Add<SPRT_16>(3, 0x7D);
    // The page starts at (576, 256) and is 15-bit, one texel per VRAM pixel, so u 24, v 44 is
    // (600, 300), the tile's own corner. The tile must therefore reach VRAM before the sprite
    // samples it; otherwise the sprite would copy the black clear.
    sprite.x0 = 700, sprite.y0 = 300, sprite.u0 = 24, sprite.v0 = 44;
    list.Draw();
    EXPECT_EQ(Read(708, 308, 1, 1).At(0, 0), Rgb5(31, 0, 0));
}

// The field's menu windows are drawn into the lower buffer (y 240 to 463) from a page at (256, 256)
// whose texels lie in rows 480 to 511: a textured primitive is drawn with the batch before it only
// when the texels it reads lie where the batch draws, not when its page merely meets the clip.
TEST_F(GpuDrawTest, ATexturedPrimitiveDrawsThePendingBatchOnlyWhenItReadsWhereTheBatchDraws) {
    const std::uint32_t page = GetTPage(0, 0, 256, 256);
    const auto tile = [](int x, int y) {
        return std::vector<std::uint64_t>{0x60FF0000u, static_cast<std::uint64_t>(y << 16 | x), 16u << 16 | 16u};
    };
    // Code, position, texture word (u, v, CLUT at (256, 500)), size.
    const auto sprite = [](std::uint32_t code, int u, int v, int w, int h) {
        std::vector<std::uint64_t> s{code, 300u << 16 | 20u, (0x7D10u << 16) | static_cast<std::uint32_t>(v << 8 | u)};
        // Only code 0x64 carries a size word. Code 0x7C has a fixed size of 16 x 16, so its case
        // passes 0 for both.
        if (code >> 24 == 0x64) s.push_back(static_cast<std::uint32_t>(h << 16 | w));
        return s;
    };
    const auto polygon = [](int v_low, int v_high) {
        const std::uint64_t corner[4] = {250u << 16 | 20u, 250u << 16 | 40u, 270u << 16 | 20u, 270u << 16 | 40u};
        const int uv[4][2] = {{0, v_low}, {16, v_low}, {0, v_high}, {16, v_high}};
        std::vector<std::uint64_t> p{0x2C808080u};
        for (int i = 0; i < 4; ++i) {
            p.push_back(corner[i]);
            // The upper half of the first texture word names the CLUT and that of the second the
            // texture page; in the other two it is unused.
            const std::uint32_t upper = i == 0 ? 0x7D10u : i == 1 ? GetTPage(0, 0, 256, 256) : 0u;
            p.push_back(upper << 16 | static_cast<std::uint32_t>(uv[i][1] << 8 | uv[i][0]));
        }
        return p;
    };
    // A row is 256 + v: v 224 gives row 480, below the clip's last row 463, while v 200 gives 456,
    // inside it. The texels lie within the clip's columns too (u 0x68 in a 4-bit page is x 256 +
    // 104 / 4 = 282), so the rows alone decide. In the wrapping case, v 250 to 261 comes round to
    // v 0 to 5, rows 256 to 261.
    const struct Case {
        const char* what;
        std::vector<std::uint64_t> words;
        bool drawn_first;
    } cases[] = {
        {"a sprite from rows 480 to 491", sprite(0x64808080u, 0x68, 224, 16, 12), false},
        {"a sprite from rows 456 to 467", sprite(0x64808080u, 0x68, 200, 16, 12), true},
        {"a 16 x 16 sprite from row 496", sprite(0x7C808080u, 0, 240, 0, 0), false},
        {"a sprite whose rows run past the page's last into its first", sprite(0x64808080u, 0, 250, 8, 12), true},
        {"a quad from rows 480 to 500", polygon(224, 244), false},
        {"a quad from rows 450 to 500", polygon(194, 244), true},
    };
    for (const Case& c : cases) {
        Draw_ResetBuffer();
        Draw_SetAreaStart(0, 240);
        Draw_SetAreaEnd(319, 463);
        Draw_SetTexpageMode(page);
        const std::vector<std::uint64_t> first = tile(10, 250);
        Draw_PushPrim(first.data(), static_cast<int>(first.size()));
        ASSERT_EQ(g_gpu_batch.n_vertices, 4) << c.what;
        Draw_PushPrim(c.words.data(), static_cast<int>(c.words.size()));
        // A count of 4 means the tile was drawn and only the new primitive is waiting; 8 means
        // both share the batch. The tile covers just rows 250 to 265, so the sprite from row 456
        // shows that the clip counts, not the pixels really covered.
        EXPECT_EQ(g_gpu_batch.n_vertices, c.drawn_first ? 4 : 8) << c.what;
    }
    // Under a texture window the whole page counts.
    Draw_ResetBuffer();
    // The same sprite as in the first case, which could share the batch there, now forces it out.
    Draw_SetTextureWindow(1, 1, 0, 0);
    const std::vector<std::uint64_t> first = tile(10, 250), windowed = sprite(0x64808080u, 0x68, 224, 16, 12);
    Draw_PushPrim(first.data(), static_cast<int>(first.size()));
    Draw_PushPrim(windowed.data(), static_cast<int>(windowed.size()));
    EXPECT_EQ(g_gpu_batch.n_vertices, 4);
    Draw_ResetBuffer();
}

TEST_F(GpuDrawTest, SeventeenthDownloadWaitsForTheFirstSixteen) {
    Ruze_GpuWriteGP0(0);  // busy: downloads wait for the synchronisation
    std::uint16_t pixels[17][4];
    for (int i = 0; i < 17; ++i) {
        RECT r{static_cast<short>(i * 2), 0, 2, 2};
        Draw_StoreImage(&r, pixels[i]);
        // The count climbs from 1 to 16. The 17th request finds the queue full, so the earlier
        // ones are finished first and only the new one is left. The destinations must stay alive
        // until then, as waiting downloads still have to be written to them.
        EXPECT_EQ(g_gpu.n_readbacks, i < 16 ? i + 1 : 1);
    }
    Draw_ExequeSync();
    EXPECT_EQ(g_gpu.n_readbacks, 0);
}

TEST_F(GpuDrawTest, OversizePolygonsAreDroppedAsOnTheConsole) {
    struct Case {
        const char* what;
        std::vector<std::uint64_t> words;
        int indices;
    };
    // Each coordinate is cut to 16 bits so that a negative x does not spill into y: -512 becomes
    // 0xFE00.
    auto xy = [](int x, int y) { return static_cast<std::uint64_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (static_cast<std::uint32_t>(x) & 0xFFFF)); };
    // The size limit applies to each triangle by itself. The quad's first triangle runs from x
    // -1000 to 100 and is dropped; its second runs from 10 to 100 and keeps its 3 indices. A line
    // is drawn as two triangles, so it takes 6.
    const Case cases[] = {
        {"1023 wide", {0x20FFFFFF, xy(-512, 0), xy(511, 0), xy(0, 10)}, 3},
        {"1024 wide", {0x20FFFFFF, xy(-512, 0), xy(512, 0), xy(0, 10)}, 0},
        {"511 high", {0x20FFFFFF, xy(0, -256), xy(0, 255), xy(10, 0)}, 3},
        {"512 high", {0x20FFFFFF, xy(0, -256), xy(0, 256), xy(10, 0)}, 0},
        {"quad, only the second fits", {0x28FFFFFF, xy(-1000, 0), xy(100, 0), xy(10, 10), xy(20, 20)}, 3},
        {"line", {0x40FFFFFF, xy(0, 0), xy(5, 9)}, 6},
    };
    for (const Case& c : cases) {
        Draw_ResetBuffer();
        // A dropped polygon still reports all its words as consumed, so that whoever walks a
        // packet finds the next primitive in the right place.
        EXPECT_EQ(Draw_PushPrim(c.words.data(), static_cast<int>(c.words.size())), static_cast<int>(c.words.size())) << c.what;
        EXPECT_EQ(g_gpu_batch.n_indices, c.indices) << c.what;
    }
    Draw_ResetBuffer();
}

TEST_F(GpuDrawTest, FullBatchIsDrawnAndTheBatchNeverOverruns) {
    const std::uint64_t tile[] = {0x60FFFFFF, 0, 0x00010001};
    // Each tile adds 4 vertices: 1,023 tiles make 4,092. The next one empties the batch first and
    // then starts a new one with its own 4.
    for (int i = 0; i < 1023; ++i) Draw_PushPrim(tile, 3);
    EXPECT_EQ(g_gpu_batch.n_vertices, 4092);
    Draw_PushPrim(tile, 3);
    EXPECT_EQ(g_gpu_batch.n_vertices, 4) << "drawn before the 1024th";

    // Without a device the batch cannot be drawn: it is dropped instead of overrun.
    SDL_GPUDevice* device = g_gpu.device;
    g_gpu.device = nullptr;
    // 3,000 tiles would need 12,000 vertices, so the batch fills up more than once while nothing
    // can be drawn.
    for (int i = 0; i < 3000; ++i) Draw_PushPrim(tile, 3);
    EXPECT_LE(g_gpu_batch.n_vertices, SOV_GPU_MAX_VERTICES);
    // The device pointer is shared state that later tests draw with, so it has to be put back.
    g_gpu.device = device;
    Draw_ResetBuffer();
}

TEST_F(GpuDrawTest, DrawingStateSetters) {
    // Offsets wrap at the size of VRAM and keep their sign: y 600 becomes 600 - 512 = 88, and x
    // -1100 becomes -1100 + 1024 = -76. An x of -600 is within 1,024 and stays.
    Draw_SetOffset(0, 600);
    EXPECT_EQ(g_gpu_batch.draw_offset_y, 88);
    Draw_SetOffset(-600, 0);
    EXPECT_EQ(g_gpu_batch.draw_offset_x, -600);
    Draw_SetOffset(-1100, -600);
    EXPECT_EQ(g_gpu_batch.draw_offset_x, -76);
    EXPECT_EQ(g_gpu_batch.draw_offset_y, -88);

    Draw_SetAreaStart(10, 20);
    // The end is inclusive: 10 to 109 is 100 columns and 20 to 69 is 50 rows.
    Draw_SetAreaEnd(109, 69);
    EXPECT_EQ(g_gpu_batch.scissor_rect.w, 100);
    EXPECT_EQ(g_gpu_batch.scissor_rect.h, 50);
    const std::uint64_t tile[] = {0x60FFFFFF, 0, 0x00100010};
    Draw_PushPrim(tile, 3);
    Draw_SetAreaStart(200, 200);
    Draw_SetAreaEnd(100, 300);  // before its start: neither clip nor batch change
    EXPECT_EQ(g_gpu_batch.scissor_rect.x, 10);
    EXPECT_EQ(g_gpu_batch.n_vertices, 4);

    const PS1_RECT self{0, 0, 8, 8};
    Draw_MoveImage(&self, 0, 0);
    EXPECT_EQ(g_gpu_batch.n_vertices, 4) << "a copy onto itself does not even draw the batch";

    Draw_SetTextureWindow(1, 2, 3, 2);
    // From the lowest byte up: the AND masks for u and v, then the OR values. Mask 1 clears bit 3
    // (0xF7) and mask 2 clears bit 4 (0xEF). Offsets count only where their mask has a bit: 3 & 1
    // gives 0x08, 2 & 2 gives 0x10.
    EXPECT_EQ(g_gpu_batch.cur_twin, 0x10'08'EF'F7u);
    EXPECT_EQ(Ruze_VideoSetDitheringMode(2), -1);
    EXPECT_EQ(Draw_SetHorizontalGrid(0, 4), -1);
    Draw_FlushBuffer();
}

}  // namespace
