#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <set>

#include "launcher/common/temp_folder.h"
#include "mods/mod_files_provider.h"
#include "support/user_file_faults.h"
#include "support/writer_race.h"

namespace fs = std::filesystem;
using sov::mods::DiskModFilesProvider;

namespace {
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The names in `folder` that begin with the stem of the list's temporary files.
std::vector<std::string> partials(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("mods.ini.partial")) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(DiskModFiles, ReadSizeAndKinds) {
    TempFolder temp;
    DiskModFilesProvider disk;
    put(temp / "empty", "");
    put(temp / "a.txt", "abc");
    std::string bytes = "previous";
    EXPECT_FALSE(disk.read(temp / "missing", bytes));
    EXPECT_EQ(bytes, "previous");
    EXPECT_TRUE(disk.read(temp / "empty", bytes));
    EXPECT_EQ(bytes, "");
    EXPECT_TRUE(disk.read(temp / "a.txt", bytes));
    EXPECT_EQ(bytes, "abc");
    EXPECT_EQ(disk.size(temp / "a.txt"), 3u);
    EXPECT_FALSE(disk.size(temp.path()).has_value());
    EXPECT_FALSE(disk.size(temp / "missing").has_value());
    EXPECT_FALSE(disk.is_file(temp.path()));
    EXPECT_TRUE(disk.is_folder(temp.path()));
    EXPECT_FALSE(disk.is_folder(temp / "a.txt"));
    EXPECT_TRUE(disk.is_file(temp / "a.txt"));
}

TEST(DiskModFiles, FilesUnderListsRelativePathsAndKeepsWhatWasThere) {
    TempFolder temp;
    DiskModFilesProvider disk;
    put(temp / "mod" / "top.lua", "x");
    put(temp / "mod" / "sub" / "inner.lua", "y");
    fs::create_directories(temp / "outside");
    put(temp / "outside" / "secret.lua", "z");
    fs::create_directory_symlink(temp / "outside", temp / "mod" / "link");
    std::vector<fs::path> files{"kept"};
    ASSERT_TRUE(disk.files_under(temp / "mod", files));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<fs::path>{"kept", fs::path("sub") / "inner.lua", "top.lua"}));

    std::vector<fs::path> none;
    EXPECT_FALSE(disk.files_under(temp / "missing", none));
    EXPECT_TRUE(none.empty());
}

TEST(DiskModFiles, WriteReplacesThroughAPartialFile) {
    TempFolder temp;
    DiskModFilesProvider disk;
    EXPECT_FALSE(disk.write(temp / "no" / "such" / "mods.ini", "a\n"));
    EXPECT_FALSE(fs::exists(temp / "no"));
    put(temp / "mods.ini", "old\n");
    ASSERT_TRUE(disk.write(temp / "mods.ini", "new\n"));
    std::string bytes;
    ASSERT_TRUE(disk.read(temp / "mods.ini", bytes));
    EXPECT_EQ(bytes, "new\n");
    EXPECT_TRUE(partials(temp.path()).empty());
}

// The mods list is the player's: a write that fails at any step leaves the old list as it was.
TEST(DiskModFiles, EveryFailedStepOfAWriteKeepsTheOldFile) {
    TempFolder temp;
    DiskModFilesProvider disk;
    put(temp / "mods.ini", "mine\nyours\n");
    for (const user_file_faults::Step step : user_file_faults::replacement_steps) {
        SCOPED_TRACE(user_file_faults::name(step));
        {
            user_file_faults::Failing fault(step);
            EXPECT_FALSE(disk.write(temp / "mods.ini", "mine\noff=mine\n"));
        }
        std::string bytes;
        ASSERT_TRUE(disk.read(temp / "mods.ini", bytes));
        EXPECT_EQ(bytes, "mine\nyours\n");
        EXPECT_TRUE(partials(temp.path()).empty());
    }
}

// Two games saving their in-game toggles at once never leave the list empty or mixed.
TEST(DiskModFiles, TwoWritersAtOnceNeverLeaveAnEmptyOrMixedList) {
    TempFolder temp;
    // Long enough that one writer's bytes and the tail of the other's would show.
    const auto list = [](int writer, int round) {
        std::string text;
        for (int line = 0; line < 200; ++line)
            text += "mod-" + std::to_string(writer) + "-" + std::to_string(round % 20) + "\n";
        return text;
    };
    std::set<std::string> whole;
    for (int writer = 0; writer < 2; ++writer)
        for (int round = 0; round < 20; ++round) whole.insert(list(writer, round));
    put(temp / "mods.ini", list(0, 0));
    writer_race::race(
        temp / "mods.ini", 200,
        [&](int writer, int round) { return DiskModFilesProvider().write(temp / "mods.ini", list(writer, round)); },
        [&](const std::string& text) { return whole.count(text) == 1; });
    EXPECT_TRUE(partials(temp.path()).empty());
}

