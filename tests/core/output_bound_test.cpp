// The bounded output of a run that goes to a log file: its beginning and its latest lines, one line
// that says how much was left out between them, and nothing lost at an exit, at a crash, or when
// whoever started the program is gone. Output to a pipe or a terminal stays as it is.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "core/output_bound.h"
#include "support/run_process.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

const std::string earlier = "an earlier run of the same second\n";

std::string numbered(long from, long to) {
    std::string text;
    for (long i = from; i <= to; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "line %07ld ", i);
        text += line + std::string(86, 'x') + "\n";
    }
    return text;
}

// What output_bound_child writes, in order.
std::string written(long lines) { return "stdout first\n" + numbered(1, lines) + "from a child\n" + "stdout last\n"; }

// Runs the child with both its outputs appended to `log`, as the launcher hands them over.
ProcessResult run_into(const fs::path& log, const std::string& mode, long lines,
                       const std::vector<std::string>& env = {}) {
    return run_process("/bin/sh", {"-c", "exec \"$0\" \"$2\" \"$3\" >>\"$1\" 2>&1", OUTPUT_BOUND_CHILD, log.string(),
                                   mode, std::to_string(lines)},
                       env);
}

// A run's log past the bound: the output's own first whole lines up to the head's size, the cut
// line with the number of bytes between, and the output's last whole lines.
void expect_bounded(const std::string& run, const std::string& output) {
    static const std::regex cut(
        "\\[sov-native\\] ([0-9]+) bytes of output were left out here, so that the log stays small; the latest "
        "lines follow\\.\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run, match, cut)) << run.size();
    const std::string head = run.substr(0, static_cast<std::size_t>(match.position(0)));
    const std::string tail = run.substr(static_cast<std::size_t>(match.position(0) + match.length(0)));
    EXPECT_EQ(output.compare(0, head.size(), head), 0);
    EXPECT_LE(head.size(), sov_output_head_bytes);
    EXPECT_GT(head.size(), sov_output_head_bytes - 100);
    ASSERT_GE(output.size(), tail.size());
    EXPECT_EQ(output.compare(output.size() - tail.size(), tail.size(), tail), 0);
    EXPECT_EQ(output[output.size() - tail.size() - 1], '\n');
    EXPECT_GE(tail.size(), sov_output_tail_bytes - 100);
    EXPECT_LE(tail.size(), 2 * sov_output_tail_bytes);
    EXPECT_EQ(std::stoull(match[1].str()), output.size() - head.size() - tail.size());
    EXPECT_LE(run.size(), sov_output_head_bytes + 2 * sov_output_tail_bytes + 200);
}

class OutputBoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fresh_test_folder("sov-output-bound");
        std::ofstream(log(), std::ios::binary) << earlier;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path log() const { return dir_ / "game.log"; }
    std::string run_part() const {
        const std::string text = slurp(log());
        EXPECT_EQ(text.compare(0, earlier.size(), earlier), 0);
        return text.substr(std::min(earlier.size(), text.size()));
    }
    fs::path dir_;
};

TEST_F(OutputBoundTest, AGreatDealOfOutputKeepsItsBeginningAndItsLatestLines) {
    // 10 MB of lines, a child process's line and a line that only the exit flushes.
    const ProcessResult result = run_into(log(), "write", 100000);
    ASSERT_EQ(result.exit_code, 0);
    expect_bounded(run_part(), written(100000));
}

TEST_F(OutputBoundTest, OutputWithinTheBoundIsKeptWholeAndOtherDestinationsAreLeftAlone) {
    const ProcessResult result = run_into(log(), "write", 1000);
    ASSERT_EQ(result.exit_code, 0);
    EXPECT_EQ(run_part(), written(1000));

    // Pipes, as a terminal or a pager would read them: both outputs as the program wrote them.
    const ProcessResult piped = run_process(OUTPUT_BOUND_CHILD, {"write", "50000"});
    ASSERT_EQ(piped.exit_code, 0);
    EXPECT_EQ(piped.out, "stdout first\nstdout last\n");
    EXPECT_EQ(piped.err, numbered(1, 50000) + "from a child\n");
}

TEST_F(OutputBoundTest, ACrashKeepsTheLastWordsBeforeIt) {
    const ProcessResult result = run_into(log(), "crash", 60000, {"SOV_REPORT_PREFIX=" + (dir_ / "run").string()});
    EXPECT_NE(result.exit_code, 0);
    EXPECT_TRUE(fs::exists(dir_ / "run-crash.txt"));
    expect_bounded(run_part(), "stdout first\n" + numbered(1, 60000) + "last words\n");
}

// One endless line, as a mod printing without line ends: cut where the room ends, still bounded.
TEST_F(OutputBoundTest, ALineLongerThanTheBoundIsCutToo) {
    const std::uint64_t total = 5'000'000;
    const ProcessResult result = run_into(log(), "blob", static_cast<long>(total));
    ASSERT_EQ(result.exit_code, 0);
    const std::string run = run_part();
    const std::string start = "stdout first\n";
    static const std::regex cut(
        "\n\\[sov-native\\] ([0-9]+) bytes of output were left out here, so that the log stays small; the latest "
        "lines follow\\.\n");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run, match, cut));
    EXPECT_EQ(static_cast<std::uint64_t>(match.position(0)), sov_output_head_bytes);
    EXPECT_TRUE(run.compare(0, start.size(), start) == 0 &&
                run.find_first_not_of('y', start.size()) == static_cast<std::size_t>(match.position(0)));
    const std::string tail = run.substr(static_cast<std::size_t>(match.position(0) + match.length(0)));
    EXPECT_EQ(tail.find_first_not_of('y'), std::string::npos);
    EXPECT_GE(tail.size(), sov_output_tail_bytes);
    EXPECT_LE(tail.size(), 2 * sov_output_tail_bytes);
    EXPECT_EQ(std::stoull(match[1].str()), total - (sov_output_head_bytes - start.size()) - tail.size());
}

// The program that started the game is killed at once, as a launcher closed or killed while the
// game runs: the game writes on to the end, nothing waits for a reader and no pipe breaks.
TEST_F(OutputBoundTest, TheGameWritesOnWhenItsStarterIsGone) {
    const fs::path marker = dir_ / "done";
    run_process("/bin/sh", {"-c", "\"$0\" write 100000 \"$2\" >>\"$1\" 2>&1 & kill -KILL $$", OUTPUT_BOUND_CHILD,
                            log().string(), marker.string()});
    const std::string output = written(100000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::string run;
    while (std::chrono::steady_clock::now() < deadline) {
        run = run_part();
        if (fs::exists(marker) && run.size() >= 12 && run.compare(run.size() - 12, 12, "stdout last\n") == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(fs::exists(marker));
    expect_bounded(run, output);
}

}  // namespace
