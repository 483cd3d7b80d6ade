/*
 * Lets a test drive a real PlayFlow and read back what the flow asked of its surroundings. The
 * fakes for the window, desktop and mods record calls or hand back preset values, while FakeGame
 * starts a real process and FakeBackground a real thread. Results of those two come back through
 * the Qt event loop, so application() has to run first and a test has to sit in wait_until for
 * them to arrive. FakeGame reports through its flow pointer, which must be set before a process
 * starts.
 */
#pragma once
// Stand-ins for the window and the services around the play flow. The game process is a small
// QProcess runner that keeps the launcher's side of the start contract, so fake-sov runs for real.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "common/clock_provider.h"
#include "pages/play_flow.h"
#include "pages/play_host.h"
#include "services/path_text.h"

namespace play_fakes {

using namespace sov::launcher;
namespace fs = std::filesystem;

// QCoreApplication keeps referring to argc and argv for as long as it lives, so both are static
// rather than locals. The object is made on the first call and not deleted.
inline QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "play-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

/// Processes events until `done` holds. The bound only keeps a broken test from hanging, so it is
/// generous enough for a loaded machine.
template <typename Predicate>
bool wait_until(Predicate done) {
    // A steady clock, so a change of the system time can't shorten or stretch the limit.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is tested before the limit and before events run, so one that already holds
    // returns true at once.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        // This call returns as soon as no events are pending; the short sleep after it keeps the
        // loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

// Time stands still unless a test changes `now`, which makes names built from it predictable: the
// default gives game-20260101-093456.log.
struct FixedClock : ClockProvider {
    std::int64_t now = 1'767'260'096;  // 2026-01-01 09:34:56 UTC
    std::int64_t now_unix_seconds() const override { return now; }
};

// `calls` keeps the order of the page and window calls across methods. set_playing goes only into
// `playing`, so a comparison of `calls` doesn't cover it.
struct FakeWindow : PlayWindow {
    std::optional<PlayEdition> edition;
    fs::path saves;
    fs::path remaster;
    bool recording = false;
    std::vector<PlayProblem> problems;
    std::vector<std::string> calls;  // show_home, open_mods, browse_saves, use_save_root, ...
    std::vector<bool> playing;

    std::optional<PlayEdition> active_edition() const override { return edition; }
    fs::path save_root() const override { return saves; }
    fs::path remaster_folder() const override { return remaster; }
    bool record_sessions() const override { return recording; }
    void show_problem(PlayProblem problem) override {
        calls.push_back("problem");
        problems.push_back(std::move(problem));
    }
    void show_home() override { calls.push_back("show_home"); }
    void show_ready() override { calls.push_back("show_ready"); }
    void refresh_ready() override { calls.push_back("refresh_ready"); }
    void set_playing(bool on) override { playing.push_back(on); }
    void hide_window() override { calls.push_back("hide_window"); }
    void show_window() override { calls.push_back("show_window"); }
    void open_mods() override { calls.push_back("open_mods"); }
    void browse_saves() override { calls.push_back("browse_saves"); }
    void use_save_root(const fs::path& root) override { calls.push_back("use_save_root " + root.string()); }
    // Needs at least one problem shown before.
    const PlayProblem& last() const { return problems.back(); }
};

// Runs the program with the environment the launcher gives the game, output appended to the log.
struct FakeGame : PlayGame {
    // Read when a signal arrives, not when the handlers are connected, so it can be set after
    // construction but must not be null while a process can still report.
    PlayFlow* flow = nullptr;
    QProcess process;
    fs::path log;
    fs::path remaster_root, mods, bundled;
    // Counts refused starts too.
    int starts = 0;
    QString refusal;  // non-empty: start is refused with this text
    std::vector<std::pair<QString, QString>> last_environment;

    FakeGame() {
        QObject::connect(&process, &QProcess::started, [this] { flow->game_started(); });
        QObject::connect(&process, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
            // Other errors are left out because a crash also emits finished, and the flow would be
            // told of the same ending twice.
            if (error == QProcess::FailedToStart) {
                flow->game_failed(process.errorString());
            }
        });
        QObject::connect(&process, &QProcess::finished, [this](int code, QProcess::ExitStatus status) {
            const bool crashed = status == QProcess::CrashExit;
            // Code 0 gives Quit, 4 gives GraphicsUnavailable and 3 gives Error. A crash is Error
            // whatever its code, since it is tested first.
            const PlayEnding ending = crashed || (code != 0 && code != 4) ? PlayEnding::Error
                                      : code == 4                         ? PlayEnding::GraphicsUnavailable
                                                                          : PlayEnding::Quit;
            flow->game_exited(code, ending);
        });
    }
    // Gives a process that is still running up to five seconds to end by itself; destroying the
    // QProcess would kill it.
    ~FakeGame() override { process.waitForFinished(5000); }

    // A process that is still starting counts as running.
    bool running() const override { return process.state() != QProcess::NotRunning; }
    void set_remaster_root(const fs::path& folder) override { remaster_root = folder; }
    void set_mods_directory(const fs::path& folder) override { mods = folder; }
    void set_bundled_mods_directory(const fs::path& folder) override { bundled = folder; }
    fs::path log_file() const override { return log; }

    // True means only that the process was asked to start. A missing program shows up through
    // errorOccurred, which calls game_failed.
    bool start(const fs::path& executable, const fs::path& data, const fs::path& save_root,
               const fs::path& working, const fs::path& log_file, const fs::path& session,
               QString* error) override {
        ++starts;
        // Leaves before anything is created or `log` changes. `error` is written only here, so a
        // caller without a refusal may pass null.
        if (!refusal.isEmpty()) {
            *error = refusal;
            return false;
        }
        log = log_file;
        // QProcess opens the log but doesn't create the folder it is in.
        fs::create_directories(log_file.parent_path());
        fs::create_directories(working);
        fs::path prefix = log_file;
        // Without an argument this drops the extension: game-20260101-093456.log becomes
        // game-20260101-093456, the stem for the files the game writes itself.
        prefix.replace_extension();
        last_environment = {{"SOV_CARD_ROOT", text_from_path(save_root)},
                            {"SOV_NO_ERROR_DIALOG", "1"},
                            {"SOV_REPORT_PREFIX", text_from_path(prefix)},
                            {"SOV_REMASTER_ROOT", text_from_path(remaster_root)}};
        // An empty session path means the run isn't recorded, and neither variable is set here.
        if (!session.empty()) {
            last_environment.push_back({"SOV_RECORD", "1"});
            last_environment.push_back({"SOV_SESSION_DIR", text_from_path(session)});
        }
        // Starts from the test's own environment; insert replaces a variable of the same name.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : last_environment) {
            environment.insert(name, value);
        }
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(text_from_path(working));
        // Sends error output into the same file as standard output.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(text_from_path(log_file), QIODevice::Append);
        // A program that reads its input gets end of file instead of waiting.
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(text_from_path(executable), {text_from_path(data)});
        return true;
    }
};

