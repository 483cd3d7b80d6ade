// Setting a player's file aside: the copy takes a name nothing has, and nothing already there is
// replaced, whatever holds the names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/user_file.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Each test starts with a fresh folder holding one small file and calls sov::set_aside_user_file
// on it with a number that becomes part of the copy's name. The tests then look at the folder
// itself: which name holds the player's bytes, and whether whatever held the other names is
// unchanged. The folder is removed after each test, so a copy left by one can't take a name in the
// next.
class UserFileAsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fresh_test_folder("sov-user-file");
        path = (folder / "preferences.ini").string();
        std::ofstream(path, std::ios::binary) << "player's bytes";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::string path;
};

TEST_F(UserFileAsideTest, TheCopyTakesTheFirstFreeName) {
    const std::string base = path + ".corrupt-1700000000";
    const struct {
        const char* name;
        void (*occupy)(const std::string& base);
        const char* expected;
    } cases[] = {
        {"nothing there", [](const std::string&) {}, ""},
        {"a copy of the same second", [](const std::string& b) { std::ofstream(b) << "first"; }, "-2"},
        {"a copy, a folder and a dangling link",
         [](const std::string& b) {
             std::ofstream(b) << "first";
             fs::create_directory(b + "-2");
             // The link's target is never created, so a check that follows links would take "-3"
             // for a free name.
             fs::create_symlink(b + "-gone", b + "-3");
         },
         "-4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the copies of the case before must go or they would shift
        // the expected suffix.
        for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
        std::ofstream(path, std::ios::binary) << "player's bytes";
        c.occupy(base);
        std::string kept;
        ASSERT_EQ(sov::set_aside_user_file(path, 1700000000, &kept), sov::UserFileAside::Moved);
        EXPECT_EQ(kept, base + c.expected);
        EXPECT_EQ(slurp(kept), "player's bytes");
        // symlink_status doesn't follow links, so even a dangling link left at the old path would
        // fail this.
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        // With nothing in the way, the kept copy is base itself and holds the player's bytes, not
        // "first".
        if (kept != base) {
            EXPECT_EQ(slurp(base), "first");
        }
    }
}

TEST_F(UserFileAsideTest, WithEveryNameTakenTheFileStaysWhereItIs) {
    const std::string base = path + ".corrupt-5";
    std::ofstream(base) << "copy";
    // Together with base this takes 1000 names: the one without a suffix, then "-2" to "-1000".
    for (int n = 2; n <= 1000; ++n) std::ofstream(base + "-" + std::to_string(n)) << "copy";
    std::string reason;
    EXPECT_EQ(sov::set_aside_user_file(path, 5, nullptr, &reason), sov::UserFileAside::Failed);
    EXPECT_NE(reason.find("File exists"), std::string::npos) << reason;
    EXPECT_EQ(slurp(path), "player's bytes");
    EXPECT_EQ(slurp(base + "-1000"), "copy");
}

TEST_F(UserFileAsideTest, NothingToSetAside) {
    fs::remove(path);
    std::string kept = "untouched";
    EXPECT_EQ(sov::set_aside_user_file(path, 5, &kept), sov::UserFileAside::Missing);
    // The output string is written only when a file was moved, so a caller's earlier value
    // survives.
    EXPECT_EQ(kept, "untouched");
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
