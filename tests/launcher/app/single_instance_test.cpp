// One launcher per data folder, across real processes: hand-over, stale locks, separate folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "services/file_lock.h"
#include "window/single_instance.h"

namespace fs = std::filesystem;
using sov::launcher::FileLockProvider;
using sov::launcher::QtFileLockProvider;
using sov::launcher::SingleInstance;

namespace {

// One probe process with everything it printed so far.
class Probe {
public:
    // Returns without waiting for the probe to be up; callers wait for its first line. Errors are
    // forwarded to the test's own error stream, so output() holds standard output alone. An owner
    // quits by itself after `seconds`.
    Probe(const fs::path& data, int seconds = 20) {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(SOV_SINGLE_INSTANCE_PROBE),
                       {QString::fromStdString(data.string()), QString::number(seconds)});
    }
    // Ends a probe that is still running, so a failed assertion does not leave an owner holding
    // the folder.
    ~Probe() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QByteArray output() {
        // Reading drains the process buffer, so the text is gathered here and later calls still
        // see the earlier lines.
        text_ += process_.readAllStandardOutput();
        return text_;
    }
    bool wait_for(const QByteArray& text, int timeout_ms = 10000) {
        // Searches everything printed so far: waiting twice for the same line returns at once the
        // second time.
        return run_until([&] { return output().contains(text); }, timeout_ms);
    }
    bool wait_for_exit(int timeout_ms = 10000) {
        return run_until([&] { return process_.state() == QProcess::NotRunning; }, timeout_ms);
    }
    int exit_code() const { return process_.exitCode(); }
    // The probe gets no chance to clean up, so its lock file and socket stay behind as after a
    // crash.
    void kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }

private:
    QProcess process_;
    QByteArray text_;
};

// The hand-over sockets of the launchers for `folders`: a probe that is killed leaves its own behind
// in the temporary folder, so the test removes them once its probes are gone.
class HandOverSockets {
public:
    explicit HandOverSockets(std::initializer_list<fs::path> folders) : folders_(folders) {}
    ~HandOverSockets() {
        // The name follows from the folder alone, so it can be worked out after the probe has
        // died.
        for (const fs::path& folder : folders_) QLocalServer::removeServer(SingleInstance::server_name_for(folder));
    }
    // A copy would remove the sockets when it is destroyed, perhaps while probes still listen on
    // them.
    HandOverSockets(const HandOverSockets&) = delete;
    HandOverSockets& operator=(const HandOverSockets&) = delete;

private:
    std::vector<fs::path> folders_;
};

}  // namespace

TEST(SingleInstance, SecondLauncherHandsOverAndExits) {
    TempFolder data;
    // Declared before the probes and so destroyed after them, once they have been killed.
    const HandOverSockets sockets{data / "user"};
    Probe first(data / "user");
    // The second probe may start only now; started together, either one could become the owner.
    ASSERT_TRUE(first.wait_for("owner\n"));
    EXPECT_TRUE(fs::exists(data / "user" / "launcher.lock"));

    Probe second(data / "user");
    ASSERT_TRUE(second.wait_for_exit());
    EXPECT_EQ(second.exit_code(), 0);
    EXPECT_EQ(second.output(), "handed-over\n");
    ASSERT_TRUE(first.wait_for("show\n"));
    // Leaves time for a surplus activation to show up before the exact comparison.
    run_for(200);
    EXPECT_EQ(first.output(), "owner\nshow\n");
}

TEST(SingleInstance, KilledOwnersLockIsTakenOver) {
    TempFolder data;
    const HandOverSockets sockets{data.path()};
    {
        Probe crashed(data.path());
        ASSERT_TRUE(crashed.wait_for("owner\n"));
        crashed.kill();
    }
    // The dead launcher's lock file stays behind.
    ASSERT_TRUE(fs::exists(data / "launcher.lock"));
    // Has to recognise that the holder of the lock is gone, and to listen under the same server
    // name as the killed probe.
    Probe next(data.path());
    ASSERT_TRUE(next.wait_for("owner\n"));
    // Shows that the new owner can really be reached, despite the socket left by the crash.
    Probe later(data.path());
    ASSERT_TRUE(later.wait_for_exit());
    EXPECT_EQ(later.output(), "handed-over\n");
    EXPECT_TRUE(next.wait_for("show\n"));
}

TEST(SingleInstance, DifferentDataFoldersRunSideBySide) {
    TempFolder data;
    const HandOverSockets sockets{data / "portable", data / "installed"};
    Probe portable(data / "portable");
    Probe installed(data / "installed");
    EXPECT_TRUE(portable.wait_for("owner\n"));
    EXPECT_TRUE(installed.wait_for("owner\n"));
}

TEST(SingleInstance, InProcessOwnershipAndRelease) {
    TempFolder data;
    QtFileLockProvider locks;
    auto owner = std::make_unique<SingleInstance>(data / "new", locks);
    // The constructor makes the folder, but the lock file appears only with acquire().
    EXPECT_TRUE(fs::is_directory(data / "new"));
    EXPECT_FALSE(fs::exists(data / "new" / "launcher.lock"));
    ASSERT_TRUE(owner->acquire());
    // Only this user may connect to the hand-over socket.
    const QFile::Permissions permissions = QFile::permissions(QDir::tempPath() + "/" + owner->server_name());
    EXPECT_TRUE(permissions & QFile::WriteOwner);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    int shows = 0;
    QObject::connect(owner.get(), &SingleInstance::activation_requested, [&] { ++shows; });

    // Shares the process and the lock provider with the owner; the lock must still keep the two
    // apart.
    SingleInstance other(data / "new", locks);
    EXPECT_FALSE(other.acquire());
    EXPECT_TRUE(run_until([&] { return shows == 1; }));
    // Acquiring again keeps the lock it holds.
    EXPECT_TRUE(owner->acquire());

    // Destroying the owner removes the lock file, and a guard that was refused before can then
    // succeed on a second try.
    owner.reset();
    EXPECT_FALSE(fs::exists(data / "new" / "launcher.lock"));
    EXPECT_TRUE(other.acquire());
}

TEST(SingleInstance, NoOwnerReachableStillMeansNotOwner) {
    class AlwaysHeld : public FileLockProvider {
    public:
        // Refuses every lock while no launcher is listening. The guard can neither own the folder
        // nor hand over, and must still answer false.
        std::unique_ptr<Lock> try_lock(const fs::path&) override { return nullptr; }
    };
    TempFolder data;
    AlwaysHeld locks;
    SingleInstance guard(data.path(), locks);
    EXPECT_FALSE(guard.acquire());
}

TEST(SingleInstance, ServerNameFollowsThePathText) {
    const QString name = SingleInstance::server_name_for("/home/a/.local/share/sov-native");
    // The first 16 hex digits of the path text's SHA-256, as sha256sum gives it.
    EXPECT_EQ(name, "sov-native-launcher-3a06154696e2ce0a");
    EXPECT_EQ(name, SingleInstance::server_name_for("/home/a/.local/share/sov-native"));
    // The path is hashed as written: another case or a trailing slash gives another name. Two
    // launchers meet only if both spell the folder the same way.
    EXPECT_NE(name, SingleInstance::server_name_for("/home/a/.local/share/Sov-native"));
    EXPECT_NE(name, SingleInstance::server_name_for("/home/a/.local/share/sov-native/"));
}
