#pragma once
// A fixture whose temporary folder is its own and which checks, after each test, that no decoder
// child and no temporary movie file was left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace movie_test {

/// Names in `folder` that start like the movie temporary files.
std::vector<std::string> movie_temp_files(const std::filesystem::path& folder);
/// True when this process has no child, running or unreaped.
bool no_children();
/// Sets an environment variable, or unsets it for nullptr.
void set_variable(const char* name, const char* value);

class MovieFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder_;  // the test's own files
    std::filesystem::path temp_;    // TEMP for the code under test

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;  // the temporary-folder variables
};

}  // namespace movie_test
