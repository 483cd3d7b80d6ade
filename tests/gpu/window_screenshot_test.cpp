// A real window on an X server (run under xvfb-run): a known VRAM picture is presented through the
// swapchain and a screenshot of the window is compared with the picture scaled to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gpu/gpu_pixels.h"
#include "gpu/gpu_platform.h"
#include "gpu_scene.h"
#include "window_shot.h"

namespace {

using namespace gpu_test;

constexpr int kBlock = 16;

// Blocks of 16 × 16 VRAM pixels, each its own colour, over the 320 × 240 framebuffer.
std::uint16_t Picture(int x, int y) {
    const int bx = x / kBlock, by = y / kBlock;
    return Rgb5((bx * 3) & 31, (by * 2) & 31, (bx + by * 7) & 31);
}

// Counts window pixels that differ from the picture scaled to the window; pixels at block edges
// are left out so that any presentation filter compares equal.
int Mismatches(const Shot& shot, int* compared) {
    int bad = 0;
    *compared = 0;
    for (int y = 0; y < shot.h; ++y) {
        for (int x = 0; x < shot.w; ++x) {
            const int vx = x * 320 / shot.w, vy = y * 240 / shot.h;
            const int ix = vx % kBlock, iy = vy % kBlock;
            if (ix == 0 || iy == 0 || ix == kBlock - 1 || iy == kBlock - 1) continue;
            std::uint8_t rgba[4];
            sov_gpu_pixel_to_rgba(Picture(vx, vy), rgba);
            const std::uint32_t want = static_cast<std::uint32_t>(rgba[0]) << 16 | rgba[1] << 8 | rgba[2];
            ++*compared;
            if (shot.rgb[static_cast<std::size_t>(y) * shot.w + x] != want) ++bad;
        }
    }
    return bad;
}

TEST(WindowScreenshotTest, TheWindowShowsTheDisplayedVramPicture) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(g_platform.swapchain_ok) << "the X server's window should take a swapchain";
    std::vector<std::uint16_t> picture(320 * 240);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) picture[static_cast<std::size_t>(y * 320 + x)] = Picture(x, y);
    }
    Write(0, 0, 320, 240, picture.data());
    Ruze_GpuExeque();
    Draw_SetDisplayMode(1);  // 320 × 240
    Draw_DisplayArea(0, 0);
    Draw_DisplayEnable(1);
    ASSERT_TRUE(g_platform.is_window_visible);

    Shot shot;
    int bad = -1, compared = 0;
    // The X server shows a presented image a moment after the GPU finished it.
    for (int attempt = 0; attempt < 50 && bad != 0; ++attempt) {
        PlatformBackend_Present();
        SDL_WaitForGPUIdle(g_gpu.device);
        SDL_Delay(20);
        shot = TakeScreenshot();
        ASSERT_GT(shot.w, 0) << "no screenshot of the window";
        bad = Mismatches(shot, &compared);
    }
    EXPECT_EQ(shot.w, g_platform.wnd_w);
    EXPECT_EQ(shot.h, g_platform.wnd_h);
    EXPECT_GT(compared, shot.w * shot.h / 2);
    EXPECT_EQ(bad, 0) << "of " << compared << " pixels";

    // Display off: the window shows black.
    Draw_DisplayEnable(0);
    bool black = false;
    for (int attempt = 0; attempt < 50 && !black; ++attempt) {
        PlatformBackend_Present();
        SDL_WaitForGPUIdle(g_gpu.device);
        SDL_Delay(20);
        shot = TakeScreenshot();
        black = !shot.rgb.empty() && std::all_of(shot.rgb.begin(), shot.rgb.end(), [](std::uint32_t p) { return p == 0; });
    }
    EXPECT_TRUE(black);
    QuitPlatform();
}

}  // namespace
