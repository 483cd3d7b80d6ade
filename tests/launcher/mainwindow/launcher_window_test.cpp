// The real main window offscreen: first run through the notice, the broken catalogue, a notice
// that can't be saved, corrupt settings, the theme toggle, the game's run and the rebuild.
#include <gtest/gtest.h>

#include <QPointer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include "common/file_manifest.h"
#include "common/launcher_settings.h"
#include "disc/installation.h"
#include "launcher/text_file.h"
#include "main/launcher_startup.h"
#include "pages/whats_new_panel.h"
#include "pages/problem_page.h"
#include "pages/ready_page.h"
#include "pages/wrapping_text.h"
#include "window/ui_text.h"
#include "window_fixture.h"

using namespace window_fixture;
using Page = LauncherWindow::Page;

namespace {

QString problem_title(QWidget& window) {
    return window.findChild<ProblemPage*>()->findChild<QLabel*>("pageHeading")->text();
}

QString problem_body(QWidget& window) {
    return find<WrappingText>(window, "problemBody")->text();
}

// The North American edition's files as the shipped placeholder manifest lists them; gives the
// manifest's digest.
std::string write_disc(const AppPaths& paths, const fs::path& disc) {
    FileManifest manifest;
    EXPECT_TRUE(manifest.load(paths.resource_directory() / "manifests" / "us.json"));
    for (const FileManifest::Entry& entry : manifest.entries) {
        write_text(disc / entry.path, "synthetic SLUS-04729 " + entry.path + "\n");
    }
    return manifest.aggregate_sha256();
}

// A launcher.json with the notice accepted and, when given, a verified installation of the North
// American edition in `disc`.
void write_settings(const AppPaths& paths, const fs::path& disc = {}) {
    LauncherSettings settings;
    settings.ownership_notice_acknowledged = true;
    settings.last_seen_version = "1.7.0";
    settings.check_updates_on_startup = false;
    if (!disc.empty()) {
        Installation installation;
        installation.kind = Installation::Kind::External;
        installation.data_path = disc;
        installation.release_id = "us";
        installation.manifest_sha256 = write_disc(paths, disc);
        settings.active_installation = installation;
        settings.installations["us"] = installation;
    }
    ASSERT_TRUE(settings.save(paths.settings_file()));
}

// An installed edition whose game program is fake-sov; its disc folder steers the runs.
fs::path install_fake_game(const Folders& folders, const AppPaths& paths) {
    const fs::path disc = folders.root / "disc";
    fs::create_directories(disc);
    write_settings(paths, disc);
    qputenv("SOV_GAME_EXECUTABLE", FAKE_SOV);
    return disc;
}

}  // namespace

TEST(LauncherWindowTest, FirstRunGoesThroughTheNoticeToWelcome) {
    Folders folders;
    const AppPaths paths = folders.paths();
    auto window = open_window(paths);
    EXPECT_EQ(window->page(), Page::Notice);
    EXPECT_EQ(window->windowTitle(), QString(ui_text::window_title));
    EXPECT_FALSE(fs::exists(paths.settings_file()));

    find(*window, "noticeAcceptButton")->click();
    EXPECT_EQ(window->page(), Page::Welcome);
    LauncherSettings stored;
    ASSERT_EQ(stored.load(paths.settings_file()), LauncherSettings::LoadStatus::Loaded);
    EXPECT_TRUE(stored.ownership_notice_acknowledged);
    EXPECT_EQ(stored.last_seen_version, "1.7.0");
    EXPECT_TRUE(find(*window, "welcomeBackButton")->isHidden());
    EXPECT_EQ(find<WrappingText>(*window, "destinationFolder")->text(), AppPaths::to_text(paths.default_games_root()));
    EXPECT_TRUE(find<QLabel>(*window, "banner")->isHidden());

    // The next start goes straight to Welcome.
    window.reset();
    window = open_window(paths);
    EXPECT_EQ(window->page(), Page::Welcome);
}

