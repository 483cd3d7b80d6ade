// The update flow and the what's-new panel over a stand-in window: the release feed is a loopback
// server read by the real feed provider and checker, the installer the real one on fake downloads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>
#include <deque>
#include <fstream>

#include "common/sha256.h"
#include "pages/update_flow.h"
#include "pages/whats_new_panel.h"
#include "services/desktop_provider.h"
#include "launcher/services/loopback_http_server.h"
#include "services/update_feed.h"
#include "services/update_installer.h"
#include "update_fakes.h"
#include "window/ui_text.h"

namespace {

namespace fs = std::filesystem;
using namespace sov::launcher;

// Runs the real update flow, checker, feed provider and installer against a loopback server,
// in-memory downloads and a small window that records what the flow asks of it. build() wires
// these together for a given launcher version, and serve_newer() publishes a 1.8.0 release whose
// package and checksum list the installer can fetch. A test sets server replies and queued prompt
// answers first, then triggers the flow and turns the event loop until enough boxes were asked.
// The panel tests at the end call WhatsNewPanel directly, without a flow.
const QByteArray latest_path = "/repos/owner/repo/releases/latest";
const QByteArray list_path = "/repos/owner/repo/releases?per_page=20";

class FakePrompts final : public UpdatePrompts {
public:
    std::vector<UpdateMessage> asked;
    std::deque<int> answers;  ///< button indices to press, in order; -1 (closed) when none left
    QStringList progress_labels;  ///< the progress dialog's label at each box, when one is left

