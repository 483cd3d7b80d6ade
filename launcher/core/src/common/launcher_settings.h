#pragma once
// Everything the launcher remembers between runs, stored as launcher.json.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "disc/installation.h"

namespace sov::launcher {

class LauncherSettings {
public:
    enum class Theme { System = 0, Light = 1, Dark = 2 };
    enum class LoadStatus { Loaded = 0, Missing = 1, Corrupt = 2 };

    static constexpr std::int64_t schema_version = 1;

    bool ownership_notice_acknowledged = false;
    Theme theme = Theme::System;
    std::filesystem::path games_root;  ///< empty: the default folder
    std::optional<Installation> active_installation;
    std::map<std::string, Installation> installations;  ///< by release id
    std::map<std::string, std::filesystem::path> save_roots;  ///< by release id
    std::filesystem::path last_image_directory;
    bool check_updates_on_startup = true;
    std::string last_seen_version;
    bool record_sessions = false;
    bool use_remaster = true;
    std::filesystem::path remaster_root;
    std::string language;  ///< empty: the system's language

    /// Reads the file into this instance. A file that is not a JSON object is moved aside and the
    /// fields stay as they were; a file that cannot be read at all stays in place.
    LoadStatus load(const std::filesystem::path& path, std::string* error = nullptr);
    /// Replaces the file atomically with this instance, pretty-printed.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;
    /// The "language" of the file alone; empty on any problem. Never changes the file.
    static std::string read_language(const std::filesystem::path& path);
    /// The save folder stored for a release, or an empty path.
    std::filesystem::path save_root(const std::string& release_id) const;

    bool operator==(const LauncherSettings&) const = default;
};

}  // namespace sov::launcher
