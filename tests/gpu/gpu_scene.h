#pragma once
// Helpers for drawing tests on the real device: VRAM access through the SDK's transfer entries,
// packet lists built from the SDK records, the reference scene and golden files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "gpu/gpu_draw.h"
#include "libgpu.h"
#include "ruze/gpu.h"

namespace gpu_test {

/// A test on the real device, each case starting from reset drawing state at internal resolution 1.
class DeviceDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InitPlatform()); }
    void SetUp() override {
        ASSERT_TRUE(InitPlatform());
        Ruze_GpuResetState();
        sov_gpu_batch_reset_state();
        ASSERT_EQ(Ruze_VideoSetInternalResolution(1), 0);
    }
};

inline std::uint16_t Rgb5(int r, int g, int b, bool mask = false) {
    return static_cast<std::uint16_t>((r & 31) | ((g & 31) << 5) | ((b & 31) << 10) | (mask ? 0x8000 : 0));
}
inline int R5(std::uint16_t p) { return p & 31; }
inline int G5(std::uint16_t p) { return (p >> 5) & 31; }
inline int B5(std::uint16_t p) { return (p >> 10) & 31; }

struct Image {
    int w = 0, h = 0;
    std::vector<std::uint16_t> px;
    std::uint16_t At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
};

/// Reads VRAM back through StoreImage and a synchronisation.
inline Image Read(int x, int y, int w, int h) {
    Image img{w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h) + 2, 0xDEAD)};
    RECT r{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    GPU_DataRead(&r, reinterpret_cast<u_long*>(img.px.data()));
    Ruze_GpuExeque();
    img.px.resize(static_cast<std::size_t>(w * h));
    return img;
}

