// The video clock on a fake monotonic clock: exact 59.94 Hz and 50 Hz counting, the lines of each
// blank, pacing without catch-up, pauses, replays on the virtual clock and the failure paths.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "ruze/audio_output.h"
#include "ruze/kernel.h"
#include "ruze/video_clock.h"
#include "ruze/vsync.h"
#include "support/fake_video_time.h"
#include "video_clock_state.h"

namespace {

namespace fvt = fake_video_time;

// Runs the video clock on a fake time source, so that time moves only when a test, the fake host
// or the clock's own sleep moves it and counts can be checked exactly. Ruze_VideoVSync(-1)
// delivers the blanks that are due and returns the count, while Ruze_VideoVSync(0) presents
// through the host and waits for the next blank. The hooks capture nothing, so what they see goes
// into g_host, g_blanks or statics inside the tests. SetUp clears the two globals, and a test that
// sets a hook clears it again itself.
constexpr std::uint64_t kMs = 1000000;
// One NTSC period is 1001/60000 s; its half is not a whole number of nanoseconds.
constexpr std::uint64_t kNtscPeriodNs = 16683334;

struct HostLog {
    int presents = 0;
    int pumps = 0;
    std::uint64_t present_cost_ns = 0;
    bool quit_on_present = false;
};
HostLog g_host;

// The cost passes on the fake clock inside the call, so the clock sees a present that took that
// long. A quit is likewise raised in the middle of a wait, after the frame was counted.
void FakePresent() {
    ++g_host.presents;
    fvt::advance(g_host.present_cost_ns);
    if (g_host.quit_on_present) Ruze_VideoRequestQuit();
}
void FakePump() { ++g_host.pumps; }
void FakeConfigure() {}
bool FakeStarted() { return true; }
const RuzeVideoHost kFakeHost = {FakePresent, FakePump, FakeConfigure, FakeStarted};

struct BlankLog {
    std::vector<std::uint32_t> lines;
    std::vector<bool> presented;
    std::vector<int> nested;
    int presents_seen = -1;
};
BlankLog g_blanks;

// Runs while a blank is being delivered, so the line count and the presented flag belong to that
// blank and not to the query that caused the delivery.
void RecordBlank() {
    g_blanks.lines.push_back(Ruze_VideoGetHCount());
    g_blanks.presented.push_back(Ruze_VideoVBlankWasPresented());
}

// Tries both forms from inside a delivery; the blocking call comes first, so nested holds its
// result and then that of the query.
void NestedVSync() {
    g_blanks.presents_seen = g_host.presents;
    g_blanks.nested.push_back(Ruze_VideoVSync(0));
    g_blanks.nested.push_back(Ruze_VideoVSync(-1));
}

class VideoClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        fvt::install();
        Ruze_VSyncReset();
        Ruze_KernelReset();
        Ruze_AudioSetVirtualClock(0);
        g_host = HostLog{};
        g_blanks = BlankLog{};
        Ruze_VideoSetHost(&kFakeHost);
    }
    void TearDown() override {
        Ruze_VideoSetHost(nullptr);
        Ruze_AudioSetVirtualClock(0);
        fvt::remove();
    }
    // Not a passive read: the blanks due so far are delivered first, so the VBlank hook runs
    // inside this call.
    static std::uint32_t Count() { return static_cast<std::uint32_t>(Ruze_VideoVSync(-1)); }
};

