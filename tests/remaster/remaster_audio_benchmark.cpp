// The audio thread's share of the edition's sound: sixteen ADPCM effect slots and a music
// recording mixed for one second of output per iteration. The "realtime" rate is seconds of audio
// mixed per second.
#include <benchmark/benchmark.h>

#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_audio_fixtures.h"
#include "remaster/remaster_effects_internal.h"
#include "remaster/remaster_internal.h"
#include "remaster/remaster_music_internal.h"

namespace {

using namespace remaster_audio;

void BM_SixteenAdpcmSlotsAndMusic(benchmark::State& run) {
    remaster_test::MemoryFiles files;
    // Stereo ADPCM at 32,000 Hz, 1,024-byte blocks of 1,012 frames: block changes and interpolation.
    std::vector<std::uint8_t> adpcm;
    for (int b = 0; b < 64; ++b) {
        for (int i = 0; i < 1024; ++i) adpcm.push_back(static_cast<std::uint8_t>(i < 14 ? (i < 2 ? i % 7 : 40) : i * 37 + b));
    }
    std::vector<psb_test::Member> recordings;
    for (int n = 1; n <= 16; ++n) {
        char name[8];
        std::snprintf(name, sizeof name, "01%04d", n);
        recordings.push_back({name, effect_object(adpcm_format(2, 32000, 1024, 1012), adpcm, true)});
    }
    files.files["/r/sound/save01.psb"] = voice_file(recordings);
    std::vector<std::int16_t> music;
    for (int i = 0; i < 48000 * 3; ++i) music.insert(music.end(), {std::int16_t(i * 7), std::int16_t(i * 5)});
    files.files["/r/sound/music000.psb"] = music_file(wave_format(2, 48000, 16), pcm_bytes(music));
    sov_remaster_use_files_provider(&files.provider);
    sov_remaster_reset();
    sov_effects::reset();
    sov_music::reset();
    sov_remaster_set_found("/r");
    clear_driver();

    sov_effects::State& e = sov_effects::state();
    e.forced = 1;
    e.set.store(1);
    sov_effects::load_banks();
    for (int n = 0; n < 16; ++n) {
        sov_effects::Playing& p = e.playing[n];
        p.effect = &e.effects[1][n + 1];
        // Four channels feed two slots each, so that all sixteen stay in use.
        p.channels = 1u << (n % 12);
        p.fade = sov_effects::kFadeFrames;
        p.step = 32000 * 65536 / 44100;
        p.block = p.next_block = -1;
        if (n < 12) {
            start_channel(n, std::uint32_t(n + 1), n, 100, 30 + 10 * n);
            e.seen[n] = {1, std::uint32_t(n + 1), 0};
        }
    }
    e.was_enabled = 1;
    std::int32_t pair[2];
    std::uint32_t left_out = 0;
    sov_effects::effect_frame(pair, &left_out);

    sov_music::build_name_table();
    set_song(g_zemo_seq_master_state, 1, 1, 100);
    sov_music::state().wake = SDL_CreateSemaphore(0);
    sov_music::music_frame(pair);
    sov_music::serve_once();

    for (auto _ : run) {
        for (int i = 0; i < 44100; ++i) {
            std::int32_t m[2] = {0, 0}, x[2] = {0, 0};
            std::uint32_t out = 0;
            benchmark::DoNotOptimize(sov_music::music_frame(m));
            benchmark::DoNotOptimize(sov_effects::effect_frame(x, &out));
        }
    }
    run.counters["realtime"] = benchmark::Counter(double(run.iterations()), benchmark::Counter::kIsRate);
    sov_effects::reset();
    sov_music::reset();
    sov_remaster_reset();
    sov_remaster_use_files_provider(nullptr);
    clear_driver();
}
BENCHMARK(BM_SixteenAdpcmSlotsAndMusic)->Unit(benchmark::kMillisecond);

}  // namespace
