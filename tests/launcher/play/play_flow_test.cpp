// The play flow with fake-sov standing in for the game: the checks before a start, the pages after
// a run, run logs, and bug reports built on the background worker and opened on the desktop.
#include "pages/play_flow.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

#include "launcher/common/temp_folder.h"
#include "launcher/common/zip_check.h"
#include "launcher/play/play_fakes.h"

using namespace play_fakes;

namespace {

// Creates missing parent folders and replaces what the file held before.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A missing file reads as an empty string, so it shows up as a failed comparison.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string str(const QString& text) { return text.toStdString(); }

// Members are destroyed in reverse order: `flow` goes first, while the fakes it was given still
// exist, and `folder` goes last, after the game's destructor has waited for its process.
struct Play : ::testing::Test {
    TempFolder folder;
    FixedClock clock;
    FakeWindow window;
    FakeGame game;
    FakeBackground background;
    FakeDesktop desktop;
    FakeMods mods;
    FakeSaves saves;
    fs::path data = folder / "data";
    fs::path logs = data / "logs";
    std::unique_ptr<PlayFlow> flow;

    void SetUp() override {
        application();
        PlayEdition edition;
        edition.id = "us";
        edition.serial = "SLUS-04729";
        edition.data_path = folder / "games" / "us" / "data";
        edition.executable = FAKE_SOV;
        edition.default_save_root = data / "cards";
        fs::create_directories(edition.data_path);
        window.edition = edition;
        // The save folder starts out equal to the edition's default one, which the flow may create
        // when it is missing. A test that points `saves` elsewhere gets the rules for a chosen
        // folder.
        window.saves = edition.default_save_root;
        PlayLocations at;
        at.data_directory = data;
        at.logs_directory = logs;
        at.bug_reports_directory = data / "bug-reports";
        at.launcher_log_file = logs / "launcher.log";
        at.settings_file = data / "launcher.json";
        at.sessions_directory = data / "sessions";
        at.mods_directory = data / "mods";
        at.bundled_mods_directory = folder / "launcher-data" / "mods";
        // Both files exist from the start because a bug report packs them as launcher/launcher.log
        // and launcher/launcher.json.
        write_file(at.launcher_log_file, "2026-01-01T09:00:00 info launcher started\n");
        write_file(at.settings_file, "{\n  \"schema\": 1\n}\n");
        flow = std::make_unique<PlayFlow>(PlayServices{window, game, background, desktop, mods, saves, clock, at,
                                                       "1.7.0", "owner/sov-native"});
        // FakeGame passes its process signals on through this pointer, so it is set before a test
        // can launch.
        game.flow = flow.get();
    }

    // Goes into the data folder, whose path the program receives as its argument.
    void exit_code(int code) { write_file(window.edition->data_path / "fake-exit-code", std::to_string(code)); }

    // Plays one run to its end.
    void play() {
        const std::size_t before = window.playing.size();
        flow->launch();
        // A run that starts adds three entries (launch, started, exited), a program that fails to
        // start only two. Two more entries with the process stopped therefore covers both, and a
        // process that is merely starting or running doesn't pass.
        ASSERT_TRUE(wait_until([&] { return !game.running() && window.playing.size() >= before + 2; }));
    }

    // Presses the problem page's primary button and waits for the report page.
    fs::path report_from_last_page() {
        // Counted before the button is pressed, so the wait is for a page that is new, not for the
        // one holding the button.
        const std::size_t before = window.problems.size();
        window.last().primary();
        EXPECT_TRUE(wait_until([&] { return window.problems.size() > before; }));
        // Building the report must not happen on the application's thread, where it would hold up
        // the window.
        EXPECT_FALSE(background.work_on_gui_thread);
        const QString body = window.last().body;
        // The path is read from the page text up to .zip and can't contain white space. Without a
        // match the capture is empty and so is the returned path.
        const QRegularExpression zip("in:\\n(\\S+\\.zip)");
        return fs::path(str(zip.match(body).captured(1)));
    }
};

}  // namespace

