#pragma once
// One folder the game can start from: extracted by the launcher or picked by the user, and the
// manifest identity it was made or verified against.
#include <filesystem>
#include <optional>
#include <string>

#include "common/json.h"

namespace sov::launcher {

struct Installation {
    enum class Kind { Managed = 0, External = 1 };

    Kind kind = Kind::Managed;
    std::filesystem::path data_path;  ///< the extracted disc root, the game's argument
    std::string release_id;
    std::string manifest_sha256;
    std::string source_sha1;      ///< empty when the image is unknown
    std::string installation_id;  ///< managed installations only

    /// All six keys, empty texts included.
    Json to_json() const;
    /// Nothing unless "kind" is exactly "managed" or "external" and "data_path" and "release" are
    /// non-empty texts; the other keys default to empty.
    static std::optional<Installation> from_json(const Json& value);

    bool operator==(const Installation&) const = default;
};

}  // namespace sov::launcher