    // Records the box, then answers at once instead of opening a dialog. No event loop runs in
    // here, so the flow carries on with the chosen button before control returns to the test.
    int ask(QWidget* parent, const UpdateMessage& message) override {
        asked.push_back(message);
        // findChild also finds a hidden dialog, so a label is recorded as long as the dialog
        // object still exists when the box comes up. The suffix tells whether it still had a
        // button at that moment.
        if (auto* dialog = parent->findChild<QProgressDialog*>()) {
            progress_labels << dialog->labelText() + (dialog->findChild<QPushButton*>() ? " [cancel]" : "");
        }
        // With no answer queued a box counts as closed, so a test that sets none stops the flow at
        // its first question.
        if (answers.empty()) return -1;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

class FakeDesktop final : public DesktopProvider {
public:
    QList<QUrl> opened;
    void open_folder(const QString&) override {}
    void open_url(const QUrl& url) override { opened << url; }
};

class FakeWindow final : public UpdateWindow {
public:
    // Fixed sizes make the panel's expected geometry computable. The stack starts at y 60, so the
    // controls at y 500 inside the ready page sit at y 560 in window coordinates.
    FakeWindow() {
        top.resize(1400, 900);
        stack = new QStackedWidget(&top);
        stack->setGeometry(0, 60, 1400, 800);
        other = new QWidget;
        ready = new QWidget;
        controls = new QWidget(ready);
        controls->setGeometry(200, 500, 700, 200);
        // The stack takes ownership of both pages and makes the first one added current, so tests
        // start on the other page unless they switch.
        stack->addWidget(other);
        stack->addWidget(ready);
        panel = new WhatsNewPanel(&top);
        top.show();
    }

    QWidget* window_widget() override { return &top; }
    LauncherSettings& settings() override { return stored; }
    // Keeps the last seen version as it was at the moment of each save, so a test can tell a saved
    // value from one merely set in the settings.
    void save_settings_or_warn() override { saved.push_back(stored.last_seen_version); }
    void set_banner(const QString& text) override { banner = text; }
    bool game_running() const override { return running; }
    // Counting instead of quitting lets the test process go on after a restart was accepted.
    void quit_application() override { ++quits; }
    QStackedWidget* page_stack() override { return stack; }
    QWidget* ready_page() override { return ready; }
    QWidget* ready_controls() override { return controls; }
    void set_ready_heading_visible(bool visible) override { heading_visible = visible; }

    QWidget top;
    QStackedWidget* stack;
    QWidget* other;
    QWidget* ready;
    QWidget* controls;
    WhatsNewPanel* panel;
    LauncherSettings stored;
    std::vector<std::string> saved;
    QString banner;
    bool running = false;
    int quits = 0;
    bool heading_visible = true;
};

// Builds one release object as the feed would return it. The notes go into the JSON text
// unescaped, so callers must write a line break as a JSON escape, which is "\\n" in C++ source.
QByteArray release_json(const QString& tag, const QString& notes, const QString& date = {},
                        const QString& assets = QStringLiteral("[]")) {
    // The object is left open here so that the date can still be appended; the closing brace comes
    // in the return. All three values are filled in by one arg() call, so a percent sign inside
    // the notes isn't taken for a placeholder.
    QString json = QStringLiteral("{\"tag_name\":\"%1\",\"body\":\"%2\",\"html_url\":"
                                  "\"https://example.test/owner/repo/releases/tag/%1\",\"assets\":%3")
                       .arg(tag, notes, assets);
    // An empty date leaves the field out altogether instead of sending an empty string.
    if (!date.isEmpty()) json += QStringLiteral(",\"published_at\":\"%1\"").arg(date);
    return (json + QStringLiteral("}")).toUtf8();
}

class UpdateFlowTest : public testing::Test {
protected:
    void SetUp() override {
        temp = fs::temp_directory_path() / ("sov-update-flow-" + std::to_string(::getpid()));
        // The folder name holds the process id, which the system can reuse, so what an earlier run
        // left under the same name is cleared first.
        fs::remove_all(temp);
        fs::create_directories(temp);
        // The temporary stream closes at the end of this statement, so the file that the installer
        // is to replace is complete on disk before build() runs.
        std::ofstream(temp / "Song.AppImage") << "old";
    }
    void TearDown() override { fs::remove_all(temp); }

    // The flow of a launcher at `version`; `with_feed` false builds one without update services.
    void build(const QString& version = QStringLiteral("1.7.0"), bool with_feed = true) {
        // With false, an earlier feed stays in place, so a test that goes from a configured to an
        // unconfigured build must reset the feed itself.
        if (with_feed) {
            feed = std::make_unique<GitHubUpdateFeedProvider>("owner/repo", nullptr, server.root());
        }
        // The checker and the services below take raw pointers, null for the feed in an
        // unconfigured build. Rebuilding replaces the checker and installer before the flow, which
        // is why tests reset the old flow first.
        checker = std::make_unique<UpdateChecker>(feed.get(), version, "owner/repo");
        installer = std::make_unique<UpdateInstaller>(
            UpdateInstaller::Target{UpdatePackage::Kind::AppImage, temp / "Song.AppImage", temp / ".staging",
                                    "/usr/bin", "Song.AppImage", {"--after-update"}},
            downloads, tools);
        UpdateServices services{checker.get(), feed.get(), installer.get(), &desktop, &prompts, "owner/repo"};
        flow = std::make_unique<UpdateFlow>(window, services, version, *window.panel);
    }

    // Serves a latest release 1.8.0 with the AppImage package and, when `sums`, its checksum list.
    void serve_newer(bool sums) {
        // FakeDownloads hands out 1000 bytes at a time, so these 3000 bytes arrive in three
        // chunks.
        const QByteArray package(3000, 'p');
        Sha256 hash;
        hash.update(package.constData(), static_cast<std::size_t>(package.size()));
        downloads.files["https://example.test/pkg"] = package;
        // One checksum line: hex digest, two spaces, file name. The name has to equal the asset's
        // name below, or the installer finds no digest for its package.
        downloads.files["https://example.test/sums"] =
            QByteArray::fromStdString(hash.hex_digest() + "  sov-native-1.8.0-linux-x86_64.AppImage\n");
        // The array stays open so that the checksum asset can be added; the closing bracket is
        // appended when the reply is set.
        QString assets = QStringLiteral(
            "[{\"name\":\"sov-native-1.8.0-linux-x86_64.AppImage\",\"browser_download_url\":\"https://example.test/pkg\"}");
        if (sums) {
            assets += QStringLiteral(",{\"name\":\"SHA256SUMS\",\"browser_download_url\":\"https://example.test/sums\"}");
        }
        // The tag carries a leading "v", while the texts the tests expect show plain 1.8.0.
        server.set(latest_path, {200, release_json("v1.8.0", "Faster.", {}, assets + "]")});
    }

    void wait_for_prompts(std::size_t count) {
        // Waits for at least this many boxes, so tests that need an exact number compare the size
        // as well. The condition is checked between rounds of event handling, so the handler that
        // asked has already returned and its follow-up calls can be checked right away.
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompts.asked.size() >= count; }, 10000));
    }

