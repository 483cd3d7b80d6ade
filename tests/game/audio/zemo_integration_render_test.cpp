// A song file from the disc rendered through the emulated sound processor and the audio output's
// pull path, on SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "cd/cd_disc.h"
#include "cd/cd_disc_root.h"
#include "common/sha256.h"
#include "game/audio/song_file_builder.h"
#include "game/audio/zemo_fixture_disc.h"
#include "game/audio/zemo_integration_harness.h"
#include "game/audio/zemo_test_support.h"
#include "libapi.h"
#include "ruze/spu.h"
#include "main/audio/sound_calls.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"

namespace {

namespace op = zemo_fixture::op;

constexpr int kRate = 44100;
const SovNativeCdResourcePath kSongRows[] = {{150, "SOUND/SONG003.DAT", 0}};

class DriverRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        Ruze_SpuClearAll();
        Ruze_AudioSetVirtualClock(0);
        ASSERT_EQ(sov_native_zemo_initialize(zemo_it::disc_root().c_str()), 0);
        // The device thread stops pulling; the test pulls through the same callback itself.
        Ruze_AudioPause();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_EQ(sov_native_cd_set_disc_root(zemo_it::disc_root().c_str()), 0);
        sov_native_cd_use_resource_table(kSongRows, std::size(kSongRows));
        cdrom_reset();
    }
    void TearDown() override {
        cdrom_reset();
        sov_native_cd_use_resource_table(nullptr, 0);
        sov_native_zemo_shutdown();
    }
};

TEST_F(DriverRenderTest, ASongFileFromTheDiscRendersItsNoteAndFallsSilentAfterTheRelease) {
    // Key 57 (octave 4, class 9) on an articulation whose root key is 57: pitch 0x1000, so the
    // 28-sample square wave sounds at 44,100 / 28 = 1,575 Hz for 120 steps (half a second).
    const std::vector<std::uint8_t> sequence =
        song_test::one_note_sequence(12, 120, {op::kSetArticulation, 0, op::kSetOctave, 4});
    const std::vector<std::uint8_t> file =
        song_test::make_song_file(sequence, song_test::square_wave_bank(0x1000C, 0x11000));
    std::filesystem::create_directories(zemo_it::disc_root() / "SOUND");
    std::ofstream(zemo_it::disc_root() / "SOUND/SONG003.DAT", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    load_and_play_song(3);
    ASSERT_EQ(g_zemo_seq_master_state.song_id, 12);

    const SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, kRate};
    SDL_AudioStream* stream = SDL_CreateAudioStream(&spec, &spec);
    ASSERT_NE(stream, nullptr);
    Ruze_AudioLock();
    ResetRCnt(2);  // the tick counter starts a fresh period
    const std::uint32_t ticks_before = sov_native_zemo_tick_count();
    const std::uint64_t pulled_before = ruze_audio_output().pulled_frames;
    Ruze_AudioUnlock();
    ruze_audio_callback(nullptr, stream, kRate * 4, kRate * 4);
    EXPECT_EQ(sov_native_zemo_tick_count() - ticks_before, 240u);
    EXPECT_EQ(Ruze_AudioPulledFrames() - pulled_before, static_cast<std::uint64_t>(kRate)) << "the device pulled too";

    std::vector<std::int16_t> pcm(2 * kRate);
    ASSERT_EQ(SDL_GetAudioStreamData(stream, pcm.data(), kRate * 4), kRate * 4);
    SDL_DestroyAudioStream(stream);

    // Zero crossings of the left side while the note holds (0.1 s to 0.4 s): 2 per period.
    int crossings = 0;
    for (int i = kRate / 10 + 1; i < 4 * kRate / 10; ++i)
        if ((pcm[2 * i] >= 0) != (pcm[2 * i - 2] >= 0)) ++crossings;
    EXPECT_NEAR(crossings, 2 * 1575 * 3 / 10, 4);
    std::int16_t peak = 0;
    for (int i = kRate / 10; i < 4 * kRate / 10; ++i) peak = std::max<std::int16_t>(peak, pcm[2 * i]);
    EXPECT_GT(peak, 1000);
    // Key-off after 120 steps (about 0.52 s), a linear release of about 50 ms: silence from 0.7 s.
    for (int i = 7 * kRate / 10; i < kRate; ++i) {
        ASSERT_EQ(pcm[2 * i], 0) << "frame " << i;
        ASSERT_EQ(pcm[2 * i + 1], 0) << "frame " << i;
    }
    sov::launcher::Sha256 sha;
    sha.update(pcm.data(), pcm.size() * sizeof pcm[0]);
    // The frames as this build renders them (a change of the mixer, the envelopes or the driver shows here).
    EXPECT_EQ(sha.hex_digest(), "86a7ae3537ba07b6f0db930629622244054d46905b4b47c1a738974257ea0690");
}

}  // namespace
