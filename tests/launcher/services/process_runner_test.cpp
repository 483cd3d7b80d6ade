// Starting the game program: environment, log file, working folder and the three signals.
#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "services/process_runner.h"

using sov::launcher::ProcessRunnerProvider;
using sov::launcher::QtProcessRunnerProvider;

namespace {

struct Signals {
    int started = 0;
    QStringList failures;
    std::optional<std::pair<int, bool>> finished;
};

void watch(ProcessRunnerProvider& runner, Signals& seen) {
    QObject::connect(&runner, &ProcessRunnerProvider::started, [&] { ++seen.started; });
    QObject::connect(&runner, &ProcessRunnerProvider::failed, [&](const QString& text) { seen.failures << text; });
    QObject::connect(&runner, &ProcessRunnerProvider::finished,
                     [&](int code, bool crashed) { seen.finished = std::make_pair(code, crashed); });
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(ProcessRunner, ChildGetsEnvironmentFolderAndAppendsToTheLog) {
    TempFolder folder;
    const QString log = QString::fromStdString((folder / "game.log").string());
    {
        QFile existing(log);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("earlier run\n");
    }
    qputenv("SOV_RUNNER_TEST_KEPT", "inherited");
    qputenv("SOV_RUNNER_TEST_REPLACED", "inherited");
    QtProcessRunnerProvider runner;
    Signals seen;
    watch(runner, seen);
    ProcessRunnerProvider::Request request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments = {QStringLiteral("-c"),
                         QStringLiteral("echo \"$SOV_RUNNER_TEST_KEPT $SOV_RUNNER_TEST_REPLACED $SOV_RUNNER_TEST_NEW\"; "
                                        "pwd; echo to-stderr >&2; read line || echo stdin-empty; exit 7")};
    request.environment = {{QStringLiteral("SOV_RUNNER_TEST_REPLACED"), QStringLiteral("replaced")},
                           {QStringLiteral("SOV_RUNNER_TEST_NEW"), QStringLiteral("added")}};
    request.working_directory = QString::fromStdString(folder.path().string());
    request.log_file = log;
    runner.start(request);
    EXPECT_TRUE(runner.running());
    ASSERT_TRUE(run_until([&] { return seen.finished.has_value(); }));
    EXPECT_EQ(seen.started, 1);
    EXPECT_TRUE(seen.failures.isEmpty());
    EXPECT_EQ(*seen.finished, std::make_pair(7, false));
    EXPECT_FALSE(runner.running());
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
        QtProcessRunnerProvider runner;
        watch(runner, seen);
        ProcessRunnerProvider::Request request;
        request.program = QStringLiteral("/bin/sh");
        request.arguments = {QStringLiteral("-c"), QStringLiteral("sleep 0.3; echo finished")};
        request.log_file = log;
        runner.start(request);
        ASSERT_TRUE(run_until([&] { return seen.started == 1; }));
    }
    EXPECT_EQ(read_all(log), "finished\n");
    run_for(50);
    EXPECT_FALSE(seen.finished.has_value());
}