    QTextBrowser* notes() { return window.panel->findChild<QTextBrowser*>("whatsNewNotes"); }

    // Members are destroyed in reverse order: the flow goes first, then the installer, checker and
    // feed it points to, and after them the providers and the window. Keep the flow last and the
    // providers above the objects that use them.
    fs::path temp;
    LoopbackHttpServer server;
    FakeWindow window;
    FakePrompts prompts;
    FakeDesktop desktop;
    FakeDownloads downloads;
    ProcessTools tools;
    std::unique_ptr<GitHubUpdateFeedProvider> feed;
    std::unique_ptr<UpdateChecker> checker;
    std::unique_ptr<UpdateInstaller> installer;
    std::unique_ptr<UpdateFlow> flow;
};

// Each case runs the quiet check first and the manual one second against the same reply, so the
// only difference between silence and a box is the argument.
TEST_F(UpdateFlowTest, OnlyManualChecksReportNothingNewOrFailures) {
    struct Case {
        bool configured;
        LoopbackHttpServer::Reply reply;
        QString manual_text;
    };
    const Case cases[] = {
        {true, {200, release_json("1.7.0", "")}, "You have the latest version (1.7.0)."},
        {true, {404, "{}"}, "Could not check for updates: GitHub couldn't find the releases of owner/repo"},
        {false, {}, "Update checks are not configured in this build."},
    };
    for (const Case& item : cases) {
        prompts.asked.clear();
        // The flow goes first because its services point at the feed. The feed is then cleared
        // because the last case builds without one and build() wouldn't drop the one left by the
        // case before.
        flow.reset();
        feed.reset();
        server.set(latest_path, item.reply);
        build("1.7.0", item.configured);
        flow->check_updates(false);
        // Nothing signals that a box did not come, so a fixed wait gives the loopback reply time
        // to arrive before the check for silence.
        QTest::qWait(300);
        EXPECT_TRUE(prompts.asked.empty());
        flow->check_updates(true);
        wait_for_prompts(1);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].title, QString(ui_text::no_update_title));
        EXPECT_EQ(prompts.asked[0].text, item.manual_text);
        EXPECT_TRUE(window.banner.isEmpty());
    }
}

// No answer is queued, so the box counts as closed and nothing may be downloaded. The offer has
// three buttons because this release has both the package and its checksum list.
TEST_F(UpdateFlowTest, ANewerVersionIsAnnouncedEvenByTheAutomaticCheck) {
    serve_newer(true);
    build();
    window.stored.check_updates_on_startup = true;
    flow->after_notice();
    wait_for_prompts(1);
    EXPECT_EQ(window.banner, "Version 1.8.0 is available.");
    const UpdateMessage& box = prompts.asked.at(0);
    EXPECT_EQ(box.text, "Song of Veyl Native 1.8.0 is available. You have 1.7.0.\nDownload and install it now?");
    EXPECT_EQ(box.details, "Faster.");
    ASSERT_EQ(box.buttons.size(), 3u);
    EXPECT_EQ(box.buttons[0].label, QString(ui_text::install_update));
    EXPECT_EQ(box.buttons[1].role, UpdateMessage::Role::Action);
    EXPECT_EQ(box.buttons[2].label, QString(ui_text::not_now));
    EXPECT_TRUE(downloads.requested.isEmpty());
    // At most one automatic check per run.
    flow->after_notice();
    // A second check would need a moment to fetch its reply, so the count is compared only after
    // this wait.
    QTest::qWait(200);
    EXPECT_EQ(prompts.asked.size(), 1u);
}

// Without a checksum list the package can't be verified, so the box offers the release page in
// place of an install. Answer 0 presses its first button, which opens the address from the
// release's html_url.
TEST_F(UpdateFlowTest, WithoutTheChecksumListOnlyTheDownloadPageIsOffered) {
    serve_newer(false);
    build();
    prompts.answers = {0};
    flow->check_updates(true);
    wait_for_prompts(1);
    const UpdateMessage& box = prompts.asked.at(0);
    EXPECT_EQ(box.text, "Song of Veyl Native 1.8.0 is available. You have 1.7.0.\nOpen the download page?");
    ASSERT_EQ(box.buttons.size(), 2u);
    EXPECT_EQ(box.buttons[0].label, QString(ui_text::update_now));
    EXPECT_EQ(box.buttons[0].role, UpdateMessage::Role::Accept);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl("https://example.test/owner/repo/releases/tag/v1.8.0")});
}

