// The install and verify flows end to end over the real installer and verifier, with a fake
// window, choosers and a background worker that runs each job at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <fstream>

#include "../common/read_only_files.h"
#include "../common/fixed_providers.h"
#include "../common/temp_folder.h"
#include "../disc/disc_fixture.h"
#include "common/atomic_file.h"
#include "common/json.h"
#include "pages/install_flow.h"
#include "pages/task_background.h"

namespace {

namespace fs = std::filesystem;
namespace fx = disc_fixture;
using namespace sov::launcher;

// Stands in for the launcher window. Each page call adds an entry to `pages`, so a test can
// compare the whole order of pages or just the last one. Setters such as `set_banner` keep only
// their latest value.
class FakeWindow : public InstallWindow {
public:
    const ReleaseCatalog& catalog() const override { return catalog_; }
    LauncherSettings& settings() override { return settings_; }
    // Counts the call even when it fails, but copies `settings_` to `stored` only on success.
    // `stored` therefore plays the settings file: after a failed save it still holds what the last
    // good save wrote.
    bool save_settings(std::string* error) override {
        ++saves;
        if (!writable) {
            *error = "cannot write launcher.json: disk full";
            return false;
        }
        stored = settings_;
        return true;
    }
    // Shares the path above and drops the error text; in the fake, the warning is just the false
    // result.
    bool save_settings_or_warn() override {
        std::string ignored;
        return save_settings(&ignored);
    }
    bool game_running() const override { return running; }
    fs::path save_root() const override { return "/saves/us"; }
    void show_home() override { pages.push_back("home"); }
    void show_welcome() override { pages.push_back("welcome"); }
    // Keeps the whole problem, callbacks included, so a test presses a button by calling
    // `problem.primary()` or `problem.secondary()`.
    void show_problem(InstallProblem p) override {
        pages.push_back("problem");
        problem = std::move(p);
    }
    // Joins stage and subject into one entry, for example "begin Checking disc image... game.cue",
    // so a test checks both with one string.
    void begin_progress(const QString& stage, const QString& subject) override {
        pages.push_back("begin " + stage.toStdString() + " " + subject.toStdString());
    }
    void set_progress_edition(const QString& text) override { pages.push_back("edition " + text.toStdString()); }
    void show_progress() override { pages.push_back("progress"); }
    void set_image_path(const QString& path) override { image_path = path; }
    void set_destination(const QString& folder) override { destination = folder; }
    void set_banner(const QString& text) override { banner = text; }
    void set_ready(const QString& edition, const QString& save_folder) override {
        ready = edition + " | " + save_folder;
    }
    void log_warning(const QString& text) override { warnings.push_back(text); }
    // The wording of the three `problem_for_` methods is replaced by a fixed title and the status
    // as a number. Any real sentence a test finds in a problem was therefore written by the flow
    // itself.
    InstallMessage problem_for_image(const DiscImporter::Identification& id) override {
        return {"image problem", QString::number(static_cast<int>(id.status)), {}};
    }
    InstallMessage problem_for_install(const DiscImporter::InstallResult& r, const QString& root) override {
        return {"install problem", QString::number(static_cast<int>(r.status)), root};
    }
    // The changed-files title needs both conditions: the folder was accepted before, and its files
    // still verify. With `previously` false, or with any other status, the title is "folder
    // problem".
    InstallMessage problem_for_folder(const FolderVerifier::Result& r, const QString& folder, bool previously) override {
        return {previously && r.status == FolderVerifier::Result::Status::Verified ? "Your game files have changed"
                                                                                     : "folder problem",
                QString::number(static_cast<int>(r.status)), folder};
    }

