#pragma once
// Release version texts (major.minor.patch with an optional prerelease part), read, ordered and
// printed the way Semantic Versioning 2.0.0 orders them. Build metadata is read and dropped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

class SemanticVersion {
public:
    /// Longest accepted numeric part, so every number fits in 32 bits.
    static constexpr std::size_t max_number_digits = 9;

    /// The version in `text` (one optional leading v or V), or nothing.
    static std::optional<SemanticVersion> parse(std::string_view text);

    /// -1 when this orders before `other`, 0 when equal, 1 when after.
    int compare(const SemanticVersion& other) const;
    bool is_prerelease() const { return !prerelease_.empty(); }
    /// major.minor.patch[-prerelease], without a leading v or build part.
    std::string to_string() const;

    std::uint64_t major() const { return major_; }
    std::uint64_t minor() const { return minor_; }
    std::uint64_t patch() const { return patch_; }
    const std::string& prerelease() const { return prerelease_; }

    /// Cuts `text` at every `separator`; always one element more than there are separators.
    static std::vector<std::string> split(std::string_view text, char separator);

private:
    std::uint64_t major_ = 0;
    std::uint64_t minor_ = 0;
    std::uint64_t patch_ = 0;
    std::string prerelease_;
};

}  // namespace sov::launcher
