#pragma once
// Helpers for the presentation tests: a known picture in VRAM, a render target to present into,
// reading it back and comparing it with a golden image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "gpu/gpu_draw.h"
#include "gpu/gpu_pixels.h"
#include "gpu/present_modes.h"
#include "gpu_scene.h"

namespace present_test {

using gpu_test::Image;
using gpu_test::Rgb5;

constexpr int kPictureW = 40, kPictureH = 30;

/// The test picture: a dark blue ground, a white diagonal band, a red block with a stair edge and
/// a black and yellow checker; hard edges in every direction so each filter shows.
inline std::uint16_t PicturePixel(int x, int y) {
    if (x >= 28 && y >= 18) return ((x + y) & 1) ? Rgb5(31, 31, 0) : Rgb5(0, 0, 0);
    if (std::abs(x - y) <= 2) return Rgb5(31, 31, 31);
    if (x >= 24 && y < 12 && x - 24 >= y / 2) return Rgb5(31, 4, 4);
    return Rgb5(2, 4, 14);
}

/// Writes the picture into VRAM at the origin and returns it as a blit region of the VRAM image.
inline SDL_GPUBlitRegion UploadPicture() {
    std::vector<std::uint16_t> px(kPictureW * kPictureH);
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < kPictureW; ++x) px[static_cast<std::size_t>(y * kPictureW + x)] = PicturePixel(x, y);
    }
    gpu_test::Write(0, 0, kPictureW, kPictureH, px.data());
    Ruze_GpuExeque();
    Draw_ExequeSync();
    SDL_GPUBlitRegion r{};
    r.texture = g_gpu.vram_render;
    r.w = kPictureW;
    r.h = kPictureH;
    return r;
}

/// RGB bytes of a texture region (submits the frame's command buffer).
inline std::vector<std::uint8_t> ReadRgb(SDL_GPUTexture* texture, int w, int h) {
    std::uint8_t* rgb = AllocRgb888Region(texture, 0, 0, w, h);
    EXPECT_NE(rgb, nullptr);
    if (rgb == nullptr) return {};
    std::vector<std::uint8_t> out(rgb, rgb + static_cast<std::size_t>(w * h * 3));
    std::free(rgb);
    return out;
}

inline Image ToImage(const std::vector<std::uint8_t>& rgb, int w, int h) {
    Image img{w, h, std::vector<std::uint16_t>(static_cast<std::size_t>(w * h))};
    for (std::size_t i = 0; i < img.px.size(); ++i) {
        auto c5 = [&](int k) { return (rgb[i * 3 + static_cast<std::size_t>(k)] * 31 + 127) / 255; };
        img.px[i] = Rgb5(c5(0), c5(1), c5(2));
    }
    return img;
}

/// Compares with a golden image (SOV_UPDATE_GOLDEN rewrites it). Tolerance: every channel within
/// one 5-bit step, since another Vulkan driver may round a linear filter the other way.
inline void ExpectGolden(const std::string& name, const Image& img) {
    const std::string path = std::string(SOV_SOURCE_DIR) + "/tests/fixtures/gpu/" + name + ".sovv";
    if (const char* dump = std::getenv("SOV_GPU_DUMP")) gpu_test::SavePpm(std::string(dump) + "/" + name + ".ppm", img);
    if (std::getenv("SOV_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(gpu_test::SaveGolden(path, img));
    }
    Image golden;
    ASSERT_TRUE(gpu_test::LoadGolden(path, golden)) << path;
    ASSERT_EQ(golden.w, img.w);
    ASSERT_EQ(golden.h, img.h);
    int worst = 0, where = 0;
    for (std::size_t i = 0; i < img.px.size(); ++i) {
        const std::uint16_t a = img.px[i], b = golden.px[i];
        const int d = std::max({std::abs(gpu_test::R5(a) - gpu_test::R5(b)), std::abs(gpu_test::G5(a) - gpu_test::G5(b)),
                                std::abs(gpu_test::B5(a) - gpu_test::B5(b))});
        if (d > worst) worst = d, where = static_cast<int>(i);
    }
    EXPECT_LE(worst, 1) << name << " differs at " << where % img.w << "," << where / img.w;
}

}  // namespace present_test
