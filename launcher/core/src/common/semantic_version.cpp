// Semantic version parsing and precedence.
#include "common/semantic_version.h"

namespace sov::launcher {

namespace {

// Reads version texts into three numbers and a prerelease text, orders them and prints them back.
// parse drops a leading v and the build part, cuts the prerelease off at the first dash and wants
// exactly three dotted numbers before it. compare looks at the prerelease identifiers only when
// all three numbers are equal. On both paths is_number runs before number_value, so the conversion
// never meets an empty, non-digit or overlong text.
bool all_digits(std::string_view text) {
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// 1 to 9 digits without a leading zero (a lone "0" is fine): both a version number and a numeric
// prerelease identifier. Longer runs are refused so the value always fits.
bool is_number(std::string_view text) {
    if (text.empty() || text.size() > SemanticVersion::max_number_digits || !all_digits(text)) {
        return false;
    }
    return text.size() == 1 || text[0] != '0';
}

std::uint64_t number_value(std::string_view text) {
    std::uint64_t value = 0;
    for (char c : text) {
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

int order(std::uint64_t a, std::uint64_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Numbers compare by value and order before texts, which compare by bytes: 2, then 10, then alpha.
// Digits that is_number refuses, such as 01, count as text.
int compare_identifiers(const std::string& a, const std::string& b) {
    const bool a_number = is_number(a);
    const bool b_number = is_number(b);
    if (a_number && b_number) {
        return order(number_value(a), number_value(b));
    }
    if (a_number != b_number) {
        return a_number ? -1 : 1;
    }
    const int bytes = a.compare(b);
    return bytes < 0 ? -1 : (bytes > 0 ? 1 : 0);
}

}  // namespace

// Empty parts are kept: an empty text gives one empty part, and "1." gives "1" and an empty one.
std::vector<std::string> SemanticVersion::split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<SemanticVersion> SemanticVersion::parse(std::string_view text) {
    if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) {
        text.remove_prefix(1);
    }
    // The build part has to go before the dash is looked for, as it may hold one: 1.2.3+a-b has no
    // prerelease.
    if (const std::size_t plus = text.find('+'); plus != std::string_view::npos) {
        text = text.substr(0, plus);
    }
    SemanticVersion version;
    std::string_view core = text;
    // Only the first dash cuts, so 1.0.0-rc-1 has the prerelease rc-1.
    if (const std::size_t dash = text.find('-'); dash != std::string_view::npos) {
        core = text.substr(0, dash);
        version.prerelease_ = std::string(text.substr(dash + 1));
        // Without this, 1.0.0- would be taken for the plain release 1.0.0.
        if (version.prerelease_.empty()) {
            return std::nullopt;
        }
    }
    const std::vector<std::string> parts = split(core, '.');
    if (parts.size() != 3) {
        return std::nullopt;
    }
    for (const std::string& part : parts) {
        // This also refuses 1..3, which splits into three parts with an empty one in the middle.
        if (!is_number(part)) {
            return std::nullopt;
        }
    }
    version.major_ = number_value(parts[0]);
    version.minor_ = number_value(parts[1]);
    version.patch_ = number_value(parts[2]);
    return version;
}

int SemanticVersion::compare(const SemanticVersion& other) const {
    if (const int c = order(major_, other.major_); c != 0) {
        return c;
    }
    if (const int c = order(minor_, other.minor_); c != 0) {
        return c;
    }
    if (const int c = order(patch_, other.patch_); c != 0) {
        return c;
    }
    if (prerelease_.empty() || other.prerelease_.empty()) {
        // A release orders after every one of its prereleases.
        return prerelease_.empty() == other.prerelease_.empty() ? 0 : (prerelease_.empty() ? 1 : -1);
    }
    const std::vector<std::string> mine = split(prerelease_, '.');
    const std::vector<std::string> theirs = split(other.prerelease_, '.');
    for (std::size_t i = 0; i < mine.size() && i < theirs.size(); ++i) {
        if (const int c = compare_identifiers(mine[i], theirs[i]); c != 0) {
            return c;
        }
    }
    // All shared identifiers are equal here, so the longer list orders later: alpha comes before
    // alpha.1.
    return order(mine.size(), theirs.size());
}

std::string SemanticVersion::to_string() const {
    std::string text = std::to_string(major_) + "." + std::to_string(minor_) + "." + std::to_string(patch_);
    if (!prerelease_.empty()) {
        text += "-" + prerelease_;
    }
    return text;
}

}  // namespace sov::launcher