TEST_F(UpdateFlowTest, DownloadInstallAndRestart) {
    serve_newer(true);
    build();
    // The first 0 accepts the install, the second the restart.
    prompts.answers = {0, 0};
    flow->check_updates(false);
    wait_for_prompts(2);
    // The checksum list is fetched before the package, so a release without a usable list costs no
    // large download.
    EXPECT_EQ(downloads.requested, (QStringList{"https://example.test/sums", "https://example.test/pkg"}));
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].title, QString(ui_text::update_installed_title));
    EXPECT_EQ(prompts.asked[1].text, "Song of Veyl Native 1.8.0 is installed. Restart the launcher now to use it?");
    // Program and arguments are recorded as one flat list; nothing is really started.
    EXPECT_EQ(tools.detached, (QStringList{"Song.AppImage", "--after-update"}));
    // The dialog, hidden on its way out, last showed the swap without a cancel button.
    EXPECT_EQ(prompts.progress_labels, QStringList{"Installing Song of Veyl Native 1.8.0..."});
    EXPECT_EQ(window.quits, 1);
    // The dialog still existed when the restart box was asked, as its recorded label shows. A turn
    // of the event loop lets its deferred deletion happen.
    QTest::qWait(10);
    EXPECT_EQ(window.top.findChild<QProgressDialog*>(), nullptr);

    // A restart that fails says so and keeps the launcher running.
    tools.detach_ok = false;
    prompts.answers = {0};
    flow->offer_restart("1.8.0");
    // Two boxes came from the install; the restart question is at index 2 and the warning at index
    // 3.
    ASSERT_EQ(prompts.asked.size(), 4u);
    EXPECT_EQ(prompts.asked[3].icon, UpdateMessage::Icon::Warning);
    EXPECT_EQ(window.quits, 1);
}

TEST_F(UpdateFlowTest, TheProgressDialogFollowsTheDownloadAndCancelEndsSilently) {
    serve_newer(true);
    build();
    // With downloads held open, the test plays the network itself: it passes bytes to received,
    // counts to progress, and ends each download with finish.
    downloads.hold = true;
    prompts.answers = {0};
    flow->check_updates(true);
    wait_for_prompts(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloads.running; }, 5000));
    auto* dialog = window.top.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), "Downloading Song of Veyl Native 1.8.0...");
    // A maximum of 0 makes Qt show a busy bar, which fits the short checksum download whose size
    // doesn't matter.
    EXPECT_EQ(dialog->maximum(), 0);
    downloads.received(downloads.files["https://example.test/sums"]);
    // Ending the checksum download makes the installer request the package within this call, so
    // the callbacks used from here on belong to the package.
    downloads.finish({true, false, {}});
    downloads.progress(750, 3000);
    EXPECT_EQ(dialog->maximum(), UpdateFlow::progress_steps);
    // 750 of 3000 bytes is a quarter, shown as step 250.
    EXPECT_EQ(dialog->value(), 250);
    // A total of 0 means the size is unknown; the bar then keeps its last value.
    downloads.progress(10, 0);
    EXPECT_EQ(dialog->value(), 250);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QString(ui_text::cancel));
    cancel->click();
    // FakeDownloads reports a cancel from a zero timer, so the event loop must turn before the
    // dialog can go. The box count after that shows that a cancel isn't reported as a failure.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.top.findChild<QProgressDialog*>() == nullptr; }, 5000));
    EXPECT_EQ(prompts.asked.size(), 1u);
}

TEST_F(UpdateFlowTest, AFailedInstallOffersTheDownloadPageAndARunningGameBlocksIt) {
    serve_newer(true);
    // Replaces the package after serve_newer() computed the list, so the list still holds the
    // digest of the old bytes and the check must fail.
    downloads.files["https://example.test/pkg"] = "tampered";
    build();
    prompts.answers = {0, 0};
    flow->check_updates(true);
    wait_for_prompts(2);
    // This refers into the vector of boxes, which the next box may reallocate, so it is used only
    // until show_update_failed() below asks again.
    const UpdateMessage& failed = prompts.asked.at(1);
    EXPECT_EQ(failed.title, QString(ui_text::update_failed_title));
    EXPECT_EQ(failed.text, "The update couldn't be installed: the download didn't match its checksum, so it wasn't "
                           "installed\n\nYou can still get it from the download page.");
    EXPECT_EQ(failed.buttons.size(), 2u);
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl("https://example.test/owner/repo/releases/tag/v1.8.0")});

    // Without a page address there is nothing to open, which leaves a single button.
    flow->show_update_failed("x", QUrl());
    EXPECT_EQ(prompts.asked.back().buttons.size(), 1u);

    window.running = true;
    // Cleared so that the empty list at the end proves the running game stopped the install before
    // its first request.
    downloads.requested.clear();
    UpdateChecker::Result result;
    result.latest_version = "1.8.0";
    flow->install_update(result, "sov-native-1.8.0-linux-x86_64.AppImage");
    EXPECT_EQ(prompts.asked.back().text, "Close the game before installing the update.");
    EXPECT_TRUE(downloads.requested.isEmpty());
}

