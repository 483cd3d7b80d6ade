#pragma once
// The mods list "mods.ini": mod ids in load order, "off=" lines for toggles that start off, and
// an optional "seed=" line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sov::mods {

struct ModsList {
    std::vector<std::string> order;
    std::vector<std::string> off;
    bool has_seed = false;
    std::uint32_t seed = 0;
};

/// Parses the list; each bad "seed=" line is logged.
ModsList parse_mods_list(std::string_view text);
/// The text trimmed of spaces, tabs and CRs at both ends.
std::string_view trim_list_line(std::string_view line);
/// The text cut at every LF (the last part kept even when empty).
std::vector<std::string> split_lines(std::string_view text);

}  // namespace sov::mods
