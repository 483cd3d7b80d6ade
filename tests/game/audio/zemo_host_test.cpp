// Host glue: start-up and shutdown, the data lock and critical section, the sound-library entries
// and the small register functions.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <string>
#include <thread>

#include "core/unit_runtime.h"
#include "game/audio/zemo_a_fakes.h"
#include "game/audio/zemo_test_support.h"
#include "libapi.h"
#include "libetc.h"
#include "main/audio/zemo_commands.h"
#include "main/audio/zemo_host.h"
#include "ruze/audio_output.h"
#include "ruze/spu.h"

namespace {

// Tests start from a reset driver on the virtual clock, where output advances only when asked;
// shutdown comes before the clock is handed back.
class ZemoHostTest : public testing::Test {
protected:
    void SetUp() override {
        zemo_test::reset_driver();
        zemo_a_test::reset_calls();
        // The resident image's tables are what the fixtures install; nothing is read from a disc.
        sov_unit_runtime().resident_loaded = true;
        Ruze_AudioSetVirtualClock(1);
    }
    void TearDown() override {
        sov_native_zemo_shutdown();
        Ruze_AudioSetVirtualClock(0);
    }
};

TEST_F(ZemoHostTest, StartsOnceAndTicksWithTheAudioOutput) {
    ASSERT_EQ(sov_native_zemo_initialize("disc"), 0);
    EXPECT_EQ(zemo_a_test::g_calls.sound_started, 1);
    EXPECT_EQ(Ruze_SpuRead(ZEMO_SPU_MAIN_VOLUME_LEFT), 0x3FFF);
    EXPECT_EQ(Ruze_SpuRead(ZEMO_SPU_CD_VOLUME_RIGHT), 0x7FFF);
    EXPECT_EQ(Ruze_SpuRead(ZEMO_SPU_CONTROL) & 0x85, 0x81) << "CD audio on, its reverb off, reverb on";
    EXPECT_EQ(g_zemo_driver_flags.output_mode, ZEMO_OUTPUT_STEREO);
    EXPECT_EQ(g_sfx_channels[11].voice, 23u);
    EXPECT_EQ(g_zemo_seq_channels[31].voice, ZEMO_VOICE_NONE);
    sdk_long reverb = 0;
    SpuGetReverbModeType(&reverb);
    EXPECT_EQ(reverb, 4);

    // The value 77 is a marker: a second start must report success yet leave running state alone,
    // so a re-initialisation would show as a lost song id.
    g_zemo_seq_master_state.song_id = 77;
    EXPECT_EQ(sov_native_zemo_initialize("disc"), 0);
    EXPECT_EQ(zemo_a_test::g_calls.sound_started, 1);
    EXPECT_EQ(g_zemo_seq_master_state.song_id, 77) << "a second start changes nothing";

    // One vertical blank pulls 735 output frames: four ticks of 183.75 frames.
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(sov_native_zemo_tick_count(), 4u);
    EXPECT_EQ(g_zemo_irq_frame_counter, 4);

    sov_native_zemo_shutdown();
    // The count keeps its value across shutdown; a blank that still reached the tick would raise
    // it to 8.
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(sov_native_zemo_tick_count(), 4u);
    // Asked after the shutdown, so the already-started path cannot answer 0 before the null folder
    // is refused.
    EXPECT_EQ(sov_native_zemo_initialize(nullptr), -1);
}

TEST_F(ZemoHostTest, FailedAudioOutputLeavesNoTick) {
    Ruze_AudioSetVirtualClock(0);
    // SDL picks its audio driver when the subsystem starts, so it is closed first; the override
    // then makes the next start fail on a driver name that does not exist.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    testing::internal::CaptureStderr();
    const int result = sov_native_zemo_initialize("disc");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The hint is process-wide, so it is dropped before the checks and later tests can open audio
    // again.
    SDL_ResetHint(SDL_HINT_AUDIO_DRIVER);
    EXPECT_EQ(result, -1);
    EXPECT_NE(printed.find("[sov-native] Failed to initialize PSY-Z host audio output.\n"), std::string::npos) << printed;
    SetRCnt(2, 17640, 0x1000);
    // Setting a handler returns the one it replaces, so null here means the failed start left no
    // tick handler installed.
    EXPECT_EQ(InterruptCallback(0, nullptr), nullptr);
    EXPECT_FALSE(g_zemo_host.initialised);
}

TEST_F(ZemoHostTest, DataLockNestsPerThread) {
    sov_native_zemo_data_lock();
    sov_native_zemo_data_lock();
    // The lock word says held or free, not how deep: two locks leave it at 1, and the second
    // unlock brings it to 0.
    EXPECT_EQ(g_zemo_driver_lock.load(), 1);
    sov_native_zemo_data_unlock();
    EXPECT_EQ(g_zemo_driver_lock.load(), 1);
    sov_native_zemo_data_unlock();
    EXPECT_EQ(g_zemo_driver_lock.load(), 0);
    sov_native_zemo_data_unlock();
    EXPECT_EQ(g_zemo_driver_lock.load(), 0) << "an unmatched unlock changes nothing";

    std::atomic<bool> taken{false};
    std::thread other([&] {
        // Blocks until the main thread has really let go, so a leaked nesting level would hang the
        // join below.
        sov_native_zemo_data_lock();
        taken = true;
        sov_native_zemo_data_unlock();
    });
    other.join();
    EXPECT_TRUE(taken);
}

// Nested critical sections make one batch: the registers reach the sound processor at the outer exit.
TEST_F(ZemoHostTest, CriticalSectionsCommitOnceAtTheOutermostExit) {
    Ruze_SpuInit();
    // A zero written straight to the emulator lets the later reads tell a pending value from a
    // committed one.
    Ruze_SpuWrite(ZEMO_SPU_REVERB_DEPTH_LEFT, 0);
    EXPECT_EQ(sov_native_zemo_disable_event(0), 1);
    EXPECT_EQ(sov_native_zemo_disable_event(0), 1);
    sov_native_zemo_set_reverb_depth(0x1234, 0x5678);
    EXPECT_EQ(sov_native_zemo_enable_event(0), 1);
    EXPECT_EQ(Ruze_SpuRead(ZEMO_SPU_REVERB_DEPTH_LEFT), 0);
    EXPECT_EQ(sov_native_zemo_enable_event(0), 1);
    EXPECT_EQ(Ruze_SpuRead(ZEMO_SPU_REVERB_DEPTH_LEFT), 0x1234);
    EXPECT_EQ(Ruze_SpuRead(ZEMO_SPU_REVERB_DEPTH_RIGHT), 0x5678);
    EXPECT_EQ(g_zemo_driver_lock.load(), 0);
}

TEST_F(ZemoHostTest, SoundLibraryEntries) {
    EXPECT_EQ(SpuSetIRQ(1), 0);
    EXPECT_EQ(SpuSetIRQAddr(0x1038), 0x1038u);
    // The register counts in units of 8 bytes, so byte address 0x1038 is held as 0x207.
    EXPECT_EQ(zemo_spu_register(ZEMO_SPU_IRQ_ADDR), 0x1038 / 8);

    EXPECT_EQ(SpuSetReverbModeType(3 | 0x100), 0);
    sdk_long type = 0;
    SpuGetReverbModeType(&type);
    EXPECT_EQ(type, 3);
    SpuGetReverbModeType(nullptr);

    const auto first = [] {};
    const SpuTransferCallbackProc previous = SpuSetTransferCallback(+first);
    // Each call returns the callback it replaces, so this one checks the first call and puts the
    // earlier callback back.
    EXPECT_EQ(SpuSetTransferCallback(previous), +first);
}

TEST_F(ZemoHostTest, RegisterFunctions) {
    struct Clock {
        std::int32_t asked;
        std::int32_t set;
    };
    // Bits 8 to 13 start clear to take the clock: asking for 17 gives 0xD181, and 63 or more gives
    // 0xFF81.
    zemo_spu_register(ZEMO_SPU_CONTROL) = 0xC081;
    for (const Clock c : {Clock{-5, 0}, Clock{0, 0}, Clock{17, 17}, Clock{63, 63}, Clock{64, 63}, Clock{1000, 63}}) {
        EXPECT_EQ(sov_native_zemo_set_noise_clock(c.asked), c.set) << c.asked;
        EXPECT_EQ(zemo_spu_register(ZEMO_SPU_CONTROL), 0xC081 | (c.set << 8)) << c.asked;
    }

    zemo_spu_voice_registers(5)->envelope_level = 0x4321;
    std::int16_t level = 0;
    EXPECT_EQ(sov_native_zemo_get_voice_envelope(5, &level), 0x4321);
    EXPECT_EQ(level, 0x4321);
    // Voices run from 0 to 23, so 24 yields 0, here with no place to store a level.
    EXPECT_EQ(sov_native_zemo_get_voice_envelope(24, nullptr), 0);

    g_zemo_pan_gain_table[128] = 0x5A82;
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_MONO;
    const SovMovieAudioGains mono = sov_native_zemo_movie_audio_gains();
    // Mono sends both inputs through the centre gain, here 11494; stereo keeps each side at
    // 0x3F80, half of 0x7F00, with nothing across.
    const std::int16_t centre = (0x5A82 * 0x7F00) >> 16;
    EXPECT_EQ(mono.left_to_left, centre);
    EXPECT_EQ(mono.right_to_left, centre);
    g_zemo_driver_flags.output_mode = ZEMO_OUTPUT_STEREO;
    const SovMovieAudioGains stereo = sov_native_zemo_movie_audio_gains();
    EXPECT_EQ(stereo.left_to_left, 0x3F80);
    EXPECT_EQ(stereo.left_to_right, 0);
    EXPECT_EQ(stereo.right_to_right, 0x3F80);
    g_zemo_pan_gain_table[128] = 0;
}

TEST_F(ZemoHostTest, StartSongChannelsSendsCommand20) {
    const std::uint8_t data[4] = {};
    // The third argument, 99, does not travel: its parameter slot goes out as 0.
    sov_native_zemo_start_song_channels(data, 6, 99);
    EXPECT_EQ(zemo_a_test::g_calls.commands, (std::vector<std::int32_t>{ZEMO_CMD_START_SONG_CHANNELS}));
    EXPECT_EQ(g_zemo_cmd_params[0].data, data);
    EXPECT_EQ(g_zemo_cmd_params[1].value, 6);
    EXPECT_EQ(g_zemo_cmd_params[2].value, 0);
}

}  // namespace
