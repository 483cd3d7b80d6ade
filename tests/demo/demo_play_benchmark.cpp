// The game's own cost per frame over the demo play-through: the recorded session replayed on the
// virtual clock without pacing, timed from the first presented frame to the last, beside the
// console's frame budget (one NTSC field, 16.68 ms). Beside the whole run, the field's own frames
// and the in-game save screen's are timed apart, with presentation left out (the game's work and
// its drawing as far as the GPU is not waited for) and with it (each frame drawn and shown).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "demo/demo_run.h"

namespace {

constexpr double k_console_frame_ms = 16.68;

struct Timed {
    unsigned long long frames = 0;
    double seconds = 0;
};

// The "demo: part NAME N frames in S s" line of `part` in a run's standard error.
bool part_cost(const std::string& err, const char* part, Timed& out) {
    std::istringstream lines(err);
    std::string line;
    const std::string lead = std::string("demo: part ") + part + " ";
    while (std::getline(lines, line)) {
        if (line.rfind(lead, 0) != 0) continue;
        return std::sscanf(line.c_str() + lead.size(), "%llu frames in %lf s", &out.frames, &out.seconds) == 2 &&
               out.frames > 0;
    }
    return false;
}

void BM_DemoPlayThroughFrame(benchmark::State& state) {
    const bool presenting = state.range(0) != 0;
    const demo_play::DemoWork work(demo_play::us_edition(), "sov-demo-bench");
    std::string why;
    if (!work.write_disc(why)) {
        state.SkipWithError(("the demo disc could not be written: " + why).c_str());
        return;
    }
    Timed all, field, save;
    for (auto _ : state) {
        std::vector<std::string> env = {"SOV_DEMO_OUT=", "SOV_DEMO_COUNT=1"};
        if (!presenting) env.push_back("SOV_DEMO_NO_PRESENT=1");
        const ProcessResult r = demo_play::run_play(work, "bench", work.edition.fixtures / "inputs.bin", env);
        Timed run, run_field, run_save;
        const std::size_t at = r.err.rfind("demo: ");
        if (r.exit_code != 0 || at == std::string::npos ||
            std::sscanf(r.err.c_str() + at, "demo: %llu frames in %lf s", &run.frames, &run.seconds) != 2 ||
            run.frames == 0 || !part_cost(r.err, "field", run_field) || !part_cost(r.err, "save_screen", run_save)) {
            state.SkipWithError(("the replay failed:\n" + r.err).c_str());
            return;
        }
        state.SetIterationTime(run.seconds);
        for (auto [total, one] : {std::pair<Timed*, Timed*>{&all, &run}, {&field, &run_field}, {&save, &run_save}}) {
            total->frames += one->frames;
            total->seconds += one->seconds;
        }
    }
    const auto ms = [](const Timed& t) { return 1000.0 * t.seconds / static_cast<double>(t.frames); };
    state.counters["frames"] = static_cast<double>(all.frames);
    state.counters["frames_per_second"] = static_cast<double>(all.frames) / all.seconds;
    state.counters["ms_per_frame"] = ms(all);
    state.counters["field_ms_per_frame"] = ms(field);
    state.counters["save_screen_ms_per_frame"] = ms(save);
    state.counters["save_screen_frames"] = static_cast<double>(save.frames);
    state.counters["console_budget_ms"] = k_console_frame_ms;
}
BENCHMARK(BM_DemoPlayThroughFrame)
    ->ArgName("presenting")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
