#pragma once
// "mods.ini", the list of enabled mods in load order that the game program reads when it starts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sov::launcher {

struct ModsIni {
    std::vector<std::string> enabled;  ///< load order; each id once, at its first place
    std::vector<std::string> off;      ///< ids from "off=" lines (in-game toggle off)
    std::optional<std::uint32_t> seed; ///< from the last "seed=" line; none when that is bad
};

/// Reads the text by the game program's rules: lines at LF, blanks, tabs and CRs trimmed,
/// "#" comments and empty lines skipped, other "key=" lines ignored.
ModsIni parse_mods_ini(std::string_view text);
/// 1 to 10 ASCII digits with a value of at most 4294967295.
std::optional<std::uint32_t> parse_mods_seed(std::string_view text);

}  // namespace sov::launcher
