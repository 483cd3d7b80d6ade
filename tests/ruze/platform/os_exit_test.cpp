// The process's own exit: the host's release runs before the exit handlers, and only once, also
// when something in it stops the program again.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ruze/os.h"

namespace {

void say_exit_handler() { std::fputs("exit handler\n", stderr); }

TEST(OsExit, TheHostsReleaseRunsOnceBeforeTheExitHandlers) {
    EXPECT_EXIT(
        {
            std::atexit(say_exit_handler);
            Ruze_OsSetExitHook([] {
                std::fputs("release\n", stderr);
                Ruze_OsExit(4);
            });
            Ruze_OsExit(3);
        },
        ::testing::ExitedWithCode(4), "^release\nexit handler\n$");
}

TEST(OsExit, WithoutAReleaseOnlyTheExitHandlersRun) {
    EXPECT_EXIT(
        {
            std::atexit(say_exit_handler);
            Ruze_OsSetExitHook([] { std::fputs("release\n", stderr); });
            Ruze_OsSetExitHook(nullptr);
            Ruze_OsExit(3);
        },
        ::testing::ExitedWithCode(3), "^exit handler\n$");
}

}  // namespace