TEST_F(UpdateFlowTest, AfterAnUpdateThePanelListsWhatChangedSinceTheLastSeenVersion) {
    // The list request fails first: the panel must stay hidden and the last seen version must stay
    // 1.5.0, so that the notes can still be shown on a later start.
    server.set(list_path, {500, "down"});
    build();
    window.stored.last_seen_version = "1.5.0";
    window.stored.ownership_notice_acknowledged = true;
    window.stored.check_updates_on_startup = true;
    flow->start(true);
    server.set(latest_path, {200, release_json("1.7.0", "")});
    flow->after_notice();
    QTest::qWait(400);
    EXPECT_TRUE(window.panel->isHidden());
    EXPECT_EQ(window.stored.last_seen_version, "1.5.0");

    // The panel shows releases after the last seen version up to and including the running one.
    // With 1.5.0 seen and 1.7.0 running that is 1.6.0 and 1.7.0; 1.8.0 is too new and 1.5.0
    // already known.
    const QByteArray list = "[" + release_json("1.8.0", "Later.") + "," +
                            release_json("1.7.0", "# Big\\n```\\n# not a heading\\n```", "2026-03-02T10:00:00Z") +
                            "," + release_json("1.6.0", "Middle.") + "," + release_json("1.5.0", "Old.") + "]";
    server.set(list_path, {200, list});
    flow.reset();
    build();
    flow->start(true);
    flow->after_notice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.panel->isHidden(); }, 5000));
    EXPECT_EQ(window.stored.last_seen_version, "1.7.0");
    EXPECT_EQ(window.saved.back(), "1.7.0");
    EXPECT_EQ(window.panel->findChild<QLabel*>("whatsNewSummary")->text(),
              "You're on version 1.7.0 now. Here's what changed.");
    const QString text = notes()->toPlainText();
    EXPECT_TRUE(text.contains("1.7.0")) << text.toStdString();
    EXPECT_TRUE(text.contains("1.6.0"));
    EXPECT_FALSE(text.contains("1.8.0"));
    EXPECT_FALSE(text.contains("1.5.0"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("March 2, 2026 \u00B7 the version you have"))) << text.toStdString();
    // isVisibleTo() asks whether the button would show along with the panel, whatever the state of
    // the windows above it.
    EXPECT_TRUE(window.panel->findChild<QPushButton*>("whatsNewAllReleases")->isVisibleTo(window.panel));
}

TEST_F(UpdateFlowTest, TheFirstRunOfAReleaseShowsNothingAndTheFullHistoryMarksNewerOnes) {
    build();
    window.stored.last_seen_version = "1.0.0";
    // Without an update just done, start() moves the last seen version to the running one at once
    // and opens no panel.
    flow->start(false);
    EXPECT_EQ(window.stored.last_seen_version, "1.7.0");
    window.stored.check_updates_on_startup = false;
    flow->after_notice();
    QTest::qWait(100);
    EXPECT_TRUE(window.panel->isHidden());
    // With startup checks off, not a single request may reach the server.
    EXPECT_TRUE(server.requests().isEmpty());

    server.set(list_path, {200, "[" + release_json("1.8.0", "Later.") + "," + release_json("1.7.0", "Now.") + "]"});
    window.stack->setCurrentWidget(window.other);
    flow->show_whats_new();
    EXPECT_FALSE(window.panel->isHidden());
    // The panel opens at once with a loading text, before the event loop has had a chance to
    // deliver the reply.
    EXPECT_EQ(notes()->toPlainText(), QString(ui_text::whats_new_loading));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notes()->toPlainText().contains("Later."); }, 5000));
    EXPECT_TRUE(notes()->toPlainText().contains("newer than yours"));
    // Over another page the panel is at most 960 wide, centred, and covers the page.
    EXPECT_EQ(window.panel->geometry(), QRect(220, 86, 960, 752));
    EXPECT_TRUE(window.other->isHidden());
    QTest::keyClick(window.panel, Qt::Key_Escape);
    EXPECT_TRUE(window.panel->isHidden());
    // Closing must bring back the page that the panel had hidden.
    EXPECT_FALSE(window.other->isHidden());
}