// One worker thread per job; `done` comes back through the event loop like a queued signal.
struct FakeBackground : PlayBackground {
    // Set in run() and cleared on the application's thread, so it stays true until the queued
    // completion is processed, even when the work itself is over.
    std::atomic<bool> busy{false};
    std::atomic<bool> work_on_gui_thread{false};
    std::thread worker;

    ~FakeBackground() override {
        // Destroying a std::thread that is still joinable ends the program.
        if (worker.joinable()) {
            worker.join();
        }
    }
    bool running() const override { return busy; }
    bool run(std::function<void()> work, std::function<void()> done) override {
        if (busy) {
            return false;
        }
        // A finished thread stays joinable until it is joined, and assigning a new one over it
        // would end the program.
        if (worker.joinable()) {
            worker.join();
        }
        busy = true;
        QThread* gui = QCoreApplication::instance()->thread();
        worker = std::thread([this, gui, work = std::move(work), done = std::move(done)] {
            work_on_gui_thread = QThread::currentThread() == gui;
            work();
            // Queued on the application object, so `done` runs on its thread and only once events
            // are processed. `busy` is cleared first, which lets `done` start another job.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [this, done] {
                busy = false;
                done();
            }, Qt::QueuedConnection);
        });
        return true;
    }
};

struct FakeDesktop : PlayDesktop {
    std::vector<QString> folders;
    std::vector<QUrl> urls;
    void open_folder(const QString& folder) override { folders.push_back(folder); }
    void open_url(const QUrl& url) override { urls.push_back(url); }
};

// Ignores both folders and keeps the serial, so a test can check which edition was asked about.
struct FakeMods : PlayMods {
    PlayModClashes result;
    std::string serial_asked;
    PlayModClashes clashes(const fs::path&, const fs::path&, const std::string& serial) override {
        serial_asked = serial;
        return result;
    }
};

// The save-folder checks on the disk, reduced to what the flow branches on.
struct FakeSaves : PlaySaves {
    // When set, it replaces the look at the disk; the inspection is still counted.
    std::optional<PlaySaveStatus> forced;
    int inspections = 0;
    PlaySaveStatus inspect(const fs::path& root, const std::string&) override {
        ++inspections;
        if (forced) {
            return *forced;
        }
        // Must come before the directory check, which is false for a missing path as well.
        if (!fs::exists(root)) {
            return PlaySaveStatus::Missing;
        }
        if (!fs::is_directory(root)) {
            return PlaySaveStatus::NotADirectory;
        }
        // One slot with something in it is enough for Ready. Slot folders that exist but hold
        // nothing still give Empty.
        for (const char* slot : {"slot0", "slot1"}) {
            if (fs::exists(root / slot) && !fs::is_empty(root / slot)) {
                return PlaySaveStatus::Ready;
            }
        }
        return PlaySaveStatus::Empty;
    }
    bool initialize(const fs::path& root) override {
        std::error_code code;
        fs::create_directories(root / "slot0", code);
        // The second slot is tried only after the first succeeded, because a later success would
        // clear the error. Folders that already exist are no error.
        if (!code) {
            fs::create_directories(root / "slot1", code);
        }
        return !code;
    }
};

}  // namespace play_fakes
