/*
 * Gives each movie test its own temporary folder and puts the environment back afterwards. Set-up
 * saves the three temporary-folder variables, then points TEMP at a new folder. Tear-down looks
 * for leftover children and files first, since deleting the folder would hide the files, then
 * restores what was saved.
 */
#include "movie/movie_test_support.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

#include "support/test_files.h"

namespace movie_test {

std::vector<std::string> movie_temp_files(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code the iterator doesn't throw on a folder it can't open; the list is then
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sov-native-movie-", 0) == 0) names.push_back(name);
    }
    return names;
}

bool no_children() {
    siginfo_t info{};
    // WNOWAIT leaves any child as it is; ECHILD means there is none at all.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) != 0 && errno == ECHILD;
}

void set_variable(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

void MovieFolderTest::SetUp() {
    for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        // nullopt marks a variable that was unset, so tear-down unsets it again instead of leaving
        // it empty.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    folder_ = fresh_test_folder("sov-movie");
    temp_ = folder_ / "temp";
    std::filesystem::create_directories(temp_);
    setenv("TEMP", temp_.c_str(), 1);
}

void MovieFolderTest::TearDown() {
    EXPECT_TRUE(no_children());
    EXPECT_EQ(movie_temp_files(temp_), std::vector<std::string>{});
    std::filesystem::remove_all(folder_);
    for (const auto& [name, value] : saved_) set_variable(name, value ? value->c_str() : nullptr);
}

}  // namespace movie_test
