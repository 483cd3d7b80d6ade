// Version parsing, printing and precedence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/semantic_version.h"

using sov::launcher::SemanticVersion;

namespace {

// Gives a marker for text that does not parse, which no printed version can equal.
std::string normal(const std::string& text) {
    const auto version = SemanticVersion::parse(text);
    return version ? version->to_string() : "<none>";
}

// Both texts must parse, because the results are dereferenced without a check.
int compare(const std::string& a, const std::string& b) {
    return SemanticVersion::parse(a)->compare(*SemanticVersion::parse(b));
}

}  // namespace

TEST(SemanticVersion, ParsesAndPrintsInNormalForm) {
    // One leading v of either case and the build part are dropped in printing. Nine digits are the
    // longest number accepted; ten are refused in the next test. Empty prerelease identifiers
    // between dots are kept.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1.7.0", "1.7.0"},
        {"v1.7.0", "1.7.0"},
        {"V1.7.0", "1.7.0"},
        {"0.0.0", "0.0.0"},
        {"999999999.0.0", "999999999.0.0"},
        {"1.2.3+", "1.2.3"},
        {"1.2.3+build-7", "1.2.3"},
        {"1.2.3-rc.1+build.5", "1.2.3-rc.1"},
        {"1.2.3-rc.1-x", "1.2.3-rc.1-x"},
        {"1.2.3-rc..1", "1.2.3-rc..1"},
        {"v2.3.4-beta.1+abc", "2.3.4-beta.1"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(normal(text), expected) << text;
    }
    const auto version = SemanticVersion::parse("1.2.3-rc.1+build.5");
    EXPECT_EQ(version->major(), 1u);
    EXPECT_EQ(version->minor(), 2u);
    EXPECT_EQ(version->patch(), 3u);
    EXPECT_EQ(version->prerelease(), "rc.1");
    EXPECT_TRUE(version->is_prerelease());
    EXPECT_FALSE(SemanticVersion::parse("1.2.3+build-7")->is_prerelease());
}

TEST(SemanticVersion, RefusesTextsThatAreNoVersion) {
    // A hyphen must be followed by a prerelease, so "1.2.3-" is refused, although "1.2.3+" with an
    // empty build part is accepted above.
    for (const char* text : {"", "vv1.7.0", "1.2", "1.2.3.4", "01.2.3", "1.02.3", "1.2.x", " 1.2.3",
                             "1.2.3 ", "1000000000.0.0", "1.2.3-", "1..3", "-1.2.3", "1.2.3-+b", "v",
                             "1.2.-3", "+1.2.3"}) {
        EXPECT_FALSE(SemanticVersion::parse(text).has_value()) << '"' << text << '"';
    }
}

TEST(SemanticVersion, OrdersByPrecedence) {
    const std::vector<std::string> chain = {
        "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta", "1.0.0-beta.2",
        "1.0.0-beta.11", "1.0.0-rc.1", "1.0.0", "1.0.1", "1.1.0", "2.0.0", "10.0.0",
    };
    for (std::size_t i = 0; i < chain.size(); ++i) {
        for (std::size_t j = 0; j < chain.size(); ++j) {
            // Comparing every pair in both directions also checks symmetry and equality, and
            // requires exactly -1, 0 or 1. In the chain, beta.2 comes before beta.11 because
            // numeric identifiers compare as numbers, and rc.1 comes before the plain release.
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(compare(chain[i], chain[j]), expected) << chain[i] << " vs " << chain[j];
        }
    }
}

TEST(SemanticVersion, PrereleaseIdentifierEdgeCases) {
    // A leading zero or ten digits make an identifier text, and text orders after numbers.
    EXPECT_EQ(compare("1.0.0-rc.010", "1.0.0-rc.9"), 1);
    EXPECT_EQ(compare("1.0.0-rc.1234567890", "1.0.0-rc.999999999"), 1);
    // Text is compared by character code, so capitals come before lowercase letters.
    EXPECT_EQ(compare("1.0.0-RC.1", "1.0.0-rc.1"), -1);
    // The empty middle identifier is text, so it orders after a number in the same place.
    EXPECT_EQ(compare("1.2.3-rc..1", "1.2.3-rc.0.1"), 1);
    EXPECT_EQ(compare("1.2.3-rc..1", "1.2.3-rc.a.1"), -1);
    // 0 is a number, but 00 has a leading zero and is therefore text, which comes later.
    EXPECT_EQ(compare("1.0.0-0", "1.0.0-00"), -1);
    EXPECT_EQ(compare("v1.0.0-beta+x", "1.0.0-beta+y"), 0);
    EXPECT_EQ(compare("1.0.0-alpha", "1.0.0-alphabet"), -1);
}

TEST(SemanticVersion, SplitKeepsEmptyElements) {
    using List = std::vector<std::string>;
    // The result has one element more than there are separators: an empty text gives one empty
    // element, and the three dots in "a..b." give four.
    EXPECT_EQ(SemanticVersion::split("", '.'), List{""});
    EXPECT_EQ(SemanticVersion::split("a..b.", '.'), (List{"a", "", "b", ""}));
    EXPECT_EQ(SemanticVersion::split("abc", '.'), List{"abc"});
}
