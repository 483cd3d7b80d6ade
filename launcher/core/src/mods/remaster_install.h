#pragma once
// Finding the user's remastered PC edition: whether a folder holds it, and where Steam installed
// it. The lookup shared with the game program, over the launcher's files provider; never asks
// Steam itself.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "remaster/remaster_lookup.h"

namespace sov::launcher {

class RemasterInstall {
public:
    static constexpr const char* data_folder = remaster::data_folder_name;
    static constexpr const char* marker_folder = remaster::marker_folder_name;
    static constexpr const char* library_file = remaster::library_file_name;

    /// The folder holds the edition: windata/hdmap, or hdmap directly.
    static bool looks_like(const std::filesystem::path& folder);
    /// The library folders named by the "path" lines of a libraryfolders.vdf text.
    static std::vector<std::filesystem::path> parse_library_folders(std::string_view text);
    /// The roots, then every library their list files name, each path once.
    static std::vector<std::filesystem::path> steam_libraries(const std::vector<std::filesystem::path>& steam_roots);
    /// Where Steam usually lives; `home` is the user's home folder.
    static std::vector<std::filesystem::path> default_steam_roots(const std::filesystem::path& home);
    /// The edition's install folder in the first library that has it.
    static std::optional<std::filesystem::path> find(const std::vector<std::filesystem::path>& steam_roots);
};

}  // namespace sov::launcher
