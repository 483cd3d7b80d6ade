#pragma once
// Small file helpers for tests: a fresh folder per test and whole-file reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// The whole file as bytes ("" when it can't be read).
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// An empty folder in the temporary folder, named after `prefix`, this process and the running test.
inline std::filesystem::path fresh_test_folder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto folder = std::filesystem::temp_directory_path() /
                        (prefix + "-" + std::to_string(::getpid()) + "-" + (info ? info->name() : "setup"));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
