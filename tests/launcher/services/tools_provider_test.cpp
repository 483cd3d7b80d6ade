// Tool runs with a time limit, and programs started detached.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <filesystem>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "services/tools_provider.h"

using sov::launcher::QtToolsProvider;
using sov::launcher::ToolsProvider;

// Runs small system programs through QtToolsProvider and checks the returned Run. run() blocks
// until the program ends or its limit in milliseconds passes, and the flags tell apart a program
// that never started, one that crashed and one that was stopped. start_detached() returns only
// whether the start worked, so its test watches for a file the program writes.
TEST(Tools, RunCollectsOutputAndExitCode) {
    QtToolsProvider tools;
    const ToolsProvider::Run run =
        tools.run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")}, 10000);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.exit_code, 3);
    // Both streams land in one output; contains() leaves their order open.
    EXPECT_TRUE(run.output.contains("out\n"));
    EXPECT_TRUE(run.output.contains("err\n"));
    EXPECT_TRUE(run.error.isEmpty());
}

TEST(Tools, CrashIsReported) {
    QtToolsProvider tools;
    const ToolsProvider::Run run =
        tools.run(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -KILL $$")}, 10000);
    EXPECT_TRUE(run.started);
    // A crash still counts as finished; only a run that never started or was cut off does not.
    EXPECT_TRUE(run.finished);
    EXPECT_TRUE(run.crashed);
}

TEST(Tools, MissingProgramDoesNotStart) {
    QtToolsProvider tools;
    const ToolsProvider::Run run = tools.run(QStringLiteral("/nonexistent/sov-tool"), {}, 1000);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.finished);
    // -1 stands for no exit code, here and after a timeout.
    EXPECT_EQ(run.exit_code, -1);
    EXPECT_FALSE(run.error.isEmpty());
}

TEST(Tools, OverrunningToolIsKilled) {
    QtToolsProvider tools;
    QElapsedTimer timer;
    timer.start();
    const ToolsProvider::Run run = tools.run(QStringLiteral("/bin/sleep"), {QStringLiteral("30")}, 200);
    // The sleep would take 30 seconds, so staying under 10 shows that the 200 ms limit ended it.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.exit_code, -1);
}

TEST(Tools, DetachedProgramRunsOnItsOwn) {
    TempFolder folder;
    const QString marker = QString::fromStdString((folder / "detached.txt").string());
    QtToolsProvider tools;
    // With sh -c the argument after the script becomes $0, which passes the path without quoting
    // it inside the script.
    ASSERT_TRUE(tools.start_detached(QStringLiteral("/bin/sh"),
                                     {QStringLiteral("-c"), QStringLiteral("echo ran > \"$0\""), marker}));
    // The shell creates the file before echo writes to it, so existence alone would be too early.
    EXPECT_TRUE(run_until([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }));
    EXPECT_FALSE(tools.start_detached(QStringLiteral("/nonexistent/sov-tool"), {}));
}
