// The game program's command line and exit codes, run as a real process.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/program_main.h"
#include "support/run_process.h"

namespace {

TEST(ProgramMainTest, StatusToExitTable) {
    struct Case {
        int status;
        const char* reason;
        int code;
    };
    const Case cases[] = {
        {-3, "graphics-unavailable", 4}, {-2, "unsupported-state", 3}, {-1, "error", 1}, {0, "error", 1},
        {1, "quit", 0},                  {2, "error", 1},               {-4, "error", 1}, {INT32_MIN, "error", 1},
    };
    for (const Case& c : cases) {
        const SovExitMapping m = sov_native_exit_mapping(c.status);
        EXPECT_STREQ(m.end_reason, c.reason) << c.status;
        EXPECT_EQ(m.exit_code, c.code) << c.status;
    }
}

TEST(ProgramMainTest, TwoArgumentsPrintUsageWithTheNameAsInvoked) {
    for (const char* program : {SOV_PROGRAM, SOV_JP_PROGRAM}) {
        const ProcessResult r = run_process(program, {"a", "b"});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, std::string("usage: ") + program + " [extracted-disc-root]\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST(ProgramMainTest, EmptyDiscRootIsRefused) {
    const ProcessResult r = run_process(SOV_PROGRAM, {""});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("[sov-native] Invalid extracted-disc root: \n"), std::string::npos) << r.err;
}

TEST(ProgramMainTest, WithoutADiscTheProgramFailsCleanly) {
    const auto empty = std::filesystem::temp_directory_path() / "sov-no-disc";
    std::filesystem::create_directories(empty);
    const ProcessResult r = run_process(SOV_PROGRAM, {}, {"SOV_DISC_PATH=", "SDL_VIDEO_DRIVER=offscreen"}, empty.string());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("[sov-native] "), std::string::npos) << r.err;
}

}  // namespace
