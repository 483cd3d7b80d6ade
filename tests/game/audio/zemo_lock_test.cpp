// The data lock against the tick on another thread: a game thread holding it holds the tick off,
// nested holds don't deadlock, and the real audio thread's ticks interleave safely with game-side
// work. The sanitizer builds run this under ThreadSanitizer.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "libapi.h"
#include "libetc.h"
#include "main/audio/zemo_host.h"
#include "main/audio/zemo_state.h"
#include "ruze/audio_output.h"

namespace {

std::uint8_t s_spu[512];
// Driver data that both sides change: only the lock orders their writes.
int s_shared = 0;
std::atomic<int> s_ticks_run{0};

}  // namespace

// Only the lock and the tick are under test: the register image, the resident image's effect and
// stream records, the shadow and the tick's work are stand-ins.
std::uint8_t* const sov_native_spu_registers = s_spu;
SfxControl g_zemo_sfx_control;
ZemoXaTracker g_zemo_xa_tracker;
void sov_native_spu_shadow_begin(std::uint16_t*) {}
void sov_native_spu_shadow_commit(std::uint16_t*) {}
void zemo_irq_handler(void) {
    ++s_shared;
    s_ticks_run.fetch_add(1);
}

namespace {

class ZemoLockTest : public testing::Test {
protected:
    // The driver's tick on root counter 2, as the driver's start-up installs it: 240 a second.
    static void start_ticks() {
        Ruze_AudioLock();
        SetRCnt(2, 17640, 0x1000);
        InterruptCallback(0, zemo_tick);
        StartRCnt(2);
        Ruze_AudioUnlock();
    }

    void SetUp() override {
        s_shared = 0;
        s_ticks_run = 0;
        g_zemo_tick_counter = 0;
    }
};

TEST_F(ZemoLockTest, HoldingTheDataLockHoldsOffATick) {
    sov_native_zemo_data_lock();
    std::thread audio([] { zemo_tick(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(s_ticks_run.load(), 0);
    EXPECT_EQ(sov_native_zemo_tick_count(), 0u);
    ++s_shared;
    sov_native_zemo_data_unlock();
    audio.join();
    EXPECT_EQ(sov_native_zemo_tick_count(), 1u);
    EXPECT_EQ(s_shared, 2);
}

TEST_F(ZemoLockTest, NestedHoldsOnOneThreadDontDeadlock) {
    constexpr int k_rounds = 2000;
    std::thread audio([] {
        for (int i = 0; i < k_rounds; ++i) zemo_tick();
    });
    for (int i = 0; i < k_rounds; ++i) {
        sov_native_zemo_data_lock();
        sov_native_zemo_disable_event(0);
        sov_native_zemo_data_lock();
        ++s_shared;
        sov_native_zemo_data_unlock();
        sov_native_zemo_enable_event(0);
        sov_native_zemo_data_unlock();
    }
    audio.join();
    EXPECT_EQ(s_shared, 2 * k_rounds);
    EXPECT_EQ(sov_native_zemo_tick_count(), static_cast<std::uint32_t>(k_rounds));
    EXPECT_EQ(g_zemo_driver_lock.load(), 0);
}

// The tick on the audio device's thread (inside sample generation, under the audio lock) against
// game-side holds, which take the audio lock first.
TEST_F(ZemoLockTest, AudioThreadTicksInterleaveWithGameHolds) {
    ASSERT_EQ(Ruze_AudioInit(), 0);
    start_ticks();
    int holds = 0;
    const Uint64 deadline = SDL_GetTicks() + 300;
    while (SDL_GetTicks() < deadline || s_ticks_run.load() == 0) {
        sov_native_zemo_data_lock();
        sov_native_zemo_data_lock();
        ++s_shared;
        ++holds;
        sov_native_zemo_data_unlock();
        sov_native_zemo_data_unlock();
        SDL_Delay(1);
    }
    sov_native_zemo_data_lock();
    StopRCnt(2);
    InterruptCallback(0, nullptr);
    const int ticks = s_ticks_run.load();
    const int shared = s_shared;
    sov_native_zemo_data_unlock();
    Ruze_AudioDestroy();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(shared, holds + ticks);
}

// Under the replay clock the game thread generates the sound at each vertical blank. A blank it
// reaches while it holds the data lock generates nothing (the tick would wait for that very thread);
// the next blank outside the lock generates both. At 240 ticks a second, the two blanks' 735 + 736
// frames of 44,100 a second hold 8 ticks of 183.75 frames.
TEST_F(ZemoLockTest, ReplayBlanksReachedUnderTheDataLockAreGeneratedAfterIt) {
    Ruze_AudioSetVirtualClock(1);
    ASSERT_EQ(Ruze_AudioInit(), 0);
    start_ticks();
    const std::uint64_t pulled = Ruze_AudioPulledFrames();

    sov_native_zemo_disable_event(0);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(sov_native_zemo_tick_count(), 0u);
    sov_native_zemo_enable_event(0);
    Ruze_AudioAdvanceVirtualBlank();
    EXPECT_EQ(sov_native_zemo_tick_count(), 8u);
    EXPECT_EQ(Ruze_AudioPulledFrames() - pulled, 735u + 736u);

    Ruze_AudioLock();
    StopRCnt(2);
    InterruptCallback(0, nullptr);
    Ruze_AudioUnlock();
    Ruze_AudioDestroy();
    Ruze_AudioSetVirtualClock(0);
}

// A tick that would run on a thread holding the data lock stops the program with a line instead
// of spinning on the lock for ever.
TEST(ZemoLockDeathTest, ATickOnAThreadHoldingTheDataLockStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            sov_native_zemo_data_lock();
            zemo_tick();
        },
        "ZEMO tick on a thread that holds the driver's data lock");
}

}  // namespace