TEST_F(Play, ClashingModsAreListedOnePairPerLineAndNothingStarts) {
    // a.one clashes with two mods and so appears on two lines. d.gone has no entry in the names,
    // so the page falls back to its id.
    mods.result.pairs = {{"a.one", "b.two"}, {"a.one", "c.three"}, {"d.gone", "b.two"}};
    mods.result.names = {{"a.one", "Always Run"}, {"b.two", "Hard Mode"}, {"c.three", "Easy Mode"}};
    flow->launch();
    EXPECT_EQ(game.starts, 0);
    EXPECT_EQ(mods.serial_asked, "SLUS-04729");
    ASSERT_EQ(window.problems.size(), 1u);
    EXPECT_EQ(str(window.last().title), "Some mods can't be on together");
    EXPECT_EQ(str(window.last().body),
              "Always Run and Hard Mode\nAlways Run and Easy Mode\nd.gone and Hard Mode\n\n"
              "Turn one of each pair off in Mods, then press Play again.");
    EXPECT_EQ(str(window.last().primary_label), "Mods");
    EXPECT_EQ(str(window.last().secondary_label), "Back");
    // Drops the "problem" entry, leaving only what the button does. It goes home before it opens
    // the mods.
    window.calls.clear();
    window.last().primary();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show_home", "open_mods"}));
}

TEST_F(Play, AMissingDefaultSaveFolderIsCreatedAndTheGameRunsToItsEnd) {
    exit_code(0);
    play();
    EXPECT_TRUE(fs::is_directory(data / "cards" / "slot0"));
    EXPECT_TRUE(fs::is_directory(data / "cards" / "slot1"));
    EXPECT_TRUE(window.problems.empty());
    // A start that succeeds sets playing twice, so the flow's calls are compared as a list and not
    // as a single state.
    EXPECT_EQ(window.playing, (std::vector<bool>{true, true, false}));  // launch, started, exited
    // Comparing the whole list also shows that no problem page came between.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"hide_window", "show_window", "refresh_ready", "show_ready"}));

    // The run's log and the game's own report share one stem in the logs folder.
    const fs::path log = logs / "game-20260101-093456.log";
    EXPECT_EQ(game.log_file(), log);
    // Finding the data folder in the log shows two things at once: the program got it as its
    // argument, and its output reached the file.
    EXPECT_NE(read_file(log).find("fake-sov: disc " + window.edition->data_path.string()), std::string::npos);
    // The program derives this name from SOV_REPORT_PREFIX, the log path without its extension.
    EXPECT_TRUE(fs::exists(logs / "game-20260101-093456-system.txt"));
    EXPECT_EQ(game.mods, data / "mods");
    EXPECT_EQ(game.bundled, folder / "launcher-data" / "mods");
    // No remaster folder was set in the window, so the game gets an empty one.
    EXPECT_TRUE(game.remaster_root.empty());
}

TEST_F(Play, TwoRunsInTheSameSecondKeepTheirOwnLogs) {
    exit_code(0);
    play();
    // The clock hasn't moved, so the second run finds the plain name taken and gets the suffix
    // -002.
    play();
    EXPECT_TRUE(fs::exists(logs / "game-20260101-093456.log"));
    EXPECT_TRUE(fs::exists(logs / "game-20260101-093456-002.log"));
    EXPECT_TRUE(fs::exists(logs / "game-20260101-093456-002-system.txt"));
    // The result is a stem without an extension. With equal times the suffix decides, so the -002
    // run counts as the later one.
    EXPECT_EQ(BugReport::latest_run(logs), logs / "game-20260101-093456-002");
}

TEST_F(Play, SaveFolderPages) {
    // A chosen folder on a drive that is not there: never created; "Try again" checks again.
    window.saves = folder / "usb" / "cards";
    // The folder isn't the edition's default one, so Missing leads to a page here instead of to
    // new folders.
    flow->launch();
    EXPECT_EQ(game.starts, 0);
    EXPECT_FALSE(fs::exists(window.saves));
    ASSERT_EQ(window.problems.size(), 1u);
    EXPECT_EQ(str(window.last().title), "Your save folder is not available");
    EXPECT_EQ(str(window.last().body), "The save folder\n" + window.saves.string() +
                                           "\ncould not be found. Connect the drive and try again, or choose "
                                           "another folder.");
    // Taken before the button is pressed, to show that trying again looks at the folder exactly
    // once more.
    const int inspections = saves.inspections;
    window.calls.clear();
    window.last().primary();
    EXPECT_EQ(saves.inspections, inspections + 1);
    // The folder is still missing, so the same check ends in a second page.
    EXPECT_EQ(window.problems.size(), 2u);
    window.calls.clear();
    window.last().secondary();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"show_home", "browse_saves"}));

    // Saves of the other edition: the folder goes to use_save_root, which explains it.
    saves.forced = PlaySaveStatus::OtherRegion;
    window.calls.clear();
    flow->launch();
    EXPECT_EQ(game.starts, 0);
    // The only call: the flow shows no problem page of its own and leaves the rest to the window.
    EXPECT_EQ(window.calls, std::vector<std::string>{"use_save_root " + window.saves.string()});
}