TEST_F(VideoClockTest, CountsBlanksExactlyAtBothRates) {
    struct Case {
        double fps;
        std::uint32_t lines;
        std::uint64_t ns;
        std::uint32_t blanks;
    };
    // 59.94 stands for 60000/1001: 1001 ms hold exactly 60 blanks, and one nanosecond less only
    // 59. The long case catches a clock that takes the number literally, since 59.94 × 1001 s is
    // 59999.94 and would count 59999.
    const Case cases[] = {
        {59.94, 263, 1001 * kMs, 60},     {59.94, 263, 1001 * kMs - 1, 59}, {59.94, 263, 1001 * 1000 * kMs, 60000},
        {50.0, 314, 1000 * kMs, 50},      {50.0, 314, 20 * kMs - 1, 0},     {60.0, 263, 1000 * kMs, 60},
    };
    for (const Case& c : cases) {
        // Installing the fake time again restarts the count at zero, so the cases don't add up.
        fvt::install();
        Cadence_Configure(c.fps, c.lines);
        fvt::advance(c.ns);
        EXPECT_EQ(Count(), c.blanks) << c.fps << " Hz after " << c.ns << " ns";
        std::uint32_t count = 0;
        Ruze_VideoGetRawTiming(&count, nullptr);
        EXPECT_EQ(count, c.blanks);
        EXPECT_FALSE(Ruze_VideoClockFailed());
    }
    // A whole second of lines at 59.94 Hz: 60000/1001 × 263 × 1001 ms = 15,780 lines.
    fvt::install();
    Cadence_Configure(59.94, 263);
    fvt::advance(1001 * kMs);
    EXPECT_EQ(Ruze_VideoGetHCount(), 15780u);
}

TEST_F(VideoClockTest, EachDeliveredBlankSeesItsOwnLineCount) {
    Ruze_VideoSetVBlankHook(RecordBlank);
    Cadence_Configure(59.94, 263);
    // The constant is rounded up from 16683333.3 ns, so three periods make 50050002 ns, just past
    // the third blank at 50050000 ns. Rounded down they would end at 50049999 ns and give two
    // blanks.
    fvt::advance(3 * kNtscPeriodNs);
    EXPECT_EQ(Count(), 3u);
    // One late query delivers all three blanks, yet each sees its own multiple of 263 instead of
    // 789 for all.
    EXPECT_EQ(g_blanks.lines, (std::vector<std::uint32_t>{263, 526, 789}));
    EXPECT_EQ(g_blanks.presented, (std::vector<bool>{false, false, false}));
    Ruze_VideoSetVBlankHook(nullptr);
}

TEST_F(VideoClockTest, ChangingToPalKeepsTheCountAndTheFractionOfAPeriod) {
    Cadence_Configure(59.94, 263);
    fvt::advance(1001 * kMs);
    EXPECT_EQ(Count(), 60u);
    fvt::advance(kNtscPeriodNs / 2);  // half an NTSC period
    Cadence_Configure(50.0, 314);
    EXPECT_EQ(Count(), 60u);
    // The remaining half period now lasts half of 20 ms.
    fvt::advance(10 * kMs - 1000);
    EXPECT_EQ(Count(), 60u);
    // 8341667 ns are a hair over half the old period, so just under 10 ms of the new one remain:
    // still 60 at 10 ms less 1 µs, 61 at 10 ms. If the change dropped the fraction, the blank
    // would take the full 20 ms.
    fvt::advance(1000);
    EXPECT_EQ(Count(), 61u);
    fvt::advance(20 * kMs);
    EXPECT_EQ(Count(), 62u);
    EXPECT_FALSE(Ruze_VideoClockFailed());
}

TEST_F(VideoClockTest, WaitPresentsOnceAndDeliversOnePresentedBlank) {
    Ruze_VideoSetVBlankHook(RecordBlank);
    EXPECT_EQ(Count(), 0u);
    fvt::advance(5 * kMs);
    // 5 ms hold 78.8 lines; VSync(0) gives the lines counted before it presented.
    EXPECT_EQ(Ruze_VideoVSync(0), 78);
    EXPECT_EQ(g_host.presents, 1);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(g_blanks.presented, (std::vector<bool>{true}));
    EXPECT_EQ(Ruze_VideoVSync(1), 0);
    fvt::advance(kMs);
    // VSync(1) doesn't wait; it gives the whole lines since the last wait ended. One millisecond
    // holds 15.8 of them.
    EXPECT_EQ(Ruze_VideoVSync(1), 15);
    Ruze_VideoSetVBlankHook(nullptr);
}

