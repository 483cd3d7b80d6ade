// The edition's music and effects with their real loader threads and SDL's dummy audio device:
// the game changes the driver's state under the audio lock and hands over data blocks, the loaders
// publish recordings, and the pulled frames carry them with the PS1 voice left out. Also built
// with ThreadSanitizer.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <cstdint>
#include <vector>

#include "cd/cd_disc.h"
#include "remaster/memory_files.h"
#include "remaster/remaster.h"
#include "remaster/remaster_audio_fixtures.h"
#include "remaster/remaster_effects.h"
#include "remaster/remaster_internal.h"
#include "ruze/audio_output.h"
#include "ruze/spu/spu_fixture.h"

namespace {

using namespace remaster_audio;

// Runs the music and effect loader threads against a live audio device for three seconds, then
// waits up to two more for one exact stereo frame. The main thread plays the game's part: it
// changes driver state under the audio lock and hands files and data blocks over outside it. The
// recordings hold constant levels, so the expected frame is the same wherever playback stands.
constexpr int kMusic = 3000;
constexpr int kEffect = 8000;
constexpr int kPs1Voice = 14;  // effect channel 2 plays on voice 14

std::vector<std::int16_t> g_pulled;  // written by the audio thread under the audio lock

// Takes the place of the normal pull function, so the samples come from the same mixer and are
// copied afterwards. The limit of 4,000,000 samples, about 45 seconds of stereo at 44,100 Hz,
// keeps the copy from growing without end.
void record_pull(std::int16_t* frames, int count) {
    Ruze_SpuPullSamples(frames, count);
    if (g_pulled.size() < 4000000) g_pulled.insert(g_pulled.end(), frames, frames + 2 * count);
}

// Four 32-bit words make a 16-byte header: the count 3 and the offsets 16, 40 and 64. They bound
// two blocks of 24 bytes, and the last offset is the end of the table.
std::vector<std::uint8_t> hero_table() {
    std::vector<std::uint8_t> t;
    put32(t, 3);
    for (std::uint32_t o : {16u, 40u, 64u}) put32(t, o);
    for (int i = 0; i < 48; ++i) t.push_back(static_cast<std::uint8_t>(77 + i));
    return t;
}

TEST(RemasterAudioThreads, LoadersAndTheMixerHandOverWhileTheGamePlays) {
    remaster_test::MemoryFiles files;
    files.files["/r/sound/save01.psb"] =
        voice_file({{"010005", effect_object(wave_format(1, 44100, 16), ramp(400000, kEffect, 0), true)}});
    files.files["/r/sound/hero_axe.psb"] =
        voice_file({{"470019", effect_object(wave_format(1, 22050, 16), ramp(200000, kEffect / 2, 0), true)}});
    std::vector<std::int16_t> music;
    for (int i = 0; i < 44100 * 4; ++i) music.insert(music.end(), {std::int16_t(kMusic), std::int16_t(-kMusic)});
    files.files["/r/sound/music000.psb"] = music_file(wave_format(2, 44100, 16), pcm_bytes(music));
    sov_remaster_use_files_provider(&files.provider);
    sov_remaster_set_found("/r");
    clear_driver();

    Ruze_SpuClearAll();
    Ruze_SpuInit();
    // Set before the device starts, since the audio thread may call it from then on.
    ruze_audio_output().pull = record_pull;
    ASSERT_EQ(Ruze_AudioInit(), 0);
    Ruze_AudioLock();
    Ruze_SpuWrite(SPU_REG_SPUCNT, 0xC000);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_L, 0x3FFF);
    Ruze_SpuWrite(SPU_REG_MAIN_VOL_R, 0x3FFF);
    // A loud PS1 voice where the effect plays: it must not be heard beside the recording.
    std::vector<std::array<std::uint8_t, 16>> blocks(8, spu_test::flat_block(3, 0));
    blocks.back() = spu_test::flat_block(3, 3);
    spu_test::put_blocks(0x2000, blocks);
    spu_test::setup_voice(kPs1Voice, 0x2000);
    spu_test::key_on(kPs1Voice);
    Ruze_AudioUnlock();

    sov_remaster_music_start();
    sov_remaster_effects_start();
    const std::vector<std::uint8_t> table = hero_table();
    sov_remaster_effects_file("SND_HERO/AXE.EFF", table.data(), table.size());
    sov_remaster_effects_file("SND_HERO/EFFECT01.DAT", "x", 1);
    // The table's data without its header. The address of this copy serves as the effect id of
    // channel 3 and is also what sov_remaster_effects_data receives, so the vector must not be
    // resized during the loop.
    const std::vector<std::uint8_t> block(table.begin() + 16, table.end());

    const Uint64 deadline = SDL_GetTicks() + 3000;
    int round = 0;
    while (SDL_GetTicks() < deadline) {
        Ruze_AudioLock();
        // The song number changes twice in every 50 rounds. The periods 7, 11, 13 and 17 below
        // share no factor, so starts, stops and file reloads meet in changing combinations.
        set_song(g_zemo_seq_master_state, round % 50 < 45 ? 1 : 2, 1);
        start_channel(2, 5, kPs1Voice);
        if (round % 7 == 0) start_channel(3, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(block.data())), 15, 100, 40, round);
        if (round % 11 == 0) end_channel(3);
        Ruze_AudioUnlock();
        if (round % 7 == 6) sov_remaster_effects_data(block.data());
        if (round % 13 == 0) sov_remaster_effects_stopped();
        if (round % 17 == 0) sov_remaster_effects_file("SND_HERO/AXE.EFF", table.data(), table.size());
        ++round;
        SDL_Delay(1);
    }
    // One locked section brings the driver to a known state and empties the capture, so no frame
    // from the loop can satisfy the search.
    Ruze_AudioLock();
    clear_driver();
    set_song(g_zemo_seq_master_state, 1, 1);
    start_channel(2, 5, kPs1Voice);
    g_pulled.clear();
    Ruze_AudioUnlock();
    const Uint64 settle = SDL_GetTicks() + 2000;
    bool heard = false;
    while (!heard && SDL_GetTicks() < settle) {
        SDL_Delay(10);
        Ruze_AudioLock();
        // The product 128 x 127 x 29 x 8,000 is about 3.77 billion and needs 64 bits; divided by
        // 162,560 it gives 23,200. Left is then (6,000 + 23,200) / 2 = 14,600, scaled by 0x7FFE /
        // 0x8000 to 14,599, and right is (-6,000 + 23,200) / 2 = 8,600, scaled to 8,599.
        const std::int32_t effect = static_cast<std::int32_t>(std::int64_t(128) * 127 * 29 * kEffect / 162560);
        const std::int16_t left = static_cast<std::int16_t>((0x7FFE * ((2 * kMusic + effect) >> 1)) >> 15);
        const std::int16_t right = static_cast<std::int16_t>((0x7FFE * ((-2 * kMusic + effect) >> 1)) >> 15);
        for (std::size_t i = 0; i + 1 < g_pulled.size() && !heard; i += 2)
            heard = g_pulled[i] == left && g_pulled[i + 1] == right;
        Ruze_AudioUnlock();
    }
    // The device is closed before the pull function is put back, so the audio thread isn't using
    // the pointer while it changes.
    Ruze_AudioDestroy();
    ruze_audio_output().pull = Ruze_SpuPullSamples;
    EXPECT_TRUE(heard) << "music and effect recordings alone, the PS1 voice left out";
    EXPECT_GT(round, 100);
}

}  // namespace
