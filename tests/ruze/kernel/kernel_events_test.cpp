// Kernel events, critical sections, interrupt lines and callbacks.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "libapi.h"
#include "libetc.h"
#include "ruze/kernel.h"

namespace {

constexpr sdk_ulong32 kVBlank = 0xF0000001u;
constexpr sdk_ulong32 kCounter3 = 0xF2000003u;

std::vector<std::string> g_log;
void capture(void*, int, SDL_LogPriority, const char* message) { g_log.emplace_back(message); }

// Kernel state is global, so it is reset on both sides of each test. The reset afterwards keeps
// handlers and callbacks registered here from running in a later test.
class KernelTest : public ::testing::Test {
protected:
    void SetUp() override { Ruze_KernelReset(); }
    void TearDown() override { Ruze_KernelReset(); }
};

TEST_F(KernelTest, SixteenSlotsThenRefusalAndReuse) {
    // A handle is 0xF1000000 plus the slot number, so the sixteen slots give 0xF1000000 to
    // 0xF100000F. Closing slot 5 makes it the one free slot, and the next open must return the
    // same handle.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(OpenEvent(kVBlank, 0x1000, 0x2000, nullptr), static_cast<sdk_long>(0xF1000000u + i));
    EXPECT_EQ(OpenEvent(kVBlank, 0x1000, 0x2000, nullptr), -1);
    EXPECT_EQ(CloseEvent(static_cast<sdk_long>(0xF1000005u)), 1);
    EXPECT_EQ(OpenEvent(kVBlank, 0x1000, 0x2000, nullptr), static_cast<sdk_long>(0xF1000005u));
    const sdk_long bad = static_cast<sdk_long>(0xF1000010u);  // low 16 bits: 16
    EXPECT_EQ(CloseEvent(bad), 0);
    EXPECT_EQ(EnableEvent(bad), 0);
    EXPECT_EQ(DisableEvent(bad), 0);
    EXPECT_EQ(TestEvent(bad), 0);
    EXPECT_EQ(WaitEvent(bad), 0);
}

TEST_F(KernelTest, DeliveryNeedsAnEnabledSlotAndIsConsumedOnce) {
    const sdk_long e = OpenEvent(kVBlank, 0x1000, 0x2000, nullptr);
    DeliverEvent(kVBlank, 0x1000);  // disabled: ignored, not remembered
    EnableEvent(e);
    EXPECT_EQ(TestEvent(e), 0);
    DeliverEvent(kVBlank, 0x1000);
    EXPECT_EQ(TestEvent(e), 1);
    EXPECT_EQ(TestEvent(e), 0);
    // A delivery that has not been tested yet can be withdrawn, after which TestEvent finds
    // nothing.
    DeliverEvent(kVBlank, 0x1000);
    UnDeliverEvent(kVBlank, 0x1000);
    EXPECT_EQ(TestEvent(e), 0);
}

std::atomic<int> g_handled{0};
sdk_long count_handler() { return ++g_handled; }

TEST_F(KernelTest, HandlerSlotsRunOnDeliveryAndIgnoreUnDeliver) {
    g_handled = 0;
    // Mode 0x1000 calls the handler at delivery instead of marking the slot. That leaves nothing
    // for UnDeliverEvent to take back or for TestEvent to report.
    const sdk_long e = OpenEvent(kVBlank, 0x1000, 0x1000, count_handler);
    EnableEvent(e);
    DeliverEvent(kVBlank, 0x1000);
    UnDeliverEvent(kVBlank, 0x1000);
    EXPECT_EQ(g_handled.load(), 1);
    EXPECT_EQ(TestEvent(e), 0);
}

TEST_F(KernelTest, VerticalBlankRaisesCounterThreeThenTheBlankThenTheCallbacks) {
    // Static because the handlers are passed as plain function pointers, so their lambdas cannot
    // capture. It is cleared for the case where the test runs more than once in a process.
    static std::vector<int> order;
    order.clear();
    const sdk_long c3 = OpenEvent(kCounter3, 2, 0x1000, [] { order.push_back(3); return sdk_long{0}; });
    const sdk_long vb = OpenEvent(kVBlank, 0x1000, 0x1000, [] { order.push_back(1); return sdk_long{0}; });
    EnableEvent(c3);
    EnableEvent(vb);
    VSyncCallbacks(0, [] { order.push_back(10); });
    VSyncCallback([] { order.push_back(14); });
    Ruze_KernelVBlank();
    EXPECT_EQ(order, (std::vector<int>{3, 1, 10, 14}));
}

TEST_F(KernelTest, RaisedEventsWaitForTheCriticalSectionAndOverflowIsLogged) {
    g_handled = 0;
    const sdk_long e = OpenEvent(0xF0000003u, 0x1000, 0x1000, count_handler);
    EnableEvent(e);
    SDL_LogOutputFunction previous;
    void* previous_data;
    SDL_GetLogOutputFunction(&previous, &previous_data);
    g_log.clear();
    SDL_SetLogOutputFunction(capture, nullptr);
    // The return value tells whether this call entered the section: 1 at first, 0 when already
    // inside. Sections do not nest, so the single exit below ends both enters and releases the
    // waiting events.
    EXPECT_EQ(PS1_EnterCriticalSection(), 1);
    EXPECT_EQ(PS1_EnterCriticalSection(), 0);
    // The queue holds 32 events. The 33rd is dropped with one log message, so 32 handler calls
    // follow the exit.
    for (int i = 0; i < 33; ++i) Ruze_KernelRaise(0xF0000003u, 0x1000);
    EXPECT_EQ(g_handled.load(), 0);
    PS1_ExitCriticalSection();
    // The logger is restored before the checks, because a failing ASSERT_EQ returns from the test
    // and would leave capture installed.
    SDL_SetLogOutputFunction(previous, previous_data);
    EXPECT_EQ(g_handled.load(), 32);
    ASSERT_EQ(g_log.size(), 1u);
    EXPECT_NE(g_log[0].find("dropped event F0000003/1000"), std::string::npos) << g_log[0];
}

TEST_F(KernelTest, WaitEventWakesWhenAnotherThreadDelivers) {
    const sdk_long e = OpenEvent(0xF4000001u, 4, 0x2000, nullptr);
    EnableEvent(e);
    std::thread other([] {
        // The delay gives WaitEvent time to start waiting. The result is 1 in either order, since
        // an enabled slot remembers a delivery that comes first.
        SDL_Delay(20);
        DeliverEvent(0xF4000001u, 4);
    });
    EXPECT_EQ(WaitEvent(e), 1);
    other.join();
    DisableEvent(e);
    EXPECT_EQ(WaitEvent(e), 0);  // not enabled: no wait
}

std::atomic<int> g_posted{0};

TEST_F(KernelTest, PostedWorkRunsOnTheInterruptThread) {
    g_posted = 0;
    static std::atomic<bool> on_other_thread{false};
    static const std::thread::id self = std::this_thread::get_id();
    Ruze_KernelPost([] {
        // Stored before g_posted is raised. The test polls g_posted, so once it sees 1 this result
        // is already in place.
        on_other_thread = std::this_thread::get_id() != self;
        ++g_posted;
    });
    // Polls for up to 200 * 5 ms, about one second, so a missing interrupt thread fails the test
    // instead of hanging it.
    for (int i = 0; i < 200 && g_posted.load() == 0; ++i) SDL_Delay(5);
    EXPECT_EQ(g_posted.load(), 1);
    EXPECT_TRUE(on_other_thread.load());
}

int g_dma_calls = 0;

TEST_F(KernelTest, DmaCompletionCallsItsChannelAndTheMaskFollowsTheCallbacks) {
    g_dma_calls = 0;
    EXPECT_EQ(DMACallback(7, [] {}), nullptr);
    DMACallback(4, [] { ++g_dma_calls; });
    // Bit 3 of the mask is set while a DMA channel has a callback and drops out when the last one
    // is removed.
    EXPECT_TRUE(GetIntrMask() & 8);
    // The count is a plain int read right afterwards, so the callback has to run on this thread
    // before the call returns.
    Ruze_KernelDmaComplete(4);
    Ruze_KernelDmaComplete(2);  // no callback: nothing
    EXPECT_EQ(g_dma_calls, 1);
    DMACallback(4, nullptr);
    EXPECT_FALSE(GetIntrMask() & 8);
}

TEST_F(KernelTest, ResetCallbackActsOnlyAfterStopCallback) {
    static int slot = 0;
    slot = 0;
    VSyncCallbacks(2, [] { ++slot; });
    // Nothing has been stopped yet, so the reset is refused and the callback in slot 2 stays, as
    // the next blank shows.
    EXPECT_EQ(ResetCallback(), 0);
    Ruze_KernelVBlank();
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(StopCallback(), 1);
    EXPECT_EQ(StopCallback(), 0);
    Ruze_KernelVBlank();  // stopped: line 0 is masked
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(ResetCallback(), 1);
    EXPECT_EQ(GetIntrMask(), 1);
    Ruze_KernelVBlank();
    EXPECT_EQ(slot, 1);  // the callback was emptied
    EXPECT_EQ(RestartCallback(), 0);
}

}  // namespace
