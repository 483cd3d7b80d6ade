// Mixing speed: seconds of 24-voice audio with reverb mixed per second of CPU (real-time factor),
// for the whole mix alone and with the music and effect categories split (three reverb passes).
#include <benchmark/benchmark.h>

#include <vector>

#include "ruze/spu.h"

namespace {

// Builds a full-load scene of 24 looping voices, all sent to the reverb, and times how fast it is
// mixed in blocks of 2048 stereo frames. The setup runs once before the timed loop, and its flag
// decides whether category volumes and an effect mask are set. The mask has to be written before
// key-on, because a voice's category is fixed at that moment.
void setup_24_voices(bool split) {
    Ruze_SpuClearAll();
    Ruze_SpuInit();
    static const std::uint16_t kReverb[32] = {0x00E3, 0x00A9, 0x6F60, 0x4FA8, 0xBCE0, 0x4510, 0xBEF0, 0xB4C0,
                                              0x5280, 0x4EC0, 0x0904, 0x076B, 0x0824, 0x065F, 0x07A2, 0x0616,
                                              0x076C, 0x05ED, 0x05EC, 0x042E, 0x050F, 0x0305, 0x0462, 0x02B7,
                                              0x042F, 0x0265, 0x03AF, 0x025B, 0x01F2, 0x0121, 0x8000, 0x8000};
    for (int i = 0; i < 32; ++i) Ruze_SpuWrite(SPU_REG_REVERB_FIRST + 2 * i, kReverb[i]);
    Ruze_SpuWrite(SPU_REG_REV_WORK_ADDR, 0xE128);
    Ruze_SpuWrite(SPU_REG_REV_VOL_L, 0x3000);
    Ruze_SpuWrite(SPU_REG_REV_VOL_R, 0x3000);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_R, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC081);

    // 64 looping blocks of varied ADPCM per voice.
    std::vector<std::uint8_t> bank(64 * 16);
    for (int b = 0; b < 64; ++b) {
        // The high nibble picks the prediction filter, 0 to 4, and the low one the shift, 4 to 11;
        // block 6 gets 0x1A.
        bank[b * 16] = static_cast<std::uint8_t>(((b % 5) << 4) | (4 + b % 8));
        // Flag 4 marks the loop start in block 0 and 3 the end with repeat in block 63, so voices
        // never run out of data.
        bank[b * 16 + 1] = b == 0 ? 4 : (b == 63 ? 3 : 0);
        for (int k = 2; k < 16; ++k) bank[b * 16 + k] = static_cast<std::uint8_t>(b * 31 + k * 17);
    }
    Ruze_SpuMemWrite(0x1010, bank.data(), bank.size());
    for (int v = 0; v < RUZE_SPU_VOICES; ++v) {
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_L), 0x1000);
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_VOLUME_R), 0x1000);
        // Pitches run from 0x0800 to 0x14F0 for voice 23, so the voices decode their blocks at
        // different frames.
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_PITCH), static_cast<std::uint16_t>(0x0800 + v * 0x90));
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADDR), 0x1010 / 8);
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADSR_LO), 0x80FF);
        Ruze_SpuWrite(spu_voice_reg(v, SPU_REG_VOICE_ADSR_HI), 0x5FC0);
    }
    Ruze_SpuWrite(SPU_REG_REV_MODE_LO, 0xFFFF);
    Ruze_SpuWrite(SPU_REG_REV_MODE_HI, 0x00FF);
    if (split) {
        sov_native_spu_set_category_volumes(80, 60);
        // Twelve voices become effects (4 to 7, 12 to 15 and 20 to 23) and the other twelve stay
        // music.
        sov_native_spu_set_sfx_mask(0xF0F0F0);
    }
    Ruze_SpuWrite(SPU_REG_KEY_ON_LO, 0xFFFF);
    Ruze_SpuWrite(SPU_REG_KEY_ON_HI, 0x00FF);
}

void mix_24_voices(benchmark::State& state) {
    setup_24_voices(state.range(0) != 0);
    std::vector<std::int16_t> out(2048 * 2);
    std::int64_t frames = 0;
    for (auto _ : state) {
        Ruze_SpuPullSamples(out.data(), 2048);
        benchmark::DoNotOptimize(out.data());
        frames += 2048;
        // Keep every voice sounding: the envelopes would otherwise settle into silence.
        if (frames % (44100 * 4) < 2048) {
            // The remainder drops below 2048 in one block per 176400 frames, four seconds at 44100
            // Hz; the first time is at frame 178176.
            Ruze_SpuWrite(SPU_REG_KEY_ON_LO, 0xFFFF);
            Ruze_SpuWrite(SPU_REG_KEY_ON_HI, 0x00FF);
        }
    }
    // The rate counter divides seconds of audio by elapsed time: 4410000 frames mixed in one
    // second give a factor of 100.
    state.counters["realtime_factor"] = benchmark::Counter(static_cast<double>(frames) / 44100.0, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(frames);
}
BENCHMARK(mix_24_voices)->Arg(0)->Arg(1)->ArgName("split_categories");

}  // namespace
