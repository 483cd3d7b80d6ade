/*
 * Checks version parsing, version ranges and the relation check built on them. The relation tests
 * build manifests in memory with mod(), set only the relation lists they need and pass them
 * through check(), which returns one standing per mod in the order given. That order matters,
 * since it gives the position in the mod list as well as the index of the result.
 */
#include <gtest/gtest.h>

#include "mods/mod_relations.h"

using namespace sov::mods;

TEST(ModVersions, ParseVersion) {
    // Nine digits per number is the limit and still fits a 32-bit int. Ten are refused, even
    // 1234567890, which would fit.
    const auto big = parse_version("999999999.999999999.999999999");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->major, 999999999);
    // Leading zeros are allowed and read as decimal.
    const auto zeros = parse_version("01.002.3");
    ASSERT_TRUE(zeros);
    EXPECT_EQ(zeros->minor, 2);
    EXPECT_EQ(zeros->patch, 3);
    EXPECT_TRUE(parse_version("0.0.0"));
    for (const char* bad : {"1.0", "1.0.0.0", "1.0.0-beta", "v1.0.0", "1..0", "1.0.0 ", " 1.0.0", "1234567890.0.0",
                            "1.0.1234567890", "", "+1.0.0", "1.0.x"})
        EXPECT_FALSE(parse_version(bad)) << bad;
}

// Space may surround comparisons but not split an operator from its version. "*" has to be the
// whole text, without even a space beside it.
TEST(ModVersions, ValidRange) {
    for (const char* good : {"*", "1.0.0", "=1.0.0", " \t>=1.0.0  <2.0.0\n", "<=3.0.0", ">0.1.0"})
        EXPECT_TRUE(valid_range(good)) << good;
    for (const char* bad : {"", "   ", " *", "* ", "* >=1.0.0", ">= 1.0.0", "==1.0.0", "=>1.0.0", "!=1.0.0", "~1.0.0"})
        EXPECT_FALSE(valid_range(bad)) << bad;
}

// All comparisons have to hold. 1.99.99 passes >=1.0.0 <2.0.0, while 2.0.0 fails the second half.
// A bare version means exactly that one.
TEST(ModVersions, InRange) {
    const ModVersion v200{2, 0, 0}, v19999{1, 99, 99}, v100{1, 0, 0}, v101{1, 0, 1};
    EXPECT_FALSE(in_range(v200, ">=1.0.0 <2.0.0"));
    EXPECT_TRUE(in_range(v19999, ">=1.0.0 <2.0.0"));
    EXPECT_TRUE(in_range(v100, "1.0.0"));
    EXPECT_FALSE(in_range(v101, "1.0.0"));
    EXPECT_TRUE(in_range(v101, ">1.0.0"));
    EXPECT_TRUE(in_range(v100, "<=1.0.0"));
    EXPECT_TRUE(in_range(v100, "*"));
    // A blank range has no comparison that could fail, so it matches, although valid_range refuses
    // it.
    EXPECT_TRUE(in_range(v100, "  "));
    EXPECT_FALSE(in_range(v100, ">=1.0.0 junk"));
}

namespace {

// Sets the text as well as the numbers, because messages quote the text and comparisons use the
// numbers. The version has to be parseable, since the result is dereferenced unchecked.
ModManifest mod(const std::string& id, const std::string& version) {
    ModManifest m;
    m.id = id;
    m.version = version;
    m.parsed_version = *parse_version(version);
    return m;
}

std::vector<ModStanding> check(const std::vector<ModManifest>& mods) {
    std::vector<const ModManifest*> list;
    // Points into the caller's vector, so the loop variable has to stay a reference.
    for (const ModManifest& m : mods) list.push_back(&m);
    return check_relations(list);
}

}  // namespace

// Nothing provides three, so two can't run, and therefore neither can one. With one listed first,
// its need looks met until two has been judged, so a single pass in list order wouldn't do.
TEST(ModRelations, UnmetNeedsSpreadAlongChainsInAnyOrder) {
    ModManifest one = mod("one", "1.0.0"), two = mod("two", "1.0.0");
    one.needs = {{"two", "*"}};
    two.needs = {{"three", ">=1.0.0"}};
    for (bool one_first : {true, false}) {
        const auto standings = one_first ? check({one, two}) : check({two, one});
        const ModStanding& s_one = standings[one_first ? 0 : 1];
        const ModStanding& s_two = standings[one_first ? 1 : 0];
        EXPECT_EQ(s_two.unmet, "it needs three (>=1.0.0), which isn't on");
        EXPECT_EQ(s_one.unmet, "it needs two, which can't run");
    }
}

TEST(ModRelations, VersionOutsideTheRangeAndNeedingItself) {
    // The odd 01.5.0 shows that the message quotes the version as written, while it is compared as
    // 1.5.0.
    ModManifest a = mod("a", "1.0.0"), b = mod("b", "01.5.0");
    a.needs = {{"b", ">=2.0.0"}};
    b.needs = {{"b", ">=1.0.0"}};
    const auto standings = check({b, a});
    EXPECT_EQ(standings[1].unmet, "it needs b (>=2.0.0), and b is 01.5.0");
    EXPECT_EQ(standings[0].unmet, "");
}

TEST(ModRelations, ClashesAreSymmetricAndListedOnce) {
    ModManifest one = mod("one", "1.0.0"), two = mod("two", "2.1.0");
    // Version 2.1.0 is outside <2.0.0, so there is no clash yet.
    one.incompatible = {{"two", "<2.0.0"}};
    auto standings = check({one, two});
    EXPECT_TRUE(standings[0].clashes.empty());
    EXPECT_TRUE(standings[1].clashes.empty());

    two = mod("two", "1.5.0");
    // Now 1.5.0 is in range and both sides declare the clash, yet each lists the other once.
    two.incompatible = {{"one", "*"}};
    standings = check({one, two});
    EXPECT_EQ(standings[0].clashes, std::vector<std::string>{"two"});
    EXPECT_EQ(standings[1].clashes, std::vector<std::string>{"one"});
}

// Top stands before low, so each of its three relations to low gives its own order warning,
// repeats included. The version warning comes from works_with, which never blocks a mod as needs
// does. The absent mod gives no warning.
TEST(ModRelations, OrderAndVersionWarnings) {
    ModManifest top = mod("top", "1.0.0"), low = mod("low", "3.0.0");
    top.needs = {{"low", "*"}};
    top.works_with = {{"low", "<2.0.0"}};
    top.load_after = {"low", "absent"};
    const auto standings = check({top, low});
    EXPECT_EQ(standings[0].unmet, "");
    EXPECT_EQ(standings[0].warnings,
              (std::vector<std::string>{"it should be below low in the list", "it should be below low in the list",
                                        "it works with low (<2.0.0), and low is 3.0.0, so they may not work together",
                                        "it should be below low in the list"}));
    EXPECT_TRUE(standings[1].warnings.empty());
}