TEST_F(Play, AnEmptySaveFolderGetsItsSlotsBeforeTheStart) {
    window.saves = folder / "my-saves";
    // The folder exists but has no slots, which the fake reports as Empty. Unlike a missing chosen
    // folder, this one is filled in and the start goes on.
    fs::create_directories(window.saves);
    exit_code(0);
    play();
    EXPECT_EQ(game.starts, 1);
    EXPECT_TRUE(fs::is_directory(window.saves / "slot0"));
    EXPECT_TRUE(fs::is_directory(window.saves / "slot1"));
}

TEST_F(Play, ARefusedStartShowsTheLaunchFailedPageAndPrunesNothing) {
    for (int day = 1; day <= 12; ++day) {
        // The day is padded to two digits so that the order of the names is the order of the
        // dates. The files can be empty, as this test depends only on their names.
        write_file(logs / ("game-202512" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "-080000.log"), "");
    }
    game.refusal = "The game program was not found next to the launcher.";
    flow->launch();
    ASSERT_EQ(window.problems.size(), 1u);
    EXPECT_EQ(str(window.last().title), "The game could not start");
    EXPECT_EQ(str(window.last().body), "The game program was not found next to the launcher.\n\nDetails were "
                                       "written to:\n" + (logs / "game-20260101-093456.log").string());
    EXPECT_TRUE(window.last().secondary_label.isEmpty());
    // A refused start must not put the window into its playing state, not even for a moment.
    EXPECT_TRUE(window.playing.empty());
    // The oldest of twelve runs is still there, so pruning waits for a start that succeeds.
    // Otherwise failed attempts would cost the player old logs.
    EXPECT_TRUE(fs::exists(logs / "game-20251201-080000.log"));

    // A successful start prunes down to the newest ten runs, the new one among them.
    game.refusal.clear();
    exit_code(0);
    play();
    // Twelve old runs and the new one make thirteen. Ten stay, so December 1, 2 and 3 go and
    // December 4 is the oldest one left.
    EXPECT_FALSE(fs::exists(logs / "game-20251201-080000.log"));
    EXPECT_FALSE(fs::exists(logs / "game-20251203-080000.log"));
    EXPECT_TRUE(fs::exists(logs / "game-20251204-080000.log"));
    // It lies in the same folder but belongs to no run, so it neither counts towards the ten nor
    // gets removed.
    EXPECT_TRUE(fs::exists(logs / "launcher.log"));
}

TEST_F(Play, ExitCode4ShowsTheGraphicsPageAndReportThisBugOpensTheZipAndTheIssue) {
    // FakeGame turns code 4 into GraphicsUnavailable, which has a page of its own, apart from the
    // one for other errors.
    exit_code(4);
    play();
    ASSERT_EQ(window.problems.size(), 1u);
    const fs::path log = logs / "game-20260101-093456.log";
    EXPECT_EQ(str(window.last().title), "The game could not start its graphics");
    EXPECT_EQ(str(window.last().body), "It needs a graphics card and driver that support Vulkan. Updating your "
                                       "graphics driver usually fixes this.\n\nDetails were written to:\n" +
                                           log.string());
    EXPECT_EQ(str(window.last().primary_label), "Report this bug");
    EXPECT_EQ(str(window.last().secondary_label), "Back");

    const fs::path zip = report_from_last_page();
    // The zip is named after the fixed clock, so its whole path can be compared.
    EXPECT_EQ(zip, data / "bug-reports" / "sov-native-bug-20260101-093456.zip");
    EXPECT_EQ(str(window.last().title), "Bug report saved");
    EXPECT_EQ(str(window.last().body),
              "Everything needed to look into it is in:\n" + zip.string() +
                  "\n\nYour browser is opening a new issue on GitHub. Drag the zip into it and say what you were "
                  "doing when it happened. Nothing is sent until you submit the issue.");
    ASSERT_EQ(desktop.folders.size(), 1u);
    // The folder is opened, not the zip, so that the player can drag the file out of it.
    EXPECT_EQ(str(desktop.folders[0]), (data / "bug-reports").string());
    ASSERT_EQ(desktop.urls.size(), 1u);
    // FullyEncoded keeps spaces as %20, so the comparison is with the address in its encoded form.
    EXPECT_EQ(str(desktop.urls[0].toString(QUrl::FullyEncoded)),
              "https://github.com/owner/sov-native/issues/new?template=bug_report.yml&version=1.7.0"
              "&os=FakeOS%201.0%20build%207&gpu=not%20available%20to%20the%20report");
    // The second button opens the folder once more, on top of the time it opened by itself.
    window.last().secondary();
    EXPECT_EQ(desktop.folders.size(), 2u);

    EXPECT_TRUE(zip_check::test_archive(zip).ok);
    // The order of the entries is part of the check. Nothing was recorded and the slots are empty,
    // so there are no entries for a session or for saves.
    EXPECT_EQ(zip_check::names(zip), (std::vector<std::string>{"report.txt", "game/game-20260101-093456-system.txt",
                                                                "game/game-20260101-093456.log",
                                                                "launcher/launcher.log", "launcher/launcher.json"}));
    const std::string report = zip_check::entry(zip, "report.txt");
    // The line breaks at both ends make sure that whole lines match and that the two follow each
    // other.
    EXPECT_NE(report.find("\nrun: game-20260101-093456\nhow it ended: its graphics didn't start\n"), std::string::npos)
        << report;
}

