// The BIOS's file calls on host folders, path mapping and the console library's generator.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "libsys.h"

namespace fs = std::filesystem;

namespace {

// Relative device folders such as bu00 resolve against the current directory, so each test moves
// the whole process into a scratch folder. The process id in its name keeps test programs running
// at the same time apart.
class BiosFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_cwd = fs::current_path();
        dir = fs::temp_directory_path() / ("sov-bios-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        // The process steps out of the scratch folder before it is deleted, so it is not left in a
        // directory that no longer exists.
        fs::current_path(old_cwd);
        fs::remove_all(dir);
        // The path hook is global and would otherwise carry over into the next test.
        Ruze_AdjustPathCB(nullptr);
    }
    std::string map(const char* console) {
        char out[256];
        Ruze_AdjustPath(out, console, sizeof out);
        return out;
    }
    fs::path dir, old_cwd;
};

TEST_F(BiosFilesTest, CardDevicePathsBecomeAFolderAndACutName) {
    // Names are cut to 19 characters: the 21 letters A to U end at S. Mapping also creates the
    // device folder, as the next check shows.
    EXPECT_EQ(map("bu10:ABCDEFGHIJKLMNOPQRSTU"), "bu10/ABCDEFGHIJKLMNOPQRS");
    EXPECT_TRUE(fs::is_directory(dir / "bu10"));
    EXPECT_EQ(map("bu00:*"), "bu00/");
    EXPECT_EQ(map("bu00:"), "bu00/");
    EXPECT_EQ(map("cdrom:\\DATA\\FILE.BIN;1"), "cdrom:\\DATA\\FILE.BIN;1");
    // A name that would leave the device folder maps to nothing.
    EXPECT_EQ(map("bu00:../escape"), "");
    EXPECT_EQ(map("bu00:a/b"), "");
    // The cut applies to the hook's result as well: its 26 letters come back as 19, with the
    // folder part intact.
    Ruze_AdjustPathCB([](char* d, const char*, std::size_t n) {
        std::snprintf(d, n, "hooked/%s", "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        return 0;
    });
    EXPECT_EQ(map("bu00:X"), "hooked/ABCDEFGHIJKLMNOPQRS");
}

TEST_F(BiosFilesTest, JoinPutsExactlyOneSeparator) {
    char buf[32] = "left//";
    EXPECT_NE(Ruze_JoinPath(buf, "/right", sizeof buf), nullptr);
    EXPECT_STREQ(buf, "left/right");
    // "abcd", a separator, "x" and the terminator need 7 bytes, and the buffer has 5.
    char full[5] = "abcd";
    EXPECT_EQ(Ruze_JoinPath(full, "x", sizeof full), nullptr);
}

TEST_F(BiosFilesTest, ListingSortsFilesAndSkipsFoldersAndDotFiles) {
    fs::create_directories(dir / "bu00" / "sub");
    // B is created before A so that creation order cannot pass for sorted order.
    std::ofstream(dir / "bu00" / "B") << "bb";
    std::ofstream(dir / "bu00" / "A") << "a";
    std::ofstream(dir / "bu00" / ".hidden") << "x";
    DIRENTRY e{};
    ASSERT_NE(firstfile("bu00:*", &e), nullptr);
    EXPECT_STREQ(e.name, "A");
    EXPECT_EQ(e.size, 1);
    EXPECT_EQ(e.attr, 0x50);
    ASSERT_NE(nextfile(&e), nullptr);
    EXPECT_STREQ(e.name, "B");
    EXPECT_EQ(nextfile(&e), nullptr);
    EXPECT_EQ(nextfile(&e), nullptr);
    EXPECT_EQ(firstfile("bu11:*", &e), nullptr);  // an empty device folder
}

TEST_F(BiosFilesTest, OpenMapsFlagsAndRefusesWhatIsNotAFile) {
    EXPECT_EQ(ruze_open("bu00:MISSING", 0x1), -1);
    fs::create_directories(dir / "bu00" / "DIR");
    EXPECT_EQ(ruze_open("bu00:DIR", 0x1), -1);
    // These flags create the missing file and open it for writing, whereas 0x1 on a missing name
    // failed above.
    const int fd = ruze_open("bu00:NEW", 0x200 | 0x2);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ruze_write(fd, "hello", 5), 5);
    EXPECT_EQ(ruze_lseek(fd, 0, SEEK_SET), 0);
    EXPECT_EQ(ruze_close(fd), 0);
    const int rd = ruze_open("bu00:NEW", 0x1);
    // The zeroed buffer supplies the terminator, since the read delivers just the 5 bytes of the
    // file.
    char buf[8] = {};
    EXPECT_EQ(ruze_read(rd, buf, 8), 5);
    EXPECT_STREQ(buf, "hello");
    ruze_close(rd);
    EXPECT_EQ(erase("bu00:NEW"), 1);
    EXPECT_EQ(erase("bu00:NEW"), 0);
    EXPECT_EQ(ruze_ioctl(0, 0, 0), -1);
}

TEST(ConsoleRandomTest, SeedOneGivesTheConsoleSequence) {
    // Matches the example generator of the C standard: 1 * 1103515245 + 12345 = 1103527590, and
    // shifted right by 16 that is 16838.
    ruze_srand(1);
    EXPECT_EQ(ruze_rand(), 16838);
    EXPECT_EQ(ruze_rand(), 5758);
}

}  // namespace
