#pragma once
// A trusted file manifest: every file of one disc edition with its size and SHA-256, and the
// manifest's own identity, one SHA-256 over the sorted entries.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.h"

namespace sov::launcher {

struct FileManifest {
    static constexpr std::int64_t schema_version = 1;
    static constexpr std::size_t sha256_hex_length = 64;

    struct Entry {
        std::string path;  ///< relative to the disc root, "/" between folders, case as on the disc
        std::uint64_t bytes = 0;
        std::string sha256;
    };

    std::string release_id;
    std::string parent_raw_sha1;
    std::string upstream_revision;
    std::string generator;
    std::vector<Entry> entries;  ///< sorted by path after a successful load

    /// Reads, parses and validates the file; false with the reason in `error`.
    bool load(const std::filesystem::path& path, std::string* error = nullptr);
    /// Validates a parsed document and sorts its entries.
    bool from_json(const Json& document, std::string* error = nullptr);
    /// The entry with exactly this path (case-sensitive), or null; entries must be sorted.
    const Entry* find(std::string_view path) const;
    /// The sum of all sizes (saturating).
    std::uint64_t total_bytes() const;
    /// 64 lowercase hex characters over the entries in path order, whatever the stored order.
    std::string aggregate_sha256() const;
    /// The manifest in its file format, with its identity.
    Json to_json() const;
    /// Orders the entries by path, byte-wise.
    void sort_entries();
};

}  // namespace sov::launcher
