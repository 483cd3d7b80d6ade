// The progress page's heading while a job has not reported yet, on the real main window: the
// check of the recorded folder at start-up, the check of a chosen folder and the extraction of an
// image each keep the heading their flow began with until the job names its own stage.
#include <gtest/gtest.h>

#include <QThread>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "common/atomic_file.h"
#include "common/json.h"
#include "common/launcher_settings.h"
#include "disc/installation.h"
#include "launcher/common/forwarding_files_provider.h"
#include "launcher/disc/disc_fixture.h"
#include "pages/progress_page.h"
#include "pages/welcome_page.h"
#include "window/background_task.h"
#include "window/ui_text.h"
#include "window_fixture.h"

using namespace window_fixture;
using Page = LauncherWindow::Page;
namespace fx = disc_fixture;

namespace {

// Holds the first read or write of a file below `below` that a worker makes, until released: the
// job's first report then comes after the window's first samples.
class HeldFiles : public ForwardingFilesProvider {
public:
    HeldFiles(FilesProvider& base, fs::path below) : ForwardingFilesProvider(base), below_(std::move(below)) {}

    std::unique_ptr<std::istream> open_read(const fs::path& p, std::ios::openmode m) override {
        hold(p);
        return ForwardingFilesProvider::open_read(p, m);
    }
    std::unique_ptr<std::ostream> open_write(const fs::path& p, std::ios::openmode m) override {
        hold(p);
        return ForwardingFilesProvider::open_write(p, m);
    }
    bool holding() {
        const std::lock_guard lock(mutex_);
        return holding_;
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    void hold(const fs::path& p) {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()) return;
        const std::string path = p.lexically_normal().string();
        if (path.rfind(below_.lexically_normal().string(), 0) != 0) return;
        std::unique_lock lock(mutex_);
        if (held_once_) return;
        held_once_ = true;
        holding_ = true;
        changed_.wait(lock, [this] { return released_; });
        holding_ = false;
    }

