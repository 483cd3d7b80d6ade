// The temporary folder of movie playback and the files made in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "movie/movie_source.h"
#include "movie/movie_test_support.h"

namespace {

using MovieTemp = movie_test::MovieFolderTest;
using movie_test::set_variable;

const char kName[] = "/sov-native-movie-";

// The order is TEMP, TMP, TMPDIR and then P_tmpdir. An empty variable counts as not set, so the
// rows with "" and with null expect the same folder.
TEST_F(MovieTemp, FolderComesFromTheFirstVariableSet) {
    const std::string a = (folder_ / "a").string(), b = (folder_ / "b").string(), c = (folder_ / "c").string();
    for (const std::string& f : {a, b, c}) std::filesystem::create_directories(f);
    const char* p_tmpdir = P_tmpdir;
    // The rows keep pointers into `a`, `b` and `c`, which therefore have to outlive the table.
    const struct {
        const char* temp;
        const char* tmp;
        const char* tmpdir;
        std::string folder;
    } cases[] = {
        {a.c_str(), b.c_str(), c.c_str(), a},
        {"", b.c_str(), c.c_str(), b},
        {nullptr, b.c_str(), c.c_str(), b},
        {"", "", c.c_str(), c},
        {nullptr, nullptr, c.c_str(), c},
        {"", "", "", p_tmpdir},
        {nullptr, nullptr, nullptr, p_tmpdir},
    };
    for (const auto& t : cases) {
        set_variable("TEMP", t.temp);
        set_variable("TMP", t.tmp);
        set_variable("TMPDIR", t.tmpdir);
        char path[4096];
        std::FILE* file = nullptr;
        ASSERT_EQ(sov_movie_temp_file(path, sizeof(path), &file), 0) << t.folder;
        const std::string made = path;
        // The last six characters differ from run to run, so they are cut off before comparing;
        // the next check makes sure the placeholder was really replaced.
        EXPECT_EQ(made.substr(0, made.size() - 6), t.folder + kName);
        EXPECT_NE(made.substr(made.size() - 6), "XXXXXX");
        // Opened for writing and reading back.
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(std::fwrite("frame", 1, 5, file), 5u);
        std::rewind(file);
        char back[5] = {};
        EXPECT_EQ(std::fread(back, 1, 5, file), 5u);
        EXPECT_EQ(std::memcmp(back, "frame", 5), 0);
        std::fclose(file);
        // Unlike the streams of a prepared movie, this file keeps its name after closing, so the
        // caller has to remove it.
        EXPECT_TRUE(std::filesystem::exists(made));
        std::filesystem::remove(made);
    }
}

TEST_F(MovieTemp, FailuresEmptyThePathAndCreateNothing) {
    const std::string missing = (folder_ / "missing").string();
    // Folder, 18 characters of name, 6 of suffix and the terminating zero: a folder path of 10
    // characters needs 35 bytes.
    const std::size_t fits = temp_.string().size() + std::strlen(kName) + 6 + 1;
    const struct {
        const char* name;
        std::string folder;
        std::size_t path_size;
        int result;
    } cases[] = {
        {"missing folder", missing, 4096, -1},
        {"name one byte too long", temp_.string(), fits - 1, -1},
        {"room for nothing", temp_.string(), 1, -1},
        {"name that just fits", temp_.string(), fits, 0},
    };
    for (const auto& c : cases) {
        setenv("TEMP", c.folder.c_str(), 1);
        char path[4096];
        // Path and stream start with values that are neither empty nor null, so the checks below
        // prove that a failure resets both. The made-up stream pointer is never used as a stream.
        std::memset(path, '?', sizeof(path));
        std::FILE* file = reinterpret_cast<std::FILE*>(&path);
        EXPECT_EQ(sov_movie_temp_file(path, c.path_size, &file), c.result) << c.name;
        if (c.result != 0) {
            // Even a buffer of one byte has room for this terminator.
            EXPECT_EQ(path[0], '\0') << c.name;
            EXPECT_EQ(file, nullptr) << c.name;
            EXPECT_EQ(movie_test::movie_temp_files(temp_), std::vector<std::string>{}) << c.name;
        } else {
            EXPECT_EQ(std::strlen(path), fits - 1);
            std::fclose(file);
            std::filesystem::remove(path);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
