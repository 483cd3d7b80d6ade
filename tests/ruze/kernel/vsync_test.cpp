// VSync on the video clock, and the legacy replay profile.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "libetc.h"
#include "ruze/audio_output.h"
#include "ruze/kernel.h"
#include "ruze/vblank.h"
#include "ruze/vsync.h"
#include "support/fake_video_time.h"

namespace {

int g_hook_calls = 0;
int g_vsync_slot = 0;

class VSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Blanks come from a clock that moves only when VSync sleeps, so a loaded machine
        // cannot slip a blank in between the test's steps.
        fake_video_time::install();
        Ruze_KernelReset();
        Ruze_VSyncReset();
        Ruze_AudioSetVirtualClock(0);
        g_hook_calls = g_vsync_slot = 0;
        Ruze_SetVSyncCb([] { ++g_hook_calls; });
        VSyncCallbacks(1, [] { ++g_vsync_slot; });
    }
    void TearDown() override {
        Ruze_SetVSyncCb(nullptr);
        Ruze_SetLegacyVSyncReplayProfile(0);
        Ruze_AudioSetVirtualClock(0);
        Ruze_VSyncReset();
        fake_video_time::remove();
    }
};

TEST_F(VSyncTest, QueriesNeverWaitAndWaitsDeliverBlanks) {
    const int before = VSync(-1);
    EXPECT_EQ(VSync(1), 0);
    EXPECT_EQ(VSync(-1), before);
    EXPECT_EQ(g_hook_calls, 0);
    VSync(0);
    EXPECT_EQ(VSync(-1), before + 1);
    EXPECT_EQ(g_hook_calls, 1);
    EXPECT_EQ(g_vsync_slot, 1);
    // Right after a blocking return, VSync(2) returns at the second blank from it.
    VSync(2);
    EXPECT_EQ(VSync(-1), before + 3);
}

TEST_F(VSyncTest, LegacyProfileNeedsTheVirtualAudioClock) {
    EXPECT_EQ(Ruze_SetLegacyVSyncReplayProfile(1), -1);
    EXPECT_FALSE(Ruze_LegacyVSyncReplayProfileActive());
    Ruze_AudioSetVirtualClock(1);
    EXPECT_EQ(Ruze_SetLegacyVSyncReplayProfile(1), 0);
    EXPECT_TRUE(Ruze_LegacyVSyncReplayProfileActive());
    EXPECT_EQ(VSync(1), 0);  // horizontal queries read zero
    // VSync(3) waits once and runs the kernel's blank three times.
    const int hooks = g_hook_calls;
    EXPECT_EQ(VSync(3), 0);
    EXPECT_EQ(g_vsync_slot, 3);
    EXPECT_EQ(g_hook_calls, hooks + 1);
}

TEST_F(VSyncTest, ProfileRequestDuringVSyncAppliesWhenItReturns) {
    Ruze_AudioSetVirtualClock(1);
    static bool active_inside = true;
    Ruze_SetVSyncCb([] {
        Ruze_SetLegacyVSyncReplayProfile(1);
        active_inside = Ruze_LegacyVSyncReplayProfileActive();
    });
    VSync(0);
    EXPECT_FALSE(active_inside);
    EXPECT_TRUE(Ruze_LegacyVSyncReplayProfileActive());
}

// What a fuzz target does between two inputs: only the clock is reset, and the next input's first
// frame must wait as long as the first input's did, however many frames came before.
TEST_F(VSyncTest, AClockResetStartsTheFirstWaitAfresh) {
    const auto first_frame = [] {
        fake_video_time::install();
        const int blanks = VSync(-1);
        VSync(2);
        return std::pair<int, std::uint64_t>{VSync(-1) - blanks, fake_video_time::g_slept_ns};
    };
    const auto fresh = first_frame();
    EXPECT_EQ(fresh.first, 2);
    for (int frame = 0; frame < 48; ++frame) VSync(2);
    EXPECT_EQ(first_frame(), fresh);
    EXPECT_EQ(g_hook_calls, 2 + 96 + 2);
}

TEST_F(VSyncTest, VideoModeStartsNtsc) {
    EXPECT_EQ(GetVideoMode(), 0);
    EXPECT_EQ(SetVideoMode(1), 0);
    EXPECT_EQ(GetVideoMode(), 1);
}

}  // namespace
