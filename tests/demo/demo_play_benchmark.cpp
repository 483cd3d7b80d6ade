// The game's own cost per frame over the demo play-through: the recorded session replayed on the
// virtual clock without pacing and with presentation left out, timed from the first presented
// frame to the last, beside the console's frame budget (one NTSC field, 16.68 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "demo/demo_run.h"

namespace {

constexpr double k_console_frame_ms = 16.68;

void BM_DemoPlayThroughFrame(benchmark::State& state) {
    const demo_play::DemoWork work(demo_play::us_edition(), "sov-demo-bench");
    std::string why;
    if (!work.write_disc(why)) {
        state.SkipWithError(("the demo disc could not be written: " + why).c_str());
        return;
    }
    unsigned long long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const ProcessResult r = demo_play::run_play(work, "bench", work.edition.fixtures / "inputs.bin",
                                                    {"SOV_DEMO_OUT=", "SOV_DEMO_NO_PRESENT=1", "SOV_DEMO_COUNT=1"});
        unsigned long long n = 0;
        double s = 0;
        const std::size_t at = r.err.rfind("demo: ");
        if (r.exit_code != 0 || at == std::string::npos ||
            std::sscanf(r.err.c_str() + at, "demo: %llu frames in %lf s", &n, &s) != 2 || n == 0) {
            state.SkipWithError(("the replay failed:\n" + r.err).c_str());
            return;
        }
        state.SetIterationTime(s);
        frames += n;
        seconds += s;
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["frames_per_second"] = static_cast<double>(frames) / seconds;
    state.counters["ms_per_frame"] = 1000.0 * seconds / static_cast<double>(frames);
    state.counters["console_budget_ms"] = k_console_frame_ms;
}
BENCHMARK(BM_DemoPlayThroughFrame)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