TEST_F(VideoClockTest, BlockingVSyncFromABlankCallbackIsRefused) {
    Ruze_VideoSetVBlankHook(NestedVSync);
    Cadence_Configure(59.94, 263);
    fvt::advance(kNtscPeriodNs);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Count(), 1u);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // The wait is refused with -1. The query gives 0 because the count doesn't yet include the
    // blank whose hook is running; the outer call then returns 1.
    EXPECT_EQ(g_blanks.nested, (std::vector<int>{-1, 0}));
    EXPECT_EQ(g_host.presents, 0);
    EXPECT_NE(log.find("blocking video VSync from a VBlank callback"), std::string::npos) << log;
    EXPECT_FALSE(Ruze_VideoClockFailed());
    Ruze_VideoSetVBlankHook(nullptr);
}

// The present hook sees each frame after the host has presented it, and also runs without a host.
TEST_F(VideoClockTest, ThePresentHookFollowsEachPresentation) {
    static std::vector<int> s_seen;
    // The log is static because the hook can't capture, so it must be emptied in case the test is
    // repeated in one process.
    s_seen.clear();
    Ruze_VideoSetPresentHook([] { s_seen.push_back(g_host.presents); });
    Ruze_VideoVSync(0);
    Ruze_VideoVSync(0);
    Ruze_VideoSetHost(nullptr);
    Ruze_VideoVSync(0);
    Ruze_VideoSetPresentHook(nullptr);
    Ruze_VideoVSync(0);
    // The third wait has no host, so presents stays at 2 but the hook still runs; the fourth has
    // no hook and adds nothing.
    EXPECT_EQ(s_seen, (std::vector<int>{1, 2, 2}));
}

TEST_F(VideoClockTest, ASlowFrameRestartsTheDeadlineInsteadOfCatchingUp) {
    const double target = 1000000.0 / 59.94;
    RuzeVideoStats stats{};
    for (int f = 0; f < 3; ++f) Ruze_VideoVSync(0);
    // 50 ms cover about three periods of 16.68 ms, enough lost time for catching up to show in the
    // next frame.
    g_host.present_cost_ns = 50 * kMs;
    Ruze_VideoVSync(0);
    ASSERT_EQ(Ruze_VideoStats(&stats), 0);
    EXPECT_GE(stats.last_frame_time_us, 50000.0);
    g_host.present_cost_ns = 0;
    // The next frame waits a whole target period after the slow one's pacing point instead of
    // running at once to make up for lost time.
    Ruze_VideoVSync(0);
    ASSERT_EQ(Ruze_VideoStats(&stats), 0);
    EXPECT_NEAR(stats.last_frame_time_us, target, 1.0);
    EXPECT_EQ(stats.total_frames, 5u);
    EXPECT_DOUBLE_EQ(stats.target_frame_time_us, target);
}

TEST_F(VideoClockTest, PausedTimeProducesNoBlanksAndIsNotCaughtUp) {
    for (int reason : {RUZE_VIDEO_PAUSE_MENU, RUZE_VIDEO_PAUSE_APP}) {
        fvt::install();
        Ruze_VideoVSync(0);
        const std::uint32_t before = Count();
        Ruze_VideoPauseBegin(reason);
        // Ten seconds would hold 599 blanks. None may appear during the pause or at its end, and
        // the wait that follows adds exactly one.
        fvt::advance(10000 * kMs);
        EXPECT_EQ(Count(), before);
        Ruze_VideoPauseEnd(reason);
        EXPECT_EQ(Count(), before);
        Ruze_VideoVSync(0);
        EXPECT_EQ(Count(), before + 1) << reason;
    }
    // The pause lasts while either reason holds it.
    fvt::install();
    Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_MENU);
    Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_APP);
    Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_APP);
    fvt::advance(1001 * kMs);
    EXPECT_EQ(Count(), 0u);
    Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_MENU);
    fvt::advance(1001 * kMs);
    // Only the second 1001 ms count; if the paused stretch leaked in, this would be 120.
    EXPECT_EQ(Count(), 60u);
}

