// Root counters clocked by audio samples.
#include <gtest/gtest.h>

#include "libapi.h"
#include "libetc.h"
#include "ruze/kernel.h"
#include "ruze/rcnt.h"

namespace {

int g_ticks = 0;
int g_blanks = 0;

class RcntTest : public ::testing::Test {
protected:
    // Counts are exact because time advances through the samples the tests feed in, not through a
    // real clock.
    void SetUp() override {
        Ruze_KernelReset();
        g_ticks = g_blanks = 0;
    }
};

TEST_F(RcntTest, DriverSettingsTick240TimesPerSecondOfAudio) {
    // Mode 0x1000 counts 96 units per sample: 44100 * 96 = 4,233,600 units, and divided by the
    // target 17640 that is 240 ticks.
    SetRCnt(2, 17640, 0x1000);
    InterruptCallback(6, [] { ++g_ticks; });
    StartRCnt(2);
    Ruze_RcntAdd(44100);
    EXPECT_EQ(g_ticks, 240);
}

TEST_F(RcntTest, WithoutStartTheCountAdvancesButNothingRuns) {
    SetRCnt(2, 17640, 0x1000);
    InterruptCallback(6, [] { ++g_ticks; });
    Ruze_RcntAdd(100);
    EXPECT_EQ(g_ticks, 0);
    EXPECT_EQ(GetRCnt(2), (100 * 96) % 17640);
    StartRCnt(2);
    StopRCnt(2);
    // Enough samples for 240 wraps, so the zero below shows that StopRCnt silences the handler.
    Ruze_RcntAdd(44100);
    EXPECT_EQ(g_ticks, 0);
}

TEST_F(RcntTest, TargetZeroCountsTo65536) {
    // Bit 0 of the mode selects 768 units per sample instead of 96. The excess past the wrap is
    // kept: 86 * 768 - 65,536 = 512.
    SetRCnt(2, 0, 0x1001);  // 768 units per sample
    Ruze_RcntAdd(85);       // 65,280
    EXPECT_EQ(GetRCnt(2), 65280);
    Ruze_RcntAdd(1);  // 66,048 wraps to 512
    EXPECT_EQ(GetRCnt(2), 512);
}

TEST_F(RcntTest, CounterThreeRunsSixtyTimesPerSecondAndKeepsItsHandler) {
    SetRCnt(3, 0, 0);
    InterruptCallback(0, [] { ++g_blanks; });
    SetRCnt(3, 0, 0);
    EXPECT_NE(InterruptCallback(0, nullptr), nullptr);  // returns the handler, keeps it
    // One blank falls every 44100 / 60 = 735 samples.
    Ruze_RcntAdd(44100);
    EXPECT_EQ(g_blanks, 60);
    // Nothing configured since the last binding: nothing bound, nothing returned.
    InterruptCallback(0, [] {});
    EXPECT_EQ(InterruptCallback(0, [] {}), nullptr);
}

TEST_F(RcntTest, OtherCountersAreRefused) {
    EXPECT_EQ(SetRCnt(1, 10, 0), 0);
    EXPECT_EQ(StartRCnt(3), 0);
    EXPECT_EQ(ResetRCnt(0), 0);
    // Returns the previous setting: 1 after the reset, then the 0 stored by this call.
    EXPECT_EQ(ChangeClearRCnt(2, 0), 1);
    EXPECT_EQ(ChangeClearRCnt(2, 1), 0);
    EXPECT_EQ(ChangeClearRCnt(4, 1), 0);
}

}  // namespace
