// Portable or installed locations, the resource search and the game program lookup.
#include "window/app_paths.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <system_error>
#include <utility>

#include "common/files_provider.h"
#include "common/sha256.h"
#include "services/path_text.h"

namespace sov::launcher {

namespace {

// Turns one of the class's ASCII name constants into a path, so the platform's narrow encoding
// cannot change the result.
std::filesystem::path name(std::string_view text) {
    return std::filesystem::path(std::string(text));
}

// Set and non-empty environment text, decoded from the local 8-bit encoding.
QString environment_text(const char* variable) {
    // Unset and set-but-empty variables both give an empty text, so callers need only test
    // isEmpty().
    return QString::fromLocal8Bit(qgetenv(variable));
}

// Callers get only the yes or no; the error code behind it is dropped here.
bool provider_exists(const std::filesystem::path& path) {
    std::error_code code;
    return files_provider().exists(path, code);
}

}  // namespace

// All four parameters have the same type, so swapped arguments would still compile: the order is
// configuration, data, resources, program.
AppPaths::AppPaths(std::filesystem::path config, std::filesystem::path data, std::filesystem::path resource,
                   std::filesystem::path program)
    : config_directory_(std::move(config)),
      data_directory_(std::move(data)),
      resource_directory_(std::move(resource)),
      program_directory_(std::move(program)) {}

// The QCoreApplication must already exist, because Qt works out the program folder from it.
AppPaths AppPaths::standard() {
    return for_program(to_path(QCoreApplication::applicationDirPath()));
}

AppPaths AppPaths::for_program(const std::filesystem::path& program) {
    std::filesystem::path config;
    std::filesystem::path data;
    // Any kind of entry counts as the marker; its content is never read.
    if (provider_exists(program / name(portable_marker))) {
        // Portable mode uses one folder for both roles, so launcher.json ends up next to games,
        // logs and cards in "user".
        data = program / name(portable_folder);
        std::error_code ignored;
        // A failure to create the folder is not reported; the same paths are returned and the
        // first write into them will show the problem.
        files_provider().create_directories(data, ignored);
        config = data;
    } else {
        // Qt builds these locations from the application's organisation and name, so both must be
        // set before this runs. Unlike the portable branch, this one creates no folder.
        config = to_path(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
        data = to_path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    }
    return AppPaths(std::move(config), std::move(data), find_resources(program), program);
}

// The first match wins: the environment override, the folder beside the program, the shared
// folder, then the bundle. Only the two middle candidates are tested for the catalogue file. The
// override and the last fallback are returned untested, so a returned path does not prove that the
// resources exist.
std::filesystem::path AppPaths::find_resources(const std::filesystem::path& program) {
    const QString override_text = environment_text(resource_override);
    if (!override_text.isEmpty()) {
        return to_path(override_text);
    }
    const std::filesystem::path beside = program / name(resource_directory_name);
    if (provider_exists(beside / name(catalog_name))) {
        return beside;
    }
    // For a program in /usr/bin this gives /usr/bin/../share/sov-native/launcher-data; the ".."
    // stays in the path.
    const std::filesystem::path shared = program / name(shared_resources) / name(resource_directory_name);
    if (provider_exists(shared / name(catalog_name))) {
        return shared;
    }
    return program / name(bundle_resources) / name(resource_directory_name);
}

std::filesystem::path AppPaths::to_path(const QString& text) {
    return path_from_text(text);
}

QString AppPaths::to_text(const std::filesystem::path& path) {
    return text_from_path(path);
}

std::filesystem::path AppPaths::settings_file() const {
    return config_directory_ / name(settings_name);
}

std::filesystem::path AppPaths::default_games_root() const {
    return data_directory_ / name(games_name);
}

// For example "us" gives "cards" and "eu" gives "cards-eu", both directly under the data folder.
std::filesystem::path AppPaths::default_save_root(std::string_view release_id) const {
    if (release_id == "us") {
        return data_directory_ / name(us_cards_name);
    }
    return data_directory_ / (std::string(region_cards_prefix) + std::string(release_id));
}

std::filesystem::path AppPaths::snapshot_file(const std::filesystem::path& data_path,
                                              std::string_view manifest_sha256) const {
    // The newline keeps the two parts apart, so text moving from the end of the path to the start
    // of the digest still changes the key. The path is used as spelled: two spellings of one
    // folder get two cache files.
    const std::string key = path_to_utf8(data_path) + "\n" + std::string(manifest_sha256);
    Sha256 hash;
    hash.update(key.data(), key.size());
    const std::string digest = hash.hex_digest();
    // The first 24 of the 64 hex digits, 96 bits, name the file, which keeps the name short and
    // free of characters from the path.
    return data_directory_ / name(snapshots_name) /
           (digest.substr(0, snapshot_name_digits) + std::string(snapshot_suffix));
}

std::filesystem::path AppPaths::logs_directory() const {
    return data_directory_ / name(logs_name);
}

std::filesystem::path AppPaths::launcher_log_file() const {
    return logs_directory() / name(launcher_log_name);
}

std::filesystem::path AppPaths::bug_reports_directory() const {
    return data_directory_ / name(bug_reports_name);
}

std::filesystem::path AppPaths::sessions_directory() const {
    return data_directory_ / name(sessions_name);
}

std::filesystem::path AppPaths::mods_directory() const {
    return data_directory_ / name(mods_name);
}

// Shares the folder name "mods" with mods_directory(), but lies under the read-only resources
// instead of the data folder.
std::filesystem::path AppPaths::bundled_mods_directory() const {
    return resource_directory_ / name(mods_name);
}

std::filesystem::path AppPaths::catalog_file() const {
    return resource_directory_ / name(catalog_name);
}

// An empty runtime is answered before the override is read, so the override cannot supply a
// program for a release without one. Otherwise the override wins for whatever runtime is asked
// for, and is returned without a check that the file exists.
std::filesystem::path AppPaths::game_executable(std::string_view runtime) const {
    if (runtime.empty()) {
        return {};
    }
    const QString override_text = environment_text(executable_override);
    if (!override_text.isEmpty()) {
        return to_path(override_text);
    }
    // The game programs are installed beside the launcher under their catalogue names; a name
    // that would reach another folder is never looked up.
    if (runtime.find_first_of("/\\") != std::string_view::npos || runtime == "." || runtime == "..") {
        return {};
    }
    // A runtime "game" becomes "game.exe" on Windows and stays "game" elsewhere.
    const std::filesystem::path candidate = program_directory_ / (std::string(runtime) + std::string(executable_suffix));
    std::error_code code;
    // A folder that happens to carry the program's name does not count as found.
    if (files_provider().is_regular_file(candidate, code)) {
        return candidate;
    }
    return {};
}

}  // namespace sov::launcher