TEST_F(VideoClockTest, ReplayRunsTheVirtualClockWithoutWallTime) {
    Ruze_AudioSetVirtualClock(1);
    ASSERT_EQ(Ruze_AudioInit(), 0);
    const std::uint64_t pulled = Ruze_AudioPulledFrames();
    static int s_more;
    s_more = 3;
    // Each 1 reports one more elapsed blank and a 0 ends the series, so the answers 1, 1, 1, 0
    // make the count 3. Later calls keep getting 0, as s_more only falls further.
    Ruze_VideoSetElapsedReplayHook([]() { return s_more-- > 0 ? 1 : 0; });
    EXPECT_EQ(Count(), 3u);
    // No wall time passes, so the lines come from the blanks alone: 3 × 263 = 789 before this wait
    // adds the fourth blank.
    EXPECT_EQ(Ruze_VideoVSync(0), 3 * 263 & 0xFFFF);
    EXPECT_EQ(Count(), 4u);
    // Four blanks of 735.735 frames each.
    EXPECT_EQ(Ruze_AudioPulledFrames() - pulled, 2942u);
    Ruze_VideoSetElapsedReplayHook(nullptr);
    Ruze_AudioDestroy();
}

TEST_F(VideoClockTest, AFullHistoryOfRunsFailsTheClock) {
    // Each change of rate with blanks still undelivered starts a new run; 16 are kept.
    for (int i = 0; i < 18; ++i) {
        fvt::advance(40 * kMs);
        // 40 ms hold at least two blanks at either rate and nothing here queries the count, so
        // they stay undelivered. The rate alternates because a run starts only with a change.
        Cadence_Configure(i % 2 ? 59.94 : 50.0, i % 2 ? 263 : 314);
    }
    EXPECT_TRUE(Ruze_VideoClockFailed());
}

TEST_F(VideoClockTest, TimeRunningBackwardsFailsCleanly) {
    Cadence_Configure(59.94, 263);
    fvt::advance(100 * kMs);
    EXPECT_EQ(Count(), 5u);
    // Puts the time back to 50 ms, earlier than the 100 ms the clock has already read. The next
    // reading, here the line count, notices it.
    fvt::g_now_ns -= 50 * kMs;
    Ruze_VideoGetHCount();
    EXPECT_TRUE(Ruze_VideoClockFailed());
    Ruze_VideoSetClockFailureHook([](const char* text) { std::fprintf(stderr, "hook got: %s\n", text); });
    EXPECT_EXIT(Ruze_VideoVSync(0), ::testing::ExitedWithCode(3),
                "\\[sov-native\\] native video clock failed\nhook got: native video clock failed");
    // With a quit requested, the same stopped clock ends the program with 0 instead of 3. Both
    // exits happen in the child process of the death test, so the failed clock is still here for
    // the second one.
    Ruze_VideoRequestQuit();
    EXPECT_EXIT(Ruze_VideoVSync(0), ::testing::ExitedWithCode(0),
                "\\[sov-native\\] The video clock stopped while quitting; quitting.");
    Ruze_VideoSetClockFailureHook(nullptr);
}

TEST_F(VideoClockTest, InterlacedLineCountsAndOddRatesFail) {
    // 525 lines make a whole interlaced NTSC frame of two fields, while the clock counts 263 to a
    // blank, so this fails it.
    Cadence_Configure(59.94, 525);
    EXPECT_TRUE(Ruze_VideoClockFailed());
    fvt::install();
    Cadence_Configure(59.94, 263);
    Cadence_Configure(59.94, 262);
    EXPECT_TRUE(Ruze_VideoClockFailed());
}

TEST_F(VideoClockTest, QuitOrBackgroundEndTheWait) {
    g_host.quit_on_present = true;
    // The quit comes up during the present, so the wait gives -1 instead of a line count.
    EXPECT_EQ(Ruze_VideoVSync(0), -1);
    fvt::install();
    Ruze_VideoSetBackground(true);
    Ruze_VideoRequestQuit();
    const int pumps = g_host.pumps;
    EXPECT_EQ(Ruze_VideoVSync(0), -1);
    // In the background the wait pumps once, finds the quit and returns without presenting. The
    // difference is compared because the first wait may have pumped too.
    EXPECT_EQ(g_host.pumps, pumps + 1);
    EXPECT_EQ(g_host.presents, 1);  // only the first wait presented
}

