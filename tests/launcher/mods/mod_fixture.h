#pragma once
// Mod folders written for tests: a mod.json with the required keys and any extra members.
#include <filesystem>
#include <fstream>
#include <string>

inline void write_text(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes `folder`/`id`/mod.json for the North American disc; `extra` adds members.
inline void write_mod(const std::filesystem::path& folder, const std::string& id, const std::string& extra = "",
                      const std::string& version = "1.0.0", int api = 6) {
    write_text(folder / id / "mod.json", "{\"id\": \"" + id + "\", \"name\": \"Mod " + id + "\", \"version\": \"" +
                                             version + "\", \"game\": \"SLUS-04729\", \"api\": " + std::to_string(api) +
                                             (extra.empty() ? "" : ", " + extra) + "}");
}