TEST(LauncherWindowTest, BrokenCatalogueOffersOnlyQuit) {
    Folders folders;
    folders.resources = folders.root / "no resources";
    auto window = open_window(folders.paths());
    ASSERT_EQ(window->page(), Page::Problem);
    EXPECT_EQ(problem_title(*window), QString(ui_text::data_files_damaged_title));
    EXPECT_NE(problem_title(*window), QString(ui_text::malformed_title));
    EXPECT_EQ(problem_body(*window), QString(ui_text::data_files_damaged));
    EXPECT_FALSE(find<QPlainTextEdit>(*window, "problemDetails")->toPlainText().isEmpty());
    EXPECT_TRUE(find(*window, "problemSecondaryButton")->isHidden());
    QPushButton* quit = find(*window, "problemPrimaryButton");
    EXPECT_EQ(quit->text(), QString(ui_text::notice_quit));
    quit->click();
    EXPECT_FALSE(window->isVisible());
    // Nothing else of start-up ran: no settings were written.
    EXPECT_FALSE(fs::exists(folders.paths().settings_file()));

    // A catalogue that is there but cut short is the same problem.
    write_text(folders.resources / "supported-discs.json", "{\"schema\": 1, \"releases\": [");
    window = open_window(folders.paths());
    ASSERT_EQ(window->page(), Page::Problem);
    EXPECT_EQ(problem_title(*window), QString(ui_text::data_files_damaged_title));
}

TEST(LauncherWindowTest, NoticeThatCannotBeSavedCanBeRetried) {
    Folders folders;
    write_text(folders.config, "a file where the folder should be");
    auto window = open_window(folders.paths());
    ASSERT_EQ(window->page(), Page::Notice);
    find(*window, "noticeAcceptButton")->click();
    ASSERT_EQ(window->page(), Page::Problem);
    EXPECT_EQ(problem_title(*window), QString(ui_text::notice_save_failed));
    EXPECT_FALSE(window->settings().ownership_notice_acknowledged);
    EXPECT_EQ(find(*window, "problemPrimaryButton")->text(), QString(ui_text::retry));

    fs::remove(folders.config);
    find(*window, "problemPrimaryButton")->click();
    EXPECT_EQ(window->page(), Page::Welcome);
    EXPECT_TRUE(window->settings().ownership_notice_acknowledged);
}

TEST(LauncherWindowTest, CorruptSettingsShowTheBannerAndTheNotice) {
    Folders folders;
    write_text(folders.config / "launcher.json", "{ not json");
    auto window = open_window(folders.paths());
    EXPECT_EQ(window->page(), Page::Notice);
    EXPECT_TRUE(window->banner().startsWith(QString(ui_text::settings_corrupt) + ": ")) << window->banner().toStdString();
    EXPECT_FALSE(find<QLabel>(*window, "banner")->isHidden());
}

TEST(LauncherWindowTest, ThemeToggleSwitchesAndIsSaved) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths);
    auto window = open_window(paths);
    auto* toggle = find<QToolButton>(*window, "themeToggle");
    const QString before = toggle->text();
    toggle->click();
    EXPECT_NE(toggle->text(), before);
    LauncherSettings stored;
    ASSERT_EQ(stored.load(paths.settings_file()), LauncherSettings::LoadStatus::Loaded);
    EXPECT_EQ(stored.theme, window->settings().theme);
    EXPECT_NE(stored.theme, LauncherSettings::Theme::System);
    toggle->click();
    EXPECT_EQ(toggle->text(), before);
}

TEST(LauncherWindowTest, GameRunHidesTheWindowAndItsEndBringsItBack) {
    Folders folders;
    const AppPaths paths = folders.paths();
    const fs::path disc = install_fake_game(folders, paths);
    auto window = open_window(paths);
    ASSERT_EQ(window->page(), Page::Ready);

    // A clean quit: hidden while it runs, back on the ready page afterwards.
    write_text(disc / "fake-hold", "");
    find(*window, "playButton")->click();
    ASSERT_TRUE(run_until([&] { return window->game_running() && window->isHidden(); }, 30000));
    EXPECT_TRUE(fs::is_directory(paths.default_save_root("us") / "slot0"));
    // Closing while the game runs only hides the window.
    window->close();
    EXPECT_TRUE(window->game_running());
    fs::remove(disc / "fake-hold");
    ASSERT_TRUE(run_until([&] { return !window->game_running() && window->isVisible(); }, 30000));
    EXPECT_EQ(window->page(), Page::Ready);
    EXPECT_TRUE(find(*window, "playButton")->isEnabled());

    // Graphics that don't start: the problem page with a bug report and Back.
    write_text(disc / "fake-exit-code", "4");
    find(*window, "playButton")->click();
    ASSERT_TRUE(run_until([&] { return window->page() == Page::Problem && window->isVisible(); }, 30000));
    EXPECT_EQ(problem_title(*window), QString(ui_text::graphics_unavailable_title));
    EXPECT_EQ(find(*window, "problemPrimaryButton")->text(), QString(ui_text::report_this_bug));
    find(*window, "problemSecondaryButton")->click();
    EXPECT_EQ(window->page(), Page::Ready);

    // Any other code is an error with the code in the text.
    write_text(disc / "fake-exit-code", "3");
    find(*window, "playButton")->click();
    ASSERT_TRUE(run_until([&] { return window->page() == Page::Problem && window->isVisible(); }, 30000));
    EXPECT_EQ(problem_title(*window), QString(ui_text::game_crashed_title));
    EXPECT_TRUE(problem_body(*window).contains("(code 3)")) << problem_body(*window).toStdString();
    qunsetenv("SOV_GAME_EXECUTABLE");
}

