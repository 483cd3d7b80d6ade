// Starting the game program: environment, log file, working folder and the three signals.
#include <gtest/gtest.h>

#include <QFile>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "services/process_runner.h"

using sov::launcher::ProcessRunnerProvider;
using sov::launcher::QtProcessRunnerProvider;

namespace {

// Runs real child processes, mostly short shell scripts, and checks what the runner reports and
// what ends up in the log file. Signals collects what was emitted, and watch() fills it from the
// runner's three signals. A test connects watch() before start(), waits with run_until for the
// signal it expects, then compares the record and the log. Where a signal must not come, the test
// goes on waiting for a moment before it checks.
struct Signals {
    int started = 0;
    QStringList failures;
    std::optional<std::pair<int, bool>> finished;
};

// The lambdas hold a reference to seen and stay connected as long as the runner lives, so seen has
// to be alive whenever the runner emits.
void watch(ProcessRunnerProvider& runner, Signals& seen) {
    QObject::connect(&runner, &ProcessRunnerProvider::started, [&] { ++seen.started; });
    QObject::connect(&runner, &ProcessRunnerProvider::failed, [&](const QString& text) { seen.failures << text; });
    QObject::connect(&runner, &ProcessRunnerProvider::finished,
                     [&](int code, bool crashed) { seen.finished = std::make_pair(code, crashed); });
}

// A log that can't be opened reads as empty, which then fails the comparison in the test.
QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(ProcessRunner, ChildGetsEnvironmentFolderAndAppendsToTheLog) {
    TempFolder folder;
    const QString log = QString::fromStdString((folder / "game.log").string());
    {
        // The inner scope closes the file, and so flushes it, before the child writes to the same
        // path.
        QFile existing(log);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("earlier run\n");
    }
    // Three cases of the environment: KEPT is set only here, REPLACED both here and in the
    // request, NEW only in the request. The script's first line of output should therefore be
    // "inherited replaced added".
    qputenv("SOV_RUNNER_TEST_KEPT", "inherited");
    qputenv("SOV_RUNNER_TEST_REPLACED", "inherited");
    QtProcessRunnerProvider runner;
    Signals seen;
    watch(runner, seen);
    ProcessRunnerProvider::Request request;
    request.program = QStringLiteral("/bin/sh");
    // read fails at end of input, so "stdin-empty" shows that the child gets no input to wait for.
    // Exit code 7 can't be mistaken for success or for a common shell error.
    request.arguments = {QStringLiteral("-c"),
                         QStringLiteral("echo \"$SOV_RUNNER_TEST_KEPT $SOV_RUNNER_TEST_REPLACED $SOV_RUNNER_TEST_NEW\"; "
                                        "pwd; echo to-stderr >&2; read line || echo stdin-empty; exit 7")};
    request.environment = {{QStringLiteral("SOV_RUNNER_TEST_REPLACED"), QStringLiteral("replaced")},
                           {QStringLiteral("SOV_RUNNER_TEST_NEW"), QStringLiteral("added")}};
    request.working_directory = QString::fromStdString(folder.path().string());
    request.log_file = log;
    runner.start(request);
    // Already true right after start(), before the test has waited for any signal.
    EXPECT_TRUE(runner.running());
    ASSERT_TRUE(run_until([&] { return seen.finished.has_value(); }));
    EXPECT_EQ(seen.started, 1);
    EXPECT_TRUE(seen.failures.isEmpty());
    EXPECT_EQ(*seen.finished, std::make_pair(7, false));
    EXPECT_FALSE(runner.running());
    // The earlier line must still be there, and stdout and stderr must share the file in the order
    // they were written. encodeName gives the folder as the bytes that pwd prints.
    const QByteArray expected = "earlier run\ninherited replaced added\n" +
                                QFile::encodeName(request.working_directory) + "\nto-stderr\nstdin-empty\n";
    EXPECT_EQ(read_all(log), expected);
    qunsetenv("SOV_RUNNER_TEST_KEPT");
    qunsetenv("SOV_RUNNER_TEST_REPLACED");
}

TEST(ProcessRunner, CrashIsAFinishWithTheCrashFlag) {
    TempFolder folder;
    QtProcessRunnerProvider runner;
    Signals seen;
    watch(runner, seen);
    ProcessRunnerProvider::Request request;
    request.program = QStringLiteral("/bin/sh");
    // $$ is the shell's own process id, so the started program itself dies from the signal.
    request.arguments = {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")};
    request.log_file = QString::fromStdString((folder / "crash.log").string());
    runner.start(request);
    ASSERT_TRUE(run_until([&] { return seen.finished.has_value(); }));
    EXPECT_TRUE(seen.finished->second);
    EXPECT_TRUE(seen.failures.isEmpty());
}

TEST(ProcessRunner, MissingProgramFailsWithoutStarting) {
    TempFolder folder;
    QtProcessRunnerProvider runner;
    Signals seen;
    watch(runner, seen);
    ProcessRunnerProvider::Request request;
    request.program = QString::fromStdString((folder / "sov").string());
    request.log_file = QString::fromStdString((folder / "game.log").string());
    runner.start(request);
    ASSERT_TRUE(run_until([&] { return !seen.failures.isEmpty(); }));
    // Gives a late started or finished signal time to arrive before the checks that there was
    // none.
    run_for(50);
    EXPECT_EQ(seen.started, 0);
    EXPECT_FALSE(seen.failures.first().isEmpty());
    EXPECT_FALSE(seen.finished.has_value());
    EXPECT_FALSE(runner.running());
}

TEST(ProcessRunner, DestructionWaitsForTheChildWithoutReporting) {
    TempFolder folder;
    const QString log = QString::fromStdString((folder / "game.log").string());
    Signals seen;
    {
        // The scope ends while the child is still in its sleep, so the runner is destroyed with a
        // running child. seen is declared outside because it is checked afterwards.
        QtProcessRunnerProvider runner;
        watch(runner, seen);
        ProcessRunnerProvider::Request request;
        request.program = QStringLiteral("/bin/sh");
        request.arguments = {QStringLiteral("-c"), QStringLiteral("sleep 0.3; echo finished")};
        request.log_file = log;
        runner.start(request);
        // Without this wait the runner could be destroyed before the child had started.
        ASSERT_TRUE(run_until([&] { return seen.started == 1; }));
    }
    // The child writes this only after 0.3 seconds, so finding it straight after the scope shows
    // that the destructor waited.
    EXPECT_EQ(read_all(log), "finished\n");
    run_for(50);
    EXPECT_FALSE(seen.finished.has_value());
}

// A game that writes a great deal while the launcher is busy and reads nothing of it: the game
// writes into the log itself and is never held up, and the log stays within its bound.
TEST(ProcessRunner, ABusyLauncherNeverHoldsUpTheGamesOutput) {
    TempFolder folder;
    const QString log = QString::fromStdString((folder / "game.log").string());
    const std::filesystem::path marker = folder / "done";
    QtProcessRunnerProvider runner;
    Signals seen;
    watch(runner, seen);
    ProcessRunnerProvider::Request request;
    request.program = QStringLiteral(OUTPUT_BOUND_CHILD);
    request.arguments = {QStringLiteral("write"), QStringLiteral("100000"), QString::fromStdString(marker.string())};
    request.working_directory = QString::fromStdString(folder.path().string());
    request.log_file = log;
    runner.start(request);
    // No events are handled meanwhile: the launcher's thread only sleeps.
    for (int i = 0; i < 1200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The marker is looked for before any events are handled, so the child can't have depended on
    // the launcher's thread to get this far. The loop above gives it up to 1200 times 50 ms, which
    // is one minute.
    EXPECT_TRUE(std::filesystem::exists(marker));
    ASSERT_TRUE(run_until([&] { return seen.finished.has_value(); }));
    EXPECT_EQ(seen.finished->first, 0);
    const QByteArray text = read_all(log);
    EXPECT_TRUE(text.startsWith("stdout first\nline 0000001 "));
    EXPECT_TRUE(text.endsWith("line 0100000 " + QByteArray(86, 'x') + "\nfrom a child\nstdout last\n"));
    // A numbered line is 13 characters, 86 x and a newline, 100 bytes in all, so 100000 of them
    // make about 10 million bytes. The bound is 4194304 bytes plus 200 to spare, so the middle has
    // to go while the first and last lines stay.
    EXPECT_LT(text.size(), 4 * 1024 * 1024 + 200);
    EXPECT_TRUE(text.contains(" bytes of output were left out here, so that the log stays small;"));
}