inline void Write(int x, int y, int w, int h, const std::uint16_t* pixels) {
    RECT r{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    GPU_DataWrite(&r, reinterpret_cast<u_long*>(const_cast<std::uint16_t*>(pixels)));
}

inline void Clear(int x, int y, int w, int h, int r, int g, int b) {
    RECT rect{static_cast<short>(x), static_cast<short>(y), static_cast<short>(w), static_cast<short>(h)};
    ruze_clr(&rect, static_cast<u_long>(r | (g << 8) | (b << 16)));
}

/// A list of packets linked in the order they are added.
class PacketList {
public:
    template <typename T>
    T& Add(int len, std::uint8_t code) {
        auto& block = blocks_.emplace_back((sizeof(T) + 7) / 8, 0);
        auto* p = reinterpret_cast<T*>(block.data());
        Link(block.data(), static_cast<u_long>(len));
        reinterpret_cast<std::uint8_t*>(block.data())[19] = code;
        return *p;
    }
    /// A drawing-state packet: one word per 64-bit slot.
    void AddWords(std::initializer_list<std::uint32_t> words) {
        auto& block = blocks_.emplace_back(2 + words.size(), 0);
        Link(block.data(), words.size());
        std::size_t i = 2;
        for (std::uint32_t w : words) block[i++] = w;
    }
    /// A fill or primitive packet: packed 32-bit words.
    void AddPacked(const std::vector<std::uint32_t>& words) {
        auto& block = blocks_.emplace_back(2 + (words.size() + 1) / 2, 0);
        Link(block.data(), words.size());
        auto* out = reinterpret_cast<std::uint32_t*>(block.data() + 2);
        for (std::uint32_t w : words) *out++ = w;
    }
    const void* Head() const { return blocks_.front().data(); }
    /// Queues the list and executes it.
    void Draw() const {
        GPU_Enqueue(Head());
        Ruze_GpuExeque();
    }

private:
    void Link(std::uint64_t* block, u_long len) {
        block[0] = RUZE_OT_END;
        block[1] = len;
        if (last_ != nullptr) last_[0] = reinterpret_cast<std::uint64_t>(block);
        last_ = block;
    }
    std::deque<std::vector<std::uint64_t>> blocks_;
    std::uint64_t* last_ = nullptr;
};

inline std::uint32_t AreaStart(int x, int y) { return 0xE3000000u | (static_cast<std::uint32_t>(y) << 10) | static_cast<std::uint32_t>(x); }
inline std::uint32_t AreaEnd(int x, int y) { return 0xE4000000u | (static_cast<std::uint32_t>(y) << 10) | static_cast<std::uint32_t>(x); }
inline std::uint32_t Offset(int x, int y) {
    return 0xE5000000u | ((static_cast<std::uint32_t>(y) & 0x7FF) << 11) | (static_cast<std::uint32_t>(x) & 0x7FF);
}
inline std::uint32_t Mode(std::uint16_t tpage, bool dither = false) { return 0xE1000000u | tpage | (dither ? 0x200u : 0u); }
inline std::uint32_t Window(int mask_x, int mask_y, int off_x, int off_y) {
    return 0xE2000000u | (static_cast<std::uint32_t>(off_y) << 15) | (static_cast<std::uint32_t>(off_x) << 10) |
           (static_cast<std::uint32_t>(mask_y) << 5) | static_cast<std::uint32_t>(mask_x);
}

/// Draws an ordering table from its head into the 320-pixel-wide area of `lines` lines from line
/// `top` (its drawing offset there) and reads that picture back.
inline Image DrawOrderingTable(OT_TYPE* head, int top = 0, int lines = 240) {
    PacketList env;
    env.AddWords({AreaStart(0, top), AreaEnd(319, top + lines - 1), Offset(0, top), Mode(0), Window(0, 0, 0, 0),
                  0xE6000000u});
    env.Draw();
    DrawOTag(head);
    Ruze_GpuExeque();
    return Read(0, top, 320, lines);
}

// Where the reference scene keeps its textures.
constexpr int kClut4X = 0, kClut4Y = 500, kClut8X = 0, kClut8Y = 501;
constexpr int kTex4X = 512, kTex8X = 576, kTex15X = 640;

inline std::uint16_t Clut4(int i) { return i == 0 ? 0 : Rgb5(i * 2, 31 - i * 2, (i * 5) & 31, i == 15); }
inline std::uint16_t Clut8(int i) { return i == 0 ? 0 : Rgb5(i & 31, (i >> 3) & 31, 31 - (i & 31)); }
inline int Tex4Index(int u, int v) { return (u + v) % 16; }
inline int Tex8Index(int u, int v) { return (u + v * 16) & 0xFF; }
/// The 15-bit texture: left half with the mask bit (semi-transparent), right half without.
inline std::uint16_t Tex15(int u, int v) { return Rgb5(u * 2, v * 2, 31 - u, u < 8); }

/// Uploads the CLUTs and the 4-bit, 8-bit and 15-bit 16 x 16 textures of the reference scene.
inline void UploadTextures() {
    std::uint16_t clut4[16], clut8[256];
    for (int i = 0; i < 16; ++i) clut4[i] = Clut4(i);
    for (int i = 0; i < 256; ++i) clut8[i] = Clut8(i);
    Write(kClut4X, kClut4Y, 16, 1, clut4);
    Write(kClut8X, kClut8Y, 256, 1, clut8);
    std::uint16_t t4[4 * 16], t8[8 * 16], t15[16 * 16];
    for (int v = 0; v < 16; ++v) {
        for (int w = 0; w < 4; ++w) {
            std::uint16_t word = 0;
            for (int k = 0; k < 4; ++k) word |= static_cast<std::uint16_t>(Tex4Index(w * 4 + k, v) << (k * 4));
            t4[v * 4 + w] = word;
        }
        for (int w = 0; w < 8; ++w) {
            t8[v * 8 + w] = static_cast<std::uint16_t>(Tex8Index(w * 2, v) | (Tex8Index(w * 2 + 1, v) << 8));
        }
        for (int u = 0; u < 16; ++u) t15[v * 16 + u] = Tex15(u, v);
    }
    Write(kTex4X, 0, 4, 16, t4);
    Write(kTex8X, 0, 8, 16, t8);
    Write(kTex15X, 0, 16, 16, t15);
}

inline void SetXY(short& px, short& py, int x, int y) {
    px = static_cast<short>(x);
    py = static_cast<short>(y);
}

/// Builds the reference scene in the 256 x 128 area at the VRAM origin.
inline void BuildScene(PacketList& list) {
    const std::uint16_t page4 = GetTPage(0, 0, kTex4X, 0), page8 = GetTPage(1, 0, kTex8X, 0);
    const std::uint16_t page15 = GetTPage(2, 0, kTex15X, 0);
    const std::uint16_t clut4 = GetClut(kClut4X, kClut4Y), clut8 = GetClut(kClut8X, kClut8Y);
    list.AddWords({AreaStart(0, 0), AreaEnd(255, 127), Offset(0, 0), Mode(page4), Window(0, 0, 0, 0), 0xE6000000u});

    auto& f3 = list.Add<POLY_F3>(4, 0x20);
    f3.r0 = 0xFF;
    SetXY(f3.x0, f3.y0, 4, 4), SetXY(f3.x1, f3.y1, 40, 4), SetXY(f3.x2, f3.y2, 4, 40);

    auto& g3 = list.Add<POLY_G3>(6, 0x30);
    g3.r0 = 0xFF, g3.g1 = 0xFF, g3.b2 = 0xFF;
    SetXY(g3.x0, g3.y0, 44, 4), SetXY(g3.x1, g3.y1, 80, 4), SetXY(g3.x2, g3.y2, 44, 40);

    auto& f4 = list.Add<POLY_F4>(5, 0x28);
    f4.g0 = 0xC0, f4.b0 = 0x40;
    SetXY(f4.x0, f4.y0, 84, 4), SetXY(f4.x1, f4.y1, 120, 8), SetXY(f4.x2, f4.y2, 88, 40), SetXY(f4.x3, f4.y3, 118, 36);

    auto& g4 = list.Add<POLY_G4>(8, 0x38);
    g4.r0 = 0xFF, g4.g1 = 0xFF, g4.b2 = 0xFF, g4.r3 = 0x80, g4.g3 = 0x80, g4.b3 = 0x80;
    SetXY(g4.x0, g4.y0, 124, 4), SetXY(g4.x1, g4.y1, 160, 4), SetXY(g4.x2, g4.y2, 124, 40), SetXY(g4.x3, g4.y3, 160, 40);

    struct TexQuad {
        int x;
        std::uint16_t page, clut;
        std::uint8_t code;
    };
    for (const TexQuad& q : {TexQuad{164, page4, clut4, 0x2C}, TexQuad{184, page8, clut8, 0x2C},
                             TexQuad{204, page15, 0, 0x2D}}) {
        auto& ft4 = list.Add<POLY_FT4>(9, q.code);
        ft4.r0 = ft4.g0 = ft4.b0 = 0x80;
        SetXY(ft4.x0, ft4.y0, q.x, 4), SetXY(ft4.x1, ft4.y1, q.x + 16, 4), SetXY(ft4.x2, ft4.y2, q.x, 20), SetXY(ft4.x3, ft4.y3, q.x + 16, 20);
        ft4.u0 = 0, ft4.v0 = 0, ft4.u1 = 16, ft4.v1 = 0, ft4.u2 = 0, ft4.v2 = 16, ft4.u3 = 16, ft4.v3 = 16;
        ft4.clut = q.clut;
        ft4.tpage = q.page;
    }

    auto& gt3 = list.Add<POLY_GT3>(9, 0x34);
    gt3.r0 = 0xFF, gt3.g0 = 0x40, gt3.b0 = 0x40;
    gt3.r1 = 0x40, gt3.g1 = 0xFF, gt3.b1 = 0x40;
    gt3.r2 = 0x40, gt3.g2 = 0x40, gt3.b2 = 0xFF;
    SetXY(gt3.x0, gt3.y0, 224, 4), SetXY(gt3.x1, gt3.y1, 254, 4), SetXY(gt3.x2, gt3.y2, 224, 34);
    gt3.u0 = 0, gt3.v0 = 0, gt3.u1 = 15, gt3.v1 = 0, gt3.u2 = 0, gt3.v2 = 15;
    gt3.clut = clut4;
    gt3.tpage = page4;

    list.AddWords({Mode(page4)});
    auto& sprt = list.Add<SPRT>(4, 0x65);  // raw 4-bit sprite
    sprt.x0 = 4, sprt.y0 = 44, sprt.w = 16, sprt.h = 16, sprt.clut = clut4;
    list.AddWords({Mode(page8)});
    auto& sprt16 = list.Add<SPRT_16>(3, 0x7C);
    sprt16.r0 = 0x60, sprt16.g0 = 0x80, sprt16.b0 = 0xFF;
    sprt16.x0 = 24, sprt16.y0 = 44, sprt16.clut = clut8;

    auto& tile = list.Add<TILE>(3, 0x60);
    tile.r0 = tile.g0 = tile.b0 = 0xFF;
    tile.x0 = 44, tile.y0 = 44, tile.w = 20, tile.h = 20;
    auto& tile8 = list.Add<TILE_8>(2, 0x70);
    tile8.r0 = 0xFF;
    tile8.x0 = 68, tile8.y0 = 44;
    auto& tile1 = list.Add<TILE_1>(2, 0x68);
    tile1.g0 = 0xFF;
    tile1.x0 = 80, tile1.y0 = 44;

    // Semi-transparency modes 0-3 over the background.
    for (int abr = 0; abr < 4; ++abr) {
        list.AddWords({Mode(GetTPage(0, abr, 0, 0))});
        auto& semi = list.Add<TILE_16>(2, 0x7A);
        semi.r0 = 0xF8, semi.g0 = 0x80, semi.b0 = 0x10;
        semi.x0 = static_cast<short>(88 + abr * 20), semi.y0 = 44;
    }
    // Semi-transparent textured sprites: texels without the mask bit stay opaque.
    for (int abr : {2, 0}) {
        list.AddWords({Mode(GetTPage(2, abr, kTex15X, 0))});
        auto& s = list.Add<SPRT_16>(3, 0x7F);
        s.x0 = static_cast<short>(abr == 2 ? 168 : 188), s.y0 = 44;
    }

    auto& l1 = list.Add<LINE_F2>(3, 0x40);
    l1.r0 = 0xFF, l1.g0 = 0xFF;
    SetXY(l1.x0, l1.y0, 4, 70), SetXY(l1.x1, l1.y1, 60, 90);
    auto& l2 = list.Add<LINE_G2>(4, 0x50);
    l2.r0 = 0xFF, l2.b1 = 0xFF;
    SetXY(l2.x0, l2.y0, 4, 100), SetXY(l2.x1, l2.y1, 60, 72);
    list.AddWords({});  // an empty packet only links
    auto& poly = list.Add<LINE_F3>(5, 0x48);
    poly.g0 = 0xFF, poly.b0 = 0xFF;
    SetXY(poly.x0, poly.y0, 70, 70), SetXY(poly.x1, poly.y1, 100, 100), SetXY(poly.x2, poly.y2, 130, 70);
    poly.pad = 0x55555555u;
    auto& dot = list.Add<LINE_F2>(3, 0x40);
    dot.r0 = dot.g0 = dot.b0 = 0xFF;
    SetXY(dot.x0, dot.y0, 140, 70), SetXY(dot.x1, dot.y1, 140, 70);

    // A texture window repeating 8-texel columns.
    list.AddWords({Mode(page4), Window(1, 0, 1, 0)});
    auto& win = list.Add<SPRT>(4, 0x65);
    win.x0 = 150, win.y0 = 70, win.w = 16, win.h = 16, win.clut = clut4;
    list.AddWords({Window(0, 0, 0, 0)});

    // Dithered Gouraud shading.
    list.AddWords({Mode(page4, true)});
    auto& dith = list.Add<POLY_G4>(8, 0x38);
    dith.r0 = 0x10, dith.g1 = 0x30, dith.b2 = 0x50, dith.r3 = 0x20, dith.g3 = 0x20, dith.b3 = 0x20;
    SetXY(dith.x0, dith.y0, 210, 44), SetXY(dith.x1, dith.y1, 250, 44), SetXY(dith.x2, dith.y2, 210, 76), SetXY(dith.x3, dith.y3, 250, 76);
    list.AddWords({Mode(page4)});

    // A VRAM copy of the flat triangle, then a fill.
    auto& move = list.Add<DR_MOVE>(5, 0x01);
    move.code[0] = 0x01000000u;
    move.code[1] = 0x80000000u;
    move.code[2] = (4u << 16) | 4u;
    move.code[3] = (80u << 16) | 200u;
    move.code[4] = (40u << 16) | 40u;
    list.AddPacked({0x02000000u | 0x3080F0u, (104u << 16) | 192u, (16u << 16) | 8u});
}

/// Fills the scene's area, uploads its textures and draws it.
inline void DrawScene() {
    Clear(0, 0, 256, 128, 0x40, 0x40, 0x80);
    UploadTextures();
    PacketList list;
    BuildScene(list);
    list.Draw();
}

// Golden files: "SOVV", width and height as 32-bit little-endian, then the 16-bit pixels.
inline bool LoadGolden(const std::string& path, Image& img) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    char magic[4];
    std::uint32_t wh[2];
    bool ok = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "SOVV", 4) == 0 && std::fread(wh, 4, 2, f) == 2 &&
              wh[0] <= 1024 && wh[1] <= 512;
    if (ok) {
        img.w = static_cast<int>(wh[0]);
        img.h = static_cast<int>(wh[1]);
        img.px.resize(static_cast<std::size_t>(img.w * img.h));
        ok = std::fread(img.px.data(), 2, img.px.size(), f) == img.px.size();
    }
    std::fclose(f);
    return ok;
}

