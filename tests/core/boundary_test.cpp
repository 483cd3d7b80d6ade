/*
 * Checks the boundary event observer and the names of the boundaries. The observer is a plain
 * function without a context argument, so the events it receives are collected in a global list
 * that the test clears first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/boundary.h"

namespace {

std::vector<std::array<int32_t, 4>> g_events;
void record(int32_t boundary, int32_t what, int32_t a, int32_t b) { g_events.push_back({boundary, what, a, b}); }

TEST(BoundaryTest, ObserverSeesEventsUntilRemoved) {
    g_events.clear();
    sov_native_boundary_event(SOV_BOUNDARY_FILES, 1, 2, 3);  // no observer: nothing happens
    sov_native_boundary_set_observer(record);
    sov_native_boundary_event(SOV_BOUNDARY_SAVES, 7, -1, 0x10000);
    sov_native_boundary_set_observer(nullptr);
    sov_native_boundary_event(SOV_BOUNDARY_SOUND, 2, 0, 0);
    // Of three events, only the one sent while the observer was set may arrive, with its negative
    // and large values unchanged.
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0], (std::array<int32_t, 4>{SOV_BOUNDARY_SAVES, 7, -1, 0x10000}));
}

TEST(BoundaryTest, Names) {
    const char* expected[] = {"files", "sound", "input", "saves", "overlays", "movies", "graphics"};
    for (int i = 0; i < SOV_BOUNDARY_COUNT; ++i) EXPECT_STREQ(sov_native_boundary_name(i), expected[i]);
    // The count itself is the first number past the end, and -1 the last before the start.
    EXPECT_STREQ(sov_native_boundary_name(SOV_BOUNDARY_COUNT), "unknown");
    EXPECT_STREQ(sov_native_boundary_name(-1), "unknown");
}

}  // namespace
