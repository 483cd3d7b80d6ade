// What saving the preferences costs the game thread when a value changes on every frame, as while
// the player drags the volume slider, in a folder of the temporary folder's disk; "worst_ms" is the
// slowest single iteration, against a frame's 16.7 ms. A store save of one changed value per
// iteration (written whole and synced); the settings service's per-frame update over the same
// drag, which writes once the value has settled; and the check on a frame where nothing changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "settings/preferences.h"
#include "settings/settings_service.h"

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

// Runs `frame` once per iteration and keeps the slowest as "worst_ms".
template <typename Frame>
void run_frames(benchmark::State& state, Frame frame) {
    double worst = 0;
    int count = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame(++count);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (took.count() > worst) worst = took.count();
    }
    state.counters["worst_ms"] = worst;
}

void BM_SaveEveryFrameWhileAValueChanges(benchmark::State& state) {
    const fs::path folder = bench_folder();
    PreferenceStore store;
    Preferences values = store.load((folder / "preferences.ini").string(), Preferences{});
    run_frames(state, [&](int frame) {
        values.audio.master.volume = frame % 101;
        if (!store.save(values, PreferenceStore::SaveReason::Changed)) state.SkipWithError("the save failed");
    });
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveEveryFrameWhileAValueChanges)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_UpdateEveryFrameWhileASliderMoves(benchmark::State& state) {
    const fs::path folder = bench_folder();
    sov::settings::SettingsService service;
    service.enable((folder / "preferences.ini").string().c_str());
    run_frames(state, [&](int frame) {
        // A drag across the slider, then a moment's rest in which the value is written.
        if (frame % 120 < 90) service.values().audio.master.volume = frame % 101;
        service.update();
    });
    fs::remove_all(folder);
}
BENCHMARK(BM_UpdateEveryFrameWhileASliderMoves)->Unit(benchmark::kMillisecond)->Iterations(1200);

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
