// The menu drawn on the real SDL GPU device (software Vulkan when there is no GPU) into an
// offscreen target, read back and compared with golden images; the header's clock is pinned.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "gpu/crossfade.h"
#include "gpu/gpu_boundary.h"
#include "gpu/gpu_platform.h"
#include "gpu/present_support.h"
#include "mods/switches.h"
#include "settings/settings_menu.h"
#include "support/test_files.h"
#include "ui/menu.h"
#include "ui/menu_runtime.h"
#include "ui/notices.h"

namespace {

using gpu_test::Image;
using sov::settings::menu;
using sov::settings::menu_runtime;
using sov::settings::MenuCategory;

constexpr int kW = 672, kH = 432;

// 2026-03-14 09:41 UTC; the tests run with TZ=UTC.
std::uint64_t g_ticks_ns = 0;
std::uint64_t test_ticks() { return g_ticks_ns; }

// SDL_Time counts nanoseconds since 1970, so the seconds are scaled up: 1773481260 is 20526 whole
// days plus 34860 seconds, and those are 9 hours 41 minutes. With a running clock the header would
// differ between runs and the golden images could not match.
bool pinned_clock(SDL_Time* now) {
    *now = SDL_Time{1773481260} * SDL_NS_PER_SECOND;
    return true;
}

class MenuRenderTest : public ::testing::Test {
protected:
    void SetUp() override { start("en"); }
    void TearDown() override { stop(); }

    // Brings the menu up from nothing in one language. The variable is set before the menu is
    // enabled and the device is created before the target, because the texture needs g_gpu.device.
    void start(const char* language) {
        setenv("SOV_LANGUAGE", language, 1);
        const auto folder = fresh_test_folder("menu_render");
        sov_native_menu_enable((folder / "preferences.ini").string().c_str());
        ASSERT_EQ(sov_native_gpu_init(), 0);
        ASSERT_TRUE(menu().available());
        menu().set_wall_clock(pinned_clock);
        SDL_GPUTextureCreateInfo info{};
        info.type = SDL_GPU_TEXTURETYPE_2D;
        // The target takes the swapchain's format when there is one, so the menu is drawn in the
        // format the window would use, and plain RGBA otherwise. bgr_ keeps the outcome for
        // render, which has to put red and blue in order.
        info.format = g_platform.swapchain_ok ? SDL_GetGPUSwapchainTextureFormat(g_gpu.device, g_platform.sdl3_window)
                                              : SDL_GPU_TEXTUREFORMAT_R8G8B8A8_UNORM;
        bgr_ = info.format == SDL_GPU_TEXTUREFORMAT_B8G8R8A8_UNORM;
        info.usage = SDL_GPU_TEXTUREUSAGE_COLOR_TARGET | SDL_GPU_TEXTUREUSAGE_SAMPLER;
        info.width = kW;
        info.height = kH;
        info.layer_count_or_depth = 1;
        info.num_levels = 1;
        target_ = SDL_CreateGPUTexture(g_gpu.device, &info);
        ASSERT_NE(target_, nullptr);
    }
    // Undoes start, and can run twice in one test: the Japanese test calls it by hand and TearDown
    // calls it again. Setting target_ to null keeps a texture from being released twice, and the
    // release comes before the shutdown because it still needs the device.
    void stop() {
        if (target_ != nullptr) SDL_ReleaseGPUTexture(g_gpu.device, target_);
        target_ = nullptr;
        menu().set_wall_clock(nullptr);
        menu().set_clock(nullptr);
        sov_native_gpu_shutdown();
        unsetenv("SOV_LANGUAGE");
    }

    /// Clears the target to black (the game's picture), lets the menu draw and reads it back.
    Image render() {
        SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
        EXPECT_NE(cmd, nullptr);
        SDL_GPURenderPass* pass = sov_gpu_begin_pass(cmd, target_, true);
        if (pass != nullptr) SDL_EndGPURenderPass(pass);
        menu().draw(cmd, target_, kW, kH);
        std::vector<std::uint8_t> rgb = present_test::ReadRgb(target_, kW, kH);
        // A BGRA target reads back as blue, green, red, so the outer two bytes of each pixel
        // change places before the comparison.
        if (bgr_)
            for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) std::swap(rgb[i], rgb[i + 2]);
        return present_test::ToImage(rgb, kW, kH);
    }