inline bool SaveGolden(const std::string& path, const Image& img) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const std::uint32_t wh[2] = {static_cast<std::uint32_t>(img.w), static_cast<std::uint32_t>(img.h)};
    bool ok = std::fwrite("SOVV", 1, 4, f) == 4 && std::fwrite(wh, 4, 2, f) == 2 &&
              std::fwrite(img.px.data(), 2, img.px.size(), f) == img.px.size();
    return std::fclose(f) == 0 && ok;
}

/// Compares an image with its golden file (rewritten first when SOV_UPDATE_GOLDEN is set): empty
/// when every 16-bit pixel matches, else what differs first. Exact: the same device and programs
/// give the same pixels.
inline std::string GoldenMismatch(const std::string& path, const Image& img) {
    if (std::getenv("SOV_UPDATE_GOLDEN") != nullptr && !SaveGolden(path, img)) return "cannot write " + path;
    Image golden;
    if (!LoadGolden(path, golden)) return "cannot read " + path;
    if (golden.w != img.w || golden.h != img.h) return "size differs";
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            if (img.At(x, y) != golden.At(x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

/// Writes an image as a binary PPM to look at.
inline void SavePpm(const std::string& path, const Image& img) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6\n%d %d\n255\n", img.w, img.h);
    for (std::uint16_t p : img.px) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(R5(p) * 255 / 31), static_cast<unsigned char>(G5(p) * 255 / 31),
                                      static_cast<unsigned char>(B5(p) * 255 / 31)};
        std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
}

/// A flat box of a test picture.
struct FlatBox {
    int x, y, w, h;
    std::uint8_t r, g, b;
};

/// Links one opaque flat tile per box into `ot`, moved by (-dx, -dy), and returns the primitive
/// cursor past them.
inline std::uint8_t* AddFlatBoxes(OT_TYPE* ot, std::uint8_t* prim, std::initializer_list<FlatBox> boxes, int dx,
                                  int dy) {
    for (const FlatBox& b : boxes) {
        auto* tile = reinterpret_cast<TILE*>(prim);
        *tile = TILE{};
        SetTile(tile);
        tile->r0 = b.r;
        tile->g0 = b.g;
        tile->b0 = b.b;
        tile->x0 = static_cast<short>(b.x - dx);
        tile->y0 = static_cast<short>(b.y - dy);
        tile->w = static_cast<short>(b.w);
        tile->h = static_cast<short>(b.h);
        AddPrim(ot, tile);
        prim += sizeof(TILE);
    }
    return prim;
}

}  // namespace gpu_test
