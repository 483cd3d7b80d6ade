#pragma once
// Every file the mod code touches goes through one replaceable provider, so the same code runs
// over the disk in the game program and over the launcher's own file layer.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sov::mods {

class ModFilesProvider {
public:
    virtual ~ModFilesProvider() = default;
    /// Replaces `bytes` with the whole file; false (bytes untouched) when it can't be read.
    virtual bool read(const std::filesystem::path& path, std::string& bytes) = 0;
    /// The file's size; nothing when it can't be told.
    virtual std::optional<std::uint64_t> size(const std::filesystem::path& path) = 0;
    virtual bool is_file(const std::filesystem::path& path) = 0;
    virtual bool is_folder(const std::filesystem::path& path) = 0;
    /// Appends every regular file under `folder`, relative to it; false when the walk failed.
    virtual bool files_under(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) = 0;
    /// Replaces the file with `bytes` through a sibling of this write's own (on the disk the name
    /// + ".partial-<process id>-<random>") and a rename.
    virtual bool write(const std::filesystem::path& path, const std::string& bytes) = 0;
};

class DiskModFilesProvider final : public ModFilesProvider {
public:
    bool read(const std::filesystem::path& path, std::string& bytes) override;
    std::optional<std::uint64_t> size(const std::filesystem::path& path) override;
    bool is_file(const std::filesystem::path& path) override;
    bool is_folder(const std::filesystem::path& path) override;
    bool files_under(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files) override;
    bool write(const std::filesystem::path& path, const std::string& bytes) override;
};

/// The installed provider, or the disk provider when none is installed.
ModFilesProvider& mod_files_provider();
/// Installs `provider` (the caller keeps it alive while installed); null brings the disk back.
void use_mod_files_provider(ModFilesProvider* provider);

}  // namespace sov::mods
