// CPU cost of queueing and decoding a large ordering table, without drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ruze/gpu.h"

namespace {

void BM_EnqueueAndDispatchOrderingTable(benchmark::State& state) {
    const int prims = static_cast<int>(state.range(0));
    std::vector<OT_TYPE> ot(1024);
    std::vector<POLY_GT4> polys(static_cast<std::size_t>(prims));
    Ruze_GpuResetState();
    Ruze_GpuSetDrawBackend(nullptr);
    // This writes every tag in the table, so it has to run before any primitive is linked in.
    ruze_otc(reinterpret_cast<u_long*>(ot.data()), static_cast<int>(ot.size()));
    for (int i = 0; i < prims; ++i) {
        POLY_GT4& p = polys[static_cast<std::size_t>(i)];
        p = POLY_GT4{};
        p.len = 12;
        p.code = 0x3C;
        p.tpage = 0x0108;
        // Each primitive goes to the front of its slot's chain. With 4000 primitives in 1024
        // slots, the first 928 slots hold four and the rest three.
        OT_TYPE& slot = ot[static_cast<std::size_t>(i) % ot.size()];
        p.tag = slot.tag;
        slot.tag = reinterpret_cast<u_long>(&p);
    }
    for (auto _ : state) {
        // The links run from the last entry to the first, so the walk starts at the back.
        // Enqueueing copies the words, so the same list serves every iteration.
        GPU_Enqueue(&ot.back());
        Ruze_GpuExeque();
    }
    state.SetItemsProcessed(state.iterations() * prims);
}
BENCHMARK(BM_EnqueueAndDispatchOrderingTable)->Arg(4000);

}  // namespace
