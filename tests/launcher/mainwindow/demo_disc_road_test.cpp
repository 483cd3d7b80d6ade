// A newcomer's first run, offscreen, with the launcher, the catalogue and the game programs as the
// build lays them out: the notice, the cue sheet of the build's demo disc chosen on the first-run
// page, the image identified, installed and verified, then Play starts the edition's game program
// on the installed folder, which reaches its opening movie and, asked to close, quits back to the
// ready page. Once for each edition.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QLabel>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/launcher_settings.h"
#include "disc/installation.h"
#include "launcher/text_file.h"
#include "support/address_sanitizer.h"
#include "support/gpu_driver.h"
#include "window/ui_text.h"
#include "window_fixture.h"

using namespace window_fixture;
using Page = LauncherWindow::Page;

namespace {

const fs::path build_folder = SOV_BUILD_DIR;

// Answers every file chooser with one file, as a player who picks it.
struct ChosenFile : FileDialogsProvider {
    QString file;
    QString choose_file(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QString choose_folder(QWidget*, const QString&, const QString&) override { return {}; }
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The launcher's game child: the one process whose parent is this test.
pid_t game_child() {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = slurp(entry.path() / "stat");
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid() && state != 'Z') return static_cast<pid_t>(std::stoi(name));
    }
    return 0;
}

std::vector<std::string> arguments_of(pid_t pid) {
    const std::string line = slurp(fs::path("/proc") / std::to_string(pid) / "cmdline");
    std::vector<std::string> arguments;
    std::string::size_type at = 0;
    while (at < line.size()) {
        const std::string::size_type end = line.find('\0', at);
        arguments.push_back(line.substr(at, end - at));
        at = end == std::string::npos ? line.size() : end + 1;
    }
    return arguments;
}

// The run's game log in the launcher's logs folder.
fs::path game_log(const AppPaths& paths) {
    if (!fs::is_directory(paths.logs_directory())) return {};
    for (const auto& entry : fs::directory_iterator(paths.logs_directory())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("game-", 0) == 0 && entry.path().extension() == ".log") return entry.path();
    }
    return {};
}

// Ends a game the test left running, so the window's end doesn't wait for it.
struct GameStopper {
    LauncherWindow& window;
    explicit GameStopper(LauncherWindow& shown) : window(shown) {}
    GameStopper(const GameStopper&) = delete;
    GameStopper& operator=(const GameStopper&) = delete;
    ~GameStopper() {
        if (!window.game_running()) return;
        if (const pid_t game = game_child()) kill(game, SIGKILL);
        run_until([&] { return !window.game_running(); }, 30000);
    }
};

struct Edition {
    const char* id;
    const char* cue;
    const char* program;
    const char* cards;
};

void PrintTo(const Edition& edition, std::ostream* out) { *out << edition.id; }

class DemoDiscRoad : public testing::TestWithParam<Edition> {};

TEST_P(DemoDiscRoad, FromTheFirstRunPageToTheOpeningMovie) {
    const Edition& edition = GetParam();
    TempFolder root;
    const AppPaths paths(root / "config", root / "data", build_folder / "launcher-data", build_folder);
    // The game's own user folders stay inside the test's folder; the game runs headless.
    qputenv("HOME", QString::fromStdString((root / "home").string()).toUtf8());
    qputenv("XDG_DATA_HOME", QString::fromStdString((root / "home" / "data").string()).toUtf8());
    qputenv("XDG_STATE_HOME", QString::fromStdString((root / "home" / "state").string()).toUtf8());
    qputenv("XDG_CONFIG_HOME", QString::fromStdString((root / "home" / "config").string()).toUtf8());
    qputenv("SDL_VIDEO_DRIVER", "offscreen");
    qputenv("SDL_AUDIO_DRIVER", "dummy");
    // The game runs under the leak checker too: the shipped program has no test code that keeps the
    // driver loaded, so it is preloaded (see gpu_driver.h).
    if (SOV_ADDRESS_SANITIZER) qputenv("LD_PRELOAD", gpu_test::k_software_driver);

    LauncherServices bundle = services();
    auto chooser = std::make_unique<ChosenFile>();
    chooser->file = AppPaths::to_text(build_folder / edition.cue);
    bundle.dialogs = std::move(chooser);
    LauncherWindow window(paths, std::move(bundle), QStringLiteral("1.7.0"));
    window.show();
    window.start();
    ASSERT_EQ(window.page(), Page::Notice);
    find(window, "noticeAcceptButton")->click();
    ASSERT_EQ(window.page(), Page::Welcome);

    find(window, "browseImageButton")->click();
    ASSERT_TRUE(run_until([&] { return window.page() != Page::Progress; }, 120000));
    ASSERT_EQ(window.page(), Page::Ready)
        << window.findChild<QLabel*>("pageHeading")->text().toStdString();
    ASSERT_TRUE(window.settings().active_installation.has_value());
    const Installation installed = *window.settings().active_installation;
    EXPECT_EQ(installed.release_id, edition.id);
    EXPECT_EQ(installed.kind, Installation::Kind::Managed);
    EXPECT_EQ(installed.source_sha1, window.catalog().by_id(edition.id)->raw_sha1);
    EXPECT_EQ(installed.data_path,
              paths.default_games_root() / edition.id / installed.source_sha1 / installed.installation_id / "data");
    EXPECT_TRUE(fs::is_regular_file(installed.data_path / "SYSTEM.CNF"));
    EXPECT_TRUE(fs::is_regular_file(installed.data_path.parent_path() / "receipt.json"));

    find(window, "playButton")->click();
    // However the test ends, the game does not outlive it.
    const GameStopper stopper(window);
    ASSERT_TRUE(run_until([&] { return window.game_running(); }, 30000));

    // The opening movie is the first thing the game shows.
    const std::string opening = "[sov-native] Prepared SoV STR:";
    ASSERT_TRUE(run_until([&] { return slurp(game_log(paths)).find(opening) != std::string::npos; }, 60000))
        << slurp(game_log(paths));
    EXPECT_TRUE(fs::is_directory(root / "data" / edition.cards / "slot0"));
    // It is the edition's program, given the installed folder.
    const pid_t game = game_child();
    ASSERT_NE(game, 0);
    const std::vector<std::string> arguments = arguments_of(game);
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(fs::canonical(fs::path("/proc") / std::to_string(game) / "exe"), fs::canonical(build_folder / edition.program));
    EXPECT_EQ(fs::path(arguments[1]), installed.data_path);

    // Closing the game's window the way a desktop does: the game quits and the launcher is back.
    ASSERT_EQ(kill(game, SIGTERM), 0);
    ASSERT_TRUE(run_until([&] { return !window.game_running(); }, 30000)) << slurp(game_log(paths));
    ASSERT_TRUE(run_until([&] { return window.isVisible(); }, 5000));
    EXPECT_EQ(window.page(), Page::Ready) << slurp(game_log(paths));
    const std::string log = slurp(game_log(paths));
    EXPECT_EQ(log.find("Movie 0 playback failed"), std::string::npos) << log;
    EXPECT_EQ(log.find("Invalid extracted-disc root"), std::string::npos) << log;
    window.wait_for_work();
}

INSTANTIATE_TEST_SUITE_P(Editions, DemoDiscRoad,
                         testing::Values(Edition{"us", "demo-disc.cue", "sov", "cards"},
                                         Edition{"jp", "demo-disc-jp.cue", "sov-jp", "cards-jp"}),
                         [](const testing::TestParamInfo<Edition>& info) { return std::string(info.param.id); });

}  // namespace
