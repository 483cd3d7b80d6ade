/*
 * Checks what mods can get from the disc folder: raw files, recursive listings, scene paths and
 * unpacked data. The fixture builds a small disc tree in a host folder and puts a secret file in a
 * folder beside it. Tests then call the mod functions with good and bad paths and expect null or
 * -1 for anything refused. Buffers handed back belong to the caller, so the tests release them
 * with free().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cd/cd_mod_disc.h"
#include "cd/cd_test_compressor.h"
#include "cd/cd_test_disc.h"

namespace {

using Bytes = std::vector<uint8_t>;

class CdModDiscTest : public cd_test::DiscTest {
protected:
    void SetUp() override {
        // The base set-up comes first, because root and write() belong to the base class.
        DiscTest::SetUp();
        write("BIN/FIELD.BIN", cd_test::compress(cd_test::pattern(500, 1)));
        write("SYSTEM.CNF", {'B', 'O', 'O', 'T'});
        write("EMPTY.DAT", {});
        write("A/B/C/DEEP.DAT", {1});
        // The outside folder's path begins with the root's whole path, so a check that compared
        // only leading characters would take it for part of the disc.
        outside = root.string() + "-outside";
        std::filesystem::create_directories(outside);
        std::FILE* f = std::fopen((outside + "/SECRET.DAT").c_str(), "wb");
        std::fputs("secret", f);
        std::fclose(f);
    }
    void TearDown() override {
        // With an error_code the clean-up doesn't throw, so the base tear-down still runs.
        std::error_code ec;
        std::filesystem::remove_all(outside, ec);
        DiscTest::TearDown();
    }
    std::vector<std::string> list(const char* folder, int* result = nullptr) {
        std::vector<std::string> found;
        // The callback is a plain function pointer and can't capture, so the vector travels
        // through the context argument.
        const int r = sov_native_mod_disc_list(
            folder, [](const char* path, void* context) { static_cast<std::vector<std::string>*>(context)->push_back(path); },
            &found);
        if (result) *result = r;
        // Sorting frees the expected lists from the order in which the walk meets the files.
        std::sort(found.begin(), found.end());
        return found;
    }
    std::string outside;
};

TEST_F(CdModDiscTest, ReadGivesRawFilesAndRefusesBadPaths) {
    std::size_t size = 0;
    void* data = sov_native_mod_disc_read("BIN/FIELD.BIN", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size),
              cd_test::compress(cd_test::pattern(500, 1)));
    std::free(data);
    data = sov_native_mod_disc_read("EMPTY.DAT", &size);
    // An empty file gives a real pointer and size 0, which keeps it apart from the null of a
    // failed read.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 0u);
    std::free(data);

    // Two characters plus 254 make a path of 256.
    const std::string too_long = "A/" + std::string(254, 'X');
    for (const char* bad : {"", "/SYSTEM.CNF", "BIN/../SYSTEM.CNF", "../x", "./SYSTEM.CNF", "BIN//FIELD.BIN",
                            "BIN/FIELD.BIN/", "SYSTEM CNF", "BIN", "NOPE.DAT", "A/B\\C", too_long.c_str()}) {
        EXPECT_EQ(sov_native_mod_disc_read(bad, &size), nullptr) << bad;
    }
    EXPECT_EQ(sov_native_mod_disc_read(nullptr, &size), nullptr);
    EXPECT_EQ(sov_native_mod_disc_read("SYSTEM.CNF", nullptr), nullptr);
}

TEST_F(CdModDiscTest, SymbolicLinksMustStayInsideTheDisc) {
    // Three links: one to a file outside, one to a folder outside, and a relative one whose target
    // lies in the disc. Only the last may be read or listed, so links are judged by where they
    // lead, not refused outright.
    ASSERT_EQ(symlink((outside + "/SECRET.DAT").c_str(), (root / "LEAK.DAT").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (root / "OUT").c_str()), 0);
    ASSERT_EQ(symlink("SYSTEM.CNF", (root / "ALIAS.CNF").c_str()), 0);
    std::size_t size = 0;
    EXPECT_EQ(sov_native_mod_disc_read("LEAK.DAT", &size), nullptr);
    EXPECT_EQ(sov_native_mod_disc_read("OUT/SECRET.DAT", &size), nullptr);
    void* alias = sov_native_mod_disc_read("ALIAS.CNF", &size);
    EXPECT_NE(alias, nullptr);
    std::free(alias);
    int result = 1;
    EXPECT_TRUE(list("OUT", &result).empty());
    EXPECT_EQ(result, -1);
    const auto all = list("");
    EXPECT_EQ(std::count(all.begin(), all.end(), "LEAK.DAT"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "OUT/SECRET.DAT"), 0);
    EXPECT_EQ(std::count(all.begin(), all.end(), "ALIAS.CNF"), 1);
}

TEST_F(CdModDiscTest, ListWalksTheFolderRecursively) {
    // This file exists in the root, but the space in its name keeps it out of the expected list.
    write("bad name.DAT", {1});
    int result = 1;
    EXPECT_EQ(list("", &result),
              (std::vector<std::string>{"A/B/C/DEEP.DAT", "BIN/FIELD.BIN", "EMPTY.DAT", "SYSTEM.CNF"}));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(list("A/B"), (std::vector<std::string>{"A/B/C/DEEP.DAT"}));
    // A missing folder, a file given as a folder, a step to the parent and a leading slash all end
    // in -1.
    for (const char* bad : {"NOPE", "SYSTEM.CNF", "../", "/BIN"}) {
        list(bad, &result);
        EXPECT_EQ(result, -1) << bad;
    }
    EXPECT_EQ(sov_native_mod_disc_list(nullptr, [](const char*, void*) {}, nullptr), -1);
    EXPECT_EQ(sov_native_mod_disc_list("", nullptr, nullptr), -1);
}

TEST_F(CdModDiscTest, ListStopsSixteenLevelsDown) {
    std::string path;
    // Each pass goes one folder deeper and leaves one F.DAT there, so 17 folders hold 17 files.
    for (int level = 1; level <= 17; ++level) {
        path += "D" + std::to_string(level) + "/";
        write(path + "F.DAT", {1});
    }
    const auto found = list("D1");
    // D1 is level 0; D17 is level 16 and still listed; nothing deeper exists.
    EXPECT_EQ(found.size(), 17u);
    // D18 would be level 17, so its file must not raise the count.
    write(path + "D18/F.DAT", {1});
    EXPECT_EQ(list("D1").size(), 17u);
}

TEST_F(CdModDiscTest, ScenePathsAndUnpack) {
    EXPECT_STREQ(sov_native_mod_disc_scene_path(0), "ANA/MAPINFO/S0.IMG");
    EXPECT_STREQ(sov_native_mod_disc_scene_path(1), "ANA/MAPINFO/S1.IMG");
    // The indexes on both sides of the two accepted ones give null.
    EXPECT_EQ(sov_native_mod_disc_scene_path(2), nullptr);
    EXPECT_EQ(sov_native_mod_disc_scene_path(-1), nullptr);
    EXPECT_EQ(sov_native_mod_disc_scene_path(63988), nullptr);

    const Bytes data = cd_test::pattern(777, 3);
    const Bytes file = cd_test::compress(data);
    std::size_t size = 0;
    void* out = sov_native_mod_disc_unpack(file.data(), file.size(), &size);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(Bytes(static_cast<uint8_t*>(out), static_cast<uint8_t*>(out) + size), data);
    std::free(out);
    // The stream makes one byte and then copies from 8 back, so unpacking must fail and give no
    // buffer.
    const Bytes bad{0x00, 0x00, 0x41, 0xFE, 0x05, 0xFF};
    EXPECT_EQ(sov_native_mod_disc_unpack(bad.data(), bad.size(), &size), nullptr);
    // With a size of 1 only the skipped byte 0 is left, and no end command.
    EXPECT_EQ(sov_native_mod_disc_unpack(file.data(), 1, &size), nullptr);
    EXPECT_EQ(sov_native_mod_disc_unpack(nullptr, 10, &size), nullptr);
}

}  // namespace
