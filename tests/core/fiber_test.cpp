// Fibers: switching both ways, deep stacks and the guard page below the stack.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game_context.h"

namespace {

// Shared by the test and the fiber body. The fiber member is filled in after creation but before
// the first switch, because the body needs it to switch back.
struct PingPong {
    SovFiber* host;
    SovFiber* fiber;
    int value;
};

// Adds one per resume and never returns: after each switch back the loop goes on where it left
// off, so the hundredth switch leaves 100.
void counting_body(void* arg) {
    auto* p = static_cast<PingPong*>(arg);
    for (;;) {
        ++p->value;
        sov_fiber_switch(p->fiber, p->host);
    }
}

TEST(FiberTest, SwitchesBackAndForth) {
    PingPong p{sov_fiber_current_thread(), nullptr, 0};
    p.fiber = sov_fiber_create(counting_body, &p, 64 * 1024);
    ASSERT_NE(p.fiber, nullptr);
    for (int i = 1; i <= 100; ++i) {
        sov_fiber_switch(p.host, p.fiber);
        ASSERT_EQ(p.value, i);
    }
    sov_fiber_destroy(p.fiber);
}

// Each level takes at least 1 KiB for pad, which is volatile so that it is really written. Adding
// pad[1] after the call keeps the frame in use until the deeper levels are done.
int deep(int n) {
    volatile char pad[1024];
    std::memset(const_cast<char*>(pad), n & 0xFF, sizeof pad);
    return n == 0 ? pad[0] : deep(n - 1) + pad[1];
}

void deep_body(void* arg) {
    auto* p = static_cast<PingPong*>(arg);
    volatile int sink = deep(8 * 1024);  // about 8 MiB of stack
    (void)sink;
    p->value = 1;
    for (;;) sov_fiber_switch(p->fiber, p->host);
}

TEST(FiberTest, GameStackHoldsDeepRecursion) {
    // The value starts at -1, so 1 shows that the recursion came all the way back.
    PingPong p{sov_fiber_current_thread(), nullptr, -1};
    p.fiber = sov_fiber_create(deep_body, &p, sov_game_fiber_stack_bytes);
    ASSERT_NE(p.fiber, nullptr);
    sov_fiber_switch(p.host, p.fiber);
    EXPECT_EQ(p.value, 1);
    sov_fiber_destroy(p.fiber);
}

void overflow_body(void* arg) {
    auto* p = static_cast<PingPong*>(arg);
    // About a million levels need 1 GiB or more, against a stack of 256 KiB.
    p->value = deep(1 << 20);
    for (;;) sov_fiber_switch(p->fiber, p->host);
}

void run_overflowing_fiber() {
    PingPong p{sov_fiber_current_thread(), nullptr, 0};
    p.fiber = sov_fiber_create(overflow_body, &p, 256 * 1024);
    sov_fiber_switch(p.host, p.fiber);
}

// The overflow runs in a process of its own and must kill it; coming back from the switch would
// fail the test.
TEST(FiberDeathTest, OverflowHitsTheGuardPage) { EXPECT_DEATH(run_overflowing_fiber(), ""); }

}  // namespace
