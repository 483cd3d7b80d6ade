#pragma once
// Mod versions, version ranges and the check of how the mods to be loaded go together.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mods/mod_manifest.h"

namespace sov::mods {

/// What the mods to be loaded make of one of them.
struct ModStanding {
    std::string unmet;                  ///< why it can't run; empty when it can
    std::vector<std::string> clashes;   ///< ids it can't be on with, each once
    std::vector<std::string> warnings;  ///< notes for the log
};

/// Three numbers of 1 to 9 digits joined by dots; nothing else.
std::optional<ModVersion> parse_version(std::string_view text);
/// "*" or whitespace-separated comparisons (">=", "<=", ">", "<", "=" or none, then a version).
bool valid_range(std::string_view text);
/// Whether `version` meets every comparison of `range`.
bool in_range(const ModVersion& version, std::string_view range);
/// One standing per manifest, for the mods in load order.
std::vector<ModStanding> check_relations(const std::vector<const ModManifest*>& manifests);

}  // namespace sov::mods
