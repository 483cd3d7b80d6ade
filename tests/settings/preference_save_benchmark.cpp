// What saving the preferences costs the game thread when a value changes on every frame, as while
// the player drags the volume slider: one changed value per iteration, written whole and synced,
// in a folder of the temporary folder's disk. "worst_ms" is the slowest single save; a frame has
// 16.7 ms. The unchanged case is the price of the per-frame check on every other frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "settings/preferences.h"

namespace {

namespace fs = std::filesystem;
using sov::settings::PreferenceStore;
using sov::settings::Preferences;

fs::path bench_folder() {
    const fs::path folder = fs::temp_directory_path() / "sov-preference-save-benchmark";
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_SaveEveryFrameWhileAValueChanges(benchmark::State& state) {
    const fs::path folder = bench_folder();
    PreferenceStore store;
    Preferences values = store.load((folder / "preferences.ini").string(), Preferences{});
    double worst = 0;
    int volume = 0;
    for (auto _ : state) {
        values.audio.master.volume = volume = (volume + 1) % 101;
        const auto start = std::chrono::steady_clock::now();
        if (!store.save(values, PreferenceStore::SaveReason::Changed)) state.SkipWithError("the save failed");
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (took.count() > worst) worst = took.count();
    }
    state.counters["worst_ms"] = worst;
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveEveryFrameWhileAValueChanges)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SaveWithNothingChanged(benchmark::State& state) {
    const fs::path folder = bench_folder();
    PreferenceStore store;
    Preferences values = store.load((folder / "preferences.ini").string(), Preferences{});
    values.audio.master.volume = 50;
    store.save(values, PreferenceStore::SaveReason::Changed);
    for (auto _ : state) benchmark::DoNotOptimize(store.save(values, PreferenceStore::SaveReason::Changed));
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveWithNothingChanged);

}  // namespace
