/*
 * Looks for the edition by walking from Steam roots to libraries to install folders and returning
 * the first install folder that holds the marker folder. The roots are either the one given or the
 * platform's defaults, and each root's list file can add further libraries. Folder tests and file
 * reads go through the two callbacks the caller passes in, and nothing is kept between calls.
 */
#include "remaster/remaster_lookup.h"

#include <algorithm>
#include <cstdlib>

namespace sov::remaster {

namespace fs = std::filesystem;

namespace {

// Paths are compared as written, not resolved on disk, so a link and its target both stay in the
// list. The first sighting keeps its place, which sets the search order.
void add_once(std::vector<fs::path>& list, const fs::path& path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

// The value of one "path" line: up to the closing quote, a backslash taking the next byte as it is.
std::optional<std::string> path_value(std::string_view line) {
    constexpr std::string_view token = "\"path\"";
    if (line.size() < token.size()) return std::nullopt;
    // The token includes both quotes, so a longer key that merely ends in path doesn't match. The
    // next quote after it opens the value: "path" "D:\\Games" gives D:\Games.
    const std::size_t key = line.find(token);
    if (key == std::string_view::npos) return std::nullopt;
    const std::size_t open = line.find('"', key + token.size());
    if (open == std::string_view::npos) return std::nullopt;
    std::string value;
    for (std::size_t i = open + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') return value;
        if (c == '\\' && i + 1 < line.size()) {
            value += line[++i];
        } else {
            value += c;
        }
    }
    // The line ended before a closing quote, so the partial value is dropped.
    return std::nullopt;
}

// Going through u8string makes the path read the bytes as UTF-8; on Windows a plain char string
// would be read in the system's code page.
fs::path path_from_utf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

}  // namespace

std::optional<fs::path> data_folder(const fs::path& folder, const IsFolder& is_folder) {
    if (folder.empty()) return std::nullopt;
    // The marker is tested inside windata, so a windata folder without it doesn't hide a marker
    // directly in the folder.
    fs::path wrapped = folder / data_folder_name;
    if (is_folder(wrapped / marker_folder_name)) return wrapped;
    if (is_folder(folder / marker_folder_name)) return folder;
    return std::nullopt;
}

std::vector<fs::path> parse_library_folders(std::string_view text) {
    std::vector<fs::path> folders;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::optional<std::string> value = path_value(text.substr(start, end - start));
        if (value && !value->empty()) folders.push_back(path_from_utf8(*value));
        // On a last line without a newline this goes one past the text's size, which ends the
        // loop.
        start = end + 1;
    }
    return folders;
}

std::vector<fs::path> steam_libraries(const std::vector<fs::path>& steam_roots, const ReadFile& read) {
    std::vector<fs::path> libraries;
    // All roots go in before any listed library, so they are searched first, and a root without a
    // readable list still counts as a library.
    for (const fs::path& root : steam_roots) add_once(libraries, root);
    for (const fs::path& root : steam_roots) {
        const std::optional<std::string> text = read(root / "steamapps" / library_file_name);
        if (!text) continue;
        for (const fs::path& library : parse_library_folders(*text)) add_once(libraries, library);
    }
    return libraries;
}

std::vector<fs::path> default_steam_roots(const fs::path& home) {
    std::vector<fs::path> roots;
#ifdef _WIN32
    (void)home;
    for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles"}) {
        const char* value = std::getenv(variable);
        if (value && *value) roots.push_back(path_from_utf8(value) / "Steam");
    }
    roots.emplace_back("C:/Program Files (x86)/Steam");
#elif defined(__APPLE__)
    if (!home.empty()) roots.push_back(home / "Library" / "Application Support" / "Steam");
#else
    // The classic install links ~/.steam/steam to the real root; newer ones live in the data folder.
    if (!home.empty()) {
        roots.push_back(home / ".steam" / "steam");
        roots.push_back(home / ".local" / "share" / "Steam");
    }
#endif
    return roots;
}

std::vector<fs::path> steam_roots(const char* steam_root, const fs::path& home) {
    if (steam_root && *steam_root) return {path_from_utf8(steam_root)};
    return default_steam_roots(home);
}

fs::path install_folder(const fs::path& library) { return library / "steamapps" / "common" / "Song of Veyl"; }

std::optional<Found> find(const std::vector<fs::path>& steam_roots, const IsFolder& is_folder, const ReadFile& read) {
    for (const fs::path& library : steam_libraries(steam_roots, read)) {
        fs::path install = install_folder(library);
        // The data path is a separate object, so moving the install path out leaves it intact.
        if (std::optional<fs::path> data = data_folder(install, is_folder)) return Found{std::move(install), *data};
    }
    return std::nullopt;
}

}  // namespace sov::remaster