TEST_F(Play, ACrashPageReportCarriesTheExitCodeAndTheRecordedSession) {
    // Makes the flow pass a session folder, and FakeGame then sets SOV_RECORD and SOV_SESSION_DIR.
    window.recording = true;
    // Neither 0 nor 4, so the run ends as Error and the number appears on the page, in the report
    // and in session/end.
    exit_code(3);
    play();
    EXPECT_EQ(str(window.last().title), "The game stopped unexpectedly");
    EXPECT_EQ(str(window.last().body), "The game exited with an error (code 3).\n\nDetails were written to:\n" +
                                           (logs / "game-20260101-093456.log").string());
    const fs::path zip = report_from_last_page();
    const std::string report = zip_check::entry(zip, "report.txt");
    EXPECT_NE(report.find("recording sessions: yes\n"), std::string::npos);
    EXPECT_NE(report.find("how it ended: it stopped with an error (code 3)\n"), std::string::npos);
    const std::vector<std::string> names = zip_check::names(zip);
    // Looked up one by one, so other entries and their order don't matter here.
    for (const char* entry : {"session/end", "session/inputs.bin", "session/log.txt", "session/manifest.json"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), entry), names.end()) << entry;
    }
    EXPECT_EQ(zip_check::entry(zip, "session/end"), "error 3\n");
}

TEST_F(Play, WithoutAnIssueRepositoryOnlyTheFolderOpens) {
    PlayLocations at;
    at.logs_directory = logs;
    at.bug_reports_directory = data / "bug-reports";
    // A second flow over the same fakes. game.flow still points at the fixture's own flow, which
    // doesn't matter because no game is started here.
    PlayFlow quiet(PlayServices{window, game, background, desktop, mods, saves, clock, at, "1.7.0", ""});
    // A log file alone is enough to count as a run, even though no game was played in this test.
    write_file(logs / "game-20260101-080000.log", "x");
    quiet.report_latest_run();
    ASSERT_TRUE(wait_until([&] { return !window.problems.empty(); }));
    EXPECT_EQ(str(window.last().title), "Bug report saved");
    // The page must not promise a browser when no address is opened.
    EXPECT_EQ(window.last().body.indexOf("browser"), -1);
    EXPECT_EQ(desktop.folders.size(), 1u);
    EXPECT_TRUE(desktop.urls.empty());
    const QString zip = QRegularExpression("in:\\n(\\S+\\.zip)").match(window.last().body).captured(1);
    const std::string report = zip_check::entry(fs::path(str(zip)), "report.txt");
    // The flow didn't see this run end, so the report says where it was asked for instead of
    // giving an exit code.
    EXPECT_NE(report.find("how it ended: reported from Help > Report a bug\n"), std::string::npos) << report;
}

TEST_F(Play, AZipOverTheAttachmentLimitGetsTheSizeNote) {
    // Random bytes do not compress, so the zip is a little over 26 MiB.
    std::string noise(27 * 1024 * 1024, '\0');
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(7);
    for (char& byte : noise) {
        byte = static_cast<char>(random());
    }
    // Files in a save slot go into the report, which is how the zip gets big.
    write_file(data / "cards" / "slot0" / "BIG", noise);
    write_file(logs / "game-20260101-080000.log", "x");
    flow->report_latest_run();
    ASSERT_TRUE(wait_until([&] { return !window.problems.empty(); }));
    const QString body = window.last().body;
    const QRegularExpression note("\\n\\nThe zip is (\\d+\\.\\d) MB, over GitHub's 25 MB limit");
    const QRegularExpressionMatch match = note.match(body);
    ASSERT_TRUE(match.hasMatch()) << str(body);
    // The time in the name is that of the report, 09:34:56, not the 08:00:00 of the run it
    // describes.
    const fs::path zip = data / "bug-reports" / "sov-native-bug-20260101-093456.zip";
    // The expected number comes from the finished file, so the zip's own overhead needs no guess.
    // A MB here is 1,048,576 bytes: 26,214,400 bytes would read 25.0.
    EXPECT_EQ(str(match.captured(1)), str(QString::number(double(fs::file_size(zip)) / 1048576.0, 'f', 1)));
}

