// The game process against fake-sov: the start contract (one argument, working folder, exactly
// the SOV_* environment with its empty and absent variables), the endings, the save-folder lock
// and the refusals.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "launcher/common/temp_folder.h"
#include "launcher/qt_wait.h"
#include "launcher/text_file.h"
#include "services/app_identity.h"
#include "services/game_process.h"
#include "window/ui_text.h"

using namespace sov::launcher;
namespace fs = std::filesystem;

namespace {

// Lines of fake-sov's start record that begin with `prefix`.
std::vector<std::string> lines_of(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 matches only at the line's start, so "arg=" picks up "arg=/x" but
        // not "argc=1".
        if (line.rfind(prefix, 0) == 0) {
            found.push_back(line.substr(prefix.size()));
        }
    }
    return found;
}

// The launcher's own environment: only the SOV_*/SDL_* variables a test sets are inherited.
void clear_game_variables() {
    // keys() hands back its own list, so unsetting variables inside the loop doesn't disturb the
    // iteration.
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys()) {
        if (name.startsWith("SOV_") || name.startsWith("SDL_")) {
            qunsetenv(name.toUtf8().constData());
        }
    }
}

// What the signals of one GameProcess have reported. `exited` stays empty until a run ends, and
// `started` is a count, so a start signalled twice shows up as well as one never signalled.
struct Seen {
    std::optional<std::pair<int, GameProcess::Ending>> exited;
    QStringList failures;
    int started = 0;
};

class GameProcessTest : public testing::Test {
protected:
    // Only the disc and save folders are made here. The working folder and the log's folder are
    // left out, so the tests that read them back also show that a start copes without them.
    void SetUp() override {
        clear_game_variables();
        // The language is shared by the whole process and ends up in SOV_LANGUAGE and in the
        // refusal texts, so each test starts from English whatever ran before it.
        ui_text::set_language(QStringLiteral("en"));
        fs::create_directories(disc_);
        fs::create_directories(saves_ / "slot0");
        watch(game_, run_);
    }
    void TearDown() override {
        std::error_code code;
        // A test that stops at a failed ASSERT may leave its game held; taking the marker away
        // lets that game end. The error_code overload keeps the removal from throwing.
        fs::remove(disc_ / "fake-hold", code);
        // The connected lambdas write into run_, which is declared after game_ and so destroyed
        // before it. The game has to end while both still exist.
        run_until([&] { return !game_.running(); }, 30000);
        clear_game_variables();
        ui_text::set_language(QStringLiteral("en"));
    }

    // Static and given both objects, so that a test can watch a second process with its own
    // record. `run` is captured by reference and must stay alive as long as signals can arrive.
    static void watch(GameProcess& game, Seen& run) {
        QObject::connect(&game, &GameProcess::started, [&run] { ++run.started; });
        QObject::connect(&game, &GameProcess::failed, [&run](const QString& text) { run.failures << text; });
        QObject::connect(&game, &GameProcess::exited, [&run](int code, GameProcess::Ending ending) {
            run.exited = std::make_pair(code, ending);
        });
    }

    // An empty `session` is a start without recording. When the caller doesn't ask for the error
    // text, it goes to a local that is thrown away.
    bool start(GameProcess& game, const fs::path& saves, const fs::path& session = {}, QString* error = nullptr) {
        QString ignored;
        return game.start(FAKE_SOV, disc_, saves, working_, log_, session, error != nullptr ? error : &ignored);
    }

    // Runs the event loop until the exit is reported, or returns at once if `exited` is already
    // filled; a test that starts game_ again must reset it first. On a timeout the expectation
    // fails and the caller gets -1 with Error, not an exception from an empty optional.
    std::pair<int, GameProcess::Ending> finish() {
        EXPECT_TRUE(run_until([&] { return run_.exited.has_value(); }, 30000));
        return run_.exited.value_or(std::make_pair(-1, GameProcess::Ending::Error));
    }

    // The paths below are built from this folder in declaration order, so it has to stay first.
    // That also makes it the last to be destroyed, after the process and its lock.
    TempFolder folder_;
    fs::path disc_ = folder_ / "games" / "us" / "data";
    fs::path saves_ = folder_ / "cards";
    fs::path working_ = folder_ / "launcher data";
    fs::path log_ = folder_ / "launcher data" / "logs" / "game-20260101-093456.log";
    QtProcessRunnerProvider runner_;
    QtFileLockProvider locks_;
    // Declared after the runner and the locks it is built with, so they outlive it.
    GameProcess game_{runner_, locks_};
    Seen run_;
};

