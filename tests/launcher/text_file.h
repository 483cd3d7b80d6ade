#pragma once
// Whole small files as text, for tests that set up and check files around a program.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// The file's bytes; empty when it can't be read.
inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Replaces the file, creating its folder first.
inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}
