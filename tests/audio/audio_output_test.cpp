// The audio output device: callback batches, the virtual clock, pause state, the real (dummy) SDL
// device, and root counter 2 following audio time.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <vector>

#include "ruze/audio_output.h"
#include "libapi.h"
#include "libetc.h"
#include "ruze/spu.h"

namespace {

// Sizes of the pulls in call order, in frames. Tests compare it with a full list, so a pull that
// is split differently fails even when the total is right.
std::vector<int> g_batches;

// Stands in for the SPU mix. A frame is a left and a right sample, so count frames fill 2 * count
// values.
void record_pull(std::int16_t* frames, int count) {
    g_batches.push_back(count);
    for (int i = 0; i < 2 * count; ++i) frames[i] = static_cast<std::int16_t>(i);
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // The output is one object shared by the whole process, so its settings would carry over into
    // the next test. It is destroyed first, so that no open device is still pulling while the
    // fields are rewritten. A virtual_next_frames of -1 means no override; 0 is a real override.
    static void reset() {
        Ruze_AudioDestroy();
        RuzeAudioOutput& o = ruze_audio_output();
        o.virtual_clock = 0;
        o.virtual_paused = 0;
        o.virtual_remainder = 0;
        o.virtual_next_frames = -1;
        o.pulled_frames = 0;
        o.pull = Ruze_SpuPullSamples;
        g_batches.clear();
        Ruze_SpuClearAll();
    }
    // The virtual clock and the recorder are set before Ruze_AudioInit, so the start already sees
    // them. With recorder false, the SPU pull that reset() installed stays in place.
    static void start_virtual(bool recorder = true) {
        Ruze_AudioSetVirtualClock(1);
        if (recorder) ruze_audio_output().pull = record_pull;
        ASSERT_EQ(Ruze_AudioInit(), 0);
    }
};

TEST_F(AudioOutputTest, CallbackPullsWholeFramesInBatchesOf2048) {
    ASSERT_TRUE(SDL_InitSubSystem(SDL_INIT_AUDIO)) << SDL_GetError();
    // Two 16-bit channels make a frame of 4 bytes; the byte counts below are turned into frames
    // with that size.
    const SDL_AudioSpec spec{SDL_AUDIO_S16LE, 2, 44100};
    SDL_AudioStream* stream = SDL_CreateAudioStream(&spec, &spec);
    ASSERT_NE(stream, nullptr) << SDL_GetError();
    ruze_audio_output().pull = record_pull;

    // Three bytes are less than one frame, and a zero or negative request asks for nothing, so
    // none of these calls may pull.
    ruze_audio_callback(nullptr, stream, 3, 3);
    ruze_audio_callback(nullptr, stream, 0, 0);
    ruze_audio_callback(nullptr, stream, -8, 0);
    EXPECT_TRUE(g_batches.empty());
    EXPECT_EQ(SDL_GetAudioStreamAvailable(stream), 0);

    // 20000 bytes / 4 = 5000 frames, pulled as 2048 + 2048 + 904.
    ruze_audio_callback(nullptr, stream, 20000, 20000);
    EXPECT_EQ(g_batches, (std::vector<int>{2048, 2048, 904}));
    EXPECT_EQ(Ruze_AudioPulledFrames(), 5000u);
    EXPECT_EQ(SDL_GetAudioStreamAvailable(stream), 20000);

    // 7 / 4 gives one whole frame; the other 3 bytes are not rounded up.
    ruze_audio_callback(nullptr, stream, 7, 7);
    EXPECT_EQ(g_batches.back(), 1) << "a partial frame is left for the next call";
    SDL_DestroyAudioStream(stream);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(AudioOutputTest, VirtualBlanksFollowThe735Point735Rule) {
    // Each blank is worth 735.735 frames and the fraction is carried. The running fractions are
    // .735, 1.470, 1.205, .940 and 1.675; whenever the sum reaches 1, that blank gets 736 frames.
    start_virtual();
    for (int i = 0; i < 5; ++i) Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(g_batches, (std::vector<int>{735, 736, 736, 735, 736}));
    // 60000 * 735.735 is exactly 44144100, so the carried remainder must be back at zero with no
    // drift.
    for (int i = 5; i < 60000; ++i) Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(Ruze_AudioPulledFrames(), 44144100u);
    EXPECT_EQ(ruze_audio_output().virtual_remainder, 0u);
}

TEST_F(AudioOutputTest, OneShotBlankFramesOverrideOnce) {
    start_virtual();
    // The blank after the override gives 735, the first value of the normal sequence. Had the
    // overridden blank added to the remainder, it would give 736.
    Ruze_AudioSetVirtualBlankFrames(0);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_TRUE(g_batches.empty());
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(g_batches, std::vector<int>{735});
    g_batches.clear();
    Ruze_AudioSetVirtualBlankFrames(5000);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(g_batches, (std::vector<int>{2048, 2048, 904}));
}

TEST_F(AudioOutputTest, PausedVirtualClockPullsNothingAndDropsTheOneShot) {
    start_virtual();
    EXPECT_TRUE(Ruze_AudioIsVirtualClock());
    EXPECT_EQ(Ruze_AudioIsPaused(), 0);
    Ruze_AudioPause();
    EXPECT_EQ(Ruze_AudioIsPaused(), 1);
    // The one-shot is used up by the paused blank, so the blank after the unpause pulls 735 frames
    // and not 100. That it is not 736 shows that a paused blank leaves the remainder alone too.
    Ruze_AudioSetVirtualBlankFrames(100);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_TRUE(g_batches.empty());
    EXPECT_EQ(ruze_audio_output().virtual_next_frames, -1);
    Ruze_AudioUnpause();
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(g_batches, std::vector<int>{735});
}

TEST_F(AudioOutputTest, ClosedOutputReportsPausedAndIgnoresTheLock) {
    // Nothing is open after reset(), so lock and unlock have to work without a started output.
    EXPECT_EQ(Ruze_AudioIsPaused(), 1);
    Ruze_AudioLock();
    Ruze_AudioUnlock();
    Ruze_AudioSetVirtualBlankFrames(100);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(Ruze_AudioPulledFrames(), 0u);
}

TEST_F(AudioOutputTest, DummyDevicePullsMixedFramesFromTheSpu) {
    ASSERT_EQ(Ruze_AudioInit(), 0);
    SDL_AudioStream* stream = ruze_audio_output().sdl_stream;
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(ruze_spu().spu.initialized) << "the output starts the SPU emulation";
    ASSERT_EQ(Ruze_AudioInit(), 0);
    EXPECT_EQ(ruze_audio_output().sdl_stream, stream) << "a second start opens nothing";
    EXPECT_EQ(Ruze_AudioIsPaused(), 0);

    // The device pulls on SDL's own audio thread, so the test polls, with a limit of 5 seconds in
    // case no pull comes.
    const Uint64 deadline = SDL_GetTicks() + 5000;
    while (Ruze_AudioPulledFrames() < 4096 && SDL_GetTicks() < deadline) SDL_Delay(5);
    EXPECT_GE(Ruze_AudioPulledFrames(), 4096u);
    // The lock holds off the mixer, so both counters are read between two pulls and can be
    // compared exactly.
    Ruze_AudioLock();
    EXPECT_EQ(ruze_spu().spu.ticks, Ruze_AudioPulledFrames()) << "every pulled frame was mixed";
    Ruze_AudioUnlock();

    Ruze_AudioPause();
    EXPECT_EQ(Ruze_AudioIsPaused(), 1);
    Ruze_AudioUnpause();
    EXPECT_EQ(Ruze_AudioIsPaused(), 0);
    Ruze_AudioDestroy();
    EXPECT_EQ(ruze_audio_output().sdl_stream, nullptr);
    EXPECT_EQ(Ruze_AudioIsPaused(), 1);
}

// SDL picks its audio driver when the subsystem starts, so every reference is released first;
// otherwise the hint below would have no effect.
TEST_F(AudioOutputTest, FailedStartLeavesNothingOpen) {
    while (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The override priority wins over a driver named in the environment, and resetting the hint
    // later brings that one back.
    ASSERT_TRUE(SDL_SetHintWithPriority(SDL_HINT_AUDIO_DRIVER, "no-such-driver", SDL_HINT_OVERRIDE));
    EXPECT_EQ(Ruze_AudioInit(), -1);
    SDL_ResetHint(SDL_HINT_AUDIO_DRIVER);
    const RuzeAudioOutput& o = ruze_audio_output();
    EXPECT_FALSE(o.is_audio_init);
    EXPECT_EQ(o.sdl_stream, nullptr);
    EXPECT_EQ(o.mutex, nullptr);
    EXPECT_EQ(Ruze_AudioIsPaused(), 1);
    EXPECT_EQ(Ruze_AudioInit(), 0) << "a later start with a working driver succeeds";
}

int g_ticks = 0;
void driver_tick() { ++g_ticks; }

TEST_F(AudioOutputTest, SoundDriverTickRuns240TimesPerSecondOfAudio) {
    start_virtual(false);
    // The period works out at 44100 / 240 = 183.75 frames, so ticks do not fall on whole frames.
    SetRCnt(2, 17640, 0x1000);
    InterruptCallback(2, driver_tick);
    StartRCnt(2);
    // Whatever phase the counter starts in, a whole second of audio holds exactly 240 periods.
    Ruze_AudioSetVirtualBlankFrames(1000);
    Ruze_AudioAdvanceVirtualBlank();
    g_ticks = 0;
    Ruze_AudioSetVirtualBlankFrames(44100);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(g_ticks, 240);
    // 60 * 735.735 = 44144.1 frames, or 240.24 periods, so the total is 480 or 481 depending on
    // the phase.
    for (int i = 0; i < 60; ++i) Ruze_AudioAdvanceVirtualBlank();
    EXPECT_NEAR(g_ticks, 480, 1) << "60 blanks are 1.001 seconds of audio";
    // The counter and its callback were set up by this test and not by the fixture, so the test
    // also takes them down.
    StopRCnt(2);
    InterruptCallback(2, nullptr);
}

}  // namespace
