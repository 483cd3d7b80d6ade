#pragma once
// The verification cache: size and last-write time of every file of one verified folder, so an
// unchanged installation is checked again without reading any file content.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

struct FileManifest;

struct FileSnapshot {
    static constexpr std::int64_t schema_version = 1;

    struct Entry {
        std::string path;  ///< manifest path, "/" separators
        std::uint64_t bytes = 0;
        std::int64_t modified_ticks = 0;  ///< only ever compared for equality
        bool operator==(const Entry&) const = default;
    };

    std::filesystem::path root;  ///< exactly as passed to the verification
    std::string manifest_sha256;
    std::vector<Entry> entries;  ///< ascending by path, byte order

    /// Records the current size and time of every manifest file under `root` without hashing;
    /// nothing when one is absent, unreadable or of another size.
    static std::optional<FileSnapshot> capture(const std::filesystem::path& root, const FileManifest& manifest);
    /// Reads a cache file; nothing on any problem.
    static std::optional<FileSnapshot> load(const std::filesystem::path& path);
    /// Writes the cache file (compact JSON) atomically.
    bool save(const std::filesystem::path& path, std::string* error = nullptr) const;

    /// True for this very folder (element by element) and manifest identity (exact text).
    bool applies_to(const std::filesystem::path& folder, std::string_view manifest_identity) const;
    /// True when an entry has exactly this path, size and time.
    bool unchanged(std::string_view path, std::uint64_t bytes, std::int64_t modified_ticks) const;
    /// Orders the entries by path, byte-wise.
    void sort_entries();

    bool operator==(const FileSnapshot&) const = default;
};

/// The signed reading of a file's last-write time that snapshots store.
std::int64_t file_time_ticks(std::filesystem::file_time_type time);

}  // namespace sov::launcher
