// Start-up, presentation and shutdown of the graphics layer on the real GPU device.
#include <gtest/gtest.h>

#include <vector>

#include "core/game_loop.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_draw.h"
#include "gpu/gpu_scene.h"
#include "gpu/hd_renderer.h"
#include "libetc.h"
#include "libgpu.h"
#include "ruze/graph.h"

namespace {

int g_before_present = 0;
int g_after_present = 0;

int PresentingStep() {
    ++g_before_present;
    sov_native_gpu_present();
    ++g_after_present;
    return 0;
}

TEST(GpuStartupTest, StartsABlackShownDisplayPresentsAndShutsDown) {
    ASSERT_EQ(sov_native_gpu_init(), 0);
    EXPECT_EQ(GetVideoMode(), 0);
    DISPENV display;
    GetDispEnv(&display);
    EXPECT_EQ(display.disp.w, 320);
    EXPECT_EQ(display.disp.h, 240);
    EXPECT_EQ(display.pad0, 0) << "NTSC";
    DRAWENV drawing;
    GetDrawEnv(&drawing);
    EXPECT_EQ(drawing.clip.w, 320);
    EXPECT_EQ(drawing.clip.h, 240);
    EXPECT_EQ(drawing.dtd, 0) << "dithering off";
    EXPECT_EQ(drawing.dfe, 1);

    // A second start-up finds the device running and clears the VRAM again, all but the last
    // column and row: a fill is never the full VRAM width or height.
    std::vector<std::uint16_t> white(16 * 16, gpu_test::Rgb5(31, 31, 31, true));
    gpu_test::Write(1008, 496, 16, 16, white.data());
    gpu_test::Write(0, 0, 16, 16, white.data());
    ASSERT_EQ(gpu_test::Read(1008, 496, 1, 1).px[0], white[0]);
    ASSERT_EQ(sov_native_gpu_init(), 0);
    const gpu_test::Image corner = gpu_test::Read(1008, 496, 16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool edge = x == 15 || y == 15;
            EXPECT_EQ(corner.At(x, y), edge ? white[0] : 0) << x << "," << y;
        }
    }
    for (std::uint16_t p : gpu_test::Read(0, 0, 16, 16).px) ASSERT_EQ(p, 0) << "black with the mask bit clear";

    // The default HD renderer reaches the device's HD textures.
    const SovHdRendererProvider* hd = sov_hd_renderer_provider();
    ASSERT_EQ(hd->texture_create(hd->context, 1, 2, 8, 1), 0);
    EXPECT_NE(g_gpu.hd_textures[1], nullptr);
    hd->texture_release(hd->context, 1);
    EXPECT_EQ(g_gpu.hd_textures[1], nullptr);

    // Presenting ends the game's frame: the host gets control back until the next step.
    EXPECT_EQ(sov_native_game_loop_step(PresentingStep), 0);
    EXPECT_EQ(g_before_present, 1);
    EXPECT_EQ(g_after_present, 0);
    EXPECT_EQ(sov_native_game_loop_step(PresentingStep), 0);
    EXPECT_EQ(g_before_present, 2);
    EXPECT_EQ(g_after_present, 1);
    sov_native_game_loop_reset();

    EXPECT_FALSE(sov_native_gpu_quit_requested());
    sov_native_gpu_shutdown();
    EXPECT_EQ(g_gpu.device, nullptr);
}

}  // namespace