// The application goes to the background while the wait for the blank sleeps: the watch pauses
// the clock before any time passes, and the pump brings the application back.
bool g_sleep_into_background = false;
// The flag is cleared first so that only one sleep goes to the background; later sleeps just pass
// the time.
void SleepIntoBackground(std::uint64_t ns) {
    if (g_sleep_into_background) {
        g_sleep_into_background = false;
        Ruze_VideoPauseBegin(RUZE_VIDEO_PAUSE_APP);
        Ruze_VideoSetBackground(true);
    }
    fvt::sleep(ns);
}
// Undoes what SleepIntoBackground did. While the pause is held no blank can come, so the wait
// depends on this to finish.
void PumpToForeground() {
    ++g_host.pumps;
    if (!Ruze_VideoInBackground()) return;
    Ruze_VideoPauseEnd(RUZE_VIDEO_PAUSE_APP);
    Ruze_VideoSetBackground(false);
}

TEST_F(VideoClockTest, GoingToTheBackgroundDuringTheWaitIsNotAStoppedClock) {
    static const RuzeVideoTimeSource kBackgroundSleep = {fvt::now, SleepIntoBackground};
    static const RuzeVideoHost kHost = {FakePresent, PumpToForeground, FakeConfigure, FakeStarted};
    EXPECT_EQ(Count(), 0u);
    Ruze_VideoSetHost(&kHost);
    Ruze_VideoSetTimeSource(&kBackgroundSleep);
    g_sleep_into_background = true;
    EXPECT_EQ(Ruze_VideoVSync(0), 0);
    // A cleared flag proves that the wait did sleep and go through the background; without this
    // check the test could pass without trying it.
    EXPECT_FALSE(g_sleep_into_background);
    EXPECT_EQ(Count(), 1u);
    EXPECT_FALSE(Ruze_VideoClockFailed());
}

TEST_F(VideoClockTest, TheCountHookSeesEachQueryAndCanFailIt) {
    static std::vector<std::uint32_t> s_seen;
    static int s_answer;
    s_seen.clear();
    s_answer = 0;
    Ruze_VideoSetCountHook([](std::uint32_t live) {
        // The hook gets the live count and its answer decides the query: 0 lets the count through,
        // -1 becomes the result although the count is still 2.
        s_seen.push_back(live);
        return s_answer;
    });
    Cadence_Configure(59.94, 263);
    fvt::advance(2 * kNtscPeriodNs);
    EXPECT_EQ(Ruze_VideoVSync(-1), 2);
    s_answer = -1;
    EXPECT_EQ(Ruze_VideoVSync(-1), -1);
    EXPECT_EQ(s_seen, (std::vector<std::uint32_t>{2, 2}));
    Ruze_VideoSetCountHook(nullptr);
}

TEST_F(VideoClockTest, SettersRefuseValuesOutOfRange) {
    EXPECT_EQ(Ruze_VideoSetVsyncMode(4), -1);
    EXPECT_EQ(Ruze_VideoGetVsyncMode(), RUZE_VSYNC_AUTO);
    EXPECT_EQ(Ruze_VideoSetVsyncMode(RUZE_VSYNC_LIMITLESS), 0);
    EXPECT_EQ(Ruze_VideoGetVsyncMode(), RUZE_VSYNC_LIMITLESS);
    EXPECT_EQ(Ruze_VideoStats(nullptr), -1);
    // The null pointer above was refused with a host in place; here a valid pointer is refused
    // because there is no host.
    Ruze_VideoSetHost(nullptr);
    RuzeVideoStats stats{};
    EXPECT_EQ(Ruze_VideoStats(&stats), -1);
}

}  // namespace
