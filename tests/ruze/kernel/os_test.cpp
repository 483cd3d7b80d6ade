// The SDK layer's host services: bells and the log.
#include <gtest/gtest.h>

#include <SDL3/SDL.h>

#include <string>
#include <vector>

#include "ruze/log.h"
#include "ruze/os.h"

namespace {

// Rings, waits on and times a bell, then sends log calls through SDL with its output function
// swapped for one that appends to a shared vector. The earlier output function is put back before
// the log assertions, so a failed ASSERT cannot leave the capture in place.
TEST(OsTest, TwoRingsBeforeAWaitWakeOnce) {
    RuzeOsBell* bell = Ruze_OsBellCreate();
    ASSERT_NE(bell, nullptr);
    Ruze_OsBellRing(bell);
    Ruze_OsBellRing(bell);
    const std::uint64_t start = Ruze_OsNowUs();
    Ruze_OsBellWait(bell, 1);  // rung: returns at once
    Ruze_OsBellWait(bell, 0);  // not rung again: times out
    EXPECT_LT(Ruze_OsNowUs() - start, 2000000u);
    EXPECT_NE(Ruze_OsThreadSelf(), 0u);
    Ruze_OsBellDestroy(bell);
}

std::vector<std::string> g_lines;
void capture(void*, int, SDL_LogPriority, const char* message) { g_lines.emplace_back(message); }

TEST(OsTest, LogFormatLevelsAndLength) {
    SDL_LogOutputFunction previous;
    void* previous_data;
    SDL_GetLogOutputFunction(&previous, &previous_data);
    SDL_SetLogOutputFunction(capture, nullptr);
    g_lines.clear();
    // Level 4 yields no line, so three calls leave two captured messages.
    ruze_log(4, "a/b/file.cpp", 7, "Fn", "ignored");
    ruze_log(2, "a/b/file.cpp", 7, "Fn", "hello %d", 5);
    // The 1023-character cut applies to the message text alone; the prefix is added on top of it.
    ruze_log(0, "file.cpp", 1, "Fn", "%s", std::string(2000, 'x').c_str());
    SDL_SetLogOutputFunction(previous, previous_data);
    ASSERT_EQ(g_lines.size(), 2u);
    EXPECT_EQ(g_lines[0], "[W][file.cpp:7][Fn] hello 5");
    EXPECT_EQ(g_lines[1], "[D][file.cpp:1][Fn] " + std::string(1023, 'x'));
}

}  // namespace
