// Start-up of the launcher: the wait for the lock after a self-update, and the real program:
// its first log line, and a second launcher that hands over and exits.
#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <chrono>
#include <filesystem>
#include <thread>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "launcher/text_file.h"
#include "main/launcher_startup.h"
#include "services/file_lock.h"
#include "window/app_paths.h"
#include "window/single_instance.h"

using namespace sov::launcher;
namespace fs = std::filesystem;

// The switch is found behind other arguments, but only as a whole argument in exactly this case:
// other capitals or an added value such as =1 do not match.
TEST(Startup, AfterUpdateSwitchIsExact) {
    EXPECT_TRUE(startup::has_after_update({"sov-launcher", "-x", "--after-update"}));
    EXPECT_FALSE(startup::has_after_update({"sov-launcher", "--After-Update"}));
    EXPECT_FALSE(startup::has_after_update({"sov-launcher", "--after-update=1"}));
}

TEST(Startup, AfterUpdateWaitsForTheOldLauncherToLetGo) {
    TempFolder folder;
    fs::create_directories(folder.path());
    // The old launcher still holds the lock.
    QLockFile old(AppPaths::to_text(folder / "launcher.lock"));
    // A timeout of 0 tries once without waiting. The lock must be held before the guard tries for
    // it, or the refusals below would show nothing.
    ASSERT_TRUE(old.tryLock(0));
    QtFileLockProvider locks;
    SingleInstance guard(folder.path(), locks);
    EXPECT_FALSE(startup::acquire(guard, false, 10, 1000));

    // With the flag set, a refusal may come only once the limit in the last argument, 100 ms here,
    // has passed. The steady clock keeps a change of the system time out of the measurement.
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(startup::acquire(guard, true, 10, 100));
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(100));

    // The lock is let go after about 150 ms, well inside the 10 s limit, so the call below
    // succeeds by trying again. The thread uses `old` by reference and is joined before `old` goes
    // out of scope.
    std::thread release([&old] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        old.unlock();
    });
    EXPECT_TRUE(startup::acquire(guard, true, 10, 10'000));
    release.join();
}

TEST(Startup, RealLauncherLogsItsStartAndASecondOneHandsOver) {
    TempFolder home;
    // The child keeps the rest of the environment, but its home, settings and data lie below the
    // temporary folder, and the offscreen platform needs no display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", AppPaths::to_text(home.path()));
    environment.insert("XDG_CONFIG_HOME", AppPaths::to_text(home / "config"));
    environment.insert("XDG_DATA_HOME", AppPaths::to_text(home / "data"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("SOV_LAUNCHER_DATA");
    const fs::path log = home / "data" / "sov-native" / "logs" / "launcher.log";

    // The first launcher is killed: its hand-over socket stays in the temporary folder unless removed
    // once it is gone.
    const auto remove_socket = qScopeGuard(
        [&home] { QLocalServer::removeServer(SingleInstance::server_name_for(home / "data" / "sov-native")); });
    // Declared after the socket guard, so destroyed before it: on an early return from a failed
    // ASSERT, QProcess ends the program first and the guard then removes the socket.
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(SOV_LAUNCHER_EXE, {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // Waiting for the newline, not merely for the file, means the first line is complete when it
    // is read.
    ASSERT_TRUE(run_until([&] { return read_text(log).find('\n') != std::string::npos; }, 30000));
    const std::string text = read_text(log);
    const std::string first_line = text.substr(0, text.find('\n'));
    EXPECT_NE(first_line.find(" info launcher 1.7.0 starting"), std::string::npos) << first_line;

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(SOV_LAUNCHER_EXE, {});
    EXPECT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // Only the first launcher wrote its start.
    const std::string after = read_text(log);
    // The first and the last match share a position only if the word occurs once; a second start
    // line would move the last match further on.
    EXPECT_EQ(after.find("starting"), after.rfind("starting"));

    first.kill();
    first.waitForFinished(10000);
}