    fs::path below_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_once_ = false;
    bool holding_ = false;
    bool released_ = false;
};

class Dialogs : public FileDialogsProvider {
public:
    QString image, folder;
    QString choose_file(QWidget*, const QString&, const QString&, const QString&) override { return image; }
    QString choose_folder(QWidget*, const QString&, const QString&) override { return folder; }
};

class ProgressHeadingTest : public testing::Test {
protected:
    void SetUp() override {
        ui_text::set_language(QStringLiteral("en"));
        folders_.resources = folders_.root / "resources";
        const fx::Bytes raw = fx::to_raw(fx::standard_disc().bytes(), fx::RawMode::Mode2Form1);
        fs::create_directories(discs_);
        fx::write_file(discs_ / "GAME.BIN", raw);
        fx::write_text(discs_ / "game.cue", "FILE \"GAME.BIN\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
        fx::write_file(discs_ / "game.iso", fx::standard_disc().bytes());
        const std::string sha1 = fx::sha1_of(raw);
        const FileManifest manifest = fx::manifest_of(discs_ / "game.iso", "us", sha1);
        manifest_sha256_ = manifest.aggregate_sha256();
        ASSERT_TRUE(AtomicFile::write(folders_.resources / "us-files.json", manifest.to_json().dump(true)));
        Json catalog;
        catalog["schema"] = 1;
        catalog["releases"].push_back(fx::us_release(sha1));
        ASSERT_TRUE(AtomicFile::write(paths().catalog_file(), catalog.dump(true)));
        // The disc's files as a player extracted them.
        fx::write_standard_tree(extracted_);
        settings_.ownership_notice_acknowledged = true;
        settings_.last_seen_version = "1.7.0";
        settings_.check_updates_on_startup = false;
    }

    AppPaths paths() const { return folders_.paths(); }

    // A window over the settings, shown and started; the stages of its task's samples are kept.
    std::unique_ptr<LauncherWindow> started_window(Dialogs* dialogs = nullptr) {
        EXPECT_TRUE(settings_.save(paths().settings_file()));
        LauncherServices bundle = services();
        if (dialogs != nullptr) {
            bundle.dialogs = std::make_unique<Dialogs>(*dialogs);
        }
        auto window = std::make_unique<LauncherWindow>(paths(), std::move(bundle), QStringLiteral("1.7.0"));
        QObject::connect(window->findChild<BackgroundTask*>(), &BackgroundTask::progressed, window.get(),
                         [this](int stage) { stages_.push_back(stage); });
        window->show();
        window->start();
        return window;
    }

    // While the held job has not reported, the window samples it a few times (its first sample
    // always comes, whatever the job did); the heading must still be the flow's own. Then the
    // job runs to its end.
    void expect_heading_while_held(LauncherWindow& window, HeldFiles& held, const QString& heading) {
        ASSERT_TRUE(run_until([&] { return held.holding(); }, 30000));
        run_for(3 * BackgroundTask::sample_interval_ms);
        ASSERT_FALSE(stages_.empty());
        EXPECT_EQ(window.page(), Page::Progress);
        EXPECT_EQ(window.progress_page().stage().toStdString(), heading.toStdString());
        held.release();
        EXPECT_TRUE(run_until([&] { return window.page() != Page::Progress; }, 30000));
    }

    Folders folders_;
    fs::path discs_ = folders_.root / "discs";
    fs::path extracted_ = folders_.root / "extracted";
    std::string manifest_sha256_;
    LauncherSettings settings_;
    std::vector<int> stages_;
};

TEST_F(ProgressHeadingTest, TheStartUpCheckOfTheRecordedFolderSaysSo) {
    Installation installation;
    installation.kind = Installation::Kind::External;
    installation.data_path = extracted_;
    installation.release_id = "us";
    installation.manifest_sha256 = manifest_sha256_;
    settings_.active_installation = installation;
    settings_.installations["us"] = installation;
    HeldFiles held(files_provider(), extracted_);
    const ScopedFilesProvider scoped(held);
    auto shown = started_window();
    expect_heading_while_held(*shown, held, ui_text::checking_installed);
    EXPECT_EQ(shown->page(), Page::Ready);
}

TEST_F(ProgressHeadingTest, TheCheckOfAChosenFolderSaysSo) {
    Dialogs dialogs;
    dialogs.folder = AppPaths::to_text(extracted_);
    HeldFiles held(files_provider(), extracted_);
    const ScopedFilesProvider scoped(held);
    auto shown = started_window(&dialogs);
    ASSERT_EQ(shown->page(), Page::Welcome);
    find(*shown, WelcomePage::use_folder_name)->click();
    expect_heading_while_held(*shown, held, ui_text::checking_folder);
    EXPECT_EQ(shown->page(), Page::Ready);
    ASSERT_TRUE(shown->settings().active_installation);
    EXPECT_EQ(shown->settings().active_installation->data_path, extracted_);
}

TEST_F(ProgressHeadingTest, AnExtractionSaysSoFromItsStart) {
    Dialogs dialogs;
    dialogs.image = AppPaths::to_text(discs_ / "game.cue");
    const fs::path games = folders_.root / "games";
    settings_.games_root = games;
    // Identification reads the image without holding; extraction writes below the games folder.
    HeldFiles held(files_provider(), games);
    const ScopedFilesProvider scoped(held);
    auto shown = started_window(&dialogs);
    ASSERT_EQ(shown->page(), Page::Welcome);
    find(*shown, WelcomePage::browse_name)->click();
    expect_heading_while_held(*shown, held, ui_text::extracting);
    EXPECT_EQ(shown->page(), Page::Ready);
    ASSERT_TRUE(shown->settings().active_installation);
    EXPECT_EQ(shown->settings().active_installation->kind, Installation::Kind::Managed);
}

}  // namespace