TEST_F(UpdateFlowTest, OverTheReadyPageThePanelSitsAboveItsControls) {
    build("1.7.0", false);
    window.stack->setCurrentWidget(window.ready);
    flow->show_whats_new();
    EXPECT_EQ(notes()->toPlainText(), QString(ui_text::whats_new_not_configured));
    // The controls start at y 60 + 500 = 560 in the window. The panel takes their left edge and
    // width and ends 16 above them, which gives a height of 458.
    EXPECT_EQ(window.panel->geometry(), QRect(200, 86, 700, 560 - 16 - 86));
    EXPECT_FALSE(window.heading_visible);
    EXPECT_FALSE(window.ready->isHidden());
    // The panel has to follow the controls at once, with no event loop turn in between: their top
    // is now 60 + 400 = 460.
    window.controls->move(250, 400);
    EXPECT_EQ(window.panel->geometry(), QRect(250, 86, 700, 460 - 16 - 86));
    // Leaving the ready page while the panel is open gives the heading back and hides the new page
    // instead, until the panel closes.
    window.stack->setCurrentWidget(window.other);
    EXPECT_TRUE(window.heading_visible);
    EXPECT_TRUE(window.other->isHidden());
    window.panel->close_panel();
    EXPECT_FALSE(window.other->isHidden());
}

TEST(WhatsNewPanelTest, HeadingsAndReleasePages) {
    // Headings go down two levels and lose their indent, lines inside a code fence stay as they
    // are, and the final line break is dropped.
    EXPECT_EQ(WhatsNewPanel::demote_headings("  # Big\ntext\n```\n# kept\n```\n## Small\n"),
              "### Big\ntext\n```\n# kept\n```\n#### Small");
    // The path is cut after "releases", and the query and fragment go too. A path without that
    // part, or an empty address, gives an empty result.
    EXPECT_EQ(WhatsNewPanel::releases_page(QUrl("https://example.test/o/r/releases/tag/v1?x=1#y")),
              QUrl("https://example.test/o/r/releases"));
    EXPECT_TRUE(WhatsNewPanel::releases_page(QUrl("https://example.test/o/r/tags/v1")).isEmpty());
    EXPECT_TRUE(WhatsNewPanel::releases_page(QUrl()).isEmpty());
}

TEST(WhatsNewPanelTest, OnlySecureLinksLeaveAndAnEmptyListSaysSo) {
    WhatsNewPanel panel;
    QList<QUrl> opened;
    QObject::connect(&panel, &WhatsNewPanel::link_opened, [&](const QUrl& url) { opened << url; });
    auto* notes = panel.findChild<QTextBrowser*>("whatsNewNotes");
    // Emitting the browser's signal stands for a click on a link. Of the three addresses only the
    // https one may be passed on.
    emit notes->anchorClicked(QUrl("http://example.test/"));
    emit notes->anchorClicked(QUrl("file:///etc/passwd"));
    emit notes->anchorClicked(QUrl("https://example.test/"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://example.test/")});
    panel.show_releases({}, "1.0.0");
    EXPECT_EQ(notes->toPlainText(), QString(ui_text::whats_new_none));
    // This page address has no "releases" part, so no list page can be derived and the button
    // stays hidden. The null date leaves the line below the version with just its mark.
    ReleaseHistory::Release release{"1.0.0", "Notes", QDate(), QUrl("https://example.test/o/r/tags/v1")};
    panel.show_releases({release}, "1.0.0");
    EXPECT_FALSE(panel.findChild<QPushButton*>("whatsNewAllReleases")->isVisibleTo(&panel));
    EXPECT_TRUE(notes->toPlainText().startsWith("1.0.0\nthe version you have")) << notes->toPlainText().toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before that. A value already in the environment wins, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The tests compare whole English sentences, so the language must not depend on the machine.
    sov::launcher::ui_text::set_language("en");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
