#pragma once
// The supported disc editions (supported-discs.json): how a user's image is recognised, where its
// trusted file list lies, which game program runs it and which card prefix its saves carry.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.h"

namespace sov::launcher {

class ReleaseCatalog {
public:
    static constexpr std::int64_t schema_version = 1;
    static constexpr std::size_t sha1_hex_length = 40;
    /// The only image layout whose whole-image identity is compared.
    static constexpr std::string_view raw_layout_2352 = "single-track-raw-2352";

    struct Release {
        std::string id;
        std::string region;
        std::string serial;
        std::string executable;  ///< boot file name, upper-cased
        std::string display_name;
        std::string raw_sha1;
        std::uint64_t raw_bytes = 0;  ///< 0: any size matches
        std::string raw_layout;
        std::filesystem::path manifest;  ///< joined to the catalogue's folder; empty when none
        std::string runtime;
        std::string card_prefix;
    };

    /// Reads, parses and validates the file; false with the reason in `error`.
    bool load(const std::filesystem::path& path, std::string* error = nullptr);
    /// Validates a parsed document; relative manifest paths are joined to `base_directory`.
    bool from_json(const Json& document, const std::filesystem::path& base_directory, std::string* error = nullptr);

    /// The first release with this raw layout, SHA-1 and (unless it lists 0) size; null otherwise.
    const Release* identify(std::string_view layout, std::string_view sha1, std::uint64_t bytes) const;
    /// The first release whose boot file name equals `executable`, case-insensitively for ASCII.
    const Release* by_executable(std::string_view executable) const;
    /// The first release whose card prefix begins `filename`.
    const Release* by_card_filename(std::string_view filename) const;
    const Release* by_id(std::string_view id) const;

    const std::vector<Release>& releases() const { return releases_; }
    const std::string& upstream_revision() const { return upstream_revision_; }

private:
    std::vector<Release> releases_;
    std::string upstream_revision_;
};

}  // namespace sov::launcher
