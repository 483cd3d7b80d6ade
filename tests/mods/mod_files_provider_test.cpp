#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "launcher/common/temp_folder.h"
#include "mods/mod_files_provider.h"
#include "support/user_file_faults.h"

namespace fs = std::filesystem;
using sov::mods::DiskModFilesProvider;

namespace {
void put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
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
    EXPECT_FALSE(fs::exists(temp / "mods.ini.partial"));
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
        EXPECT_FALSE(fs::exists(temp / "mods.ini.partial"));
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
