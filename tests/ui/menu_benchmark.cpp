// CPU time to lay out and fill one frame of the open menu on the Controls category (the binding
// grid is its largest page), without a GPU.
#include <benchmark/benchmark.h>

#include "ui/menu_frame.h"

namespace {

void BM_ControlsFrame(benchmark::State& state) {
    sov::settings::testing::MenuFrame f;
    f.menu.model().point(sov::settings::MenuCategory::Controls, 3);
    f.frame(1920, 1080);  // bakes the glyphs once
    for (auto _ : state) {
        f.frame(1920, 1080);
        benchmark::DoNotOptimize(ImGui::GetBackgroundDrawList()->VtxBuffer.Size);
    }
}
BENCHMARK(BM_ControlsFrame);

}  // namespace
