#pragma once
// Every location the launcher uses, derived from four base folders: configuration, data,
// read-only resources and the launcher program's own folder. Installed mode uses the platform's
// per-user folders; a "portable.txt" beside the program keeps everything beside it instead.
#include <QString>
#include <filesystem>
#include <string_view>

namespace sov::launcher {

class AppPaths {
public:
    static constexpr std::string_view application_name = "sov-native";
    static constexpr std::string_view portable_marker = "portable.txt";
    static constexpr std::string_view portable_folder = "user";
    static constexpr const char* resource_override = "SOV_LAUNCHER_DATA";
    static constexpr std::string_view resource_directory_name = "launcher-data";
    static constexpr std::string_view shared_resources = "../share/sov-native";
    static constexpr std::string_view bundle_resources = "../Resources";
    static constexpr std::string_view catalog_name = "supported-discs.json";
    static constexpr std::string_view settings_name = "launcher.json";
    static constexpr std::string_view games_name = "games";
    static constexpr std::string_view us_cards_name = "cards";
    static constexpr std::string_view region_cards_prefix = "cards-";
    static constexpr std::string_view snapshots_name = "verification";
    static constexpr std::string_view snapshot_suffix = ".json";
    static constexpr std::string_view logs_name = "logs";
    static constexpr std::string_view launcher_log_name = "launcher.log";
    static constexpr std::string_view bug_reports_name = "bug-reports";
    static constexpr std::string_view sessions_name = "sessions";
    static constexpr std::string_view mods_name = "mods";
    static constexpr const char* executable_override = "SOV_GAME_EXECUTABLE";
    static constexpr std::size_t snapshot_name_digits = 24;
#ifdef _WIN32
    static constexpr std::string_view executable_suffix = ".exe";
#else
    static constexpr std::string_view executable_suffix = "";
#endif

    AppPaths(std::filesystem::path config, std::filesystem::path data, std::filesystem::path resource,
             std::filesystem::path program);

    /// The paths of the running launcher program.
    static AppPaths standard();
    /// Chooses portable or installed mode for a launcher in `program`.
    static AppPaths for_program(const std::filesystem::path& program);
    /// The read-only resource folder for a launcher in `program`.
    static std::filesystem::path find_resources(const std::filesystem::path& program);

    /// A Qt text as a path, after turning its separators into the platform's.
    static std::filesystem::path to_path(const QString& text);
    /// A path's native text as a Qt text.
    static QString to_text(const std::filesystem::path& path);

    const std::filesystem::path& config_directory() const { return config_directory_; }
    const std::filesystem::path& data_directory() const { return data_directory_; }
    const std::filesystem::path& resource_directory() const { return resource_directory_; }
    const std::filesystem::path& program_directory() const { return program_directory_; }

    std::filesystem::path settings_file() const;
    std::filesystem::path default_games_root() const;
    /// "cards" for the release "us" only; "cards-<id>" for every other release.
    std::filesystem::path default_save_root(std::string_view release_id) const;
    /// The verification cache file of one installation folder checked against one manifest.
    std::filesystem::path snapshot_file(const std::filesystem::path& data_path, std::string_view manifest_sha256) const;
    std::filesystem::path logs_directory() const;
    std::filesystem::path launcher_log_file() const;
    std::filesystem::path bug_reports_directory() const;
    std::filesystem::path sessions_directory() const;
    std::filesystem::path mods_directory() const;
    std::filesystem::path bundled_mods_directory() const;
    std::filesystem::path catalog_file() const;
    /// The game program for a catalogue `runtime` name; empty when the name is empty or not found.
    std::filesystem::path game_executable(std::string_view runtime) const;

private:
    std::filesystem::path config_directory_;
    std::filesystem::path data_directory_;
    std::filesystem::path resource_directory_;
    std::filesystem::path program_directory_;
};

}  // namespace sov::launcher
