/*
 * Turns the text of the mods list into a ModsList. parse_mods_list cuts the text with split_lines,
 * trims each part and files it under the load order, the off list or the seed, which parse_seed
 * checks. A bad seed or an unknown setting doesn't stop the parse.
 */
#include "mods/mods_list.h"

#include <algorithm>
#include <cstdio>

namespace sov::mods {

namespace {

bool parse_seed(std::string_view text, std::uint32_t& seed) {
    // Ten characters are enough for 4294967295 and can't overflow the 64-bit sum, so 4294967296
    // gets through the loop and fails the range test after it. On failure seed keeps its old
    // value.
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > 0xFFFFFFFFull) return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

}  // namespace

std::string_view trim_list_line(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

// The result has one part more than the text has LFs, so empty text gives one empty string.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

ModsList parse_mods_list(std::string_view text) {
    ModsList list;
    for (const std::string& raw : split_lines(text)) {
        const std::string_view line = trim_list_line(raw);
        if (line.empty() || line.front() == '#') continue;
        if (line.find('=') != std::string_view::npos) {
            if (line.substr(0, 5) == "seed=") {
                // The last seed line decides: a good one followed by a bad one leaves no seed.
                list.has_seed = parse_seed(line.substr(5), list.seed);
                if (!list.has_seed) {
                    list.seed = 0;
                    std::fprintf(stderr,
                                 "[sov-native] mods: mods.ini's %.*s isn't a seed from 0 to 4294967295, so new games "
                                 "get their own.\n",
                                 static_cast<int>(line.size()), line.data());
                }
            } else if (line.substr(0, 4) == "off=") {
                list.off.emplace_back(line.substr(4));
            }
            continue;
        }
        // A repeated id keeps its first place in the load order.
        if (std::find(list.order.begin(), list.order.end(), line) == list.order.end()) list.order.emplace_back(line);
    }
    return list;
}

}  // namespace sov::mods
