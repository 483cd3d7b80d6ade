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
    Ruze_AudioLock();
    SetRCnt(2, 17640, 0x1000);
    InterruptCallback(0, zemo_tick);
    StartRCnt(2);
    Ruze_AudioUnlock();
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

}  // namespace
