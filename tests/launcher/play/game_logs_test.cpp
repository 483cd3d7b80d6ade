// Run log names and the pruning of old runs' files in the logs folder.
#include "pages/game_logs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "launcher/common/temp_folder.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

void touch(const fs::path& path) { std::ofstream(path, std::ios::binary) << "x"; }

std::string run(int n) {
    // Runs on consecutive days of one month, oldest first.
    return "game-202603" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "-120000";
}

}  // namespace

TEST(GameLogs, ANewRunGetsANameOfItsOwn) {
    TempFolder folder;
    constexpr std::int64_t start = 1'767'260'096;  // 2026-01-01 09:34:56 UTC
    EXPECT_EQ(new_game_log(folder.path(), start), folder / "game-20260101-093456.log");
    EXPECT_EQ(new_game_log(folder / "missing", start), folder / "missing" / "game-20260101-093456.log");

    // Any file of a run (a game report without a launcher log too) makes its name taken.
    touch(folder / "game-20260101-093456-system.txt");
    EXPECT_EQ(new_game_log(folder.path(), start), folder / "game-20260101-093456-002.log");
    touch(folder / "game-20260101-093456-002.log");
    const fs::path third = new_game_log(folder.path(), start);
    EXPECT_EQ(third, folder / "game-20260101-093456-003.log");
    // Byte order is still start order, across the next second too.
    EXPECT_LT("game-20260101-093456-002", "game-20260101-093456-003");
    EXPECT_LT("game-20260101-093456-003", "game-20260101-093457");
    EXPECT_EQ(new_game_log(folder.path(), start + 1), folder / "game-20260101-093457.log");
}

TEST(GameLogs, PruningKeepsTheNewestTenRunsAndEverythingElse) {
    TempFolder folder;
    for (int n = 1; n <= 12; ++n) {
        touch(folder / (run(n) + ".log"));
        touch(folder / (run(n) + "-system.txt"));
    }
    touch(folder / (run(2) + ".dmp"));
    touch(folder / (run(3) + "-crash.txt"));
    touch(folder / "launcher.log");
    touch(folder / "notes.txt");
    touch(folder / (run(1) + ".txt"));  // no run's file
    fs::create_directory(folder / (run(1) + ".log.d"));

    prune_game_logs(folder.path());
    const std::vector<std::string> left = names_in(folder.path());
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(std::count(left.begin(), left.end(), run(n) + ".log"), 0) << n;
        EXPECT_EQ(std::count(left.begin(), left.end(), run(n) + "-system.txt"), 0) << n;
    }
    EXPECT_EQ(std::count(left.begin(), left.end(), run(2) + ".dmp"), 0);
    for (int n = 3; n <= 12; ++n) {
        EXPECT_EQ(std::count(left.begin(), left.end(), run(n) + ".log"), 1) << n;
    }
    for (const std::string& kept : {run(3) + "-crash.txt", std::string("launcher.log"), std::string("notes.txt"),
                                    run(1) + ".txt", run(1) + ".log.d"}) {
        EXPECT_EQ(std::count(left.begin(), left.end(), kept), 1) << kept;
    }

    // Ten runs: nothing goes; a missing folder is no error.
    const std::vector<std::string> before = names_in(folder.path());
    prune_game_logs(folder.path());
    EXPECT_EQ(names_in(folder.path()), before);
    prune_game_logs(folder / "missing");
}