    ReleaseCatalog catalog_;
    // `settings_` is the live copy the flow edits and `stored` is the last saved one. Tests read
    // `settings_` to see whether a change was undone, and `stored` to see whether it was kept.
    LauncherSettings settings_, stored;
    bool writable = true, running = false;
    int saves = 0;
    std::vector<std::string> pages;
    InstallProblem problem;
    QString image_path, destination, banner, ready;
    QStringList warnings;
};

// Answers each chooser from a preset field and notes the question in `asked` with the starting
// folder it was given. An empty answer acts as a chooser that was closed without a choice.
class FakeDialogs : public InstallDialogs {
public:
    QString choose_disc_image(const QString& start) override {
        asked.push_back("image from " + start.toStdString());
        return image;
    }
    QString choose_game_folder() override {
        asked.push_back("folder");
        return folder;
    }
    QString choose_games_root(const QString& current) override {
        asked.push_back("root from " + current.toStdString());
        return root;
    }
    QString image, folder, root;
    std::vector<std::string> asked;
};

// Runs a job at once on the calling thread; `cancel` makes it see a cancelled progress.
class FakeBackground : public InstallBackground {
public:
    bool running() const override { return busy; }
    bool run(std::function<void(const Progress&)> work, std::function<void()> done) override {
        // A refused job runs neither `work` nor `done` and is not counted, so `jobs` counts only
        // jobs that really ran.
        if (busy) return false;
        ++jobs;
        // The count goes up before this comparison, so the first job is number 1 and the default
        // `cancel_job` of 0 matches no job. The flag is a local, which is enough because `work`
        // returns before it goes out of scope.
        std::atomic<bool> flag{cancel || jobs == cancel_job};
        work(Progress({}, &flag));
        // `done` runs inside `run`, and `busy` is not set meanwhile, so a `done` that starts a
        // further job is accepted. A whole chain of jobs is over by the time the outermost call
        // returns.
        done();
        return true;
    }
    bool busy = false, cancel = false;
    int jobs = 0, cancel_job = 0;  ///< cancels the job with this number (from 1)
};

// Builds one disc in two forms, a raw BIN with its cue sheet and a plain ISO, plus a catalog with
// a "us" release that matches it and a "jp" release that does not.
class InstallFlowTest : public testing::Test {
protected:
    void SetUp() override {
        const fx::Bytes raw = fx::to_raw(fx::standard_disc().bytes(), fx::RawMode::Mode2Form1);
        // The hash is taken over the raw sectors, not the ISO. The catalog's "us" release gets
        // this value, which is how the chosen cue sheet is recognized, and it returns as a folder
        // name in the installation path.
        sha1_ = fx::sha1_of(raw);
        fs::create_directories(temp_ / "discs");
        fx::write_file(temp_ / "discs" / "GAME.BIN", raw);
        fx::write_text(temp_ / "discs" / "game.cue",
                       "FILE \"GAME.BIN\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
        fx::write_file(temp_ / "discs" / "game.iso", fx::standard_disc().bytes());
        manifest_ = fx::manifest_of(temp_ / "discs" / "game.iso", "us", sha1_);
        // Only the "us" manifest is written. "jp" names jp-files.json, which stays absent until a
        // test creates it.
        ASSERT_TRUE(AtomicFile::write(temp_ / "data" / "us-files.json", manifest_.to_json().dump(true)));
        load_catalog("sov");
        dialogs_.image = QString::fromStdString((temp_ / "discs" / "game.cue").string());
    }
    // `runtime` goes into both releases. With "sov" an installation can reach the home page; with
    // an empty string the disc still verifies but the flow reports that the edition can't be
    // played.
    void load_catalog(const std::string& runtime) {
        const Json us = fx::us_release(sha1_, runtime);
        // Starts as a copy of "us" and then replaces each field that identifies an edition, so the
        // two releases differ in id, executable, manifest, card prefix and disc hash.
        Json jp = us;
        jp["id"] = "jp";
        jp["region"] = "NTSC-J";
        jp["display_name"] = "NTSC-J edition";
        jp["executable"] = "SLPS_039.58";
        jp["manifest"] = "jp-files.json";
        jp["card_prefix"] = "BISLPS-03958";
        // Forty hex digits, the length of a SHA-1, but not the hash of the fixture's disc, so that
        // disc can only be taken for "us".
        jp["raw"]["sha1"] = std::string(40, 'b');
        Json document;
        document["schema"] = 1;
        document["releases"].push_back(us);
        document["releases"].push_back(jp);
        std::string error;
        ASSERT_TRUE(window_.catalog_.from_json(document, temp_ / "data", &error)) << error;
    }
    void clear_pages() { window_.pages.clear(); }

    // Members are built in the order they are declared: `paths_` needs `temp_`, and `flow_` is
    // handed the window, paths, dialogs, worker, clock and random source. Keep `flow_` last, or it
    // would be given objects that don't exist yet.
    TempFolder temp_;
    std::string sha1_;
    FileManifest manifest_;
    FakeWindow window_;
    AppPaths paths_{temp_ / "config", temp_ / "launcher", temp_ / "resources", temp_ / "program"};
    FakeDialogs dialogs_;
    FakeBackground background_;
    FixedClock clock_;
    // A fixed clock and random value make the installation's folder name predictable, so the first
    // test can spell out the full path.
    FixedRandom random_{0xA3F1};
    InstallFlow flow_{{window_, paths_, dialogs_, background_, clock_, random_}};
};

TEST_F(InstallFlowTest, ImageToReadyThenAMissingReceiptIsAChangedFolder) {
    flow_.choose_image();
    EXPECT_EQ(dialogs_.asked, std::vector<std::string>{"image from " + QDir::homePath().toStdString()});
    EXPECT_EQ(window_.image_path, QDir::toNativeSeparators(dialogs_.image));
    // Choosing an image runs two jobs, one to identify the disc and one to extract it. The edition
    // text comes between the second begin and its progress page, because the edition is known only
    // after the first job.
    const std::vector<std::string> expected = {"begin Checking disc image... game.cue", "progress",
                                               "begin Extracting game files... game.cue",
                                               "edition Recognized: NTSC-U edition", "progress", "home"};
    EXPECT_EQ(window_.pages, expected);
    ASSERT_TRUE(window_.stored.active_installation);
    const Installation installed = *window_.stored.active_installation;
    EXPECT_EQ(installed.kind, Installation::Kind::Managed);
    // Below the games folder come the release id, the disc's hash, then a folder named from clock
    // and random value: 1700000000, a dash, and 0xA3F1 padded to six hex digits, 00a3f1. The game
    // files lie in its `data` folder.
    EXPECT_EQ(installed.data_path, temp_ / "launcher" / "games" / "us" / sha1_ / "1700000000-00a3f1" / "data");
    EXPECT_EQ(window_.stored.installations.at("us"), installed);
    EXPECT_EQ(window_.stored.last_image_directory, temp_ / "discs");
    // The snapshot's name depends on both the data folder and the manifest hash, so the same pair
    // must be passed to find the file again.
    const fs::path cache = paths_.snapshot_file(installed.data_path, installed.manifest_sha256);
    EXPECT_TRUE(fs::exists(cache));
    // The fake home page only records its name, so the ready text stays empty until the flow is
    // asked to refresh it.
    flow_.refresh_ready();
    EXPECT_EQ(window_.ready, "NTSC-U edition | /saves/us");
    EXPECT_EQ(flow_.active_release()->id, "us");

    // The quick check of the untouched installation ends on the Ready page.
    clear_pages();
    flow_.validate_installation(false);
    EXPECT_EQ(window_.pages,
              (std::vector<std::string>{"begin Checking your game files... " + installed.data_path.string(), "progress",
                                        "home"}));

    // Without its receipt the folder is no longer the launcher's own, whatever its files say.
    ASSERT_TRUE(fs::remove(installed.data_path.parent_path() / "receipt.json"));
    // The snapshot from the installation has to go first. Otherwise the later check that none
    // exists could not tell an old snapshot from one written by the failed check.
    fs::remove(cache);
    clear_pages();
    flow_.validate_installation(true);
    EXPECT_EQ(window_.pages.back(), "problem");
    EXPECT_EQ(window_.problem.message.title, "Your game files have changed");
    EXPECT_EQ(window_.problem.primary_label, "Try again");
    EXPECT_EQ(window_.problem.secondary_label, "Choose another source");
    EXPECT_FALSE(fs::exists(cache));
    window_.problem.secondary();
    EXPECT_EQ(window_.pages.back(), "welcome");
}

// Runs the GUI thread's events until `done` holds or a generous time has passed.
bool wait_for(const std::function<bool()>& done) {
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        // The job's result reaches the flow through the GUI thread's event loop, so waiting
        // without processing events would never see it arrive.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // `processEvents` returns early when nothing is pending; the short sleep keeps the loop
        // from using a full core.
        QThread::msleep(2);
    }
    // Asks once more, so a condition met in the last round still counts even though the deadline
    // has passed.
    return done();
}

// Runs the same flow over the launcher's own `TaskBackground`, with a local flow in place of
// `flow_`. Here `choose_image` returns while its job is still under way, unlike with the fake
// worker.
TEST_F(InstallFlowTest, OnTheWindowsWorkerThread) {
    BackgroundTask task;
    TaskBackground worker(task);
    InstallFlow flow({window_, paths_, dialogs_, worker, clock_, random_});
    flow.choose_image();
    EXPECT_EQ(window_.pages.back(), "progress");
    flow.choose_image();  // ignored while the job runs
    flow.choose_folder();
    // One question in total: the two ignored calls gave up before opening a chooser, not after.
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    ASSERT_TRUE(wait_for([&] { return window_.pages.back() == "home"; }));
    // The worker has to be free again here, or the validation below would be ignored like the
    // calls above.
    EXPECT_FALSE(worker.running());
    ASSERT_TRUE(window_.stored.active_installation);
    // One progress page for identifying the disc and one for extracting it; the ignored calls
    // added none.
    EXPECT_EQ(std::count(window_.pages.begin(), window_.pages.end(), "progress"), 2);

    ASSERT_TRUE(fs::remove(window_.stored.active_installation->data_path.parent_path() / "receipt.json"));
    flow.validate_installation(false);
    ASSERT_TRUE(wait_for([&] { return window_.pages.back() == "problem"; }));
    EXPECT_EQ(window_.problem.message.title, "Your game files have changed");
}

TEST_F(InstallFlowTest, AChangedManifestStopsBeforeAnyCheck) {
    Installation installation;
    installation.kind = Installation::Kind::External;
    installation.data_path = temp_ / "somewhere";
    installation.release_id = "us";
    // Has the length of a SHA-256 but differs from the hash of the manifest on disk. That mismatch
    // alone ends the check, which is why no job is counted, and `data_path` can name a folder that
    // was never created.
    installation.manifest_sha256 = std::string(64, '0');
    window_.settings_.active_installation = installation;
    flow_.validate_installation(false);
    EXPECT_EQ(background_.jobs, 0);
    EXPECT_EQ(window_.problem.message.title, "Your game files have changed");
    EXPECT_EQ(window_.problem.message.body, "The game files at\n" + QString::fromStdString(installation.data_path.string()) +
                                                "\nno longer match the supported game. Choose the source again to "
                                                "repair them.");
    // A failed check of a recorded installation offers "Try again" first. Here choosing a source
    // is the only button, and the second label stays empty.
    EXPECT_EQ(window_.problem.primary_label, "Choose another source");
    EXPECT_TRUE(window_.problem.secondary_label.isEmpty());
}

TEST_F(InstallFlowTest, CancellingAndBusyWorker) {
    // A busy worker stops both entry points before their choosers open, so the user is not asked
    // for something that can't be started.
    background_.busy = true;
    flow_.choose_image();
    flow_.choose_folder();
    EXPECT_TRUE(dialogs_.asked.empty());
    background_.busy = false;

    background_.cancel = true;
    flow_.choose_image();
    EXPECT_EQ(window_.pages.back(), "welcome");
    EXPECT_FALSE(window_.stored.active_installation);

    // Identification goes through, the installation is cancelled.
    background_.cancel = false;
    // The job after next: if one job has been counted so far, this gives 3, so job 2 identifies
    // the disc as usual and job 3, the extraction, is cancelled.
    background_.cancel_job = background_.jobs + 2;
    flow_.choose_image();
    EXPECT_EQ(window_.pages.back(), "welcome");
    EXPECT_FALSE(window_.settings_.active_installation);

    // A folder that was never an installation gets other buttons than a recorded one: "Choose
    // another source" and "Back" in place of "Try again".
    flow_.verify_folder(temp_ / "nowhere");
    EXPECT_EQ(window_.problem.primary_label, "Choose another source");
    EXPECT_EQ(window_.problem.secondary_label, "Back");

    background_.cancel = false;
    // `cancel_job` still holds its old number, but the count has passed it, so this installation
    // runs to its end.
    flow_.choose_image();
    ASSERT_TRUE(window_.settings_.active_installation);
    // The full check hashes every file, so it sees the cancel.
    background_.cancel = true;
    flow_.validate_installation(true);
    EXPECT_EQ(window_.pages.back(), "problem");
    EXPECT_EQ(window_.problem.message.title, "Your game files have changed");
    EXPECT_EQ(window_.problem.primary_label, "Try again");
    background_.cancel = false;
    // Repeats the check, now without the cancel. It ends on the home page, so the cancelled check
    // did not lose the recorded installation.
    window_.problem.primary();
    EXPECT_EQ(window_.pages.back(), "home");
}

TEST_F(InstallFlowTest, AUserFolderBecomesAnExternalInstallation) {
    flow_.choose_image();
    const fs::path folder = temp_ / "mine";
    // Copies only the `data` folder. The receipt beside it stays behind, so the copy has matching
    // game files but nothing that marks it as the launcher's own.
    fs::copy(window_.stored.active_installation->data_path, folder, fs::copy_options::recursive);
    dialogs_.folder = QString::fromStdString(folder.string());
    flow_.choose_folder();
    ASSERT_TRUE(window_.stored.active_installation);
    // Refers into `stored`, which the next successful save overwrites, so it must be read before
    // the flow saves again.
    const Installation& external = *window_.stored.active_installation;
    EXPECT_EQ(external.kind, Installation::Kind::External);
    EXPECT_EQ(external.data_path, folder);
    EXPECT_EQ(external.manifest_sha256, manifest_.aggregate_sha256());
    EXPECT_TRUE(external.installation_id.empty());
    // Installations are kept by release id, so the external folder replaces the managed one under
    // "us" and does not add a second entry.
    EXPECT_EQ(window_.stored.installations.size(), 1u);
    EXPECT_TRUE(fs::exists(paths_.snapshot_file(folder, external.manifest_sha256)));

    // The other edition's set-up refuses it, and Back drops the request.
    flow_.set_up_edition("jp");
    EXPECT_EQ(window_.pages.back(), "welcome");
    // The same folder was accepted a moment ago. It is refused now only because the set-up expects
    // "jp" and the files are the "us" edition.
    flow_.verify_folder(folder);
    EXPECT_EQ(window_.problem.message.title, "That's the other version");
    EXPECT_EQ(window_.problem.message.body,
              "That's the NTSC-U edition, and this is setting up the NTSC-J edition. Choose the NTSC-J edition's disc, "
              "or go back and set the NTSC-U edition up in its own row.");
    // The primary button keeps the request for "jp" open, while the secondary one clears it. The
    // order matters, since nothing would be left to keep after the second.
    window_.problem.primary();
    EXPECT_EQ(flow_.expected_release(), "jp");
    window_.problem.secondary();
    EXPECT_EQ(flow_.expected_release(), "");
}

TEST_F(InstallFlowTest, EditionsWithoutRuntimeOrManifest) {
    load_catalog("");
    // Begins again from an empty catalog, so nothing from an earlier load can affect the result.
    window_.catalog_ = ReleaseCatalog();
    load_catalog("");
    flow_.choose_image();
    EXPECT_EQ(window_.problem.message.title, "This edition can't be played yet");
    EXPECT_EQ(window_.problem.message.body,
              "NTSC-U edition was verified, but this build does not include a game runtime for it yet.");

    // A manifest that is missing is asked for again, not remembered as missing.
    window_.catalog_ = ReleaseCatalog();
    load_catalog("sov");
    // Points into `window_.catalog_`, so the catalog must not be replaced while `jp` is in use.
    const ReleaseCatalog::Release& jp = *window_.catalog_.by_id("jp");
    EXPECT_EQ(flow_.manifest_for(jp), nullptr);
    FileManifest jp_manifest = manifest_;
    // The id and the parent hash are both changed to the values that `load_catalog` gives the "jp"
    // release; the file list stays that of the "us" disc.
    jp_manifest.release_id = "jp";
    jp_manifest.parent_raw_sha1 = std::string(40, 'b');
    ASSERT_TRUE(AtomicFile::write(temp_ / "data" / "jp-files.json", jp_manifest.to_json().dump(true)));
    EXPECT_NE(flow_.manifest_for(jp), nullptr);
    // One that names another release is refused.
    fs::remove(temp_ / "data" / "us-files.json");
    // us-files.json now holds a manifest whose `release_id` is "jp". `manifest_for` returns null
    // for it, and choosing the disc then ends at "can't be verified yet".
    ASSERT_TRUE(AtomicFile::write(temp_ / "data" / "us-files.json", jp_manifest.to_json().dump(true)));
    EXPECT_EQ(flow_.manifest_for(*window_.catalog_.by_id("us")), nullptr);
    flow_.choose_image();
    EXPECT_EQ(window_.problem.message.title, "This edition can't be verified yet");
}

TEST_F(InstallFlowTest, SettingsThatCannotBeSavedUndoTheActivation) {
    window_.writable = false;
    flow_.choose_image();
    // Looks at the live settings on purpose: `stored` would be empty after a failed save whether
    // or not the flow had undone its change.
    EXPECT_FALSE(window_.settings_.active_installation);
    EXPECT_TRUE(window_.settings_.installations.empty());
    EXPECT_EQ(window_.problem.message.title, "Your settings could not be saved");
    EXPECT_EQ(window_.problem.message.body, "cannot write launcher.json: disk full");
    window_.writable = true;
    // Tries again now that saving works, and ends with the installation active and saved, without
    // a new choice of image.
    window_.problem.primary();
    EXPECT_TRUE(window_.stored.active_installation);
    EXPECT_EQ(window_.pages.back(), "home");
}

TEST_F(InstallFlowTest, SwitchingEditions) {
    Installation us;
    us.release_id = "us";
    // Nothing here creates these folders. Switching works on the recorded installations and does
    // not need their files.
    us.data_path = "/games/us";
    Installation jp = us;
    jp.release_id = "jp";
    jp.data_path = "/games/jp";
    window_.settings_.installations = {{"us", us}, {"jp", jp}};
    window_.settings_.active_installation = us;
    // Four attempts in turn: an unknown id, a running game, a failed save and a good one. The
    // active installation must still be "us" after the middle two, so a failed save also puts the
    // old choice back.
    EXPECT_FALSE(flow_.switch_version("xx"));
    window_.running = true;
    EXPECT_FALSE(flow_.switch_version("jp"));
    EXPECT_EQ(window_.settings_.active_installation, us);
    window_.running = false;
    window_.writable = false;
    EXPECT_FALSE(flow_.switch_version("jp"));
    EXPECT_EQ(window_.settings_.active_installation, us);
    window_.writable = true;
    EXPECT_TRUE(flow_.switch_version("jp"));
    EXPECT_EQ(window_.stored.active_installation, jp);
}

TEST_F(InstallFlowTest, GamesRootMustBeWritable) {
    EXPECT_EQ(flow_.games_root(), temp_ / "launcher" / "games");
    ReadOnlyFiles read_only(files_provider());
    dialogs_.root = QString::fromStdString((temp_ / "cdrom").string());
    {
        // The read-only provider is in force for this block only; the second attempt, after it,
        // can write again.
        ScopedFilesProvider scoped(read_only);
        EXPECT_FALSE(flow_.change_games_root());
    }
    EXPECT_EQ(window_.banner, "The launcher could not write to the game files folder:\n" + dialogs_.root +
                                  "\n\nChoose another folder or try again.");
    EXPECT_TRUE(window_.settings_.games_root.empty());

    dialogs_.root = QString::fromStdString((temp_ / "roomy").string());
    EXPECT_TRUE(flow_.change_games_root());
    EXPECT_TRUE(window_.banner.isEmpty());
    EXPECT_EQ(window_.destination, dialogs_.root);
    EXPECT_EQ(window_.stored.games_root, temp_ / "roomy");
    EXPECT_EQ(flow_.games_root(), temp_ / "roomy");
    // The folder is tested by writing to it, and the test file must not be left behind.
    EXPECT_FALSE(fs::exists(temp_ / "roomy" / ".sov-write-check"));
    // An empty answer counts as a cancelled chooser, and the call reports that nothing changed.
    dialogs_.root.clear();
    EXPECT_FALSE(flow_.change_games_root());
}

}  // namespace