TEST_F(GameProcessTest, StartContractWithoutOptionalFolders) {
    // Inherited values: one passes through, the rest are replaced or taken away.
    qputenv("SOV_PASS_THROUGH", "kept");
    qputenv("SOV_LANGUAGE", "fr");
    qputenv("SOV_CARD_ROOT", "/elsewhere");
    // From here on the inherited values must vanish: no mods folder is set and no session folder
    // is passed, so the game must not see these four at all.
    qputenv("SOV_MODS_DIR", "/inherited/mods");
    qputenv("SOV_BUNDLED_MODS_DIR", "/inherited/bundled");
    qputenv("SOV_RECORD", "1");
    qputenv("SOV_SESSION_DIR", "/inherited/sessions");
    // The language comes from the launcher's texts, so "de" has to win over the inherited "fr".
    ui_text::set_language(QStringLiteral("de"));
    ASSERT_TRUE(start(game_, saves_));
    // Checked before finish() first runs the event loop, so the lock must already be held when
    // start() returns.
    EXPECT_TRUE(fs::exists(saves_ / GameProcess::lock_file_name));
    EXPECT_EQ(finish().second, GameProcess::Ending::Quit);
    EXPECT_EQ(run_.started, 1);

    const std::string record = read_text(disc_ / "fake-start.txt");
    EXPECT_EQ(lines_of(record, "argc="), std::vector<std::string>{"1"});
    EXPECT_EQ(lines_of(record, "arg="), std::vector<std::string>{disc_.string()});
    EXPECT_EQ(lines_of(record, "cwd="), std::vector<std::string>{working_.string()});
    // The whole list is compared, in name order, so one variable too many fails as surely as one
    // missing. An unset remaster root is still passed, as an empty value, while unset mods folders
    // are left out.
    const std::vector<std::string> expected{
        std::string("SDL_APP_ID=") + app_identity::application_id(),
        "SOV_CARD_ROOT=" + saves_.string(),
        "SOV_LANGUAGE=de",
        "SOV_NO_ERROR_DIALOG=1",
        "SOV_PASS_THROUGH=kept",
        "SOV_REMASTER_ROOT=",
        "SOV_REPORT_PREFIX=" + (log_.parent_path() / "game-20260101-093456").string(),
    };
    EXPECT_EQ(lines_of(record, "env "), expected);
    // The run's output went to its log, and the lock is gone with the game.
    EXPECT_NE(read_text(log_).find("fake-sov: disc"), std::string::npos);
    EXPECT_EQ(game_.log_file(), log_);
    EXPECT_FALSE(fs::exists(saves_ / GameProcess::lock_file_name));
}

TEST_F(GameProcessTest, StartContractWithEveryFolder) {
    game_.set_remaster_root(folder_ / "remaster");
    game_.set_mods_directory(folder_ / "mods");
    game_.set_bundled_mods_directory(folder_ / "bundled mods");
    const fs::path sessions = folder_ / "sessions";
    // The session folder alone brings in both SOV_RECORD=1 and SOV_SESSION_DIR.
    ASSERT_TRUE(start(game_, saves_, sessions));
    EXPECT_EQ(finish().second, GameProcess::Ending::Quit);
    const std::vector<std::string> expected{
        std::string("SDL_APP_ID=") + app_identity::application_id(),
        "SOV_BUNDLED_MODS_DIR=" + (folder_ / "bundled mods").string(),
        "SOV_CARD_ROOT=" + saves_.string(),
        "SOV_LANGUAGE=en",
        "SOV_MODS_DIR=" + (folder_ / "mods").string(),
        "SOV_NO_ERROR_DIALOG=1",
        "SOV_RECORD=1",
        "SOV_REMASTER_ROOT=" + (folder_ / "remaster").string(),
        "SOV_REPORT_PREFIX=" + (log_.parent_path() / "game-20260101-093456").string(),
        "SOV_SESSION_DIR=" + sessions.string(),
    };
    EXPECT_EQ(lines_of(read_text(disc_ / "fake-start.txt"), "env "), expected);
    // The game's reports share the log's stem.
    EXPECT_TRUE(fs::exists(log_.parent_path() / "game-20260101-093456-system.txt"));
    // The test never creates this folder itself.
    EXPECT_TRUE(fs::is_directory(sessions));
}

// One GameProcess goes through all the runs, so each ending must also leave it ready to start
// again.
TEST_F(GameProcessTest, EndingsOfRealRuns) {
    struct Case {
        int exit_code;
        bool crash;
        GameProcess::Ending ending;
    };
    const Case cases[] = {
        {0, false, GameProcess::Ending::Quit},
        {4, false, GameProcess::Ending::GraphicsUnavailable},
        {3, false, GameProcess::Ending::Error},
        {1, false, GameProcess::Ending::Error},
        // The graphics line is printed, then the game crashes: a crash is an error.
        {4, true, GameProcess::Ending::Error},
        {0, true, GameProcess::Ending::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exit_code) + (c.crash ? " crashed" : ""));
        write_text(disc_ / "fake-exit-code", std::to_string(c.exit_code));
        std::error_code code;
        // Clears the marker a previous case may have left, so the cases can stand in any order.
        fs::remove(disc_ / "fake-crash", code);
        if (c.crash) {
            write_text(disc_ / "fake-crash", "");
        }
        // Without this, finish() would see the previous run's result and return before the new
        // game has ended.
        run_.exited.reset();
        ASSERT_TRUE(start(game_, saves_));
        const auto [exit_code, ending] = finish();
        EXPECT_EQ(ending, c.ending);
        // For a crash only the ending is compared, not the code.
        if (!c.crash) {
            EXPECT_EQ(exit_code, c.exit_code);
        }
        EXPECT_FALSE(fs::exists(saves_ / GameProcess::lock_file_name));
    }
    EXPECT_NE(read_text(log_).find("[sov-native] GPU backend initialization failed."), std::string::npos);
}

