// User folders: the environment's fallbacks, folder making and portable mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/user_folders.h"
#include "support/run_process.h"

namespace fs = std::filesystem;

namespace {

// These tests cover where the program keeps its files. The first group calls the folder functions
// directly, after setting the environment variables of this process. The second group copies a
// helper program into a folder of its own and runs it there, because the portable marker is looked
// for beside the running program. The helper prints two lines, the portable folder or "(none)" and
// then the folder asked for, and the tests compare that output.
struct EnvCase {
    const char* xdg_data;
    const char* xdg_state;
    const char* local;
    const char* home;
    SovNativeUserFolder kind;
    const char* name;
    const char* expected;  // nullptr: fails
};

// A null value removes the variable while "" sets it to nothing. The cases need both, since an
// empty variable must be passed over just like a missing one.
void set_or_unset(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(UserFoldersTest, EnvironmentFallbacks) {
    // Each row removes one more source. The XDG variable of the kind asked for wins, then
    // LOCALAPPDATA, which serves both kinds, then HOME with .local/share for data or .local/state
    // for state. With HOME empty or unset too, the call fails.
    const EnvCase cases[] = {
        {"/xd", "/xs", "/la", "/h", SOV_NATIVE_USER_DATA, "logs", "/xd/sov-native/logs"},
        {"/xd", "/xs", "/la", "/h", SOV_NATIVE_USER_STATE, "sessions", "/xs/sov-native/sessions"},
        {"", nullptr, "/la", "/h", SOV_NATIVE_USER_DATA, "cards", "/la/sov-native/cards"},
        {"", nullptr, "/la", "/h", SOV_NATIVE_USER_STATE, "sessions", "/la/sov-native/sessions"},
        {"", "", "", "/h", SOV_NATIVE_USER_DATA, "logs", "/h/.local/share/sov-native/logs"},
        {nullptr, nullptr, nullptr, "/h", SOV_NATIVE_USER_STATE, "sessions", "/h/.local/state/sov-native/sessions"},
        {nullptr, nullptr, nullptr, "", SOV_NATIVE_USER_DATA, "logs", nullptr},
        {nullptr, nullptr, nullptr, nullptr, SOV_NATIVE_USER_STATE, "sessions", nullptr},
    };
    for (const EnvCase& c : cases) {
        // All four are set or unset for each row, so neither the real environment nor the row
        // before can decide the result.
        set_or_unset("XDG_DATA_HOME", c.xdg_data);
        set_or_unset("XDG_STATE_HOME", c.xdg_state);
        set_or_unset("LOCALAPPDATA", c.local);
        set_or_unset("HOME", c.home);
        char path[256];
        const int rc = sov_native_user_folder(c.kind, c.name, path, sizeof path);
        if (c.expected) {
            EXPECT_EQ(rc, 0) << c.expected;
            EXPECT_STREQ(path, c.expected);
        } else {
            EXPECT_EQ(rc, -1);
        }
    }
}

TEST(UserFoldersTest, PathOneByteTooSmallFails) {
    unsetenv("XDG_DATA_HOME");
    setenv("LOCALAPPDATA", "/la", 1);
    const std::string expected = "/la/sov-native/logs";
    char path[64];
    // The text is 19 characters long. A size of 19 leaves no room for the terminating zero and
    // fails, while 20 just fits.
    EXPECT_EQ(sov_native_user_folder(SOV_NATIVE_USER_DATA, "logs", path, expected.size()), -1);
    EXPECT_EQ(sov_native_user_folder(SOV_NATIVE_USER_DATA, "logs", path, expected.size() + 1), 0);
    EXPECT_EQ(path, expected);
}

TEST(UserFoldersTest, MakeFolders) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("sov-folders-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path deep = root / "a" / "b" / "c";
    EXPECT_EQ(sov_native_make_folders(deep.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_EQ(sov_native_make_folders(deep.c_str()), 0);  // already there
    // Here a and b exist already and only the last folder is new.
    EXPECT_EQ(sov_native_make_folders((root / "a" / "b" / "d").c_str()), 0);
    EXPECT_EQ(sov_native_make_folders((deep.string() + "/").c_str()), 0);
    // A file in the way is not a folder.
    std::ofstream(root / "file") << "x";
    EXPECT_EQ(sov_native_make_folders((root / "file").c_str()), -1);
    // The file is now a parent in the path rather than its end, which must fail as well.
    EXPECT_EQ(sov_native_make_folders((root / "file" / "below").c_str()), -1);
    // A single name of 5000 characters is longer than Linux file systems accept.
    EXPECT_EQ(sov_native_make_folders(std::string(5000, 'a').c_str()), -1);
    EXPECT_EQ(sov_native_make_folders(""), -1);
    fs::remove_all(root);
}

class PortableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sov-portable-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        program = dir / "crash_child";
        // Running a copy keeps the marker and the user folder out of the directory the helper was
        // built in.
        fs::copy_file(CRASH_CHILD, program);
        fs::permissions(program, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir, program;
};

TEST_F(PortableTest, MarkerFileMakesTheUserFolderBesideTheProgram) {
    // The marker is an empty file, so its presence alone switches portable mode on.
    std::ofstream(dir / "portable.txt") << "";
    const ProcessResult r = run_process(program.string(), {"folders", "state", "sessions"});
    // The portable path has no sov-native part: the named folder sits directly in "user".
    EXPECT_EQ(r.out, (dir / "user").string() + "\n" + (dir / "user" / "sessions").string() + "\n");
    EXPECT_TRUE(fs::is_directory(dir / "user"));
}

TEST_F(PortableTest, MarkerFolderAlsoCounts) {
    fs::create_directory(dir / "portable.txt");
    const ProcessResult r = run_process(program.string(), {"folders", "data", "logs"});
    // Only the first line is compared, up to its line break, as it alone tells whether the marker
    // was accepted.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), (dir / "user").string());
}

TEST_F(PortableTest, WithoutMarkerTheEnvironmentDecides) {
    const ProcessResult r =
        run_process(program.string(), {"folders", "data", "logs"}, {"XDG_DATA_HOME=/d", "LOCALAPPDATA="});
    EXPECT_EQ(r.out, "(none)\n/d/sov-native/logs\n");
}

TEST_F(PortableTest, FolderThatCantBeMadeFallsBack) {
    std::ofstream(dir / "portable.txt") << "";
    // A plain file already holds the name "user", so the folder can't be made there. The helper
    // then has to use the environment and say so on its error output.
    std::ofstream(dir / "user") << "a file where the folder should be";
    const ProcessResult r = run_process(program.string(), {"folders", "data", "logs"}, {"XDG_DATA_HOME=/d"});
    EXPECT_EQ(r.out, "(none)\n/d/sov-native/logs\n");
    EXPECT_NE(r.err.find("[sov-native] portable.txt is next to the game, but "), std::string::npos) << r.err;
}

}  // namespace
