#pragma once
// Small file helpers for tests: a fresh folder per test and whole-file reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

/// The whole file as bytes ("" when it can't be read).
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace test_files_detail {

// Removes the folders fresh_test_folder made when the test that made them ends, passed or failed,
// and those made outside a test (a suite's set-up) when the program's tests end.
class FolderRemover : public ::testing::EmptyTestEventListener {
public:
    static FolderRemover& instance() {
        // The listener list owns it from then on.
        static FolderRemover* const remover = [] {
            auto* made = new FolderRemover;
            ::testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *remover;
    }
    void add(const std::filesystem::path& folder, bool in_test) { (in_test ? test_ : program_).push_back(folder); }
    void OnTestEnd(const ::testing::TestInfo&) override { remove(test_); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        remove(test_);
        remove(program_);
    }

private:
    static void remove(std::vector<std::filesystem::path>& folders) {
        std::error_code ignored;
        for (const auto& folder : folders) std::filesystem::remove_all(folder, ignored);
        folders.clear();
    }
    std::vector<std::filesystem::path> test_;
    std::vector<std::filesystem::path> program_;
};

}  // namespace test_files_detail

/// An empty folder in the temporary folder, named after `prefix`, this process and the running test;
/// removed when that test ends (when the program's tests end, for one made outside a test).
inline std::filesystem::path fresh_test_folder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + "-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "setup"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    test_files_detail::FolderRemover::instance().add(folder, info != nullptr);
    return folder;
}

/// A new empty folder in the temporary folder, named `prefix` and six random characters (as mkdtemp
/// makes it), or "" when it can't be made.
inline std::string new_temp_folder(const std::string& prefix) {
    std::string path = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    return mkdtemp(path.data()) != nullptr ? path : std::string();
}