TEST(LauncherWindowTest, RebuildKeepsTheGeometryAndDeletesTheOldWindowAfterwards) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths);
    startup::WindowHost host(paths, [] { return LauncherServices::system(QString()); });
    host.build();
    QPointer<LauncherWindow> old = host.window();
    ASSERT_TRUE(old);
    old->setGeometry(QRect(40, 50, 900, 640));
    const QRect geometry = old->geometry();
    emit old->rebuild_requested();
    // Not at once: the emitting window's code returns first.
    EXPECT_EQ(host.window(), old.data());
    ASSERT_TRUE(run_until([&] { return old.isNull(); }));
    ASSERT_NE(host.window(), nullptr);
    EXPECT_EQ(host.window()->geometry(), geometry);
    EXPECT_TRUE(host.window()->isVisible());
    EXPECT_EQ(host.window()->page(), Page::Welcome);
}

TEST(LauncherWindowTest, AnotherLauncherBringsTheWindowBackUnlessAGameRuns) {
    Folders folders;
    const AppPaths paths = folders.paths();
    const fs::path disc = install_fake_game(folders, paths);
    startup::WindowHost host(paths, [] { return LauncherServices::system(QString()); });
    host.build();
    LauncherWindow& window = *host.window();
    ASSERT_TRUE(run_until([&] { return window.page() == Page::Ready; }, 30000));
    window.hide();
    host.activate();
    EXPECT_TRUE(window.isVisible());

    write_text(disc / "fake-hold", "");
    find(window, "playButton")->click();
    ASSERT_TRUE(run_until([&] { return window.game_running() && window.isHidden(); }, 30000));
    host.activate();
    EXPECT_TRUE(window.isHidden());
    fs::remove(disc / "fake-hold");
    ASSERT_TRUE(run_until([&] { return !window.game_running() && window.isVisible(); }, 30000));
    qunsetenv("SOV_GAME_EXECUTABLE");
}

// Without a release feed there are no notes to show: the window's start hands the newer version
// to the update flow, which records it as seen.
TEST(LauncherWindowTest, NewerVersionIsRecordedAsSeenAfterTheNotice) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths);
    const auto stored_version = [&] {
        LauncherSettings settings;
        settings.load(paths.settings_file());
        return settings.last_seen_version;
    };
    LauncherSettings settings;
    ASSERT_EQ(settings.load(paths.settings_file()), LauncherSettings::LoadStatus::Loaded);
    settings.last_seen_version = "1.6.2";
    ASSERT_TRUE(settings.save(paths.settings_file()));

    // A development build never counts as an update.
    auto window = std::make_unique<LauncherWindow>(paths, LauncherServices::system(QString()), QStringLiteral("1.8.0-dev"));
    window->show();
    window->start();
    EXPECT_EQ(window->page(), Page::Welcome);
    EXPECT_EQ(stored_version(), "1.6.2");
    EXPECT_FALSE(window->findChild<WhatsNewPanel*>()->isVisible());

    window = open_window(paths);
    EXPECT_EQ(window->page(), Page::Welcome);
    EXPECT_EQ(stored_version(), "1.7.0");
}

