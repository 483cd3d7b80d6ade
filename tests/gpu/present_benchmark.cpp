// GPU time per presented frame for each scaling mode: a 320 × 240 picture drawn into 1440 × 1080
// on the device, waiting for the GPU after each frame. For spotting regressions; the absolute
// numbers depend on the machine and driver.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "gpu/gpu_draw.h"
#include "gpu/present_modes.h"

namespace {

void BM_PresentFrame(benchmark::State& state) {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    if (!InitPlatform()) {
        state.SkipWithError("no GPU device");
        return;
    }
    const int mode = static_cast<int>(state.range(0));
    const bool soften = state.range(1) != 0;
    SDL_GPUTexture* target = sov_present_texture(g_gpu.device, 1440, 1080);
    if (target == nullptr) {
        state.SkipWithError("no target texture");
        return;
    }
    SovPresentation presentation{};
    presentation.mode = mode;
    presentation.soften = soften;
    SDL_GPUBlitRegion source{};
    source.texture = g_gpu.vram_render;
    source.w = 320;
    source.h = 240;
    for (auto _ : state) {
        SDL_GPUCommandBuffer* cmd = sov_gpu_command_buffer();
        sov_present_blit(&presentation, g_gpu.device, cmd, &source, target, SDL_Rect{0, 0, 1440, 1080}, 4.0 / 3.0, 1);
        sov_gpu_submit_and_wait();
    }
    state.SetLabel(soften ? "Softened" : sov_present_name(mode));
    sov_present_release(&presentation, g_gpu.device);
    SDL_ReleaseGPUTexture(g_gpu.device, target);
}
BENCHMARK(BM_PresentFrame)->Args({0, 0})->Args({1, 0})->Args({2, 0})->Args({3, 0})->Args({0, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
