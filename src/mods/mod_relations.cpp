/*
 * Parses three-part versions and range texts, then judges a load-ordered set of mods against one
 * another. Ranges are split into words, each word becomes one comparison, and a version has to
 * meet them all. check_relations works in two stages: it first repeats passes over the needs until
 * no further mod fails, then walks the list once for clashes and warnings. Both stages write into
 * one vector of standings whose indexes match the manifests, so a position there is also a place
 * in the load order.
 */
#include "mods/mod_relations.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace sov::mods {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The returned pieces are views into `text`, so they are valid only as long as its characters are.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_space(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !is_space(text[i])) ++i;
        // Trailing whitespace leaves `start` at the end of the text, and this test keeps that from
        // adding an empty word.
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// `op` views a string literal and `version` is a value, so a Comparison can outlive the word it
// was read from.
struct Comparison {
    std::string_view op;
    ModVersion version;
};

// Longer operators first, so ">=1.0.0" is not read as ">" followed by "=1.0.0".
constexpr std::string_view kOperators[] = {">=", "<=", ">", "<", "="};

// The operator has to touch its version: ">= 1.0.0" arrives as two words, and ">=" alone fails
// because no version follows it.
std::optional<Comparison> parse_comparison(std::string_view word) {
    std::string_view op = "=";
    std::string_view rest = word;
    for (std::string_view candidate : kOperators) {
        if (word.starts_with(candidate)) {
            op = candidate;
            rest = word.substr(candidate.size());
            break;
        }
    }
    const std::optional<ModVersion> version = parse_version(rest);
    if (!version) return std::nullopt;
    return Comparison{op, *version};
}

// Compares as numbers, not text: 1.10.0 is above 1.9.0.
int compare(const ModVersion& a, const ModVersion& b) {
    if (a.major != b.major) return a.major < b.major ? -1 : 1;
    if (a.minor != b.minor) return a.minor < b.minor ? -1 : 1;
    if (a.patch != b.patch) return a.patch < b.patch ? -1 : 1;
    return 0;
}

std::string relation_text(const ModRelation& relation) {
    if (relation.range == "*") return relation.id;
    return relation.id + " (" + relation.range + ")";
}

void add_once(std::vector<std::string>& list, const std::string& id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

}  // namespace

std::optional<ModVersion> parse_version(std::string_view text) {
    std::int32_t numbers[3] = {};
    std::size_t i = 0;
    for (int group = 0; group < 3; ++group) {
        const std::size_t start = i;
        std::int32_t value = 0;
        // Nine digits are at most 999999999, which fits in 32 bits. A tenth digit is left unread
        // and fails the dot or end test below.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 9) {
            value = value * 10 + (text[i] - '0');
            ++i;
        }
        if (i == start) return std::nullopt;
        numbers[group] = value;
        if (group < 2) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
    }
    if (i != text.size()) return std::nullopt;
    return ModVersion{numbers[0], numbers[1], numbers[2]};
}

bool valid_range(std::string_view text) {
    if (text == "*") return true;
    const std::vector<std::string_view> list = words(text);
    // A blank range is refused here; in_range would find no comparison to fail and accept it.
    if (list.empty()) return false;
    return std::all_of(list.begin(), list.end(), [](std::string_view w) { return parse_comparison(w).has_value(); });
}

// Comparisons are joined by "and": 1.10.3 meets ">=1.2.0 <2.0.0", while 2.0.0 fails the second. A
// word that doesn't parse makes the answer false.
bool in_range(const ModVersion& version, std::string_view range) {
    if (range == "*") return true;
    for (std::string_view word : words(range)) {
        const std::optional<Comparison> c = parse_comparison(word);
        if (!c) return false;
        const int order = compare(version, c->version);
        bool holds = false;
        if (c->op == ">=") holds = order >= 0;
        else if (c->op == "<=") holds = order <= 0;
        else if (c->op == ">") holds = order > 0;
        else if (c->op == "<") holds = order < 0;
        else holds = order == 0;
        if (!holds) return false;
    }
    return true;
}

// Every pointer must be non-null, since each is dereferenced unchecked.
std::vector<ModStanding> check_relations(const std::vector<const ModManifest*>& manifests) {
    const std::size_t n = manifests.size();
    std::vector<ModStanding> standings(n);
    // With duplicate ids, the first in load order answers for all.
    auto index_of = [&](const std::string& id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < n; ++i)
            if (manifests[i]->id == id) return i;
        return std::nullopt;
    };

    // Unmet needs spread along chains, so passes repeat until none adds one.
    for (bool changed = true; changed;) {
        // Suppose mod 0 needs mod 1, which needs an absent mod: pass one marks mod 1, pass two mod
        // 0, and pass three changes nothing. A reason is never cleared, so the loop ends; mods
        // that need each other stay runnable if nothing else fails.
        changed = false;
        for (std::size_t j = 0; j < n; ++j) {
            // The first reason found is kept.
            if (!standings[j].unmet.empty()) continue;
            for (const ModRelation& need : manifests[j]->needs) {
                const std::optional<std::size_t> at = index_of(need.id);
                if (!at) {
                    standings[j].unmet = "it needs " + relation_text(need) + ", which isn't on";
                } else if (!standings[*at].unmet.empty()) {
                    standings[j].unmet = "it needs " + need.id + ", which can't run";
                } else if (!in_range(manifests[*at]->parsed_version, need.range)) {
                    standings[j].unmet = "it needs " + relation_text(need) + ", and " + need.id + " is " +
                                         manifests[*at]->version;
                }
                if (!standings[j].unmet.empty()) {
                    changed = true;
                    break;
                }
            }
        }
    }

    for (std::size_t h = 0; h < n; ++h) {
        const ModManifest& mod = *manifests[h];
        // Position 0 naming a mod at position 2 gets a warning; an absent id, or the mod's own,
        // gets none.
        auto order_test = [&](const std::string& id) {
            const std::optional<std::size_t> at = index_of(id);
            if (at && *at > h) standings[h].warnings.push_back("it should be below " + id + " in the list");
        };
        for (const ModRelation& entry : mod.incompatible) {
            const std::optional<std::size_t> at = index_of(entry.id);
            // The range is tested against the other mod's version, and a mod that lists itself is
            // skipped.
            if (!at || *at == h || !in_range(manifests[*at]->parsed_version, entry.range)) continue;
            // A clash is recorded on both sides though one manifest may declare it; when both do,
            // add_once keeps a single entry each.
            add_once(standings[h].clashes, manifests[*at]->id);
            add_once(standings[*at].clashes, mod.id);
        }
        for (const ModRelation& need : mod.needs) order_test(need.id);
        // Unlike a need, an absent mod here is fine, and a version out of range only warns.
        for (const ModRelation& entry : mod.works_with) {
            order_test(entry.id);
            const std::optional<std::size_t> at = index_of(entry.id);
            if (at && !in_range(manifests[*at]->parsed_version, entry.range))
                standings[h].warnings.push_back("it works with " + relation_text(entry) + ", and " + entry.id +
                                                " is " + manifests[*at]->version + ", so they may not work together");
        }
        for (const std::string& id : mod.load_after) order_test(id);
    }
    return standings;
}

}  // namespace sov::mods
