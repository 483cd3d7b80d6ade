#pragma once
// Finding the user's remastered PC edition in Steam's libraries, shared by the game program and
// the launcher. Standard library only: each program passes in its own folder test and file read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::remaster {

inline constexpr const char* data_folder_name = "windata";
inline constexpr const char* marker_folder_name = "hdmap";
inline constexpr const char* library_file_name = "libraryfolders.vdf";

/// True when the path is a folder; errors count as absent.
using IsFolder = std::function<bool(const std::filesystem::path&)>;
/// The whole file, or nothing when it can't be read.
using ReadFile = std::function<std::optional<std::string>(const std::filesystem::path&)>;

/// Where the edition keeps its assets below `folder`: folder/windata when it holds hdmap, else the
/// folder itself when it does; nothing for an empty path or a folder without either.
std::optional<std::filesystem::path> data_folder(const std::filesystem::path& folder, const IsFolder& is_folder);
/// The library folders named by the "path" lines of a libraryfolders.vdf text.
std::vector<std::filesystem::path> parse_library_folders(std::string_view text);
/// The roots, then every library their list files name, each path once.
std::vector<std::filesystem::path> steam_libraries(const std::vector<std::filesystem::path>& steam_roots,
                                                   const ReadFile& read);
/// Where Steam usually lives; `home` is the user's home folder.
std::vector<std::filesystem::path> default_steam_roots(const std::filesystem::path& home);
/// The roots to search: `steam_root` (SOV_STEAM_ROOT) alone when given and not empty, else the defaults.
std::vector<std::filesystem::path> steam_roots(const char* steam_root, const std::filesystem::path& home);
/// The edition's install folder inside a Steam library.
std::filesystem::path install_folder(const std::filesystem::path& library);

struct Found {
    std::filesystem::path install;  ///< the install folder in its library
    std::filesystem::path data;     ///< its data folder (windata, or the install folder itself)
};

/// The edition in the first library that holds it, in steam_libraries order.
std::optional<Found> find(const std::vector<std::filesystem::path>& steam_roots, const IsFolder& is_folder,
                          const ReadFile& read);

}  // namespace sov::remaster
