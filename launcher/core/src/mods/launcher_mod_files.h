#pragma once
// The launcher's file layer under the game's shared mod code: every mod file it reads goes
// through the launcher's files provider.
#include "mods/mod_files_provider.h"

namespace sov::launcher {

class LauncherModFiles final : public mods::ModFilesProvider {
public:
    bool read(const std::filesystem::path& path, std::string& bytes) override;
    std::optional<std::uint64_t> size(const std::filesystem::path& path) override;
    bool is_file(const std::filesystem::path& path) override;
    bool is_folder(const std::filesystem::path& path) override;
    bool files_under(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) override;
    bool write(const std::filesystem::path& path, const std::string& bytes) override;

    /// Installs the program's one instance for the mod code; called at start, before any mod is read.
    static void install();
};

}  // namespace sov::launcher