    void open_on(MenuCategory category, int row) {
        menu_runtime().set_open(true);
        menu().model().opened();
        menu().model().point(category, row);
    }

    SDL_GPUTexture* target_ = nullptr;
    bool bgr_ = false;
};

TEST_F(MenuRenderTest, DisplayCategory) {
    open_on(MenuCategory::Display, 0);
    present_test::ExpectGolden("menu_display", render());
}

TEST_F(MenuRenderTest, ControlsWithAListeningBox) {
    open_on(MenuCategory::Controls, 3);
    menu().backend().begin_binding(0, 2, false);
    ASSERT_TRUE(menu().backend().binding_active());
    present_test::ExpectGolden("menu_controls_listening", render());
}

TEST_F(MenuRenderTest, QuitConfirmation) {
    // Quit has no rows to point at, hence -1. The question itself comes from the runtime, not from
    // the model's selection.
    open_on(MenuCategory::Quit, -1);
    menu_runtime().request_quit();
    present_test::ExpectGolden("menu_quit", render());
}

TEST_F(MenuRenderTest, NoticesWhileClosed) {
    sov_native_notice_post(SOV_NOTICE_MOD_REFUSED, "tidy-fields", "needs API level 7");
    sov_native_notice_post(SOV_NOTICE_MOD_STOPPED, "more-gold", "hook on_battle_end ran out of time");
    present_test::ExpectGolden("menu_notices", render());
}

TEST_F(MenuRenderTest, DisplayCategoryInJapanese) {
    // SetUp has already started the menu in English. Without this stop, start would overwrite
    // target_ and the first texture would never be released.
    stop();
    start("ja");
    open_on(MenuCategory::Display, 0);
    present_test::ExpectGolden("menu_display_ja", render());
}

TEST_F(MenuRenderTest, ClosedWithNothingDueLeavesTheFrameAloneButDrawsACrossFade) {
    // Whatever notices earlier tests left have had their 12 seconds.
    g_ticks_ns = 1000 * SDL_NS_PER_SECOND;
    // 1,000,000 milliseconds is the same moment as the 1000 seconds in g_ticks_ns. The clock then
    // moves on 13 seconds, one more than a notice lasts, before the menu is told to read it.
    menu().visible_notices(1'000'000);
    g_ticks_ns += 13 * SDL_NS_PER_SECOND;
    menu().set_clock(test_ticks);
    const int frames = ImGui::GetFrameCount();
    const Image untouched = render();
    EXPECT_EQ(ImGui::GetFrameCount(), frames) << "no ImGui frame was begun";
    for (std::uint16_t px : untouched.px) ASSERT_EQ(px, gpu_test::Rgb5(0, 0, 0));

    Ruze_GpuResetState();
    sov_gpu_batch_reset_state();
    const SDL_GPUBlitRegion source = present_test::UploadPicture();
    sov_crossfade_shutdown(g_gpu.device);
    sov_native_switch_hold(SOV_SWITCH_QUICK_ROOM_CHANGES, 1);
    sov_crossfade_capture(g_gpu.device, sov_gpu_command_buffer(), &source, SDL_Rect{100, 50, 80, 60});
    // The capture is recorded on the shared command buffer, so it is submitted and finished before
    // the fade is held and drawn.
    sov_gpu_submit_and_wait();
    ASSERT_EQ(sov_crossfade_hold(), 1);
    const Image faded = render();
    sov_crossfade_shutdown(g_gpu.device);
    sov_native_switch_release();

    EXPECT_GT(ImGui::GetFrameCount(), frames);
    // The captured rectangle covers x 100 to 179 and y 50 to 109. The sample at 102, 80 lies just
    // inside its left edge, while 99 and 180 are the nearest columns outside it. Blue and green
    // run from 0 to 31, and the margin of 1 allows for rounding.
    const std::uint16_t ground = faded.At(102, 80);
    EXPECT_NEAR(gpu_test::B5(ground), 14, 1) << "the old room's picture over the frame";
    EXPECT_NEAR(gpu_test::G5(ground), 4, 1);
    EXPECT_EQ(faded.At(99, 80), gpu_test::Rgb5(0, 0, 0)) << "nothing outside its rectangle";
    EXPECT_EQ(faded.At(180, 80), gpu_test::Rgb5(0, 0, 0));
}

}  // namespace
