// The settings menu's backdrop in a real window on an X server (run under xvfb-run): the game's last
// frame, softened, in the rectangle that frame takes in the window, whatever display setting is
// changed while the menu is open. The frame is a wide one (red in the middle, blue in the margins the
// wide frame adds); the backdrop's red and blue parts are measured in screenshots of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gpu/gpu_platform.h"
#include "gpu/present_modes.h"
#include "gpu/widescreen.h"
#include "gpu_scene.h"
#include "libgpu.h"
#include "ui/menu_runtime.h"
#include "window_shot.h"

namespace {

using gpu_test::Shot;
constexpr int kMargin = SOV_WIDESCREEN_MARGIN;

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when empty
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The pixels where one channel stands out of the menu's dark veil (the veil keeps about a sixth of
// the picture): the backdrop's red part, or its blue part.
Box measure(const Shot& shot, int channel_shift) {
    Box box{shot.w, shot.h, -1, -1};
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x) {
            const std::uint32_t p = shot.rgb[static_cast<std::size_t>(y) * shot.w + x];
            const int strong = static_cast<int>((p >> channel_shift) & 0xFF);
            const int others = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) - strong;
            if (strong < 30 || 2 * strong < others * 3) continue;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

TILE s_tiles[3];

// One wide game frame: the 320 columns red, the margins on both sides blue.
void draw_wide_frame(void) {
    ASSERT_EQ(sov_native_widescreen_begin_frame(1), kMargin);
    const struct {
        int x, w, r, g, b;
    } parts[3] = {{-kMargin, kMargin, 0, 0, 255}, {0, 320, 255, 0, 0}, {320, kMargin, 0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        TILE& t = s_tiles[i];
        SetTile(&t);
        t.r0 = static_cast<u_char>(parts[i].r), t.g0 = static_cast<u_char>(parts[i].g), t.b0 = static_cast<u_char>(parts[i].b);
        t.x0 = static_cast<short>(parts[i].x), t.y0 = 0, t.w = static_cast<short>(parts[i].w), t.h = 240;
        DrawPrim(&t);
    }
    DrawSync(0);
}

// Presents until the window shows the same picture twice in a row (the X server shows a presented
// image a moment after the GPU finished it).
Shot settled_shot(void) {
    Shot last;
    for (int attempt = 0; attempt < 50; ++attempt) {
        PlatformBackend_Present();
        SDL_WaitForGPUIdle(g_gpu.device);
        SDL_Delay(20);
        Shot shot = gpu_test::TakeScreenshot();
        if (attempt > 2 && shot.w == last.w && shot.h == last.h && shot.rgb == last.rgb) return shot;
        last = std::move(shot);
    }
    return last;
}

// The wide frame's rectangle in a window of w × h: its 426 × 240 picture at the console's 4:3 for
// 320 columns, as large as fits, centred.
SovGpuRect wide_rect(int w, int h) { return FitGameToWindow((320.0 + 2 * kMargin) / 320.0 * 4.0 / 3.0, SovGpuRect{0, 0, w, h}); }

// SOV_GPU_DUMP names a folder for the screenshots (PPM).
void dump(const Shot& shot, const std::string& after) {
    const char* folder = std::getenv("SOV_GPU_DUMP");
    if (folder == nullptr) return;
    std::string name = after;
    std::replace(name.begin(), name.end(), ' ', '_');
    if (FILE* f = std::fopen((std::string(folder) + "/backdrop_" + name + ".ppm").c_str(), "wb")) {
        std::fprintf(f, "P6 %d %d 255\n", shot.w, shot.h);
        for (std::uint32_t p : shot.rgb) {
            const unsigned char px[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                         static_cast<unsigned char>(p)};
            std::fwrite(px, 1, 3, f);
        }
        std::fclose(f);
    }
}

void expect_backdrop(const Shot& shot, const std::string& after) {
    ASSERT_GT(shot.w, 0) << after << ": no screenshot";
    dump(shot, after);
    const SovGpuRect want = wide_rect(shot.w, shot.h);
    const Box red = measure(shot, 16), blue = measure(shot, 0);
    // The softening blurs the edges by a few pixels; the parts keep their places and proportions.
    constexpr int kBlur = 6;
    const int margin = want.w * kMargin / (320 + 2 * kMargin);
    EXPECT_NEAR(blue.left, want.x, kBlur) << after;
    EXPECT_NEAR(blue.right, want.x + want.w - 1, kBlur) << after;
    EXPECT_NEAR(blue.top, want.y, kBlur) << after;
    EXPECT_NEAR(blue.bottom, want.y + want.h - 1, kBlur) << after;
    EXPECT_NEAR(red.left, want.x + margin, kBlur) << after;
    EXPECT_NEAR(red.right, want.x + want.w - 1 - margin, kBlur) << after;
    EXPECT_NEAR(red.top, want.y, kBlur) << after;
    EXPECT_NEAR(red.bottom, want.y + want.h - 1, kBlur) << after;
}

TEST(MenuBackdropTest, TheLastFrameKeepsItsRectangleThroughDisplayChangesWithTheMenuOpen) {
    ASSERT_TRUE(InitPlatform());
    ASSERT_TRUE(g_platform.swapchain_ok) << "the X server's window should take a swapchain";
    sov_native_widescreen_set_enabled(1);
    PutDispEnv([] {
        static DISPENV d;
        SetDefDispEnv(&d, 0, 0, 320, 240);
        return &d;
    }());
    PutDrawEnv([] {
        static DRAWENV d;
        SetDefDrawEnv(&d, 0, 0, 320, 240);
        return &d;
    }());
    SetDispMask(1);
    draw_wide_frame();
    PlatformBackend_Present();

    sov::settings::menu_runtime().set_open(true);
    expect_backdrop(settled_shot(), "the menu opened");

    // The changes the menu's display rows make, each with the menu still open.
    sov_native_widescreen_set_enabled(0);
    expect_backdrop(settled_shot(), "widescreen off");
    for (const int resolution : {1, 2, 0}) {
        sov_present_request_resolution(&g_presentation, resolution);
        expect_backdrop(settled_shot(), "internal resolution " + std::to_string(1 << resolution) + "x");
    }
    sov_native_widescreen_set_enabled(1);
    expect_backdrop(settled_shot(), "widescreen on again");
    // F4, and a window made narrower than the wide frame's aspect.
    SetFullScreen(!g_platform.is_fullscreen);
    SDL_SyncWindow(g_platform.sdl3_window);
    expect_backdrop(settled_shot(), "fullscreen toggled");
    SetFullScreen(!g_platform.is_fullscreen);
    SDL_SyncWindow(g_platform.sdl3_window);
    expect_backdrop(settled_shot(), "fullscreen toggled back");
    SDL_SetWindowSize(g_platform.sdl3_window, 800, 900);
    SDL_SyncWindow(g_platform.sdl3_window);
    const Shot narrow = settled_shot();
    EXPECT_EQ(narrow.w, 800) << "the window takes its new size";
    expect_backdrop(narrow, "the window resized");

    // Closed, the menu leaves the window to the game's next frame: a narrow one, in its own 4:3.
    sov::settings::menu_runtime().set_open(false);
    sov_native_widescreen_set_enabled(0);
    ASSERT_EQ(sov_native_widescreen_begin_frame(0), 0);
    TILE& t = s_tiles[0];
    SetTile(&t);
    t.r0 = 255, t.g0 = 0, t.b0 = 0, t.x0 = 0, t.y0 = 0, t.w = 320, t.h = 240;
    DrawPrim(&t);
    DrawSync(0);
    const Shot game = settled_shot();
    const SovGpuRect narrow_rect = FitGameToWindow(4.0 / 3.0, SovGpuRect{0, 0, game.w, game.h});
    const Box red = measure(game, 16);
    EXPECT_EQ(measure(game, 0).right, -1) << "no margins left";
    EXPECT_EQ(red.left, narrow_rect.x);
    EXPECT_EQ(red.width(), narrow_rect.w);
    EXPECT_EQ(red.top, narrow_rect.y);
    EXPECT_EQ(red.height(), narrow_rect.h);
    QuitPlatform();
}

}  // namespace
