// The game program's command line and exit codes, run as a real process.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/program_main.h"
#include "support/run_process.h"
#include "support/test_files.h"

namespace {

// Three statuses have a meaning of their own, and everything else is an error with code 1. That
// includes 0, which a game loop step returns while the game is still running, the neighbors 2 and
// -4 of the known values, and the lowest integer.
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

// One argument is the most the program takes. The usage line goes to standard error and repeats
// the path it was started by, so both programs are checked with their own.
TEST(ProgramMainTest, TwoArgumentsPrintUsageWithTheNameAsInvoked) {
    for (const char* program : {SOV_PROGRAM, SOV_JP_PROGRAM}) {
        const ProcessResult r = run_process(program, {"a", "b"});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, std::string("usage: ") + program + " [extracted-disc-root]\n");
        EXPECT_EQ(r.out, "");
    }
}

// An empty argument counts as a disc root that is invalid, with code 1, and not as wrong usage,
// which gives 2.
TEST(ProgramMainTest, EmptyDiscRootIsRefused) {
    const ProcessResult r = run_process(SOV_PROGRAM, {""});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("[sov-native] Invalid extracted-disc root: \n"), std::string::npos) << r.err;
}

// A disc folder that isn't one is refused before the window opens: even with a video driver that
// can't start, the program ends with the disc line and code 1, not the graphics code.
TEST(ProgramMainTest, ADiscRootThatIsNoFolderIsRefused) {
    namespace fs = std::filesystem;
    // The process number keeps test programs that run at the same time out of each other's
    // folders. A folder left by an earlier process with the same number is removed first.
    const fs::path folder = fs::temp_directory_path() / ("sov-disc-root-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "disc.bin") << "not a folder";
    // Three roots that are no folder: a missing one, the same with a separator at its end, and a
    // plain file. The message must repeat each as it was given.
    for (const fs::path& root : {folder / "missing", folder / "missing" / "", folder / "disc.bin"}) {
        for (const char* program : {SOV_PROGRAM, SOV_JP_PROGRAM}) {
            // Reports, mods, data and state all go below the test's folder, so the run doesn't
            // touch the user's own.
            const ProcessResult r =
                run_process(program, {root.string()},
                            {"SDL_VIDEO_DRIVER=no-such-driver", "SOV_NO_ERROR_DIALOG=1", "SDL_AUDIO_DRIVER=dummy",
                             "SOV_REPORT_PREFIX=" + (folder / "report").string(),
                             "SOV_MODS_DIR=" + (folder / "mods").string(), "XDG_DATA_HOME=" + (folder / "data").string(),
                             "XDG_STATE_HOME=" + (folder / "state").string()},
                            folder.string());
            EXPECT_EQ(r.exit_code, 1) << program << " " << root << "\n" << r.err;
            EXPECT_NE(r.err.find("[sov-native] Invalid extracted-disc root: " + root.string() + "\n"),
                      std::string::npos)
                << r.err;
            // The missing graphics message shows that the root was checked first; with this video
            // driver, the graphics start would have failed.
            EXPECT_EQ(r.err.find("GPU backend initialization failed"), std::string::npos) << r.err;
        }
    }
    fs::remove_all(folder);
}

TEST(ProgramMainTest, WithoutADiscTheProgramFailsCleanly) {
    const auto empty = fresh_test_folder("sov-no-disc");
    // Runs in an empty folder with no root argument. Only the program's prefix is checked, not the
    // wording of the message.
    const ProcessResult r = run_process(SOV_PROGRAM, {}, {"SOV_DISC_PATH=", "SDL_VIDEO_DRIVER=offscreen"}, empty.string());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find("[sov-native] "), std::string::npos) << r.err;
}

// Each program opens its own disc's boot executable, and its system report and a recorded
// session's manifest name that file, never the other disc's.
TEST(ProgramMainTest, EachProgramNamesItsOwnDiscsBootExecutable) {
    namespace fs = std::filesystem;
    // The boot executable the program has to open, and the one of the other disc, which it must
    // not mention.
    struct Case {
        const char* program;
        const char* own;
        const char* other;
    };
    const Case cases[] = {{SOV_PROGRAM, "SLUS_047.29", "SLPS_039.58"}, {SOV_JP_PROGRAM, "SLPS_039.58", "SLUS_047.29"}};
    for (const Case& c : cases) {
        const fs::path folder = fs::temp_directory_path() / ("sov-edition-" + std::to_string(::getpid()) + "-" + c.own);
        fs::remove_all(folder);
        const fs::path disc = folder / "disc";
        fs::create_directories(disc);
        // Too short for a PS-X EXE header: start-up stops once it has opened the file.
        std::ofstream(disc / c.own) << std::string(100, 'x');
        // Both executables are present, so a program that looks for the wrong one would find it.
        // The sizes 100 and 50 tell which file was measured.
        std::ofstream(disc / c.other) << std::string(50, 'x');
        const ProcessResult r = run_process(
            c.program, {disc.string()},
            {"SOV_REPORT_PREFIX=" + (folder / "report").string(), "SOV_RECORD=1",
             "SOV_SESSION_DIR=" + (folder / "sessions").string(), "XDG_DATA_HOME=" + (folder / "data").string(),
             "XDG_STATE_HOME=" + (folder / "state").string(), "SOV_MODS_DIR=" + (folder / "mods").string(),
             "SDL_VIDEO_DRIVER=offscreen", "SDL_AUDIO_DRIVER=dummy"},
            folder.string());
        // Start-up fails on purpose, but only after the system report and the session manifest
        // have been written.
        EXPECT_EQ(r.exit_code, 1) << c.program << "\n" << r.err;
        EXPECT_NE(r.err.find("[sov-native] Invalid PS-X EXE header in " + (disc / c.own).string() + "\n"),
                  std::string::npos)
            << r.err;

        const std::string report = slurp(folder / "report-system.txt");
        EXPECT_NE(report.find(std::string("\n") + c.own + ": 100 bytes\n"), std::string::npos) << report;
        EXPECT_EQ(report.find(c.other), std::string::npos) << report;

        std::string manifest;
        // One run records one session, so the loop reads a single manifest. Without one, the text
        // stays empty and the next check fails.
        for (const fs::directory_entry& session : fs::directory_iterator(folder / "sessions"))
            manifest = slurp(session.path() / "manifest.json");
        // The size -1 stands for a file that isn't on the disc: the test never makes
        // BIN/FIELD.BIN.
        EXPECT_NE(manifest.find(std::string("  \"disc_sizes\": {\"") + c.own + "\": 100, \"BIN/FIELD.BIN\": -1"),
                  std::string::npos)
            << manifest;
        EXPECT_EQ(manifest.find(c.other), std::string::npos);
        fs::remove_all(folder);
    }
}

}  // namespace
