// Crash and system reports of a child process that crashes on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_process.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// The crash has to happen in another process, since it ends the program. Each test therefore runs
// the child to its end and then reads the files it left in a fresh folder.
class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fresh_test_folder("sov-crash");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The prefix ends in "run", a name part and not a folder, so the files are run-crash.txt,
    // run.dmp and run-system.txt. The other tests start the child themselves when they need a
    // different environment.
    ProcessResult crash(const char* mode) {
        return run_process(CRASH_CHILD, {mode}, {"SOV_REPORT_PREFIX=" + (dir / "run").string()});
    }
    fs::path dir;
};

TEST_F(CrashReportTest, FaultWritesReportDumpAndSystemReport) {
    crash("segv");
    const std::string report = slurp(dir / "run-crash.txt");
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // report begins.
    EXPECT_EQ(report.rfind("Song of Veyl Native crash report\n\nbuild: ", 0), 0u) << report;
    EXPECT_NE(report.find("crash: exception\n"), std::string::npos);
    // The exception code is the signal number: 0xb is 11, SIGSEGV.
    EXPECT_NE(report.find("exception code: 0x000000000000000b\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nregisters\n  rip: 0x"), std::string::npos);
    EXPECT_NE(report.find("  r15: 0x"), std::string::npos);
    // The backtrace starts at the faulting instruction, inside the program itself.
    EXPECT_NE(report.find("backtrace (address, then module and offset)\n  #0 0x"), std::string::npos);
    EXPECT_NE(report.find(" crash_child+0x"), std::string::npos) << report;
    // Watched state 12 has no name; a field scene of -1 prints as 32 bits.
    EXPECT_NE(report.find("\ngame\n  state: 12 (other)\n  land: 7\n  field scene: 0x00000000ffffffff\n"),
              std::string::npos)
        << report;

    const std::string dump = slurp(dir / "run.dmp");
    // Stops the test on a short or absent dump, before the byte at offset 12 is read.
    ASSERT_GE(dump.size(), 164u);
    EXPECT_EQ(dump.substr(0, 8), "SOVDUMP1");
    EXPECT_EQ(static_cast<unsigned char>(dump[12]), 11u);  // SIGSEGV

    const std::string system = slurp(dir / "run-system.txt");
    EXPECT_EQ(system.rfind("Song of Veyl Native system report\nwritten: ", 0), 0u);
    EXPECT_NE(system.find("\n[build]\nrevision: "), std::string::npos);
    EXPECT_NE(system.find("\nsdl: 3."), std::string::npos);
    EXPECT_NE(system.find("\n[disc]\nroot: the default\nSLUS_047.29: missing\n"), std::string::npos) << system;
    EXPECT_NE(system.find("\n[remaster]\nnot found\n"), std::string::npos);
    EXPECT_NE(system.find("\n[settings]\nno settings file\n"), std::string::npos);
}

// In this mode the child never hands over its state variables, so the report has no game values to
// print. An abort also carries no exception code, which shows as zero.
TEST_F(CrashReportTest, AbortBeforeTheGameStartedSaysSo) {
    crash("abort");
    const std::string report = slurp(dir / "run-crash.txt");
    EXPECT_NE(report.find("crash: abort\n"), std::string::npos) << report;
    EXPECT_NE(report.find("exception code: 0x0000000000000000\n"), std::string::npos);
    EXPECT_NE(report.find("\ngame\n  not started\n"), std::string::npos) << report;
    EXPECT_TRUE(fs::exists(dir / "run.dmp"));
}

// The child sets its state from 12 to 0 before it is watched. Zero has to print as a real state
// with a name, not as a game that hasn't started.
TEST_F(CrashReportTest, StateZeroIsTheField) {
    crash("abort-watched");
    EXPECT_NE(slurp(dir / "run-crash.txt").find("  state: 0 (field)\n"), std::string::npos);
}

// The child faults below about a hundred nested calls, more than the report lists. Frames count
// from 0, so a full list of 64 ends with #63 and #64 must be absent.
TEST_F(CrashReportTest, BacktraceNamesEveryFrameUpToSixtyFour) {
    crash("deep");
    const std::string report = slurp(dir / "run-crash.txt");
    EXPECT_NE(report.find("  #63 0x"), std::string::npos) << report;
    EXPECT_EQ(report.find("  #64 "), std::string::npos);
}

// The child recurses from -1 downwards, away from its stopping value, until the stack is used up.
// The report must still be written when the crashing thread has no stack left.
TEST_F(CrashReportTest, StackOverflowStillLeavesAReport) {
    crash("overflow");
    const std::string report = slurp(dir / "run-crash.txt");
    EXPECT_NE(report.find("crash: exception\n"), std::string::npos);
    EXPECT_NE(report.find("\ngame\n  not started\n"), std::string::npos) << report;
}

TEST_F(CrashReportTest, CrashWhileRecordingEndsTheSession) {
    const ProcessResult r = run_process(CRASH_CHILD, {"segv"},
                                        {"SOV_REPORT_PREFIX=" + (dir / "run").string(), "SOV_RECORD=1",
                                         "SOV_SESSION_DIR=" + (dir / "sessions").string()});
    fs::path session;
    // The sessions folder is new and one child ran, so the loop finds a single session. If there
    // is none, the assertion below stops the test.
    for (const auto& e : fs::directory_iterator(dir / "sessions")) session = e.path();
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(slurp(session / "end"), "exception 0000000b\n");
    EXPECT_NE(slurp(session / "log.txt").find("about to crash\n"), std::string::npos);
    // Recording copies the error output into the session's log but must not take it away from the
    // real standard error.
    EXPECT_NE(r.err.find("about to crash\n"), std::string::npos);
    // The system report names the session.
    EXPECT_NE(slurp(dir / "run-system.txt").find("session: " + session.string() + "\n"), std::string::npos);
}

// A prefix in a folder that doesn't exist leaves no report and no new folder, and the child still
// ends with a failure.
TEST_F(CrashReportTest, PrefixFolderIsNotCreated) {
    const ProcessResult r =
        run_process(CRASH_CHILD, {"abort"}, {"SOV_REPORT_PREFIX=" + (dir / "x" / "run").string()});
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_NE(r.exit_code, 0);
}

// The child knows no mode "none" and so returns without crashing: the warning has to come at
// start-up, not at the crash.
TEST_F(CrashReportTest, WithoutAnyFolderTheProgramSaysCrashesLeaveNothing) {
    const ProcessResult r = run_process(CRASH_CHILD, {"none"},
                                        {"SOV_REPORT_PREFIX=", "XDG_DATA_HOME=", "LOCALAPPDATA=", "HOME="});
    EXPECT_NE(r.err.find("[sov-native] No folder for crash reports, so a crash won't leave one.\n"), std::string::npos)
        << r.err;
}

}  // namespace
