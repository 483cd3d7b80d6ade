// The whole driver's cost: one tick with 32 song channels, and audio rendered per CPU second with
// 32 song and 12 effect channels running.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_test_support.h"
#include "main/audio/zemo_banks.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_sfx.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"

namespace {

namespace op = zemo_fixture::op;

// Every channel: an articulation, a pitch LFO, then an endless loop of short notes on varying keys.
std::vector<std::uint8_t> busy_code(int n) {
    // Octaves cycle through 3 to 5 and note bytes through 0xF0 to 0xFB, so channel 14 gets octave
    // 5 and 0xF2. The loop has no count, which keeps the channel busy however many iterations the
    // benchmark runs.
    return {op::kSetArticulation, 5, op::kSetOctave, static_cast<std::uint8_t>(3 + n % 3), op::kStartPitchLfo, 1, 3, 0,
            op::kSetPitchLfoDepth, 0x30, op::kLoopStart, static_cast<std::uint8_t>(0xF0 + n % 12), 3, 0xF4, 2,
            op::kRepeatLoop};
}

// Owns the song, bank and effect buffers because the driver is handed raw pointers into them. The
// destructor body runs before the members are freed, so shutdown comes while the buffers still
// exist.
struct Driver {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("sov-zemo-bench-" + std::to_string(::getpid()));
    std::vector<std::uint8_t> song, bank, effects;

    // The order matters: the resident file must exist before initialization is given its
    // directory, and the bank is uploaded before the song that plays from it starts.
    Driver() {
        zemo_fixture::write_resident(root);
        zemo_test::reset_driver();
        Ruze_AudioSetVirtualClock(1);
        sov_native_zemo_initialize(root.c_str());
        bank = zemo_test::make_bank(0x50001, 0x20000, 5, {{0, 0x20, 0, 60, 0x0F0F, 0x1FC6}}, 4096);
        zemo_upload_bank_blocking(bank.data(), 1);
        zemo_test::SongBuilder builder(21);
        for (int n = 0; n < 32; ++n) builder.channel(n, busy_code(n));
        song = builder.build();
        zemo_play_song(song.data());
    }
    ~Driver() {
        sov_native_zemo_shutdown();
        std::filesystem::remove_all(root);
    }
    // Kept out of the constructor so that the tick benchmark measures song channels alone.
    void start_effects() {
        effects = zemo_test::make_effect_set({{busy_code(1), {}, 0}});
        zemo_register_bank(effects.data());
        for (int k = 0; k < 12; ++k) zemo_play_sfx(0, 0, 128, 100);
    }
};

void BM_TickWith32SongChannels(benchmark::State& state) {
    Driver driver;
    std::int16_t frames[2 * 184];
    // Held across the whole loop, so the timing covers the tick and not the locking.
    Ruze_AudioLock();
    for (int i = 0; i < 8; ++i) Ruze_SpuPullSamples(frames, 184);  // every channel holds a voice
    for (auto _ : state) zemo_tick();
    Ruze_AudioUnlock();
    state.counters["active"] = static_cast<double>(__builtin_popcount(g_zemo_seq_master_state.masks.active_mask));
}
BENCHMARK(BM_TickWith32SongChannels)->Unit(benchmark::kMicrosecond);

void BM_AudioSecondsPerCpuSecond(benchmark::State& state) {
    Driver driver;
    driver.start_effects();
    std::int16_t frames[2 * 2048];
    std::uint64_t rendered = 0;
    for (auto _ : state) {
        Ruze_AudioLock();
        Ruze_SpuPullSamples(frames, 2048);
        Ruze_AudioUnlock();
        rendered += 2048;
    }
    // kIsRate divides by the measured CPU time: 100 iterations render 204,800 frames, about 4.64 s
    // of audio, and in 0.1 s of CPU time that reports about 46.
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(rendered) / 44100.0, benchmark::Counter::kIsRate);
    state.counters["effects"] = static_cast<double>(__builtin_popcount(g_zemo_sfx_control.active_mask));
}
BENCHMARK(BM_AudioSecondsPerCpuSecond)->Unit(benchmark::kMillisecond);

}  // namespace
