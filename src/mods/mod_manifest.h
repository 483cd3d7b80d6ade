#pragma once
// A mod's manifest "mod.json": the one definition of its format, read by the game program and
// listed by the launcher with the same refusal texts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sov::mods {

inline constexpr const char* manifest_name = "mod.json";
/// The mod API level this program implements: the highest "api" a manifest may ask for.
inline constexpr int mod_api_level = 6;
/// Manifests above this size are refused without being read.
inline constexpr std::uint64_t max_manifest_bytes = 65536;

struct ModVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;
};

struct ModRelation {
    std::string id;
    std::string range;
};

/// A switch name and whether the mod turns it on.
using ModSwitchSetting = std::pair<std::string, bool>;

struct ModChoice {
    std::string id;
    std::string name;
    std::string description;
    std::vector<ModSwitchSetting> switches;
};

struct ModOption {
    std::string id;
    std::string name;
    std::string description;
    std::vector<ModChoice> choices;
    std::size_t default_choice = 0;
    bool per_game = false;
};

struct ModManifest {
    std::string id;
    std::string name;
    std::string version;
    std::string author;
    std::string description;
    std::vector<std::string> games;
    std::int32_t api = 0;
    std::vector<ModSwitchSetting> switches;
    std::vector<std::string> scripts;
    ModVersion parsed_version;
    std::vector<ModRelation> needs;
    std::vector<ModRelation> works_with;
    std::vector<ModRelation> incompatible;
    std::vector<std::string> load_after;
    bool in_game_toggle = false;
    std::vector<ModOption> options;
    bool seed = false;
};

/// Reads `folder`'s mod.json for the disc `game` (a serial such as "SLUS-04729"); on refusal
/// nothing, with the reason (a clause that follows the mod's id) in `error`.
std::optional<ModManifest> read_manifest(const std::filesystem::path& folder, std::string_view game,
                                         std::string& error);
/// 1 to 64 bytes of a-z, 0-9, '-' and '.', a letter or digit at both ends, no "..".
bool valid_mod_id(std::string_view id);
/// The manifest's keys as "mod.json <key>" texts, in the reader's order.
std::vector<std::string> manifest_surface();

}  // namespace sov::mods