TEST(LauncherWindowTest, ReadyPageButtonsOpenTheirDialogs) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths, folders.root / "disc");
    auto window = open_window(paths);
    ASSERT_EQ(window->page(), Page::Ready);
    // Filling the page from the installation sets no status line.
    EXPECT_TRUE(window->ready().status().isEmpty());
    EXPECT_FALSE(find<WrappingText>(*window, ReadyPage::status_name)->isVisibleTo(window.get()));
    // The window is never narrower than the ready page's buttons need, nor than 860.
    EXPECT_GE(window->minimumWidth(), LauncherWindow::minimum_width);
    EXPECT_GE(window->minimumWidth(), window->findChild<ReadyPage*>()->minimum_width());
    struct Case {
        const char* button;
        const char* child;  // a control only that dialog has
    };
    for (const Case c : {Case{"settingsButton", nullptr}, Case{"modsButton", "modList"}}) {
        SCOPED_TRACE(c.button);
        QString title;
        bool has_child = false;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                title = dialog->windowTitle();
                has_child = c.child != nullptr && dialog->findChild<QWidget*>(c.child) != nullptr;
                dialog->close();
            }
        });
        find(*window, c.button)->click();
        EXPECT_FALSE(title.isEmpty());
        if (c.child != nullptr) {
            EXPECT_TRUE(has_child);
        } else {
            EXPECT_EQ(title, QString(ui_text::settings_title));
        }
    }
}

TEST(LauncherWindowTest, HelpMenuEntriesInOrder) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths);
    QStringList opened;
    auto window = open_window(paths, &opened);
    QMenu* menu = find<QToolButton>(*window, "helpButton")->menu();
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(texts, QStringList({ui_text::show_notice, ui_text::whats_new, ui_text::check_for_updates,
                                  ui_text::open_logs, ui_text::report_a_bug, QStringLiteral("-"), ui_text::about}));
    // Open logs folder makes the folder first.
    menu->actions()[3]->trigger();
    EXPECT_EQ(opened, QStringList{AppPaths::to_text(paths.logs_directory())});
    EXPECT_TRUE(fs::is_directory(paths.logs_directory()));
}

TEST(LauncherWindowTest, ClosingWaitsForTheBackgroundJobAndDropsItsContinuation) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths);
    write_text(paths.logs_directory() / "game-20260101-093456.log", "a run\n");
    QStringList opened;
    auto window = open_window(paths, &opened);
    const Page before = window->page();
    // Help > Report a bug builds the report of the newest run on the background worker.
    find<QToolButton>(*window, "helpButton")->menu()->actions()[4]->trigger();
    window->close();
    EXPECT_FALSE(window->isVisible());
    run_for(300);
    // The report was finished before the window closed, but what it would have shown never ran.
    EXPECT_EQ(window->page(), before);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(fs::is_directory(paths.bug_reports_directory()));
}

// What killed writes, imports and installations left is gone once the window has started: the
// settings' and the default save folder's leftovers and a stale installation folder go; the
// settings, the saves and the player's own folder under the games folder's .staging stay.
TEST(LauncherWindowTest, StartRemovesTheLeftoversOfAKilledLauncher) {
    Folders folders;
    const AppPaths paths = folders.paths();
    write_settings(paths);
    const std::string settings = read_text(paths.settings_file());
    write_text(paths.settings_file().parent_path() / "launcher.json.tmp-12-34", "{\"lan");
    const fs::path saves = paths.default_save_root("us");
    write_text(saves / ".import-staging" / "1700000000-5" / ".BASLUS-04729A", "staged");
    write_text(saves / "slot0" / "BASLUS-04729A", std::string(16384, 's'));
    const fs::path staging = paths.default_games_root() / ".staging";
    write_text(staging / "1700000000-00a3f1" / "data" / "SYSTEM.CNF", "half extracted");
    write_text(staging / "project" / "notes.txt", "the player's");
    auto window = open_window(paths);
    EXPECT_FALSE(fs::exists(paths.settings_file().parent_path() / "launcher.json.tmp-12-34"));
    EXPECT_EQ(read_text(paths.settings_file()), settings);
    EXPECT_FALSE(fs::exists(saves / ".import-staging"));
    EXPECT_EQ(read_text(saves / "slot0" / "BASLUS-04729A"), std::string(16384, 's'));
    EXPECT_FALSE(fs::exists(staging / "1700000000-00a3f1"));
    EXPECT_EQ(read_text(staging / "project" / "notes.txt"), "the player's");
}
