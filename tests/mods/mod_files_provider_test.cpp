#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "launcher/common/temp_folder.h"
#include "mods/mod_files_provider.h"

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

TEST(DiskModFiles, InstalledProviderAndBackToDisk) {
    DiskModFilesProvider other;
    sov::mods::ModFilesProvider& disk = sov::mods::mod_files_provider();
    sov::mods::use_mod_files_provider(&other);
    EXPECT_EQ(&sov::mods::mod_files_provider(), &other);
    sov::mods::use_mod_files_provider(nullptr);
    EXPECT_EQ(&sov::mods::mod_files_provider(), &disk);
}