// A game killed in the middle of saving the list leaves its temporary file; the next save removes
// it once that game is gone and keeps the file of a save still going on, and what only looks like
// one of them.
TEST(DiskModFiles, TheNextWriteRemovesADeadWritersPartialFileOnly) {
    TempFolder temp;
    DiskModFilesProvider disk;
    put(temp / "mods.ini", "mine\n");
    // The live one first: the dead one's write would remove a dead one's file.
    const user_file_faults::Stopped writing([&] { disk.write(temp / "mods.ini", "live\n"); });
    const pid_t live = writing.pid();
    ASSERT_GT(live, 0);
    const pid_t dead = user_file_faults::interrupted_writer(SIGKILL, [&] { disk.write(temp / "mods.ini", "dead\n"); });
    ASSERT_GT(dead, 0);
    const std::vector<std::string> left = partials(temp.path());
    ASSERT_EQ(left.size(), 2u);
    const std::string d = std::to_string(dead);
    std::string dead_file;
    std::string live_file;
    for (const std::string& name : left) {
        if (name.starts_with("mods.ini.partial-" + d + "-")) dead_file = name;
        if (name.starts_with("mods.ini.partial-" + std::to_string(live) + "-")) live_file = name;
    }
    ASSERT_FALSE(dead_file.empty()) << left[0] << " " << left[1];
    ASSERT_FALSE(live_file.empty()) << left[0] << " " << left[1];
    const std::vector<std::string> look_alikes = {
        "mods.ini.partial",
        "mods.ini.partial-" + d + "-0123abc",
        "mods.ini.partial-" + d + "-0123ABCD",
        "mods.ini.partial-0" + d + "-0123abcd",
        "mods.ini.partial-" + d + "-0123abcd0",
        "mods.ini.partial-" + d,
        "mods.ini.partial" + d + "-0123abcd",
    };
    for (const std::string& name : look_alikes) put(temp / name, "look-alike");
    // Not regular files: a folder, and a link to the list itself.
    fs::create_directories(temp / ("mods.ini.partial-" + d + "-0123abce"));
    fs::create_symlink(temp / "mods.ini", temp / ("mods.ini.partial-" + d + "-0123abcf"));
    std::vector<std::string> kept = partials(temp.path());
    kept.erase(std::find(kept.begin(), kept.end(), dead_file));

    ASSERT_TRUE(disk.write(temp / "mods.ini", "new\n"));
    std::string bytes;
    ASSERT_TRUE(disk.read(temp / "mods.ini", bytes));
    EXPECT_EQ(bytes, "new\n");
    EXPECT_EQ(partials(temp.path()), kept);
    for (const std::string& name : look_alikes) {
        ASSERT_TRUE(disk.read(temp / name, bytes));
        EXPECT_EQ(bytes, "look-alike") << name;
    }
}

// Something there that cannot be read is not an empty file: a folder in its place (which a stream
// reader answers with an exception) and an I/O error both give false and leave the bytes alone.
TEST(DiskModFiles, ReadThatFailsGivesFalse) {
    TempFolder temp;
    DiskModFilesProvider disk;
    fs::create_directories(temp / "folder.ini");
    put(temp / "mods.ini", "mine\n");
    std::string bytes = "before";
    EXPECT_FALSE(disk.read(temp / "folder.ini", bytes));
    {
        user_file_faults::Failing fault(user_file_faults::Step::Read);
        EXPECT_FALSE(disk.read(temp / "mods.ini", bytes));
    }
    EXPECT_EQ(bytes, "before");
}

TEST(DiskModFiles, InstalledProviderAndBackToDisk) {
    DiskModFilesProvider other;
    sov::mods::ModFilesProvider& disk = sov::mods::mod_files_provider();
    sov::mods::use_mod_files_provider(&other);
    EXPECT_EQ(&sov::mods::mod_files_provider(), &other);
    sov::mods::use_mod_files_provider(nullptr);
    EXPECT_EQ(&sov::mods::mod_files_provider(), &disk);
}
