// The start-up clean-up: the temporary files that killed writes of launcher.json and mods.ini
// leave are removed with those of the verification cache and the bug reports, and save folders
// are cleaned only while the game's lock on them can be taken. Files that merely look similar stay.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "common/atomic_file.h"
#include "common/launcher_settings.h"
#include "common/random_provider.h"
#include "launcher/common/temp_folder.h"
#include "launcher/text_file.h"
#include "mods/mod_library.h"
#include "services/file_lock.h"
#include "services/game_process.h"
#include "services/leftovers.h"
#include "window/app_paths.h"

namespace fs = std::filesystem;
using namespace sov::launcher;

namespace {

// Runs `write` in a child that dies by SIGKILL when the write syncs its temporary file, the moment
// before the rename that would have published it.
void kill_while_writing(const std::function<void()>& write) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile::use_sync_call([](const fs::path& path) {
            if (AtomicFile::temporary_target(path.filename().string())) std::raise(SIGKILL);
            return true;
        });
        write();
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // Each child drew the random numbers of its temporary name from a copy of this process's
    // generator: the next child must draw others, as a launcher started again would.
    RandomProvider::system().next();
    RandomProvider::system().next();
}

std::vector<std::string> temporaries_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : names_in(folder))
        if (AtomicFile::temporary_target(name)) names.push_back(name);
    return names;
}

class LeftoversTest : public ::testing::Test {
protected:
    TempFolder temp_;
    AppPaths paths_{temp_ / "config", temp_ / "data", temp_ / "resources", temp_ / "program"};
};

}  // namespace

TEST_F(LeftoversTest, KilledWritesLeaveTemporariesThatTheNextStartRemoves) {
    const fs::path settings = paths_.settings_file();
    LauncherSettings kept;
    kept.language = "de";
    ASSERT_TRUE(kept.save(settings));
    const std::string settings_text = read_text(settings);
    const ModLibrary library(paths_.mods_directory(), {}, "");
    write_text(paths_.mods_directory() / "mods.ini", "a\nseed=3\n");
    for (int run = 0; run < 3; ++run) {
        kill_while_writing([&] {
            LauncherSettings changed;
            changed.language = "fr";
            changed.save(settings);
        });
        kill_while_writing([&] { library.save({}, 9u); });
    }
    ASSERT_EQ(temporaries_in(settings.parent_path()).size(), 3u);
    ASSERT_EQ(temporaries_in(paths_.mods_directory()).size(), 3u);

    const fs::path cache = temp_ / "data" / "verification";
    const fs::path reports = paths_.bug_reports_directory();
    write_text(cache / "0123456789abcdef01234567.json.tmp-5-6", "partial");
    write_text(reports / "sov-native-bug-20240101-120000.zip.tmp-7-8", "partial");
    // The player's own files, with names close to the launcher's.
    const std::vector<fs::path> look_alikes = {
        settings.parent_path() / "launcher.json.tmp-1",     settings.parent_path() / "launcher.json.bak",
        settings.parent_path() / "other.json.tmp-1-2",      settings.parent_path() / "launcher.json.tmp-01-2",
        paths_.mods_directory() / "mods.ini.tmp-1-2.txt",   paths_.mods_directory() / "mods.ini.corrupt-5",
        cache / "notes.json.tmp-1-2",                       cache / "0123456789ABCDEF01234567.json.tmp-1-2",
        reports / "my-report.zip.tmp-1-2",                  temp_ / "data" / "launcher.json.tmp-1-2",
    };
    for (const fs::path& file : look_alikes) write_text(file, "mine");
    fs::create_directories(paths_.mods_directory() / "mods.ini.tmp-3-4");

    QtFileLockProvider locks;
    EXPECT_EQ(leftovers::remove(paths_, {}, locks), 8);
    EXPECT_EQ(temporaries_in(reports), std::vector<std::string>{"my-report.zip.tmp-1-2"});
    EXPECT_EQ(temporaries_in(settings.parent_path()), std::vector<std::string>{"other.json.tmp-1-2"});
    EXPECT_EQ(temporaries_in(paths_.mods_directory()), std::vector<std::string>{"mods.ini.tmp-3-4"});
    EXPECT_EQ(read_text(settings), settings_text);
    EXPECT_EQ(read_text(paths_.mods_directory() / "mods.ini"), "a\nseed=3\n");
    for (const fs::path& file : look_alikes) EXPECT_EQ(read_text(file), "mine") << file;
    EXPECT_TRUE(fs::is_directory(paths_.mods_directory() / "mods.ini.tmp-3-4"));
    EXPECT_EQ(temporaries_in(cache), (std::vector<std::string>{"0123456789ABCDEF01234567.json.tmp-1-2",
                                                                "notes.json.tmp-1-2"}));
}

// A save folder whose game lock is held elsewhere (a game that a launcher killed before left
// running, or another launcher's import) is left alone; the others are cleaned.
TEST_F(LeftoversTest, SaveFoldersAreCleanedOnlyUnderTheGamesLock) {
    const fs::path free_root = temp_ / "saves-free";
    const fs::path busy_root = temp_ / "saves-busy";
    for (const fs::path& root : {free_root, busy_root}) {
        write_text(root / ".import-staging" / "1700000000-5" / ".BASLUS-04729A", "staged");
        write_text(root / "slot0" / "BASLUS-04729A", std::string(16384, 's'));
    }
    QtFileLockProvider game;
    const std::unique_ptr<FileLockProvider::Lock> running = game.try_lock(busy_root / GameProcess::lock_file_name);
    ASSERT_NE(running, nullptr);

    QtFileLockProvider locks;
    EXPECT_EQ(leftovers::remove(paths_, {free_root, busy_root, free_root, temp_ / "missing"}, locks), 1);
    EXPECT_FALSE(fs::exists(free_root / ".import-staging"));
    EXPECT_EQ(read_text(busy_root / ".import-staging" / "1700000000-5" / ".BASLUS-04729A"), "staged");
    for (const fs::path& root : {free_root, busy_root})
        EXPECT_EQ(read_text(root / "slot0" / "BASLUS-04729A"), std::string(16384, 's'));
    // The lock taken for the clean-up is let go again, and no save folder is made.
    EXPECT_FALSE(fs::exists(free_root / GameProcess::lock_file_name));
    EXPECT_FALSE(fs::exists(temp_ / "missing"));
}