TEST_F(Play, ReportALatestRunPages) {
    // The logs folder holds only launcher.log at this point, which is not a run.
    flow->report_latest_run();
    ASSERT_EQ(window.problems.size(), 1u);
    EXPECT_EQ(str(window.last().title), "There's nothing to report yet");
    EXPECT_EQ(str(window.last().body),
              "A bug report is made from a game run. Play the game, and if something goes wrong, come back here.");
    EXPECT_EQ(str(window.last().primary_label), "Back");
    EXPECT_TRUE(window.last().secondary_label.isEmpty());

    // While the game runs: the busy page, no report.
    game.start("/bin/sleep", "1", data / "cards", data, logs / "game-x.log", {}, nullptr);
    ASSERT_TRUE(wait_until([&] { return game.running(); }));
    // The handlers call through this pointer without a check, so no events may be processed from
    // here until they are disconnected.
    game.flow = nullptr;
    flow->report_latest_run();
    EXPECT_EQ(str(window.last().title), "The game is running");
    EXPECT_EQ(str(window.last().body), "Close the game first, so its logs are complete.");
    // Has to come before the kill. Killing the process emits errorOccurred and finished, and the
    // finished handler would use the null flow.
    QObject::disconnect(&game.process, nullptr, nullptr, nullptr);
    game.process.kill();
    game.process.waitForFinished(5000);
}

TEST_F(Play, AProgramThatFailsToStartShowsTheLaunchFailedPage) {
    window.edition->executable = folder / "missing-program";
    // The save folder exists already, so the checks before the start pass and the program itself
    // is what fails.
    fs::create_directories(data / "cards" / "slot0");
    flow->launch();
    ASSERT_TRUE(wait_until([&] { return !window.problems.empty(); }));
    EXPECT_EQ(str(window.last().title), "The game could not start");
    // Only the end of the text is checked, since the first part can carry the system's own error
    // message.
    EXPECT_NE(window.last().body.indexOf("Details were written to:\n" + text_from_path(logs / "game-20260101-093456.log")), -1);
    // Launch sets playing and the failure clears it. The second true of a normal run is missing
    // because the process never started.
    EXPECT_EQ(window.playing, (std::vector<bool>{true, false}));
}

TEST_F(Play, SummaryLines) {
    window.remaster = folder / "remaster";
    // Called directly with a stem that has no files on the disk; only its last part ends up in the
    // run line.
    const QString summary = flow->bug_report_summary(logs / "game-20260101-093456", "it stopped with an error (code 3)");
    const QStringList lines = summary.split('\n');
    // Twelve lines that each end in a line break split into thirteen parts, the last one empty.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(str(lines[0]), "Song of Veyl Native bug report");
    EXPECT_EQ(str(lines[1]), "");
    EXPECT_EQ(str(lines[2]), "launcher: 1.7.0");
    // Depends on the machine running the tests, so only the prefix and the kernel's name are
    // checked.
    EXPECT_TRUE(lines[3].startsWith("os: ") && lines[3].contains(QSysInfo::kernelType())) << str(lines[3]);
    // Depends on how the test program itself is packaged, so each of the three answers passes.
    EXPECT_TRUE(lines[4] == "install: other" || lines[4] == "install: AppImage" || lines[4] == "install: Flatpak");
    EXPECT_EQ(str(lines[5]), "game data: us");
    EXPECT_EQ(str(lines[6]), "game data folder: " + window.edition->data_path.string());
    EXPECT_EQ(str(lines[7]), "save folder: " + (data / "cards").string());
    EXPECT_EQ(str(lines[8]), "recording sessions: no");
    EXPECT_EQ(str(lines[9]), "remaster: " + (folder / "remaster").string());
    EXPECT_EQ(str(lines[10]), "run: game-20260101-093456");
    EXPECT_EQ(str(lines[11]), "how it ended: it stopped with an error (code 3)");
    EXPECT_EQ(str(lines[12]), "");

    // Without an edition the name and the folder of the game data both read "none", and so does an
    // unset remaster folder.
    window.edition.reset();
    window.remaster.clear();
    const QString bare = flow->bug_report_summary(logs / "game-1", "x");
    EXPECT_TRUE(bare.contains("\ngame data: none\ngame data folder: none\n"));
    EXPECT_TRUE(bare.contains("\nremaster: none\n"));
}
