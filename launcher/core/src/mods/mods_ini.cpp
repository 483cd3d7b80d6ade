/*
 * Turns the text of mods.ini into enabled ids, ids switched off in game and an optional seed. The
 * text is cut at each LF and the trimmed pieces are sorted by their "=" or lack of one, with seed
 * digits checked by a parser of their own. Nothing here reports an error: a line that fits no rule
 * just adds nothing.
 */
#include "mods/mods_ini.h"

#include <algorithm>

namespace sov::launcher {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<std::uint32_t> parse_mods_seed(std::string_view text) {
    // Ten digits reach at most 9999999999, so the 64-bit sum can't wrap and the range check sees
    // the true value: 4294967295 passes, 4294967296 gives none.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

ModsIni parse_mods_ini(std::string_view text) {
    ModsIni ini;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        if (line.find('=') == std::string_view::npos) {
            if (std::find(ini.enabled.begin(), ini.enabled.end(), line) == ini.enabled.end())
                ini.enabled.emplace_back(line);
        } else if (line.starts_with("off=")) {
            ini.off.emplace_back(line.substr(4));
        } else if (line.starts_with("seed=")) {
            ini.seed = parse_mods_seed(line.substr(5));
        }
    }
    return ini;
}

}  // namespace sov::launcher
