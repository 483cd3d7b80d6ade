// The game fiber: one game frame per host step, stops from inside and outside the fiber.
#include <gtest/gtest.h>

#include "core/frame_wait.h"
#include "core/game_lifecycle.h"
#include "core/game_loop.h"

namespace {

// How many frames waiting_runner still has to wait for. Tests set it before the first step.
int g_waits_left = 0;
int g_frames_run = 0;

// A state runner that waits for the vertical blank k times, then ends the game with quit.
int waiting_runner() {
    while (g_waits_left > 0) {
        --g_waits_left;
        ++g_frames_run;
        sov_native_frame_done();
    }
    return 1;
}

class GameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        sov_native_game_loop_reset();
        g_frames_run = 0;
    }
    // Also drops a game that a test left in the middle, so the next test starts a new one.
    void TearDown() override { sov_native_game_loop_reset(); }
};

TEST_F(GameLoopTest, RunnerThatWaitsKTimesEndsAfterExactlyKSteps) {
    for (int k : {0, 1, 5}) {
        // A finished game keeps its final status, so each k needs a reset. With k = 5, five steps
        // return 0 and the sixth returns 1.
        sov_native_game_loop_reset();
        g_waits_left = k;
        int steps = 0;
        int status = 0;
        while ((status = sov_native_game_loop_step(waiting_runner)) == 0) ++steps;
        EXPECT_EQ(steps, k) << "k=" << k;
        EXPECT_EQ(status, 1);
    }
}

TEST_F(GameLoopTest, StepAfterTheEndReturnsTheFinalStatusWithoutResuming) {
    g_waits_left = 0;
    ASSERT_EQ(sov_native_game_loop_step(waiting_runner), 1);
    g_waits_left = 3;  // would run frames if the game were resumed
    EXPECT_EQ(sov_native_game_loop_step(waiting_runner), 1);
    EXPECT_EQ(sov_native_game_loop_step(waiting_runner), 1);
    // Had a later step entered the runner again, its three waits would have counted frames here.
    EXPECT_EQ(g_frames_run, 0);
}

// Waits one frame, then stops. No return statement follows, as the stop doesn't come back to the
// runner.
int stopping_runner() {
    sov_native_frame_done();
    sov_native_game_stop(SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}

TEST_F(GameLoopTest, StopInsideTheFiberEndsTheGameWithItsStatus) {
    EXPECT_EQ(sov_native_game_loop_step(stopping_runner), 0);
    // Between steps the game is only suspended, and the host must not count as being inside it.
    EXPECT_FALSE(sov_native_game_loop_inside());
    EXPECT_EQ(sov_native_game_loop_step(stopping_runner), SOV_NATIVE_GAME_UNSUPPORTED_STATE);
    EXPECT_EQ(sov_native_game_loop_step(stopping_runner), SOV_NATIVE_GAME_UNSUPPORTED_STATE);
}

int g_guard_status = 0;
void recording_guard(int status) { g_guard_status = status; }

// The guard records the status it gets, and the step must still end with that same status.
TEST_F(GameLoopTest, StopCallsTheGuardFirst) {
    g_guard_status = 0;
    sov_native_game_set_guard(recording_guard);
    // This guard returns, so the stop carries on into the game loop.
    EXPECT_EQ(sov_native_game_loop_step([]() -> int { sov_native_game_stop(-1); }), -1);
    // The guard is global and would otherwise be called by stops in later tests.
    sov_native_game_set_guard(nullptr);
    EXPECT_EQ(g_guard_status, -1);
}

// The exit happens in a process of its own, so the test program goes on. The message is a pattern,
// hence the escaped parentheses.
TEST(GameLoopDeathTest, StopOutsideTheFiberExitsWithThree) {
    EXPECT_EXIT(sov_native_game_stop(5), ::testing::ExitedWithCode(3), "the game stopped \\(5\\) outside its coroutine");
}

// Here a game has existed and ended by itself, which must not make the host look as if it were
// inside the fiber.
TEST(GameLoopDeathTest, StopFromTheHostAfterTheGameEndedExitsWithThree) {
    EXPECT_EXIT(
        {
            sov_native_game_loop_reset();
            sov_native_game_loop_step([]() { return 1; });
            sov_native_game_stop(-1);
        },
        ::testing::ExitedWithCode(3), "outside its coroutine");
}

// The first step must pass all ten waits of 1 and stop at the wait of 0. Had one of the ten ended
// it, g_frames_run would still be 0 after that step. The second step resumes behind the last wait
// and gets the runner's 1.
TEST_F(GameLoopTest, TheNonBlockingWaitNeverEndsAStep) {
    auto runner = []() -> int {
        for (int i = 0; i < 10; ++i) sov_time_wait(1);
        ++g_frames_run;
        sov_time_wait(0);  // ends exactly one step
        return 1;
    };
    EXPECT_EQ(sov_native_game_loop_step(runner), 0);
    EXPECT_EQ(g_frames_run, 1);
    EXPECT_EQ(sov_native_game_loop_step(runner), 1);
}

int g_start_reached_end = 0;

// The flag after the stop must stay 0: the stop leaves the routine at once, although no game fiber
// is running.
TEST(GameStartTest, StopDuringStartUpReturnsItsStatusAndLeavesTheRoutine) {
    g_start_reached_end = 0;
    const int status = sov_native_game_run_start([] {
        sov_time_wait(0);  // start-up waits do not switch to the host
        sov_native_game_stop(-1);
        g_start_reached_end = 1;
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(g_start_reached_end, 0);
}

TEST(GameStartTest, StartRoutineThatReturnsGivesZero) {
    // The value 2 is set nowhere else, so it proves that this routine ran.
    EXPECT_EQ(sov_native_game_run_start([] { g_start_reached_end = 2; }), 0);
    EXPECT_EQ(g_start_reached_end, 2);
}

}  // namespace
