#include "mods/remaster_install.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "common/files_provider.h"

namespace sov::launcher {

namespace fs = std::filesystem;

namespace {

bool is_folder(const fs::path& path) {
    std::error_code code;
    return files_provider().is_directory(path, code) && !code;
}

void add_once(std::vector<fs::path>& list, const fs::path& path) {
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
}

// The value of one "path" line: up to the closing quote, a backslash taking the next byte as it is.
std::optional<std::string> path_value(std::string_view line) {
    constexpr std::string_view token = "\"path\"";
    if (line.size() < token.size()) return std::nullopt;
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
    return std::nullopt;
}

}  // namespace

bool RemasterInstall::looks_like(const fs::path& folder) {
    if (folder.empty()) return false;
    return is_folder(folder / data_folder / marker_folder) || is_folder(folder / marker_folder);
}

std::vector<fs::path> RemasterInstall::parse_library_folders(std::string_view text) {
    std::vector<fs::path> folders;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::optional<std::string> value = path_value(text.substr(start, end - start));
        if (value && !value->empty()) folders.push_back(path_from_utf8(*value));
        start = end + 1;
    }
    return folders;
}

std::vector<fs::path> RemasterInstall::steam_libraries(const std::vector<fs::path>& steam_roots) {
    std::vector<fs::path> libraries;
    for (const fs::path& root : steam_roots) add_once(libraries, root);
    for (const fs::path& root : steam_roots) {
        std::unique_ptr<std::istream> in = files_provider().open_read(root / "steamapps" / library_file, std::ios::binary);
        if (!in || !*in) continue;
        const std::string text{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
        for (const fs::path& library : parse_library_folders(text)) add_once(libraries, library);
    }
    return libraries;
}

std::vector<fs::path> RemasterInstall::default_steam_roots(const fs::path& home) {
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

std::optional<fs::path> RemasterInstall::find(const std::vector<fs::path>& steam_roots) {
    for (const fs::path& library : steam_libraries(steam_roots)) {
        const fs::path folder = library / "steamapps" / "common" / "Song of Veyl";
        if (looks_like(folder)) return folder;
    }
    return std::nullopt;
}

}  // namespace sov::launcher