TEST_F(GameProcessTest, SecondStartIsRefusedWhileTheGameRuns) {
    // The marker must be there before the start; it keeps fake-sov running until it is removed.
    write_text(disc_ / "fake-hold", "");
    ASSERT_TRUE(start(game_, saves_));
    // A true from start() doesn't yet mean that the program runs, so the test waits for the
    // signal.
    ASSERT_TRUE(run_until([&] { return run_.started == 1; }, 30000));
    EXPECT_TRUE(game_.running());
    EXPECT_TRUE(fs::exists(saves_ / GameProcess::lock_file_name));

    // The same launcher, even with another save folder.
    QString error;
    // The other folder has no lock, so this refusal comes from the process already running a game,
    // though the text is the same.
    EXPECT_FALSE(start(game_, folder_ / "other cards", {}, &error));
    EXPECT_EQ(error, QString(ui_text::save_locked));

    // A second launcher (its own runner and locks) on the same save folder.
    QtProcessRunnerProvider other_runner;
    QtFileLockProvider other_locks;
    GameProcess other{other_runner, other_locks};
    Seen other_run;
    watch(other, other_run);
    // Otherwise the text of the first refusal could satisfy the next check.
    error.clear();
    EXPECT_FALSE(start(other, saves_, {}, &error));
    EXPECT_EQ(error, QString(ui_text::save_locked));
    EXPECT_FALSE(other.running());

    fs::remove(disc_ / "fake-hold");
    EXPECT_EQ(finish().second, GameProcess::Ending::Quit);
    EXPECT_FALSE(fs::exists(saves_ / GameProcess::lock_file_name));
    // Free again for the other launcher.
    EXPECT_TRUE(start(other, saves_));
    // `other` and its record are locals, gone before TearDown, which waits only for game_; so its
    // run has to end here.
    EXPECT_TRUE(run_until([&] { return other_run.exited.has_value(); }, 30000));
}

TEST_F(GameProcessTest, MissingOrBrokenProgram) {
    QString error;
    EXPECT_FALSE(game_.start({}, disc_, saves_, working_, log_, {}, &error));
    EXPECT_EQ(error, QString(ui_text::runtime_missing));
    // Nothing exists at this path yet; the file is written further down. An empty path and a
    // missing file give the same text, and neither leaves a lock behind.
    EXPECT_FALSE(game_.start(folder_ / "sov", disc_, saves_, working_, log_, {}, &error));
    EXPECT_EQ(error, QString(ui_text::runtime_missing));
    EXPECT_FALSE(fs::exists(saves_ / GameProcess::lock_file_name));

    // A file that is there but can't be run: the start fails later, with the lock released first.
    const fs::path not_a_program = folder_ / "sov";
    write_text(not_a_program, "not a program");
    // Without the execute bit the system refuses to run the file, although it exists.
    fs::permissions(not_a_program, fs::perms::owner_read | fs::perms::owner_write);
    bool lock_gone_when_failed = false;
    // The lock is looked at inside the signal, since a check after the wait couldn't tell whether
    // it went before or after the failure was reported.
    QObject::connect(&game_, &GameProcess::failed,
                     [&] { lock_gone_when_failed = !fs::exists(saves_ / GameProcess::lock_file_name); });
    // The start is accepted here, and the failure arrives only through the signal.
    ASSERT_TRUE(game_.start(not_a_program, disc_, saves_, working_, log_, {}, &error));
    ASSERT_TRUE(run_until([&] { return !run_.failures.isEmpty(); }, 30000));
    EXPECT_TRUE(lock_gone_when_failed);
    EXPECT_EQ(run_.started, 0);
    EXPECT_FALSE(run_.exited.has_value());
}

// Checks the rule directly, without a process, including codes the runs above don't use, such as 2
// and -1. The crash flag outranks the code: 4 means GraphicsUnavailable after a normal exit, but
// Error after a crash.
TEST(GameProcessEnding, CrashAlwaysCountsAsError) {
    EXPECT_EQ(GameProcess::classify(0, false), GameProcess::Ending::Quit);
    EXPECT_EQ(GameProcess::classify(4, false), GameProcess::Ending::GraphicsUnavailable);
    EXPECT_EQ(GameProcess::classify(2, false), GameProcess::Ending::Error);
    EXPECT_EQ(GameProcess::classify(-1, false), GameProcess::Ending::Error);
    EXPECT_EQ(GameProcess::classify(4, true), GameProcess::Ending::Error);
    EXPECT_EQ(GameProcess::classify(0, true), GameProcess::Ending::Error);
}

}  // namespace
