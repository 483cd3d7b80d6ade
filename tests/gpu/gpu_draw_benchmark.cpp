// Decoding and batching a 4,000-primitive ordering table on the CPU, and drawing it on the device
// at internal resolutions 1 and 4.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "gpu/gpu_draw.h"
#include "gpu_scene.h"

namespace {

using namespace gpu_test;

struct Table {
    std::vector<OT_TYPE> ot = std::vector<OT_TYPE>(1024);
    std::vector<POLY_GT4> polys = std::vector<POLY_GT4>(4000);
    Table() {
        ruze_otc(reinterpret_cast<u_long*>(ot.data()), static_cast<int>(ot.size()));
        for (std::size_t i = 0; i < polys.size(); ++i) {
            POLY_GT4& p = polys[i];
            p = POLY_GT4{};
            p.len = 12;
            p.code = 0x3C;
            const int x = static_cast<int>(i * 37 % 300), y = static_cast<int>(i * 11 % 220);
            SetXY(p.x0, p.y0, x, y), SetXY(p.x1, p.y1, x + 16, y), SetXY(p.x2, p.y2, x, y + 16), SetXY(p.x3, p.y3, x + 16, y + 16);
            p.r0 = p.g1 = p.b2 = p.r3 = 0x80;
            p.u1 = p.u3 = 15, p.v2 = p.v3 = 15;
            p.clut = GetClut(kClut4X, kClut4Y);
            p.tpage = GetTPage(0, 0, kTex4X, 0);
            OT_TYPE& slot = ot[i % ot.size()];
            p.tag = slot.tag;
            slot.tag = reinterpret_cast<u_long>(&p);
        }
    }
};

bool Start() {
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    if (!InitPlatform()) return false;
    // A 320 x 240 framebuffer at the origin; the textures lie outside it.
    Draw_SetAreaStart(0, 0);
    Draw_SetAreaEnd(319, 239);
    return true;
}

// CPU only: queue, decode and batch. The device is detached, so a full batch is emptied instead of
// being drawn.
void BM_DecodeAndBatch(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("no GPU device");
        return;
    }
    Table table;
    SDL_GPUDevice* device = g_gpu.device;
    g_gpu.device = nullptr;
    for (auto _ : state) {
        GPU_Enqueue(&table.ot.back());
        Ruze_GpuExeque();
    }
    g_gpu.device = device;
    state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_DecodeAndBatch);

// One frame: queue, decode, batch, draw, and wait for the GPU.
void BM_DrawFrame(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("no GPU device");
        return;
    }
    Ruze_VideoSetInternalResolution(static_cast<int>(state.range(0)));
    UploadTextures();
    Table table;
    auto frame = [&] {
        GPU_Enqueue(&table.ot.back());
        Ruze_GpuExeque();
        sov_gpu_submit_and_wait();
    };
    frame();  // the driver builds its pipelines on first use
    for (auto _ : state) frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Ruze_VideoSetInternalResolution(1);
}
BENCHMARK(BM_DrawFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
