/*
 * Binds the shared remaster lookup to the launcher's files provider. The two local helpers are
 * passed in as callbacks for testing folders and reading list files, and the class methods keep no
 * state of their own.
 */
#include "mods/remaster_install.h"

#include <iterator>
#include <string>

#include "common/files_provider.h"
#include "remaster/remaster_lookup.h"

namespace sov::launcher {

namespace fs = std::filesystem;

namespace {

// An error while asking counts as "not a folder", so the lookup passes over a path it can't
// examine.
bool is_folder(const fs::path& path) {
    std::error_code code;
    return files_provider().is_directory(path, code) && !code;
}

// Gives nothing when the file can't be opened, but an empty string for an empty file.
std::optional<std::string> read_whole(const fs::path& path) {
    std::unique_ptr<std::istream> in = files_provider().open_read(path, std::ios::binary);
    if (!in || !*in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(*in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool RemasterInstall::looks_like(const fs::path& folder) {
    return remaster::data_folder(folder, is_folder).has_value();
}

std::vector<fs::path> RemasterInstall::parse_library_folders(std::string_view text) {
    return remaster::parse_library_folders(text);
}

std::vector<fs::path> RemasterInstall::steam_libraries(const std::vector<fs::path>& steam_roots) {
    return remaster::steam_libraries(steam_roots, read_whole);
}

std::vector<fs::path> RemasterInstall::default_steam_roots(const fs::path& home) {
    return remaster::default_steam_roots(home);
}

std::optional<fs::path> RemasterInstall::find(const std::vector<fs::path>& steam_roots) {
    std::optional<remaster::Found> found = remaster::find(steam_roots, is_folder, read_whole);
    if (!found) return std::nullopt;
    return std::move(found->install);
}

}  // namespace sov::launcher
